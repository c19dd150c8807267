/*
 * Carries work from other threads to the frame loop: Post appends under the mutex, and the
 * services system drains the queue at frame start, then delivers due notifications.
 */
#include "platform/services/MainThreadQueue.h"

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/services/Notifications.h"

namespace platform {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        // Taking the whole batch and releasing the lock before running it lets work call Post
        // without deadlocking; what it posts waits for the next RunPending.
        batch.swap(pending_);
    }
    for (auto& work : batch) work();
}

size_t MainThreadQueue::PendingCount() {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}

namespace {
class ServicesSystem final : public EngineSystem {
public:
    // An engine reset drops answers meant for the scenes that are gone.
    ~ServicesSystem() override {
        MainThreadQueue::Clear();
        Notifications::Reset();
    }
    const char* Name() const override { return "services"; }
    void OnFrameBegin() override {
        MainThreadQueue::RunPending();
        Notifications::DeliverDue();  // the device clock may have passed a scheduled moment
    }
};
}  // namespace

void InstallServices() {
    // A second call finds the system and changes nothing, so the queue is not drained twice a
    // frame.
    if (FrameLoop::Instance().GetSystem<ServicesSystem>()) return;
    RegisterNotificationCommands();
    FrameLoop::Instance().AddSystem(std::make_unique<ServicesSystem>());
}

}  // namespace platform
