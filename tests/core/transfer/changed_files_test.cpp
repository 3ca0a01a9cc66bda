// The record of sent files and the choice of what an upload of changed files sends,
// without a server: the listing is given as text.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "platform/content_hash.h"
#include "platform/file_io.h"
#include "support/temp_folder.h"
#include "transfer/changed_files.h"
#include "transfer/sent_record.h"

namespace pm {
namespace {

// 64 lower-case digits, the form a hash has in a record. The round brackets matter: with braces
// the string would hold just the two characters @ and a.
const std::string kHashA(64, 'a');
const std::string kHashB(64, 'b');

TEST(SentRecord, ReadsWhatItWrites) {
    const SentFiles files = {{"index.html", {1234, kHashA}}, {"a name with blanks.jpg", {0, kHashB}}};
    const std::string text = SentRecordText(files);
    // The entries come out ordered by name, not as they were given. The name is the last part of a
    // line, so it can hold blanks without any quoting.
    EXPECT_EQ(text,
              "pelmora sent files 1\r\n" + kHashB + " 0 a name with blanks.jpg\r\n" + kHashA + " 1234 index.html\r\n");
    const auto read = ParseSentRecord(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), 2u);
    EXPECT_EQ(read->at("index.html").size, 1234u);
    EXPECT_EQ(read->at("a name with blanks.jpg").hash, kHashB);
    // The heading alone is a valid record of no files, unlike an empty text, which is no record.
    EXPECT_EQ(ParseSentRecord("pelmora sent files 1\r\n")->size(), 0u);
}

TEST(SentRecord, LinesAddedLaterSetAndDropNamesInOrder) {
    // The last line about a name wins: a.jpg ends with size 3, b.jpg is dropped, and c.jpg is set,
    // dropped and set again with size 5. Dropping a name that was never there is no error.
    const std::string text = SentRecordText({{"a.jpg", {1, kHashA}}, {"b.jpg", {2, kHashA}}}) +
                             SentLine("a.jpg", {3, kHashB}) + DroppedLine("b.jpg") + SentLine("c.jpg", {4, kHashB}) +
                             DroppedLine("c.jpg") + DroppedLine("never there.jpg") + SentLine("c.jpg", {5, kHashA});
    const auto read = ParseSentRecord(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), 2u);
    EXPECT_EQ(read->at("a.jpg").size, 3u);
    EXPECT_EQ(read->at("a.jpg").hash, kHashB);
    EXPECT_EQ(read->at("c.jpg").size, 5u);
}

TEST(SentRecord, ATextThatIsNotAWholeRecordIsNone) {
    const std::string head = "pelmora sent files 1\r\n";
    const std::string good = kHashA + " 12 index.html\r\n";
    // One bad line refuses the whole record; nothing is read in part. The size must be plain
    // digits that fit (twenty nines exceed 64 bits), the hash 64 lower-case hex digits, the name
    // not empty, and each line must end in CRLF, the heading's too.
    const std::string cases[] = {
        "",
        "pelmora sent files 2\r\n",
        head + good.substr(0, good.size() - 2),  // cut short: the last line has no end
        head + kHashA + " 12\r\n",
        head + kHashA + " 12 \r\n",
        head + kHashA + " -12 index.html\r\n",
        head + kHashA + " 1x index.html\r\n",
        head + kHashA + " 99999999999999999999 index.html\r\n",
        head + kHashA.substr(1) + " 12 index.html\r\n",
        head + std::string(64, 'A') + " 12 index.html\r\n",
        head + "\r\n",
        head + "- \r\n",
        head + good + "-index.html\r\n",
        "\n" + head,
        "pelmora sent files 1\n" + good,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseSentRecord(text).has_value());
    }
}

