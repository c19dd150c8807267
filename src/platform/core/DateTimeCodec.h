#pragma once
// Moments through JSON as their ISO text ("2026-12-26T15:30:00", local time),
// for fields and for the console's calls of time functions.
#include "platform/core/DateTime.h"
#include "platform/core/JsonCodec.h"

namespace platform {

template <>
struct JsonCodec<DateTime> {
    static constexpr bool kHasRefs = false;
    static Json Encode(const DateTime& v, const RefCodec&) { return v.ToIso(); }
    static bool Decode(const Json& j, DateTime& v, const RefCodec&, std::string& err) {
        if (j.is_string() && DateTime::TryParseIso(j.get<std::string>(), v, DateKind::Local)) return true;
        err = "expected a moment as \"YYYY-MM-DDTHH:MM:SS\"";
        return false;
    }
};

}  // namespace platform
