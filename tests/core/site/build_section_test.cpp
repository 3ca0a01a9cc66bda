// The section build without sending: staging folder, thumbnails, stamp, pages.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "publish_fixture.h"
#include "site/section_build.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

using test::FilesBelow;
using test::ReadText;
using test::WriteText;

class BuildSection : public test::PublishTest {};

TEST_F(BuildSection, WritesThumbnailsGraphicsAndSitePagesAndStamps) {
    Section& section = AddSection("Beach", 3);
    const auto folder = dir_ / "out" / "Beach";
    std::filesystem::create_directories(folder.parent_path());
    UploadCurrentSection(context_, folder, false);

    EXPECT_EQ(FilesBelow(folder),
              (std::set<std::string>{"0-t.jpg", "1-t.jpg", "2-t.jpg", "i1.jpg", "i2.jpg", "index.html"}));
    EXPECT_EQ(test::PhotoSize(folder / "0-t.jpg"), (std::pair{50, 38}));
    const std::string page = ReadText(folder / "index.html");
    EXPECT_NE(page.find("<a href=\"p2.jpg\"><img src=\"2-t.jpg\" border=\"0\"></a>"), std::string::npos);
    EXPECT_FALSE(section.thumbnailsStale);
    EXPECT_EQ(section.lastUploaded, DateTimeText(clock_.Now()));
    EXPECT_FALSE(album_.modified) << "the stamp alone does not mark the album changed";
}

TEST_F(BuildSection, StaleThumbnailsEmptyAPreviewStagingFolderFirst) {
    AddSection("Beach", 1);
    const auto folder = Preview() / "Beach";
    WriteText(folder / "p3.html", "old page");
    WriteText(folder / "keep" / "inner.txt", "sub-folders stay");
    UploadCurrentSection(context_, folder, false);
    EXPECT_FALSE(std::filesystem::exists(folder / "p3.html"));
    EXPECT_TRUE(std::filesystem::exists(folder / "keep" / "inner.txt"));

    // With current thumbnails the folder is not emptied, but a page this build does not
    // write goes all the same, or it would be sent with the section; other files stay.
    WriteText(folder / "p3.html", "old page");
    WriteText(folder / "notes.txt", "mine");
    UploadCurrentSection(context_, folder, false);
    EXPECT_FALSE(std::filesystem::exists(folder / "p3.html"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "0-t.jpg"));
}

TEST_F(BuildSection, AStagingFolderOutsideThePreviewIsNeverEmptied) {
    AddSection("Beach", 1);
    const auto folder = dir_ / "local" / "Beach";
    WriteText(folder / "p3.html", "old page");
    UploadCurrentSection(context_, folder, false);
    EXPECT_TRUE(std::filesystem::exists(folder / "p3.html"));
    EXPECT_TRUE(std::filesystem::exists(folder / "0-t.jpg"));
}

TEST_F(BuildSection, CurrentThumbnailsAreNotMadeAgain) {
    Section& section = AddSection("Beach", 2);
    const auto folder = Preview() / "Beach";
    UploadCurrentSection(context_, folder, false);
    std::filesystem::remove(folder / "1-t.jpg");
    UploadCurrentSection(context_, folder, false);
    EXPECT_FALSE(std::filesystem::exists(folder / "1-t.jpg"));
    section.thumbnailsStale = true;
    UploadCurrentSection(context_, folder, false);
    EXPECT_TRUE(std::filesystem::exists(folder / "1-t.jpg"));
}

TEST_F(BuildSection, ANameThatIsNotOneFolderStopsBeforeAnyFolderIsTouched) {
    for (const char* name : {"..", "a/b", "", "x:y"}) {
        Section& section = AddSection("Beach", 1);
        section.name = name;
        const auto before = FilesBelow(dir_.path());
        EXPECT_THROW(UploadCurrentSection(context_, Preview() / name, false), Error) << name;
        EXPECT_EQ(FilesBelow(dir_.path()), before);
        EXPECT_TRUE(section.lastUploaded.empty());
        EXPECT_TRUE(section.thumbnailsStale);
    }
}

TEST_F(BuildSection, AnUnreadablePictureStopsItWithTheFlagStillSetAndNoStamp) {
    Section& section = AddSection("Beach", 3);
    WriteText(section.pictures[1], "not a picture");
    const auto folder = Preview() / "Beach";
    EXPECT_THROW(UploadCurrentSection(context_, folder, false), Error);
    EXPECT_TRUE(section.thumbnailsStale);
    EXPECT_TRUE(section.lastUploaded.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "0-t.jpg")) << "thumbnails made so far stay";
    EXPECT_FALSE(std::filesystem::exists(folder / "index.html"));
}

TEST_F(BuildSection, AMissingFolderAboveTheStagingFolderIsAnError) {
    AddSection("Beach", 1);
    EXPECT_THROW(UploadCurrentSection(context_, dir_ / "no" / "such" / "Beach", false), Error);
}

TEST_F(BuildSection, ProgressOfTheStagingSteps) {
    AddSection("Beach", 3);
    UploadCurrentSection(context_, Preview() / "Beach", false);
    const std::vector<std::string> expected = {
        "SetBarLabels(Current Process|Current File|full)",
        "SetFileText(Generating Thumbnail images...)",
        "PreviewMax(2)",
        "PreviewPos(0)",
        "Repaint",
        "PreviewPos(0)",
        "PreviewPos(1)",
        "PreviewPos(2)",
        "SetFileText(Generating pages...)",
        "PreviewMax(2)",
        "PreviewPos(0)",
        "Repaint",
    };
    EXPECT_EQ(progress_.calls, expected);
}

TEST_F(BuildSection, AThemePictureFromOutsideTheApplicationFolderStaysOutOfTheSite) {
    // A theme folder received from someone else may name any file as its bar picture.
    const auto secret = dir_ / "home" / ".ssh" / "id_rsa";
    WriteText(secret, "-----BEGIN PRIVATE KEY-----");
    sectionTheme_.top.graphic = secret.string();
    sectionTheme_.middle.graphic =
        (AppDir() / "themes" / "sea" / ".." / ".." / ".." / "home" / ".ssh" / "id_rsa").string();
    AddSection("Beach", 1);
    const auto folder = dir_ / "out" / "Beach";
    std::filesystem::create_directories(folder);
    UploadCurrentSection(context_, folder, false);

    EXPECT_FALSE(std::filesystem::exists(folder / "i1.jpg"));
    EXPECT_FALSE(std::filesystem::exists(folder / "i2.jpg"));
    EXPECT_EQ(ReadText(folder / "index.html").find("background="), std::string::npos)
        << "a bar without its picture shows its colour";
    const std::set<std::string> told(warnings_.begin(), warnings_.end());
    ASSERT_EQ(told.size(), 2u);
    for (const std::string& text : told) {
        EXPECT_NE(
            text.find(
                "id_rsa\" of the theme \"Sea\" is left out of the pages: it is not inside the application folder."),
            std::string::npos)
            << text;
    }
}

}  // namespace
}  // namespace pm
