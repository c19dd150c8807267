#pragma once
// Work handed to the frame loop from other threads (the ad bridge's
// answers): Post from any thread, and the services system runs everything
// posted at the start of the next frame, on the main thread, in order.
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    static void Post(std::function<void()> work);  // any thread
    static void RunPending();                      // main thread: the frame's start
    static size_t PendingCount();
    static void Clear();  // engine reset: drop what was not run

private:
    static inline std::mutex mutex_;
    static inline std::vector<std::function<void()>> pending_;
};

// Runs the queue at the start of every frame.
void InstallServices();

}  // namespace platform
