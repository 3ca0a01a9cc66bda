#pragma once
// The copies of a photo that Modern pages show on screens: smaller than the photo, made
// smooth (each pixel the mean of the photo's pixels it covers) where a thumbnail takes the
// nearest pixel, upright as the photo's Orientation tag says, and written at a quality that
// keeps a phone's page light. libjpeg decodes at a half, quarter or eighth of the size where
// that still gives at least the pixels wanted, which skips most of the decoding work.
#include <filesystem>
#include <vector>

#include "images/decode_memory.h"
#include "images/jpeg_reader.h"

namespace pm {

inline constexpr int kDisplayCopyQuality = 82;

struct DisplayTarget {
    std::filesystem::path dest;
    int width = 0;
    // 0, or the width of a larger copy of the same photo whose reduced decode this one is
    // summed from: made together, the two take one decode.
    int decodeAsWidth = 0;
};

// Writes source at width pixels across (the height follows the upright proportions) to dest,
// replacing it only once the whole picture is made; returns the size written. A photo
// narrower than width is written at its own width. Errors as ScalePicture's.
PictureSize WriteDisplayCopy(const std::filesystem::path& source, const std::filesystem::path& dest, int width,
                             DecodeMemory* memory = nullptr);
PictureSize WriteDisplayCopy(const std::filesystem::path& source, const DisplayTarget& target,
                             DecodeMemory* memory = nullptr);

// The copies WriteDisplayCopy makes of source for each target, the same files byte for
// byte, from one decode for each reduction they take. Returns their sizes in order.
// Throws as WriteDisplayCopy does for the first target that fails; nothing is written
// before every copy is made.
std::vector<PictureSize> WriteDisplayCopies(const std::filesystem::path& source,
                                            const std::vector<DisplayTarget>& targets, DecodeMemory* memory = nullptr);

}  // namespace pm
