/*
 * Collects triangles on the CPU and streams them to GL, one draw for each run of equal state. Init
 * comes first with a linked program; a frame is then Begin, a mix of SetState and shapes, and End.
 * SetState draws what is queued before it stores a new state, so waiting vertices belong to the
 * current mode, texture and clip.
 */
#include "platform/render/Gl2DBatch.h"

#include <epoxy/gl.h>

#include <cmath>

namespace platform {

// The program stays with the caller; only the buffers are deleted, with the GL context still
// current.
Gl2DBatch::~Gl2DBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool Gl2DBatch::Init(unsigned int program) {
    program_ = program;
    modeLoc_ = glGetUniformLocation(program, "uMode");
    screenLoc_ = glGetUniformLocation(program, "uScreen");
    texLoc_ = glGetUniformLocation(program, "uTex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Position, texture coordinate and colour start at floats 0, 2 and 4 of Vertex; the attribute
    // numbers must match the shader.
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    // Room for 4096 quads before the vector has to grow.
    vertices_.reserve(6 * 4096);
    return vao_ != 0 && vbo_ != 0;
}

void Gl2DBatch::Begin(int w, int h) {
    screenW_ = w > 0 ? w : 1;
    screenH_ = h > 0 ? h : 1;
    glUseProgram(program_);
    glUniform2f(screenLoc_, static_cast<float>(screenW_), static_cast<float>(screenH_));
    glUniform1i(texLoc_, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    mode_ = Gl2DMode::Flat;
    texture_ = 0;
    clip_[2] = 0;
    vertices_.clear();
}

void Gl2DBatch::SetState(Gl2DMode mode, unsigned int texture, float x, float y, float w, float h) {
    // Flat triangles ignore the texture, so a different id must not split the batch.
    if (mode == Gl2DMode::Flat) texture = 0;
    const bool sameClip = clip_[0] == x && clip_[1] == y && clip_[2] == w && clip_[3] == h;
    if (mode == mode_ && texture == texture_ && sameClip) return;
    Flush();
    mode_ = mode;
    texture_ = texture;
    clip_[0] = x;
    clip_[1] = y;
    clip_[2] = w;
    clip_[3] = h;
}

void Gl2DBatch::Push(Vec2 p, Vec2 uv, Color c) { vertices_.push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a}); }

void Gl2DBatch::Quad(const Vec2 corners[4], Vec2 uv0, Vec2 uv2, Color c) {
    // With uv0 (0, 0) and uv2 (1, 1), uv1 is (1, 0) and uv3 is (0, 1).
    const Vec2 uv1{uv2.x, uv0.y}, uv3{uv0.x, uv2.y};
    Push(corners[0], uv0, c);
    Push(corners[1], uv1, c);
    Push(corners[2], uv2, c);
    Push(corners[0], uv0, c);
    Push(corners[2], uv2, c);
    Push(corners[3], uv3, c);
}

void Gl2DBatch::Triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    Push(a, {}, color);
    Push(b, {}, color);
    Push(c, {}, color);
}

void Gl2DBatch::Flush() {
    if (vertices_.empty()) return;
    if (clip_[2] > 0 && clip_[3] > 0) {
        // GL counts scissor rows from the bottom.
        const int x0 = static_cast<int>(std::floor(clip_[0]));
        // Edges round outward to keep partly covered pixels. On a screen 600 high, y 10.5 and
        // height 20 give y0 10 and y1 31, so the scissor starts at row 569 and is 21 high.
        const int y1 = static_cast<int>(std::ceil(clip_[1] + clip_[3]));
        const int x1 = static_cast<int>(std::ceil(clip_[0] + clip_[2]));
        const int y0 = static_cast<int>(std::floor(clip_[1]));
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, screenH_ - y1, x1 - x0, y1 - y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Uniforms go to the bound program, so no other program may be bound between Begin and a
    // flush. Texture and buffer bindings are set again here and may change in between.
    glUniform1i(modeLoc_, static_cast<int>(mode_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

void Gl2DBatch::End() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace platform
