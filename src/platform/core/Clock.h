#pragma once
// The device clock: local wall time and UTC. Unlike game time (Time.h) it
// ignores the time scale and pauses. Tests and the console can set it and
// move it forward; headless runs advance it with game frames, the window
// with real time.
#include "platform/core/DateTime.h"

namespace platform {

class Clock {
public:
    static DateTime Now();                         // local wall time (kind Local)
    static DateTime UtcNow();                      // the same instant in UTC (kind Utc)
    static DateTime ToLocal(const DateTime& utc);  // UTC ticks -> local wall ticks
    static DateTime ToUtc(const DateTime& local);  // local wall ticks -> UTC ticks

    static void SetLocal(const DateTime& local);  // the clock now reads `local`
    // Moves the clock forward (or back); false, the clock unchanged, when
    // `seconds` is not finite or the reading would leave years 1 … 9999.
    static bool Advance(double seconds);
    static void FollowRealTime(bool follow);  // true: Now() moves with the host's clock
    static bool FollowsRealTime();
    static void OnFrame(double unscaledDelta);  // frame loop: advance when not following real time

    static int LocalOffsetSeconds();  // local minus UTC, from the host's zone unless set
    static void SetLocalOffsetSeconds(int seconds);
    static void ResetToHost();  // real time, host zone
};

}  // namespace platform
