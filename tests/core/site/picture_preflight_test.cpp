// Every build looks at the pictures it will read before it writes a file or connects.
#include <gtest/gtest.h>

#include <functional>

#include "platform/error.h"
#include "site/album_upload.h"
#include "site/local_build.h"
#include "site/picture_preflight.h"
#include "site/preview_builds.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"
#include "upload_fixture.h"

namespace pm {
namespace {

using test::FilesBelow;

// Spoils pictures on disk, runs the builds and checks the message of the Error they throw, along
// with the traces a build would leave: files, progress calls, opened pages and server log. The
// first two tests go through whole builds; the last two call PicturesUsed and PreflightProblems
// directly, to pin down which pictures count and how the list is worded and cut. The album keeps
// only paths, so a file can be changed or deleted after its section was added.
class PicturePreflightTest : public test::UploadFixture {
protected:
    // Two sections; the second holds a PNG under a JPEG name, a text file and a picture
    // deleted after it was added, besides a good one.
    void TwoSectionsWithBadPictures() {
        AddSection("Good", 2);
        Section& bad = AddSection("Mixed", 4);
        // These eight bytes are the PNG signature, enough for the file to be named as a PNG
        // although no image follows.
        test::WriteText(bad.pictures[1], "\x89PNG\r\n\x1a\n");
        test::WriteText(bad.pictures[2], "shopping list\n");
        std::filesystem::remove(bad.pictures[3]);
        // The builds of a single section must meet the bad pictures; with Good as the current
        // section they would find nothing wrong.
        album_.currentSection = 1;
    }
    std::string Mixed(int i) const { return album_.sections[1].pictures[static_cast<std::size_t>(i)]; }
    std::filesystem::path Site() const { return dir_ / "site"; }
};

TEST_F(PicturePreflightTest, EveryBuildStopsBeforeWritingOrConnectingAndNamesEveryBadPicture) {
    const struct {
        const char* what;
        std::function<void(PublishContext&)> run;
        const char* nothingWas;
    } cases[] = {
        {"preview section", [](PublishContext& c) { PreviewSection(c); }, "written"},
        {"preview album", [](PublishContext& c) { PreviewAlbum(c); }, "written"},
        {"local build", [this](PublishContext& c) { BuildLocalAutomatic(c, Site()); }, "written"},
        {"upload section", [](PublishContext& c) { UploadSection(c); }, "sent"},
        {"upload album", [](PublishContext& c) { UploadAlbum(c); }, "sent"},
    };
    TwoSectionsWithBadPictures();
    const auto previewBefore = FilesBelow(Preview());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        progress_.calls.clear();
        std::string message;
        try {
            c.run(context_);
        } catch (const Error& e) {
            // A build that does not throw leaves the message empty, so the comparison below fails
            // without a check of its own.
            message = e.what();
        }
        // The whole text is compared, which also proves that neither the section Good nor the
        // intact first picture of Mixed is mentioned.
        EXPECT_EQ(message, std::string("These pictures cannot be used, so nothing was ") + c.nothingWas +
                               ". Replace them, or remove them from the picture list:\n\nSection \"Mixed\":\n" +
                               Mixed(1) + " is a PNG picture, not a JPEG file\n" + Mixed(2) + " is not a picture\n" +
                               Mixed(3) + " cannot be found");
        EXPECT_TRUE(progress_.calls.empty());
        EXPECT_EQ(FilesBelow(Preview()), previewBefore);
        EXPECT_FALSE(std::filesystem::exists(Site()));
        EXPECT_TRUE(desktop_.opened.empty());
    }
    // Looked at once after the loop, since the server and its log gather what both upload cases
    // did.
    EXPECT_EQ(FilesBelow(server_.Root()), std::set<std::string>{});
    EXPECT_EQ(Log().find("USER"), std::string::npos) << "no connection was made:\n" << Log();
}

TEST_F(PicturePreflightTest, APictureGoneSinceThePreviewIsNamedAndTheOldPreviewStays) {
    Section& section = AddSection("Beach", 3);
    PreviewSection(context_);
    ASSERT_FALSE(section.thumbnailsStale) << "the thumbnails are current";
    const auto before = FilesBelow(Preview());
    // Deleting the file leaves thumbnailsStale false, so the preview cannot rely on that flag to
    // notice the loss.
    std::filesystem::remove(section.pictures[1]);
    // Drops what the first preview opened, so that the last check sees the second run alone.
    desktop_.opened.clear();
    try {
        PreviewSection(context_);
        // Unlike FAIL, this does not leave the test, so the state of the files is still checked
        // below.
        ADD_FAILURE() << "the preview went on";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(section.pictures[1] + " cannot be found"), std::string::npos) << e.what();
    }
    EXPECT_EQ(FilesBelow(Preview()), before);
    EXPECT_TRUE(desktop_.opened.empty());
}

// Pictures go unread only when three things meet: current thumbnails, a thumbnails-only section
// and an upload. The third row is that case, and each other row changes just one of the three.
TEST_F(PicturePreflightTest, WhatEachBuildReads) {
    Section& section = AddSection("Beach", 2);
    const std::vector<std::string> all = section.pictures;
    const struct {
        bool stale, thumbnailsOnly;
        PictureUse use;
        bool readsPictures;
    } cases[] = {
        {true, true, PictureUse::Upload, true},      // the thumbnails are made from them
        {false, false, PictureUse::Upload, true},    // the pictures are sent
        {false, true, PictureUse::Upload, false},    // current thumbnails alone are sent
        {false, true, PictureUse::Preview, true},    // the pages link every picture
        {false, true, PictureUse::LocalCopy, true},  // every picture is copied
    };
    for (const auto& c : cases) {
        section.thumbnailsStale = c.stale;
        section.thumbnailsOnly = c.thumbnailsOnly;
        EXPECT_EQ(PicturesUsed(section, c.use), c.readsPictures ? all : std::vector<std::string>{});
    }
}

TEST_F(PicturePreflightTest, TheIndexPicturesAreCheckedAndALongListEndsWithACount) {
    Section& section = AddSection("Many", 0);
    // The count follows the limit, so the list overflows whatever its value; none of these files
    // ever existed.
    for (std::size_t i = 0; i < kMaxListedPictures + 5; ++i)
        section.pictures.push_back((dir_ / ("gone" + std::to_string(i) + ".jpg")).string());
    AddSection("Cover", 1);
    // This one deleted file counts twice, as a picture of Cover and as its index picture.
    std::filesystem::remove(album_.sections[1].itemForIndex);
    const std::string text = PreflightProblems({AllSections(album_), PictureUse::Preview, &album_});
    EXPECT_NE(text.find("gone0.jpg cannot be found"), std::string::npos);
    // Holds while the limit is at most 40, as the listed names then end at gone39.jpg or earlier;
    // a higher limit needs another name here.
    EXPECT_EQ(text.find("gone40.jpg"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\n\n... and 7 more")) << text;  // 5 of Many, Cover's picture, its index
    // With no sections and a null album there is nothing to check, and an empty text means no
    // problems.
    EXPECT_EQ(PreflightProblems({{}, PictureUse::Preview, nullptr}), "");
}

}  // namespace
}  // namespace pm
