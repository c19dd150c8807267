#include "platform/net/HttpRequest.h"

#include <cstdio>

namespace platform {
namespace {

// A worker normally ends on its own time-out; the deadline only catches the
// rare case it does not (a name look-up that hangs, a server trickling bytes).
constexpr double kDeadlineGraceSeconds = 0.25;

const HttpResponse& StillRunning() {
    static const HttpResponse running{0, {}, "the request is still running"};
    return running;
}

}  // namespace

HttpRequest::HttpRequest(std::string url, double timeoutSeconds)
    : url_(std::move(url)),
      timeoutSeconds_(timeoutSeconds),
      deadline_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(timeoutSeconds + kDeadlineGraceSeconds))) {}

void HttpRequest::Finish(HttpResponse response) const {
    {
        std::lock_guard lock(mutex_);
        if (done_) return;
        response_ = std::move(response);
        done_ = true;
    }
    finished_.notify_all();
}

void HttpRequest::FinishIfOverdue() const {
    if (std::chrono::steady_clock::now() < deadline_) return;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", timeoutSeconds_);
    Finish(HttpResponse{0, {}, "GET " + url_ + " timed out after " + seconds + " s"});
}

bool HttpRequest::IsDone() const {
    {
        std::lock_guard lock(mutex_);
        if (done_) return true;
    }
    FinishIfOverdue();
    std::lock_guard lock(mutex_);
    return done_;
}

const HttpResponse& HttpRequest::Response() const {
    // Once done the response is never written again, so handing out the
    // reference without the lock is safe.
    std::lock_guard lock(mutex_);
    return done_ ? response_ : StillRunning();
}

void HttpRequest::Wait() const {
    {
        std::unique_lock lock(mutex_);
        finished_.wait_until(lock, deadline_, [this] { return done_; });
        if (done_) return;
    }
    FinishIfOverdue();
}

}  // namespace platform
