/*
 * Runs the file functions on real files in temporary folders. Most tests concern WriteFileAtomic:
 * it writes a hidden temporary file and renames it over the target, so a reader finds the old file
 * or the new one and never a part. They check content, mode, owner and links, and several list the
 * folder afterwards to see that no temporary file stays. One test kills a saving child process
 * again and again to hit moments in the middle of a save. The last two cover making chains of
 * folders and listing a folder.
 */
#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/error.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

TEST(WriteFileAtomic, ReplacesWholeOrLeavesTheOldFile) {
    test::TempFolder dir;
    fs::path file = dir / "album.pma";
    WriteFileAtomic(file, "first");
    WriteFileAtomic(file, "second");
    EXPECT_EQ(test::ReadText(file), "second");
    if (::geteuid() != 0) {  // root writes into read-only folders
        // Without write permission on the folder no temporary file can be made in it, so the save
        // fails before the old file is touched. The permission is given back below so that the
        // folder can be emptied again.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(WriteFileAtomic(file, "third"), Error);
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_EQ(test::ReadText(file), "second");
    }
    // A missing folder is an error, it is not made on the way.
    EXPECT_THROW(WriteFileAtomic(dir / "missing" / "x", "y"), Error);
    // The iterator also returns hidden names, so a temporary file starting with a dot would be
    // counted.
    std::size_t count = 0;
    for (auto& e : fs::directory_iterator(dir.path())) {
        (void)e;
        ++count;
    }
    EXPECT_EQ(count, 1u) << "no temporary file is left behind";
}

// Includes hidden entries, which ListFolder leaves out, because the temporary files are hidden.
// Sorted, as the iterator promises no order.
std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteFileAtomic, KeepsTheModeOfTheFileItReplaces) {
    test::TempFolder dir;
    const fs::path file = dir / "album.pma";
    // 0444 is among them because replacing by a rename needs write permission on the folder, not
    // on the old file.
    for (const mode_t mode : {0600, 0640, 0444, 0755}) {
        SCOPED_TRACE(mode);
        test::WriteText(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        WriteFileAtomic(file, "new");
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        // The mask drops the file type, which st_mode holds as well.
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(test::ReadText(file), "new");
    }
    // A new file gets the usual mode, less what the umask takes away.
    const mode_t old = ::umask(027);
    // 0666 less 027 gives 0640. The umask belongs to the whole process, so it is put back right
    // after the call.
    WriteFileAtomic(dir / "fresh.pma", "x");
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "fresh.pma").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(WriteFileAtomic, KeepsTheOwnerAndGroupWhereAllowed) {
    test::TempFolder dir;
    const fs::path file = dir / "album.pma";
    test::WriteText(file, "old");
    // Root may give a file away; anyone may give it to a group of their own.
    const uid_t owner = ::geteuid() == 0 ? 4321 : ::geteuid();
    gid_t groups[64];
    // getgroups returns -1 if there are more than 64 groups. The loop below then does not run and
    // the group stays the process's own, as it does for a user with no second group.
    const int groupCount = ::getgroups(64, groups);
    gid_t group = ::getegid();
    if (::geteuid() == 0)
        group = 4321;
    else
        for (int i = 0; i < groupCount; ++i)
            if (groups[i] != ::getegid()) group = groups[i];
    ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
    WriteFileAtomic(file, "new");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
}

TEST(WriteFileAtomic, WritesThroughSymbolicLinksToTheirTarget) {
    test::TempFolder dir;
    fs::create_directories(dir / "real");
    test::WriteText(dir / "real" / "album.pma", "old");
    ASSERT_EQ(::chmod((dir / "real" / "album.pma").c_str(), 0600), 0);
    fs::create_symlink("real/album.pma", dir / "link.pma");   // relative to the link's folder
    fs::create_symlink(dir / "link.pma", dir / "chain.pma");  // a link to a link
    // The target of this link does not exist yet.
    fs::create_symlink("real/new.pma", dir / "dangling.pma");

    // A rename onto the link's own path would replace the link with a file, so the links must be
    // followed to the end first. Both have to be links still, and the target keeps its mode 0600.
    WriteFileAtomic(dir / "chain.pma", "through two links");
    EXPECT_TRUE(fs::is_symlink(dir / "chain.pma"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.pma"));
    EXPECT_EQ(test::ReadText(dir / "real" / "album.pma"), "through two links");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "real" / "album.pma").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    WriteFileAtomic(dir / "dangling.pma", "made where the link points");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.pma"));
    EXPECT_EQ(test::ReadText(dir / "real" / "new.pma"), "made where the link points");
    // An exact list, so it also shows that no temporary file stays in the target's folder.
    EXPECT_EQ(FolderNames(dir / "real"), (std::vector<std::string>{"album.pma", "new.pma"}));

    // A link to itself has no end to follow, and the save must fail instead of going round
    // forever.
    fs::create_symlink("loop.pma", dir / "loop.pma");
    EXPECT_THROW(WriteFileAtomic(dir / "loop.pma", "x"), Error);
}

TEST(WriteFileAtomic, ASaveKilledAtAnyMomentLeavesNothingAfterTheNextSave) {
    test::TempFolder dir;
    const fs::path file = dir / "album.pma";
    // 4 MiB, so that a save takes long enough for the kill to land inside it.
    const std::string big(4 << 20, 'a');
    WriteFileAtomic(file, "first");
    // The wait before the kill grows from 2 ms to 22.3 ms in steps of 0.7 ms, to meet the child at
    // different stages of a save.
    for (int attempt = 0; attempt < 30; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never returns into the test: its only way out is the kill.
            try {
                for (;;) WriteFileAtomic(file, big);
            } catch (...) {
            }
            ::_exit(1);
        }
        ::usleep(static_cast<useconds_t>(2000 + attempt * 700));
        ::kill(child, SIGKILL);
        // The child must be gone before the file is read, and waiting for it also clears its
        // process entry.
        int status = 0;
        ::waitpid(child, &status, 0);
        // "first" remains until some child completes a save, and from then on it is the big text.
        const std::string left = test::ReadText(file);
        EXPECT_TRUE(left == "first" || left == big) << "never a part of a file";
    }
    // The last kill may have left a temporary file, which this save must take away along with
    // writing its own text.
    WriteFileAtomic(file, "last");
    EXPECT_EQ(test::ReadText(file), "last");
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"album.pma"});
}

