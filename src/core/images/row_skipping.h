#pragma once
// Where libjpeg's jpeg_skip_scanlines passes over rows exactly: the rows read after a skip
// are those a decode of every row gives. In libjpeg-turbo 2.1.5 that does not hold for every
// stored form: rows after a skip come out wrong (by up to 174 levels) where a component is
// stretched down without libjpeg's fancy upsampling (luma 4x2, 1x3, 1x4, 2x3, 2x4 or 3x2
// over 1x1 chroma; greyscale stored with factors 1x2 or 2x2; 4:2:0 pictures of 3 pixels
// across, whose chroma is too narrow for fancy upsampling). Rows are skipped only for the
// forms listed here; the rest are read row by row.
#include <array>
#include <cstdio>  // jpeglib.h needs FILE
#include <span>

#include <jpeglib.h>

namespace pm {

struct SamplingFactors {
    int across = 1;
    int down = 1;
};

// A stored form: the sampling factors of each component, in the order of the frame header.
struct ExactSkipLayout {
    const char* name;
    int components;
    std::array<SamplingFactors, 4> factors;
    int narrowest;  // the narrowest picture, in pixels, for which skipping is exact
};

// Every form skipped. Each one is proven, at picture sizes from its narrowest up and for every
// way of storing it (sequential, with restart markers, progressive), by the test
// RowSkipping.EveryLayoutOfTheTableSkipsExactly (tests/core/images/row_skipping_test.cpp),
// which runs over this table: a form added here is proven there or the test fails.
std::span<const ExactSkipLayout> ExactSkipLayouts();

// Whether header's picture, decoded at full size, is one of those forms.
bool LibjpegSkipsRowsExactly(const jpeg_decompress_struct& header);

}  // namespace pm
