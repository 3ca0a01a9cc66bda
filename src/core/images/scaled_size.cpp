#include "images/scaled_size.h"

#include <cmath>

namespace pm {

std::int64_t ScaledHeight(int sourceWidth, int sourceHeight, int width) {
    const double ratio = static_cast<double>(sourceHeight) / static_cast<double>(sourceWidth);
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return static_cast<std::int64_t>(std::nearbyint(width * ratio));
}

}  // namespace pm
