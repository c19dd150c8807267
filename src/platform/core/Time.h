#pragma once
// Game time: scaled by the time scale, frozen while the scale is 0. This is
// the clock of routines, timers and every per-frame step. The device clock
// (wall time, dates) is Clock.h and never follows the time scale.
#include <cstdint>

namespace platform {

// Waits count as over this close to their moment: frame times are floats, so
// fifty frames of 0.02 s fall a hair short of one second.
inline constexpr double kTimeSlack = 1e-5;

class Time {
public:
    static float time() { return static_cast<float>(time_); }  // game seconds since start
    static double timeAsDouble() { return time_; }
    static float deltaTime() {
        return inFixed_ ? fixedDeltaTime_ : deltaTime_;
    }  // this frame's (or fixed step's) game seconds
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return frameCount_; }
    static double fixedTime() { return fixedTime_; }

    static void Reset();  // back to zero (a new engine)

private:
    friend class FrameLoop;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixed_ = false;
};

}  // namespace platform
