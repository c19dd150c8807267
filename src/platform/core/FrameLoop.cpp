/*
 * Runs the game frame by frame and carries out destruction. Step sets the frame's times, then
 * takes systems, behaviours, routines and timers through fixed steps, update, late update and
 * rendering, and ends with due destroys and the pending scene load. A behaviour reaches the passes
 * once its OnEnable has run (enabledCalled_) and gets fixed, normal and late updates only after
 * RunStarts has started it. ScheduleDestroy merely marks and queues a target; the freeing waits
 * for the end of the frame, while DestroyImmediate does it on the spot.
 */
#include "platform/core/FrameLoop.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Timers.h"

namespace platform {

FrameLoop& FrameLoop::Instance() {
    static FrameLoop instance;
    return instance;
}

void FrameLoop::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN values keep the old step: with a step of zero, fixed time could never
    // catch up and RunFixedSteps would run to its cap.
    if (seconds > 0) Time::fixedDeltaTime_ = seconds;
}

EngineSystem* FrameLoop::AddSystem(std::unique_ptr<EngineSystem> system) {
    // systems_ owns the system and systemList_ gives the call order; the returned pointer is good
    // until Reset. It must not be null, as Step calls it unchecked.
    EngineSystem* raw = system.get();
    systems_.push_back(std::move(system));
    systemList_.push_back(raw);
    return raw;
}

void FrameLoop::QueueFocusChange(bool hasFocus) { focusChanges_.push_back(hasFocus ? 1 : 0); }

// Calls f on every behaviour of the kept and the active scene that may run
// this frame. Behaviours added during the walk wait for the next one.
template <typename F>
void FrameLoop::ForEachRunnable(std::vector<Behaviour*> Scene::*list, F&& f) {
    SceneManager& sm = SceneManager::Instance();
    Scene* scenes[2] = {sm.keptScene(), sm.activeScene()};
    for (Scene* scene : scenes) {
        const std::vector<Behaviour*>& items = scene->*list;
        // Read by index up to a count taken beforehand, since f may add behaviours and make the
        // vector reallocate. The list must not shrink during the walk.
        const size_t count = items.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = items[i];
            // OnEnable ran and no OnDisable since: enabled, awake and active in the hierarchy.
            if (b && b->enabledCalled_ && !b->pendingDestroy_) f(b);
        }
    }
}

void FrameLoop::QueueStart(Behaviour* b) {
    // A behaviour switched off and on again before its Start is already in the queue and must not
    // enter it twice.
    if (b->queuedStart_ || b->started_) return;
    b->queuedStart_ = true;
    startQueue_.emplace_back(b);
}

void FrameLoop::Step(float unscaledDelta) {
    inFrame_ = true;
    if (unscaledDelta < 0) unscaledDelta = 0;
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = unscaledDelta;
    Time::unscaledTime_ += unscaledDelta;
    // A long hitch never turns into a huge game step.
    const float scaled = std::min(unscaledDelta, 0.3333f) * Time::timeScale_;
    // A hitch of 1 s at time scale 0.5 gives 0.3333 * 0.5, about 0.167 s of game time, while
    // unscaledTime_ takes the whole second.
    Time::deltaTime_ = scaled;
    Time::time_ += scaled;
    Clock::OnFrame(unscaledDelta);

    // 1
    for (EngineSystem* s : systemList_) s->OnFrameBegin();
    if (!focusChanges_.empty()) {
        // Swapped out first, so a focus change queued by a handler waits for the next frame
        // instead of altering the list being read.
        std::vector<int> changes;
        changes.swap(focusChanges_);
        for (int focus : changes)
            ForEachRunnable(&Scene::behaviours_, [focus](Behaviour* b) { b->OnApplicationFocus(focus != 0); });
    }
    // 2
    RunFixedSteps();
    // 3
    RunStartAndUpdate();
    for (EngineSystem* s : systemList_) s->OnUpdateDone(Time::deltaTime_);
    // 4
    Routines::Instance().ResumeFrame();
    Timers::Instance().Tick();
    // 5
    RunLateUpdate();
    for (EngineSystem* s : systemList_) s->OnLateUpdate(Time::deltaTime_);
    // 6
    for (EngineSystem* s : systemList_) s->OnVisibility();
    for (EngineSystem* s : systemList_) s->OnRender();
    // 7
    Routines::Instance().ResumeEndOfFrame();
    // Comes after the end-of-frame routines, so an undelayed destroy they schedule is still
    // carried out this frame.
    ProcessDestroys();
    SceneManager::Instance().ProcessPendingLoad();
    SceneManager::Instance().activeScene()->Compact();
    SceneManager::Instance().keptScene()->Compact();
    for (EngineSystem* s : systemList_) s->OnEndOfFrame();
    InputEvents::Instance().EndFrame();
    inFrame_ = false;
}

