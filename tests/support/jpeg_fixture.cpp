/*
 * Makes JPEG files and pixel data for tests, and reads JPEGs back to check them. Pictures are
 * computed from a seed, so the same arguments give the same pixels. The pixel encoders fill an
 * Encoding and pass it to Encode, which drives libjpeg into a memory buffer; quantised
 * coefficients take a path of their own. Other functions change or cut the finished bytes to get
 * files libjpeg would not write. Each use of libjpeg sets up an Errors first, so that a failure
 * jumps back to the function that began it and leaves as a std::runtime_error.
 */
#include "support/jpeg_fixture.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

#include "support/temp_folder.h"

namespace pm::test {
namespace {

// libjpeg's own error handler ends the process; a fixture failure should fail the test.
struct Errors {
    // Must stay the first member: libjpeg knows only the address of this part, and ErrorExit casts
    // that address back to the whole Errors.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return. The text is formatted before the jump, and
// the function that called setjmp then cleans up and throws with it.
void ErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<Errors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// jpeg_std_error fills in every handler, so the replacement has to come after it. The result goes
// into cinfo.err before the libjpeg object is created, as creating it can already report errors.
jpeg_error_mgr* InitErrors(Errors& errors) {
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = ErrorExit;
    return &errors.manager;
}

// A linear congruential generator; the arithmetic wraps modulo 2^32. The top byte is returned
// because the low bits of such a generator repeat after short periods. Each call advances the
// caller's state, so the order of calls is part of what a seed produces.
std::uint8_t Noise(unsigned& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(state >> 24);
}

// Callers fill this by position, so the order of the members matters, and new ones belong at the
// end with a default.
struct Encoding {
    int width;
    int height;
    int components;
    J_COLOR_SPACE inSpace;
    // Borrowed, not copied: rows from top to bottom without padding, width * components bytes
    // each. It must outlive the call of Encode.
    const std::uint8_t* pixels;
    int quality;
    bool progressive;
    J_COLOR_SPACE fileSpace;  // JCS_UNKNOWN: libjpeg's default for inSpace
    bool adobeMarker;
    int lumaH = 0;  // the first component's sampling factors; 0: libjpeg's default
    int lumaV = 0;
    unsigned restartInterval = 0;
    bool optimizeCoding = false;
    // Limits the quantisation steps to 255, the most a baseline file can hold. When false, low
    // qualities may give larger steps.
    bool forceBaseline = true;
    bool arithmetic = false;
    std::vector<Factors> factors{};  // each component's; empty: as lumaH and lumaV say
    bool oneTableSet = false;
    std::vector<ProgressiveScan> scans{};
};

// Warnings end the decode like errors: a fixture libjpeg has to repair is no fixture.
void WarningExit(j_common_ptr cinfo, int level) {
    // libjpeg passes -1 for a warning about damaged data and 0 or more for trace messages, which
    // are ignored here.
    if (level < 0) ErrorExit(cinfo);
}

// The settings are made in an order that matters, since several libjpeg calls reset what earlier
// ones chose: defaults, colour space, then the single fields, the scans last.
std::string Encode(const Encoding& e) {
    jpeg_compress_struct cinfo{};
    Errors errors{};
    cinfo.err = InitErrors(errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Returns 0 when first called. ErrorExit makes it return again with 1, and this branch then
    // releases everything. The buffer is allocated for the caller, so destroying cinfo does not
    // free it.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        throw std::runtime_error(std::string("fixture encoding failed: ") + errors.message);
    }
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(e.width);
    cinfo.image_height = static_cast<JDIMENSION>(e.height);
    cinfo.input_components = e.components;
    cinfo.in_color_space = e.inSpace;
    // Reads in_color_space to choose the file's colour space, so the input must be described
    // before it, and it overwrites the fields set below.
    jpeg_set_defaults(&cinfo);
    // Sets each component's sampling factors and table numbers and the Adobe marker flag afresh,
    // so it has to come before the lines that change those.
    if (e.fileSpace != JCS_UNKNOWN) jpeg_set_colorspace(&cinfo, e.fileSpace);
    cinfo.write_Adobe_marker = e.adobeMarker ? TRUE : FALSE;
    jpeg_set_quality(&cinfo, e.quality, e.forceBaseline ? TRUE : FALSE);
    cinfo.restart_interval = e.restartInterval;
    cinfo.optimize_coding = e.optimizeCoding ? TRUE : FALSE;
    cinfo.arith_code = e.arithmetic ? TRUE : FALSE;
    // One entry for each component of the file; at() throws when the list is shorter.
    if (!e.factors.empty()) {
        for (int c = 0; c < cinfo.num_components; ++c) {
            cinfo.comp_info[c].h_samp_factor = e.factors.at(static_cast<std::size_t>(c)).across;
            cinfo.comp_info[c].v_samp_factor = e.factors.at(static_cast<std::size_t>(c)).down;
        }
    } else if (e.lumaH > 0) {
        // With the other components at 1 x 1, factors of 2 x 2 here store chroma at half the width
        // and half the height (4:2:0), and 2 x 1 at half the width only (4:2:2).
        cinfo.comp_info[0].h_samp_factor = e.lumaH;
        cinfo.comp_info[0].v_samp_factor = e.lumaV;
        for (int c = 1; c < cinfo.num_components; ++c) {
            cinfo.comp_info[c].h_samp_factor = 1;
            cinfo.comp_info[c].v_samp_factor = 1;
        }
    }
    // For YCbCr, libjpeg gives the chroma components tables of their own, number 1; here every
    // component uses number 0.
    if (e.oneTableSet) {
        for (int c = 0; c < cinfo.num_components; ++c) {
            cinfo.comp_info[c].quant_tbl_no = 0;
            cinfo.comp_info[c].dc_tbl_no = 0;
            cinfo.comp_info[c].ac_tbl_no = 0;
        }
    }
    if (e.progressive) jpeg_simple_progression(&cinfo);
    // cinfo keeps only a pointer into this vector, so it must live until jpeg_finish_compress, and
    // data() is taken after the last scan is added because growing may move the entries.
    std::vector<jpeg_scan_info> script;
    for (const ProgressiveScan& scan : e.scans) {
        jpeg_scan_info& info = script.emplace_back();
        info.comps_in_scan = static_cast<int>(scan.components.size());
        for (std::size_t i = 0; i < scan.components.size(); ++i) info.component_index[i] = scan.components[i];
        // The first and last coefficient of the scan in zigzag order, 0 to 63, then the bit
        // positions of successive approximation: the previous scan's and this one's.
        info.Ss = scan.first;
        info.Se = scan.last;
        info.Ah = scan.high;
        info.Al = scan.low;
    }
    // Replaces the script jpeg_simple_progression made, if both were asked for.
    if (!script.empty()) {
        cinfo.scan_info = script.data();
        cinfo.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    const auto stride = static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.components);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const, but compressing only reads the row.
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<JSAMPROW>(e.pixels + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Only this call flushes the last bytes and sets buffer and size to their final values, so the
    // copy has to follow it.
    jpeg_finish_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

}  // namespace

// Red rises from left to right and green from top to bottom, blue follows x ^ y, and noise and
// bands lie over them. Noise is drawn twice a pixel, for red and then for blue.
Picture PatternPicture(int width, int height, unsigned seed) {
    Picture p{width, height, 3, {}};
    p.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    unsigned state = seed;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Cells of 3 x 5 pixels in a checkerboard: x = 4, y = 0 gives 1 + 0, no band; x = 4, y
            // = 5 gives 1 + 1, a band.
            const bool band = ((x / 3) + (y / 5)) % 2 == 0;
            p.pixels.push_back(
                static_cast<std::uint8_t>((x * 255 / std::max(width - 1, 1) + (Noise(state) & 31)) & 255));
            // Sums above 255 wrap, which makes hard edges: 255 + 60 = 315 becomes 59. The max
            // keeps a picture one pixel high from dividing by zero.
            p.pixels.push_back(static_cast<std::uint8_t>((y * 255 / std::max(height - 1, 1) + (band ? 60 : 0)) & 255));
            p.pixels.push_back(static_cast<std::uint8_t>(((x ^ y) * 7 + Noise(state) / 4) & 255));
        }
    }
    return p;
}

// Weights red, green and blue 1:2:1, so the result stays within a byte: 100, 200, 60 gives (100 +
// 400 + 60) / 4 = 140.
Picture GreyPatternPicture(int width, int height, unsigned seed) {
    Picture colour = PatternPicture(width, height, seed);
    Picture p{width, height, 1, {}};
    for (std::size_t i = 0; i < colour.pixels.size(); i += 3)
        p.pixels.push_back(
            static_cast<std::uint8_t>((colour.pixels[i] + 2 * colour.pixels[i + 1] + colour.pixels[i + 2]) / 4));
    return p;
}

// The three colours serve as the first three inks. The fourth is a third of red plus blue, at most
// 510 / 3 = 170, so it fits a byte.
Picture InkPatternPicture(int width, int height, unsigned seed) {
    const Picture colour = PatternPicture(width, height, seed);
    Picture p{width, height, 4, {}};
    for (std::size_t i = 0; i < colour.pixels.size(); i += 3)
        p.pixels.insert(p.pixels.end(), {colour.pixels[i], colour.pixels[i + 1], colour.pixels[i + 2],
                                         static_cast<std::uint8_t>((colour.pixels[i] + colour.pixels[i + 2]) / 3)});
    return p;
}

namespace {

// Smooth noise in 0..1: a lattice of random values, blended with a smoothstep.
class ValueNoise {
public:
    explicit ValueNoise(unsigned seed) : seed_(seed) {}

