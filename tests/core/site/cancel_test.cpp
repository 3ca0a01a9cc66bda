// Stopping a publishing operation at the next file, as the progress window's Cancel
// button does: the test presses it when the progress reports a given step.
#include <gtest/gtest.h>

#include <string>

#include "platform/cancellation.h"
#include "site/album_upload.h"
#include "site/local_build.h"
#include "site/preview_builds.h"
#include "site/staging_folder.h"
#include "support/forwarding_ftp_client.h"
#include "upload_fixture.h"

namespace pm {
namespace {

using test::FilesBelow;
using test::SentSection;

constexpr const char* kEarlierStamp = "1999-12-31 23:59:00";

class CancelTest : public test::UploadFixture {
protected:
    CancelTest() {
        context_.cancel = &cancel_;
        context_.uploadClient = &counting_;
    }
    // Presses Cancel once the progress reports a call that starts with prefix.
    void CancelAt(const std::string& prefix) {
        progress_.onCall = [this, prefix](const std::string& call) {
            if (call.rfind(prefix, 0) == 0) cancel_.Request();
        };
    }
    Section& StampedSection(const std::string& name, int pictures) {
        Section& section = AddSection(name, pictures);
        section.lastUploaded = kEarlierStamp;
        return section;
    }
    std::string Picture(int section, int index) const {
        return album_.sections[static_cast<std::size_t>(section)].pictures[static_cast<std::size_t>(index)];
    }

    // The real client, counting the connections made and closed.
    class CountingClient final : public test::ForwardingFtpClient {
    public:
        CountingClient(FtpClient& real, int& connections, int& disconnections)
            : ForwardingFtpClient(real), connections_(connections), disconnections_(disconnections) {}
        void Connect(const FtpLogin& login, ConnectionEvents, const CancelFlag* cancel) override {
            real_.Connect(login,
                          {.connected = [this] { ++connections_; }, .disconnected = [this] { ++disconnections_; }},
                          cancel);
        }

    private:
        int& connections_;
        int& disconnections_;
    };

    CancelFlag cancel_;
    int connections_ = 0;
    int disconnections_ = 0;
    CountingClient counting_{client_, connections_, disconnections_};
};

struct SectionUploadCase {
    const char* name;
    const char* cancelAt;                  // the progress call during which Cancel is pressed
    std::set<std::string> sentBeforeStop;  // what reached the server by then
    bool connected;                        // whether a connection had been made

