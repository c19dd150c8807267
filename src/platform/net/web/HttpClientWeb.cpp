// The browser's HTTP client: requests go through emscripten's fetch (the
// page's XMLHttpRequest), with the same time-out rules and the same
// answers as the desktop client. The browser has no threads to block on, so
// a blocking Get() waits only where the build can yield to the page
// (asyncify); otherwise it answers at once with an error and the caller
// takes its documented fallback.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"

namespace platform {

struct BrowserFetch {
    static void Finish(const HttpRequest& request, HttpResponse response) { request.Finish(std::move(response)); }
};

namespace {

constexpr double kMaxTimeoutSeconds = 600.0;

double SaneTimeout(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return HttpClient::kDefaultTimeoutSeconds;
    return std::min(seconds, kMaxTimeoutSeconds);
}

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

struct InFlight {
    std::shared_ptr<HttpRequest> request;
    double startMs = 0;  // emscripten_get_now() when it started
};

void OnSuccess(emscripten_fetch_t* fetch) {
    auto* flight = static_cast<InFlight*>(fetch->userData);
    BrowserFetch::Finish(*flight->request, HttpResponse{static_cast<int>(fetch->status),
                                                        std::string(fetch->data, static_cast<size_t>(fetch->numBytes)),
                                                        {}});
    delete flight;
    emscripten_fetch_close(fetch);
}

void OnError(emscripten_fetch_t* fetch) {
    auto* flight = static_cast<InFlight*>(fetch->userData);
    const HttpRequest& r = *flight->request;
    if (fetch->status > 0) {
        // The server answered (404, 500, …): like the desktop client, a status and its body.
        BrowserFetch::Finish(r, HttpResponse{static_cast<int>(fetch->status),
                                             std::string(fetch->data ? fetch->data : "",
                                                         fetch->data ? static_cast<size_t>(fetch->numBytes) : 0),
                                             {}});
    } else if (emscripten_get_now() - flight->startMs >= r.TimeoutSeconds() * 1000.0 * 0.95) {
        // The browser says nothing more than "no answer": the clock tells a time-out apart.
        BrowserFetch::Finish(
            r, HttpResponse{0, {}, "GET " + r.Url() + " timed out after " + SecondsText(r.TimeoutSeconds()) + " s"});
    } else {
        Url url;
        Url::Parse(r.Url(), url, nullptr);
        BrowserFetch::Finish(r, HttpResponse{0, {}, "GET " + r.Url() + ": could not connect to " + url.Authority()});
    }
    delete flight;
    emscripten_fetch_close(fetch);
}

}  // namespace

std::shared_ptr<HttpRequest> HttpClient::GetAsync(const std::string& url, double timeoutSeconds) {
    const double timeout = SaneTimeout(timeoutSeconds);
    std::shared_ptr<HttpRequest> request(new HttpRequest(url, timeout));
    Url parsed;
    std::string error;
    if (!Url::Parse(url, parsed, &error)) {
        BrowserFetch::Finish(*request, HttpResponse{0, {}, "GET " + url + ": " + error});
        return request;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(timeout * 1000.0);
    attr.userData = new InFlight{request, emscripten_get_now()};
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    emscripten_fetch(&attr, url.c_str());
    return request;
}

HttpResponse HttpClient::Get(const std::string& url, double timeoutSeconds) {
    std::shared_ptr<HttpRequest> request = GetAsync(url, timeoutSeconds);
    if (emscripten_has_asyncify()) {
        while (!request->IsDone()) emscripten_sleep(10);
        return request->Response();
    }
    if (request->IsDone()) return request->Response();
    return HttpResponse{0, {}, "GET " + url + ": the browser cannot wait for an answer here"};
}

}  // namespace platform
