// What a longer earlier build left in a section's staging folder.
#include <gtest/gtest.h>

#include "publish_fixture.h"
#include "site/preview_builds.h"
#include "site/staging_leftovers.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

using test::FilesBelow;

// Twelve pictures at five a page make pages of 5, 5 and 2, so page numbers above 3 and picture
// numbers from 12 up are left over.
TEST(StagingLeftovers, OnlyNamesOfTheBuildsFormsThatThisBuildWillNotWrite) {
    test::TempFolder dir;
    Section section;
    section.pictures = std::vector<std::string>(12, "x.jpg");
    section.thumbnailsPerPage = 5;  // index.html, p2.html, p3.html
    // A name counts only in the exact form a build writes. "p04.html" and "011-t.jpg" have a
    // leading zero, "p.html" and "-t.jpg" have no number, "P4.html" has the wrong case, and the
    // first page is index.html, so "p1.html" is no page of a build. Such files are kept because
    // they may be the user's own.
    const struct {
        const char* name;
        bool leftover;
    } cases[] = {
        {"index.html", false}, {"p2.html", false},  {"p3.html", false},   {"p4.html", true},      {"p17.html", true},
        {"p1.html", false},    {"p04.html", false}, {"p.html", false},    {"0-t.jpg", false},     {"11-t.jpg", false},
        {"12-t.jpg", true},    {"30-t.jpg", true},  {"011-t.jpg", false}, {"p11.jpg", false},     {"p12.jpg", true},
        {"i1.jpg", false},     {"idx1.jpg", false}, {"notes.txt", false}, {"p4.html.bak", false}, {"P4.html", false},
        {"-t.jpg", false},     {"p4.htm", false},
    };
    std::vector<std::filesystem::path> expected;
    for (const auto& c : cases) {
        test::WriteText(dir / c.name, "x");
        if (c.leftover) expected.push_back(dir / c.name);
    }
    std::filesystem::create_directories(dir / "p9.html");  // a folder is no page
    // The list is expected in path order, which compares text and not numbers: p17.html comes
    // before p4.html.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(StagingLeftovers(section, dir.path()), expected);

    section.thumbnailsOnly = true;  // no picture is sent beside the pages
    const auto withCopies = StagingLeftovers(section, dir.path());
    EXPECT_NE(std::find(withCopies.begin(), withCopies.end(), dir / "p11.jpg"), withCopies.end());

    // thumbnailsOnly is still set, so this removes p11.jpg as well as the leftovers of the first
    // check.
    RemoveStagingLeftovers(section, dir.path());
    EXPECT_TRUE(StagingLeftovers(section, dir.path()).empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "11-t.jpg"));
}

class StagingPreview : public test::PublishTest {};

TEST_F(StagingPreview, AShorterPreviewLeavesNoPageOfTheLongerOneAndKeepsCurrentThumbnails) {
    Section& section = AddSection("Beach", 6);
    section.thumbnailsPerPage = 2;
    PreviewSection(context_);
    const auto folder = Preview() / "Beach";
    ASSERT_TRUE(std::filesystem::exists(folder / "p3.html"));
    test::WriteText(folder / "notes.txt", "mine");
    const auto thumbnailTime = std::filesystem::last_write_time(folder / "5-t.jpg");

    section.thumbnailsPerPage = 6;  // the thumbnails stay current
    ASSERT_FALSE(section.thumbnailsStale);
    PreviewSection(context_);
    EXPECT_EQ(FilesBelow(folder), (std::set<std::string>{"index.html", "i1.jpg", "i2.jpg", "notes.txt", "0-t.jpg",
                                                         "1-t.jpg", "2-t.jpg", "3-t.jpg", "4-t.jpg", "5-t.jpg"}));
    EXPECT_EQ(std::filesystem::last_write_time(folder / "5-t.jpg"), thumbnailTime) << "not made again";

    section.pictures.resize(3);
    section.thumbnailsStale = false;  // as a removal would leave them were the flag not set
    // Three pictures remain, numbered 0 to 2. With the flag off no thumbnail is made again, so
    // 3-t.jpg can only vanish through the removal of leftovers.
    PreviewSection(context_);
    EXPECT_FALSE(std::filesystem::exists(folder / "3-t.jpg"));
    EXPECT_TRUE(std::filesystem::exists(folder / "2-t.jpg"));
}

}  // namespace
}  // namespace pm
