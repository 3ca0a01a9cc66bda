// The local copy of the site.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "publish/local_build.h"
#include "publish_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

using test::FilesBelow;
using test::ReadText;

class LocalBuild : public test::PublishTest {
protected:
    // Gives the sections different picture counts and makes the middle one thumbnails only. The
    // current section starts at the first, so a test can see that a build moved it.
    void ThreeSections() {
        AddSection("One", 2);
        AddSection("Two", 1).thumbnailsOnly = true;
        AddSection("Three", 1);
        album_.currentSection = 0;
    }
    std::filesystem::path Location() const { return dir_ / "site" / "copy"; }
};

// The files one section folder must hold when all its pictures fit on one page. For "One" with 2
// pictures that is seven names: index.html, i1.jpg, i2.jpg, 0-t.jpg, p0.jpg, 1-t.jpg and p1.jpg.
std::set<std::string> SectionFiles(const std::string& name, int pictures) {
    std::set<std::string> files = {name + "/index.html", name + "/i1.jpg", name + "/i2.jpg"};
    for (int i = 0; i < pictures; ++i) {
        files.insert(name + "/" + std::to_string(i) + "-t.jpg");
        files.insert(name + "/p" + std::to_string(i) + ".jpg");
    }
    return files;
}

TEST_F(LocalBuild, AutomaticBuildsEverySectionTheIndexAndAutorun) {
    ThreeSections();
    // With the flags cleared, a build that made only stale thumbnails would leave the -t files out
    // and fail the comparison below.
    for (auto& s : album_.sections) s.thumbnailsStale = false;  // the build makes them afresh anyway
    const auto page = BuildLocalAutomatic(context_, Location());

    // The whole set is compared, so a surplus file fails the test just as a missing one does. Each
    // section has its own idx picture, counted from 1.
    std::set<std::string> expected = {"index.html", "idx1.jpg", "idx2.jpg", "idx3.jpg", "i3.jpg", "autorun.inf"};
    for (const auto& files : {SectionFiles("One", 2), SectionFiles("Two", 1), SectionFiles("Three", 1)}) {
        expected.insert(files.begin(), files.end());
    }
    EXPECT_EQ(FilesBelow(Location()), expected);
    EXPECT_EQ(ReadText(Location() / "autorun.inf"), "[autorun]\r\nOPEN=index.html\r\n");
    EXPECT_EQ(ReadText(Location() / "One" / "p1.jpg"), ReadText(album_.sections[0].pictures[1]))
        << "pictures are copied byte for byte";
    EXPECT_EQ(ReadText(Location() / "Two" / "p0.jpg"), ReadText(album_.sections[1].pictures[0]))
        << "thumbnailsonly still gets its pictures";
    EXPECT_EQ(page, Location() / "index.html");
    // Exactly one page is opened, and it is the one the build returned.
    EXPECT_EQ(desktop_.opened, (std::vector<std::string>{page.string()}));
    for (const auto& s : album_.sections) {
        EXPECT_FALSE(s.thumbnailsStale);
        EXPECT_EQ(s.lastUploaded, DateTimeText(clock_.Now()));
    }
    EXPECT_EQ(album_.currentSection, 2) << "the last built section stays current";
    EXPECT_FALSE(progress_.visible);
}

TEST_F(LocalBuild, WithoutTheIndexStillWritesAutorunAndOpensIndexHtml) {
    ThreeSections();
    LocalBuildRequest request = AutomaticBuildRequest(album_, Location());
    request.buildIndex = false;
    GenerateLocalFiles(context_, request);
    EXPECT_FALSE(std::filesystem::exists(Location() / "index.html"));
    EXPECT_TRUE(std::filesystem::exists(Location() / "autorun.inf"));
    // The path is opened even though this build did not write the page.
    EXPECT_EQ(desktop_.opened, (std::vector<std::string>{(Location() / "index.html").string()}));
}

