// The streaming scaler against the plain way: decode the whole picture, sample every
// pixel, encode. The files must be the same byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "images/thumbnail.h"
#include "platform/error.h"
#include "reference_scaling.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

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

// Every stored form a camera or an editor writes, each scaled to several widths: to a
// small fraction of its rows (most rows skipped), to a few rows short of all of them,
// to its own width (every row read) and enlarged.
TEST(ThumbnailReference, SkippingTheRowsSamplingPassesOverGivesTheSameFile) {
    // Neither 333 nor 251 is a multiple of 8 or 16, so the last blocks in both directions are only
    // partly filled, whatever the chroma sampling.
    const test::Picture colour = test::PatternPicture(333, 251, 14);
    const test::Picture tall = test::PatternPicture(61, 400, 15);
    const test::Picture grey = test::GreyPatternPicture(333, 251, 16);
    std::vector<std::uint8_t> inks;
    // Turns three bytes per pixel into four: the pixel's own three values, then half of the first
    // one. A pixel of 200, 100, 50 becomes 200, 100, 50, 100.
    for (std::size_t i = 0; i < colour.pixels.size(); i += 3)
        inks.insert(inks.end(), {colour.pixels[i], colour.pixels[i + 1], colour.pixels[i + 2],
                                 static_cast<std::uint8_t>(colour.pixels[i] / 2)});
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> write;
        // False for the four-ink forms: for them the two modes are compared with each other only.
        bool plainDecode;  // also held against a whole decode followed by sampling
        std::vector<int> widths;
    };
    // For the 333x251 picture, width 1 keeps a single row, 320 keeps 241 of the 251, 333 keeps
    // them all and 500 asks for 377, so rows repeat.
    const std::vector<int> colourWidths = {1, 17, 100, 200, 320, 333, 500};
    // Returns a writer that runs later, in the loop. The factors are therefore captured by value,
    // while the picture is captured by reference and must outlive the table of cases.
    const auto sampled = [&colour](int h, int v, bool progressive) {
        return [&colour, h, v, progressive](const std::filesystem::path& p) {
            test::WriteText(p, test::EncodeSampledJpeg(colour, h, v, progressive));
        };
    };
    // As with sampled, form and progressive are copied into the writer, while inks and colour are
    // referred to and must stay unchanged until the loop has ended.
    const auto cmyk = [&inks, &colour](test::CmykForm form, bool progressive) {
        return [&inks, &colour, form, progressive](const std::filesystem::path& p) {
            test::WriteCmykJpeg(p, colour.width, colour.height, inks, form, progressive);
        };
    };
    // The two numbers given to sampled are the horizontal and vertical factors: 2, 2 stores one
    // chroma value for four pixels (4:2:0), while 1, 1 stores one for each pixel (4:4:4).
    const Case cases[] = {
        {"4:2:0", sampled(2, 2, false), true, colourWidths},
        {"4:2:2", sampled(2, 1, false), true, colourWidths},
        {"4:4:0", sampled(1, 2, false), true, colourWidths},
        {"4:4:4", sampled(1, 1, false), true, colourWidths},
        {"4:1:1", sampled(4, 1, false), true, colourWidths},
        {"4:2:0 progressive", sampled(2, 2, true), true, colourWidths},
        {"4:2:2 progressive", sampled(2, 1, true), true, colourWidths},
        {"tall, narrow, odd sides", [&tall](const auto& p) { test::WriteJpeg(p, tall, 85); }, true, {3, 9, 30, 60, 61}},
        {"greyscale", [&grey](const auto& p) { test::WriteJpeg(p, grey, 85); }, true, colourWidths},
        {"greyscale progressive", [&grey](const auto& p) { test::WriteJpeg(p, grey, 85, true); }, true, colourWidths},
        {"Adobe CMYK", cmyk(test::CmykForm::AdobeInverted, false), false, colourWidths},
        {"Adobe YCCK", cmyk(test::CmykForm::AdobeYcck, false), false, colourWidths},
        {"CMYK progressive", cmyk(test::CmykForm::Plain, true), false, colourWidths},
    };
    test::TempFolder dir;
    for (const Case& c : cases) {
        const auto source = dir / "source.jpg";
        c.write(source);
        for (const int width : c.widths) {
            SCOPED_TRACE(std::string(c.what) + " to " + std::to_string(width));
            // The size returned here supplies the height for the reference below, so this test
            // does not check the rounding of heights itself.
            const PictureSize made = ScalePicture(source, dir / "skipped.jpg", width, {UnsampledRows::Skip});
            // Same source and width with the unsampled rows decoded: the option may change the
            // work done, but not one byte of the result.
            ScalePicture(source, dir / "decoded.jpg", width, {UnsampledRows::Decode});
            const std::string skipped = test::ReadText(dir / "skipped.jpg");
            EXPECT_EQ(skipped, test::ReadText(dir / "decoded.jpg"));
            if (c.plainDecode) {
                EXPECT_EQ(skipped, ReferenceThumbnail(source, made.width, made.height));
            }
        }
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
