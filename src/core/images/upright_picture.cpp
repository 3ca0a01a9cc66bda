/*
 * Turns or mirrors a packed RGB picture as its orientation asks, by walking the upright picture
 * row by row and fetching each pixel from its stored place.
 */
#include "images/upright_picture.h"

#include <cstddef>

namespace pm {

// Swapping is its own inverse, so PlanSampling also uses this to get from the upright size back to
// the stored one.
PictureSize UprightSize(PictureSize stored, Orientation orientation) {
    return SwapsSides(orientation) ? PictureSize{stored.height, stored.width} : stored;
}

std::vector<std::uint8_t> UprightPixels(const std::vector<std::uint8_t>& stored, PictureSize storedSize,
                                        Orientation orientation) {
    const int w = storedSize.width;
    const int h = storedSize.height;
    const PictureSize upright = UprightSize(storedSize, orientation);
    // Pixels only change places, so the size stays; stored must hold w * h * 3 bytes.
    std::vector<std::uint8_t> out(stored.size());
    std::uint8_t* to = out.data();
    for (int y = 0; y < upright.height; ++y) {
        for (int x = 0; x < upright.width; ++x) {
            // The stored pixel shown at (x, y) of the upright picture.
            int sx = x;
            int sy = y;
            // For quarter turns x runs along stored rows' height: with w = 3, h = 2, TurnRight
            // fills upright (0, 0) from stored (0, 1), the bottom left.
            switch (orientation) {
                case Orientation::Normal: break;
                case Orientation::MirrorLeftRight: sx = w - 1 - x; break;
                case Orientation::Turn180: sx = w - 1 - x, sy = h - 1 - y; break;
                case Orientation::MirrorTopBottom: sy = h - 1 - y; break;
                case Orientation::Transpose: sx = y, sy = x; break;
                case Orientation::TurnRight: sx = y, sy = h - 1 - x; break;
                case Orientation::Transverse: sx = w - 1 - y, sy = h - 1 - x; break;
                case Orientation::TurnLeft: sx = w - 1 - y, sy = x; break;
            }
            const std::uint8_t* from =
                stored.data() +
                (static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)) * 3;
            *to++ = from[0];
            *to++ = from[1];
            *to++ = from[2];
        }
    }
    return out;
}

}  // namespace pm
