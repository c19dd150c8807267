#include "core/WaveRules.h"

#include <cmath>

namespace game {

int WaveRules::RowForWave(int wave) { return wave <= 20 ? wave : 10 + wave % 10; }

WaveExtras WaveRules::ExtrasForWave(int wave) {
    WaveExtras out;
    if (wave <= 20) return out;
    // The tens of the wave as a fraction, rounded to one decimal (to even on
    // a tie), then carried on in single precision: that rounding is why waves
    // 70 … 79 and 90 … 99 get one extra zombie fewer than their neighbours.
    const double tens = static_cast<double>(wave / 10) * 10 * 0.01;
    const double rounded = std::nearbyint(tens * 10.0) / 10.0;
    const float a = static_cast<float>(rounded) - 0.1f;
    const float times10 = a * 10.0f;
    out.extraZombies = static_cast<int>(times10);
    out.extraMultiplier = a * 0.5f;
    return out;
}

}  // namespace game
