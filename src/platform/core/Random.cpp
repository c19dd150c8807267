/*
 * Draws all numbers from one lazily built engine, so the order of calls decides which value each
 * caller gets.
 */
#include "platform/core/Random.h"

namespace platform {
namespace {
uint64_t gSeed = 20261222;
}

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(gSeed);
    return engine;
}

void Random::Seed(uint64_t seed) {
    gSeed = seed;
    Engine().seed(seed);
}

uint64_t Random::Seed() { return gSeed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int64_t> dist(minInclusive, int64_t(maxExclusive) - 1);
    return static_cast<int>(dist(Engine()));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 random bits spread over [0, 1] inclusive of both ends.
    const uint64_t bits = Engine()() >> 40;
    // The largest draw, 16777215, divided by 16777215 gives exactly 1, so the upper end can be
    // reached.
    const double t = double(bits) / double((1u << 24) - 1);
    return static_cast<float>(minInclusive + (double(maxInclusive) - minInclusive) * (t > 1.0 ? 1.0 : t));
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace platform
