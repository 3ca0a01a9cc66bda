#include "images/row_skipping.h"

namespace pm {
namespace {

// What nearly every camera and editor writes. Chroma halved both ways needs 3 samples
// across (a picture of 5 pixels or more) for libjpeg's fancy upsampling, with which the
// skip is exact; narrower, libjpeg stretches it down by plain copying, and the skip goes
// wrong at 3 pixels across.
constexpr ExactSkipLayout kLayouts[] = {
    {"greyscale", 1, {{{1, 1}}}, 1},
    {"4:4:4", 3, {{{1, 1}, {1, 1}, {1, 1}}}, 1},
    {"4:2:2", 3, {{{2, 1}, {1, 1}, {1, 1}}}, 1},
    {"4:4:0", 3, {{{1, 2}, {1, 1}, {1, 1}}}, 1},
    {"4:2:0", 3, {{{2, 2}, {1, 1}, {1, 1}}}, 5},
    {"4:1:1", 3, {{{4, 1}, {1, 1}, {1, 1}}}, 1},
    {"luma 3x1", 3, {{{3, 1}, {1, 1}, {1, 1}}}, 1},
    {"CMYK", 4, {{{1, 1}, {1, 1}, {1, 1}, {1, 1}}}, 1},
    {"YCCK as libjpeg writes it", 4, {{{2, 2}, {1, 1}, {1, 1}, {2, 2}}}, 5},
};

bool Matches(const ExactSkipLayout& layout, const jpeg_decompress_struct& header) {
    if (header.num_components != layout.components) return false;
    if (header.image_width < static_cast<JDIMENSION>(layout.narrowest)) return false;
    for (int i = 0; i < layout.components; ++i) {
        const SamplingFactors& f = layout.factors[static_cast<std::size_t>(i)];
        if (header.comp_info[i].h_samp_factor != f.across || header.comp_info[i].v_samp_factor != f.down) return false;
    }
    return true;
}

}  // namespace

std::span<const ExactSkipLayout> ExactSkipLayouts() { return kLayouts; }

bool LibjpegSkipsRowsExactly(const jpeg_decompress_struct& header) {
    // Proven at full size only.
    if (header.scale_num != header.scale_denom) return false;
    for (const ExactSkipLayout& layout : kLayouts) {
        if (Matches(layout, header)) return true;
    }
    return false;
}

}  // namespace pm
