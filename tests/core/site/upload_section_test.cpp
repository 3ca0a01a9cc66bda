// Sending sections and the album to a real FTP server on loopback.
#include <gtest/gtest.h>

#include <algorithm>

#include "images/thumbnail.h"
#include "platform/error.h"
#include "site/album_upload.h"
#include "site/section_build.h"
#include "support/forwarding_ftp_client.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"
#include "transfer/curl_ftp_client.h"
#include "upload_fixture.h"

namespace pm {
namespace {

using test::FilesBelow;
using test::FtpTestServer;
using test::FtpUser;
using test::ReadText;
using test::SentSection;

// Runs the upload functions against a live FTP server, then compares the files under the server's
// album root, the recorded progress calls, the opened addresses and the upload stamp with what is
// expected. A test adds sections to album_, adjusts the album or context_, calls an upload
// function, and reads the outcome from disk and from the recording members. Section uploads stage
// their files in the preview folder first, so staged and received copies can be compared. Where a
// server must misbehave, the test points context_.uploadClient at a wrapper round client_; that
// wrapper is a local and must live until the upload returns.
class UploadSectionTest : public test::UploadFixture {
protected:
    using UploadFixture::UploadFixture;
};

TEST_F(UploadSectionTest, WholeAlbumGivesTheSiteLayoutUnderTheAlbumRoot) {
    AddSection("Beach", 2);
    AddSection("Summer Hills", 1);
    // Starting at 0 makes the later check for 1 meaningful: the upload itself has to move
    // currentSection on to the last section.
    album_.currentSection = 0;
    UploadAlbum(context_);

    // The index needs one idx picture per section, counted from 1, so two sections give idx1.jpg
    // and idx2.jpg. Pictures inside a section count from 0 instead, which is why p1.jpg below is
    // compared with pictures[1].
    std::set<std::string> expected = {"index.html", "idx1.jpg", "idx2.jpg", "i3.jpg"};
    for (const auto& files : {SentSection("Beach", 2), SentSection("Summer Hills", 1)}) {
        expected.insert(files.begin(), files.end());
    }
    EXPECT_EQ(FilesBelow(AlbumRoot()), expected) << Log();
    EXPECT_EQ(FilesBelow(server_.Root()).size(), expected.size()) << "nothing outside the album root";
    EXPECT_EQ(ReadText(AlbumRoot() / "Beach" / "p1.jpg"), ReadText(album_.sections[0].pictures[1]));
    EXPECT_EQ(ReadText(AlbumRoot() / "index.html"), ReadText(Preview() / "index.html"));
    EXPECT_EQ(ReadText(AlbumRoot() / "Beach" / "index.html"), ReadText(Preview() / "Beach" / "index.html"));
    EXPECT_NE(ReadText(AlbumRoot() / "Beach" / "index.html").find("<a href=\"p0.jpg\">"), std::string::npos);
    EXPECT_EQ(album_.currentSection, 1);
    // Exact equality needs clock_ to give the same text now as it did during the upload.
    for (const auto& s : album_.sections) EXPECT_EQ(s.lastUploaded, DateTimeText(clock_.Now()));
    EXPECT_FALSE(client_.Connected());
    EXPECT_FALSE(progress_.visible);
    EXPECT_TRUE(desktop_.opened.empty()) << "the album upload opens no browser";
}

TEST_F(UploadSectionTest, OneSectionOpensItsAddressAndPlaysTheSound) {
    AddSection("Beach", 1);
    context_.sounds = {true, "/sounds/done.wav"};
    const std::string address = UploadSection(context_);
    EXPECT_EQ(address, "http://example.invalid/album/Beach/index.html");
    EXPECT_EQ(desktop_.opened, (std::vector<std::string>{address}));
    EXPECT_EQ(sound_.played, (std::vector<std::filesystem::path>{"/sounds/done.wav"}));
    EXPECT_EQ(FilesBelow(AlbumRoot()), SentSection("Beach", 1));
}

TEST_F(UploadSectionTest, ASectionFolderThatExistsIsUsedAsItIs) {
    AddSection("Beach", 1);
    // Writing old.html also creates the Beach folder on the server, so the upload has to find it
    // in the listing. That is why the log must hold no MKD, and why old.html still stands beside
    // the new files.
    test::WriteText(AlbumRoot() / "Beach" / "old.html", "from before");
    UploadCurrentSection(context_, Preview() / "Beach", true);
    auto expected = SentSection("Beach", 1);
    expected.insert("Beach/old.html");
    EXPECT_EQ(FilesBelow(AlbumRoot()), expected);
    EXPECT_EQ(Log().find("MKD"), std::string::npos) << Log();
}

TEST_F(UploadSectionTest, AFolderWhoseNameHoldsTheSectionsNameIsNotTakenForIt) {
    AddSection("Holiday", 1);
    // A plain text search for "Holiday" would match the listing entry "Summer Holiday" and take
    // the section folder as present. The whole name has to match, so that Holiday is made and the
    // other folder stays empty.
    std::filesystem::create_directories(AlbumRoot() / "Summer Holiday");
    UploadCurrentSection(context_, Preview() / "Holiday", true);
    EXPECT_EQ(FilesBelow(AlbumRoot()), SentSection("Holiday", 1)) << Log();
    EXPECT_TRUE(std::filesystem::is_empty(AlbumRoot() / "Summer Holiday"));
}

TEST_F(UploadSectionTest, ThumbnailsOnlySendsNoPictures) {
    AddSection("Beach", 2).thumbnailsOnly = true;
    UploadCurrentSection(context_, Preview() / "Beach", true);
    // The false leaves the p0.jpg and p1.jpg pictures out of the expected set; thumbnails, bar
    // pictures and the page remain.
    EXPECT_EQ(FilesBelow(AlbumRoot()), SentSection("Beach", 2, false));
    // The overall bar counts the bytes of index.html, two thumbnails and two bar pictures.
    std::int64_t bytes = 0;
    // Sizes are taken from the files that arrived, not from the staged ones, so the bar's maximum
    // and its final position are both held to the bytes really stored.
    for (const auto& entry : std::filesystem::directory_iterator(AlbumRoot() / "Beach"))
        bytes += static_cast<std::int64_t>(entry.file_size());
    EXPECT_EQ(progress_.previewMaximum, bytes);
    EXPECT_EQ(progress_.previewPosition, bytes);
}

TEST_F(UploadSectionTest, ResizedPicturesAreSentResizeWidthWide) {
    Section& section = AddSection("Beach", 2, 120);
    section.resizeImages = true;
    section.resizeWidth = 64;
    section.resizeHeight = 10;  // has no effect
    UploadCurrentSection(context_, Preview() / "Beach", true);
    // The height follows from the photo's shape: at 2 to 1, a width of 64 gives 64 / 2 = 32. Were
    // resizeHeight applied, the result would be 10 high.
    EXPECT_EQ(test::PhotoSize(AlbumRoot() / "Beach" / "p0.jpg"), (std::pair{64, 32}));
    EXPECT_EQ(test::PhotoSize(AlbumRoot() / "Beach" / "p1.jpg"), (std::pair{64, 32}));
    // Each copy and its thumbnail come from one decode of the photo: the files made alone.
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        const std::filesystem::path photo = section.pictures[static_cast<std::size_t>(i)];
        // alone.jpg is reused for both sizes, so each comparison must come before the next
        // ScalePicture call overwrites it. Comparing whole file contents also requires that
        // encoding the same photo at the same width gives the same bytes.
        ScalePicture(photo, dir_ / "alone.jpg", 64);
        EXPECT_EQ(test::ReadText(AlbumRoot() / "Beach" / ("p" + n + ".jpg")), test::ReadText(dir_ / "alone.jpg"));
        ScalePicture(photo, dir_ / "alone.jpg", BuiltThumbnailWidth(section));
        EXPECT_EQ(test::ReadText(AlbumRoot() / "Beach" / (n + "-t.jpg")), test::ReadText(dir_ / "alone.jpg"));
    }
    // is_empty throws for a path that does not exist, so this also requires the tmp folder itself
    // to be there still.
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "tmp")) << "the reduced copies are cleaned away";
    // The middle field names the user's own photo, although the bytes sent are those of the
    // reduced copy; the last field is the address on the server.
    EXPECT_NE(std::find(progress_.statuses.begin(), progress_.statuses.end(),
                        "Uploading and Resizing Images|" + section.pictures[1] + "|127.0.0.1/albums/trip/Beach/p1.jpg"),
              progress_.statuses.end());
}

