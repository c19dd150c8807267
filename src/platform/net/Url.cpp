#include "platform/net/Url.h"

#include <cctype>

namespace platform {
namespace {

// Returns false so that callers can report and leave in one statement; a null `error` just drops
// the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_'; }

bool IsIpv6Char(char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }

}  // namespace

// `out` is written only after the last check, so a failed parse leaves it untouched.
bool Url::Parse(std::string_view text, Url& out, std::string* error) {
    // Control characters and spaces would end up in the request line.
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return Fail(error, "the address contains spaces or control characters");
    }
    size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
        return Fail(error, "not an absolute address: '" + std::string(text) + "'");
    std::string scheme = Lower(text.substr(0, schemeEnd));
    int defaultPort = 0;
    if (scheme == "http")
        defaultPort = 80;
    else if (scheme == "https")
        defaultPort = 443;
    else
        return Fail(error, "unsupported scheme '" + scheme + "' (only http and https)");

    std::string_view rest = text.substr(schemeEnd + 3);
    size_t authorityEnd = rest.find_first_of("/?#");
    // Without a delimiter authorityEnd is npos, and substr then takes all the rest as the
    // authority.
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view tail = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    // Only the authority is searched, so an '@' in the path or query is accepted.
    if (authority.find('@') != std::string_view::npos) return Fail(error, "credentials in addresses are not supported");

    std::string_view host;
    std::string_view portText;
    bool hasPort = false;
    // Brackets keep the address's own colons apart from the port's: "[::1]:8080" gives host "::1"
    // and port text "8080". A bare "::1" would be cut at its first colon and fail as having no
    // host.
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return Fail(error, "unterminated IPv6 address");
        host = authority.substr(1, close - 1);
        // Checks the characters only, not whether they form a valid address.
        for (char c : host)
            if (!IsIpv6Char(c)) return Fail(error, "bad IPv6 address '" + std::string(host) + "'");
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return Fail(error, "unexpected text after the IPv6 address");
            hasPort = true;
            portText = after.substr(1);
        }
    } else {
        size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            hasPort = true;
            portText = authority.substr(colon + 1);
        }
        for (char c : host)
            if (!IsHostChar(c)) return Fail(error, "bad host name '" + std::string(host) + "'");
    }
    if (host.empty()) return Fail(error, "the address has no host");

    int port = defaultPort;
    if (hasPort) {
        // At most five digits keep the sum below at 99999 or less, so it cannot overflow. A colon
        // with nothing after it is refused too.
        if (portText.empty() || portText.size() > 5) return Fail(error, "bad port '" + std::string(portText) + "'");
        port = 0;
        for (char c : portText) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return Fail(error, "bad port '" + std::string(portText) + "'");
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return Fail(error, "port out of range: " + std::string(portText));
    }

    // The fragment stays on this side; it is never sent.
    size_t hash = tail.find('#');
    if (hash != std::string_view::npos) tail = tail.substr(0, hash);
    std::string target(tail);
    // Done after the fragment is cut, so that "#top" alone also becomes "/".
    if (target.empty() || target.front() == '?') target.insert(0, "/");

    out.scheme = std::move(scheme);
    // Host names ignore letter case; the target keeps its case because servers may tell paths
    // apart by it.
    out.host = Lower(host);
    out.port = port;
    out.target = std::move(target);
    return true;
}

std::string Url::Authority() const {
    // Parse lets a colon into the host only from a bracketed address, so it marks IPv6 here.
    bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace platform
