#pragma once
// The frame loop. One Step() is one frame, in this order:
//   1. input sampled (systems' OnFrameBegin); focus changes delivered (OnApplicationFocus)
//   2. fixed steps of fixedDeltaTime game seconds, as many as the frame needs
//      (at most 5): FixedUpdate, then the systems' OnFixedStep (physics step,
//      triggers, contacts); new behaviours get Start before their first one
//   3. Start for behaviours that have not started, then Update; systems' OnUpdateDone
//   4. routines waiting for the next frame, game time or a predicate resume; timers fire
//   5. LateUpdate; systems' OnLateUpdate (navigation, animation and its events)
//   6. systems' OnVisibility, then OnRender
//   7. routines waiting for the end of the frame resume; deferred destroys
//      happen; a finished scene load replaces the scene; systems' OnEndOfFrame
//      (the store commits)
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

class Behaviour;
class GameObject;
class Scene;

class FrameLoop {
public:
    static FrameLoop& Instance();

    void Step(float unscaledDelta);  // one frame
    void SetFixedDeltaTime(float seconds);
    int maxFixedStepsPerFrame = 5;

    // Systems run in the order added; the loop owns them.
    EngineSystem* AddSystem(std::unique_ptr<EngineSystem> system);
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    const std::vector<EngineSystem*>& Systems() const { return systemList_; }

    void QueueFocusChange(bool hasFocus);   // delivered at the start of the next frame
    void QueueStart(Behaviour* behaviour);  // Start runs before its first Update
    void ScheduleDestroy(Object* target, float delay);
    void DestroyImmediate(Object* target);   // tools and tests; game code uses Destroy
    void DestroySceneObjects(Scene& scene);  // scene unload: hooks, then free

    // Tears down scenes, systems, routines and timers and resets time (a fresh engine).
    void Reset();
    bool InFrame() const { return inFrame_; }

private:
    FrameLoop() = default;
    void RunFixedSteps();
    void RunStarts();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void ProcessDestroys();
    void DestroyObjectNow(GameObject* object);
    template <typename F>
    void ForEachRunnable(std::vector<Behaviour*> Scene::*list, F&& f);

    struct PendingDestroy {
        ObjectId target;
        double dueAt;
    };
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemList_;
    std::vector<PendingDestroy> destroys_;
    std::vector<PendingDestroy> destroysDue_;
    std::vector<int> focusChanges_;
    std::vector<Ref<Behaviour>> startQueue_, startWork_;
    bool inFrame_ = false;
};

}  // namespace platform
