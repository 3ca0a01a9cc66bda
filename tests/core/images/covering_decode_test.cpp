// Decoding for the screen: the scale that still covers the shown size, and pixels that
// agree with a whole-size decode averaged over the same blocks.
#include "images/covering_decode.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/error.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace pm {
namespace {

// The side that reaches the box first sets the scale. For 4000 x 3000 in 700 x 400 that is the
// height, and 400 * 4000 / 3000 = 533.3 gives a width of 533. Small pictures are enlarged by the
// same rule: 100 x 50 grows to 700 x 350.
TEST(CoveringDecodeTest, FittingKeepsTheProportionsForLargerAndSmallerPictures) {
    const struct {
        PictureSize picture, box, want;
    } cases[] = {
        {{4000, 3000}, {700, 400}, {533, 400}}, {{3000, 4000}, {700, 400}, {300, 400}},
        {{100, 50}, {700, 400}, {700, 350}},    {{6000, 10}, {600, 400}, {600, 1}},
        {{640, 480}, {640, 480}, {640, 480}},
    };
    for (const auto& c : cases) {
        const PictureSize got = FitInto(c.picture, c.box);
        EXPECT_EQ(got.width, c.want.width) << c.picture.width << "x" << c.picture.height;
        EXPECT_EQ(got.height, c.want.height) << c.picture.width << "x" << c.picture.height;
    }
}

// Both sides have to be covered, so one pixel too few on either forces the next larger decode. At
// 1/4, 1600 x 1200 gives 400 x 300; asking for 401 across therefore drops to 1/2. When even the
// whole picture is smaller than the shown size, the answer stays 1.
TEST(CoveringDecodeTest, TheScaleIsTheSmallestThatStillCoversTheShownSize) {
    const struct {
        PictureSize source, shown;
        int want;
    } cases[] = {
        {{6000, 4000}, {600, 400}, 8},  // 750 x 500 covers
        {{6000, 4000}, {750, 500}, 8},  // exactly
        {{6000, 4000}, {751, 500}, 4},  // 1/8 is one pixel short
        {{1600, 1200}, {400, 300}, 4}, {{1600, 1200}, {401, 300}, 2}, {{1600, 1200}, {800, 600}, 2},
        {{1600, 1200}, {801, 601}, 1}, {{1601, 1201}, {201, 151}, 8},  // libjpeg rounds the scaled sides up
        {{200, 100}, {700, 350}, 1},                                   // shown larger than it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoveringScaleDenominator(c.source, c.shown), c.want) << c.shown.width << "x" << c.shown.height;
}

// Red rises from left to right and green from top to bottom, so a shifted or mirrored decode
// changes the values. Blue alternates between 20 and 220 in squares of 64 pixels, which gives the
// sharp edges the comparison has to avoid.
test::Picture SmoothPicture(int width, int height) {
    test::Picture p{width, height, 3, {}};
    p.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows follow each other without padding, three bytes to a pixel.
            std::uint8_t* px = p.pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            px[0] = static_cast<std::uint8_t>(x * 255 / width);
            px[1] = static_cast<std::uint8_t>(y * 255 / height);
            px[2] = static_cast<std::uint8_t>(((x / 64 + y / 64) % 2) * 200 + 20);
        }
    return p;
}

TEST(CoveringDecodeTest, AQuarterScaleDecodeHoldsOnlyTheQuarterAndMatchesTheBlocks) {
    test::TempFolder folder;
    const auto file = folder / "photo.jpg";
    test::WriteJpeg(file, SmoothPicture(1600, 1200), 95);
    const DecodedForScreen decoded = DecodeToCover(file, {400, 300});
    EXPECT_EQ(decoded.denominator, 4);
    EXPECT_EQ(decoded.sourceSize.width, 1600);
    // The loop below indexes with a fixed row length of 400, so a wrong size has to end the test
    // here.
    ASSERT_EQ(decoded.picture.width, 400);
    ASSERT_EQ(decoded.picture.height, 300);
    EXPECT_EQ(decoded.picture.pixels.size(), std::size_t{400} * 300 * 3);
    // The whole-size decode of the same file is the reference, which leaves the loss from JPEG
    // compression out of the comparison.
    const test::Picture full = test::DecodeJpeg(file);
    int worst = 0;
    // The uneven steps of 37 and 41 spread the samples over different positions within the squares
    // without visiting all 120000 pixels.
    for (int y = 2; y < 300; y += 37)
        for (int x = 3; x < 400; x += 41) {
            // Away from the bands' edges, where a block's average is what the scaled decode gives.
            if ((x * 4) % 64 < 8 || (y * 4) % 64 < 8 || (x * 4) % 64 > 56 || (y * 4) % 64 > 56) continue;
            for (int c = 0; c < 3; ++c) {
                // One pixel at quarter scale stands for a 4 x 4 block, so its reference is the sum
                // of 16 pixels divided by 16. Pixel (3, 2), for example, would stand for columns
                // 12 to 15 and rows 8 to 11.
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx) sum += full.at(x * 4 + dx, y * 4 + dy)[c];
                const int got = decoded.picture.pixels[(static_cast<std::size_t>(y) * 400 + x) * 3 + c];
                worst = std::max(worst, std::abs(got - sum / 16));
            }
        }
    // The two ways of reducing round differently, so a difference of up to 6 levels in a channel
    // is accepted.
    EXPECT_LE(worst, 6);
}

