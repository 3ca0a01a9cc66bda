// The decoder of our own against libjpeg's whole decode: the pixels it gives must be
// libjpeg's byte for byte, and every file it cannot vouch for must be left to libjpeg.
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "images/sampled_decode.h"
#include "images/scaled_size.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"
#include "unusual_jpegs.h"

namespace pm {
namespace {

// The source columns and rows a target of width x height takes, as the scaler picks them.
SampledPixels Sampling(int sourceWidth, int sourceHeight, int width, int height) {
    SampledPixels wanted;
    // There is one entry for each target pixel, so an enlargement lists a source column more than
    // once: 8 columns from 4 give 0, 0, 1, 1, 2, 2, 3, 3.
    for (int x = 0; x < width; ++x) wanted.columns.push_back(NearestSourceIndex(x, width, sourceWidth));
    for (int y = 0; y < height; ++y) {
        const int row = NearestSourceIndex(y, height, sourceHeight);
        // A row is listed once however many target rows take it. The index never falls as y grows,
        // so comparing with the last entry is enough: 8 rows from 4 give just 0, 1, 2, 3.
        if (wanted.rows.empty() || wanted.rows.back() != row) wanted.rows.push_back(row);
    }
    return wanted;
}

// What one decode gave: its verdict, and the rows and pixels in the order the callback received
// them. The tests look at rows and pixels only after Done.
struct Outcome {
    SampledDecode decoded;
    std::vector<int> rows;
    std::vector<std::uint8_t> pixels;
};

Outcome Decode(const std::filesystem::path& file, const SampledPixels& wanted,
               DenseSampling dense = DenseSampling::Decoded, int parts = 1) {
    JpegReader reader(file);
    Outcome outcome;
    outcome.decoded = DecodeSampledPixels(
        reader, wanted,
        [&](int row, const std::uint8_t* rgb) {
            outcome.rows.push_back(row);
            outcome.pixels.insert(outcome.pixels.end(), rgb, rgb + wanted.columns.size() * 3);
        },
        dense, parts);
    return outcome;
}

// Picks the wanted pixels out of a whole decode, in the order in which Decode collects them, so
// the two vectors can be compared directly. It copies three bytes a pixel, so whole must have
// three channels even when the file is greyscale.
std::vector<std::uint8_t> LibjpegPixels(const test::Picture& whole, const SampledPixels& wanted) {
    std::vector<std::uint8_t> pixels;
    for (const int y : wanted.rows)
        for (const int x : wanted.columns) {
            const std::uint8_t* p = whole.at(x, y);
            pixels.insert(pixels.end(), p, p + 3);
        }
    return pixels;
}

// The first pixel where the own decoder's rows differ from libjpeg's, as "row R, column C,
// channel K: V here, W from libjpeg" in source coordinates; empty when they are the same.
std::string FirstDifference(const std::vector<std::uint8_t>& own, const std::vector<std::uint8_t>& libjpeg,
                            const SampledPixels& wanted) {
    if (own.size() != libjpeg.size())
        return std::to_string(own.size()) + " bytes given, " + std::to_string(libjpeg.size()) + " expected";
    const std::size_t rowBytes = wanted.columns.size() * 3;
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (own[i] == libjpeg[i]) continue;
        return "row " + std::to_string(wanted.rows[i / rowBytes]) + ", column " +
               std::to_string(wanted.columns[i % rowBytes / 3]) + ", channel " + std::to_string(i % 3) + ": " +
               std::to_string(own[i]) + " here, " + std::to_string(libjpeg[i]) + " from libjpeg";
    }
    return "";
}

struct Kind {
    const char* what;
    test::Picture (*picture)();
    test::JpegForm form;
};

void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.what; }

test::Picture Colour() { return test::PatternPicture(333, 251, 21); }
test::Picture Grey() { return test::GreyPatternPicture(333, 251, 22); }

test::JpegForm As(void (*change)(test::JpegForm&)) {
    test::JpegForm form;
    change(form);
    return form;
}

