#include <gtest/gtest.h>

#include "core/GUILevelShopCollector.h"

namespace game {

// The sale's price: the level's cost less the percent, in whole money, rounded
// toward the seller.
TEST(LevelOfferTest, TheDiscountPriceIsTheCostLessItsPercent) {
    struct Case {
        int cost, percent, price;
    };
    for (const Case c : {Case{25000, 30, 17500}, Case{25000, 100, 0}, Case{1500, 40, 900}, Case{9999, 50, 5000},
                         Case{16000, 0, 16000}, Case{2000000000, 30, 1400000000}})
        EXPECT_EQ(GUILevelShopCollector::DiscountPrice(c.cost, c.percent), c.price) << c.cost << " at " << c.percent;
}

}  // namespace game
