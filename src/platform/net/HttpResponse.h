#pragma once
// What a GET request came back with. A request that got no answer at all
// (refused, unreachable, timed out, bad address) has status 0 and says why in
// `error`; an answer with any status, 404 or 500 included, has an empty error.
#include <string>

namespace platform {

struct HttpResponse {
    int status = 0;     // HTTP status code; 0 when there was no answer
    std::string body;   // the answer's body, whatever its status
    std::string error;  // why there was no answer; empty otherwise

    // A 2xx answer: the body is what was asked for.
    bool ok() const { return status >= 200 && status < 300; }
};

}  // namespace platform