const Kind kKindsItTakes[] = {
    {"4_2_0", Colour, {}},
    {"4_2_2", Colour, As([](auto& f) { f.lumaV = 1; })},
    {"4_4_4", Colour, As([](auto& f) { f.lumaH = f.lumaV = 1; })},
    {"greyscale", Grey, {}},
    {"stored_as_RGB", Colour, As([](auto& f) { f.storedRgb = true, f.lumaH = f.lumaV = 1; })},
    {"a_restart_marker_after_every_MCU", Colour, As([](auto& f) { f.restartInterval = 1; })},
    {"restart_markers_every_7_MCUs", Colour, As([](auto& f) { f.restartInterval = 7; })},
    {"greyscale_with_restart_markers", Grey, As([](auto& f) { f.restartInterval = 5; })},
    // 21 MCUs to a row: intervals that end inside rows, so parts do too.
    {"restart_markers_every_5_MCUs_across_rows", Colour, As([](auto& f) { f.restartInterval = 5; })},
    {"restart_markers_every_40_MCUs_4_4_4", Colour, As([](auto& f) { f.lumaH = f.lumaV = 1, f.restartInterval = 40; })},
    {"restart_markers_every_3_MCUs_4_2_2", Colour, As([](auto& f) { f.lumaV = 1, f.restartInterval = 3; })},
    {"Huffman_tables_made_for_the_picture", Colour, As([](auto& f) { f.optimizeCoding = true; })},
    {"quality_100", Colour, As([](auto& f) { f.quality = 100; })},
    {"quality_3_steps_above_255", Colour, As([](auto& f) { f.quality = 3, f.forceBaseline = false; })},
    {"5_x_3_chroma_3_samples_across", [] { return test::PatternPicture(5, 3, 23); }, {}},
    {"one_pixel", [] { return test::PatternPicture(1, 1, 24); }, As([](auto& f) { f.lumaH = f.lumaV = 1; })},
    {"17_x_9_4_2_2", [] { return test::PatternPicture(17, 9, 25); }, As([](auto& f) { f.lumaV = 1; })},
    {"tall_33_x_161", [] { return test::PatternPicture(33, 161, 26); }, {}},
    {"whole_MCUs_64_x_48", [] { return test::PatternPicture(64, 48, 27); }, {}},
    // A photograph's worth of blocks, as a camera writes them: 6 megapixels at quality 92
    // with tables made for the picture, and 4:2:2 with a restart marker every row of MCUs.
    {"photo_3000_x_2000", [] { return test::PhotoLikePicture(3000, 2000, 28); },
     As([](auto& f) { f.quality = 92, f.optimizeCoding = true; })},
    {"photo_4_2_2_with_restarts", [] { return test::PhotoLikePicture(2000, 1500, 29); },
     As([](auto& f) { f.quality = 95, f.lumaV = 1, f.restartInterval = 125; })},
    // Progressive files: libjpeg decodes the scans, the blocks are transformed here.
    {"progressive_4_2_0", Colour, As([](auto& f) { f.progressive = true; })},
    {"progressive_4_2_2_with_restarts", Colour,
     As([](auto& f) { f.progressive = true, f.lumaV = 1, f.restartInterval = 3; })},
    {"progressive_4_4_4_quality_100", Colour,
     As([](auto& f) { f.progressive = true, f.lumaH = f.lumaV = 1, f.quality = 100; })},
    {"progressive_greyscale", Grey, As([](auto& f) { f.progressive = true; })},
    {"progressive_stored_as_RGB", Colour,
     As([](auto& f) { f.progressive = true, f.storedRgb = true, f.lumaH = f.lumaV = 1; })},
    {"progressive_5_x_3", [] { return test::PatternPicture(5, 3, 34); }, As([](auto& f) { f.progressive = true; })},
    {"progressive_photo", [] { return test::PhotoLikePicture(2000, 1500, 35); },
     As([](auto& f) { f.progressive = true, f.quality = 92; })},
    // Scripts of other encoders: spectral selection alone with a DC scan for each
    // component; successive approximation three bits deep, with a restart marker every
    // two MCUs (every two blocks in the AC scans); narrow bands of one coefficient.
    {"progressive_spectral_selection_alone", Colour, As([](auto& f) {
         f.progressive = true;
         f.scans = {{{0}, 0, 0, 0, 0},  {{1}, 0, 0, 0, 0},  {{2}, 0, 0, 0, 0}, {{0}, 1, 5, 0, 0},
                    {{2}, 1, 63, 0, 0}, {{1}, 1, 63, 0, 0}, {{0}, 6, 63, 0, 0}};
     })},
    {"progressive_three_bits_refined_4_2_2_with_restarts", Colour, As([](auto& f) {
         f.progressive = true, f.lumaV = 1, f.restartInterval = 2;
         f.scans = {{{0, 1, 2}, 0, 0, 0, 2}, {{0}, 1, 2, 0, 3},       {{0}, 3, 63, 0, 3}, {{1}, 1, 63, 0, 2},
                    {{2}, 1, 63, 0, 0},      {{0, 1, 2}, 0, 0, 2, 1}, {{0}, 1, 63, 3, 2}, {{1}, 1, 63, 2, 1},
                    {{0}, 1, 63, 2, 1},      {{0}, 1, 63, 1, 0},      {{1}, 1, 63, 1, 0}, {{0, 1, 2}, 0, 0, 1, 0}};
     })},
    {"progressive_greyscale_narrow_bands", Grey, As([](auto& f) {
         f.progressive = true;
         f.scans = {{{0}, 0, 0, 0, 1},   {{0}, 1, 1, 0, 0}, {{0}, 2, 2, 0, 0}, {{0}, 3, 9, 0, 1},
                    {{0}, 10, 63, 0, 0}, {{0}, 3, 9, 1, 0}, {{0}, 0, 0, 1, 0}};
     })},
    // Smooth light over a large picture: long runs of blocks whose bands are all zero.
    {"progressive_smooth_long_runs_of_empty_blocks",
     [] {
         test::Picture p{1600, 1200, 3, {}};
         for (int y = 0; y < p.height; ++y)
             for (int x = 0; x < p.width; ++x)
                 for (int c = 0; c < 3; ++c)
                     p.pixels.push_back(static_cast<std::uint8_t>(60 + c * 40 + x / 40 + y / 60));
         return p;
     },
     As([](auto& f) { f.progressive = true, f.quality = 75; })},
};

