/*
 * Checks the album model's helpers by building small Section and Album values and comparing what
 * the functions return or write back into them. Each test makes its own data, so the order in
 * which they run does not matter. Only the file size test touches the disk, in a temporary folder.
 */
#include "album/album.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

TEST(AlbumModel, PageCountAndRowWidth) {
    // Pages round up: 31 pictures at 30 per page need 2, and an empty section has 0. The expected
    // row widths leave a gap of 2 between neighbours: 3 * 200 + 2 * 2 = 604, and a single column
    // is just its own width.
    struct Case {
        int pictures, perPage, across, width, pages, rowWidth;
    } cases[] = {
        {0, 30, 3, 200, 0, 604},    {30, 30, 3, 200, 1, 604}, {31, 30, 1, 50, 2, 50},
        {45, 30, 10, 600, 2, 6018}, {7, 3, 3, 200, 3, 604},
    };
    for (const auto& c : cases) {
        Section s;
        s.pictures.assign(static_cast<std::size_t>(c.pictures), "p.jpg");
        s.thumbnailsPerPage = c.perPage;
        s.thumbnailsAcrossPage = c.across;
        s.thumbnailWidth = c.width;
        EXPECT_EQ(PageCount(s), c.pages) << c.pictures << " at " << c.perPage;
        EXPECT_EQ(ThumbnailRowWidth(s), c.rowWidth);
    }
}

TEST(AlbumModel, NewAlbumAndSectionDefaults) {
    Album plain = NewAlbum("First", nullptr);
    EXPECT_EQ(plain.name, "default album");
    EXPECT_EQ(plain.title, "untitled");
    EXPECT_EQ(plain.thumbnailSize, 150);
    EXPECT_EQ(plain.indexThemeName, "First");
    EXPECT_TRUE(plain.websiteUrl.empty());
    EXPECT_TRUE(plain.modified);

    WebsiteDetails d{"http://w", "ftp.h", "u", "p", "http://home"};
    Album withDefaults = NewAlbum("First", &d);
    EXPECT_EQ(withDefaults.websiteUrl, "http://w");
    EXPECT_EQ(withDefaults.ftpPassword, "p");
    EXPECT_EQ(withDefaults.homeLink, "http://home");
    EXPECT_TRUE(withDefaults.ftpAlbumRoot.empty());

    FixedClock clock(1125532800);  // 1 September 2005
    Section s = NewSection("Beach", "Sea", {"<meta name=\"a\" content=\"b\">"}, clock);
    EXPECT_EQ(s.thumbnailsPerPage, 30);
    EXPECT_EQ(s.pageHeaderText, "click to see larger image");
    // The expected text comes from the same formatter, so the check does not depend on how the
    // date is written.
    EXPECT_EQ(s.created, ShortDateText(1125532800));
    EXPECT_EQ(s.metaTags.size(), 1u);
}

TEST(AlbumModel, SizeOfFilesCountsMissingAsZero) {
    test::TempFolder dir;
    test::WriteText(dir / "a.jpg", std::string(1500, 'x'));
    test::WriteText(dir / "b.jpg", "12");
    Section s;
    // A picture listed twice is counted twice: 1500 + 0 + 2 + 1500 = 3002.
    s.pictures = {(dir / "a.jpg").string(), (dir / "missing.jpg").string(), (dir / "b.jpg").string(),
                  (dir / "a.jpg").string()};
    GetSizeOfFiles(s);
    EXPECT_EQ(s.fileSize, 3002);
}

TEST(AlbumModel, RangesAndSectionNames) {
    Section s;
    s.thumbnailsPerPage = 0;
    s.thumbnailsAcrossPage = 11;
    s.thumbnailWidth = 10;
    ClampSectionRanges(s);
    EXPECT_EQ(s.thumbnailsPerPage, 1);
    EXPECT_EQ(s.thumbnailsAcrossPage, 10);
    EXPECT_EQ(s.thumbnailWidth, 50);
    EXPECT_TRUE(IsValidNewSectionName("Day1"));
    // 24 characters is the longest name accepted; the check with 25 below marks the other side of
    // the limit.
    EXPECT_TRUE(IsValidNewSectionName(std::string(24, 'a')));
    for (const char* bad : {"", "two words", "a/b", "..", "caf\xC3\xA9"})
        EXPECT_FALSE(IsValidNewSectionName(bad)) << bad;
    EXPECT_FALSE(IsValidNewSectionName(std::string(25, 'a')));
}

}  // namespace
}  // namespace pm
