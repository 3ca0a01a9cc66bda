// The height rule and the nearest-neighbour index on their own.
#include "images/scaled_size.h"

#include <gtest/gtest.h>

#include "reference_scaling.h"

namespace pm {
namespace {

TEST(ScaledHeight, FollowsTheProportionsRoundedHalfToEven) {
    struct Case {
        int w0, h0, width;
        std::int64_t height;
    } cases[] = {
        {640, 480, 54, 40},                                                 // 40.5 rounds down to the even 40
        {640, 480, 50, 38},                                                 // 37.5 rounds up to the even 38
        {640, 480, 200, 150},   {480, 640, 200, 267},                       // 266.67
        {1500, 1000, 200, 133}, {100, 75, 200, 150},                        // enlarged
        {1600, 1200, 800, 600}, {4000, 3000, 200, 150}, {6000, 1, 100, 0},  // a panorama too wide to keep a row
        {3, 5, 1, 2},                                                       // 1.67
        {4, 2, 3, 2},                                                       // 1.5 rounds up to the even 2
        {4, 2, 5, 2},                                                       // 2.5 rounds down to the even 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledHeight(c.w0, c.h0, c.width), c.height) << c.w0 << "x" << c.h0 << " at " << c.width;
}

TEST(NearestSourceIndex, TakesThePixelUnderTheCentreAndStaysInRange) {
    const int counts[] = {1, 2, 3, 7, 16, 150, 199, 200, 201, 480, 4000, 65500};
    for (int target : counts) {
        for (int source : counts) {
            int previous = 0;
            for (int t = 0; t < target; ++t) {
                const int s = NearestSourceIndex(t, target, source);
                ASSERT_EQ(s, test::ReferenceSourceIndex(t, target, source))
                    << t << " of " << target << " from " << source;
                ASSERT_GE(s, previous);
                ASSERT_LT(s, source);
                previous = s;
            }
        }
    }
}

TEST(NearestSourceIndex, DropsOrRepeatsEvenly) {
    // Halving takes every second pixel starting with the second; doubling repeats each.
    EXPECT_EQ(NearestSourceIndex(0, 2, 4), 1);
    EXPECT_EQ(NearestSourceIndex(1, 2, 4), 3);
    for (int t = 0; t < 8; ++t) EXPECT_EQ(NearestSourceIndex(t, 8, 4), t / 2);
}

}  // namespace
}  // namespace pm
