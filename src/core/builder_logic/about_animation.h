#pragma once
// The about box's animated wire frame: a cube with two stroke figures inside it that turns
// a little on every tick and pulses between dark and bright red. The animation draws into
// a 105 x 105 frame of its own; the window only paints that frame.
#include <array>
#include <cstdint>
#include <vector>

namespace pm {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

struct SpacePoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// A square of 0xRRGGBB pixels, row by row from the top.
class AnimationFrame {
public:
    static constexpr int kSize = 105;
    AnimationFrame() : pixels_(kSize * kSize, kWhite) {}

    static constexpr std::uint32_t kWhite = 0xFFFFFF;
    void Fill(std::uint32_t colour);
    // Pixels outside the frame are dropped.
    void Set(int x, int y, std::uint32_t colour);
    std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * kSize + x)]; }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

private:
    std::vector<std::uint32_t> pixels_;
};

// A point on the frame: x * 256 / (brightness + z + 800) + 53 and the same for y, each
// rounded to the nearest integer with ties to even.
ScreenPoint ProjectPoint(const SpacePoint& point, int brightness);

// Single pixels from (x1, y1) to (x2, y2), both ends included, stepping along the longer
// axis and now and then along both.
void DrawLine(AnimationFrame& frame, ScreenPoint from, ScreenPoint to, std::uint32_t colour);

class AboutAnimation {
public:
    static constexpr int kPointCount = 18;
    static constexpr int kLineCount = 19;
    // The pairs of points joined by lines: the cube's twelve edges, then the two figures.
    static const std::array<std::array<int, 2>, kLineCount> kLines;
    // The points as the animation starts.
    static const std::array<SpacePoint, kPointCount> kStartPoints;

    AboutAnimation();

    // The box is shown: the brightness rises from where it stands.
    void Start() { rising_ = true; }
    // One tick of the timer: brightness, turn, projection and a new frame.
    void Tick();

    int Brightness() const { return brightness_; }
    bool Rising() const { return rising_; }
    const std::array<SpacePoint, kPointCount>& Points() const { return points_; }
    const std::array<ScreenPoint, kPointCount>& Projected() const { return projected_; }
    const AnimationFrame& Frame() const { return frame_; }

private:
    void StepBrightness();
    void Turn();
    void Project();

    std::array<SpacePoint, kPointCount> points_;
    std::array<ScreenPoint, kPointCount> projected_{};
    int brightness_ = 0;
    bool rising_ = true;
    double cos1_, sin1_, cos5_, sin5_;
    AnimationFrame frame_;
};

}  // namespace pm
