#pragma once
// The stored date form: a moment as the decimal text of a signed 64-bit value.
//  - a "now" moment (device local time): its UTC ticks since 0001-01-01, plus
//    2^62 when negative, with the top bit 2^63 set, so the number is negative;
//  - a calendar date without zone (the 1970-01-01 default): its plain ticks.
// Decoding reverses it: a UTC moment comes back as local wall time.
//
//   DateForm::WriteNow(secure, "TimeLastLoot3");
//   double since = DateForm::ElapsedSeconds(DateForm::ReadDate(secure, "TimeLastLoot3"), Clock::Now());
#include <cstdint>
#include <string>

#include "platform/core/DateTime.h"

namespace platform {

class KeyValueStore;
class SecureStore;

class DateForm {
public:
    static constexpr int64_t kDefaultDateValue = 621355968000000000;  // 1970-01-01 00:00, calendar form

    static int64_t EncodeNow(DateTime utcNow);     // UTC instant (a Local moment is turned to UTC first)
    static int64_t EncodeCalendar(DateTime date);  // plain ticks, top two bits clear
    static int64_t Encode(DateTime moment);        // by kind: Local and Utc as "now", Unspecified as calendar
    static DateTime Decode(
        int64_t value);  // top bit: local wall time (Local); bit 62 alone: UTC; else as is (Unspecified)
    static std::string ToText(int64_t value);                       // decimal
    static bool TryParse(const std::string& text, int64_t& value);  // false on anything but a whole decimal int64
    static DateTime DefaultDate();                                  // 1970-01-01 00:00, Unspecified
    // Seconds from `stored` to `now`, both taken as wall-clock ticks (a UTC moment is made local first).
    static double ElapsedSeconds(DateTime stored, DateTime now);

    // The date under `key`; when absent the default date is stored first ("stored on
    // first read"). A malformed entry reads as the default and is left as it is.
    static DateTime ReadDate(SecureStore& store, const std::string& key);
    static DateTime ReadDate(KeyValueStore& store, const std::string& key);              // plain-store keys
    static void WriteDate(SecureStore& store, const std::string& key, DateTime moment);  // Encode(moment)
    static void WriteDate(KeyValueStore& store, const std::string& key, DateTime moment);
    static void WriteNow(SecureStore& store, const std::string& key);  // the device clock's now
    static void WriteNow(KeyValueStore& store, const std::string& key);
};

}  // namespace platform