TEST(WriteFileAtomic, RemovesWhatAnEarlierSaveOfTheSameFileLeft) {
    test::TempFolder dir;
    const fs::path file = dir / "album.pma";
    WriteFileAtomic(file, "first");
    // What a save cut short between writing its temporary file and renaming it leaves.
    test::WriteText(dir / ".album.pma.tmp", "half a fi");
    // Shows that only the temporary file belonging to album.pma is cleared away, not other files
    // in the folder.
    test::WriteText(dir / "other.pma", "not ours");
    WriteFileAtomic(file, "second");
    EXPECT_EQ(test::ReadText(file), "second");
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"album.pma", "other.pma"}));
}

TEST(WriteFileAtomic, AFolderInTheTemporaryFilesPlaceFailsTheSaveAndKeepsTheFile) {
    test::TempFolder dir;
    const fs::path file = dir / "album.pma";
    WriteFileAtomic(file, "first");
    // The empty folder matters on its own: a plain remove call would succeed on it, whereas one
    // with a file inside would resist.
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "an empty folder" : "a folder with a file");
        fs::create_directories(dir / ".album.pma.tmp");
        if (!empty) test::WriteText(dir / ".album.pma.tmp" / "inside", "x");
        EXPECT_THROW(WriteFileAtomic(file, "second"), Error);
        EXPECT_EQ(test::ReadText(file), "first");
        EXPECT_TRUE(fs::is_directory(dir / ".album.pma.tmp")) << "nothing of the user's is removed";
    }
}

TEST(CreateFolders, MakesTheChainOrNamesTheFolderThatCannotBeMade) {
    test::TempFolder dir;
    test::WriteText(dir / "file", "x");
    struct Case {
        fs::path folder;
        std::string error;  // empty: made
    } cases[] = {
        {dir / "a" / "b" / "c", ""},
        {dir / "a" / "b", ""},  // made already
        {dir / "file", "Cannot create the folder \"" + (dir / "file").string() + "\": Not a directory."},
        // The folder named is the one in the way, not the one asked for.
        {dir / "file" / "sub", "Cannot create the folder \"" + (dir / "file").string() + "\": Not a directory."},
    };
    // The ordinary and the private function must agree on what they make and on the wording of
    // their errors.
    for (const bool isPrivate : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.folder.string() + (isPrivate ? " (private)" : ""));
            try {
                isPrivate ? CreatePrivateFolders(c.folder) : CreateFolders(c.folder);
                // Reached only if nothing was thrown, so a case that expects an error fails here.
                // An error in a case that expects none fails in the handler.
                EXPECT_EQ(c.error, "");
                EXPECT_TRUE(fs::is_directory(c.folder));
            } catch (const Error& error) {
                EXPECT_EQ(std::string(error.what()), c.error);
            }
        }
        // Takes the chain away so that the second round has to make it again. Within a round the
        // second case relies on the first having made it.
        fs::remove_all(dir / "a");
    }
}

TEST(ListFolder, SortsByNameAndLeavesOutHiddenEntries) {
    test::TempFolder dir;
    for (const char* n : {"b", "B", "a", ".hidden", "c.txt"}) test::WriteText(dir / n, "");
    std::vector<std::string> names;
    for (const auto& p : ListFolder(dir.path())) names.push_back(p.filename().string());
    // Names sort by their bytes, so the capital "B" comes before "a".
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "b", "c.txt"}));
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(ListFolder(dir / "missing").empty());
}

}  // namespace
}  // namespace pm
