// The copies that Modern pages show on screens: their size, their smoothness (each pixel the
// mean of what it covers, where a thumbnail takes the nearest pixel) and their errors.
#include "images/display_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "images/jpeg_reader.h"
#include "images/jpeg_writer.h"
#include "platform/error.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

// Black and white pixels in turn, row by row: any one pixel is far from the mean.
test::Picture Checkerboard(int width, int height) {
    test::Picture picture{width, height, 3, {}};
    // Pixels are appended in storage order, so the loops must run row, column, channel. The parity
    // of x + y gives black at (0, 0) and white at (1, 0), and all three channels get the same
    // value, so the board is pure grey.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) picture.pixels.push_back((x + y) % 2 ? 255 : 0);
    return picture;
}

// Height follows width by proportion: 640 * 900 / 1600 = 360. A width of 3000 exceeds the source,
// so the copy stays 1600 x 900. A width of 1 would give a height of 0.56, which must still come
// out as one row.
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
        // The size is read back from the file too, since the returned size alone would not show
        // what was encoded.
        const test::JpegFacts facts = test::ReadJpegFacts(dir / "copy.jpg");
        EXPECT_EQ(facts.width, c.wantWidth);
        EXPECT_EQ(facts.height, c.wantHeight);
    }
}

// Going from 800 to 100 across, each copied pixel covers 8 x 8 source pixels, 32 black and 32
// white, so the mean is 127.5. The board is encoded at quality 100 to keep its sharp contrast.
TEST(DisplayCopy, EachPixelIsTheMeanOfThePixelsItCovers) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "board.jpg", Checkerboard(800, 600), 100);
    WriteDisplayCopy(dir / "board.jpg", dir / "copy.jpg", 100);
    const test::Picture copy = test::DecodeJpeg(dir / "copy.jpg");
    ASSERT_EQ(copy.width, 100);
    int worst = 0;
    // One stray sample is enough to fail, as the largest distance from mid-grey is kept. The limit
    // of 12 leaves room for JPEG loss, while a pure black or white sample would be 128 or 127
    // away.
    for (std::size_t i = 0; i < copy.pixels.size(); ++i) worst = std::max(worst, std::abs(copy.pixels[i] - 128));
    EXPECT_LE(worst, 12) << "a nearest-pixel copy would be all black or all white";
}

// The copy made plainly: libjpeg's reduced decode held whole, each pixel the sum of its box
// divided with rounding, encoded at the copies' quality.
std::string PlainCopy(const std::filesystem::path& source, int denominator, int width, int height) {
    JpegReader reader(source);
    // The scale must be set before Start, and the size read after it, because the buffer and the
    // boxes below are laid out for the reduced picture.
    reader.SetScale(denominator);
    reader.Start();
    const PictureSize from = reader.size();
    std::vector<std::uint8_t> decoded(static_cast<std::size_t>(from.width) * from.height * 3);
    for (int y = 0; y < from.height; ++y) reader.ReadRow(decoded.data() + static_cast<std::size_t>(y) * from.width * 3);
    reader.Finish();
    // Box t ends where box t + 1 starts, so the boxes cover the decode without gaps or overlap.
    // Taking 200 columns to 60, the starts are 0, 3, 6, 10, so widths are 3, 3 and 4. The copy
    // must not be larger than the decode, or a box could be empty and its count zero.
    const auto start = [](int t, int count, int of) { return static_cast<int>(std::int64_t{t} * of / count); };
    JpegWriter writer(width, height, "plain copy", kDisplayCopyQuality);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        const int top = start(y, height, from.height), bottom = start(y + 1, height, from.height);
        for (int x = 0; x < width; ++x) {
            const int left = start(x, width, from.width), right = start(x + 1, width, from.width);
            for (int c = 0; c < 3; ++c) {
                unsigned sum = 0;
                for (int v = top; v < bottom; ++v)
                    for (int u = left; u < right; ++u)
                        sum += decoded[(static_cast<std::size_t>(v) * from.width + static_cast<std::size_t>(u)) * 3 +
                                       static_cast<std::size_t>(c)];
                const auto count = static_cast<unsigned>((bottom - top) * (right - left));
                // Adding half the count before dividing rounds to nearest: a sum of 10 over 4
                // pixels gives (10 + 2) / 4 = 3, where plain division gives 2.
                row[static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>((sum + count / 2) / count);
            }
        }
        writer.WriteRow(row.data());
    }
    return writer.Finish();
}

TEST(DisplayCopy, IsTheRoundedMeanOfEachBoxOfTheReducedDecode) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "photo.jpg", test::PatternPicture(1600, 900, 3));
    test::WriteJpeg(dir / "odd.jpg", test::PatternPicture(333, 217, 4));
    struct Case {
        const char* what;
        const char* photo;
        // The denominator is the reduction the expected copy is built from. For 333 across and a
        // copy of 100, halving leaves enough columns but quartering would not, so it is 2. A
        // decodeAsWidth of 800 likewise holds a 60-wide copy to 2 instead of 8.
        int width, denominator, wantWidth, wantHeight;
        int decodeAsWidth = 0;
    } cases[] = {
        {"boxes of one or two pixels each way", "photo.jpg", 1280, 1, 1280, 720},
        {"the reduced decode itself", "photo.jpg", 800, 2, 800, 450},
        {"boxes of three and four pixels", "photo.jpg", 60, 8, 60, 34},
        {"odd sides", "odd.jpg", 100, 2, 100, 65},
        {"summed from the decode of a larger copy", "photo.jpg", 60, 2, 60, 34, 800},
        {"a smaller copy to decode as changes nothing", "photo.jpg", 800, 2, 800, 450, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureSize written =
            WriteDisplayCopy(dir / c.photo, DisplayTarget{dir / "copy.jpg", c.width, c.decodeAsWidth});
        ASSERT_EQ(written.width, c.wantWidth);
        ASSERT_EQ(written.height, c.wantHeight);
        // Whole files are compared byte for byte, so a single sample rounded differently that
        // changes the encoded data fails the case.
        EXPECT_EQ(test::ReadText(dir / "copy.jpg"), PlainCopy(dir / c.photo, c.denominator, c.wantWidth, c.wantHeight));
    }
}

TEST(DisplayCopy, AFileCutShortOrAWidthOfNothingIsAnErrorAndWritesNothing) {
    test::TempFolder dir;
    test::WriteTruncatedJpeg(dir / "cut.jpg", test::PatternPicture(400, 300), 900);
    EXPECT_THROW(WriteDisplayCopy(dir / "cut.jpg", dir / "copy.jpg", 200), Error);
    test::WriteJpeg(dir / "good.jpg", test::PatternPicture(400, 300));
    EXPECT_THROW(WriteDisplayCopy(dir / "good.jpg", dir / "copy.jpg", 0), Error);
    // Both failing calls name the same target and no successful call writes it, so one check at
    // the end covers both.
    EXPECT_FALSE(std::filesystem::exists(dir / "copy.jpg"));
}

}  // namespace
}  // namespace pm
