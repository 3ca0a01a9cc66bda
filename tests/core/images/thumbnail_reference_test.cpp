// The streaming scaler against the plain way: decode the whole picture, sample every
// pixel, encode. The files must be the same byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <thread>
#include <vector>

#include "images/thumbnail.h"
#include "platform/error.h"
#include "reference_scaling.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"
#include "unusual_jpegs.h"

namespace pm {
namespace {

// Takes the height as an argument instead of deriving it, so a caller decides which size is
// expected. Quality 90 has to match what the scaler writes, or no comparison of bytes could
// succeed.
std::string ReferenceThumbnail(const std::filesystem::path& source, int width, int height) {
    return test::EncodeJpeg(test::SampleWhole(test::DecodeJpeg(source), width, height), 90);
}

TEST(ThumbnailReference, MatchesAWholeDecodeFollowedBySampling) {
    struct Case {
        const char* what;
        test::Picture picture;
        bool progressive;
        // The height goes only to the reference; GenerateThumbnail works out its own from the
        // width. For 333x217 at 101 that is 65.8, so 66, and any other result shows up as
        // different bytes.
        int width, height;
    } cases[] = {
        {"4:3 shrunk", test::PatternPicture(640, 480, 1), false, 200, 150},
        {"4:3 to an odd size", test::PatternPicture(640, 480, 2), false, 54, 40},
        {"portrait", test::PatternPicture(480, 640, 3), false, 200, 267},
        {"sides not a multiple of 16", test::PatternPicture(333, 217, 4), false, 101, 66},
        {"enlarged", test::PatternPicture(100, 75, 5), false, 233, 175},
        {"one pixel", test::PatternPicture(1, 1, 6), false, 9, 9},
        {"a single row kept", test::PatternPicture(500, 10, 7), false, 50, 1},
        {"progressive", test::PatternPicture(640, 480, 8), true, 200, 150},
        {"greyscale", test::GreyPatternPicture(300, 200, 9), false, 120, 80},
        {"greyscale progressive", test::GreyPatternPicture(300, 200, 10), true, 450, 300},
    };
    test::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto source = dir / "source.jpg";
        // Each case overwrites the same source and destination, so the files have to be written
        // and compared within one pass of the loop.
        test::WriteJpeg(source, c.picture, 85, c.progressive);
        GenerateThumbnail(c.width, source, dir / "t.jpg");
        EXPECT_EQ(test::ReadText(dir / "t.jpg"), ReferenceThumbnail(source, c.width, c.height));
    }
}

// Every stored form a camera or an editor writes, and the forms and damage where
// libjpeg's own row skipping goes wrong, each scaled to several widths: to a small fraction
// of its rows (most rows skipped), to a few rows short of all of them, to its own width
// (every row read) and enlarged. Skipping must give the file reading every row gives.
struct SkippingCase {
    const char* what;
    std::function<std::string()> jpeg;
    bool plainDecode;  // also held against a whole decode followed by sampling
    std::vector<int> widths;
};

void PrintTo(const SkippingCase& c, std::ostream* os) { *os << c.what; }

const test::Picture& Colour() {
    static const test::Picture picture = test::PatternPicture(333, 251, 14);
    return picture;
}
const test::Picture& Grey() {
    static const test::Picture picture = test::GreyPatternPicture(333, 251, 16);
    return picture;
}

std::vector<int> ColourWidths() { return {1, 17, 100, 200, 320, 333, 500}; }
// Every width up to the picture's own, for the forms where some widths once went wrong.
std::vector<int> EveryWidthTo(int last) {
    std::vector<int> widths;
    for (int w = 1; w <= last; ++w) widths.push_back(w);
    return widths;
}

std::function<std::string()> Sampled(int h, int v, bool progressive = false) {
    return [h, v, progressive] { return test::EncodeSampledJpeg(Colour(), h, v, progressive); };
}
std::function<std::string()> WithFactors(test::Picture (*picture)(), std::vector<test::Factors> factors) {
    return [picture, factors] {
        test::JpegForm form;
        form.factors = factors;
        return test::EncodeJpegAs(picture(), form);
    };
}
std::function<std::string()> Cmyk(test::CmykForm form, bool progressive) {
    return [form, progressive] {
        test::TempFolder dir;
        test::WriteCmykJpeg(dir / "cmyk.jpg", Colour().width, Colour().height,
                            test::InkPatternPicture(Colour().width, Colour().height, 14).pixels, form, progressive);
        return test::ReadText(dir / "cmyk.jpg");
    };
}

test::Picture Small160() { return test::PatternPicture(160, 120, 18); }
test::Picture SmallGrey160() { return test::GreyPatternPicture(160, 120, 19); }
test::Picture Narrow4() { return test::PatternPicture(4, 100, 20); }
test::Picture Narrow3() { return test::PatternPicture(3, 200, 21); }

std::string DamagedRestarts() {
    test::JpegForm form;
    form.restartInterval = 2;
    // In the sixth row of MCUs: skipped over at most widths.
    return test::WithRestartReachedEarly(test::EncodeJpegAs(test::PatternPicture(160, 120, 22), form), 25, 9);
}

const SkippingCase kSkippingCases[] = {
    {"s4_2_0", Sampled(2, 2), true, ColourWidths()},
    {"s4_2_2", Sampled(2, 1), true, ColourWidths()},
    {"s4_4_0", Sampled(1, 2), true, ColourWidths()},
    {"s4_4_4", Sampled(1, 1), true, ColourWidths()},
    {"s4_1_1", Sampled(4, 1), true, ColourWidths()},
    {"s4_2_0_progressive", Sampled(2, 2, true), true, ColourWidths()},
    {"s4_2_2_progressive", Sampled(2, 1, true), true, ColourWidths()},
    {"tall_narrow_odd_sides",
     [] { return test::EncodeJpeg(test::PatternPicture(61, 400, 15), 85); },
     true,
     {3, 9, 30, 60, 61}},
    {"greyscale", [] { return test::EncodeJpeg(Grey(), 85); }, true, ColourWidths()},
    {"greyscale_progressive", [] { return test::EncodeJpeg(Grey(), 85, true); }, true, ColourWidths()},
    {"Adobe_CMYK", Cmyk(test::CmykForm::AdobeInverted, false), false, ColourWidths()},
    {"Adobe_YCCK", Cmyk(test::CmykForm::AdobeYcck, false), false, ColourWidths()},
    {"CMYK_progressive", Cmyk(test::CmykForm::Plain, true), false, ColourWidths()},
    // libjpeg skips rows of these wrongly.
    {"s4_1_0_luma_4x2", WithFactors(Small160, {{4, 2}, {1, 1}, {1, 1}}), true, EveryWidthTo(160)},
    {"luma_1x3", WithFactors(Small160, {{1, 3}, {1, 1}, {1, 1}}), true, EveryWidthTo(160)},
    {"luma_1x4", WithFactors(Small160, {{1, 4}, {1, 1}, {1, 1}}), true, EveryWidthTo(160)},
    {"luma_2x3", WithFactors(Small160, {{2, 3}, {1, 1}, {1, 1}}), true, EveryWidthTo(160)},
    {"luma_2x4", WithFactors(Small160, {{2, 4}, {1, 1}, {1, 1}}), true, EveryWidthTo(160)},
    {"luma_3x2", WithFactors(Small160, {{3, 2}, {1, 1}, {1, 1}}), true, EveryWidthTo(160)},
    {"greyscale_factors_2x2", WithFactors(SmallGrey160, {{2, 2}}), true, EveryWidthTo(160)},
    {"greyscale_factors_1x2", WithFactors(SmallGrey160, {{1, 2}}), true, EveryWidthTo(160)},
    {"s4_2_0_four_pixels_wide", WithFactors(Narrow4, {{2, 2}, {1, 1}, {1, 1}}), true, EveryWidthTo(12)},
    {"s4_2_0_three_pixels_wide", WithFactors(Narrow3, {{2, 2}, {1, 1}, {1, 1}}), true, EveryWidthTo(9)},
    {"damaged_data_reaching_a_restart_marker_early", DamagedRestarts, true, EveryWidthTo(160)},
    // Left by the decoder of our own to libjpeg.
    {"fill_byte_before_a_data_byte",
     [] { return test::WithFillBeforeData(test::EncodeJpegAs(test::PatternPicture(160, 120, 23), {})); }, true,
     EveryWidthTo(160)},
    {"samples_below_the_range", [] { return test::BeyondSampleRangeJpeg(true); }, true, EveryWidthTo(80)},
    {"samples_above_the_range", [] { return test::BeyondSampleRangeJpeg(false); }, true, EveryWidthTo(80)},
};

class ThumbnailSkipping : public testing::TestWithParam<SkippingCase> {};

TEST_P(ThumbnailSkipping, SkippingTheRowsSamplingPassesOverGivesTheSameFile) {
    const SkippingCase& c = GetParam();
    test::TempFolder dir;
    const auto source = dir / "source.jpg";
    test::WriteText(source, c.jpeg());
    for (const int width : c.widths) {
        SCOPED_TRACE("to " + std::to_string(width));
        const PictureSize made = ScalePicture(source, dir / "skipped.jpg", width, {UnsampledRows::Skip});
        ScalePicture(source, dir / "decoded.jpg", width, {UnsampledRows::Decode});
        const std::string skipped = test::ReadText(dir / "skipped.jpg");
        EXPECT_EQ(skipped, test::ReadText(dir / "decoded.jpg"));
        if (c.plainDecode) {
            EXPECT_EQ(skipped, ReferenceThumbnail(source, made.width, made.height));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ThumbnailSkipping, testing::ValuesIn(kSkippingCases),
                         [](const testing::TestParamInfo<SkippingCase>& row) { return std::string(row.param.what); });

TEST(ThumbnailReference, AFileLibjpegRefusesIsRefusedAtEveryWidth) {
    // The decoder of our own could read this file, and once gave a thumbnail of it at
    // widths small enough for it to take them.
    test::TempFolder dir;
    test::WriteText(dir / "mcu.jpg", test::OversizedMcuJpeg());
    for (const int width : {2, 20, 600}) {
        for (const UnsampledRows unsampled : {UnsampledRows::Skip, UnsampledRows::Decode}) {
            SCOPED_TRACE(std::to_string(width) + (unsampled == UnsampledRows::Skip ? ", skipping" : ""));
            try {
                ScalePicture(dir / "mcu.jpg", dir / "t.jpg", width, {unsampled});
                ADD_FAILURE() << "no error";
            } catch (const Error& e) {
                EXPECT_NE(std::string(e.what()).find("Sampling factors too large for interleaved scan"),
                          std::string::npos)
                    << e.what();
            }
            EXPECT_FALSE(std::filesystem::exists(dir / "t.jpg"));
        }
    }
}

// libjpeg-turbo reads the switch for its SIMD code once in each thread.
template <typename Work>
void OnAThreadWithoutSimd(Work work) {
    ::setenv("JSIMD_FORCENONE", "1", 1);
    std::thread thread(work);
    thread.join();
    ::unsetenv("JSIMD_FORCENONE");
}

TEST(ThumbnailReference, SamplesWhereLibjpegsBuildsDifferComeFromLibjpegItself) {
    // Without SIMD code libjpeg gives white for samples below -512 and black above 511;
    // with it, black and white. Either way the thumbnail is libjpeg's.
    test::TempFolder dir;
    for (const bool low : {true, false}) {
        SCOPED_TRACE(low ? "below the range" : "above the range");
        const auto source = dir / "block.jpg";
        test::WriteText(source, test::BeyondSampleRangeJpeg(low));
        // 2 pixels across take pixel 20, 20, in the one block that is not plain grey.
        OnAThreadWithoutSimd([&] {
            EXPECT_EQ(test::DecodeJpeg(source).at(20, 20)[0], low ? 255 : 0);
            ScalePicture(source, dir / "c-skipped.jpg", 2, {UnsampledRows::Skip});
            ScalePicture(source, dir / "c-decoded.jpg", 2, {UnsampledRows::Decode});
        });
        EXPECT_EQ(test::ReadText(dir / "c-skipped.jpg"), test::ReadText(dir / "c-decoded.jpg"));
        ScalePicture(source, dir / "skipped.jpg", 2, {UnsampledRows::Skip});
        ScalePicture(source, dir / "decoded.jpg", 2, {UnsampledRows::Decode});
        EXPECT_EQ(test::ReadText(dir / "skipped.jpg"), test::ReadText(dir / "decoded.jpg"));
    }
}

// The height follows from 2 * 240 / 320 = 1.5, rounded to 2. Each result row then stands for 120
// source rows and is taken from the middle of them, which gives 60 and 180.
TEST(ThumbnailReference, AFileCutBelowTheLastSampledRowIsStillRefused) {
    // 2 pixels across take rows 60 and 180 of the 240, so every row the cuts remove
    // (below about row 190, where the block row of row 180 ends) is one the scaler skips.
    test::TempFolder dir;
    const std::string whole = test::EncodeJpeg(test::PatternPicture(320, 240, 17));
    for (const std::size_t keep : {whole.size() * 85 / 100, whole.size() * 95 / 100}) {
        test::WriteText(dir / "cut.jpg", whole.substr(0, keep));
        // Both modes have to refuse the file. Skipping is the critical one, because no pixel it
        // needs lies in the missing part.
        for (const UnsampledRows unsampled : {UnsampledRows::Skip, UnsampledRows::Decode}) {
            SCOPED_TRACE(std::to_string(keep) + " bytes kept" + (unsampled == UnsampledRows::Skip ? ", skipping" : ""));
            try {
                ScalePicture(dir / "cut.jpg", dir / "t.jpg", 2, {unsampled});
                // Records the failure without leaving the test, so the remaining cuts and modes
                // still run.
                ADD_FAILURE() << "no error";
            } catch (const Error& e) {
                // This is libjpeg's own wording for a warning, after which it would fill in the
                // rest and carry on. Finding it in an Error shows that the scaler treats the
                // warning as a failure.
                EXPECT_NE(std::string(e.what()).find("Premature end of JPEG file"), std::string::npos) << e.what();
            }
            // The failure comes after the sampled rows could be read, so this also checks that no
            // partly finished result is left at the destination.
            EXPECT_FALSE(std::filesystem::exists(dir / "t.jpg"));
        }
    }
}

TEST(ThumbnailReference, ProgressiveAndBaselineOfOnePictureGiveTheSameThumbnail) {
    // Both forms hold the same quantised coefficients, so they decode to the same pixels.
    test::TempFolder dir;
    const test::Picture picture = test::PatternPicture(400, 300, 11);
    test::WriteJpeg(dir / "baseline.jpg", picture, 90, false);
    test::WriteJpeg(dir / "progressive.jpg", picture, 90, true);
    // Without this check the test would prove nothing if the fixture wrote two baseline files.
    ASSERT_TRUE(test::ReadJpegFacts(dir / "progressive.jpg").progressive);
    GenerateThumbnail(150, dir / "baseline.jpg", dir / "b.jpg");
    GenerateThumbnail(150, dir / "progressive.jpg", dir / "p.jpg");
    EXPECT_EQ(test::ReadText(dir / "b.jpg"), test::ReadText(dir / "p.jpg"));
}

// The order a, b, a matters: anything kept from decoding b, or a result remembered from the first
// call, could show up in the third one.
TEST(ThumbnailReference, EachCallDecodesAfreshAndGivesTheSameFile) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "a.jpg", test::PatternPicture(320, 240, 12));
    test::WriteJpeg(dir / "b.jpg", test::PatternPicture(320, 240, 13));
    GenerateThumbnail(80, dir / "a.jpg", dir / "a1.jpg");
    GenerateThumbnail(80, dir / "b.jpg", dir / "b1.jpg");
    GenerateThumbnail(80, dir / "a.jpg", dir / "a2.jpg");
    EXPECT_EQ(test::ReadText(dir / "a1.jpg"), test::ReadText(dir / "a2.jpg"));
    // Makes sure the two sources really give different thumbnails; otherwise the equality above
    // would say little.
    EXPECT_NE(test::ReadText(dir / "a1.jpg"), test::ReadText(dir / "b1.jpg"));
}

}  // namespace
}  // namespace pm
