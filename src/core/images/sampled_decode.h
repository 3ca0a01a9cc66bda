#pragma once
// A decoder of its own for the files nearly every camera and editor writes (one
// sequential Huffman scan of 8-bit YCbCr, RGB or greyscale, chroma at full size or halved
// across or both ways): it works out only the pixels a nearest-neighbour sampler takes,
// each exactly as libjpeg's default full decode gives it. Every block's data is still
// read, but a block no sampled pixel lies in (or borders, for upsampled chroma) is passed
// over without its coefficients or inverse DCT, and no other pixel is ever made. Of a
// progressive file of the same kinds every scan is read (progressive_scans.h), keeping
// the coefficients of the blocks sampling needs, and only those are transformed.
#include <cstdint>
#include <functional>
#include <vector>

#include "images/jpeg_reader.h"

namespace pm {

struct SampledPixels {
    std::vector<int> columns;  // the source column of each target column
    std::vector<int> rows;     // the source rows sampling takes, ascending, each once
};

// Given each row of SampledPixels::rows in order: columns.size() pixels, 3 bytes R, G, B.
using SampledRowSink = std::function<void(int sourceRow, const std::uint8_t* rgb)>;

enum class SampledDecode {
    Done,
    // A file of another kind, or one showing anything a clean file does not (damaged data,
    // a marker out of place, values no camera writes): libjpeg decodes it instead, and it
    // says what is wrong. Rows given so far are to be dropped. Also for a sampling that
    // needs most blocks whole (a target over about a tenth of the source's width), which
    // libjpeg's SIMD code decodes faster.
    LeftToLibjpeg,
};

// Whether a sampling that needs most blocks whole is left to libjpeg, which is faster
// there, or decoded all the same (as tests do, to hold every sampling to libjpeg's).
enum class DenseSampling {
    LeftToLibjpeg,
    Decoded,
};

// reader has read the header and not started. Reads the rest of the file on Done. A
// single scan with restart markers is read in parts on several threads while processors
// are spare (images/spare_cores.h), with the same outcome and pixels as in one; parts
// other than 0 reads it in that many parts (at most one a restart interval) whatever
// the processors do.
SampledDecode DecodeSampledPixels(JpegReader& reader, const SampledPixels& wanted, const SampledRowSink& sink,
                                  DenseSampling dense = DenseSampling::LeftToLibjpeg, int parts = 0);

}  // namespace pm
