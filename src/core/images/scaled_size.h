#pragma once
// The size of a scaled picture and which source pixel each of its pixels takes.
#include <cstdint>

namespace pm {

// The height that keeps the proportions of a sourceWidth x sourceHeight picture at the
// given width: width * (sourceHeight / sourceWidth) in double precision, rounded to the
// nearest integer with ties to even (54 x 0.75 = 40.5 gives 40, 50 x 0.75 = 37.5 gives 38).
std::int64_t ScaledHeight(int sourceWidth, int sourceHeight, int width);

// Nearest-neighbour sampling along one axis: target pixel t of targetCount takes the
// source pixel of sourceCount whose span contains the target pixel's centre, that is
// floor((t + 1/2) * sourceCount / targetCount). Rows and columns are dropped when
// shrinking and repeated when enlarging; the result never decreases as t grows.
inline int NearestSourceIndex(int t, int targetCount, int sourceCount) {
    return static_cast<int>((2 * std::int64_t{t} + 1) * sourceCount / (2 * std::int64_t{targetCount}));
}

}  // namespace pm