    friend void PrintTo(const SectionUploadCase& c, std::ostream* out) { *out << c.name; }
};

class CancelSectionUpload : public CancelTest, public ::testing::WithParamInterface<SectionUploadCase> {};

TEST_P(CancelSectionUpload, StopsAtTheNextFileStampsNothingAndClosesTheConnection) {
    const SectionUploadCase& c = GetParam();
    Section& section = StampedSection("Beach", 3);
    CancelAt(c.cancelAt);
    EXPECT_THROW(UploadSection(context_), Cancelled);

    EXPECT_EQ(FilesBelow(AlbumRoot()), c.sentBeforeStop) << Log();
    EXPECT_EQ(section.lastUploaded, kEarlierStamp) << "nothing is stamped as uploaded";
    EXPECT_FALSE(client_.Connected());
    EXPECT_EQ(connections_, c.connected ? 1 : 0);
    EXPECT_EQ(disconnections_, connections_) << "the connection is closed";
    EXPECT_TRUE(PlainFiles(Preview() / "Beach").empty()) << "the staging folder is emptied";
    EXPECT_TRUE(section.thumbnailsStale) << "its thumbnails are gone, so they are made again";
    EXPECT_TRUE(desktop_.opened.empty());
    EXPECT_TRUE(sound_.played.empty());

    // The next upload sends the whole section.
    cancel_.Clear();
    progress_.onCall = nullptr;
    UploadSection(context_);
    EXPECT_EQ(FilesBelow(AlbumRoot()), SentSection("Beach", 3));
    EXPECT_NE(section.lastUploaded, kEarlierStamp);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CancelSectionUpload,
    ::testing::Values(SectionUploadCase{"WhileMakingThumbnails", "SetFileText(Generating Thumbnail images", {}, false},
                      SectionUploadCase{"WhileWritingPages", "SetFileText(Generating pages", {}, false},
                      SectionUploadCase{"WhileSendingTheStagingFolder",
                                        "ShowStatus(Uploading ....|i1.jpg",
                                        {"Beach/0-t.jpg", "Beach/1-t.jpg", "Beach/2-t.jpg", "Beach/i1.jpg"},
                                        true},
                      // the pages go after the pictures: none is there to link to a missing one
                      SectionUploadCase{"WhileSendingThePictures",
                                        "ShowStatus(Uploading Images|",
                                        {"Beach/0-t.jpg", "Beach/1-t.jpg", "Beach/2-t.jpg", "Beach/i1.jpg",
                                         "Beach/i2.jpg", "Beach/p0.jpg"},
                                        true}),
    [](const ::testing::TestParamInfo<SectionUploadCase>& param) { return param.param.name; });

TEST_F(CancelTest, SectionUploadStoppedDuringItsLastPageFinishes) {
    // Cancel during the last file: the upload has no next file to stop at.
    StampedSection("Beach", 2);
    CancelAt("ShowStatus(Uploading ....|index.html|");
    UploadSection(context_);
    EXPECT_EQ(FilesBelow(AlbumRoot()), SentSection("Beach", 2));
    EXPECT_NE(album_.sections[0].lastUploaded, kEarlierStamp);
}

TEST_F(CancelTest, ACancelAfterAThirdOfThePicturesLeavesNoPageAndSaysWhatIsThere) {
    StampedSection("Many", 6);
    album_.sendChangedOnly = true;
    CancelAt("ShowStatus(Uploading Images|" + Picture(0, 1));
    try {
        UploadSection(context_);
        FAIL() << "not cancelled";
    } catch (const Cancelled& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cancelled. The section Many on 127.0.0.1 is incomplete: 2 of 6 pictures sent. Upload it again to "
                  "finish.");
    }
    const auto there = FilesBelow(AlbumRoot());
    EXPECT_TRUE(there.count("Many/p1.jpg"));
    EXPECT_FALSE(there.count("Many/p2.jpg"));
    for (const std::string& file : there) EXPECT_FALSE(file.ends_with(".html")) << file << " links to missing pictures";

