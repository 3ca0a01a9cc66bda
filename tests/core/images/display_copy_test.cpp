// The copies that Modern pages show on screens: their size, their smoothness (each pixel the
// mean of what it covers, where a thumbnail takes the nearest pixel) and their errors.
#include "images/display_copy.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/error.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

// Black and white pixels in turn, row by row: any one pixel is far from the mean.
test::Picture Checkerboard(int width, int height) {
    test::Picture picture{width, height, 3, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) picture.pixels.push_back((x + y) % 2 ? 255 : 0);
    return picture;
}

TEST(DisplayCopy, KeepsTheProportionsAndNeverEnlarges) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "wide.jpg", test::PatternPicture(1600, 900));
    struct Case {
        int width, wantWidth, wantHeight;
    };
    for (const Case c : {Case{1280, 1280, 720}, Case{640, 640, 360}, Case{3000, 1600, 900}, Case{1, 1, 1}}) {
        SCOPED_TRACE(c.width);
        const PictureSize written = WriteDisplayCopy(dir / "wide.jpg", dir / "copy.jpg", c.width);
        EXPECT_EQ(written.width, c.wantWidth);
        EXPECT_EQ(written.height, c.wantHeight);
        const test::JpegFacts facts = test::ReadJpegFacts(dir / "copy.jpg");
        EXPECT_EQ(facts.width, c.wantWidth);
        EXPECT_EQ(facts.height, c.wantHeight);
    }
}

TEST(DisplayCopy, EachPixelIsTheMeanOfThePixelsItCovers) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "board.jpg", Checkerboard(800, 600), 100);
    WriteDisplayCopy(dir / "board.jpg", dir / "copy.jpg", 100);
    const test::Picture copy = test::DecodeJpeg(dir / "copy.jpg");
    ASSERT_EQ(copy.width, 100);
    int worst = 0;
    for (std::size_t i = 0; i < copy.pixels.size(); ++i) worst = std::max(worst, std::abs(copy.pixels[i] - 128));
    EXPECT_LE(worst, 12) << "a nearest-pixel copy would be all black or all white";
}

TEST(DisplayCopy, AFileCutShortOrAWidthOfNothingIsAnErrorAndWritesNothing) {
    test::TempFolder dir;
    test::WriteTruncatedJpeg(dir / "cut.jpg", test::PatternPicture(400, 300), 900);
    EXPECT_THROW(WriteDisplayCopy(dir / "cut.jpg", dir / "copy.jpg", 200), Error);
    test::WriteJpeg(dir / "good.jpg", test::PatternPicture(400, 300));
    EXPECT_THROW(WriteDisplayCopy(dir / "good.jpg", dir / "copy.jpg", 0), Error);
    EXPECT_FALSE(std::filesystem::exists(dir / "copy.jpg"));
}

}  // namespace
}  // namespace pm
