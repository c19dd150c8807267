#pragma once
// The rules that turn a wave number into its balance-table row and, past
// wave 20, its extra zombies and multipliers. Kept apart from the controller
// so the single-precision arithmetic can be checked wave by wave.
namespace game {

struct WaveExtras {
    int extraZombies = 0;       // added to the quotas of kinds 1 and 2
    float extraMultiplier = 0;  // added to the damage and health multipliers
};

class WaveRules {
public:
    // Waves 0 … 20 use their own row; later waves cycle through rows 10 … 19.
    static int RowForWave(int wave);
    // Nothing up to wave 20; from 21 on, grows with every ten waves.
    static WaveExtras ExtrasForWave(int wave);
};

}  // namespace game
