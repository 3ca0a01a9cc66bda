// Uploads that send only what changed, against a real FTP server on loopback: the files
// each upload stored are read from the server's own log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "platform/file_io.h"
#include "site/album_upload.h"
#include "site/reduced_copies.h"
#include "site/section_build.h"
#include "support/jpeg_fixture.h"
#include "support/sftp_test_server.h"
#include "support/temp_folder.h"
#include "transfer/ftp_listing.h"
#include "transfer/sent_record.h"
#include "upload_fixture.h"

namespace pm {
namespace {

using test::FilesBelow;
using test::ReadText;
using test::SentSection;

// Uploads one small album to a loopback FTP server several times and compares the files the server
// logged as stored with what changed in between. A typical test uploads once to fill the server
// and the sent records, alters the album, the server's files or the records, and uploads again.
// Album, context and records live on through a test, so each upload sees what the one before left
// behind. The last test leaves FTP aside and checks the listing that SFTP gives for the same
// purpose.
class ChangedUploadTest : public test::UploadFixture {
protected:
    ChangedUploadTest() {
        context_.sentRecordsDir = dir_ / "cache" / "sent";
        album_.sendChangedOnly = true;
        // Three pictures at two to a page make two pages: pictures 0 and 1 on index.html, picture
        // 2 on p2.html.
        AddSection("Beach", 3).thumbnailsPerPage = 2;  // index.html and p2.html
        AddSection("Hills", 1);
        album_.currentSection = 0;
    }