    // Blends the four lattice values around the point, first along x, then along y. At(2.5, 1.0)
    // is the mean of Lattice(2, 1) and Lattice(3, 1). floor, unlike a cast, also finds the right
    // cell for negative coordinates.
    double At(double x, double y) const {
        const double fx = std::floor(x);
        const double fy = std::floor(y);
        const auto ix = static_cast<std::int64_t>(fx);
        const auto iy = static_cast<std::int64_t>(fy);
        const double tx = Smooth(x - fx);
        const double ty = Smooth(y - fy);
        const double top = Lerp(Lattice(ix, iy), Lattice(ix + 1, iy), tx);
        const double bottom = Lerp(Lattice(ix, iy + 1), Lattice(ix + 1, iy + 1), tx);
        return Lerp(top, bottom, ty);
    }

    // Octaves of halving size and weight: detail at every scale, as in nature.
    double Fractal(double x, double y, int octaves) const {
        // Dividing by the sum of the weights brings the result back to 0..1: three octaves weigh
        // 0.5 + 0.25 + 0.125 = 0.875. octaves must be at least 1, or this is 0 / 0.
        double sum = 0;
        double weight = 0.5;
        double total = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += weight * At(x, y);
            total += weight;
            // A factor slightly off 2 and a shift keep the lattice points of successive octaves
            // from falling on each other.
            x = x * 2.03 + 17.1;
            y = y * 2.03 + 5.3;
            weight *= 0.5;
        }
        return sum / total;
    }

private:
    // Runs from 0 to 1 with no slope at either end, so neighbouring cells meet without a crease;
    // Smooth(0.25) is about 0.156.
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
    // Hashes the coordinates and the seed instead of storing a table, so the plane has no edge and
    // a point has the same value whenever it is asked for. Unsigned arithmetic lets the products
    // wrap, negative coordinates included.
    double Lattice(std::int64_t x, std::int64_t y) const {
        auto h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^
                 static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4FULL ^ seed_ * 0x165667B19E3779F9ULL;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 32;
        // The low 24 bits over their largest value: both 0 and 1 can occur. The shifts above carry
        // the high bits down into these.
        return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
    }
    std::uint64_t seed_;
};

// Clamped before the cast, which would otherwise wrap 260 to 4.
std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

// Finds the two ridge lines for each column first, then colours each pixel by where its row lies
// against them: sky, far hills or near hills. Rows of the lake take the colour of the row they
// mirror, tinted, and grain goes over everything last.
Picture PhotoLikePicture(int width, int height, unsigned seed) {
    Picture p{width, height, 3, {}};
    p.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    const ValueNoise noise(seed);
    // The width always spans 1000 units: x = 250 of 500 pixels and x = 500 of 1000 both give u =
    // 500, and so the same noise.
    const double scale = 1000.0 / std::max(width, 1);  // features keep their place at any size
    std::vector<double> ridge(static_cast<std::size_t>(width));
    std::vector<double> farRidge(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        const double u = x * scale;
        // Rows count downwards, so this ridge lies between 42 % and 58 % of the height from the
        // top, the far one between 36 % and 46 %. The fixed second coordinate takes a line through
        // the noise, a different one for each ridge.
        ridge[static_cast<std::size_t>(x)] = height * (0.42 + 0.16 * noise.Fractal(u / 160.0, 3.5, 6));
        farRidge[static_cast<std::size_t>(x)] = height * (0.36 + 0.10 * noise.Fractal(u / 90.0, 9.5, 5));
    }
    const double lake = height * 0.74;
    unsigned grain = seed;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = x * scale;
            // Below the shore the lake mirrors what stands above it, rippled.
            double v = y * scale;
            int sy = y;
            bool water = y >= lake;
            if (water) {
                const double ripple = (noise.Fractal(u / 40.0, v / 6.0, 3) - 0.5) * 14.0;
                // With the shore at row 74 of 100, row 80 shows row 68 before the ripple moves it
                // by up to 7 rows. The clamp keeps the result inside the picture.
                sy = std::clamp(static_cast<int>(2 * lake - y + ripple), 0, height - 1);
                // The textures below are then looked up at the mirrored place, so the reflection
                // repeats the same clouds and hills.
                v = sy * scale;
            }
            double r = 0;
            double g = 0;
            double b = 0;
            const double near = ridge[static_cast<std::size_t>(x)];
            const double far = farRidge[static_cast<std::size_t>(x)];
            // Both tests are needed, as the near ridge can rise above the far one.
            if (sy < far && sy < near) {
                // Sky: deep blue above, pale at the horizon, with clouds.
                const double t = static_cast<double>(sy) / far;
                r = 60 + 150 * t;
                g = 110 + 110 * t;
                b = 205 + 40 * t;
                // No cloud up to a noise of 0.52, half cover at 0.645, full cover from 0.77.
                const double cloud = std::clamp((noise.Fractal(u / 120.0, v / 50.0, 6) - 0.52) * 4.0, 0.0, 1.0);
                r += (250 - r) * cloud;
                g += (250 - g) * cloud;
                b += (252 - b) * cloud;
            } else if (sy < near) {
                // Far hills, bluish with distance.
                const double tex = noise.Fractal(u / 25.0, v / 25.0, 5);
                r = 90 + 40 * tex;
                g = 115 + 40 * tex;
                b = 140 + 30 * tex;
            } else {
                // Near hills: grass and rock at every scale, darker down the slope, with trees
                // standing dark against it just below the ridge.
                const double grass = noise.Fractal(u / 6.0, v / 6.0, 4);
                const double rock = std::clamp((noise.Fractal(u / 70.0, v / 70.0, 5) - 0.55) * 5.0, 0.0, 1.0);
                // 0 at the ridge and 1 from 30 % of the height below it, where the slope has lost
                // 35 % of its brightness.
                const double depth = std::clamp((sy - near) / (height * 0.3), 0.0, 1.0);
                r = (70 + 60 * grass) * (1 - rock) + (130 + 50 * grass) * rock;
                g = (110 + 70 * grass) * (1 - rock) + (125 + 45 * grass) * rock;
                b = (40 + 30 * grass) * (1 - rock) + (115 + 40 * grass) * rock;
                const double shade = 1.0 - 0.35 * depth;
                r *= shade;
                g *= shade;
                b *= shade;
                // Depends on x alone, so a tree stands upright through all its rows.
                const double column = noise.At(u / 9.0, 1.5);
                // With height 1000 and column 0.8 the tree begins 12 rows below the ridge and is
                // about 50 rows tall.
                const double treeTop = near + (1 - column) * height * 0.06;
                if (column > 0.62 && sy < treeTop + height * 0.05 && sy > treeTop - 1) {
                    r = 25 + 20 * grass;
                    g = 50 + 25 * grass;
                    b = 25 + 10 * grass;
                }
            }
            if (water) {
                r = r * 0.55 + 10;
                g = g * 0.62 + 20;
                b = b * 0.70 + 35;
            }
            // The grain of a camera's sensor.
            const double n = (Noise(grain) / 255.0 - 0.5) * 6.0;
            // Written at the pixel's own row y; sy only chose the colour.
            std::uint8_t* out =
                p.pixels.data() +
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
            // One grain value, from -3 to 3, is added to all three channels, so it changes the
            // brightness and hardly the hue.
            out[0] = Channel(r + n);
            out[1] = Channel(g + n);
            out[2] = Channel(b + n);
        }
    }
    return p;
}

