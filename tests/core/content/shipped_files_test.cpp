/*
 * Checks the files delivered with the program against the lists and sizes it relies on. Some tests
 * walk the tables from ShippedFiles and HelpWindowPages; others open pictures and sounds under
 * test::ShippedAppDir and look at their leading bytes. Picture sizes come from SizeOf, which reads
 * the headers itself and so needs no picture library. The tests share no state, and a file that
 * can't be read counts as empty bytes, which then fail the comparisons.
 */
#include "platform/shipped_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "platform/file_io.h"
#include "support/shipped_app_folder.h"

namespace pm {
namespace {

// Works from the last byte back to the first, so the bytes 48 01 (hex) give 1 * 256 + 72 = 328.
// The value holds four bytes at most, and at() throws on a header cut short.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Width and height from the header of a GIF, BMP or baseline JPEG file; zero when unknown.
PictureSize SizeOf(const std::string& bytes) {
    // The prefix matches both GIF87a and GIF89a; the two-byte width and height follow that
    // six-byte signature.
    if (bytes.rfind("GIF8", 0) == 0) return {LittleEndian(bytes, 6, 2), LittleEndian(bytes, 8, 2)};
    if (bytes.rfind("BM", 0) == 0) return {LittleEndian(bytes, 18, 4), LittleEndian(bytes, 22, 4)};
    if (bytes.size() > 4 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8) {
        std::size_t at = 2;
        // Steps from segment to segment until a frame header turns up. The bound keeps at + 8, the
        // last byte read below, inside the file.
        while (at + 9 < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
            const auto marker = static_cast<unsigned char>(bytes[at + 1]);
            // The length is stored high byte first and counts its own two bytes but not the
            // marker's two, hence the step of 2 + length: a segment at 2 with length 16 is
            // followed by one at 20.
            const std::size_t length = (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
                                       static_cast<unsigned char>(bytes[at + 3]);
            // C0 to C2 are the baseline, extended and progressive frame headers, so progressive
            // files get a size too.
            if (marker >= 0xC0 && marker <= 0xC2) {
                auto big = [&](std::size_t i) {
                    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 8) |
                           static_cast<unsigned char>(bytes[i + 1]);
                };
                // Marker, length and a precision byte fill the first five bytes; the height comes
                // before the width.
                return {big(at + 7), big(at + 5)};
            }
            at += 2 + length;
        }
    }
    return {};
}

TEST(ShippedFiles, EveryListedFileIsInTheApplicationFolder) {
    const auto files = ShippedFiles();
    ASSERT_FALSE(files.empty());
    for (auto name : files) {
        const auto path = test::ShippedAppDir() / std::string(name);
        EXPECT_TRUE(FileExists(path)) << name;
        // Asked only of files that exist, so a missing one is reported once.
        if (FileExists(path)) {
            EXPECT_GT(FileSize(path).value_or(0), 0u) << name;
        }
    }
}

TEST(ShippedFiles, EachFileListedOnce) {
    const auto files = ShippedFiles();
    // The set drops repeats, so equal sizes mean that no name occurs twice.
    std::set<std::string_view> unique(files.begin(), files.end());
    EXPECT_EQ(unique.size(), files.size());
    EXPECT_TRUE(unique.count("help/index.htm"));
    EXPECT_TRUE(unique.count("help/pelmedit/layout.htm"));
    EXPECT_TRUE(unique.count("data/tips/tip_needftp.htm"));
}

TEST(ShippedFiles, HelpWindowListsItsFourteenPagesInOrder) {
    const auto& pages = HelpWindowPages();
    // Must end the test on failure, since the lines below index into the list.
    ASSERT_EQ(pages.size(), 14u);
    EXPECT_EQ(pages.front().caption, "Overview");
    EXPECT_EQ(pages.front().file, "overview.htm");
    EXPECT_EQ(pages[7].caption, "Album Settings");
    EXPECT_EQ(pages[7].file, "settings2.htm");
    EXPECT_EQ(pages.back().file, "cool.htm");
}

TEST(ShippedFiles, PicturesHaveTheSizesTheirPagesAndWindowsExpect) {
    struct Case {
        const char* file;
        std::uint32_t width;
        std::uint32_t height;
    };
    const Case cases[] = {
        {"data/intro/about.gif", 328, 48},  // the welcome page's img tag gives this size
        {"data/itp1.jpg", 200, 160},        // the index preview's img tags give this size
        {"data/itp2.jpg", 200, 160},         {"data/itp3.jpg", 200, 160},         {"data/noimage.bmp", 160, 120},
        {"data/noimageindex.bmp", 160, 120}, {"data/noimagefound.bmp", 160, 120}, {"data/bignoimage.bmp", 640, 480},
    };
    for (const auto& c : cases) {
        // An unreadable file becomes an empty string and so the size 0 by 0, which fails under the
        // file's name.
        const auto size = SizeOf(ReadFileBytes(test::ShippedAppDir() / c.file).value_or(""));
        EXPECT_EQ(size.width, c.width) << c.file;
        EXPECT_EQ(size.height, c.height) << c.file;
    }
}

TEST(ShippedFiles, ConnectionTestFileIsASmallPicture) {
    const auto path = test::ShippedAppDir() / "data/ftptest.bmp";
    const auto bytes = ReadFileBytes(path).value_or("");
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_LT(bytes.size(), 16u * 1024u);
}

TEST(ShippedFiles, SoundsAreWaveFiles) {
    const auto files = ListFolder(test::ShippedAppDir() / "sounds");
    ASSERT_FALSE(files.empty());
    bool uploadComplete = false;
    for (const auto& file : files) {
        const auto name = file.filename().string();
        const auto bytes = ReadFileBytes(file).value_or("");
        // A plain PCM wave header takes 44 bytes, so a longer file has room for sound. Stopping
        // here also keeps substr(8, 4) from throwing on a short file.
        ASSERT_GT(bytes.size(), 44u) << name;
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << name;
        EXPECT_EQ(bytes.substr(8, 4), "WAVE") << name;
        if (name == "upload_complete.wav") uploadComplete = true;
    }
    EXPECT_TRUE(uploadComplete);
}

}  // namespace
}  // namespace pm