TEST_F(UploadSectionTest, AReducedCopyThatFailsLeavesTheThumbnailsMadeOnItsWorkers) {
    // The thumbnails are made with the copies, from the same decodes; the copies cannot be
    // made at this width. Every thumbnail is staged all the same, and the copy's failure
    // is what the upload ends with.
    Section& section = AddSection("Beach", 3);
    section.resizeImages = true;
    // A JPEG header keeps the width in 16 bits, so 65535 is the largest it can state and a copy
    // 70000 wide cannot exist.
    section.resizeWidth = 70000;
    // With a single worker all three photos pass through the same thread. A worker that gave up at
    // its first failed copy would leave 1-t.jpg and 2-t.jpg missing.
    context_.thumbnailThreads = 1;
    try {
        UploadCurrentSection(context_, Preview() / "Beach", true);
        // ADD_FAILURE records the failure and carries on, so the thumbnails are still checked
        // below; FAIL would return from the test here.
        ADD_FAILURE() << "the copies were made";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("70000 pixels across"), std::string::npos) << error.what();
    }
    for (const char* thumbnail : {"0-t.jpg", "1-t.jpg", "2-t.jpg"})
        EXPECT_TRUE(std::filesystem::exists(Preview() / "Beach" / thumbnail)) << thumbnail;
}

