#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Time.h"

namespace platform {

// Never freed, so animators switched off while the process exits still find it.
std::vector<AnimationSystem::Entry>& AnimationSystem::Entries() {
    static std::vector<Entry>* entries = [] {
        auto* v = new std::vector<Entry>();
        v->reserve(256);
        return v;
    }();
    return *entries;
}

void AnimationSystem::Register(Animator* animator) {
    for (const Entry& e : Entries())
        if (e.animator == animator && e.id == animator->Id()) return;
    Entries().push_back({animator, animator->Id()});
}

void AnimationSystem::Unregister(Animator* animator) {
    for (Entry& e : Entries())
        if (e.animator == animator) {
            // Events may switch animators off mid-walk: leave a hole, close it afterwards.
            e.animator = nullptr;
            dirty_ = true;
        }
    if (!walking_) Compact();
}

size_t AnimationSystem::ActiveCount() {
    size_t n = 0;
    for (const Entry& e : Entries())
        if (e.animator && Object::Resolve(e.id) == e.animator) ++n;
    return n;
}

void AnimationSystem::Compact() {
    if (!dirty_) return;
    auto& v = Entries();
    v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return e.animator == nullptr; }), v.end());
    dirty_ = false;
}

void AnimationSystem::OnLateUpdate(float dt) {
    auto& v = Entries();
    walking_ = true;
    // Animators enabled by an event during the walk start next frame.
    const size_t count = v.size();
    for (size_t i = 0; i < count; ++i) {
        Entry e = v[i];
        if (!e.animator) continue;
        if (Object::Resolve(e.id) != e.animator) {  // gone without saying so (engine reset)
            v[i].animator = nullptr;
            dirty_ = true;
            continue;
        }
        e.animator->Advance(e.animator->unscaledTime ? Time::unscaledDeltaTime() : dt);
    }
    walking_ = false;
    Compact();
}

void InstallAnimation() {
    if (FrameLoop::Instance().GetSystem<AnimationSystem>()) return;
    FrameLoop::Instance().AddSystem(std::make_unique<AnimationSystem>());
}

}  // namespace platform
