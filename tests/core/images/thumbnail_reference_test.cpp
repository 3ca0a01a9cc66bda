// The streaming scaler against the plain way: decode the whole picture, sample every
// pixel, encode. The files must be the same byte for byte.
#include <gtest/gtest.h>

#include "images/thumbnail.h"
#include "reference_scaling.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

std::string ReferenceThumbnail(const std::filesystem::path& source, int width, int height) {
    return test::EncodeJpeg(test::SampleWhole(test::DecodeJpeg(source), width, height), 90);
}

TEST(ThumbnailReference, MatchesAWholeDecodeFollowedBySampling) {
    struct Case {
        const char* what;
        test::Picture picture;
        bool progressive;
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
        test::WriteJpeg(source, c.picture, 85, c.progressive);
        GenerateThumbnail(c.width, source, dir / "t.jpg");
        EXPECT_EQ(test::ReadText(dir / "t.jpg"), ReferenceThumbnail(source, c.width, c.height));
    }
}

TEST(ThumbnailReference, ProgressiveAndBaselineOfOnePictureGiveTheSameThumbnail) {
    // Both forms hold the same quantised coefficients, so they decode to the same pixels.
    test::TempFolder dir;
    const test::Picture picture = test::PatternPicture(400, 300, 11);
    test::WriteJpeg(dir / "baseline.jpg", picture, 90, false);
    test::WriteJpeg(dir / "progressive.jpg", picture, 90, true);
    ASSERT_TRUE(test::ReadJpegFacts(dir / "progressive.jpg").progressive);
    GenerateThumbnail(150, dir / "baseline.jpg", dir / "b.jpg");
    GenerateThumbnail(150, dir / "progressive.jpg", dir / "p.jpg");
    EXPECT_EQ(test::ReadText(dir / "b.jpg"), test::ReadText(dir / "p.jpg"));
}

TEST(ThumbnailReference, EachCallDecodesAfreshAndGivesTheSameFile) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "a.jpg", test::PatternPicture(320, 240, 12));
    test::WriteJpeg(dir / "b.jpg", test::PatternPicture(320, 240, 13));
    GenerateThumbnail(80, dir / "a.jpg", dir / "a1.jpg");
    GenerateThumbnail(80, dir / "b.jpg", dir / "b1.jpg");
    GenerateThumbnail(80, dir / "a.jpg", dir / "a2.jpg");
    EXPECT_EQ(test::ReadText(dir / "a1.jpg"), test::ReadText(dir / "a2.jpg"));
    EXPECT_NE(test::ReadText(dir / "a1.jpg"), test::ReadText(dir / "b1.jpg"));
}

}  // namespace
}  // namespace pm