TEST_F(UploadSectionTest, AMissingAlbumRootStopsItAfterTheStampAndClosesTheConnection) {
    Section& section = AddSection("Beach", 1);
    album_.ftpAlbumRoot = "no/such/root";
    try {
        UploadSection(context_);
        ADD_FAILURE() << "the upload went on without its album root";
    } catch (const Error& error) {
        const std::string text = error.what();
        // Only the start and the end of the message are fixed, so the text between them may vary
        // with the server's reply.
        EXPECT_TRUE(text.starts_with("Could not change to the folder \"no/such/root\" on the FTP server")) << text;
        EXPECT_TRUE(
            text.ends_with("\n\nCreate the folder on your web space first, or correct \"Album Root\" on the "
                           "Online Settings tab."))
            << text;
    }
    // The stamp is set although nothing was sent: it is written before the album root is entered,
    // and the failure does not take it back.
    EXPECT_EQ(section.lastUploaded, DateTimeText(clock_.Now()));
    EXPECT_FALSE(client_.Connected());
    EXPECT_TRUE(FilesBelow(server_.Root()).empty()) << "nothing is sent and no root is made";
    EXPECT_TRUE(desktop_.opened.empty());
    EXPECT_TRUE(sound_.played.empty());
    // After this failure the status window is still showing, whereas a finished album upload
    // leaves it hidden.
    EXPECT_TRUE(progress_.visible);
}

TEST_F(UploadSectionTest, AFailedConnectionStillStamps) {
    Section& section = AddSection("Beach", 1);
    album_.ftpPassword = "wrong";
    // The password is refused at login, yet the section is stamped, so the stamp must come before
    // the connection is made.
    EXPECT_THROW(UploadCurrentSection(context_, Preview() / "Beach", true), Error);
    EXPECT_EQ(section.lastUploaded, DateTimeText(clock_.Now()));
    EXPECT_FALSE(client_.Connected());
}

