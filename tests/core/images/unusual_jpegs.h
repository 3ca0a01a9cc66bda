#pragma once
// Small files that libjpeg decodes (or refuses) in ways a clean camera file never asks of
// it, each made from a file libjpeg wrote, for the tests that hold the scaler and the
// decoder of our own to libjpeg on them.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/jpeg_fixture.h"

namespace pm::test {

// Where the picture data of jpeg starts: after the scan header.
inline std::size_t PictureDataStart(const std::string& jpeg) {
    const std::size_t scan = jpeg.find("\xFF\xDA");
    if (scan == std::string::npos) throw std::runtime_error("no scan header found");
    return scan + 2 +
           static_cast<std::size_t>((static_cast<unsigned char>(jpeg[scan + 2]) << 8) |
                                    static_cast<unsigned char>(jpeg[scan + 3]));
}

// A 32 x 16 file whose frame header says luma 4x2 and chroma 2x2: 16 blocks to an MCU,
// more than the 10 libjpeg takes. Its data decodes cleanly all the same: a flat grey
// picture coded with one set of tables is the same code for every block, and 4:2:2 at
// this size holds the same 16 blocks.
inline std::string OversizedMcuJpeg() {
    const Picture grey{32, 16, 3, std::vector<std::uint8_t>(32 * 16 * 3, 128)};
    JpegForm form;
    form.lumaV = 1;
    form.oneTableSet = true;
    return WithSamplingFactors(EncodeJpegAs(grey, form), {{4, 2}, {2, 2}, {2, 2}});
}

// An 80 x 80 grey file, mid-grey but for one block (pixels 16 to 23 across and down) whose
// samples on its right half, from pixel 20 across, reach about -598 (low) or +598 before the
// 128 is added: the DC term alone puts every sample at the end of the range, and one
// horizontal frequency pushes half of them beyond it. libjpeg's C code wraps there (to 255
// for the low block, 0 for the high) while its SIMD code clamps. A picture of many blocks,
// so that sampling 2 pixels across needs few of them, and pixel 20, 20 is sampled.
inline std::string BeyondSampleRangeJpeg(bool low) {
    std::vector<std::uint16_t> steps(64, 1);
    steps[0] = 2;
    std::vector<std::vector<std::int16_t>> blocks(100, std::vector<std::int16_t>(64, 0));
    std::vector<std::int16_t>& block = blocks[2 * 10 + 2];
    block[0] = low ? -2047 : 2047;
    block[1] = low ? 500 : -500;
    return EncodeGreyCoefficients(80, 80, steps, blocks);
}

// jpeg with a fill byte (0xFF) put before the first coded 0xFF of its picture data, where
// fill bytes may only stand before a marker.
inline std::string WithFillBeforeData(std::string jpeg) {
    const std::size_t data = jpeg.find(std::string("\xFF\x00", 2), PictureDataStart(jpeg));
    if (data == std::string::npos) throw std::runtime_error("no coded 0xFF in the picture data");
    jpeg.insert(data, "\xFF");
    return jpeg;
}

// jpeg (with restart markers) with bytes cut out just before its restart marker number
// marker, so that the data reaches that marker before its interval's MCUs are all read.
inline std::string WithRestartReachedEarly(std::string jpeg, int marker, std::size_t cut) {
    std::size_t at = PictureDataStart(jpeg);
    for (int seen = 0;; ++at) {
        if (at + 1 >= jpeg.size()) throw std::runtime_error("not that many restart markers");
        const auto code = static_cast<unsigned char>(jpeg[at + 1]);
        if (static_cast<unsigned char>(jpeg[at]) == 0xFF && code >= 0xD0 && code <= 0xD7 && ++seen == marker) break;
    }
    jpeg.erase(at - cut, cut);
    return jpeg;
}

}  // namespace pm::test
