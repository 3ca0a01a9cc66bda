#pragma once
// Decoding a picture for the screen: at the smallest of libjpeg's scales 1/8, 1/4, 1/2
// and 1/1 that still covers the size it is shown at, so that a 24-megapixel photo shown
// in a window never needs a 24-megapixel buffer.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "images/jpeg_reader.h"

namespace pm {

// The size of a width x height picture made to fit into box with its proportions kept
// (larger and smaller pictures alike), at least one pixel each way.
PictureSize FitInto(PictureSize picture, PictureSize box);

// The largest denominator d of 8, 4, 2 and 1 whose decoded size (each side divided by d,
// rounded up, as libjpeg does) is at least shown on both sides.
int CoveringScaleDenominator(PictureSize source, PictureSize shown);

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows from the top, 3 bytes R, G, B each
};

struct DecodedForScreen {
    RgbPicture picture;
    PictureSize sourceSize;  // the whole picture upright: the header's size, sides swapped where the tag turns it
    int denominator = 1;
};

// Decodes source at the covering scale for a box of the given size, upright as its Exif
// Orientation tag says. Throws pm::Error naming the file when it is missing or cannot be
// decoded.
DecodedForScreen DecodeToCover(const std::filesystem::path& source, PictureSize box);

}  // namespace pm