// A picture of one component is stored as grey; any other is read as RGB, which libjpeg stores as
// YCbCr by default.
std::string EncodeJpeg(const Picture& picture, int quality, bool progressive) {
    const J_COLOR_SPACE space = picture.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    return Encode({picture.width, picture.height, picture.components, space, picture.pixels.data(), quality,
                   progressive, JCS_UNKNOWN, false});
}

std::string EncodeJpegAs(const Picture& picture, const JpegForm& form) {
    const bool grey = picture.components == 1;
    const bool inks = picture.components == 4;
    J_COLOR_SPACE fileSpace = form.storedRgb ? JCS_RGB : JCS_UNKNOWN;
    // With four components storedRgb has no effect; the choice is between YCCK and plain CMYK,
    // both written with the Adobe marker. Luma factors are passed on for colour pictures only, as
    // 0 leaves libjpeg's own.
    if (inks) fileSpace = form.ycck ? JCS_YCCK : JCS_CMYK;
    Encoding e{picture.width,
               picture.height,
               picture.components,
               grey ? JCS_GRAYSCALE : (inks ? JCS_CMYK : JCS_RGB),
               picture.pixels.data(),
               form.quality,
               form.progressive,
               fileSpace,
               inks,
               grey || inks ? 0 : form.lumaH,
               grey || inks ? 0 : form.lumaV};
    e.restartInterval = form.restartInterval;
    e.optimizeCoding = form.optimizeCoding;
    e.forceBaseline = form.forceBaseline;
    e.arithmetic = form.arithmetic;
    e.factors = form.factors;
    e.oneTableSet = form.oneTableSet;
    e.scans = form.scans;
    return Encode(e);
}