void FrameLoop::RunFixedSteps() {
    const float fdt = Time::fixedDeltaTime_;
    int steps = 0;
    // With both times level and a step of 0.02, a frame of 0.05 runs two steps and leaves 0.01 for
    // later frames. The small slack keeps rounding from putting off a step that is due.
    while (Time::fixedTime_ + fdt <= Time::time_ + 1e-7) {
        if (steps == maxFixedStepsPerFrame) {
            Time::fixedTime_ = Time::time_;  // too far behind: drop the rest
            break;
        }
        if (steps == 0) RunStarts();  // Start comes before a behaviour's first FixedUpdate too
        Time::fixedTime_ += fdt;
        Time::inFixed_ = true;
        // A behaviour first enabled during these steps has had no Start yet, so it sits out the
        // rest of them until RunStartAndUpdate.
        ForEachRunnable(&Scene::fixedUpdates_, [](Behaviour* b) {
            if (b->started_) b->FixedUpdate();
        });
        for (EngineSystem* s : systemList_) s->OnFixedStep(fdt);
        Time::inFixed_ = false;
        ++steps;
    }
}

void FrameLoop::RunStarts() {
    // Behaviours enabled while these Start calls run wait for the next pass.
    if (startQueue_.empty()) return;
    // The two lists trade places every pass: each keeps room for the larger
    // batch, so objects switched on in play (a horde's thrown clods) do not grow them.
    if (startWork_.capacity() < startQueue_.capacity()) startWork_.reserve(startQueue_.capacity());
    startWork_.swap(startQueue_);
    for (Ref<Behaviour>& r : startWork_) {
        Behaviour* b = r.Get();
        if (!b) continue;
        // Cleared before the checks, so a behaviour skipped because it is disabled can be queued
        // again.
        b->queuedStart_ = false;
        if (b->started_ || !b->enabledCalled_ || b->pendingDestroy_) continue;  // re-queued by its next OnEnable
        // Set before the call, so a Start that switches its own behaviour off and on does not
        // queue a second Start.
        b->started_ = true;
        b->Start();
    }
    startWork_.clear();
}

void FrameLoop::RunStartAndUpdate() {
    RunStarts();
    ForEachRunnable(&Scene::updates_, [](Behaviour* b) {
        if (b->started_) b->Update();
    });
}

void FrameLoop::RunLateUpdate() {
    ForEachRunnable(&Scene::lateUpdates_, [](Behaviour* b) {
        if (b->started_) b->LateUpdate();
    });
}

void FrameLoop::ScheduleDestroy(Object* target, float delay) {
    if (!target) return;
    // An undelayed destroy hides the object from finds at once; a delayed one scheduled afterwards
    // must not take that mark back.
    if (auto* go = dynamic_cast<GameObject*>(target)) go->pendingDestroy_ = delay <= 0 || go->pendingDestroy_;
    if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Warning("a transform cannot be destroyed on its own; destroy its object");
            return;
        }
        // From here ForEachRunnable and RunStarts pass over the component, though it lives until
        // ProcessDestroys.
        if (delay <= 0) c->pendingDestroy_ = true;
    }
    // Keeps the id, not the pointer, because the target may be gone when its time comes, for
    // example if it was scheduled twice.
    destroys_.push_back({target->Id(), Time::timeAsDouble() + std::max(0.0f, delay)});
}

void FrameLoop::ProcessDestroys() {
    if (destroys_.empty()) return;
    const double now = Time::timeAsDouble();
    // Due entries are moved out before any is destroyed: OnDisable and OnDestroy may schedule
    // more, which would grow destroys_ under the loop. Those wait for the next frame.
    destroysDue_.clear();
    std::erase_if(destroys_, [&](const PendingDestroy& d) {
        if (d.dueAt > now + kTimeSlack) return false;
        destroysDue_.push_back(d);
        return true;
    });
    for (const PendingDestroy& d : destroysDue_) DestroyImmediate(Object::Resolve(d.target));
}

