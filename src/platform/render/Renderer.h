#pragma once
// Anything the cameras can see: meshes and particle systems. An enabled
// renderer on an active object takes part in the visibility pass every frame;
// `isVisible` tells whether any enabled camera saw it in the last pass (the
// same headless and on screen), which is how the game asks "seen by no camera".
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/render/Aabb.h"

namespace platform {

// One camera-facing square of a particle system, in world space.
struct Billboard {
    Vec3 position{};
    float size = 1;
    Color color = Color::White();
};

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    bool isVisible() const { return visible_; }  // seen by an enabled camera in the last pass
    virtual Aabb bounds() const = 0;             // world-space box around what it draws
    // Looser boxes sure to hold bounds(), worked out from the hierarchy's
    // local values without its matrices, so the visibility pass settles
    // renderers far outside (or well inside) a view cheaply: a cube about
    // the hierarchy's root (lengths only, the cheapest) and a closer cube
    // about the box's world centre. False when the renderer has none.
    virtual bool RootCube(Aabb&) const { return false; }
    virtual bool CentreCube(Aabb&) const { return false; }

    // What the GL side draws: a mesh renderer has no billboards, a particle
    // system has no mesh. `count` is set to the number of billboards.
    virtual const Billboard* billboards(int& count) const {
        count = 0;
        return nullptr;
    }
    virtual bool additiveBlending() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

    // Every renderer that is enabled on an active object (engine side).
    static const std::vector<Renderer*>& Enabled();
    // Whether a visibility pass marked the renderers in this frame or the
    // one before, so that isVisible() means something (false while no
    // render system runs: nothing is then ever marked seen).
    static bool MarksAreFresh();

private:
    friend class VisibilitySet;
    void Unlist();
    bool visible_ = false;
    int listIndex_ = -1;
    static inline int64_t markedFrame_ = -1;  // Time::frameCount() of the last marking pass, -1: none
};

}  // namespace platform
