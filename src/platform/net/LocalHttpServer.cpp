/*
 * Runs an httplib server on its own thread and sends every GET through one catch-all handler,
 * Impl::Answer, which looks up the exact path itself. Answers run on httplib's threads, so routes,
 * counters and the stop flag share one mutex. Start binds the port before launching the loop; Stop
 * wakes delayed answers first, then ends the loop and joins the thread.
 */
#include "platform/net/LocalHttpServer.h"

#include <httplib.h>

#include <chrono>

namespace platform {

struct LocalHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> finished{false};
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::map<std::string, Handler> routes;
    std::map<std::string, int> counts;
    int total = 0;

    void Answer(const httplib::Request& req, httplib::Response& res) {
        Handler handler;
        {
            std::lock_guard lock(mutex);
            ++total;
            // Counted before the route look-up, so paths that end in a 404 are included.
            ++counts[req.path];
            auto it = routes.find(req.path);
            // The handler is copied so that it runs without the lock: it may call Route() or
            // RequestCount() itself, and a slow one does not hold up other requests.
            if (it != routes.end()) handler = it->second;
        }
        if (!handler) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        LocalHttpRequest request{req.path, {}};
        // A parameter given more than once keeps one value, the last one iterated.
        for (const auto& [key, value] : req.params) request.query[key] = value;
        LocalHttpReply reply = handler(request);
        if (reply.delaySeconds > 0) {
            std::unique_lock lock(mutex);
            // The wait releases the mutex, so other requests go on meanwhile. The predicate ends
            // it at once if Stop() has already set the flag.
            stopping.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return stopped; });
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType);
    }
};

LocalHttpServer::LocalHttpServer() : impl_(std::make_unique<Impl>()) {
    impl_->server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { impl_->Answer(req, res); });
}

LocalHttpServer::~LocalHttpServer() { Stop(); }

// Replaces an earlier handler for the same path. The lock allows this while the server is running.
void LocalHttpServer::Route(const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = std::move(handler);
}

void LocalHttpServer::Serve(const std::string& path, int status, std::string body) {
    Route(path, [status, body = std::move(body)](const LocalHttpRequest&) { return LocalHttpReply{status, body}; });
}

bool LocalHttpServer::Start() {
    if (impl_->thread.joinable()) return true;
    const int port = impl_->server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return false;
    impl_->port = port;
    // Connections queue on the bound socket, so requests made right after
    // Start() are answered once the loop runs.
    impl_->thread = std::thread([this] {
        impl_->server.listen_after_bind();
        // Set however the loop ends, so neither the wait in Start() nor the loop in Stop() hangs
        // when listening fails.
        impl_->finished = true;
    });
    // Stop() can only interrupt a loop that runs, so wait for it (briefly).
    for (int i = 0; i < 2000 && !impl_->server.is_running() && !impl_->finished; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LocalHttpServer::Stop() {
    {
        std::lock_guard lock(impl_->mutex);
        // Changed under the mutex so that a delayed answer cannot miss the wake-up between testing
        // the flag and going to sleep.
        impl_->stopped = true;
    }
    impl_->stopping.notify_all();
    // Covers a server that was never started, and the destructor's call after an explicit Stop().
    if (!impl_->thread.joinable()) return;
    // stop() is a no-op until the loop has started, so repeat it until the loop ends.
    while (!impl_->finished) {
        impl_->server.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    impl_->thread.join();
}

int LocalHttpServer::Port() const { return impl_->port; }

std::string LocalHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port) + "/"; }

int LocalHttpServer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->total;
}

int LocalHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->counts.find(path);
    return it == impl_->counts.end() ? 0 : it->second;
}

}  // namespace platform
