#pragma once
// The Orientation tag of a JPEG file's Exif block: how the stored rows and columns are to be
// turned or mirrored to show the picture upright. Cameras and phones store portrait photos
// sideways and say so here.
#include <cstddef>
#include <cstdint>

namespace pm {

// The tag's eight values. Normal is also what a file without the tag, or with a damaged one,
// is taken to mean.
enum class Orientation : std::uint8_t {
    Normal = 1,
    MirrorLeftRight = 2,
    Turn180 = 3,
    MirrorTopBottom = 4,
    Transpose = 5,   // mirrored about the top-left to bottom-right diagonal
    TurnRight = 6,   // shown turned 90 degrees clockwise
    Transverse = 7,  // mirrored about the other diagonal
    TurnLeft = 8,    // shown turned 90 degrees anticlockwise
};

// True for the four values that swap the width and the height.
inline bool SwapsSides(Orientation orientation) { return static_cast<int>(orientation) >= 5; }

// The orientation in the payload of an APP1 marker (from "Exif\0\0" on), read by Exiv2 as
// the other metadata are. Anything but one SHORT of 1 to 8 in the first image directory
// (no Exif block, a damaged one, another type or count) gives Normal.
Orientation ParseExifOrientation(const std::uint8_t* data, std::size_t size);

}  // namespace pm
