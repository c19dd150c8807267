#pragma once
// Advances every enabled Animator of the live scenes once per frame, after
// LateUpdate (frame order step 5), by that frame's game time (real time for
// animators marked unscaledTime). Clip events fire from here, on the main thread.
#include <cstddef>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace platform {

class Animator;

class AnimationSystem final : public EngineSystem {
public:
    const char* Name() const override { return "animation"; }
    void OnLateUpdate(float dt) override;

    // Animators join while enabled and active (Animator does this itself).
    static void Register(Animator* animator);
    static void Unregister(Animator* animator);
    static size_t ActiveCount();

private:
    struct Entry {
        Animator* animator;
        ObjectId id;
    };
    static std::vector<Entry>& Entries();
    static void Compact();
    static inline bool walking_ = false;
    static inline bool dirty_ = false;
};

// Adds the animation system to the frame loop once (later calls do nothing).
void InstallAnimation();

}  // namespace platform
