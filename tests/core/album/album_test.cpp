#include "album/album.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

TEST(AlbumModel, PageCountAndRowWidth) {
    struct Case {
        int pictures, perPage, across, width, pages, rowWidth;
    } cases[] = {
        {0, 30, 3, 200, 0, 604}, {30, 30, 3, 200, 1, 604}, {31, 30, 1, 50, 2, 50},
        {45, 30, 10, 600, 2, 6018}, {7, 3, 3, 200, 3, 604},
    };
    for (const auto& c : cases) {
        TSectionInfo s;
        s.pictures.assign(static_cast<std::size_t>(c.pictures), "p.jpg");
        s.thumbnailsperpage = c.perPage;
        s.thumbnailsacrosspage = c.across;
        s.thumbnailwidth = c.width;
        EXPECT_EQ(PageCount(s), c.pages) << c.pictures << " at " << c.perPage;
        EXPECT_EQ(ThumbnailRowWidth(s), c.rowWidth);
    }
}

TEST(AlbumModel, NewAlbumAndSectionDefaults) {
    TAlbumInfo plain = NewAlbum("First", nullptr);
    EXPECT_EQ(plain.name, "default album");
    EXPECT_EQ(plain.title, "untitled");
    EXPECT_EQ(plain.thumbnailsize, 150);
    EXPECT_EQ(plain.themename, "First");
    EXPECT_TRUE(plain.websiteurl.empty());
    EXPECT_TRUE(plain.modified);

    WebsiteDetails d{"http://w", "ftp.h", "u", "p", "http://home"};
    TAlbumInfo withDefaults = NewAlbum("First", &d);
    EXPECT_EQ(withDefaults.websiteurl, "http://w");
    EXPECT_EQ(withDefaults.ftppassword, "p");
    EXPECT_EQ(withDefaults.homelink, "http://home");
    EXPECT_TRUE(withDefaults.ftpalbumroot.empty());

    FixedClock clock(1125532800);  // 1 September 2005
    TSectionInfo s = NewSection("Beach", "Sea", {"<meta name=\"a\" content=\"b\">"}, clock);
    EXPECT_EQ(s.thumbnailsperpage, 30);
    EXPECT_EQ(s.pageheadertext, "click to see larger image");
    EXPECT_EQ(s.created, ShortDateText(1125532800));
    EXPECT_EQ(s.metatags.size(), 1u);
}

TEST(AlbumModel, SizeOfFilesCountsMissingAsZero) {
    test::TempFolder dir;
    test::WriteText(dir / "a.jpg", std::string(1500, 'x'));
    test::WriteText(dir / "b.jpg", "12");
    TSectionInfo s;
    s.pictures = {(dir / "a.jpg").string(), (dir / "missing.jpg").string(), (dir / "b.jpg").string(),
                  (dir / "a.jpg").string()};
    GetSizeOfFiles(s);
    EXPECT_EQ(s.filesize, 3002);
}

TEST(AlbumModel, RangesAndSectionNames) {
    TSectionInfo s;
    s.thumbnailsperpage = 0;
    s.thumbnailsacrosspage = 11;
    s.thumbnailwidth = 10;
    ClampSectionRanges(s);
    EXPECT_EQ(s.thumbnailsperpage, 1);
    EXPECT_EQ(s.thumbnailsacrosspage, 10);
    EXPECT_EQ(s.thumbnailwidth, 50);
    EXPECT_TRUE(IsValidNewSectionName("Day1"));
    EXPECT_TRUE(IsValidNewSectionName(std::string(24, 'a')));
    for (const char* bad : {"", "two words", "a/b", "..", "caf\xC3\xA9"}) EXPECT_FALSE(IsValidNewSectionName(bad)) << bad;
    EXPECT_FALSE(IsValidNewSectionName(std::string(25, 'a')));
}

}  // namespace
}  // namespace pm