TEST_F(UploadSectionTest, ARefusedPutStopsTheUploadAndClosesTheConnection) {
    AddSection("Beach", 1);
    // With the folder already in place no MKD is needed, so the first thing this user is refused
    // is the storing of a file.
    std::filesystem::create_directories(AlbumRoot() / "Beach");
    UseUser(FtpUser::NoWrite);
    EXPECT_THROW(UploadCurrentSection(context_, Preview() / "Beach", true), Error);
    EXPECT_FALSE(client_.Connected());
    EXPECT_TRUE(FilesBelow(AlbumRoot()).empty());
    // The same client connects again for the next operation.
    UseUser(FtpUser::Full);
    UploadCurrentSection(context_, Preview() / "Beach", true);
    EXPECT_EQ(FilesBelow(AlbumRoot()), SentSection("Beach", 1));
}

TEST_F(UploadSectionTest, ARefusedMakeDirectoryStopsTheUpload) {
    AddSection("Beach", 1);
    UseUser(FtpUser::NoMakeDir);
    // Beach does not exist on the server, so the upload has to ask for it. When making a folder is
    // refused the upload still tries to enter it, and here that fails as well because there is
    // nothing to enter.
    EXPECT_THROW(UploadCurrentSection(context_, Preview() / "Beach", true), Error);
    EXPECT_FALSE(client_.Connected());
}

TEST_F(UploadSectionTest, IndexUploadSendsEveryPlainFileOfThePreviewFolder) {
    AddSection("Beach", 1);
    // The index upload takes whatever plain files lie in the preview folder rather than the names
    // the album would give. So idx7.jpg goes along, while 0-t.jpg stays behind because it lies in
    // a subfolder.
    test::WriteText(Preview() / "idx7.jpg", "left from an album with more sections");
    test::WriteText(Preview() / "Beach" / "0-t.jpg", "not sent by the index upload");
    const std::string address = UploadAlbumIndexPage(context_);
    EXPECT_EQ(FilesBelow(AlbumRoot()), (std::set<std::string>{"index.html", "idx1.jpg", "i3.jpg", "idx7.jpg"}));
    EXPECT_EQ(address, "http://example.invalid/album/index.html");
    EXPECT_EQ(desktop_.opened, (std::vector<std::string>{address}));
    // The overall bar counts files here, 4 of them, where a section upload counts bytes.
    EXPECT_EQ(progress_.previewMaximum, 4);
    // index.html goes last, so the page never reaches the server before the pictures it shows.
    EXPECT_EQ(progress_.statuses.back(), "Uploading |index.html|127.0.0.1/albums/trip/index.html");
    EXPECT_EQ(Log().find("LIST"), std::string::npos) << "the index upload lists nothing";
}

TEST_F(UploadSectionTest, IndexUploadWithoutTheAlbumRootSendsNothing) {
    AddSection("Beach", 1);
    album_.ftpAlbumRoot = "missing";
    EXPECT_THROW(UploadAlbumIndex(context_), Error);
    EXPECT_TRUE(FilesBelow(server_.Root()).empty());
    EXPECT_FALSE(client_.Connected());
}

TEST_F(UploadSectionTest, SectionPagesAloneSendOnlyHtmlFiles) {
    Section& section = AddSection("Beach", 3);
    // As with the index, the pages are picked from the folder by their kind, so a page that the
    // section itself does not make is sent too.
    test::WriteText(Preview() / "Beach" / "p9.html", "surplus page");
    const std::string address = UploadSectionIndexPages(context_);
    EXPECT_EQ(FilesBelow(AlbumRoot()), (std::set<std::string>{"Beach/index.html", "Beach/p9.html"}));
    EXPECT_EQ(address, "http://example.invalid/album/Beach/index.html");
    // Sending pages alone does not count as uploading the section: no stamp is written,
    // thumbnailsStale stays true and no thumbnail is staged, so a later full upload still has that
    // work to do.
    EXPECT_TRUE(section.lastUploaded.empty());
    EXPECT_TRUE(section.thumbnailsStale);
    EXPECT_FALSE(std::filesystem::exists(Preview() / "Beach" / "0-t.jpg"));
}

