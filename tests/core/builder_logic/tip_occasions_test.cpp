#include "builder_logic/tip_occasions.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

TEST(TipOccasions, OccasionZeroShowsEveryTimeTheOthersOnceUntilReset) {
    TipOccasions tips;
    EXPECT_TRUE(tips.TakeOccasion(0));
    EXPECT_TRUE(tips.TakeOccasion(0));
    for (int occasion = 1; occasion <= 10; ++occasion) {
        EXPECT_TRUE(tips.TakeOccasion(occasion)) << occasion;
        EXPECT_FALSE(tips.TakeOccasion(occasion)) << occasion;
    }
    tips.Reset();
    EXPECT_TRUE(tips.TakeOccasion(3));
    EXPECT_FALSE(tips.TakeOccasion(3));
    EXPECT_TRUE(tips.TakeOccasion(4));
}

}  // namespace
}  // namespace pm