    // The next upload of changed files sends exactly what is missing.
    cancel_.Clear();
    progress_.onCall = {};
    album_.sections[0].thumbnailsStale = true;
    const std::size_t logBefore = server_.LogText().size();
    UploadSection(context_);
    EXPECT_EQ(FilesBelow(AlbumRoot()), SentSection("Many", 6));
    const std::string log = server_.LogText().substr(logBefore);
    for (const std::string& file : there) EXPECT_EQ(log.find(file + " completed"), std::string::npos) << file;
    EXPECT_NE(log.find("Many/p5.jpg completed=1"), std::string::npos) << log;
}

TEST_F(CancelTest, AlbumUploadKeepsTheSectionsSentAndStopsInTheNext) {
    StampedSection("One", 1);
    StampedSection("Two", 2);
    StampedSection("Three", 1);
    album_.currentSection = 0;
    CancelAt("ShowStatus(Uploading ....|i1.jpg|127.0.0.1/albums/trip/Two/");
    EXPECT_THROW(UploadAlbum(context_), Cancelled);

    auto sent = SentSection("One", 1);
    for (const char* file : {"Two/0-t.jpg", "Two/1-t.jpg", "Two/i1.jpg"}) sent.insert(file);
    EXPECT_EQ(FilesBelow(AlbumRoot()), sent) << "no index page, nothing of Three";
    EXPECT_NE(album_.sections[0].lastUploaded, kEarlierStamp) << "One was sent whole";
    EXPECT_EQ(album_.sections[1].lastUploaded, kEarlierStamp);
    EXPECT_EQ(album_.sections[2].lastUploaded, kEarlierStamp);
    EXPECT_EQ(album_.currentSection, 1);
    EXPECT_FALSE(client_.Connected());
    EXPECT_EQ(disconnections_, connections_);
    EXPECT_TRUE(PlainFiles(Preview() / "Two").empty());
    EXPECT_FALSE(PlainFiles(Preview() / "One").empty()) << "a section sent whole keeps its staging";
    EXPECT_TRUE(sound_.played.empty());
}

TEST_F(CancelTest, AlbumIndexUploadStopsAtTheNextFileAndEmptiesItsStaging) {
    StampedSection("One", 1);
    StampedSection("Two", 1);
    CancelAt("ShowStatus(Uploading |i3.jpg");
    EXPECT_THROW(UploadAlbumIndexPage(context_), Cancelled);
    EXPECT_EQ(FilesBelow(AlbumRoot()), (std::set<std::string>{"i3.jpg"}));
    EXPECT_TRUE(PlainFiles(Preview()).empty());
    EXPECT_FALSE(client_.Connected());
    EXPECT_TRUE(desktop_.opened.empty());
}

TEST_F(CancelTest, LocalBuildStopsBetweenPictureCopiesWithoutStampOrAutorun) {
    StampedSection("One", 1);
    StampedSection("Two", 3);
    album_.currentSection = 0;
    const auto location = dir_ / "site";
    CancelAt("ShowStatus(Copying Files|" + Picture(1, 0));
    EXPECT_THROW(BuildLocalAutomatic(context_, location), Cancelled);

    EXPECT_TRUE(std::filesystem::exists(location / "Two" / "p0.jpg"));
    EXPECT_FALSE(std::filesystem::exists(location / "Two" / "p1.jpg"));
    EXPECT_FALSE(std::filesystem::exists(location / "autorun.inf"));
    EXPECT_FALSE(std::filesystem::exists(location / "index.html"));
    EXPECT_NE(album_.sections[0].lastUploaded, kEarlierStamp) << "One was built whole";
    EXPECT_EQ(album_.sections[1].lastUploaded, kEarlierStamp);
    EXPECT_TRUE(desktop_.opened.empty());
}

TEST_F(CancelTest, SectionPreviewStoppedInItsThumbnailsEmptiesThePreviewFolder) {
    Section& section = StampedSection("Beach", 4);
    CancelAt("PreviewPos(1)");
    EXPECT_THROW(PreviewSection(context_), Cancelled);
    EXPECT_TRUE(PlainFiles(Preview() / "Beach").empty());
    EXPECT_TRUE(section.thumbnailsStale);
    EXPECT_EQ(section.lastUploaded, kEarlierStamp);
    EXPECT_TRUE(desktop_.opened.empty());
}

TEST_F(CancelTest, AlbumPreviewStopsBeforeTheNextSection) {
    StampedSection("One", 1);
    StampedSection("Two", 1);
    album_.currentSection = 0;
    CancelAt("SetFileText(Generating pages");  // of One
    EXPECT_THROW(PreviewAlbum(context_), Cancelled);
    EXPECT_TRUE(std::filesystem::exists(Preview() / "One" / "index.html")) << "One was written whole";
    EXPECT_FALSE(std::filesystem::exists(Preview() / "Two"));
    EXPECT_FALSE(std::filesystem::exists(Preview() / "index.html"));
    EXPECT_TRUE(desktop_.opened.empty());
}

TEST_F(CancelTest, AFlagNeverSetChangesNothing) {
    StampedSection("Beach", 2);
    UploadSection(context_);
    EXPECT_EQ(FilesBelow(AlbumRoot()), SentSection("Beach", 2));
    EXPECT_EQ(desktop_.opened.size(), 1u);
}

}  // namespace
}  // namespace pm