TEST_F(LocalBuild, AnUncheckedSectionIsSkippedButStaysOnTheIndex) {
    ThreeSections();
    LocalBuildRequest request = AutomaticBuildRequest(album_, Location());
    // The flags go by the section's position in the album, so 1 is "Two".
    request.buildFlags[1] = false;
    GenerateLocalFiles(context_, request);
    EXPECT_FALSE(std::filesystem::exists(Location() / "Two"));
    EXPECT_TRUE(std::filesystem::exists(Location() / "Three" / "index.html"));
    // The index lists sections whatever their flags, so it links to a folder this build did not
    // make.
    EXPECT_NE(ReadText(Location() / "index.html").find("<a href=\"Two/index.html\">"), std::string::npos);
    // Only a section that was really built gets its upload time.
    EXPECT_TRUE(album_.sections[1].lastUploaded.empty());
}

TEST_F(LocalBuild, BuildingTwiceReplacesFilesAndKeepsSurplusPages) {
    Section& section = AddSection("One", 3);
    // Three pictures at one per page make three pages: index.html, p2.html and p3.html.
    section.thumbnailsPerPage = 1;
    BuildLocalAutomatic(context_, Location());
    EXPECT_TRUE(std::filesystem::exists(Location() / "One" / "p3.html"));
    // One picture at thirty per page fits on index.html alone, so the second build writes no
    // further pages.
    album_.sections[0].pictures.resize(1);
    album_.sections[0].thumbnailsPerPage = 30;
    BuildLocalAutomatic(context_, Location());
    EXPECT_TRUE(std::filesystem::exists(Location() / "One" / "p3.html")) << "surplus pages stay";
    // The old pages remain as files, but the new first page no longer links to the second.
    EXPECT_EQ(ReadText(Location() / "One" / "index.html").find("p2.html"), std::string::npos);
}

TEST_F(LocalBuild, AFailingSectionStopsTheBuildWithoutAutorunOrBrowser) {
    ThreeSections();
    // This text is no picture, so "Two" fails after "One" has been finished and before "Three" is
    // reached.
    test::WriteText(album_.sections[1].pictures[0], "broken");
    EXPECT_THROW(BuildLocalAutomatic(context_, Location()), Error);
    EXPECT_TRUE(std::filesystem::exists(Location() / "One" / "index.html")) << "sections built before stay";
    EXPECT_FALSE(std::filesystem::exists(Location() / "autorun.inf"));
    EXPECT_TRUE(desktop_.opened.empty());
    // The error leaves the build before the progress window is closed, unlike a build that
    // succeeds, which ends with Close.
    EXPECT_TRUE(progress_.visible);
}

TEST_F(LocalBuild, APictureThatCannotBeCopiedIsSkipped) {
    AddSection("One", 2);
    // A folder in the way of the first copy.
    std::filesystem::create_directories(Location() / "One" / "p0.jpg");
    // Unlike a picture that cannot be read, a failed copy does not stop the build: the second
    // picture and autorun.inf still follow.
    BuildLocalAutomatic(context_, Location());
    EXPECT_TRUE(std::filesystem::is_directory(Location() / "One" / "p0.jpg"));
    EXPECT_EQ(ReadText(Location() / "One" / "p1.jpg"), ReadText(album_.sections[0].pictures[1]));
    EXPECT_TRUE(std::filesystem::exists(Location() / "autorun.inf"));
}

TEST_F(LocalBuild, ProgressOfTheLocalBuild) {
    AddSection("One", 1);
    BuildLocalAutomatic(context_, Location());
    // Fatal, because the lines below index the first four calls.
    ASSERT_GE(progress_.calls.size(), 4u);
    EXPECT_EQ(progress_.calls[0], "SetCaption(Generating Local Album)");
    EXPECT_EQ(progress_.calls[1], "SetBarLabels(Current Process...|Complete build...|full)");
    EXPECT_EQ(progress_.calls[2], "Show");
    EXPECT_EQ(progress_.calls[3], "ShowStatus(Building section... [One]||)");
    // A status is three parts joined by bars: the step, the source and the destination. Steps
    // without files leave the last two empty, hence the trailing bars. The copy is reported after
    // its section and before the index page.
    EXPECT_EQ(progress_.statuses, (std::vector<std::string>{"Building section... [One]||",
                                                            "Copying Files|" + album_.sections[0].pictures[0] + "|" +
                                                                (Location() / "One" / "p0.jpg").string(),
                                                            "Generating index page...||"}));
    EXPECT_EQ(progress_.calls.back(), "Close");
}

}  // namespace
}  // namespace pm