// Changes only the factors the header declares; the compressed data stays as it was encoded for
// the old ones.
std::string WithSamplingFactors(std::string jpeg, const std::vector<Factors>& factors) {
    // The frame header: length, precision, height, width, the number of components, then
    // three bytes a component (its id, its factors as one byte, its table).
    std::size_t at = 2;
    // at stands on a marker's 0xFF at each turn, first on the one after the two bytes of SOI. at +
    // 9 is the farthest byte read before the frame header is known to be there.
    while (at + 9 < jpeg.size()) {
        if (static_cast<unsigned char>(jpeg[at]) != 0xFF) throw std::runtime_error("no frame header found");
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            const auto count = static_cast<std::size_t>(static_cast<unsigned char>(jpeg[at + 9]));
            if (count != factors.size()) throw std::runtime_error("the file holds another number of components");
            // Component c has its three bytes from at + 10 + 3 * c, the factors in the second:
            // across in the high four bits, down in the low four, so 2 x 1 becomes 0x21.
            for (std::size_t c = 0; c < count; ++c)
                jpeg[at + 10 + 3 * c + 1] = static_cast<char>(factors[c].across << 4 | factors[c].down);
            return jpeg;
        }
        const auto length = static_cast<std::size_t>(static_cast<unsigned char>(jpeg[at + 2])) << 8 |
                            static_cast<unsigned char>(jpeg[at + 3]);
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
        // followed by one at 20.
        at += 2 + length;
    }
    throw std::runtime_error("no frame header found");
}

