#pragma once
// The one seedable random generator. Every "uniformly drawn" number of the
// game goes through it so a seeded run repeats exactly.
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    static void Seed(uint64_t seed);                             // restart the sequence
    static int Range(int minInclusive, int maxExclusive);        // half-open; returns min when max <= min
    static float Range(float minInclusive, float maxInclusive);  // both ends included
    static float Value();                                        // 0 … 1, both included
    static uint64_t Seed();                                      // the seed in force

private:
    static std::mt19937_64& Engine();
};

}  // namespace platform
