#pragma once
// Batches screen-space triangles (UI, effect marks) into as few draws as the
// state changes allow: a draw ends when the texture, the mode or the clip
// rectangle changes. Positions are screen pixels, origin at the top left.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class Gl2DMode { Flat = 0, Image = 1, AlphaMask = 2 };

class Gl2DBatch {
public:
    Gl2DBatch() = default;
    ~Gl2DBatch();
    bool Init(unsigned int program);
    void Begin(int screenWidth, int screenHeight);  // program bound, blending on
    // Clip rectangle in screen pixels; a width <= 0 means no clip.
    void SetState(Gl2DMode mode, unsigned int texture, float clipX, float clipY, float clipW, float clipH);
    // corners clockwise from the top-left as seen; uv0 at corners[0], uv2 at corners[2].
    void Quad(const Vec2 corners[4], Vec2 uv0, Vec2 uv2, Color color);
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    void End();  // draws what is left

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void Flush();
    void Push(Vec2 p, Vec2 uv, Color c);
    unsigned int program_ = 0, vao_ = 0, vbo_ = 0;
    int screenW_ = 1, screenH_ = 1;
    int modeLoc_ = -1, screenLoc_ = -1, texLoc_ = -1;
    Gl2DMode mode_ = Gl2DMode::Flat;
    unsigned int texture_ = 0;
    float clip_[4] = {0, 0, 0, 0};
    std::vector<Vertex> vertices_;
};

}  // namespace platform