// Stores the quantised coefficients as given, without pixels or a transform, so a test knows
// exactly what the file holds. Steps and coefficients are in row order, not zigzag; blocks run
// from left to right, then down.
std::string EncodeGreyCoefficients(int width, int height, const std::vector<std::uint16_t>& steps,
                                   const std::vector<std::vector<std::int16_t>>& blocks) {
    // Rounded up, as a partly covered block is stored whole: a width of 17 needs 3 blocks.
    const int across = (width + 7) / 8;
    const int down = (height + 7) / 8;
    if (steps.size() != 64 || blocks.size() != static_cast<std::size_t>(across * down))
        throw std::runtime_error("EncodeGreyCoefficients: 64 steps and one block per 8 x 8 pixels");
    jpeg_compress_struct cinfo{};
    Errors errors{};
    cinfo.err = InitErrors(errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        throw std::runtime_error(std::string("fixture encoding failed: ") + errors.message);
    }
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    unsigned table[64];
    for (std::size_t k = 0; k < 64; ++k) table[k] = steps[k];
    // FALSE lets steps above 255 stand, instead of cutting them to the baseline limit.
    jpeg_add_quant_table(&cinfo, 0, table, 100, FALSE);  // scale 100: the steps as given
    jvirt_barray_ptr arrays[1];
    arrays[0] = (*cinfo.mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, TRUE,
                                                  static_cast<JDIMENSION>(across), static_cast<JDIMENSION>(down), 1);
    // The array must be requested before this call, which allocates it, and can only be filled
    // after it. The blocks are not read until jpeg_finish_compress, which does the actual coding.
    jpeg_write_coefficients(&cinfo, arrays);
    for (int by = 0; by < down; ++by) {
        JBLOCKARRAY row = (*cinfo.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&cinfo), arrays[0],
                                                           static_cast<JDIMENSION>(by), 1, TRUE);
        for (int bx = 0; bx < across; ++bx) {
            const std::vector<std::int16_t>& block = blocks[static_cast<std::size_t>(by * across + bx)];
            // A block may be given short: the coefficients it leaves out are 0.
            for (std::size_t k = 0; k < 64; ++k) row[0][bx][k] = k < block.size() ? block[k] : 0;
        }
    }
    jpeg_finish_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

