// Photos with an Exif Orientation tag come out upright in thumbnails and reduced copies; a
// photo without the tag, or with a damaged one, comes out as it always did.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "images/display_copy.h"
#include "images/thumbnail.h"
#include "metadata/exif_orientation.h"
#include "reference_scaling.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "tagged_jpegs.h"

namespace pm {
namespace {

using test::ExifBlock;
using test::OrientationBlock;
using test::WithApp1;

// Where stored pixel (x, y) of a w x h picture is shown, from the tag's definition of which
// side of the view the stored first row and first column are on.
std::array<int, 2> ShownAt(int tag, int x, int y, int w, int h) {
    switch (tag) {
        case 2: return {w - 1 - x, y};          // row 0 at the top, column 0 on the right
        case 3: return {w - 1 - x, h - 1 - y};  // row 0 at the bottom, column 0 on the right
        case 4: return {x, h - 1 - y};          // row 0 at the bottom, column 0 on the left
        case 5: return {y, x};                  // row 0 on the left, column 0 at the top
        case 6: return {h - 1 - y, x};          // row 0 on the right, column 0 at the top
        case 7: return {h - 1 - y, w - 1 - x};  // row 0 on the right, column 0 at the bottom
        case 8: return {y, w - 1 - x};          // row 0 on the left, column 0 at the bottom
        default: return {x, y};
    }
}

test::Picture Shown(const test::Picture& stored, int tag) {
    const bool swaps = tag >= 5;
    test::Picture shown{swaps ? stored.height : stored.width, swaps ? stored.width : stored.height, 3, {}};
    shown.pixels.resize(stored.pixels.size());
    for (int y = 0; y < stored.height; ++y)
        for (int x = 0; x < stored.width; ++x) {
            const auto [sx, sy] = ShownAt(tag, x, y, stored.width, stored.height);
            const std::size_t at =
                (static_cast<std::size_t>(sy) * static_cast<std::size_t>(shown.width) + static_cast<std::size_t>(sx)) *
                3;
            std::copy_n(stored.at(x, y), 3, shown.pixels.begin() + static_cast<std::ptrdiff_t>(at));
        }
    return shown;
}

TEST(Orientation, ThumbnailsOfEveryTagAreSampledThenTurnedUpright) {
    test::TempFolder dir;
    const test::Picture stored = test::PatternPicture(160, 90, 21);
    const std::string plain = test::EncodeJpeg(stored, 90);
    test::WriteText(dir / "plain.jpg", plain);
    const test::Picture decoded = test::DecodeJpeg(dir / "plain.jpg");
    for (const bool bigEndian : {false, true}) {
        for (int tag = 1; tag <= 8; ++tag) {
            SCOPED_TRACE((bigEndian ? "Motorola, tag " : "Intel, tag ") + std::to_string(tag));
            const auto source = dir / "oriented.jpg";
            test::WriteText(source, WithApp1(plain, OrientationBlock(static_cast<unsigned>(tag), bigEndian)));
            const bool swaps = tag >= 5;
            // 60 across: 34 high for the landscape tags (60 * 90 / 160 = 33.75), 107 for the
            // portrait ones (60 * 160 / 90 = 106.7).
            const int height = swaps ? 107 : 34;
            const PictureSize written = ScalePicture(source, dir / "t.jpg", 60);
            EXPECT_EQ(written.width, 60);
            EXPECT_EQ(written.height, height);
            const test::Picture sampled =
                swaps ? test::SampleWhole(decoded, height, 60) : test::SampleWhole(decoded, 60, height);
            EXPECT_EQ(test::ReadText(dir / "t.jpg"), test::EncodeJpeg(Shown(sampled, tag), 90));
        }
    }
}

TEST(Orientation, ReducedCopiesFollowTheTagToo) {
    test::TempFolder dir;
    test::WriteText(dir / "portrait.jpg",
                    WithApp1(test::EncodeJpeg(test::PatternPicture(120, 80, 22)), OrientationBlock(6, true)));
    WriteReducedCopy(dir / "portrait.jpg", dir / "copy.jpg", 40);
    const test::JpegFacts facts = test::ReadJpegFacts(dir / "copy.jpg");
    EXPECT_EQ(facts.width, 40);
    EXPECT_EQ(facts.height, 60);
    // The copies screens show too, which are made from a reduced decode.
    EXPECT_EQ(WriteDisplayCopy(dir / "portrait.jpg", dir / "screen.jpg", 20).height, 30);
    const test::JpegFacts screen = test::ReadJpegFacts(dir / "screen.jpg");
    EXPECT_EQ(screen.width, 20);
    EXPECT_EQ(screen.height, 30);
}

TEST(Orientation, ATagOfNormalOrADamagedBlockChangesNothing) {
    test::TempFolder dir;
    const std::string plain = test::EncodeJpeg(test::PatternPicture(64, 48, 23), 90);
    test::WriteText(dir / "plain.jpg", plain);
    GenerateThumbnail(40, dir / "plain.jpg", dir / "plain-t.jpg");
    const std::string expected = test::ReadText(dir / "plain-t.jpg");

    const std::string good = OrientationBlock(6, false);
    std::string wrongMark = good;
    wrongMark[3] = 'g';  // "Exig"
    std::string wrongOrder = good;
    wrongOrder[6] = 'X';
    std::string farDirectory = good;
    farDirectory[10] = '\x70';  // the directory's offset beyond the block
    const struct Case {
        const char* what;
        std::string block;
    } cases[] = {
        {"tag 1", OrientationBlock(1, true)},
        {"tag 0", OrientationBlock(0, true)},
        {"tag 9", OrientationBlock(9, false)},
        {"tag 65535", OrientationBlock(0xFFFF, false)},
        {"not a SHORT", ExifBlock({{0x0112, 4, 1, 6}}, true)},
        {"two values", ExifBlock({{0x0112, 3, 2, 6}}, true)},
        {"no orientation entry", ExifBlock({{0x011A, 5, 1, 0}}, false)},
        {"no directory entries", ExifBlock({}, false)},
        {"not an Exif block", wrongMark},
        {"no byte order", wrongOrder},
        {"directory beyond the block", farDirectory},
        {"cut inside the entry", good.substr(0, 30)},
        {"cut inside the header", good.substr(0, 9)},
        {"only the mark", std::string("Exif\0\0", 6)},
        {"empty", std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteText(dir / "tagged.jpg", WithApp1(plain, c.block));
        GenerateThumbnail(40, dir / "tagged.jpg", dir / "t.jpg");
        EXPECT_EQ(test::ReadText(dir / "t.jpg"), expected);
    }
}

TEST(Orientation, OnlyTheFirstExifBlockCounts) {
    test::TempFolder dir;
    const std::string plain = test::EncodeJpeg(test::PatternPicture(64, 48, 24), 90);
    // The block written last lands first in the file: tag 6 before tag 3.
    const std::string twice = WithApp1(WithApp1(plain, OrientationBlock(3, true)), OrientationBlock(6, true));
    test::WriteText(dir / "twice.jpg", twice);
    // Upright 48 x 64 at 32 across: 42.7 high, where tag 3 would give 24.
    EXPECT_EQ(ScalePicture(dir / "twice.jpg", dir / "t.jpg", 32).height, 43);
}

// The fixtures were turned by jpegtran and tagged by exiftool (fixtures/make_orientation_fixtures.sh),
// each to show as upright.jpg: six blocks of one colour each in three columns and two rows.
TEST(Orientation, PhotosTaggedByAnotherProgramComeOutUpright) {
    const auto fixtures = test::SourceDir() / "tests/core/images/fixtures";
    test::TempFolder dir;
    GenerateThumbnail(24, fixtures / "upright.jpg", dir / "upright.jpg");
    const test::Picture expected = test::DecodeJpeg(dir / "upright.jpg");
    ASSERT_EQ(expected.width, 24);
    ASSERT_EQ(expected.height, 16);
    for (int tag = 1; tag <= 8; ++tag) {
        SCOPED_TRACE("tag " + std::to_string(tag));
        const std::string name = "orientation-" + std::to_string(tag) + ".jpg";
        GenerateThumbnail(24, fixtures / name, dir / name);
        const test::Picture thumbnail = test::DecodeJpeg(dir / name);
        ASSERT_EQ(thumbnail.width, 24);
        ASSERT_EQ(thumbnail.height, 16);
        // The middle of each block, away from the blur of its edges.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column) {
                const std::uint8_t* want = expected.at(column * 8 + 4, row * 8 + 4);
                const std::uint8_t* got = thumbnail.at(column * 8 + 4, row * 8 + 4);
                for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 12) << "block " << row << "," << column;
            }
    }
}

TEST(Orientation, TheParserReadsBothByteOrders) {
    for (const bool bigEndian : {false, true})
        for (unsigned tag = 1; tag <= 8; ++tag) {
            const std::string block = OrientationBlock(tag, bigEndian);
            EXPECT_EQ(ParseExifOrientation(reinterpret_cast<const std::uint8_t*>(block.data()), block.size()),
                      static_cast<Orientation>(tag));
        }
    EXPECT_EQ(ParseExifOrientation(nullptr, 0), Orientation::Normal);
}

// A directory that claims more entries than its block holds: the whole entries that are
// there count, as Exiv2 (and the other metadata of the file) read them.
TEST(Orientation, TheWholeEntriesOfADirectoryCutShortCount) {
    std::string block = OrientationBlock(6, false);
    block[14] = '\x40';  // 64 entries, of which the block holds 2
    EXPECT_EQ(ParseExifOrientation(reinterpret_cast<const std::uint8_t*>(block.data()), block.size()),
              Orientation::TurnRight);
}

}  // namespace
}  // namespace pm
