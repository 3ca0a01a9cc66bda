// The album index with its index pictures made from real JPEG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "pages/album_index.h"
#include "platform/error.h"
#include "support/expected_page_head.h"
#include "support/jpeg_fixture.h"
#include "support/page_lines.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using test::JpegFacts;
using test::PatternPicture;
using test::ReadJpegFacts;
using test::ReadText;
using test::TempFolder;
using test::WriteJpeg;
using test::WriteText;

// These tests pass no picture maker to GenerateAlbumIndex, so its default one decodes and scales
// the files. The photos lie outside the site folder, so every idx file found there was made by the
// call.
class AlbumIndexPicturesTest : public testing::Test {
protected:
    TempFolder folder;
    // Built from folder, so it has to be declared after it.
    fs::path site = folder / "site";
    Album album;
    Theme theme = test::DistinctTheme();

    void SetUp() override { fs::create_directories(site); }

    void AddSection(const std::string& name, int width, int height) {
        Section s;
        s.name = name;
        s.description = name + " pictures";
        s.itemForIndex = (folder / "photos" / (name + ".jpg")).string();
        fs::create_directories(folder / "photos");
        // The last argument grows with the number of sections, so that each photo is asked for
        // with a different value.
        WriteJpeg(s.itemForIndex, PatternPicture(width, height, static_cast<unsigned>(album.sections.size() + 1)));
        album.sections.push_back(s);
    }
};

// The width is fixed and the height follows the photo's shape: 30 x 40 at width 150 gives 150 * 40
// / 30 = 200. All three sources are narrower than 150, so they are enlarged.
TEST_F(AlbumIndexPicturesTest, EachSectionGetsItsPictureAtTheIndexWidth) {
    album.thumbnailSize = 150;
    AddSection("Landscape", 64, 48);  // 150 x 112.5, rounded to even: 112
    AddSection("Portrait", 30, 40);   // 150 x 200
    AddSection("Wide", 60, 20);       // 150 x 50
    GenerateAlbumIndex(album, theme, site);

    const struct {
        const char* file;
        int width, height;
    } expected[] = {{"idx1.jpg", 150, 112}, {"idx2.jpg", 150, 200}, {"idx3.jpg", 150, 50}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.file);
        JpegFacts facts = ReadJpegFacts(site / e.file);
        EXPECT_EQ(facts.width, e.width);
        EXPECT_EQ(facts.height, e.height);
        // 0xC0 marks a baseline JPEG frame, as opposed to a progressive one.
        EXPECT_EQ(facts.frameMarker, 0xC0);
    }
    auto lines = test::ReadPageLines(site / "index.html");
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(),
                   "<td width=\"150\"><a href=\"Portrait/index.html\"><img src=\"idx2.jpg\"  border=\"0\"></a></td>"),
        1);
}

// Only the source file changes between the calls. At width 40 the result is as high as its source,
// so a picture left over from the first call would still be 30 high.
TEST_F(AlbumIndexPicturesTest, PicturesAreMadeAfreshOnEveryCall) {
    album.thumbnailSize = 40;
    AddSection("One", 40, 30);
    GenerateAlbumIndex(album, theme, site);
    EXPECT_EQ(ReadJpegFacts(site / "idx1.jpg").height, 30);
    WriteJpeg(album.sections[0].itemForIndex, PatternPicture(40, 40));
    GenerateAlbumIndex(album, theme, site);
    EXPECT_EQ(ReadJpegFacts(site / "idx1.jpg").height, 40);
}

// Pictures are made in section order and the page is written after them. The failure at the second
// therefore leaves idx1.jpg in place, no idx2.jpg and the earlier page untouched.
TEST_F(AlbumIndexPicturesTest, APictureThatIsNoJpegStopsBeforeThePage) {
    AddSection("Good", 40, 30);
    AddSection("Bad", 40, 30);
    WriteText(album.sections[1].itemForIndex, "not a picture at all");
    WriteText(site / "index.html", "earlier page");
    try {
        GenerateAlbumIndex(album, theme, site);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(album.sections[1].itemForIndex), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadText(site / "index.html"), "earlier page");
    EXPECT_TRUE(fs::exists(site / "idx1.jpg"));
    EXPECT_FALSE(fs::exists(site / "idx2.jpg"));
}

}  // namespace
}  // namespace pm