void FrameLoop::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        DestroyObjectNow(go);
        return;
    }
    auto* c = dynamic_cast<Component*>(target);
    if (!c || dynamic_cast<Transform*>(c)) return;
    GameObject* owner = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->enabledCalled_) {
            // Cleared first, so a SetEnabled(false) inside OnDisable does not call the hook again.
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        if (b->awoken_) b->OnDestroy();
        Routines::Instance().StopAllOf(b);
        owner->scene()->RemoveBehaviour(b);
    }
    // Must happen while c and its owner are whole: the index finds c's place by the owner's order
    // and c's attach number, and erasing it from components_ below frees it.
    owner->scene()->index_.Remove(c);
    Timers::Instance().ClearAll(c);
    auto& comps = owner->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void FrameLoop::DestroyObjectNow(GameObject* object) {
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree);
    // The whole subtree is marked before any hook runs, so a find made in a hook does not return a
    // component that is about to go.
    for (GameObject* o : subtree) o->pendingDestroy_ = true;
    // Disable first (whole subtree), then OnDestroy, then free.
    for (GameObject* o : subtree)
        if (o->activeInHierarchy_) o->RunDeactivation();
    for (GameObject* o : subtree) {
        // Indexed, with the size read each time, because OnDestroy may change the component list.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (o->components_[i]->isBehaviour()) {
                auto* b = static_cast<Behaviour*>(o->components_[i].get());
                if (b->awoken_) b->OnDestroy();
                Routines::Instance().StopAllOf(b);
                Timers::Instance().ClearAll(b);
            }
        }
        Timers::Instance().ClearAll(o);
    }
    object->transform()->SetParentQuiet(nullptr);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        // The scene gives up the object first; its destructor runs at the reset, after
        // TakeOwnership has returned.
        std::unique_ptr<GameObject> owned = o->scene()->TakeOwnership(o);
        owned.reset();
    }
}

void FrameLoop::DestroySceneObjects(Scene& scene) {
    std::vector<GameObject*> roots = scene.Roots();
    // Hooks first (they may still look at other objects), then free it all.
    for (GameObject* r : roots) {
        std::vector<GameObject*> subtree;
        r->CollectSubtree(subtree);
        for (GameObject* o : subtree) o->pendingDestroy_ = true;
        for (GameObject* o : subtree)
            if (o->activeInHierarchy_) o->RunDeactivation();
    }
    for (GameObject* o : std::vector<GameObject*>(scene.Objects()))
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->isBehaviour()) {
                auto* b = static_cast<Behaviour*>(o->components_[i].get());
                if (b->awoken_) b->OnDestroy();
                Routines::Instance().StopAllOf(b);
                Timers::Instance().ClearAll(b);
            }
    scene.tearingDown_ = true;
    // Copied afresh, so objects that hooks added since the last copy lose their timers too.
    for (GameObject* o : std::vector<GameObject*>(scene.Objects())) Timers::Instance().ClearAll(o);
    // The lists of plain pointers are emptied before owned_ goes, so none of them points at a
    // freed object.
    scene.behaviours_.clear();
    scene.index_.Clear();
    scene.fixedUpdates_.clear();
    scene.updates_.clear();
    scene.lateUpdates_.clear();
    scene.objects_.clear();
    scene.owned_.clear();
    scene.tearingDown_ = false;
}

void FrameLoop::Reset() {
    // Scenes go first, while the routines, timers and systems that teardown uses still exist; the
    // queues are cleared afterwards to drop what its hooks added.
    SceneManager::Instance().Shutdown();
    Routines::Instance().StopAll();
    Timers::Instance().ClearEverything();
    destroys_.clear();
    focusChanges_.clear();
    startQueue_.clear();
    // The call list goes before the systems it points to, which are then destroyed last added
    // first, so a system outlives those added after it.
    systemList_.clear();
    while (!systems_.empty()) systems_.pop_back();
    InputEvents::Instance().Reset();
    Time::Reset();
}

}  // namespace platform
