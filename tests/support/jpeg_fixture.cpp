/*
 * Makes small JPEG files for tests and reads them back through libjpeg. The pattern functions
 * produce repeatable pixels, and the various writers describe the wanted file in an Encoding that
 * Encode turns into bytes in memory. Damaged or misleading files are made by editing those
 * finished bytes. Both directions share one error path: ErrorExit jumps back to the setjmp of the
 * running function, which frees the libjpeg state and throws std::runtime_error.
 */
#include "support/jpeg_fixture.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

#include "support/temp_folder.h"

namespace pm::test {
namespace {

// libjpeg's own error handler ends the process; a fixture failure should fail the test.
struct Errors {
    // Must stay the first member: ErrorExit casts libjpeg's pointer to the manager back to the
    // Errors that holds it.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The message is formatted before the jump
// because the code that lands there destroys cinfo.
void ErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<Errors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

jpeg_error_mgr* InitErrors(Errors& errors) {
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = ErrorExit;
    return &errors.manager;
}

// A linear congruential step that wraps modulo 2^32. The top byte is returned because the low bits
// of such a generator repeat after short periods. From state 0 the next state is 1013904223, which
// gives 60.
std::uint8_t Noise(unsigned& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(state >> 24);
}

struct Encoding {
    int width;
    int height;
    int components;
    J_COLOR_SPACE inSpace;
    // Borrowed, not copied: the pixels must outlive the call to Encode and hold width * height *
    // components bytes, row after row without padding.
    const std::uint8_t* pixels;
    int quality;
    bool progressive;
    J_COLOR_SPACE fileSpace;  // JCS_UNKNOWN: libjpeg's default for inSpace
    bool adobeMarker;
    int lumaH = 0;  // the first component's sampling factors; 0: libjpeg's default
    int lumaV = 0;
    unsigned restartInterval = 0;
    bool optimizeCoding = false;
    bool forceBaseline = true;
    bool arithmetic = false;
};

std::string Encode(const Encoding& e) {
    jpeg_compress_struct cinfo{};
    Errors errors{};
    cinfo.err = InitErrors(errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // An error in the libjpeg calls below comes back here as a nonzero result, so the exception is
    // thrown from this frame and not through libjpeg's C code.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        throw std::runtime_error(std::string("fixture encoding failed: ") + errors.message);
    }
    // libjpeg allocates the buffer with malloc and replaces it as the output grows, so it is
    // released with free, separately from cinfo.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(e.width);
    cinfo.image_height = static_cast<JDIMENSION>(e.height);
    cinfo.input_components = e.components;
    cinfo.in_color_space = e.inSpace;
    // The defaults depend on in_color_space and overwrite the other settings, so the colour space
    // has to be set before this call and each adjustment made after it.
    jpeg_set_defaults(&cinfo);
    if (e.fileSpace != JCS_UNKNOWN) jpeg_set_colorspace(&cinfo, e.fileSpace);
    // jpeg_set_colorspace sets this flag itself, and turns it on for CMYK and YCCK, so the
    // caller's choice only holds when assigned afterwards.
    cinfo.write_Adobe_marker = e.adobeMarker ? TRUE : FALSE;
    jpeg_set_quality(&cinfo, e.quality, e.forceBaseline ? TRUE : FALSE);
    cinfo.restart_interval = e.restartInterval;
    cinfo.optimize_coding = e.optimizeCoding ? TRUE : FALSE;
    cinfo.arith_code = e.arithmetic ? TRUE : FALSE;
    // With the other components at 1x1, the luma factors give the subsampling directly: 2 and 2
    // store chroma at half the width and half the height, 2 and 1 at half the width only.
    if (e.lumaH > 0) {
        cinfo.comp_info[0].h_samp_factor = e.lumaH;
        cinfo.comp_info[0].v_samp_factor = e.lumaV;
        for (int c = 1; c < cinfo.num_components; ++c) {
            cinfo.comp_info[c].h_samp_factor = 1;
            cinfo.comp_info[c].v_samp_factor = 1;
        }
    }
    // The scan script is built from the component count and the file's colour space, so both must
    // be final by now.
    if (e.progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    const auto stride = static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.components);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(e.pixels + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The size is final only after jpeg_finish_compress, and the bytes are copied before the
    // buffer is freed.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

}  // namespace

// The same size and seed give the same pixels. Red ramps from left to right with noise of 0 to 31,
// green ramps downwards with blocks 3 wide and 5 high raised by 60, and blue mixes an XOR texture
// with noise. Noise is drawn for red and then for blue in every pixel, so changing that order
// changes every picture.
Picture PatternPicture(int width, int height, unsigned seed) {
    Picture p{width, height, 3, {}};
    p.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    unsigned state = seed;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // At x = 4, y = 2 the sum is 1 + 0, which is odd, so green is not raised; at x = 4, y
            // = 5 it is 1 + 1, so it is.
            const bool band = ((x / 3) + (y / 5)) % 2 == 0;
            p.pixels.push_back(
                static_cast<std::uint8_t>((x * 255 / std::max(width - 1, 1) + (Noise(state) & 31)) & 255));
            // std::max keeps a picture one pixel high from dividing by zero. Sums above 255 wrap
            // around instead of saturating: 255 + 60 becomes 59, which leaves hard edges near the
            // bottom.
            p.pixels.push_back(static_cast<std::uint8_t>((y * 255 / std::max(height - 1, 1) + (band ? 60 : 0)) & 255));
            p.pixels.push_back(static_cast<std::uint8_t>(((x ^ y) * 7 + Noise(state) / 4) & 255));
        }
    }
    return p;
}

Picture GreyPatternPicture(int width, int height, unsigned seed) {
    Picture colour = PatternPicture(width, height, seed);
    Picture p{width, height, 1, {}};
    // Each RGB triple becomes one byte with green counted twice: 40, 100, 60 gives 300 / 4 = 75.
    // The largest sum, 1020, still gives 255.
    for (std::size_t i = 0; i < colour.pixels.size(); i += 3)
        p.pixels.push_back(
            static_cast<std::uint8_t>((colour.pixels[i] + 2 * colour.pixels[i + 1] + colour.pixels[i + 2]) / 4));
    return p;
}

std::string EncodeJpeg(const Picture& picture, int quality, bool progressive) {
    const J_COLOR_SPACE space = picture.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // JCS_UNKNOWN leaves the stored form to libjpeg, which keeps grey as it is and converts RGB to
    // YCbCr.
    return Encode({picture.width, picture.height, picture.components, space, picture.pixels.data(), quality,
                   progressive, JCS_UNKNOWN, false});
}

std::string EncodeJpegAs(const Picture& picture, const JpegForm& form) {
    const bool grey = picture.components == 1;
    // Sampling factors are dropped for a grey picture, whose single component has no chroma to
    // subsample; 0 makes Encode keep libjpeg's defaults.
    Encoding e{picture.width,
               picture.height,
               picture.components,
               grey ? JCS_GRAYSCALE : JCS_RGB,
               picture.pixels.data(),
               form.quality,
               form.progressive,
               form.storedRgb ? JCS_RGB : JCS_UNKNOWN,
               false,
               grey ? 0 : form.lumaH,
               grey ? 0 : form.lumaV};
    e.restartInterval = form.restartInterval;
    e.optimizeCoding = form.optimizeCoding;
    e.forceBaseline = form.forceBaseline;
    e.arithmetic = form.arithmetic;
    return Encode(e);
}

std::string EncodeSampledJpeg(const Picture& picture, int lumaH, int lumaV, bool progressive) {
    // The component count is fixed at 3, so a grey picture must not be passed here: the rows would
    // be read past the end of its pixels.
    return Encode({picture.width, picture.height, 3, JCS_RGB, picture.pixels.data(), 90, progressive, JCS_UNKNOWN,
                   false, lumaH, lumaV});
}

void WriteJpeg(const std::filesystem::path& path, const Picture& picture, int quality, bool progressive) {
    WriteText(path, EncodeJpeg(picture, quality, progressive));
}

void WriteCmykJpeg(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& inks,
                   CmykForm form, bool progressive) {
    std::vector<std::uint8_t> stored = inks;
    // Both Adobe forms store the inks inverted, so an ink of 0 is written as 255 and 255 as 0.
    // Plain keeps the values as given and is written without the Adobe marker.
    if (form != CmykForm::Plain)
        for (auto& v : stored) v = static_cast<std::uint8_t>(255 - v);
    const J_COLOR_SPACE fileSpace = form == CmykForm::AdobeYcck ? JCS_YCCK : JCS_CMYK;
    WriteText(path,
              Encode({width, height, 4, JCS_CMYK, stored.data(), 95, progressive, fileSpace, form != CmykForm::Plain}));
}

void WriteTruncatedJpeg(const std::filesystem::path& path, const Picture& picture, std::size_t keepBytes) {
    // A keepBytes beyond the end of the encoded file leaves it whole, because substr clamps the
    // count.
    WriteText(path, EncodeJpeg(picture).substr(0, keepBytes));
}

void WriteJpegCutInItsData(const std::filesystem::path& path, const Picture& picture) {
    const std::string jpeg = EncodeJpeg(picture);
    const std::size_t scan = jpeg.find("\xFF\xDA");
    if (scan == std::string::npos) throw std::runtime_error("no scan header found");
    const auto length = static_cast<std::size_t>((static_cast<unsigned char>(jpeg[scan + 2]) << 8) |
                                                 static_cast<unsigned char>(jpeg[scan + 3]));
    // The length field counts its own two bytes but not the marker's, hence the 2 added. With the
    // scan marker at 600 and a length of 12, the data begins at 614; in a file of 1614 bytes the
    // cut falls at 614 + 500 = 1114, so the headers stay complete and half the data is gone.
    const std::size_t data = scan + 2 + length;
    WriteText(path, jpeg.substr(0, data + (jpeg.size() - data) / 2));
}

// Only the size in the frame header changes; the compressed data stays as it was and no longer
// matches it. Each number is stored in 16 bits, so it must lie between 0 and 65535: a width of
// 3000 becomes the bytes 0x0B and 0xB8.
std::string WithClaimedSize(std::string jpeg, int width, int height) {
    // Markers after SOI each carry a two-byte length; the frame header holds the sample
    // precision, then the height and the width, big-endian.
    std::size_t at = 2;
    // The bound covers the furthest byte touched below, at + 8.
    while (at + 9 < jpeg.size()) {
        if (static_cast<unsigned char>(jpeg[at]) != 0xFF) throw std::runtime_error("no frame header found");
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        // Baseline, extended and progressive Huffman frames are recognised; arithmetic-coded ones
        // are not.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            jpeg[at + 5] = static_cast<char>(height >> 8);
            jpeg[at + 6] = static_cast<char>(height & 0xFF);
            jpeg[at + 7] = static_cast<char>(width >> 8);
            jpeg[at + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
        const auto length = static_cast<std::size_t>(static_cast<unsigned char>(jpeg[at + 2])) << 8 |
                            static_cast<unsigned char>(jpeg[at + 3]);
        // The length leaves out the two marker bytes, so they are added to reach the next marker.
        at += 2 + length;
    }
    throw std::runtime_error("no frame header found");
}

Picture DecodeJpeg(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error("cannot open " + path.string());
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    cinfo.err = InitErrors(errors);
    jpeg_create_decompress(&cinfo);
    // Declared ahead of setjmp so that a jump back does not skip its destructor.
    Picture p;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        throw std::runtime_error(std::string("fixture decoding failed: ") + errors.message);
    }
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // Must come after jpeg_read_header, which sets its own default, and before decompression
    // starts. Grey files are expanded to three equal channels, so the buffer always takes 3 bytes
    // a pixel.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    p.width = static_cast<int>(cinfo.output_width);
    p.height = static_cast<int>(cinfo.output_height);
    p.pixels.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row =
            p.pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * static_cast<std::size_t>(p.width) * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return p;
}

JpegFacts ReadJpegFacts(const std::filesystem::path& path) {
    const std::string bytes = ReadText(path);
    JpegFacts facts;
    // The first frame marker names the coding process (C0 baseline, C2 progressive, ...).
    for (std::size_t i = 2; i + 1 < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        // C4, C8 and CC lie in the same range but are not frame headers: C4 defines Huffman
        // tables, C8 is reserved and CC sets arithmetic coding conditions.
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && b >= 0xC0 && b <= 0xCF && b != 0xC4 && b != 0xC8 &&
            b != 0xCC) {
            facts.frameMarker = b;
            break;
        }
    }
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    cinfo.err = InitErrors(errors);
    jpeg_create_decompress(&cinfo);
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        throw std::runtime_error(std::string("fixture header reading failed: ") + errors.message);
    }
    // The memory source reads straight from bytes without copying, so the string has to outlive
    // cinfo.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    facts.width = static_cast<int>(cinfo.image_width);
    facts.height = static_cast<int>(cinfo.image_height);
    facts.components = cinfo.num_components;
    facts.ycbcr = cinfo.jpeg_color_space == JCS_YCbCr;
    facts.progressive = cinfo.progressive_mode != 0;
    // The first entry is the DC step of table 0, which grows as quality falls, so it shows how
    // coarsely the file was quantised. Without such a table the field keeps its default.
    if (cinfo.quant_tbl_ptrs[0]) facts.quantScale = cinfo.quant_tbl_ptrs[0]->quantval[0];
    jpeg_destroy_decompress(&cinfo);
    return facts;
}

}  // namespace pm::test