TEST(CoveringDecodeTest, ASmallPictureIsDecodedWhole) {
    test::TempFolder folder;
    const auto file = folder / "small.jpg";
    test::WriteJpeg(file, test::PatternPicture(120, 80));
    // Fitted into this box the picture would be shown at 600 x 400, but decoding does not enlarge:
    // the result keeps 120 x 80 and equals a plain decode byte for byte.
    const DecodedForScreen decoded = DecodeToCover(file, {714, 400});
    EXPECT_EQ(decoded.denominator, 1);
    EXPECT_EQ(decoded.picture.width, 120);
    EXPECT_EQ(decoded.picture.pixels, test::DecodeJpeg(file).pixels);
}

TEST(CoveringDecodeTest, AFileThatIsNoPictureIsAnErrorNamingIt) {
    test::TempFolder folder;
    const auto file = folder / "broken.jpg";
    test::WriteText(file, "not a picture at all");
    try {
        DecodeToCover(file, {100, 100});
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test as well.
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

// The fixtures (fixtures/make_orientation_fixtures.sh) each show as upright.jpg when their
// Orientation tag is followed: six blocks of one colour each in three columns and two rows.
TEST(CoveringDecodeTest, TaggedPhotosAreShownUprightAtEveryScale) {
    const auto fixtures = test::SourceDir() / "tests/core/images/fixtures";
    for (const PictureSize box : {PictureSize{1000, 1000}, PictureSize{12, 8}}) {
        SCOPED_TRACE("box " + std::to_string(box.width) + " x " + std::to_string(box.height));
        const DecodedForScreen expected = DecodeToCover(fixtures / "upright.jpg", box);
        const RgbPicture& want = expected.picture;
        for (int tag = 1; tag <= 8; ++tag) {
            SCOPED_TRACE("tag " + std::to_string(tag));
            const DecodedForScreen decoded =
                DecodeToCover(fixtures / ("orientation-" + std::to_string(tag) + ".jpg"), box);
            EXPECT_EQ(decoded.denominator, expected.denominator);
            // The source size is given as shown, not as stored: for tags 5 to 8, which swap the
            // sides, it must still equal that of the upright picture.
            EXPECT_EQ(decoded.sourceSize.width, expected.sourceSize.width);
            EXPECT_EQ(decoded.sourceSize.height, expected.sourceSize.height);
            const RgbPicture& got = decoded.picture;
            // Fatal checks, because the loop uses the expected picture's width and offsets to
            // index both pixel buffers.
            ASSERT_EQ(got.width, want.width);
            ASSERT_EQ(got.height, want.height);
            ASSERT_EQ(got.pixels.size(), want.pixels.size());
            // The middle of each block, away from the blur of its edges.
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 3; ++column) {
                    // The centres lie at 1/6, 3/6 and 5/6 of the width and at 1/4 and 3/4 of the
                    // height. A picture of 24 x 16 would be read at x = 4, 12, 20 and y = 4, 12.
                    const int x = (2 * column + 1) * want.width / 6, y = (2 * row + 1) * want.height / 4;
                    const std::size_t at = (static_cast<std::size_t>(y) * want.width + x) * 3;
                    for (int c = 0; c < 3; ++c)
                        EXPECT_NEAR(got.pixels[at + c], want.pixels[at + c], 16) << "block " << row << "," << column;
                }
        }
    }
}

}  // namespace
}  // namespace pm
