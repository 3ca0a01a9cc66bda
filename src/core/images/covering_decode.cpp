/*
 * Decodes a JPEG no larger than the screen needs, then turns it upright. FitInto finds the size
 * the upright picture is shown at, CoveringScaleDenominator picks the scale from it, and
 * DecodeToCover reads the rows at that scale. Turning comes last, so it works on the reduced
 * pixels.
 */
#include "images/covering_decode.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "images/upright_picture.h"

namespace pm {

PictureSize FitInto(PictureSize picture, PictureSize box) {
    if (picture.width <= 0 || picture.height <= 0 || box.width <= 0 || box.height <= 0) return {1, 1};
    // The tighter side decides: 6000 x 4000 in a box of 800 x 800 scales by 0.133 to 800 x 533.
    const double scale =
        std::min(static_cast<double>(box.width) / picture.width, static_cast<double>(box.height) / picture.height);
    return {std::max(1, static_cast<int>(std::lround(picture.width * scale))),
            std::max(1, static_cast<int>(std::lround(picture.height * scale)))};
}

int CoveringScaleDenominator(PictureSize source, PictureSize shown) {
    // Tried from the smallest result up, so the first that covers wins: for 6000 x 4000 shown at
    // 800 x 533, 8 gives 750 x 500, which is too small, and 4 gives 1500 x 1000.
    for (const int d : {8, 4, 2}) {
        const int w = (source.width + d - 1) / d;
        const int h = (source.height + d - 1) / d;
        if (w >= shown.width && h >= shown.height) return d;
    }
    return 1;
}

DecodedForScreen DecodeToCover(const std::filesystem::path& source, PictureSize box) {
    JpegReader reader(source);
    DecodedForScreen result;
    const PictureSize stored = reader.size();
    const Orientation orientation = reader.orientation();
    result.sourceSize = UprightSize(stored, orientation);
    // The box holds the upright picture; libjpeg scales the picture as it is stored.
    PictureSize shown = FitInto(result.sourceSize, box);
    if (SwapsSides(orientation)) std::swap(shown.width, shown.height);
    result.denominator = CoveringScaleDenominator(stored, shown);
    reader.SetScale(result.denominator);
    reader.Start();
    RgbPicture& picture = result.picture;
    // The size is asked for again after scaling, because the buffer must match the rows now
    // delivered, not the stored size.
    picture.width = reader.size().width;
    picture.height = reader.size().height;
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
    picture.pixels.resize(stride * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
        reader.ReadRow(picture.pixels.data() + stride * static_cast<std::size_t>(y));
    reader.Finish();
    if (orientation != Orientation::Normal) {
        // Keeps the sides as decoded, which both the turning and the new size need before
        // picture's own are replaced.
        const PictureSize decoded{picture.width, picture.height};
        picture.pixels = UprightPixels(picture.pixels, decoded, orientation);
        const PictureSize upright = UprightSize(decoded, orientation);
        picture.width = upright.width;
        picture.height = upright.height;
    }
    return result;
}

}  // namespace pm