TEST_F(UploadSectionTest, AlbumUploadStopsAtASectionThatFails) {
    AddSection("One", 1);
    AddSection("Two", 1);
    AddSection("Three", 1);
    // The header is whole, so the build starts; the data fails it half way.
    test::WriteJpegCutInItsData(album_.sections[1].pictures[0], test::PatternPicture(64, 48));
    album_.currentSection = 0;
    EXPECT_THROW(UploadAlbum(context_), Error);
    // Nothing of section Two arrives because a section is built completely before the connection
    // for it is opened. The index files are missing too, since they follow the last section.
    EXPECT_EQ(FilesBelow(AlbumRoot()), SentSection("One", 1));
    EXPECT_TRUE(album_.sections[2].lastUploaded.empty());
    EXPECT_TRUE(sound_.played.empty());
}

// The same tests' base with a server that refuses the first STOR it gets. The constructors
// inherited by UploadSectionTest are what let the server options pass through to the fixture.
class UploadRetry : public UploadSectionTest {
protected:
    UploadRetry() : UploadSectionTest({.refuseFirstStor = true}) {}
};

TEST_F(UploadRetry, AStagingFileIsSentAgainAfterAReconnect) {
    AddSection("Beach", 1);
    UploadCurrentSection(context_, Preview() / "Beach", true);
    EXPECT_EQ(FilesBelow(AlbumRoot()), SentSection("Beach", 1)) << Log();
    // 0-t.jpg is the first file a section upload sends, so it is the one that meets the refusal.
    // Comparing its contents shows that the second attempt sent the file whole, from its
    // beginning.
    EXPECT_EQ(ReadText(AlbumRoot() / "Beach" / "0-t.jpg"), ReadText(Preview() / "Beach" / "0-t.jpg"));
}

