#pragma once
// Turns or mirrors a sampled picture as its Orientation tag says, so that it is written
// upright. It runs after sampling, on the small picture, and only for a tag other than Normal.
#include <cstdint>
#include <vector>

#include "images/jpeg_reader.h"
#include "metadata/exif_orientation.h"

namespace pm {

// The size of a stored picture once shown upright: the sides swap for the four
// orientations that turn by a quarter.
PictureSize UprightSize(PictureSize stored, Orientation orientation);

// The upright picture of stored (rows from the top, 3 bytes R, G, B a pixel) as the same kind
// of rows, of UprightSize(storedSize, orientation).
std::vector<std::uint8_t> UprightPixels(const std::vector<std::uint8_t>& stored, PictureSize storedSize,
                                        Orientation orientation);

}  // namespace pm
