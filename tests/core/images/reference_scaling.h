#pragma once
// The plain way to scale, to hold the streaming scaler against: the whole picture in
// memory, every target pixel sampled on its own, in floating point.
#include <cmath>
#include <cstddef>

#include "support/jpeg_fixture.h"

namespace pm::test {

inline int ReferenceSourceIndex(int t, int targetCount, int sourceCount) {
    // The source pixel under the target pixel's centre.
    return static_cast<int>(std::floor((t + 0.5) * sourceCount / targetCount));
}

inline Picture SampleWhole(const Picture& from, int width, int height) {
    Picture to{width, height, 3, {}};
    to.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        const int sy = ReferenceSourceIndex(y, height, from.height);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = from.at(ReferenceSourceIndex(x, width, from.width), sy);
            to.pixels.insert(to.pixels.end(), p, p + 3);
        }
    }
    return to;
}

}  // namespace pm::test
