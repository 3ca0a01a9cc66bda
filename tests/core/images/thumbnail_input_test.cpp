// Sources that are not plain colour JPEGs, and sources that cannot be scaled at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "images/thumbnail.h"
#include "platform/error.h"
#include "support/jpeg_fixture.h"
#include "support/named_pipe.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// Four flat blocks of ink, 16 pixels square, so that JPEG loses next to nothing.
struct InkBlock {
    // Ink amounts, not light: 0 leaves the paper white and 255 is full ink, as ExpectedChannel
    // reads them.
    std::uint8_t c, m, y, k;
};
// In reading order, two blocks to a row: bare paper, full cyan, an orange of half magenta and full
// yellow, and a mix that includes black.
constexpr InkBlock kBlocks[4] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 128, 255, 0}, {40, 80, 120, 100}};

std::vector<std::uint8_t> InkPicture() {
    std::vector<std::uint8_t> inks;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Whole-number division picks the block: x 20, y 5 gives 0 * 2 + 1 = block 1, and x 5,
            // y 20 gives 1 * 2 + 0 = block 2. The check on the thumbnail counts blocks in the same
            // order.
            const InkBlock& b = kBlocks[(y / 16) * 2 + x / 16];
            inks.insert(inks.end(), {b.c, b.m, b.y, b.k});
        }
    return inks;
}

// The light that the ink lets through, dimmed by the black. For the last block's cyan, 215 * 155 /
// 255 = 130. The product is taken as int, so it does not overflow a byte.
int ExpectedChannel(std::uint8_t ink, std::uint8_t black) { return (255 - ink) * (255 - black) / 255; }

TEST(ThumbnailInput, CmykAndYcckComeOutInTheirTrueColours) {
    const struct {
        const char* what;
        test::CmykForm form;
    } cases[] = {{"Adobe CMYK", test::CmykForm::AdobeInverted},
                 {"Adobe YCCK", test::CmykForm::AdobeYcck},
                 {"CMYK without the Adobe marker", test::CmykForm::Plain}};
    test::TempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same inks go in under each form, so one set of expected colours serves all three.
        test::WriteCmykJpeg(dir / "cmyk.jpg", 32, 32, InkPicture(), c.form);
        GenerateThumbnail(64, dir / "cmyk.jpg", dir / "t.jpg");
        const test::Picture out = test::DecodeJpeg(dir / "t.jpg");
        // Must stop the test if it fails: the samples below reach down to row 48.
        ASSERT_EQ(out.height, 64);
        for (int block = 0; block < 4; ++block) {
            const InkBlock& b = kBlocks[block];
            // At 64 pixels across each block is 32 square, and this is its centre, away from edges
            // where JPEG blurs neighbouring colours. Block 3 is read at 48, 48.
            const std::uint8_t* p = out.at((block % 2) * 32 + 16, (block / 2) * 32 + 16);
            // The slack of 6 covers the losses of coding twice, once for the source and once for
            // the thumbnail.
            EXPECT_NEAR(p[0], ExpectedChannel(b.c, b.k), 6) << "block " << block;
            EXPECT_NEAR(p[1], ExpectedChannel(b.m, b.k), 6) << "block " << block;
            EXPECT_NEAR(p[2], ExpectedChannel(b.y, b.k), 6) << "block " << block;
        }
    }
}