// One section's upload reports exactly what the status window must show, in order.
TEST_F(UploadSectionTest, ProgressOfOneSectionUpload) {
    Section& section = AddSection("Beach", 1);
    // How many positions a single file reports depends on how the transfer is cut into pieces, so
    // they are kept out of the list that is compared exactly. The end of the file's own bar is
    // checked separately at the bottom.
    progress_.recordThisFilePositions = false;
    UploadSection(context_);
    const std::string to = "127.0.0.1/albums/trip/Beach/";
    // The overall bar counts bytes, file after file, the picture last.
    std::int64_t done = 0;
    // Adds the file's size to done and gives the bar call expected once that file is sent. Files
    // of 100 and 40 bytes give PreviewPos(100), then PreviewPos(140), so the calls below must
    // stand in sending order. The staged files exist only after the upload, so the sizes cannot be
    // taken earlier.
    auto after = [&](const std::filesystem::path& file) {
        done += static_cast<std::int64_t>(std::filesystem::file_size(file));
        return "PreviewPos(" + std::to_string(done) + ")";
    };
    const std::filesystem::path staged = Preview() / "Beach";
    // The picture goes before the page that shows it.
    const std::string afterThumbnail = after(staged / "0-t.jpg"), afterFirstBar = after(staged / "i1.jpg"),
                      afterSecondBar = after(staged / "i2.jpg"), afterPicture = after(section.pictures[0]),
                      afterPage = after(staged / "index.html");
    // By now done holds the sum of all five files, so the maximum built from it equals the last
    // position. The zero maximum and position before each generating step belong to the staging,
    // which ends before the connection is opened.
    const std::vector<std::string> expected = {
        "ShowStatus(Uploading Section [Beach]||)",
        "SetBarLabels(Current Process||compact)",
        "Show",
        "SetBarLabels(Current Process|Current File|full)",
        "SetFileText(Generating Thumbnail images...)",
        "PreviewMax(0)",
        "PreviewPos(0)",
        "Repaint",
        "PreviewPos(0)",
        "SetFileText(Generating pages...)",
        "PreviewMax(0)",
        "PreviewPos(0)",
        "Repaint",
        "ShowStatus(Connecting to 127.0.0.1...||)",
        "PreviewMax(" + std::to_string(done) + ")",
        "ShowStatus(Uploading ....|0-t.jpg|" + to + "0-t.jpg)",
        afterThumbnail,
        "ShowStatus(Uploading ....|i1.jpg|" + to + "i1.jpg)",
        afterFirstBar,
        "ShowStatus(Uploading ....|i2.jpg|" + to + "i2.jpg)",
        afterSecondBar,
        "ShowStatus(Uploading Images|" + section.pictures[0] + "|" + to + "p0.jpg)",
        afterPicture,
        "ShowStatus(Uploading ....|index.html|" + to + "index.html)",
        afterPage,
        "Close",
    };
    EXPECT_EQ(progress_.calls, expected);
    // The second bar followed the last transfer: the page's bytes.
    EXPECT_EQ(progress_.thisFileMaximum,
              static_cast<std::int64_t>(ReadText(Preview() / "Beach" / "index.html").size()));
    EXPECT_EQ(progress_.thisFilePosition, progress_.thisFileMaximum);
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// The album upload's reports: its own caption and labels, one status per section, and an
// index upload whose overall bar starts again at 0.
TEST_F(UploadSectionTest, ProgressOfTheAlbumUpload) {
    AddSection("One", 1);
    AddSection("Two", 1);
    album_.currentSection = 0;
    progress_.recordThisFilePositions = false;
    UploadAlbum(context_);
    const auto& calls = progress_.calls;
    // The three lookups below index straight into calls, so the test has to stop here if there are
    // fewer.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "SetBarLabels(Current Process|Current File|full)");
    EXPECT_EQ(calls[1], "SetCaption(Uploading Album)");
    EXPECT_EQ(calls[2], "Show");
    std::vector<std::string> steps;
    for (const auto& s : progress_.statuses) {
        // Drops the lines for single files, leaving one line per step. "Uploading Section...
        // [One]" survives because it begins with none of the three prefixes.
        if (!s.starts_with("Uploading ....") && !s.starts_with("Uploading Images") && !s.starts_with("Uploading |")) {
            steps.push_back(s);
        }
    }
    // Each section opens a connection of its own and so does the index, hence three connecting
    // lines for two sections.
    EXPECT_EQ(steps, (std::vector<std::string>{"Uploading Section... [One]||", "Connecting to 127.0.0.1...||",
                                               "Uploading Section... [Two]||", "Connecting to 127.0.0.1...||",
                                               "Generating images and page...||", "Connecting to 127.0.0.1...||"}));
    const auto indexStart = std::find(calls.begin(), calls.end(), "SetCaption(Uploading Album Index)");
    ASSERT_NE(indexStart, calls.end());
    // The search begins at the index caption because the sections before it reported positions of
    // their own.
    const auto firstBar =
        std::find_if(indexStart, calls.end(), [](const std::string& c) { return c.starts_with("PreviewPos"); });
    ASSERT_NE(firstBar, calls.end());
    EXPECT_EQ(*firstBar, "PreviewPos(0)");
    EXPECT_EQ(progress_.previewMaximum, 4) << "index.html, idx1.jpg, idx2.jpg, i3.jpg";
    EXPECT_EQ(progress_.previewPosition, 4);
    EXPECT_EQ(calls.back(), "Close");
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// The real client, except that the connection is gone right after the section folder
// is entered, as when the server drops an idle session.
class DroppingAfterEnter final : public test::ForwardingFtpClient {
public:
    using ForwardingFtpClient::ForwardingFtpClient;
    // The real change happens first, so the caller sees it succeed and only its next command finds
    // the connection gone. Entering the album root passes through untouched, since only the exact
    // path "Beach" triggers the drop.
    void ChangeDir(const std::string& path) override {
        real_.ChangeDir(path);
        if (path == "Beach") real_.Disconnect();
    }
};

// The real client with the listing the server sends replaced: cut short, or in a form of
// no known kind.
class OtherListing final : public test::ForwardingFtpClient {
public:
    OtherListing(FtpClient& real, std::vector<std::string> lines)
        : ForwardingFtpClient(real), lines_(std::move(lines)) {}
    std::vector<std::string> List(const TransferEvents& events) override {
        // The server is still asked, so the exchange and its events run as usual; only the result
        // is thrown away.
        real_.List(events);
        return lines_;
    }

private:
    std::vector<std::string> lines_;
};

TEST_F(UploadSectionTest, AFolderTheListingDoesNotShowIsEnteredWhenMakingItIsRefused) {
    AddSection("Beach", 1);
    std::filesystem::create_directories(AlbumRoot() / "Beach");
    // An empty listing hides the folder, so the upload tries to make it, is refused because it
    // exists, and must then go on by entering it.
    OtherListing cutShort(client_, {});
    context_.uploadClient = &cutShort;
    UploadSection(context_);
    EXPECT_EQ(FilesBelow(AlbumRoot()), SentSection("Beach", 1));
}

TEST_F(UploadSectionTest, AFolderThatCanBeNeitherMadeNorEnteredIsAnError) {
    AddSection("Beach", 1);
    // A file where the folder should be: the server refuses both.
    test::WriteText(AlbumRoot() / "Beach", "not a folder");
    try {
        UploadSection(context_);
        FAIL() << "no error";
    } catch (const Error& e) {
        // This text shows that both steps were tried: making the folder, and entering it after
        // that was refused.
        EXPECT_NE(std::string(e.what()).find("Changing into it was refused too."), std::string::npos) << e.what();
    }
}

TEST_F(UploadSectionTest, AListingThatCannotBeReadIsSaidAndEverythingIsSent) {
    AddSection("Beach", 1);
    album_.sendChangedOnly = true;
    UploadSection(context_);
    const auto sent = FilesBelow(AlbumRoot());
    // Neither line gives a size or a time, so there is nothing to hold a file against when only
    // changed files should go.
    OtherListing unreadable(client_, {"Beach", "some entry the program cannot read"});
    context_.uploadClient = &unreadable;
    album_.sections[0].thumbnailsStale = true;
    // Clearing here makes the comparison below cover the second upload alone.
    warnings_.clear();
    UploadSection(context_);
    EXPECT_EQ(warnings_,
              std::vector<std::string>{"The server's folder listing cannot be read, so every file is sent."});
    EXPECT_EQ(FilesBelow(AlbumRoot()), sent);
}

TEST_F(UploadSectionTest, ALostConnectionIsAnErrorNotASilentSuccess) {
    AddSection("Beach", 1);
    DroppingAfterEnter dropping(client_);
    context_.uploadClient = &dropping;
    try {
        UploadSection(context_);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("was closed before the files could be sent"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(desktop_.opened.empty());
    // The folder was made and entered before the drop, so it exists and is empty. Without an error
    // this would look like a finished upload.
    EXPECT_TRUE(std::filesystem::is_empty(AlbumRoot() / "Beach"));
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

TEST_F(UploadSectionTest, AMissingPreviewFolderIsMadeForTheStaging) {
    AddSection("Beach", 1);
    std::filesystem::remove_all(Preview());
    UploadSection(context_);
    EXPECT_EQ(FilesBelow(AlbumRoot()), SentSection("Beach", 1));
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// Removing what the album no longer has: exactly the files an upload sent before and the
// album no longer makes, whether or not only changed files are sent.
TEST_F(UploadSectionTest, PruningRemovesExactlyThePagesAndPicturesOfAShortenedSection) {
    for (const bool changedOnly : {false, true}) {
        SCOPED_TRACE(changedOnly ? "sending only changed files" : "sending every file");
        // Puts the server folder and the album back to nothing for the second round; on the first
        // round there is nothing to remove, which remove_all accepts.
        std::filesystem::remove_all(AlbumRoot() / "Beach");
        album_.sections.clear();
        Section& section = AddSection("Beach", 5);
        section.thumbnailsPerPage = 2;  // index.html, p2.html, p3.html
        album_.sendChangedOnly = changedOnly;
        album_.removeStaleFiles = true;
        UploadSection(context_);
        std::set<std::string> before = SentSection("Beach", 5);
        before.insert({"Beach/p2.html", "Beach/p3.html"});
        // The fatal check matters: if the five pictures and three pages were not all there,
        // finding them gone later would prove nothing.
        ASSERT_EQ(FilesBelow(AlbumRoot()), before);
        // A file of the user's own in the folder, which no upload sent.
        test::WriteText(AlbumRoot() / "Beach" / "notes.txt", "mine");

        // Two pictures at two per page fill index.html alone. So p2.html and p3.html must go,
        // together with the pictures and thumbnails numbered 2 to 4, while notes.txt stays.
        album_.sections[0].pictures.resize(2);
        album_.sections[0].thumbnailsStale = true;
        UploadSection(context_);
        std::set<std::string> after = SentSection("Beach", 2);
        after.insert("Beach/notes.txt");
        EXPECT_EQ(FilesBelow(AlbumRoot()), after) << Log();
    }
}

TEST_F(UploadSectionTest, WithoutPruningNothingIsRemoved) {
    Section& section = AddSection("Beach", 3);
    section.thumbnailsPerPage = 2;
    UploadSection(context_);
    const auto before = FilesBelow(AlbumRoot());
    // One picture needs a single page, so p2.html and the files of pictures 1 and 2 are now
    // surplus. With removeStaleFiles left as the fixture has it, all of them must remain.
    album_.sections[0].pictures.resize(1);
    album_.sections[0].thumbnailsStale = true;
    UploadSection(context_);
    EXPECT_EQ(FilesBelow(AlbumRoot()), before);
}

TEST_F(UploadSectionTest, PruningRemovesTheFoldersOfDeletedSectionsAndNothingElse) {
    AddSection("Beach", 1);
    AddSection("Hills", 2);
    AddSection("Lake", 1);
    album_.removeStaleFiles = true;
    UploadAlbum(context_);
    // The user's own: a folder no upload made, and a file of theirs among Lake's.
    test::WriteText(AlbumRoot() / "mine" / "notes.txt", "mine");
    test::WriteText(AlbumRoot() / "Lake" / "notes.txt", "mine");

    album_.sections.erase(album_.sections.begin() + 1, album_.sections.end());  // Hills and Lake go
    for (Section& section : album_.sections) section.thumbnailsStale = true;
    UploadAlbum(context_);
    const auto files = FilesBelow(AlbumRoot());
    // Everything in Hills came from an upload, so the folder ends up empty and goes too. Lake
    // still holds a file that was not uploaded, so its folder has to stay.
    EXPECT_FALSE(std::filesystem::exists(AlbumRoot() / "Hills")) << Log();
    for (const std::string& file : SentSection("Beach", 1)) EXPECT_TRUE(files.count(file)) << file;
    EXPECT_TRUE(files.count("mine/notes.txt"));
    // Lake kept the file no upload sent, and nothing else.
    for (const std::string& file : files) {
        if (file.starts_with("Lake/")) {
            EXPECT_EQ(file, "Lake/notes.txt");
        }
    }
    // The loop above also passes when no Lake file is left at all, so the presence of notes.txt
    // needs its own check.
    EXPECT_TRUE(files.count("Lake/notes.txt"));
    EXPECT_TRUE(files.count("index.html"));
}

}  // namespace
}  // namespace pm
