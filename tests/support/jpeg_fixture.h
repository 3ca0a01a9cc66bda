#pragma once
// Small JPEG files for tests, written with libjpeg itself, and a plain whole-picture
// decoder to check results against.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pm::test {

// Pixels row by row from the top, 3 bytes R, G, B each (1 byte for a grey picture).
struct Picture {
    int width = 0;
    int height = 0;
    int components = 3;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* at(int x, int y) const {
        return pixels.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   static_cast<std::size_t>(components);
    }
};

// A colour picture with detail everywhere (gradients, bands and noise from seed), so that
// taking a wrong row or column shows in every comparison.
Picture PatternPicture(int width, int height, unsigned seed = 1);
// A one-component picture of the same kind.
Picture GreyPatternPicture(int width, int height, unsigned seed = 1);
// A four-component picture of the same kind: amounts of ink C, M, Y, K.
Picture InkPatternPicture(int width, int height, unsigned seed = 1);
// A picture with the detail of a photograph of a landscape: a sky with soft gradients and
// clouds, hills of layered noise with texture at every scale, a lake with reflections and
// sharp edges between them, as an encoder meets in real photos (long Huffman codes, busy
// and smooth blocks side by side).
Picture PhotoLikePicture(int width, int height, unsigned seed = 1);

// The bytes of a JPEG file of picture (3 or 1 components) at quality, with libjpeg's
// defaults otherwise; progressive uses libjpeg's standard progressive script.
std::string EncodeJpeg(const Picture& picture, int quality = 90, bool progressive = false);
void WriteJpeg(const std::filesystem::path& path, const Picture& picture, int quality = 90, bool progressive = false);
// A colour file at quality 90 whose luminance is sampled lumaH x lumaV times as densely as
// its two chroma components: 2 x 2 is 4:2:0, 2 x 1 is 4:2:2, 1 x 2 is 4:4:0, 1 x 1 is 4:4:4.
std::string EncodeSampledJpeg(const Picture& picture, int lumaH, int lumaV, bool progressive = false);

struct Factors {
    int across = 1;
    int down = 1;
};

// One scan of a progressive file: the components it codes (by index), the zigzag positions
// first to last, and the successive approximation bits (high 0 for a first scan).
struct ProgressiveScan {
    std::vector<int> components;
    int first = 0;
    int last = 0;
    int high = 0;
    int low = 0;
};

// Every way libjpeg can store a picture that a camera or an editor might use.
struct JpegForm {
    int quality = 90;
    int lumaH = 2;  // luminance sampling against chroma, as for EncodeSampledJpeg
    int lumaV = 2;
    unsigned restartInterval = 0;  // MCUs between restart markers; 0 for none
    bool optimizeCoding = false;   // Huffman tables made for the picture
    bool forceBaseline = true;     // false: low qualities keep quantisation steps above 255
    bool storedRgb = false;        // colour stored as RGB, not YCbCr
    bool arithmetic = false;
    bool progressive = false;
    std::vector<Factors> factors;        // each component's; when given, in place of lumaH and lumaV
    bool ycck = false;                   // a four-component picture stored as YCCK, not CMYK
    bool oneTableSet = false;            // every component coded with the first tables
    std::vector<ProgressiveScan> scans;  // progressive: these scans, not libjpeg's standard script
};
// picture: grey, RGB, or (4 components) CMYK ink amounts stored as they are.
std::string EncodeJpegAs(const Picture& picture, const JpegForm& form);

// jpeg with the sampling factors of its frame header changed to factors (one per
// component); the picture data stays what it was.
std::string WithSamplingFactors(std::string jpeg, const std::vector<Factors>& factors);

// A one-component baseline file of width x height whose blocks (across, then down) hold
// the given quantised coefficients in natural order, against the quantisation steps given
// in natural order.
std::string EncodeGreyCoefficients(int width, int height, const std::vector<std::uint16_t>& steps,
                                   const std::vector<std::vector<std::int16_t>>& blocks);

// The given rows (ascending) of jpeg, decoded by libjpeg at full size with its defaults
// into RGB (CMYK for a four-component file), reading every row between them or passing
// over those with jpeg_skip_scanlines; a warning from libjpeg is an error.
std::vector<std::uint8_t> DecodeRows(const std::string& jpeg, const std::vector<int>& rows, bool skipBetween);

// How a four-component file is stored.
enum class CmykForm {
    AdobeInverted,  // CMYK with the Adobe marker, values inverted as Adobe software writes them
    AdobeYcck,      // YCCK with the Adobe marker, inverted likewise
    Plain,          // CMYK ink amounts without the Adobe marker
};
// inks holds 4 bytes C, M, Y, K per pixel, as amounts of ink (0 none, 255 full).
void WriteCmykJpeg(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& inks,
                   CmykForm form, bool progressive = false);

// A JPEG file of picture cut off after keepBytes bytes.
void WriteTruncatedJpeg(const std::filesystem::path& path, const Picture& picture, std::size_t keepBytes);

// A JPEG file of picture whose header is whole and whose picture data is cut in the
// middle: it passes a look at the header and fails only when it is decoded.
void WriteJpegCutInItsData(const std::filesystem::path& path, const Picture& picture);

// jpeg with the size stated in its frame header (SOF) changed to width x height; the
// picture data stays what it was, so the file claims far more than it holds.
std::string WithClaimedSize(std::string jpeg, int width, int height);

// The whole picture decoded to RGB with libjpeg's default decoder settings.
Picture DecodeJpeg(const std::filesystem::path& path);

struct JpegFacts {
    int width = 0;
    int height = 0;
    int components = 0;  // 3 for a colour file
    bool ycbcr = false;  // stored as YCbCr colour
    bool progressive = false;
    int frameMarker = 0;  // 0xC0 for a baseline file
    int quantScale = 0;   // first luminance quantisation value (quality 90 gives 3)
};
JpegFacts ReadJpegFacts(const std::filesystem::path& path);

}  // namespace pm::test