class SampledDecodeOfKind : public testing::TestWithParam<Kind> {};

// A single scan with restart markers is read in one part and in several, which must give
// the same pixels.
constexpr int kPartsOfRestartScans[] = {1, 2, 3, 7};

// The own decoder's pixels for several samplings of file, against libjpeg's whole decode,
// read in each number of parts given.
void ExpectLibjpegsPixels(const std::filesystem::path& file, std::span<const int> partsList = kPartsOfRestartScans) {
    const test::Picture whole = test::DecodeJpeg(file);
    const int w = whole.width;
    const int h = whole.height;
    // Most rows and columns passed over, a few, none, and each taken twice.
    const int widths[] = {1, 3, std::max(1, w / 20), std::max(1, w / 2), std::max(1, w - 1), w, 2 * w};
    for (const int width : widths) {
        const int height = std::max<int>(1, static_cast<int>(ScaledHeight(w, h, width)));
        SCOPED_TRACE("to " + std::to_string(width) + " x " + std::to_string(height));
        const SampledPixels wanted = Sampling(w, h, width, height);
        for (const int parts : partsList) {
            SCOPED_TRACE("in " + std::to_string(parts) + " parts");
            const Outcome outcome = Decode(file, wanted, DenseSampling::Decoded, parts);
            ASSERT_EQ(outcome.decoded, SampledDecode::Done);
            EXPECT_EQ(outcome.rows, wanted.rows);
            EXPECT_EQ(FirstDifference(outcome.pixels, LibjpegPixels(whole, wanted), wanted), "");
        }
    }
}

TEST_P(SampledDecodeOfKind, GivesLibjpegsPixels) {
    const Kind& kind = GetParam();
    test::TempFolder dir;
    const auto file = dir / "picture.jpg";
    test::WriteText(file, test::EncodeJpegAs(kind.picture(), kind.form));
    const bool inParts = kind.form.restartInterval != 0 && !kind.form.progressive;
    ExpectLibjpegsPixels(file, inParts ? std::span<const int>(kPartsOfRestartScans) : std::span<const int>({1}));
}

// Where the restart markers of a file libjpeg wrote begin, first to last.
std::vector<std::size_t> RestartMarkers(const std::string& jpeg) {
    std::vector<std::size_t> markers;
    for (std::size_t at = jpeg.find("\xFF\xDA"); at + 1 < jpeg.size(); ++at) {
        const auto code = static_cast<unsigned char>(jpeg[at + 1]);
        if (static_cast<unsigned char>(jpeg[at]) == 0xFF && code >= 0xD0 && code <= 0xD7) markers.push_back(at);
    }
    return markers;
}