TEST(SentRecord, EachFolderHasItsOwnFileNamedWithoutItsLogin) {
    const RemoteFolder folder{
        .connection = "ftp", .host = "ftp.example.org", .port = 21, .user = "ann", .path = "albums/trip"};
    const auto path = SentRecordPath("/records", folder);
    EXPECT_EQ(path.parent_path(), "/records");
    // 32 characters and an ending of five. The user's name must not be readable in it.
    EXPECT_EQ(path.filename().string().size(), 32u + 5u) << path;
    EXPECT_EQ(path.filename().string().find("ann"), std::string::npos);
    // Gives the path for the same folder with one thing changed, so each check below shows that
    // this part alone makes a different record.
    auto other = [&](auto change) {
        RemoteFolder changed = folder;
        change(changed);
        return SentRecordPath("/records", changed);
    };
    EXPECT_NE(other([](RemoteFolder& f) { f.connection = "sftp"; }), path);
    EXPECT_NE(other([](RemoteFolder& f) { f.host = "ftp.example.com"; }), path);
    EXPECT_NE(other([](RemoteFolder& f) { f.port = 2121; }), path);
    EXPECT_NE(other([](RemoteFolder& f) { f.user = "bob"; }), path);
    EXPECT_NE(other([](RemoteFolder& f) { f.path = "albums/trip/Beach"; }), path);
    // The parts cannot run into each other.
    EXPECT_NE(other([](RemoteFolder& f) {
                  f.host = "ftp.example.organ";
                  f.user = "n";
              }),
              path);
    // The same parts must lead to the same path, or a later upload would not find the record of
    // the earlier one.
    EXPECT_EQ(other([](RemoteFolder&) {}), path);
}

