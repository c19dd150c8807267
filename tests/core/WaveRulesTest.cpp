/*
 * Pins the two rules for waves past the twentieth: which table row a wave reuses, and how many
 * zombies and how much multiplier it adds.
 */
#include <gtest/gtest.h>

#include "core/WaveRules.h"

using game::WaveRules;

TEST(WaveRulesTest, RowsCycleThroughTenToNineteenAfterWaveTwenty) {
    struct Case {
        int wave, row;
    };
    // Up to 20 the row is the wave itself. From 21 on it is 10 plus the wave's last digit: 21
    // gives 11, 30 gives 10.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{20, 20}, Case{21, 11}, Case{25, 15}, Case{29, 19}, Case{30, 10},
                   Case{39, 19}, Case{40, 10}, Case{119, 19}})
        EXPECT_EQ(WaveRules::RowForWave(c.wave), c.row) << "wave " << c.wave;
}

TEST(WaveRulesTest, ExtrasFollowTheSinglePrecisionRule) {
    // Per ten waves: extra zombies of kinds 1 and 2, and the multiplier bonus.
    struct Band {
        int from;
        int extra;
        float bonus;
    };
    // The bonus grows evenly but the zombie count does not: 60 and 70 both give 5, then 80 gives
    // 7. Different rounding could move these steps.
    const Band bands[] = {{21, 1, 0.05f}, {30, 2, 0.1f},  {40, 3, 0.15f}, {50, 4, 0.2f},   {60, 5, 0.25f},
                          {70, 5, 0.3f},  {80, 7, 0.35f}, {90, 7, 0.4f},  {100, 9, 0.45f}, {110, 10, 0.5f}};
    for (const Band& b : bands) {
        const int to = b.from == 21 ? 29 : b.from + 9;
        for (int wave = b.from; wave <= to; ++wave) {
            const game::WaveExtras e = WaveRules::ExtrasForWave(wave);
            EXPECT_EQ(e.extraZombies, b.extra) << "wave " << wave;
            EXPECT_NEAR(e.extraMultiplier, b.bonus, 1e-6f) << "wave " << wave;
        }
    }
    for (int wave : {0, 1, 19, 20}) {
        EXPECT_EQ(WaveRules::ExtrasForWave(wave).extraZombies, 0) << wave;
        EXPECT_EQ(WaveRules::ExtrasForWave(wave).extraMultiplier, 0.0f) << wave;
    }
}
