/*
 * Runs blocking httplib GETs on worker threads and delivers each outcome through a shared
 * HttpRequest. GetAsync settles the time-out, creates the request and starts a detached worker,
 * which calls Perform and hands the result to Finish. Get takes the same path and then waits.
 * Failures travel as a status-0 response with a readable error, not as exceptions.
 */
#include "platform/net/HttpClient.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "platform/net/Url.h"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Longer waits than this are a mistake in the caller, not a slow server.
constexpr double kMaxTimeoutSeconds = 600.0;

// The finite test is needed because NaN passes a plain `<= 0` check. So NaN, infinity and -1 all
// give 5 s, while 1000 is cut to 600 s.
double SaneTimeout(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return HttpClient::kDefaultTimeoutSeconds;
    return std::min(seconds, kMaxTimeoutSeconds);
}

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

std::chrono::microseconds ToMicros(double seconds) {
    return std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6));
}

// The request itself, on whatever thread runs it. Never throws.
HttpResponse Perform(const std::string& text, double timeout, size_t maxBodyBytes) {
    Url url;
    std::string error;
    if (!Url::Parse(text, url, &error)) return HttpResponse{0, {}, "GET " + text + ": " + error};

    const auto start = SteadyClock::now();
    // One deadline spans the whole transfer. The httplib time-outs below apply to single connects,
    // reads and writes, so a slow trickle could outlast them.
    const auto deadline = start + ToMicros(timeout);
    auto timedOut = [&] {
        return HttpResponse{0, {}, "GET " + text + " timed out after " + SecondsText(timeout) + " s"};
    };

    try {
        httplib::Client client(url.scheme + "://" + url.Authority());
        if (!client.is_valid()) return HttpResponse{0, {}, "GET " + text + ": could not set up the connection"};
        client.set_connection_timeout(ToMicros(timeout));
        client.set_read_timeout(ToMicros(timeout));
        client.set_write_timeout(ToMicros(timeout));
        client.set_keep_alive(false);
        // A redirect is returned as it is, with its 3xx status, so the caller sees ok() as false.
        client.set_follow_location(false);

        // The body is collected here so the overall time-out holds even for a
        // server that keeps sending slowly.
        std::string body;
        bool tooLarge = false;
        httplib::Result result = client.Get(url.target, [&](const char* data, size_t length) {
            // Returning false makes httplib end the request with Error::Canceled, which is
            // reported as a time-out further down.
            if (SteadyClock::now() > deadline) return false;
            // A body of exactly the limit passes: with a limit of 10 and 8 bytes held, 2 more are
            // accepted and 3 are refused.
            if (maxBodyBytes && body.size() + length > maxBodyBytes) {
                tooLarge = true;  // refused as it arrives: never read whole
                return false;
            }
            body.append(data, length);
            return true;
        });
        // Tested before the result, because this refusal also ends as Canceled and would otherwise
        // read as a time-out.
        if (tooLarge)
            return HttpResponse{
                0, {}, "GET " + text + ": the answer is larger than " + std::to_string(maxBodyBytes) + " bytes"};
        if (!result) {
            const httplib::Error cause = result.error();
            // A stalled read comes back as a general read error, so the clock decides: with 5 s
            // allowed, a failure from 4.75 s on counts as a time-out.
            if (cause == httplib::Error::Canceled || cause == httplib::Error::ConnectionTimeout ||
                SteadyClock::now() >= deadline - ToMicros(timeout * 0.05))
                return timedOut();
            if (cause == httplib::Error::Connection)
                return HttpResponse{0, {}, "GET " + text + ": could not connect to " + url.Authority()};
            if (cause == httplib::Error::SSLConnection)
                return HttpResponse{0, {}, "GET " + text + ": no secure connection to " + url.Authority()};
            if (cause == httplib::Error::SSLServerVerification || cause == httplib::Error::SSLLoadingCerts)
                return HttpResponse{0, {}, "GET " + text + ": the server's certificate could not be verified"};
            return HttpResponse{0, {}, "GET " + text + " failed: " + httplib::to_string(cause)};
        }
        return HttpResponse{result->status, std::move(body), {}};
    } catch (const std::exception& e) {
        return HttpResponse{0, {}, "GET " + text + " failed: " + e.what()};
    }
}

}  // namespace

std::shared_ptr<HttpRequest> HttpClient::GetAsync(const std::string& url, double timeoutSeconds, size_t maxBodyBytes) {
    const double timeout = SaneTimeout(timeoutSeconds);
    std::shared_ptr<HttpRequest> request(new HttpRequest(url, timeout));
    try {
        // The worker keeps the request alive; nobody has to wait for it.
        std::thread([request, url, timeout, maxBodyBytes] {
            request->Finish(Perform(url, timeout, maxBodyBytes));
        }).detach();
    } catch (const std::exception& e) {
        // Without a worker nobody else would finish the request, and a poller would wait until the
        // deadline.
        request->Finish(HttpResponse{0, {}, "GET " + url + ": could not start a worker: " + e.what()});
    }
    return request;
}

HttpResponse HttpClient::Get(const std::string& url, double timeoutSeconds, size_t maxBodyBytes) {
    std::shared_ptr<HttpRequest> request = GetAsync(url, timeoutSeconds, maxBodyBytes);
    request->Wait();
    // The response is returned by value because the reference points into the request. A worker
    // that outlasts the wait still holds its own share, and its late result is dropped.
    return request->Response();
}

}  // namespace platform
