#pragma once
// The one picture-scaling operation behind thumbnails, index pictures and reduced upload
// copies: the source JPEG decoded at full size, scaled by nearest neighbour to the given
// width with the height following its proportions (no cropping, small pictures are
// enlarged), and written as a baseline colour JPEG at quality 90. A photo with an Exif
// Orientation tag is written upright: the width is the upright picture's.
#include <filesystem>
#include <vector>

#include "images/decode_memory.h"
#include "images/jpeg_reader.h"

namespace pm {

// How the source pixels that sampling does not take are passed over. Both give the same
// file byte for byte. Skip decodes only the blocks sampled pixels need, with the decoder
// of images/sampled_decode.h where it takes the file, and otherwise has libjpeg skip the
// rows sampling passes over (no inverse DCT, upsampling or colour conversion for them)
// where it does that exactly (images/row_skipping.h); Decode has libjpeg decode every row.
// A build against a libjpeg other than the one both are proven against decodes every row
// for Skip too (src/core/images/CMakeLists.txt).
enum class UnsampledRows {
    Skip,
    Decode,
};

struct ScaleOptions {
    UnsampledRows unsampled = UnsampledRows::Skip;
    // Where a decode that holds the whole picture waits for its share; none: it never waits.
    DecodeMemory* memory = nullptr;
};

// Scales source to width pixels across and writes it to dest, replacing a file of that
// name only once the whole picture is made. Returns the size written. Throws pm::Error
// naming the file for a source that is missing, unreadable or not a whole JPEG, for a
// width of 0 or less, for a height that comes out 0 or too large, and for a dest that
// cannot be written; dest is then left as it was.
PictureSize ScalePicture(const std::filesystem::path& source, const std::filesystem::path& dest, int width,
                         const ScaleOptions& options = {});

struct ScaleTarget {
    std::filesystem::path dest;
    int width = 0;
};

// The pictures ScalePicture makes of source for each target, the same files byte for byte,
// from one decode of the pixels any of them samples. Returns their sizes in order. Throws
// as ScalePicture does for the first target that fails; nothing is written before every
// picture is made.
std::vector<PictureSize> ScalePictures(const std::filesystem::path& source, const std::vector<ScaleTarget>& targets,
                                       const ScaleOptions& options = {});

// Thumbnails and index pictures.
void GenerateThumbnail(int width, const std::filesystem::path& source, const std::filesystem::path& dest);

// Reduced copies for upload ("Resize uploaded images"): the height follows the proportions,
// whatever height the section holds.
void WriteReducedCopy(const std::filesystem::path& source, const std::filesystem::path& dest, int width);

}  // namespace pm
