#pragma once
// A calendar moment counted in 100-nanosecond ticks since 0001-01-01 00:00,
// with a kind saying whether the ticks are UTC, local wall time or a plain
// calendar date without zone. 1970-01-01 00:00 is 621355968000000000 ticks.
#include <cstdint>
#include <string>

namespace platform {

enum class DateKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86400;
    static constexpr int64_t UnixEpochTicks = 621355968000000000;
    static constexpr int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999

    int64_t ticks = 0;
    DateKind kind = DateKind::Unspecified;

    // Builds a moment from calendar fields (no range checks beyond the calendar's own).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateKind kind = DateKind::Unspecified);
    static DateTime FromUnixSeconds(double seconds, DateKind kind = DateKind::Utc);
    // Parses "YYYY-MM-DDTHH:MM:SS" (a space instead of T is accepted); false on a malformed text.
    static bool TryParseIso(const std::string& text, DateTime& out, DateKind kind = DateKind::Local);

    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    DateTime Date() const;  // midnight of the same day, same kind
    double UnixSeconds() const;
    DateTime AddSeconds(double seconds) const;
    double SecondsSince(const DateTime& earlier) const { return double(ticks - earlier.ticks) / TicksPerSecond; }
    std::string ToIso() const;  // "YYYY-MM-DDTHH:MM:SS"

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
};

}  // namespace platform