// Fill bytes may stand before a restart marker, in a clean file: every part takes them.
TEST(SampledDecode, ReadsFillBytesBeforeRestartMarkersInParts) {
    std::string jpeg =
        test::EncodeJpegAs(test::PatternPicture(160, 120, 37), As([](auto& f) { f.restartInterval = 4; }));
    const std::vector<std::size_t> markers = RestartMarkers(jpeg);
    ASSERT_GT(markers.size(), 8u);
    for (auto at = markers.rbegin(); at != markers.rend(); ++at) jpeg.insert(*at, "\xFF\xFF");
    test::TempFolder dir;
    const auto file = dir / "picture.jpg";
    test::WriteText(file, jpeg);
    ExpectLibjpegsPixels(file);
}

INSTANTIATE_TEST_SUITE_P(KindsItTakes, SampledDecodeOfKind, testing::ValuesIn(kKindsItTakes),
                         [](const testing::TestParamInfo<Kind>& row) { return std::string(row.param.what); });

// Bytes of a clean file with one change in its picture data.
std::string Changed(std::string jpeg, const std::function<void(std::string&, std::size_t data)>& change) {
    // Finds the start-of-scan marker. The two bytes after it hold the header's length, high byte
    // first and counting themselves, so the picture data begins at scan + 2 + length. The casts
    // keep bytes above 127 from turning negative where char is signed.
    const std::size_t scan = jpeg.find("\xFF\xDA");
    const auto length = static_cast<std::size_t>((static_cast<unsigned char>(jpeg[scan + 2]) << 8) |
                                                 static_cast<unsigned char>(jpeg[scan + 3]));
    change(jpeg, scan + 2 + length);
    return jpeg;
}

// Where scan n (from 0) of a progressive file libjpeg wrote begins: its tables, which
// libjpeg writes before each scan, then its header.
std::size_t ScanStart(const std::string& jpeg, int n) {
    std::size_t sos = jpeg.find("\xFF\xDA");
    for (int i = 0; i < n; ++i) sos = jpeg.find("\xFF\xDA", sos + 2);
    const std::size_t tables = jpeg.rfind("\xFF\xC4", sos);
    return tables != std::string::npos && tables > jpeg.rfind("\xFF\xDA", sos - 1) ? tables : sos;
}

std::string Segment(int marker, const std::string& body) {
    const std::size_t length = body.size() + 2;
    return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                       static_cast<char>(length & 0xFF)} +
           body;
}

// Segments a clean file may hold between its scans: the own decoder reads past them as
// libjpeg does. A quantisation table defined again after every component's first scan
// changes nothing: libjpeg latched the tables as those scans began.
TEST(SampledDecode, ReadsProgressiveFilesWithSegmentsBetweenScans) {
    const std::string jpeg =
        test::EncodeJpegAs(test::PatternPicture(160, 120, 36), As([](auto& f) { f.progressive = true; }));
    const std::string flat = std::string(1, '\x00') + std::string(64, '\x01') + '\x01' + std::string(64, '\x01');
    const struct {
        const char* what;
        std::string jpeg;
    } cases[] = {
        {"a comment", std::string(jpeg).insert(ScanStart(jpeg, 4), Segment(0xFE, "between"))},
        {"an Exif block", std::string(jpeg).insert(ScanStart(jpeg, 2), Segment(0xE1, std::string("Exif\0\0", 6)))},
        {"fill bytes before a marker", std::string(jpeg).insert(ScanStart(jpeg, 3), "\xFF\xFF")},
        {"quantisation tables defined again", std::string(jpeg).insert(ScanStart(jpeg, 5), Segment(0xDB, flat))},
    };
    test::TempFolder dir;
    const auto file = dir / "picture.jpg";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteText(file, c.jpeg);
        ExpectLibjpegsPixels(file);
    }
}

TEST(SampledDecode, LeavesADenseSamplingToLibjpegUnlessAsked) {
    test::TempFolder dir;
    const auto file = dir / "picture.jpg";
    test::WriteText(file, test::EncodeJpegAs(test::PatternPicture(640, 480, 33), {}));
    // A tenth of the width needs every block row and most block columns; a twentieth
    // leaves most blocks unneeded.
    EXPECT_EQ(Decode(file, Sampling(640, 480, 64, 48), DenseSampling::LeftToLibjpeg).decoded,
              SampledDecode::LeftToLibjpeg);
    // The same file and sampling are decoded when asked for, so the refusal above is due to
    // density alone.
    EXPECT_EQ(Decode(file, Sampling(640, 480, 64, 48), DenseSampling::Decoded).decoded, SampledDecode::Done);
    // With a step of 20 the columns taken are 10, 30, 50, 70 and so on, in luminance blocks 1, 3,
    // 6, 8: 32 of the 80 across. The step of 10 above touches 64 of them.
    EXPECT_EQ(Decode(file, Sampling(640, 480, 32, 24), DenseSampling::LeftToLibjpeg).decoded, SampledDecode::Done);
}

