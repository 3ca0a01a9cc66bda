// Builds of an album in Modern pages: the files of the set, each picture made once from the
// photo, and a Classic build of the same album left as it was.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "publish_fixture.h"
#include "site/local_build.h"
#include "site/preview_builds.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

using test::FilesBelow;
using test::ReadText;

// Builds a small album through the preview and the local build, then judges the result from
// outside: which file names exist, the pixel size of the copies and a few strings in the pages.
// Each test starts with TwoSections and may switch pageStyle between builds. Previews land below
// Preview() and local builds below Location(), separate folders, so files of one build cannot
// satisfy or spoil a check on the other.
class ModernBuild : public test::PublishTest {
protected:
    void TwoSections() {
        // 3000 pixels across: room for every double.
        AddSection("One", 2, 3000);
        // 70 across: less than twice the thumbnails (50) and the index pictures (40).
        AddSection("Two", 1, 70).thumbnailsOnly = true;
        // PreviewSection builds the current section, which is why the preview tests look below
        // One.
        album_.currentSection = 0;
        album_.pageStyle = PageStyle::Modern;
    }
    std::filesystem::path Location() const { return dir_ / "site"; }
};

TEST_F(ModernBuild, ALocalBuildWritesThePagesAndPicturesOfTheSet) {
    TwoSections();
    BuildLocalAutomatic(context_, Location());
    const std::set<std::string> files = FilesBelow(Location());
    for (const char* name :
         {"index.html",     "modern.css",     "modern.js",     "idx1.jpg",    "idx1-2x.jpg",  "idx2.jpg",
          "One/index.html", "One/modern.css", "One/modern.js", "One/v0.html", "One/v1.html",  "One/0-t.jpg",
          "One/0-t2.jpg",   "One/d0.jpg",     "One/d0-2x.jpg", "One/p0.jpg",  "One/1-t2.jpg", "One/d1-2x.jpg",
          "Two/index.html", "Two/0-t.jpg",    "Two/p0.jpg"})
        EXPECT_TRUE(files.contains(name)) << name;
    // A doubled index picture needs 80 pixels and a doubled thumbnail 100, so the 70 pixel photo
    // of Two gets single sizes only.
    for (const char* name : {"idx2-2x.jpg", "Two/0-t2.jpg", "Two/v0.html", "Two/d0.jpg"})
        EXPECT_FALSE(files.contains(name)) << name << ": too small a photo, or thumbnails only";
    // The photos are 3000 x 60: each copy keeps the proportions.
    EXPECT_EQ(test::PhotoSize(Location() / "One" / "d0.jpg"), std::make_pair(1280, 26));
    // 60 * 2560 / 3000 is 51.2, giving 51, while the 25.6 of the single size above gives 26:
    // heights round to the nearest pixel.
    EXPECT_EQ(test::PhotoSize(Location() / "One" / "d0-2x.jpg"), std::make_pair(2560, 51));
    EXPECT_EQ(test::PhotoSize(Location() / "One" / "0-t2.jpg"), std::make_pair(100, 2));
    EXPECT_EQ(ReadText(Location() / "One" / "p1.jpg"), ReadText(album_.sections[0].pictures[1]));
    const std::string viewer = ReadText(Location() / "One" / "v1.html");
    EXPECT_NE(viewer.find("width=\"1280\" height=\"26\""), std::string::npos) << "the page states the copy's size";
    EXPECT_EQ(ReadText(Location() / "One" / "modern.css"), ReadText(Location() / "modern.css"));
}

TEST_F(ModernBuild, APreviewLinksThePhotosThemselvesAndAClassicBuildMakesNoneOfTheSet) {
    TwoSections();
    PreviewSection(context_);
    const std::string viewer = ReadText(Preview() / "One" / "v0.html");
    EXPECT_NE(viewer.find("href=\"file://"), std::string::npos) << "full size is the photo on the disk";
    EXPECT_TRUE(FilesBelow(Preview() / "One").contains("d0.jpg"));

    album_.pageStyle = PageStyle::Classic;
    BuildLocalAutomatic(context_, Location());
    for (const std::string& name : FilesBelow(Location())) {
        // The dot covers both modern.css and modern.js in whichever folder; below, "/d0" covers
        // d0.jpg and d0-2x.jpg of a section.
        EXPECT_EQ(name.find("modern."), std::string::npos) << name;
        EXPECT_EQ(name.find("/v0.html"), std::string::npos) << name;
        EXPECT_EQ(name.find("/d0"), std::string::npos) << name;
    }
    EXPECT_EQ(ReadText(Location() / "One" / "index.html").rfind("<html>", 0), 0u);
}

TEST_F(ModernBuild, ThumbnailsKeptFromAClassicRunStillGetTheSetsOtherPictures) {
    TwoSections();
    album_.pageStyle = PageStyle::Classic;
    PreviewSection(context_);
    // The second preview must start with thumbnails that count as current. Were they stale, it
    // would remake everything and the checks below would prove nothing.
    EXPECT_FALSE(album_.sections[0].thumbnailsStale);
    album_.pageStyle = PageStyle::Modern;
    PreviewSection(context_);
    for (const char* name : {"d0.jpg", "d1-2x.jpg", "0-t2.jpg", "v1.html", "modern.js"})
        EXPECT_TRUE(FilesBelow(Preview() / "One").contains(name)) << name;
}

}  // namespace
}  // namespace pm
