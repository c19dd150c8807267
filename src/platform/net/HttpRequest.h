#pragma once
// One GET request running on a worker thread (HttpClient::GetAsync). The frame
// loop polls IsDone(), e.g. `Until done{[r] { return r->IsDone(); }}; co_await done;`.
// The request finishes by itself: with an answer, an error, or at its time-out,
// so IsDone() turns true at the latest when the time-out has passed.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/net/HttpResponse.h"

namespace platform {

class HttpRequest {
public:
    const std::string& Url() const { return url_; }
    double TimeoutSeconds() const { return timeoutSeconds_; }

    bool IsDone() const;                   // answered, failed or timed out; never blocks
    const HttpResponse& Response() const;  // the outcome once IsDone(); before that, a status-0 "still running"
    void Wait() const;                     // blocks until done (never longer than the time-out)

private:
    friend class HttpClient;
    friend struct BrowserFetch;  // the web build's backend (web/HttpClientWeb.cpp)
    HttpRequest(std::string url, double timeoutSeconds);
    void Finish(HttpResponse response) const;  // the first outcome wins; later ones are dropped
    void FinishIfOverdue() const;              // turns a request past its deadline into a time-out

    std::string url_;
    double timeoutSeconds_;
    std::chrono::steady_clock::time_point deadline_;
    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    mutable bool done_ = false;
    mutable HttpResponse response_;
};

}  // namespace platform
