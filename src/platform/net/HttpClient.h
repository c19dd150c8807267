#pragma once
// One-shot HTTP GET requests. Every request has a time-out (5 s unless given);
// a zero, negative or non-number time-out means the default. Plain http and
// https (with the server's certificate checked) are understood.
//
//   HttpResponse r = HttpClient::Get("http://10.0.0.2:8080/tables.xml", 3.0);
//   if (r.ok()) Use(r.body); else Log::Warning(r.error);
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

class HttpClient {
public:
    static constexpr double kDefaultTimeoutSeconds = 5.0;

    // Blocks until the answer, an error or the time-out. Start-up loads only:
    // never from a frame that must keep running. A body past `maxBodyBytes`
    // (0: no limit) is refused as it arrives: an error, status 0.
    static HttpResponse Get(const std::string& url, double timeoutSeconds = kDefaultTimeoutSeconds,
                            size_t maxBodyBytes = 0);
    // Runs the request on a worker thread; poll IsDone() from the frame loop.
    static std::shared_ptr<HttpRequest> GetAsync(const std::string& url, double timeoutSeconds = kDefaultTimeoutSeconds,
                                                 size_t maxBodyBytes = 0);
};

}  // namespace platform
