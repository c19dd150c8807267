/*
 * Checks that masked save numbers act like plain ones. Each number is kept as a sum with a random
 * whole offset, so the tests read both raw fields, `value` and `offset`, next to the unmasked
 * result. Seeding `Random` first in the round-trip tests makes the drawn offsets repeatable.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <sstream>

#include "platform/core/Random.h"
#include "platform/store/SaveFloat.h"
#include "platform/store/SaveInt.h"

namespace platform {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(SaveIntTest, RoundTripsEveryValueIncludingTheWrapAtTheEnds) {
    Random::Seed(99);
    std::set<int32_t> offsets;
    for (int32_t v : {0, 1, -1, 500, -1000, 999, kMax, kMax - 5, kMin, kMin + 5}) {
        for (int draw = 0; draw < 50; ++draw) {
            SaveInt n = v;
            ASSERT_EQ(n.GetValue(), v);
            ASSERT_EQ(static_cast<int32_t>(n), v);
            ASSERT_GE(n.offset, -1000);
            ASSERT_LE(n.offset, 999);
            // The stored field is the wrapped sum, not the plain number.
            ASSERT_EQ(n.value, static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(n.offset)));
            offsets.insert(n.offset);
        }
    }
    // 10 values times 50 draws give 500 offsets from a range of 2000, so a repeated or fixed
    // offset would leave far fewer distinct entries.
    EXPECT_GT(offsets.size(), 100u);  // offsets are drawn, not fixed
    // `SetValue` may draw a zero or negative offset, which would not pass the top. The loop draws
    // again until it is positive: kMax + 1 is then stored as kMin.
    SaveInt top = kMax;
    while (top.offset <= 0) top.SetValue(kMax);
    EXPECT_LT(top.value, 0);  // wrapped past the top
    EXPECT_EQ(top.GetValue(), kMax);
}

TEST(SaveIntTest, BehavesLikeThePlainNumber) {
    SaveInt zero;
    EXPECT_EQ(zero.GetValue(), 0);
    SaveInt money = 500;
    money = money + 20;
    EXPECT_EQ(money, 520);
    const int32_t offsetBefore = money.offset;
    int changes = 0;
    for (int i = 0; i < 20; ++i) {
        money.SetValue(-7);
        changes += money.offset != offsetBefore;
    }
    EXPECT_GT(changes, 0);
    EXPECT_EQ(money.ToString(), "-7");
    std::ostringstream text;
    text << money << " " << SaveInt(kMin);
    EXPECT_EQ(text.str(), "-7 -2147483648");
}

TEST(SaveFloatTest, RoundTripsAndPrintsThePlainNumber) {
    Random::Seed(5);
    for (float v : {0.0f, 1.0f, -250.0f, 2.5f, 100.25f, 12345.0f, -0.5f}) {
        for (int draw = 0; draw < 50; ++draw) {
            SaveFloat f = v;
            ASSERT_EQ(f.GetValue(), v);
            ASSERT_EQ(f.offset, static_cast<float>(static_cast<int>(f.offset)));  // a whole number
            ASSERT_GE(f.offset, -1000.0f);
            ASSERT_LE(f.offset, 999.0f);
            // Exact equality holds because these inputs and whole offsets add up without rounding
            // in a float.
            ASSERT_EQ(f.value, f.offset + v);
        }
    }
    // Fine fractions survive to float precision of the masked sum.
    SaveFloat small = 0.1f;
    // Near 1000 neighbouring floats lie about 0.00006 apart, so the sum rounds 0.1 and only a
    // tolerance can be asked for.
    EXPECT_NEAR(static_cast<float>(small), 0.1f, 1e-4f);
    SaveFloat speed = 2.5f;
    EXPECT_EQ(speed.ToString(), "2.5");
    std::ostringstream text;
    text << SaveFloat(-4.0f);
    EXPECT_EQ(text.str(), "-4");
    SaveFloat none;
    EXPECT_EQ(none.GetValue(), 0.0f);
}

}  // namespace
}  // namespace platform
