// The local copy of the site.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <system_error>

#include "platform/error.h"
#include "publish_fixture.h"
#include "site/local_build.h"
#include "support/file_size_limit.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

using test::FilesBelow;
using test::ReadText;

// Builds an album into a folder on disk and checks the files, the progress calls, the page opened
// in the browser and the album's own state afterwards. Tests add sections first, then either run
// BuildLocalAutomatic() or take the request it would use, change it and pass it to
// GenerateLocalFiles(). The failure tests spoil a picture, the target folder or the room for a
// file, and check what is left behind and that the closing steps did not run. The fakes for
// progress and desktop gather calls over a whole test, so a test with several builds must clear
// them in between.
class LocalBuild : public test::PublishTest {
protected:
    void ThreeSections() {
        AddSection("One", 2);
        // The one section with thumbnailsOnly set sits in the middle, so the tests also see that
        // the sections around it are built as usual.
        AddSection("Two", 1).thumbnailsOnly = true;
        AddSection("Three", 1);
        album_.currentSection = 0;
    }
    std::filesystem::path Location() const { return dir_ / "site" / "copy"; }
};

// The files of a section that fits on one page: three fixed ones and two for each picture, so
// ("One", 2) gives 3 + 2 * 2 = 7. Further pages such as p2.html are not included.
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
    for (auto& s : album_.sections) s.thumbnailsStale = false;  // the build makes them afresh anyway
    const auto page = BuildLocalAutomatic(context_, Location());

    // One idx picture for each section. With the 7 + 5 + 5 section files added below, 23 files are
    // expected in all.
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
    // The path is handed to the desktop although no such file was written: it follows from the
    // location alone.
    EXPECT_EQ(desktop_.opened, (std::vector<std::string>{(Location() / "index.html").string()}));
}

TEST_F(LocalBuild, AnUncheckedSectionIsSkippedButStaysOnTheIndex) {
    ThreeSections();
    LocalBuildRequest request = AutomaticBuildRequest(album_, Location());
    // The flags run parallel to the album's sections, so index 1 is "Two".
    request.buildFlags[1] = false;
    GenerateLocalFiles(context_, request);
    EXPECT_FALSE(std::filesystem::exists(Location() / "Two"));
    EXPECT_TRUE(std::filesystem::exists(Location() / "Three" / "index.html"));
    EXPECT_NE(ReadText(Location() / "index.html").find("<a href=\"Two/index.html\">"), std::string::npos);
    // A section that was left out does not get the time of the build.
    EXPECT_TRUE(album_.sections[1].lastUploaded.empty());
}

TEST_F(LocalBuild, BuildingTwiceReplacesFilesAndKeepsSurplusPages) {
    Section& section = AddSection("One", 3);
    // One picture to a page makes three pages: index.html, p2.html and p3.html.
    section.thumbnailsPerPage = 1;
    BuildLocalAutomatic(context_, Location());
    EXPECT_TRUE(std::filesystem::exists(Location() / "One" / "p3.html"));
    // One picture at 30 to a page needs index.html only, so the second build writes neither
    // p2.html nor p3.html.
    album_.sections[0].pictures.resize(1);
    album_.sections[0].thumbnailsPerPage = 30;
    BuildLocalAutomatic(context_, Location());
    EXPECT_TRUE(std::filesystem::exists(Location() / "One" / "p3.html")) << "surplus pages stay";
    // The old pages are still on disk, but the new first page no longer leads to them.
    EXPECT_EQ(ReadText(Location() / "One" / "index.html").find("p2.html"), std::string::npos);
}

TEST_F(LocalBuild, AFinishedBuildTellsWhereTheSiteIsAndAFailedOneDoesNot) {
    ThreeSections();
    std::vector<std::string> told;
    context_.finished = [&](const std::string& text) { told.push_back(text); };
    // The slash at the end must not show up in the message, which names the folder without it.
    BuildLocalAutomatic(context_, Location().string() + "/");
    EXPECT_EQ(told, std::vector<std::string>{"Album built in " + Location().string() + " (index page " +
                                             (Location() / "index.html").string() + ")"});
    // The first build has already reported; without this its message would be taken for one from
    // the failed build.
    told.clear();
    test::WriteJpegCutInItsData(album_.sections[1].pictures[0], test::PatternPicture(64, 48));
    EXPECT_THROW(BuildLocalAutomatic(context_, Location()), Error);
    EXPECT_TRUE(told.empty());
}

TEST_F(LocalBuild, AFailingSectionStopsTheBuildWithoutAutorunOrBrowser) {
    ThreeSections();
    // The header is whole, so the build starts; the data fails it half way.
    test::WriteJpegCutInItsData(album_.sections[1].pictures[0], test::PatternPicture(64, 48));
    EXPECT_THROW(BuildLocalAutomatic(context_, Location()), Error);
    EXPECT_TRUE(std::filesystem::exists(Location() / "One" / "index.html")) << "sections built before stay";
    EXPECT_FALSE(std::filesystem::exists(Location() / "autorun.inf"));
    EXPECT_TRUE(desktop_.opened.empty());
    // The error leaves the build before the progress window is closed, so whoever catches it finds
    // the window still showing.
    EXPECT_TRUE(progress_.visible);
}

