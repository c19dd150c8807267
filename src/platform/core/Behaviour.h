#pragma once
// A component with an enabled switch and the lifecycle hooks the frame loop
// calls (order in FrameLoop.h). Routines started here stop when the object is
// deactivated or destroyed.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Collider;
class Routine;
class RoutineHandle;
struct Collision;

// Which hooks a type overrides, so the loop skips the rest.
enum HookBits : uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookContacts = 1u << 3,  // any of OnTriggerEnter/Stay/Exit, OnCollisionEnter
    kHookAll = 0xFFFFFFFFu,
};

class Behaviour : public Component {
public:
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);    // calls OnEnable / OnDisable when it changes the state
    bool IsActiveAndEnabled() const;  // enabled and the object active in the hierarchy
    // Counts up whenever any behaviour's enabled flag changes: while it and
    // GameObject::componentsSerial stay the same, a component found by
    // walking objects is still the one such a walk would find.
    static uint64_t enabledSerial() { return enabledSerial_; }

    // Lifecycle hooks: public so the registry can tell which ones a type overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnParticleCollision(GameObject& /*other*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

    // Routines (C++20 coroutines) owned by this behaviour.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }
    uint32_t hookMask() const { return hookMask_; }

protected:
    Behaviour() = default;

private:
    friend class GameObject;
    friend class Scene;
    friend class FrameLoop;
    void CallOnEnable();  // OnEnable, and a place in the queue for Start
    bool enabled_ = true;
    static inline uint64_t enabledSerial_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable: the loop may run it
    bool queuedStart_ = false;
    uint32_t hookMask_ = kHookAll;
};

// What overrides a type T has, worked out at compile time.
template <typename T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), void (Behaviour::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnCollisionEnter), void (Behaviour::*)(const Collision&)>)
        mask |= kHookContacts;
    return mask;
}

}  // namespace platform