TEST(SampledDecode, LeavesOtherFilesAndAnythingUnusualToLibjpeg) {
    const test::Picture colour = test::PatternPicture(96, 64, 31);
    const auto as = [](auto change) {
        test::JpegForm form;
        change(form);
        return form;
    };
    const std::string clean = test::EncodeJpegAs(colour, {});
    const std::string restarts = test::EncodeJpegAs(colour, as([](auto& f) { f.restartInterval = 2; }));
    const std::size_t firstRestart = restarts.find("\xFF\xD0");
    ASSERT_NE(firstRestart, std::string::npos);
    const std::size_t end = clean.size() - 2;  // the end-of-image marker
    // White at quality 90 has DC coefficients of 339 against a step of 3: a step of 200
    // gives values beyond 16 bits, where libjpeg's SIMD code overflows.
    test::Picture white{64, 64, 3, std::vector<std::uint8_t>(64 * 64 * 3, 255)};
    const auto withDcStep = [&white](std::uint8_t step) {
        std::string jpeg = test::EncodeJpegAs(white, {});
        jpeg[jpeg.find("\xFF\xDB") + 5] = static_cast<char>(step);
        return jpeg;
    };
    const struct {
        const char* what;
        std::string jpeg;
    } cases[] = {
        // Scans left out give some coefficients only in part, and libjpeg then smooths
        // the blocks across their neighbours.
        {"progressive, its last scans left out",
         [&] {
             const std::string jpeg = test::EncodeJpegAs(colour, as([](auto& f) { f.progressive = true; }));
             std::size_t scan = 0;
             for (int i = 0; i < 3; ++i) scan = jpeg.find("\xFF\xDA", scan + 1);
             return jpeg.substr(0, scan) + "\xFF\xD9";
         }()},
        {"progressive, damaged in a later scan",
         [&] {
             std::string jpeg = test::EncodeJpegAs(colour, as([](auto& f) { f.progressive = true; }));
             const std::size_t scan = jpeg.find("\xFF\xDA", jpeg.find("\xFF\xDA") + 1);
             jpeg.insert(scan + 20, "\xFF\xD3");
             return jpeg;
         }()},
        {"progressive, a scan coded twice",
         [&] {
             const std::string jpeg = test::EncodeJpegAs(colour, as([](auto& f) { f.progressive = true; }));
             const std::size_t second = ScanStart(jpeg, 1);
             return std::string(jpeg).insert(second, jpeg.substr(second, ScanStart(jpeg, 2) - second));
         }()},
        {"progressive, a byte before a marker between scans",
         [&] {
             const std::string jpeg = test::EncodeJpegAs(colour, as([](auto& f) { f.progressive = true; }));
             return std::string(jpeg).insert(ScanStart(jpeg, 3), "\x55");
         }()},
        {"progressive, a JFIF block between scans",
         [&] {
             const std::string jpeg = test::EncodeJpegAs(colour, as([](auto& f) { f.progressive = true; }));
             return std::string(jpeg).insert(ScanStart(jpeg, 3),
                                             Segment(0xE0, std::string("JFIF\0\x02\x01\0\0\x01\0\x01\0\0", 14)));
         }()},
        {"progressive, a restart marker out of turn",
         [&] {
             std::string jpeg =
                 test::EncodeJpegAs(colour, as([](auto& f) { f.progressive = true, f.restartInterval = 2; }));
             jpeg[jpeg.find("\xFF\xD1", ScanStart(jpeg, 4)) + 1] = '\xD4';
             return jpeg;
         }()},
        {"progressive, its end-of-image marker missing",
         [&] {
             const std::string jpeg = test::EncodeJpegAs(colour, as([](auto& f) { f.progressive = true; }));
             return jpeg.substr(0, jpeg.size() - 2);
         }()},
        {"arithmetic coding", test::EncodeJpegAs(colour, as([](auto& f) { f.arithmetic = true; }))},
        {"4:4:0", test::EncodeSampledJpeg(colour, 1, 2)},
        {"4:1:1", test::EncodeSampledJpeg(colour, 4, 1)},
        {"chroma 2 samples across", test::EncodeJpegAs(test::PatternPicture(4, 4, 32), {})},
        {"cut in its data", clean.substr(0, clean.size() * 2 / 3)},
        {"no end-of-image marker", clean.substr(0, end)},
        {"a marker in the data",
         Changed(clean, [](std::string& j, std::size_t data) { j.insert(data + 40, "\xFF\xD9"); })},
        {"a byte left before the end", Changed(clean, [end](std::string& j, std::size_t) { j.insert(end, "\x55"); })},
        {"a comment before the end",
         Changed(clean, [end](std::string& j, std::size_t) { j.insert(end, std::string("\xFF\xFE\x00\x04hi", 6)); })},
        {"a restart marker out of turn",
         Changed(restarts, [firstRestart](std::string& j, std::size_t) { j[firstRestart + 1] = '\xD3'; })},
        {"a restart marker missing",
         Changed(restarts, [firstRestart](std::string& j, std::size_t) { j.erase(firstRestart, 2); })},
        {"a restart marker twice",
         Changed(restarts, [firstRestart](std::string& j, std::size_t) { j.insert(firstRestart, "\xFF\xD0"); })},
        {"the last restart marker out of turn",
         [&restarts] {
             std::string jpeg = restarts;
             const std::size_t last = RestartMarkers(jpeg).back();
             jpeg[last + 1] = jpeg[last + 1] == '\xD7' ? '\xD6' : '\xD7';
             return jpeg;
         }()},
        {"data reaching a restart marker early", test::WithRestartReachedEarly(restarts, 5, 3)},
        {"a byte left before a restart marker",
         Changed(restarts, [firstRestart](std::string& j, std::size_t) { j.insert(firstRestart, "\x55"); })},
        {"a fill byte before a data byte, with restart markers", test::WithFillBeforeData(restarts)},
        {"a marker in the data of a restart interval",
         Changed(restarts, [](std::string& j, std::size_t data) { j.insert(data + 3, "\xFF\xD9"); })},
        {"with restart markers, cut in its data", restarts.substr(0, restarts.size() * 2 / 3)},
        {"with restart markers, no end-of-image marker", restarts.substr(0, restarts.size() - 2)},
        {"a coefficient beyond 16 bits (step 200)", withDcStep(200)},
        {"samples below -512, where libjpeg's C code gives white", test::BeyondSampleRangeJpeg(true)},
        {"samples above 511, where libjpeg's C code gives black", test::BeyondSampleRangeJpeg(false)},
        {"an MCU of 16 blocks, which libjpeg refuses", test::OversizedMcuJpeg()},
        {"a fill byte before a data byte", test::WithFillBeforeData(clean)},
        {"a Huffman table whose codes do not fit their lengths",
         [&clean] {
             // Three codes of one bit: more than one bit can tell apart.
             std::string jpeg = clean;
             const std::size_t counts = jpeg.find("\xFF\xC4") + 5;
             jpeg[counts] = static_cast<char>(jpeg[counts] + 3);
             jpeg[counts + 2] = static_cast<char>(jpeg[counts + 2] - 3);
             return jpeg;
         }()},
        {"a code no table holds", Changed(clean,
                                          [](std::string& j, std::size_t data) {
                                              std::string ones;
                                              for (int i = 0; i < 12; ++i) ones += std::string("\xFF\x00", 2);
                                              j.replace(data + 10, ones.size(), ones);
                                          })},
    };
    test::TempFolder dir;
    const auto file = dir / "picture.jpg";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteText(file, c.jpeg);
        for (const int width : {2, 40}) {
            JpegReader reader(file);
            const SampledPixels wanted = Sampling(
                reader.size().width, reader.size().height, width,
                std::max<int>(1, static_cast<int>(ScaledHeight(reader.size().width, reader.size().height, width))));
            // A file read in parts is left just as one read in one part.
            for (const int parts : kPartsOfRestartScans) {
                SCOPED_TRACE("in " + std::to_string(parts) + " parts");
                EXPECT_EQ(Decode(file, wanted, DenseSampling::Decoded, parts).decoded, SampledDecode::LeftToLibjpeg);
            }
        }
    }
}

}  // namespace
}  // namespace pm
