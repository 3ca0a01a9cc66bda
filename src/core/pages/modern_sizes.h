#pragma once
// The sizes of the pictures a Modern page shows, planned from the upright size of each
// photo, so that the pages can state every picture's width and height (no layout shift)
// and the build makes exactly the files the pages name.
#include <vector>

#include "images/jpeg_reader.h"

namespace pm {

// The width of the copies that screens show; a second, larger copy goes to screens of twice
// the density, where the photo has the pixels for it (kLargeDisplayWidth).
inline constexpr int kDisplayWidth = 1280;
// The large copy is the photo at the smallest size libjpeg decodes straight (a half, a
// quarter, an eighth) that is still at least kLargeDisplayLeast wide, and at most
// kLargeDisplayMost: about twice the screen copy, at a fraction of the decoding work that an
// exact 2560 would take from most photos.
inline constexpr int kLargeDisplayLeast = 1920;
inline constexpr int kLargeDisplayMost = 2 * kDisplayWidth;

struct ScaledPicture {
    int width = 0;
    int height = 0;
    bool Made() const { return width > 0; }
};

// What a Modern site shows of one photo.
struct ModernPictureSizes {
    ScaledPicture thumbnail;        // at the section's thumbnail width
    ScaledPicture doubleThumbnail;  // at twice it, when the photo is at least that wide
    ScaledPicture display;          // at kDisplayWidth, or the photo's own width when smaller
    ScaledPicture doubleDisplay;    // the large copy, when the photo is at least kLargeDisplayLeast wide
};

// The sizes for a photo of upright size photo with thumbnails thumbnailWidth wide. A photo
// of no known size (unreadable) gets square pictures of the planned widths.
ModernPictureSizes PlanModernPicture(PictureSize photo, int thumbnailWidth);

// The index picture of a section and its double, at the album's index picture width.
ModernPictureSizes PlanIndexPicture(PictureSize photo, int width);

}  // namespace pm