// Returns the wanted rows one after another. They must be in ascending order, since libjpeg only
// moves forward; a row asked for twice in succession is added twice. A row past the end makes
// libjpeg warn, and WarningExit turns that into an exception.
std::vector<std::uint8_t> DecodeRows(const std::string& jpeg, const std::vector<int>& rows, bool skipBetween) {
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    cinfo.err = InitErrors(errors);
    errors.manager.emit_message = WarningExit;
    jpeg_create_decompress(&cinfo);
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        throw std::runtime_error(std::string("fixture decoding failed: ") + errors.message);
    }
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = cinfo.num_components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(cinfo.output_width) *
                                  static_cast<std::size_t>(cinfo.output_components));
    std::vector<std::uint8_t> taken;
    JDIMENSION next = 0;
    for (const int wanted : rows) {
        const auto y = static_cast<JDIMENSION>(wanted);
        // For rows 3 and 10 this skips 3 rows, then 6. Without skipBetween, the loop below decodes
        // the rows between and overwrites them in row.
        if (skipBetween && y > next) jpeg_skip_scanlines(&cinfo, y - next);
        while (cinfo.output_scanline <= y) {
            JSAMPROW out = row.data();
            jpeg_read_scanlines(&cinfo, &out, 1);
        }
        next = y + 1;
        taken.insert(taken.end(), row.begin(), row.end());
    }
    // jpeg_finish_decompress would fail here when rows remain unread; aborting is allowed at any
    // point.
    jpeg_abort_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return taken;
}

std::string EncodeSampledJpeg(const Picture& picture, int lumaH, int lumaV, bool progressive) {
    return Encode({picture.width, picture.height, 3, JCS_RGB, picture.pixels.data(), 90, progressive, JCS_UNKNOWN,
                   false, lumaH, lumaV});
}

void WriteJpeg(const std::filesystem::path& path, const Picture& picture, int quality, bool progressive) {
    WriteText(path, EncodeJpeg(picture, quality, progressive));
}

// Plain stores the inks as given and without an Adobe marker. The other forms store them inverted,
// 200 as 55, with the marker; for AdobeYcck, libjpeg then converts the inverted values.
void WriteCmykJpeg(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& inks,
                   CmykForm form, bool progressive) {
    std::vector<std::uint8_t> stored = inks;
    if (form != CmykForm::Plain)
        for (auto& v : stored) v = static_cast<std::uint8_t>(255 - v);
    const J_COLOR_SPACE fileSpace = form == CmykForm::AdobeYcck ? JCS_YCCK : JCS_CMYK;
    WriteText(path,
              Encode({width, height, 4, JCS_CMYK, stored.data(), 95, progressive, fileSpace, form != CmykForm::Plain}));
}

