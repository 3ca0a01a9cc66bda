// The header read that classifies a picture before anything decodes it.
#include <gtest/gtest.h>

#include "images/picture_check.h"
#include "images/thumbnail.h"
#include "platform/error.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

std::string Bytes(std::initializer_list<int> bytes, std::string rest = {}) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s + rest;
}

// Where the first scan's data begins: after the scan header's length bytes.
std::size_t ScanDataStart(const std::string& jpeg) {
    const std::size_t sos = jpeg.find("\xFF\xDA");
    const auto length = static_cast<std::size_t>((static_cast<unsigned char>(jpeg[sos + 2]) << 8) |
                                                 static_cast<unsigned char>(jpeg[sos + 3]));
    return sos + 2 + length;
}

// The JPEG with application segments of 60,000 bytes each inserted after its start marker,
// which puts its frame beyond the first bytes a check reads at once.
std::string WithLargeSegments(const std::string& jpeg, int count) {
    std::string segments;
    for (int n = 0; n < count; ++n)
        segments += Bytes({0xFF, 0xE2, 60000 >> 8, 60000 & 0xFF}) + std::string(60000 - 2, static_cast<char>(n));
    return jpeg.substr(0, 2) + segments + jpeg.substr(2);
}

TEST(PictureCheck, TellsEachKindOfFileByItsFirstBytes) {
    const std::string jpeg = test::EncodeJpeg(test::PatternPicture(40, 30));
    const std::string progressive = test::EncodeJpeg(test::PatternPicture(40, 30), 90, true);
    const std::string largeHeader = WithLargeSegments(jpeg, 3);
    const struct {
        const char* name;
        std::string bytes;
        PictureFault fault;
        const char* text;  // after the path
    } cases[] = {
        {"plain.jpg", jpeg, PictureFault::None, ""},
        {"progressive.jpg", progressive, PictureFault::None, ""},
        {"trailer.jpg", jpeg + std::string(300, 'x'), PictureFault::None, ""},
        // A motion photo: a video of its own after the end marker, far more than a tail.
        {"motion.jpg", jpeg + Bytes({0, 0, 0, 0x18}, "ftypmp42") + std::string(9000, '\x7f'), PictureFault::None, ""},
        {"png.jpg", Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}, "IHDR"),
         PictureFault::OtherFormat, " is a PNG picture, not a JPEG file"},
        {"gif.jpg", "GIF89a" + std::string(20, '\0'), PictureFault::OtherFormat, " is a GIF picture, not a JPEG file"},
        {"bmp.jpg", Bytes({'B', 'M', 0x36, 0x10, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}), PictureFault::OtherFormat,
         " is a BMP picture, not a JPEG file"},
        {"tiff.jpg", Bytes({'I', 'I', 42, 0, 8, 0, 0, 0}), PictureFault::OtherFormat,
         " is a TIFF picture, not a JPEG file"},
        {"webp.jpg", "RIFF" + Bytes({0x24, 0, 0, 0}, "WEBPVP8 "), PictureFault::OtherFormat,
         " is a WebP picture, not a JPEG file"},
        {"heic.jpg", Bytes({0, 0, 0, 0x18}, "ftypheic") + std::string(8, '\0'), PictureFault::OtherFormat,
         " is a HEIC picture, not a JPEG file"},
        {"text.jpg", "Holiday notes: bring the charger.\n", PictureFault::NotAPicture, " is not a picture"},
        {"bmw.jpg", "BMW 320 service record\n", PictureFault::NotAPicture, " is not a picture"},
        {"empty.jpg", "", PictureFault::NotAPicture, " is not a picture"},
        {"soi-only.jpg", Bytes({0xFF, 0xD8}), PictureFault::NotAPicture, " is not a picture"},
        {"no-frame.jpg", Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0, 0x12, 0x34}),
         PictureFault::NotAPicture, " is not a picture"},
        {"no-rows.jpg", Bytes({0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 0, 0, 40, 1, 1, 0x11, 0}),
         PictureFault::NotAPicture, " is not a picture"},
        {"header-cut.jpg", jpeg.substr(0, 40), PictureFault::CutShort, " is cut short"},
        {"scan-header-cut.jpg", jpeg.substr(0, ScanDataStart(jpeg) - 3), PictureFault::CutShort, " is cut short"},
        {"large-header.jpg", largeHeader, PictureFault::None, ""},
        {"large-header-cut.jpg", largeHeader.substr(0, 150000), PictureFault::CutShort, " is cut short"},
        {"large-header-scan-cut.jpg", largeHeader.substr(0, ScanDataStart(largeHeader) - 3), PictureFault::CutShort,
         " is cut short"},
    };
    test::TempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        test::WriteText(path, c.bytes);
        const PictureCheck check = CheckPictureFile(path);
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.Usable(), c.fault == PictureFault::None);
        EXPECT_EQ(PictureFaultText(path.string(), check), c.fault == PictureFault::None ? "" : path.string() + c.text);
    }
}

TEST(PictureCheck, FilesThatAreNotThereOrNoFile) {
    test::TempFolder dir;
    fs::create_directory(dir / "folder.jpg");
    EXPECT_EQ(CheckPictureFile(dir / "gone.jpg").fault, PictureFault::Missing);
    EXPECT_EQ(PictureFaultText("/p/gone.jpg", CheckPictureFile(dir / "gone.jpg")), "/p/gone.jpg cannot be found");
    EXPECT_EQ(CheckPictureFile(dir / "folder.jpg").fault, PictureFault::NotAFile);
    EXPECT_EQ(PictureFaultText("/p/folder.jpg", CheckPictureFile(dir / "folder.jpg")), "/p/folder.jpg is not a file");
}

// The check reads the header only: every cut before the picture data is refused, every
// later one is left to the decoder (a file cut in its data cannot be told from one that
// carries more after its end without reading it all), and a file it passes never makes
// the decoder fail on its header.
TEST(PictureCheck, RefusesEveryCutOfTheHeaderAndNoLaterOne) {
    const std::string jpeg = test::EncodeJpeg(test::PatternPicture(48, 32));
    const std::size_t data = ScanDataStart(jpeg);
    ASSERT_GT(data, 100u);
    test::TempFolder dir;
    const fs::path path = dir / "cut.jpg";
    for (std::size_t keep = 0; keep <= jpeg.size(); keep += (keep < data + 20 ? 1 : 61)) {
        SCOPED_TRACE(keep);
        test::WriteText(path, jpeg.substr(0, keep));
        const PictureCheck check = CheckPictureFile(path);
        EXPECT_EQ(check.Usable(), keep > data);
        if (check.Usable()) {
            try {
                GenerateThumbnail(20, path, dir / "t.jpg");
            } catch (const Error& e) {
                // Only the data may be missing, never the header the check read.
                EXPECT_NE(std::string(e.what()).find("Premature end"), std::string::npos) << e.what();
            }
        }
    }
}

TEST(PictureCheck, FindPictureFaultsListsEachBadPathOnceInOrder) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "good.jpg", test::PatternPicture(16, 16));
    test::WriteText(dir / "b.jpg", "not a picture at all");
    const std::string good = (dir / "good.jpg").string(), bad = (dir / "b.jpg").string(),
                      gone = (dir / "gone.jpg").string();
    const auto faults = FindPictureFaults({good, gone, bad, gone, good});
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].path, gone);
    EXPECT_EQ(faults[0].text, gone + " cannot be found");
    EXPECT_EQ(faults[1].path, bad);
    EXPECT_EQ(faults[1].text, bad + " is not a picture");
}

}  // namespace
}  // namespace pm
