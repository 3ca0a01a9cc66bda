/*
 * Turns a wire figure in space and draws it as red lines on white, one frame per tick. Each tick
 * steps the brightness, rotates the stored points, projects them and joins the pairs in kLines.
 * The brightness sets both the colour and the depth, so the figure shrinks a little as it
 * brightens. Rotation accumulates in points_; kStartPoints is only copied from.
 */
#include "builder_logic/about_animation.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace pm {

const std::array<std::array<int, 2>, AboutAnimation::kLineCount> AboutAnimation::kLines = {{
    {0, 1}, {1, 2}, {2, 3}, {3, 0},   {4, 5},   {5, 6},   {6, 7},   {7, 4},   {4, 0},   {1, 5},
    {2, 6}, {3, 7}, {8, 9}, {10, 11}, {11, 12}, {13, 14}, {14, 15}, {15, 16}, {16, 17},
}};

// The two figures are the letters P (a stem and a pointed bowl) at the back and M at the
// front; y grows downwards on the screen.
const std::array<SpacePoint, AboutAnimation::kPointCount> AboutAnimation::kStartPoints = {{
    {-100, -100, -100},
    {100, -100, -100},
    {100, 100, -100},
    {-100, 100, -100},
    {-100, -100, 100},
    {100, -100, 100},
    {100, 100, 100},
    {-100, 100, 100},
    {-40, -80, -80},
    {-40, 80, -80},
    {-40, -80, -80},
    {40, -40, -80},
    {-40, 0, -80},
    {-50, 80, 80},
    {-50, -80, 80},
    {0, 0, 80},
    {50, -80, 80},
    {50, 80, 80},
}};

void AnimationFrame::Fill(std::uint32_t colour) { pixels_.assign(pixels_.size(), colour); }

void AnimationFrame::Set(int x, int y, std::uint32_t colour) {
    // Without the x test a pixel would land in another row: x = 105, y = 0 is the index of x = 0,
    // y = 1.
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
    pixels_[static_cast<std::size_t>(y * kSize + x)] = colour;
}

// At brightness 100 the point (100, 100, 100) has depth 1000, so 25.6 + 53 = 78.6 gives 79 on both
// axes.
ScreenPoint ProjectPoint(const SpacePoint& point, int brightness) {
    const double depth = brightness + point.z + 800;
    // nearbyint rounds in the default mode: to the nearest, ties to even.
    return {static_cast<int>(std::nearbyint(point.x * 256 / depth + 53)),
            static_cast<int>(std::nearbyint(point.y * 256 / depth + 53))};
}

void DrawLine(AnimationFrame& frame, ScreenPoint from, ScreenPoint to, std::uint32_t colour) {
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = to.x >= from.x ? 1 : -1;
    const int sy = to.y >= from.y ? 1 : -1;
    const bool alongX = dx >= dy;
    const int m = alongX ? dx : dy;
    const int n = alongX ? dy : dx;
    // The sign of e chooses a straight or a diagonal step. From (0,0) to (4,2) it runs 0, -4, 0,
    // -4, 0 and sets (0,0), (1,1), (2,1), (3,2), (4,2).
    int e = 2 * n - m;
    int x = from.x, y = from.y;
    // Runs m + 1 times, so equal ends still give one pixel.
    for (int i = 0; i <= m; ++i) {
        frame.Set(x, y, colour);
        if (e < 0) {
            if (alongX)
                x += sx;
            else
                y += sy;
            e += 2 * n;
        } else {
            x += sx;
            y += sy;
            e += 2 * n - 2 * m;
        }
    }
}

AboutAnimation::AboutAnimation() : points_(kStartPoints) {
    constexpr double kDegree = std::numbers::pi / 180.0;
    cos1_ = std::cos(kDegree);
    sin1_ = std::sin(kDegree);
    cos5_ = std::cos(5 * kDegree);
    sin5_ = std::sin(5 * kDegree);
}

void AboutAnimation::StepBrightness() {
    if (rising_) {
        // A turning point takes a tick without change: 254 is the top and 51 the bottom, though
        // the first climb starts at 0.
        if (brightness_ + 1 < 255)
            ++brightness_;
        else
            rising_ = false;
    } else {
        if (brightness_ - 1 > 50)
            --brightness_;
        else
            rising_ = true;
    }
}

void AboutAnimation::Turn() {
    for (SpacePoint& p : points_) {
        // One degree about the x axis, then five about the y axis, which must use the already
        // turned z1.
        const double y1 = p.y * cos1_ - p.z * sin1_;
        const double z1 = p.y * sin1_ + p.z * cos1_;
        const double x2 = p.x * cos5_ - z1 * sin5_;
        const double z2 = p.x * sin5_ + z1 * cos5_;
        p = {x2, y1, z2};
    }
}

void AboutAnimation::Project() {
    for (int i = 0; i < kPointCount; ++i)
        projected_[static_cast<std::size_t>(i)] = ProjectPoint(points_[static_cast<std::size_t>(i)], brightness_);
}

void AboutAnimation::Tick() {
    StepBrightness();
    frame_.Fill(AnimationFrame::kWhite);
    Turn();
    Project();
    const std::uint32_t red = static_cast<std::uint32_t>(brightness_) << 16;
    for (const auto& [a, b] : kLines)
        DrawLine(frame_, projected_[static_cast<std::size_t>(a)], projected_[static_cast<std::size_t>(b)], red);
}

}  // namespace pm