TEST_F(LocalBuild, APictureThatCannotBeCopiedStopsTheBuildAndLeavesNoPartOfAFile) {
    const auto folder = Location() / "One";
    const auto copy = [&](int i) { return folder / ("p" + std::to_string(i) + ".jpg"); };
    struct Case {
        const char* what;
        // Pictures are copied in ascending order, so this number also divides the copies that may
        // exist from those that must not.
        int failing;                // the picture whose copy fails
        std::function<void()> set;  // before the build
        std::string message;        // after the copy's name
    } cases[] = {
        {"a folder in the way", 3, [&] { std::filesystem::create_directories(copy(3)); }, "Is a directory."},
        {"the section folder removed during the build", 2,
         [&] {
             // Runs inside the build, at the moment it announces the copy of picture 2: pictures 0
             // and 1 are done by then and the next write finds no folder.
             progress_.onCall = [&](const std::string& call) {
                 // The status text ends with the target path, so the last part tells which picture
                 // is next.
                 if (!call.starts_with("ShowStatus(Copying Files|") || !call.ends_with("/p2.jpg)")) return;
                 // The build's workers may still be writing into it: remove until it is gone.
                 std::error_code ec;
                 while (std::filesystem::exists(folder)) std::filesystem::remove_all(folder, ec);
             };
         },
         "No such file or directory."},
        {"the disk full at the large picture", 4, {}, "File too large."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from nothing. The callback matters most: left in place, it would remove
        // the folder in the next case as well.
        std::filesystem::remove_all(Location());
        album_.sections.clear();
        progress_.onCall = nullptr;
        desktop_.opened.clear();
        AddSection("One", 6);
        // Picture 4 is larger than what the full disk takes; thumbnails and pages are not.
        test::WritePhoto(album_.sections[0].pictures[4], 1600, 1200);
        // Runs after the section was added and the old site removed, so a folder it creates is
        // still there when the build starts.
        if (c.set) c.set();
        // Stays as it is when nothing is thrown, and then fails the comparison below with a
        // readable text.
        std::string message = "no error";
        try {
            // Lives inside the try block, so the limit is lifted as soon as the error leaves it
            // and does not touch the checks below. It is 200 * 1024 = 204800 bytes for each file,
            // which is why the system reports a file too large.
            std::optional<test::FileSizeLimit> fullDisk;
            if (c.failing == 4) fullDisk.emplace(200 * 1024);
            BuildLocalAutomatic(context_, Location());
        } catch (const Error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, "Cannot write the file \"" + copy(c.failing).string() + "\": " + c.message);
        for (int i = 0; i < 6; ++i) {
            // Passes over copies that do not exist and also the folder standing in the place of
            // p3.jpg.
            if (!std::filesystem::is_regular_file(copy(i))) continue;
            EXPECT_LT(i, c.failing) << "a copy was made after the one that failed";
            EXPECT_TRUE(ReadText(copy(i)) == ReadText(album_.sections[0].pictures[static_cast<std::size_t>(i)]))
                << copy(i) << " is not a whole copy";
        }
        // A copy that broke off could also remain under a temporary name, which the loop above
        // does not look for.
        for (const auto& file : FilesBelow(Location()))
            EXPECT_EQ(file.find(".tmp"), std::string::npos) << file << " was left behind";
        EXPECT_FALSE(std::filesystem::exists(Location() / "autorun.inf"));
        EXPECT_TRUE(desktop_.opened.empty());
    }
}

TEST_F(LocalBuild, ProgressOfTheLocalBuild) {
    AddSection("One", 1);
    BuildLocalAutomatic(context_, Location());
    // The lines below index the first four calls, so a shorter list must end the test here.
    ASSERT_GE(progress_.calls.size(), 4u);
    EXPECT_EQ(progress_.calls[0], "SetCaption(Generating Local Album)");
    EXPECT_EQ(progress_.calls[1], "SetBarLabels(Current Process...|Complete build...|full)");
    EXPECT_EQ(progress_.calls[2], "Show");
    EXPECT_EQ(progress_.calls[3], "ShowStatus(Building section... [One]||)");
    // The three parts of a status are joined by "|", so a status with only its first part ends in
    // two of them.
    EXPECT_EQ(progress_.statuses, (std::vector<std::string>{"Building section... [One]||",
                                                            "Copying Files|" + album_.sections[0].pictures[0] + "|" +
                                                                (Location() / "One" / "p0.jpg").string(),
                                                            "Generating index page...||"}));
    EXPECT_EQ(progress_.calls.back(), "Close");
}

}  // namespace
}  // namespace pm
