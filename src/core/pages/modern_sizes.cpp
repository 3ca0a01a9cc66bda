/*
 * Works out picture sizes by arithmetic alone, without reading any picture. The two planners
 * choose target widths and leave the height to one helper, which follows the photo's proportions.
 * A size left at zero means that no such copy is made, as with both display sizes of an index
 * picture.
 */
#include "pages/modern_sizes.h"

#include <algorithm>

#include "images/scaled_size.h"

namespace pm {

namespace {

ScaledPicture At(PictureSize photo, int width) {
    if (photo.width <= 0 || photo.height <= 0) return {width, width};
    const auto height = ScaledHeight(photo.width, photo.height, width);
    // The lower bound keeps a very wide, flat photo at least one pixel high.
    return {width, static_cast<int>(std::clamp<std::int64_t>(height, 1, 1'000'000))};
}

// A double only where the photo has the pixels for it: an enlarged copy would cost bytes
// and show nothing more.
ScaledPicture DoubleAt(PictureSize photo, int width) {
    return photo.width >= 2 * width ? At(photo, 2 * width) : ScaledPicture{};
}

}  // namespace

ModernPictureSizes PlanModernPicture(PictureSize photo, int thumbnailWidth) {
    ModernPictureSizes sizes;
    sizes.thumbnail = At(photo, thumbnailWidth);
    sizes.doubleThumbnail = DoubleAt(photo, thumbnailWidth);
    const int display = photo.width > 0 ? std::min(photo.width, kDisplayWidth) : kDisplayWidth;
    sizes.display = At(photo, display);
    if (photo.width >= kLargeDisplayLeast) {
        int width = photo.width;
        // A photo 4000 wide gives 2000, then 1000 ends the loop, so 2000 stays. One 3000 wide
        // stops at 1500, keeps 3000 and is cut to 2560 below.
        for (int denominator = 2; denominator <= 8; denominator *= 2) {
            const int reduced = (photo.width + denominator - 1) / denominator;
            if (reduced < kLargeDisplayLeast) break;
            width = reduced;
        }
        sizes.doubleDisplay = At(photo, std::min(width, kLargeDisplayMost));
    }
    return sizes;
}

ModernPictureSizes PlanIndexPicture(PictureSize photo, int width) {
    ModernPictureSizes sizes;
    sizes.thumbnail = At(photo, width);
    sizes.doubleThumbnail = DoubleAt(photo, width);
    return sizes;
}

}  // namespace pm