    // Uploads the album as a newly opened one (thumbnails made afresh); returns the files
    // the server stored meanwhile, relative to the album root, in the order they came.
    std::vector<std::string> Upload() {
        // The album object lives on between uploads, so the flag is set by hand; otherwise a
        // second upload would not have to decide whether each thumbnail is still current.
        for (Section& section : album_.sections) section.thumbnailsStale = true;
        album_.currentSection = 0;
        // Taken before the upload, so that StoredSince() skips what earlier uploads of the same
        // test logged.
        const std::size_t before = Log().size();
        UploadAlbum(context_);
        return StoredSince(before);
    }
    std::vector<std::string> StoredSince(std::size_t logSize) const {
        // pyftpdlib logs each finished upload as "... STOR /full/path completed=1 ...".
        const std::string prefix = (AlbumRoot().lexically_normal().string() + "/");
        std::vector<std::string> stored;
        std::istringstream lines(Log().substr(logSize));
        for (std::string line; std::getline(lines, line);) {
            const auto stor = line.find(" STOR " + prefix);
            const auto end = line.find(" completed=1");
            // Both marks must be on the line: a transfer that broke off is logged without
            // completed=1, and a file outside the album root does not match the prefix.
            if (stor == std::string::npos || end == std::string::npos) continue;
            // The 6 is the length of " STOR ". With the prefix "/srv/albums/trip/" (17 characters)
            // found at 30, the name starts at 30 + 6 + 17 = 53 and runs to the blank before
            // "completed=1".
            const auto start = stor + 6 + prefix.size();
            stored.push_back(line.substr(start, end - start));
        }
        return stored;
    }
    // A set drops order and duplicates, so a test that cares about a file sent twice must compare
    // the list's size as well.
    static std::set<std::string> AsSet(const std::vector<std::string>& files) { return {files.begin(), files.end()}; }
    // SentSection() does not count a section's further pages, so Beach/p2.html is added by hand.
    // The root holds one idx picture for each section.
    std::set<std::string> WholeAlbum() const {
        std::set<std::string> files = {"index.html", "idx1.jpg", "idx2.jpg", "i3.jpg", "Beach/p2.html"};
        for (const auto& section : {SentSection("Beach", 3), SentSection("Hills", 1)})
            files.insert(section.begin(), section.end());
        return files;
    }
    // These fields must match those the upload uses. With one of them different this would name a
    // file that nobody writes, and the checks that a record is gone would pass without proving
    // anything.
    std::filesystem::path RecordOf(const std::string& remoteFolder) const {
        return SentRecordPath(context_.sentRecordsDir, {.connection = "ftp",
                                                        .host = album_.ftpHost,
                                                        .port = context_.ftp.port,
                                                        .user = album_.ftpUsername,
                                                        .path = remoteFolder});
    }
};

TEST_F(ChangedUploadTest, TheFirstUploadSendsEverythingAndTheSecondNothing) {
    const auto first = Upload();
    EXPECT_EQ(AsSet(first), WholeAlbum()) << Log();
    EXPECT_EQ(first.size(), WholeAlbum().size()) << "each file once";
    // The log tells what was sent, the disk what is there; equal sets also rule out leftovers
    // under other names.
    EXPECT_EQ(FilesBelow(AlbumRoot()), WholeAlbum());
    EXPECT_TRUE(FileExists(RecordOf("albums/trip/Beach")));
    EXPECT_TRUE(FileExists(RecordOf("albums/trip")));

    const auto second = Upload();
    EXPECT_TRUE(second.empty()) << "sent again: " << testing::PrintToString(second);
    for (const auto& s : album_.sections) EXPECT_EQ(s.lastUploaded, DateTimeText(clock_.Now()));
    EXPECT_EQ(progress_.previewPosition, progress_.previewMaximum) << "the bar counts the files left alone";
}

TEST_F(ChangedUploadTest, AChangedCaptionSendsThatSectionsPagesOnly) {
    Upload();
    album_.sections[0].caption = "A new caption";
    // Both Beach pages carry the caption, so their bytes change. The album's own index.html does
    // not change with it and stays.
    const auto stored = Upload();
    EXPECT_EQ(AsSet(stored), (std::set<std::string>{"Beach/index.html", "Beach/p2.html"}));
    EXPECT_NE(ReadText(AlbumRoot() / "Beach" / "index.html").find("A new caption"), std::string::npos);
}

TEST_F(ChangedUploadTest, WhatTheServerLacksOrHoldsAtAnotherSizeIsSentAgain) {
    // Nothing changes on the local side after this upload, so the records still match every file
    // and only the server's listing can show what has to go again.
    Upload();
    std::filesystem::remove(AlbumRoot() / "Beach" / "p1.jpg");
    std::filesystem::remove(AlbumRoot() / "idx2.jpg");
    test::WriteText(AlbumRoot() / "Hills" / "0-t.jpg", "cut");
    // Same size, other bytes: left alone, as only its size is known from the server.
    const std::string page = ReadText(AlbumRoot() / "Hills" / "index.html");
    test::WriteText(AlbumRoot() / "Hills" / "index.html", std::string(page.size(), 'x'));
    const auto stored = Upload();
    EXPECT_EQ(AsSet(stored), (std::set<std::string>{"Beach/p1.jpg", "idx2.jpg", "Hills/0-t.jpg"}));
    EXPECT_EQ(ReadText(AlbumRoot() / "Beach" / "p1.jpg"), ReadText(album_.sections[0].pictures[1]));
    EXPECT_EQ(ReadText(AlbumRoot() / "Hills" / "0-t.jpg"), ReadText(Preview() / "Hills" / "0-t.jpg"));
}

TEST_F(ChangedUploadTest, AChangedPictureIsSentAloneAlsoWhenItIsReduced) {
    album_.sections[1].resizeImages = true;
    album_.sections[1].resizeWidth = 40;
    Upload();
    test::WriteJpeg(album_.sections[0].pictures[2], test::PatternPicture(80, 60, 7));  // other pixels
    // The page p2.html shows picture 2 as well, but its own bytes stay the same, so it is not
    // expected.
    const auto stored = Upload();
    // Only what shows picture 2 goes; the reduced copies of the other section stay.
    EXPECT_EQ(AsSet(stored), (std::set<std::string>{"Beach/p2.jpg", "Beach/2-t.jpg"}));
    // A width of 40 on the server shows that the reduced copy was sent and not the original photo.
    EXPECT_EQ(test::PhotoSize(AlbumRoot() / "Hills" / "p0.jpg").first, 40);
}

// The file behind path and when it was put there: a picture made again is another file
// (its number may be the old one's, when the old one was removed first) and newer.
std::pair<ino_t, long long> FileIdentity(const std::filesystem::path& path) {
    struct stat info {};
    // A missing file gives {0, 0}; callers must rule that out before they compare two identities.
    if (::stat(path.c_str(), &info) != 0) return {0, 0};
    // Seconds are widened before the multiplication, so it is done in 64 bits: 12 s and 5 ns give
    // 12000000005. The change time is set by the system on each write, which a restored
    // modification time would not show.
    return {info.st_ino, static_cast<long long>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec};
}

TEST_F(ChangedUploadTest, PicturesStillCurrentAreNotMadeAgainAfterTheAlbumIsLoadedAgain) {
    album_.sections[1].resizeImages = true;
    album_.sections[1].resizeWidth = 40;
    Upload();
    const auto beach = Preview() / "Beach";
    const auto reduced = ReducedCopies::FolderFor(Preview() / "Hills") / "p0.jpg";
    std::map<std::filesystem::path, std::pair<ino_t, long long>> made;
    for (const auto& path :
         {beach / "0-t.jpg", beach / "1-t.jpg", beach / "2-t.jpg", Preview() / "Hills" / "0-t.jpg", reduced}) {
        made[path] = FileIdentity(path);
        // Without this check a file missing both now and later would compare equal as {0, 0} and
        // count as kept.
        ASSERT_NE(made[path].first, 0u) << path;
    }

    // Every thumbnail is stale for a loaded album, yet none is made again.
    EXPECT_TRUE(Upload().empty());
    // An empty upload alone would not prove this: a thumbnail made again with the same bytes is
    // not sent either.
    for (const auto& [path, identity] : made) EXPECT_EQ(FileIdentity(path), identity) << path;

    // A picture changed and another width: only what shows them is made again.
    test::WriteJpeg(album_.sections[0].pictures[2], test::PatternPicture(80, 60, 7));
    // The photo in Hills stays as it is; the new width alone makes its reduced copy outdated.
    album_.sections[1].resizeWidth = 41;
    const auto stored = Upload();
    EXPECT_EQ(AsSet(stored), (std::set<std::string>{"Beach/p2.jpg", "Beach/2-t.jpg", "Hills/p0.jpg"}));
    EXPECT_NE(FileIdentity(beach / "2-t.jpg"), made[beach / "2-t.jpg"]);
    EXPECT_NE(FileIdentity(reduced), made[reduced]);
    // The thumbnail in Hills is among those kept: it does not depend on the width of the reduced
    // picture.
    for (const auto& path : {beach / "0-t.jpg", beach / "1-t.jpg", Preview() / "Hills" / "0-t.jpg"})
        EXPECT_EQ(FileIdentity(path), made[path]) << path;
    EXPECT_EQ(test::PhotoSize(AlbumRoot() / "Hills" / "p0.jpg").first, 41);
    EXPECT_EQ(ReadText(AlbumRoot() / "Beach" / "2-t.jpg"), ReadText(beach / "2-t.jpg"));

    // A thumbnail someone replaced is made again: as it was, so it is not sent.
    test::WriteText(beach / "1-t.jpg", "not mine");
    EXPECT_TRUE(Upload().empty());
    // The server still has the earlier thumbnail, so equality shows that the local one was
    // restored and is no longer "not mine".
    EXPECT_EQ(ReadText(beach / "1-t.jpg"), ReadText(AlbumRoot() / "Beach" / "1-t.jpg"));
}

TEST_F(ChangedUploadTest, ACacheThatCannotBeWrittenKeepsNothingAndSendsAll) {
    album_.sections[1].resizeImages = true;
    album_.sections[1].resizeWidth = 40;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // Copied, because setenv() may invalidate the text getenv() returned; afterwards the pointer
    // itself is only tested for null.
    const std::string saved = cache ? cache : "";
    // A plain file where a folder is expected makes every attempt to create something below it
    // fail, whatever rights the user running the tests has.
    test::WriteText(dir_ / "a file", "no folder");
    ::setenv("XDG_CACHE_HOME", (dir_ / "a file").c_str(), 1);
    const auto stored = Upload();
    // Put back before the checks, since the environment belongs to the whole process and later
    // tests would inherit the change.
    if (cache)
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(AsSet(stored), WholeAlbum());
    EXPECT_EQ(test::PhotoSize(AlbumRoot() / "Hills" / "p0.jpg").first, 40);
}

TEST_F(ChangedUploadTest, ARecordThatCannotBeTrustedMeansAFullUpload) {
    // The binary case gives its length, 3 bytes and 7 letters, because it starts with a zero byte:
    // read as a plain C string it would be empty and count as the deleted case.
    const struct {
        const char* what;
        std::string text;  // empty: the record is deleted
    } cases[] = {
        {"deleted", ""},
        {"cut short", "pelmora sent files 1\r\n0123"},
        {"another first line", "pelmora sent files 2\r\n"},
        {"a line of the wrong form", "pelmora sent files 1\r\nnot a record line\r\n"},
        {"binary", std::string("\x00\xff\x01pelmora", 10)},
    };
    Upload();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three records are spoiled, as each folder is judged by its own; one left whole would
        // keep that folder's files from being sent.
        for (const std::string folder : {"albums/trip", "albums/trip/Beach", "albums/trip/Hills"}) {
            if (c.text.empty()) {
                std::filesystem::remove(RecordOf(folder));
            } else {
                test::WriteText(RecordOf(folder), c.text);
            }
        }
        // The server already holds every file at the right size, so only the spoiled records can
        // cause a full upload. It also writes good records for the next case to spoil.
        const auto stored = Upload();
        EXPECT_EQ(AsSet(stored), WholeAlbum());
        EXPECT_TRUE(ParseSentRecord(ReadText(RecordOf("albums/trip/Beach"))).has_value()) << "written afresh";
    }
}

TEST_F(ChangedUploadTest, WithTheSettingOffEverythingIsSentAndTheRecordsGo) {
    Upload();
    album_.sendChangedOnly = false;
    const auto before = Log().size();
    UploadAlbum(context_);
    const auto stored = StoredSince(before);
    EXPECT_EQ(AsSet(stored), WholeAlbum());
    EXPECT_EQ(stored.size(), WholeAlbum().size());
    // A record would vouch for files it did not see go; it is removed.
    EXPECT_FALSE(FileExists(RecordOf("albums/trip")));
    EXPECT_FALSE(FileExists(RecordOf("albums/trip/Beach")));

    album_.sendChangedOnly = true;
    EXPECT_EQ(AsSet(Upload()), WholeAlbum()) << "no record: everything";
}

TEST_F(ChangedUploadTest, TheCommandLinesChoiceTurnsItOnForOneRun) {
    album_.sendChangedOnly = false;
    context_.sendChangedOnly = true;
    // This run must write the records too, or the next one would have nothing to compare with and
    // send everything.
    Upload();
    EXPECT_TRUE(Upload().empty());
}

TEST_F(ChangedUploadTest, SectionPagesAndTheIndexAloneUseTheSameRecords) {
    Upload();
    album_.currentSection = 0;
    album_.sections[0].caption = "Other";
    const auto before = Log().size();
    UploadSectionIndexPages(context_);
    EXPECT_EQ(AsSet(StoredSince(before)), (std::set<std::string>{"Beach/index.html", "Beach/p2.html"}));
    // A new mark, so the two pages just sent are not counted. The calls below stay silent only if
    // the first one also entered the new pages in the record.
    const auto again = Log().size();
    UploadSectionIndexPages(context_);
    UploadAlbumIndex(context_);
    UploadSection(context_);
    EXPECT_TRUE(StoredSince(again).empty()) << Log().substr(again);
}

TEST_F(ChangedUploadTest, TheRecordHoldsNamesSizesAndHashesButNoPassword) {
    Upload();
    const auto record = ReadSentRecord(RecordOf("albums/trip/Beach"));
    ASSERT_TRUE(record.has_value());
    // The extra entry is p2.html, which SentSection() leaves out.
    EXPECT_EQ(record->size(), SentSection("Beach", 3).size() + 1);
    const SentFile& picture = record->at("p1.jpg");
    EXPECT_EQ(picture.size, *FileSize(album_.sections[0].pictures[1]));
    EXPECT_EQ(picture.hash.size(), 64u);
    EXPECT_NE(picture.hash, record->at("index.html").hash);
    // The user is part of what RecordOf() passes in, yet neither it nor the password may be
    // readable in a file name.
    for (const auto& file : std::filesystem::directory_iterator(context_.sentRecordsDir)) {
        EXPECT_EQ(ReadText(file.path()).find(album_.ftpPassword), std::string::npos);
        EXPECT_EQ(file.path().filename().string().find(album_.ftpPassword), std::string::npos);
        EXPECT_EQ(file.path().filename().string().find(album_.ftpUsername), std::string::npos);
    }
    // Compares the whole server root and not only the album folder, so a stray file beside the
    // album would show; "Beach/p1.jpg" is expected as "albums/trip/Beach/p1.jpg".
    EXPECT_EQ(FilesBelow(server_.Root()), [&] {
        std::set<std::string> files;
        for (const auto& f : WholeAlbum()) files.insert("albums/trip/" + f);
        return files;
    }()) << "nothing of the record on the server";
}

// Over SFTP the listing lines come from the transfer library, not from a server: they
// must still give each file's name and size, or every upload would send everything.
TEST(ChangedUploadSftp, TheListingGivesNamesAndSizes) {
    test::SftpTestServer server;
    server.TrustHostKey();
    test::WriteText(server.Root() / "web" / "p0.jpg", std::string(1234, 'x'));
    // Two edge cases in one file: a blank inside the name, and a size of 0 that must come out as 0
    // and not as an unknown size.
    test::WriteText(server.Root() / "web" / "a page.html", "");
    std::filesystem::create_directories(server.Root() / "web" / "Beach");
    CurlFtpClient client;
    client.Connect(server.Login());
    client.ChangeDir("web");
    std::map<std::string, std::optional<std::uint64_t>> files;
    for (const std::string& line : client.List()) {
        const auto entry = ParseListingLine(line);
        // The size stays optional in the map, so a listing line without a size differs from one
        // that says 0.
        if (entry && !entry->isFolder) files[entry->name] = entry->size;
    }
    EXPECT_EQ(files, (std::map<std::string, std::optional<std::uint64_t>>{{"a page.html", 0}, {"p0.jpg", 1234}}));
}

}  // namespace
}  // namespace pm