TEST(ThumbnailInput, UnusableSourcesAreErrorsNamingTheFileAndWriteNothing) {
    test::TempFolder dir;
    const test::Picture picture = test::PatternPicture(320, 240);
    // Encoded only to learn the length, so that half.jpg can be cut in the middle.
    const std::string whole = test::EncodeJpeg(picture);
    test::WriteText(dir / "text.jpg", "12345 this is no picture");
    test::WriteText(dir / "empty.jpg", "");
    test::WriteTruncatedJpeg(dir / "half.jpg", picture, whole.size() / 2);
    test::WriteTruncatedJpeg(dir / "header only.jpg", picture, 300);
    fs::create_directory(dir / "folder.jpg");
    struct Case {
        std::string name;
        const char* message;
    } cases[] = {
        {"missing.jpg", "No such file or directory"},
        {"text.jpg", "Not a JPEG file"},
        {"empty.jpg", "Empty input file"},
        {"half.jpg", "Premature end of JPEG file"},
        {"header only.jpg", "Premature end of JPEG file"},
        {"folder.jpg", "not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path source = dir / c.name;
        try {
            GenerateThumbnail(100, source, dir / "t.jpg");
            // Records the failure without leaving the test, so the check for a stray t.jpg still
            // runs.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            const std::string text = e.what();
            // The full path in quotes is looked for, not just the file name.
            EXPECT_NE(text.find("\"" + source.string() + "\""), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
        EXPECT_FALSE(fs::exists(dir / "t.jpg"));
    }
}

// Opening a pipe for reading normally blocks until something opens it for writing, so a reader has
// to find out what the path is before it waits on it.
TEST(ThumbnailInput, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
    test::TempFolder dir;
    test::MakeNamedPipe(dir / "pipe.jpg");
    const std::string expected = "Cannot read the picture \"" + (dir / "pipe.jpg").string() + "\": it is not a file.";
    const std::function<void()> readers[] = {
        [&] { GenerateThumbnail(100, dir / "pipe.jpg", dir / "t.jpg"); },
        [&] { ReadJpegSize(dir / "pipe.jpg"); },
    };
    for (const auto& read : readers) {
        // Stays as it is if the reader returns quietly, and the comparison below then fails.
        std::string message = "no error";
        EXPECT_TRUE(test::ReturnsWithoutAWriter(dir / "pipe.jpg", [&] {
            try {
                read();
            } catch (const Error& e) {
                message = e.what();
            }
        })) << "the reader waited";
        EXPECT_EQ(message, expected);
    }
    EXPECT_FALSE(fs::exists(dir / "t.jpg"));
}

TEST(ThumbnailInput, AFileThatMayNotBeReadIsAnError) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file: ThumbnailPermissions runs this as another user";
    test::TempFolder dir;
    test::WriteJpeg(dir / "private.jpg", test::PatternPicture(64, 48));
    // Comes after the write, since it takes away the owner's access too. Deleting the file later
    // needs rights on its folder, not on the file.
    fs::permissions(dir / "private.jpg", fs::perms::none);
    try {
        GenerateThumbnail(32, dir / "private.jpg", dir / "t.jpg");
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot read the picture \"" + (dir / "private.jpg").string() + "\": Permission denied.");
    }
    EXPECT_FALSE(fs::exists(dir / "t.jpg"));
}

TEST(ThumbnailInput, AFileCutAnywhereIsAnError) {
    test::TempFolder dir;
    const test::Picture picture = test::PatternPicture(320, 240);
    // A cut baseline file lacks its lower rows, while a cut progressive one may have every row but
    // lack later scans that refine them.
    for (const bool progressive : {false, true}) {
        const std::string whole = test::EncodeJpeg(picture, 90, progressive);
        // The last length drops the two-byte end marker and one byte before it, the smallest loss
        // refused here; losing the marker alone is accepted in the next test.
        for (const std::size_t keep : {whole.size() / 4, whole.size() / 2, whole.size() * 9 / 10, whole.size() - 3}) {
            SCOPED_TRACE((progressive ? "progressive, " : "baseline, ") + std::to_string(keep) + " bytes kept");
            test::WriteText(dir / "cut.jpg", whole.substr(0, keep));
            try {
                GenerateThumbnail(100, dir / "cut.jpg", dir / "t.jpg");
                ADD_FAILURE() << "no error";
            } catch (const Error& e) {
                EXPECT_NE(std::string(e.what()).find("cut.jpg"), std::string::npos) << e.what();
            }
            EXPECT_FALSE(fs::exists(dir / "t.jpg"));
        }
    }
}

TEST(ThumbnailInput, AFileMissingOnlyItsEndMarkerIsWhole) {
    // Every row is there; only the two closing bytes are lost, as some tools do.
    test::TempFolder dir;
    const test::Picture picture = test::PatternPicture(320, 240);
    const std::string whole = test::EncodeJpeg(picture);
    // Makes sure that the two bytes cut off below are the end marker and no picture data.
    ASSERT_EQ(whole.substr(whole.size() - 2), "\xFF\xD9");
    test::WriteText(dir / "whole.jpg", whole);
    // The length is taken from whole, so the cut falls on the marker only if this helper codes the
    // picture to the same bytes.
    test::WriteTruncatedJpeg(dir / "no end.jpg", picture, whole.size() - 2);
    GenerateThumbnail(100, dir / "whole.jpg", dir / "a.jpg");
    GenerateThumbnail(100, dir / "no end.jpg", dir / "b.jpg");
    EXPECT_EQ(test::ReadText(dir / "a.jpg"), test::ReadText(dir / "b.jpg"));
}

TEST(ThumbnailInput, WidthsAndHeightsThatCannotBeWrittenAreErrors) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "wide.jpg", test::PatternPicture(600, 2));
    // At 70000 across the height would be 70000 x 2/600, about 233, so the width alone is over the
    // limit.
    struct Case {
        int width;
        const char* message;
    } cases[] = {
        {0, "to 0 pixels across: the width must be at least 1."},
        {-5, "to -5 pixels across: the width must be at least 1."},
        {100, "to 100 pixels across: its height would be 0 pixels."},  // 100 x 2/600 = 0.33
        {70000, "a JPEG file holds at most 65500."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        try {
            GenerateThumbnail(c.width, dir / "wide.jpg", dir / "t.jpg");
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("\"" + (dir / "wide.jpg").string() + "\""), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
        EXPECT_FALSE(fs::exists(dir / "t.jpg"));
    }
    // Has to follow the loop, which expects t.jpg to be absent. The height is exactly 300 x 2/600
    // = 1.
    GenerateThumbnail(300, dir / "wide.jpg", dir / "t.jpg");  // 1 row high is fine
    EXPECT_EQ(test::ReadJpegFacts(dir / "t.jpg").height, 1);
}

// The width asked for is well within the limit; the height that follows from it, 300 x 600/2, is
// not.
TEST(ThumbnailInput, AHeightBeyondWhatJpegHoldsIsAnError) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "tall.jpg", test::PatternPicture(2, 600));
    EXPECT_THROW(GenerateThumbnail(300, dir / "tall.jpg", dir / "t.jpg"), Error);  // 90000 high
    EXPECT_FALSE(fs::exists(dir / "t.jpg"));
}

}  // namespace
}  // namespace pm
