// The about box's wire frame, checked against the formulas computed here on their own: the
// turn as one rotation matrix raised to the number of ticks, the brightness at given ticks
// of its walk up to 254 and down to 51, the projection rounded with ties to even.
#include "builder_logic/about_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <utility>

namespace pm {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
}

// One tick's turn: 1 degree about x, then 5 degrees about y (x'' = x cos - z' sin).
Matrix TickTurn() {
    const double a = std::numbers::pi / 180, b = 5 * std::numbers::pi / 180;
    const Matrix aboutX = {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}};
    const Matrix aboutY = {{{std::cos(b), 0, -std::sin(b)}, {0, 1, 0}, {std::sin(b), 0, std::cos(b)}}};
    return Multiply(aboutY, aboutX);
}

SpacePoint Turned(const SpacePoint& p, int ticks) {
    Matrix m = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const Matrix step = TickTurn();
    for (int i = 0; i < ticks; ++i) m = Multiply(step, m);
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
}

int RoundHalfEven(double v) {
    const double down = std::floor(v);
    const double rest = v - down;
    if (rest > 0.5) return static_cast<int>(down) + 1;
    if (rest < 0.5) return static_cast<int>(down);
    return static_cast<int>(down) % 2 == 0 ? static_cast<int>(down) : static_cast<int>(down) + 1;
}

ScreenPoint Expected(const SpacePoint& p, int c) {
    const double depth = c + p.z + 800;
    return {RoundHalfEven(p.x * 256 / depth + 53), RoundHalfEven(p.y * 256 / depth + 53)};
}

TEST(AboutAnimationTest, TheCounterAndThePointsFollowTheFormulas) {
    // The brightness climbs by one a tick to 254, holds there for the tick that turns it,
    // then falls by one a tick.
    const struct {
        int ticks;
        int brightness;
    } cases[] = {{1, 1}, {254, 254}, {255, 254}, {256, 253}, {300, 209}};
    for (const auto& c : cases) {
        AboutAnimation animation;
        animation.Start();
        for (int i = 0; i < c.ticks; ++i) animation.Tick();
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(animation.Brightness(), c.brightness);
        for (const int point : {0, 6, 9, 15}) {
            const SpacePoint want = Turned(AboutAnimation::kStartPoints[point], c.ticks);
            const SpacePoint got = animation.Points()[point];
            EXPECT_NEAR(got.x, want.x, 1e-6);
            EXPECT_NEAR(got.y, want.y, 1e-6);
            EXPECT_NEAR(got.z, want.z, 1e-6);
            EXPECT_EQ(animation.Projected()[point], Expected(want, c.brightness)) << "point " << point;
        }
    }
}

TEST(AboutAnimationTest, TheBrightnessTurnsAt254And51) {
    AboutAnimation animation;
    int low = 1000, high = 0;
    for (int i = 0; i < 1200; ++i) {
        animation.Tick();
        if (i >= 254) low = std::min(low, animation.Brightness());
        high = std::max(high, animation.Brightness());
    }
    EXPECT_EQ(high, 254);
    EXPECT_EQ(low, 51);
}

TEST(AboutAnimationTest, ShowingAgainCarriesOnFromWhereItStood) {
    AboutAnimation animation;
    for (int i = 0; i < 300; ++i) animation.Tick();  // falling, at 209
    ASSERT_FALSE(animation.Rising());
    const SpacePoint before = animation.Points()[0];
    animation.Start();  // shown again: rising from 209, the turn goes on
    EXPECT_EQ(animation.Brightness(), 209);
    EXPECT_NEAR(animation.Points()[0].x, before.x, 1e-12);
    animation.Tick();
    EXPECT_EQ(animation.Brightness(), 210);
    const SpacePoint want = Turned(AboutAnimation::kStartPoints[0], 301);
    EXPECT_NEAR(animation.Points()[0].x, want.x, 1e-6);
    EXPECT_NEAR(animation.Points()[0].z, want.z, 1e-6);
}

TEST(AboutAnimationTest, TheProjectionRoundsTiesToEven) {
    // Depth 1024 (z 224 at brightness 0): x / 4 + 53.
    const struct {
        double x;
        int want;
    } cases[] = {{2, 54}, {6, 54}, {-2, 52}, {-6, 52}, {2.1, 54}, {1.9, 53}, {0, 53}};
    for (const auto& c : cases) {
        EXPECT_EQ(ProjectPoint({c.x, c.x, 224}, 0), (ScreenPoint{c.want, c.want})) << c.x;
    }
}

std::set<std::pair<int, int>> RedPixels(const AnimationFrame& frame) {
    std::set<std::pair<int, int>> red;
    for (int y = 0; y < AnimationFrame::kSize; ++y)
        for (int x = 0; x < AnimationFrame::kSize; ++x)
            if (frame.At(x, y) != AnimationFrame::kWhite) red.insert({x, y});
    return red;
}

TEST(AboutAnimationTest, TheLineRoutineSetsThesePixels) {
    using Pixels = std::set<std::pair<int, int>>;
    const struct {
        ScreenPoint from, to;
        Pixels want;
    } cases[] = {
        // Mostly across: e starts at 2*2-5 = -1.
        {{10, 10}, {15, 12}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {15, 12}}},
        // Mostly down and to the left.
        {{10, 10}, {8, 15}, {{10, 10}, {10, 11}, {9, 12}, {9, 13}, {8, 14}, {8, 15}}},
        // Equal lengths: both axes at every step.
        {{5, 5}, {2, 2}, {{5, 5}, {4, 4}, {3, 3}, {2, 2}}},
        // One point.
        {{7, 9}, {7, 9}, {{7, 9}}},
        // Leaving the frame: the pixels beyond its edge are dropped.
        {{103, 103}, {108, 105}, {{103, 103}, {104, 103}}},
        {{-2, 0}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const auto& c : cases) {
        AnimationFrame frame;
        DrawLine(frame, c.from, c.to, 0x800000);
        EXPECT_EQ(RedPixels(frame), c.want) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST(AboutAnimationTest, AFrameShowsTheNineteenLinesInTheCounterColour) {
    AboutAnimation animation;
    for (int i = 0; i < 40; ++i) animation.Tick();
    AnimationFrame want;
    const std::uint32_t red = static_cast<std::uint32_t>(animation.Brightness()) << 16;
    for (const auto& [a, b] : AboutAnimation::kLines)
        DrawLine(want, animation.Projected()[a], animation.Projected()[b], red);
    EXPECT_EQ(animation.Frame().Pixels(), want.Pixels());
    EXPECT_EQ(animation.Frame().At(animation.Projected()[3].x, animation.Projected()[3].y), 40u << 16);
    EXPECT_EQ(animation.Frame().At(0, 0), AnimationFrame::kWhite);
}

TEST(AboutAnimationTest, TheFiguresLieInTheirPlanesWithinTheirBounds) {
    for (int i = 8; i < 18; ++i) {
        const SpacePoint& p = AboutAnimation::kStartPoints[i];
        EXPECT_EQ(p.z, i < 13 ? -80 : 80) << i;
        EXPECT_TRUE(p.x >= -50 && p.x <= 50 && p.y >= -80 && p.y <= 80) << i;
    }
}

}  // namespace
}  // namespace pm
