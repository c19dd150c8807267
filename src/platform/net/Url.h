#pragma once
// An absolute web address split into what a request needs:
// "http://host[:port]/path?query". Only http and https are understood.
#include <string>
#include <string_view>

namespace platform {

struct Url {
    std::string scheme;  // "http" or "https", lower case
    std::string host;    // name or address; an IPv6 literal without its brackets
    int port = 0;        // the scheme's default (80, 443) when the address names none
    std::string target;  // path and query as sent in the request line, at least "/"

    // Splits `text`; false with a readable reason in `error` when it is no
    // usable http(s) address (other schemes, credentials, spaces, a bad port).
    static bool Parse(std::string_view text, Url& out, std::string* error);
    // "host:port" (IPv6 in brackets), for messages.
    std::string Authority() const;
};

}  // namespace platform
