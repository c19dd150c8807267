/*
 * Converts between tick counts, calendar fields, Unix seconds and ISO text. Calendar work goes
 * through a day number relative to 1970-01-01: DaysFromCivil builds it, CivilFromDays takes it
 * apart, and DaysOf and TickOfDay split a tick count into that day and the time within it. The
 * kind is carried along but never shifts the ticks.
 */
#include "platform/core/DateTime.h"

#include <cmath>
#include <cstdio>

namespace platform {
namespace {
// Days since 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era is 4 and doe 135080, so 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on day 146096, the
    // era's final 29 February: without it the result would be 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// Plain division rounds toward zero; moments before 1970 need rounding down, so that -1 / 86400
// gives day -1 and not day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateKind kind) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime{UnixEpochTicks + secs * TicksPerSecond, kind};
}

DateTime DateTime::FromUnixSeconds(double seconds, DateKind kind) {
    return DateTime{UnixEpochTicks + static_cast<int64_t>(std::llround(seconds * TicksPerSecond)), kind};
}

bool DateTime::TryParseIso(const std::string& text, DateTime& out, DateKind kind) {
    int y, mo, d, h, mi, s;
    char sep = 0;
    char tail = 0;
    // The last %c must find nothing: any character after the seconds, such as a zone letter or a
    // fraction, makes the count 8 and the text is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &y, &mo, &d, &sep, &h, &mi, &s, &tail) != 7)
        return false;
    if (sep != 'T' && sep != ' ') return false;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    DateTime candidate = FromCivil(y, mo, d, h, mi, s, kind);
    // FromCivil rolls 31 April over to 1 May, so the day read back is 1 and differs from 31. The
    // caller's value is still untouched here.
    if (candidate.Day() != d) return false;  // 31 April and the like
    out = candidate;
    return true;
}

namespace {
int64_t DaysOf(int64_t ticks) { return FloorDiv(ticks - DateTime::UnixEpochTicks, DateTime::TicksPerDay); }
// Stays within 0 to TicksPerDay - 1 even before 1970: one tick before the epoch is day -1 at
// 23:59:59.
int64_t TickOfDay(int64_t ticks) { return ticks - DateTime::UnixEpochTicks - DaysOf(ticks) * DateTime::TicksPerDay; }
}  // namespace

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(DaysOf(ticks), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(DaysOf(ticks), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(DaysOf(ticks), y, m, d);
    return d;
}
int DateTime::Hour() const { return static_cast<int>(TickOfDay(ticks) / (TicksPerSecond * 3600)); }
int DateTime::Minute() const { return static_cast<int>(TickOfDay(ticks) / (TicksPerSecond * 60) % 60); }
int DateTime::Second() const { return static_cast<int>(TickOfDay(ticks) / TicksPerSecond % 60); }
DateTime DateTime::Date() const { return DateTime{ticks - TickOfDay(ticks), kind}; }
double DateTime::UnixSeconds() const { return double(ticks - UnixEpochTicks) / TicksPerSecond; }
DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick; negative seconds move back in time.
    return DateTime{ticks + static_cast<int64_t>(std::llround(seconds * TicksPerSecond)), kind};
}

std::string DateTime::ToIso() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

}  // namespace platform
