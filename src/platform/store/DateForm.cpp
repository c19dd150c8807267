#include "platform/store/DateForm.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"

namespace platform {
namespace {

constexpr uint64_t kLocalBit = uint64_t(1) << 63;  // a "now" moment
constexpr uint64_t kUtcBit = uint64_t(1) << 62;    // the other zone bit, never written by us
constexpr uint64_t kTicksMask = kUtcBit - 1;
constexpr int64_t kNegativeShift = int64_t(1) << 62;

// Reads through either store the same way.
template <typename Store>
DateTime ReadFrom(Store& store, const std::string& key) {
    if (!store.HasKey(key)) {
        store.SetString(key, DateForm::ToText(DateForm::EncodeCalendar(DateForm::DefaultDate())));
        return DateForm::DefaultDate();
    }
    int64_t value = 0;
    if (!DateForm::TryParse(store.GetString(key), value)) {
        Log::WarningOnce("store-date:" + key, "store: " + key + " does not hold a date; reading it as 1970-01-01");
        return DateForm::DefaultDate();
    }
    return DateForm::Decode(value);
}

}  // namespace

int64_t DateForm::EncodeNow(DateTime utcNow) {
    if (utcNow.kind == DateKind::Local) utcNow = Clock::ToUtc(utcNow);
    // Keep the count where the decoder can tell a negative one (at most a day
    // before year 1, from a zone offset) from a real one.
    const int64_t ticks = std::clamp(utcNow.ticks, -DateTime::TicksPerDay + 1, DateTime::MaxTicks);
    const int64_t shifted = ticks < 0 ? ticks + kNegativeShift : ticks;
    return static_cast<int64_t>(static_cast<uint64_t>(shifted) | kLocalBit);
}

int64_t DateForm::EncodeCalendar(DateTime date) { return std::clamp(date.ticks, int64_t(0), DateTime::MaxTicks); }

int64_t DateForm::Encode(DateTime moment) {
    return moment.kind == DateKind::Unspecified ? EncodeCalendar(moment) : EncodeNow(moment);
}

DateTime DateForm::Decode(int64_t value) {
    const uint64_t bits = static_cast<uint64_t>(value);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (bits & kLocalBit) {
        if (ticks > kNegativeShift - DateTime::TicksPerDay) ticks -= kNegativeShift;
        return Clock::ToLocal(DateTime{ticks, DateKind::Utc});
    }
    // The UTC-marked form (bit 62 alone) is not one we write, but it is a
    // valid encoding of a UTC instant; read it as that rather than as a date
    // thousands of years ahead.
    if (bits & kUtcBit) return DateTime{ticks, DateKind::Utc};
    return DateTime{value, DateKind::Unspecified};
}

std::string DateForm::ToText(int64_t value) { return std::to_string(value); }

bool DateForm::TryParse(const std::string& text, int64_t& value) {
    int64_t parsed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || ec != std::errc() || ptr != end) return false;
    value = parsed;
    return true;
}

DateTime DateForm::DefaultDate() { return DateTime{kDefaultDateValue, DateKind::Unspecified}; }

double DateForm::ElapsedSeconds(DateTime stored, DateTime now) {
    auto wall = [](DateTime d) { return d.kind == DateKind::Utc ? Clock::ToLocal(d) : d; };
    return wall(now).SecondsSince(wall(stored));
}

DateTime DateForm::ReadDate(SecureStore& store, const std::string& key) { return ReadFrom(store, key); }
DateTime DateForm::ReadDate(KeyValueStore& store, const std::string& key) { return ReadFrom(store, key); }

void DateForm::WriteDate(SecureStore& store, const std::string& key, DateTime moment) {
    store.SetString(key, ToText(Encode(moment)));
}
void DateForm::WriteDate(KeyValueStore& store, const std::string& key, DateTime moment) {
    store.SetString(key, ToText(Encode(moment)));
}
void DateForm::WriteNow(SecureStore& store, const std::string& key) { WriteDate(store, key, Clock::UtcNow()); }
void DateForm::WriteNow(KeyValueStore& store, const std::string& key) { WriteDate(store, key, Clock::UtcNow()); }

}  // namespace platform
