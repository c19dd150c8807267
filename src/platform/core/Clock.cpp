/*
 * Keeps a UTC reading in one of two forms: the host's time plus an offset while following real
 * time, or a stored tick count while frozen. Local time is derived from that reading on each
 * request, so setters convert to UTC first and change only the form in use.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {
namespace {
bool gFollow = true;
int64_t gFrozenUtcTicks = 0;   // the clock's UTC reading while it does not follow real time
int64_t gRealOffsetTicks = 0;  // added to the host's UTC while following real time
bool gOffsetSet = false;
int gOffsetSeconds = 0;

int64_t HostUtcTicks() {
    using namespace std::chrono;
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // Ticks are tenths of a microsecond, hence the factor of 10.
    return DateTime::UnixEpochTicks + since * 10;
}

int HostOffsetSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}
}  // namespace

int Clock::LocalOffsetSeconds() { return gOffsetSet ? gOffsetSeconds : HostOffsetSeconds(); }

// Moves the local reading only; UTC stays as it was.
void Clock::SetLocalOffsetSeconds(int seconds) {
    gOffsetSet = true;
    gOffsetSeconds = seconds;
}

DateTime Clock::UtcNow() {
    const int64_t t = gFollow ? HostUtcTicks() + gRealOffsetTicks : gFrozenUtcTicks;
    return DateTime{t, DateKind::Utc};
}

DateTime Clock::Now() { return ToLocal(UtcNow()); }

DateTime Clock::ToLocal(const DateTime& utc) {
    return DateTime{utc.ticks + int64_t(LocalOffsetSeconds()) * DateTime::TicksPerSecond, DateKind::Local};
}

DateTime Clock::ToUtc(const DateTime& local) {
    return DateTime{local.ticks - int64_t(LocalOffsetSeconds()) * DateTime::TicksPerSecond, DateKind::Utc};
}

void Clock::SetLocal(const DateTime& local) {
    const int64_t utc = ToUtc(local).ticks;
    // While following, the difference from the host is stored so the clock keeps running on from
    // the new time.
    if (gFollow)
        gRealOffsetTicks = utc - HostUtcTicks();
    else
        gFrozenUtcTicks = utc;
}

bool Clock::Advance(double seconds) {
    // The reading stays within years 1 … 9999 (a day's margin for any zone);
    // the bound on `seconds` keeps the tick count itself from overflowing.
    constexpr double kMaxSeconds = double(DateTime::MaxTicks) / DateTime::TicksPerSecond;
    if (!std::isfinite(seconds) || std::fabs(seconds) > kMaxSeconds) return false;
    const int64_t delta = static_cast<int64_t>(seconds * DateTime::TicksPerSecond);
    const int64_t after = UtcNow().ticks + delta;
    // Checked before either form is changed, so a refused move leaves the clock as it was.
    if (after < DateTime::TicksPerDay || after > DateTime::MaxTicks - DateTime::TicksPerDay) return false;
    if (gFollow)
        gRealOffsetTicks += delta;
    else
        gFrozenUtcTicks += delta;
    return true;
}

void Clock::FollowRealTime(bool follow) {
    if (follow == gFollow) return;
    if (follow) {
        // Both branches carry the current reading over, so switching causes no jump. Frozen at 500
        // with the host at 2000, the offset becomes -1500 and the clock still reads 500.
        gRealOffsetTicks = gFrozenUtcTicks - HostUtcTicks();
    } else {
        gFrozenUtcTicks = HostUtcTicks() + gRealOffsetTicks;
    }
    gFollow = follow;
}

bool Clock::FollowsRealTime() { return gFollow; }

void Clock::OnFrame(double unscaledDelta) {
    // The cast drops any fraction of a tick in each frame's delta.
    if (!gFollow) gFrozenUtcTicks += static_cast<int64_t>(unscaledDelta * DateTime::TicksPerSecond);
}

// The frozen count can stay stale, because FollowRealTime(false) rewrites it before it is read
// again.
void Clock::ResetToHost() {
    gFollow = true;
    gRealOffsetTicks = 0;
    gOffsetSet = false;
}

}  // namespace platform