TEST(SentRecord, ARecordOthersCouldHaveWrittenIsNotTrustedAndIsReplaced) {
    const SentFiles files = {{"a.jpg", {13, kHashA}}};
    struct Case {
        // More than a label: the loop compares it with fixed texts to choose what to expect, so a
        // rewording here has to be made there too.
        const char* what;
        // Changes what the first write made. It gets the record's path and a path outside the
        // record's folder, which only the link case uses.
        std::function<void(const std::filesystem::path& record, const std::filesystem::path& elsewhere)> spoil;
        bool needsRoot;  // only root can give a file to another user
    } cases[] = {
        {"a record of this user's", [](const auto&, const auto&) {}, false},
        {"a folder others may write into",
         [](const auto& record, const auto&) { ::chmod(record.parent_path().c_str(), 0777); }, false},
        {"a folder the group may write into",
         [](const auto& record, const auto&) { ::chmod(record.parent_path().c_str(), 0770); }, false},
        {"a record of another user", [](const auto& record, const auto&) { (void)::chown(record.c_str(), 4321, 4321); },
         true},
        {"a folder of another user",
         [](const auto& record, const auto&) { (void)::chown(record.parent_path().c_str(), 4321, 4321); }, true},
        {"a link to a record elsewhere",
         [](const auto& record, const auto& elsewhere) {
             // The record moves away and a link takes its name. Its content still reads the same,
             // so only the link itself can be the reason to refuse it.
             std::filesystem::rename(record, elsewhere);
             std::filesystem::create_symlink(elsewhere, record);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case passed over here is not reported: a run by an ordinary user succeeds without
        // having tried the two changes of owner.
        if (c.needsRoot && ::geteuid() != 0) continue;
        test::TempFolder dir;
        const auto record = dir / "cache" / "sent" / "folder.sent";
        const auto elsewhere = dir / "elsewhere.sent";
        // The test makes no cache/sent folder, so the write has to make it.
        WriteSentRecord(record, files);
        c.spoil(record, elsewhere);
        const bool trusted = std::string(c.what) == "a record of this user's";
        // The text is a valid record in every case; what makes the reading refuse it is the owner,
        // the mode or the link.
        EXPECT_EQ(ReadSentRecord(record).has_value(), trusted);

        // A second write repairs what it can: the folder's mode goes back to 0700, and a plain
        // file of this user takes the place of a link or of another user's file.
        WriteSentRecord(record, {{"b.jpg", {2, kHashB}}});
        struct stat folder {
        }, file{};
        ASSERT_EQ(::stat(record.parent_path().c_str(), &folder), 0);
        // lstat looks at the name itself. stat would follow a link left in place and report the
        // plain file behind it.
        ASSERT_EQ(::lstat(record.c_str(), &file), 0);
        EXPECT_EQ(folder.st_mode & 07777, 0700u) << "the folder is this user's alone again";
        EXPECT_TRUE(S_ISREG(file.st_mode));
        EXPECT_EQ(file.st_uid, ::geteuid());
        // The folder of another user stays theirs: nothing in it is trusted.
        const bool folderOfOther = std::string(c.what) == "a folder of another user";
        // Root can write into the other user's folder and set its mode, but the owner remains, so
        // even the record just written is refused.
        EXPECT_EQ(ReadSentRecord(record).has_value(), !folderOfOther);
        if (!folderOfOther) {
            EXPECT_TRUE(ReadSentRecord(record)->contains("b.jpg"));
        }
        // Only the link case makes this file. Its old text shows that the new record replaced the
        // link and was not written through it.
        if (std::filesystem::exists(elsewhere)) {
            EXPECT_EQ(test::ReadText(elsewhere), SentRecordText(files)) << "the file a link led to is left alone";
        }
    }
}

class ChangedFilesTest : public ::testing::Test {
protected:
    ChangedFilesTest() {
        test::WriteText(Local("a.jpg"), "picture bytes");
        test::WriteText(Local("b.html"), "<html>");
    }
    std::filesystem::path Local(const std::string& name) const { return dir_ / "local" / name; }
    std::filesystem::path Record() const { return dir_ / "cache" / "sent" / "folder.sent"; }
    // The entry that a file sent as it is now would have. Both results are dereferenced unchecked,
    // so the file must exist; the constructor makes a.jpg and b.html.
    SentFile Sent(const std::string& name) const { return {*FileSize(Local(name)), *FileContentHash(Local(name))}; }
    static std::string Line(const std::string& name, std::uint64_t size) {
        return "-rw-r--r--   1 owner    group " + std::to_string(size) + " Dec 21 23:58 " + name;
    }

    test::TempFolder dir_;
    std::vector<std::string> warnings_;
};

TEST_F(ChangedFilesTest, AFileGoesUnlessTheRecordAndTheServerBothHaveIt) {
    const auto size = Sent("a.jpg").size;
    // The true size with a wrong hash, so comparing sizes alone would not notice the change.
    const SentFile other{size, kHashA};
    // A file stays back only when the recorded size and hash match it and the server lists a plain
    // file of that size. In doubt it is sent. "picture bytes" has 13 bytes, so in the row with a
    // folder the size matches and only the leading d makes the difference.
    const struct {
        const char* what;
        std::optional<SentFile> recorded;  // nullopt: no entry
        std::vector<std::string> listing;
        bool sent;
    } cases[] = {
        {"recorded and on the server", Sent("a.jpg"), {Line("a.jpg", size)}, false},
        {"among other lines", Sent("a.jpg"), {"total 2", Line("b.html", 6), Line("a.jpg", size)}, false},
        {"not recorded", std::nullopt, {Line("a.jpg", size)}, true},
        {"recorded with other content", other, {Line("a.jpg", size)}, true},
        {"not on the server", Sent("a.jpg"), {Line("b.html", 6)}, true},
        {"another size on the server", Sent("a.jpg"), {Line("a.jpg", size + 1)}, true},
        {"no size known", Sent("a.jpg"), {"-rw-r--r--   1 owner    group 1,5 Dec 21 23:58 a.jpg"}, true},
        {"a folder of that name", Sent("a.jpg"), {"drwxr-xr-x   2 owner    group 13 Dec 21 23:58 a.jpg"}, true},
        {"a listing line of no known form", Sent("a.jpg"), {"a.jpg"}, true},
    };
    for (const auto& c : cases) {
        // Hashing ahead must not change an answer, whichever files it was given and in whatever
        // order.
        for (const bool hashedAhead : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (hashedAhead ? ", hashed ahead" : ""));
            SentFiles record;
            if (c.recorded) record["a.jpg"] = *c.recorded;
            WriteSentRecord(Record(), record);
            ChangedFiles files = ChangedFiles::SendChanged(Record(), c.listing, nullptr);
            if (hashedAhead) files.HashAhead({Local("b.html"), Local("a.jpg")});
            EXPECT_EQ(files.NeedsSending(Local("a.jpg"), "a.jpg"), c.sent);
        }
    }
}

TEST_F(ChangedFilesTest, WhatWentIsRecordedAtOnceAndWhatIsOnItsWayIsNot) {
    // a.jpg is recorded with its true size but a wrong hash, so it has to go. gone.jpg is recorded
    // but missing from the listing below.
    WriteSentRecord(Record(), {{"a.jpg", {Sent("a.jpg").size, kHashA}}, {"gone.jpg", {1, kHashB}}});
    ChangedFiles files = ChangedFiles::SendChanged(Record(), {Line("a.jpg", Sent("a.jpg").size)}, nullptr);
    // Asking already changes the record on disk: the old entry of a file that is to go is removed
    // before the answer is given.
    ASSERT_TRUE(files.NeedsSending(Local("a.jpg"), "a.jpg"));
    // Should the put fail now, the server's copy is of neither content.
    EXPECT_FALSE(ReadSentRecord(Record())->contains("a.jpg"));
    // Only the name is handed over, so the local file's size and hash must come from what the
    // NeedsSending call before it was told.
    files.Sent("a.jpg");
    const SentFiles after = *ReadSentRecord(Record());
    EXPECT_EQ(after.at("a.jpg").hash, Sent("a.jpg").hash);
    EXPECT_EQ(after.at("a.jpg").size, Sent("a.jpg").size);
    EXPECT_FALSE(after.contains("gone.jpg")) << "a file the server no longer holds needs no record";
    // What went is now known to be on the server.
    EXPECT_FALSE(files.NeedsSending(Local("a.jpg"), "a.jpg"));

    ASSERT_TRUE(files.NeedsSending(Local("b.html"), "b.html"));
    files.Sent("b.html");
    EXPECT_EQ(ReadSentRecord(Record())->size(), 2u);
    // Written afresh once, then each change one line more.
    const std::string text = test::ReadText(Record());
    // No dropped line stands before a.jpg: the fresh text has already left out its old entry, and
    // b.html never had one.
    EXPECT_EQ(text, SentRecordText({}) + SentLine("a.jpg", Sent("a.jpg")) + SentLine("b.html", Sent("b.html")));
}

TEST_F(ChangedFilesTest, AFileThatCannotBeReadOrNamedGoesAndIsNotRecorded) {
    ChangedFiles files = ChangedFiles::SendChanged(Record(), {}, nullptr);
    EXPECT_TRUE(files.NeedsSending(Local("missing.jpg"), "missing.jpg"));
    files.Sent("missing.jpg");
    // A record line ends where the name ends, so a name with a line break cannot be held in one.
    EXPECT_TRUE(files.NeedsSending(Local("a.jpg"), "two\nlines"));
    files.Sent("two\nlines");
    EXPECT_FALSE(FileExists(Record()));
    // A name that NeedsSending was not asked about is ignored, and no record is made for it.
    files.Sent("never asked.jpg");
    EXPECT_FALSE(FileExists(Record()));
}

TEST_F(ChangedFilesTest, SendingAllRemovesTheRecordAndRecordsNothing) {
    WriteSentRecord(Record(), {{"a.jpg", Sent("a.jpg")}});
    // The record matches a.jpg exactly, so the answer that it must go shows that the record is not
    // consulted. It is removed as soon as the object is made, before any file goes.
    ChangedFiles files = ChangedFiles::SendAll(Record());
    EXPECT_FALSE(FileExists(Record()));
    EXPECT_TRUE(files.NeedsSending(Local("a.jpg"), "a.jpg"));
    files.Sent("a.jpg");
    EXPECT_FALSE(FileExists(Record()));
}

TEST_F(ChangedFilesTest, ARecordThatCannotBeWrittenIsToldAndLeavesNoOldRecord) {
    WriteSentRecord(Record(), {{"a.jpg", {Sent("a.jpg").size, kHashA}}});
    ChangedFiles files = ChangedFiles::SendChanged(Record(), {Line("a.jpg", Sent("a.jpg").size)},
                                                   [this](const std::string& text) { warnings_.push_back(text); });
    // A folder where the record's new text would be written first.
    test::WriteText(Record().parent_path() / ("." + Record().filename().string() + ".tmp") / "in the way", "");
    EXPECT_TRUE(files.NeedsSending(Local("a.jpg"), "a.jpg"));
    files.Sent("a.jpg");
    ASSERT_TRUE(files.NeedsSending(Local("b.html"), "b.html"));
    files.Sent("b.html");
    // Both files are asked about and reported as sent, and each of these steps would change the
    // record, yet one warning has to do for all.
    ASSERT_EQ(warnings_.size(), 1u) << "told once";
    EXPECT_NE(warnings_[0].find("sends every file of this folder"), std::string::npos) << warnings_[0];
    EXPECT_FALSE(FileExists(Record())) << "the old record would still vouch for the old a.jpg";
}

}  // namespace
}  // namespace pm
