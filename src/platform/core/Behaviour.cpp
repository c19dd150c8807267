#include "platform/core/Behaviour.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace platform {

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    ++enabledSerial_;
    GameObject* go = gameObject();
    if (!go || go->building_ || !go->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        CallOnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Behaviour::CallOnEnable() {
    enabledCalled_ = true;
    if (!started_) FrameLoop::Instance().QueueStart(this);
    OnEnable();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // A routine needs a live, active owner, as a player would expect of a
    // sequence started by an object that is switched off.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return {};
    return Routines::Instance().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    if (handle.id()) Routines::Instance().Stop(handle.id());
}

void Behaviour::StopAllCoroutines() { Routines::Instance().StopAllOf(this); }

}  // namespace platform