// May cut inside the headers; a keepBytes beyond the end keeps the whole file.
void WriteTruncatedJpeg(const std::filesystem::path& path, const Picture& picture, std::size_t keepBytes) {
    WriteText(path, EncodeJpeg(picture).substr(0, keepBytes));
}

// Keeps all headers up to the first scan and half of what follows. With the scan header at 600,
// its length 12 and a file of 2614 bytes, the data begins at 614 and 1614 bytes are kept.
void WriteJpegCutInItsData(const std::filesystem::path& path, const Picture& picture) {
    const std::string jpeg = EncodeJpeg(picture);
    const std::size_t scan = jpeg.find("\xFF\xDA");
    if (scan == std::string::npos) throw std::runtime_error("no scan header found");
    const auto length = static_cast<std::size_t>((static_cast<unsigned char>(jpeg[scan + 2]) << 8) |
                                                 static_cast<unsigned char>(jpeg[scan + 3]));
    const std::size_t data = scan + 2 + length;
    WriteText(path, jpeg.substr(0, data + (jpeg.size() - data) / 2));
}

// The compressed data stays that of the real size. Each side has 16 bits in the header, so 5000 is
// written as 0x13, 0x88, and higher bits are lost.
std::string WithClaimedSize(std::string jpeg, int width, int height) {
    // Markers after SOI each carry a two-byte length; the frame header holds the sample
    // precision, then the height and the width, big-endian.
    std::size_t at = 2;
    while (at + 9 < jpeg.size()) {
        if (static_cast<unsigned char>(jpeg[at]) != 0xFF) throw std::runtime_error("no frame header found");
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            jpeg[at + 5] = static_cast<char>(height >> 8);
            jpeg[at + 6] = static_cast<char>(height & 0xFF);
            jpeg[at + 7] = static_cast<char>(width >> 8);
            jpeg[at + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
        const auto length = static_cast<std::size_t>(static_cast<unsigned char>(jpeg[at + 2])) << 8 |
                            static_cast<unsigned char>(jpeg[at + 3]);
        at += 2 + length;
    }
    throw std::runtime_error("no frame header found");
}

// Decodes the whole file to RGB, grey files included. Unlike DecodeRows it keeps libjpeg's
// handling of warnings, so a file cut in its data still gives a full-sized picture.
Picture DecodeJpeg(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error("cannot open " + path.string());
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    cinfo.err = InitErrors(errors);
    jpeg_create_decompress(&cinfo);
    Picture p;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        throw std::runtime_error(std::string("fixture decoding failed: ") + errors.message);
    }
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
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
    // libjpeg only reads from the stream, so closing it is left to this function on both ways out.
    std::fclose(file);
    return p;
}

// Combines a search of the raw bytes with libjpeg's reading of the header; no pixels are decoded.
JpegFacts ReadJpegFacts(const std::filesystem::path& path) {
    const std::string bytes = ReadText(path);
    JpegFacts facts;
    // The first frame marker names the coding process (C0 baseline, C2 progressive, ...).
    for (std::size_t i = 2; i + 1 < bytes.size(); ++i) {
        // C4, C8 and CC lie in the range of the frame markers but do not start a frame: they are
        // Huffman tables, a reserved code and arithmetic conditioning.
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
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
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    facts.width = static_cast<int>(cinfo.image_width);
    facts.height = static_cast<int>(cinfo.image_height);
    facts.components = cinfo.num_components;
    facts.ycbcr = cinfo.jpeg_color_space == JCS_YCbCr;
    facts.progressive = cinfo.progressive_mode != 0;
    // The step of the DC coefficient in table 0, which shows the quality: with libjpeg's standard
    // table it is 16 at quality 50 and 3 at 90. The pointer is null when the header defines no
    // such table.
    if (cinfo.quant_tbl_ptrs[0]) facts.quantScale = cinfo.quant_tbl_ptrs[0]->quantval[0];
    jpeg_destroy_decompress(&cinfo);
    return facts;
}

}  // namespace pm::test
