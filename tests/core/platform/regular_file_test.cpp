// Files named by the user or by another file are read only when they are regular files.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "support/named_pipe.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// A path that must be refused, with a label for the trace and the exact problem text expected.
struct NotAFile {
    const char* what;
    fs::path path;
    const char* problem;
};

// Creates the pipe and the folder inside dir, which must therefore outlive the use of the returned
// paths.
std::vector<NotAFile> NotFiles(const test::TempFolder& dir) {
    test::MakeNamedPipe(dir / "pipe");
    fs::create_directory(dir / "folder");
    // /dev/null opens at once and reads as empty, so only a look at the kind of file can refuse
    // it.
    return {{"a named pipe", dir / "pipe", "it is not a file"},
            {"a folder", dir / "folder", "it is not a file"},
            {"a device", "/dev/null", "it is not a file"},
            {"a missing file", dir / "missing", "No such file or directory"}};
}

TEST(OpenRegularFile, OpensOnlyRegularFilesAndNeverWaits) {
    test::TempFolder dir;
    test::WriteText(dir / "plain.txt", "text");
    for (const NotAFile& c : NotFiles(dir)) {
        SCOPED_TRACE(c.what);
        OpenedFile opened;
        // The opening runs inside the helper because a plain open of a pipe for reading waits
        // until a writer comes.
        EXPECT_TRUE(test::ReturnsWithoutAWriter(c.path, [&] { opened = OpenRegularFile(c.path); }))
            << "the opening waited";
        EXPECT_FALSE(opened.fd);
        EXPECT_EQ(opened.problem, c.problem);
    }
    OpenedStream stream = OpenRegularFileStream(dir / "plain.txt");
    ASSERT_TRUE(stream.file) << stream.problem;
    char text[8] = {};
    // Eight bytes are asked for and the four of the file arrive. The buffer began as zeros, so the
    // text is terminated for the comparison below.
    EXPECT_EQ(std::fread(text, 1, sizeof text, stream.file.get()), 4u);
    EXPECT_STREQ(text, "text");
}

TEST(OpenRegularFile, TheOpenedFileReadsInBlockingMode) {
    test::TempFolder dir;
    test::WriteText(dir / "plain.txt", "text");
    const OpenedFile opened = OpenRegularFile(dir / "plain.txt");
    ASSERT_TRUE(opened.fd) << opened.problem;
    // Non-blocking mode lets the opening of a pipe return at once, but the descriptor handed out
    // must not carry it.
    EXPECT_EQ(::fcntl(opened.fd.get(), F_GETFL) & O_NONBLOCK, 0);
    // Close-on-exec keeps the descriptor from being inherited by programs started later.
    EXPECT_NE(::fcntl(opened.fd.get(), F_GETFD) & FD_CLOEXEC, 0);
}

TEST(ReadFileBytes, APathThatIsNoRegularFileReadsAsMissing) {
    test::TempFolder dir;
    for (const NotAFile& c : NotFiles(dir)) {
        SCOPED_TRACE(c.what);
        // Starts with a value, so that the nullopt expected below can only come from the call.
        std::optional<std::string> bytes = "not read";
        std::string name;
        EXPECT_TRUE(test::ReturnsWithoutAWriter(c.path, [&] {
            bytes = ReadFileBytes(c.path);
            // Loading such a path gives settings without any block, so the fallback "none" comes
            // back and no exception is thrown.
            name = IniFile::Load(c.path).ReadString("Main", "Name", "none");
        })) << "the reader waited";
        EXPECT_EQ(bytes, std::nullopt);
        EXPECT_EQ(name, "none");
    }
    test::WriteText(dir / "plain.ini", "[Main]\r\nName=Sky\r\n");
    // The bytes come back with CR LF as stored; no line ends are converted.
    EXPECT_EQ(ReadFileBytes(dir / "plain.ini"), "[Main]\r\nName=Sky\r\n");
    EXPECT_EQ(IniFile::Load(dir / "plain.ini").ReadString("Main", "Name", "none"), "Sky");
}

}  // namespace
}  // namespace pm
