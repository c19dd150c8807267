#pragma once
// An engine service that the frame loop drives (physics, navigation, animation,
// audio, UI, rendering, the store). Systems run in the order they were added;
// each hook is one point of the frame order written in FrameLoop.h.

namespace platform {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual const char* Name() const = 0;

    virtual void OnFrameBegin() {}              // 1: input sampled
    virtual void OnFixedStep(float /*dt*/) {}   // 2: after every FixedUpdate pass (physics step, contacts)
    virtual void OnUpdateDone(float /*dt*/) {}  // 3: after Update (UI pointer routing, timers)
    virtual void OnLateUpdate(float /*dt*/) {}  // 5: after LateUpdate (navigation, animation)
    virtual void OnVisibility() {}              // 6: visibility, then render
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}                      // 7: after deferred destroys and scene swaps (store commit)
    virtual void OnSceneLoaded(Scene& /*scene*/) {}     // after a scene's objects exist, before their Awake
    virtual void OnSceneUnloading(Scene& /*scene*/) {}  // before a scene's objects are destroyed
};

}  // namespace platform
