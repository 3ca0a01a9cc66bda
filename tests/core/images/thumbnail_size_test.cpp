// The sizes and the file form of what GenerateThumbnail and WriteReducedCopy write.
#include "images/thumbnail.h"

#include <gtest/gtest.h>

#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

// Writes pattern pictures of known size, scales them, and reads the results back to check their
// dimensions and JPEG form. The tests go through GenerateThumbnail, ScalePicture and
// WriteReducedCopy, which are held to the same rule for the height. Each test works in a temporary
// folder of its own and shares nothing with the others.
TEST(ThumbnailSize, WidthIsKeptAndHeightFollowsTheProportions) {
    // The height is width * h0 / w0 rounded to the nearest whole number, an exact half going to
    // the even neighbour: 640x480 at 54 gives 40.5 and expects 40, while at 50 it gives 37.5 and
    // expects 38.
    struct Case {
        int w0, h0, width, height;
    } cases[] = {
        {640, 480, 54, 40},   {640, 480, 50, 38},     {640, 480, 200, 150},
        {480, 640, 200, 267}, {1500, 1000, 200, 133}, {100, 75, 200, 150},  // the last one enlarged
        {1, 1, 7, 7},         {3, 7, 1, 2},           {17, 9, 33, 17},
    };
    test::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w0) + "x" + std::to_string(c.h0) + " at " + std::to_string(c.width));
        const auto source = dir / "source.jpg";
        const auto dest = dir / "0-t.jpg";
        test::WriteJpeg(source, test::PatternPicture(c.w0, c.h0));
        GenerateThumbnail(c.width, source, dest);
        const test::JpegFacts facts = test::ReadJpegFacts(dest);
        EXPECT_EQ(facts.width, c.width);
        EXPECT_EQ(facts.height, c.height);
        // Besides the facts read above, the thumbnail has to decode to the same size.
        const test::Picture decoded = test::DecodeJpeg(dest);
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
    }
}

TEST(ThumbnailSize, ScalePictureReportsTheSizeItWrote) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "p.jpg", test::PatternPicture(480, 640));
    // 200 * 640 / 480 is 266.67, so the height rounds up to 267.
    const PictureSize size = ScalePicture(dir / "p.jpg", dir / "t.jpg", 200);
    EXPECT_EQ(size.width, 200);
    EXPECT_EQ(size.height, 267);
    EXPECT_EQ(ReadJpegSize(dir / "t.jpg").height, 267);
}

TEST(ThumbnailSize, AReducedCopyKeepsTheProportions) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "big.jpg", test::PatternPicture(1600, 1200));
    WriteReducedCopy(dir / "big.jpg", dir / "pmtemp.jpg", 800);
    const test::JpegFacts resized = test::ReadJpegFacts(dir / "pmtemp.jpg");
    EXPECT_EQ(resized.width, 800);
    EXPECT_EQ(resized.height, 600);
    GenerateThumbnail(800, dir / "big.jpg", dir / "thumb.jpg");
    EXPECT_EQ(test::ReadText(dir / "pmtemp.jpg"), test::ReadText(dir / "thumb.jpg")) << "the same operation";
}

TEST(ThumbnailSize, WritesABaselineColourJpegAtQuality90) {
    test::TempFolder dir;
    // The source is grey, progressive and of quality 75, unlike what is expected below, so a
    // property carried over from it would show.
    test::WriteJpeg(dir / "grey.jpg", test::GreyPatternPicture(320, 240), 75, true);
    GenerateThumbnail(100, dir / "grey.jpg", dir / "t.jpg");
    const test::JpegFacts facts = test::ReadJpegFacts(dir / "t.jpg");
    EXPECT_EQ(facts.frameMarker, 0xC0) << "baseline";
    EXPECT_FALSE(facts.progressive);
    EXPECT_EQ(facts.components, 3) << "colour, even from a greyscale source";
    EXPECT_TRUE(facts.ycbcr);
    // libjpeg's quality 90 scales the first luminance value 16 to 3; quality 75 gives 8.
    EXPECT_EQ(facts.quantScale, 3);
}

}  // namespace
}  // namespace pm
