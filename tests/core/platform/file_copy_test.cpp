// Copies that replace their target whole or not at all.
#include <gtest/gtest.h>

#include <set>

#include "platform/error.h"
#include "platform/file_io.h"
#include "support/file_size_limit.h"
#include "support/named_pipe.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// A set makes the comparison independent of the order in which the folder is read. Hidden names
// are included, so a leftover temporary file shows up.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(CopyFileReplacing, CopiesByteForByteAndReplacesTheTarget) {
    test::TempFolder dir;
    std::string photo(700 * 1024, '\0');
    // The pattern repeats every 251 bytes, which does not line up with buffers sized by powers of
    // two, so a block that is lost or written twice changes the content.
    for (std::size_t i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>(i * 7 % 251);
    test::WriteText(dir / "photo.jpg", photo);
    test::WriteText(dir / "out" / "p0.jpg", "an earlier copy");
    CopyFileReplacing(dir / "photo.jpg", dir / "out" / "p0.jpg");
    EXPECT_EQ(test::ReadText(dir / "out" / "p0.jpg"), photo);
    EXPECT_EQ(Names(dir / "out"), (std::set<std::string>{"p0.jpg"}));
}

TEST(CopyFileReplacing, AFailedCopyLeavesNoPartOfAFileUnderTheTargetsName) {
    test::TempFolder dir;
    test::WriteText(dir / "photo.jpg", std::string(300 * 1024, 'x'));
    test::MakeNamedPipe(dir / "pipe.jpg");
    // A file cannot be renamed onto a folder, so this target makes the replacement fail even
    // though the source is readable.
    fs::create_directories(dir / "out" / "p3.jpg");
    test::WriteText(dir / "out" / "p4.jpg", "the copy of an earlier build");
    // Trouble at the target is told as "Cannot write" with one path, trouble at the source as
    // "Cannot copy" with both.
    struct Case {
        const char* what;
        fs::path from, to;
        std::string message;
    } cases[] = {
        {"a folder in the way", dir / "photo.jpg", dir / "out" / "p3.jpg",
         "Cannot write the file \"" + (dir / "out" / "p3.jpg").string() + "\": Is a directory."},
        {"the folder is gone", dir / "photo.jpg", dir / "gone" / "p1.jpg",
         "Cannot write the file \"" + (dir / "gone" / "p1.jpg").string() + "\": No such file or directory."},
        {"the disk fills up", dir / "photo.jpg", dir / "out" / "p4.jpg",
         "Cannot write the file \"" + (dir / "out" / "p4.jpg").string() + "\": File too large."},
        {"the source is a pipe", dir / "pipe.jpg", dir / "out" / "p5.jpg",
         "Cannot copy \"" + (dir / "pipe.jpg").string() + "\" to \"" + (dir / "out" / "p5.jpg").string() +
             "\": it is not a file."},
        {"the source is missing", dir / "gone.jpg", dir / "out" / "p6.jpg",
         "Cannot copy \"" + (dir / "gone.jpg").string() + "\" to \"" + (dir / "out" / "p6.jpg").string() +
             "\": No such file or directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays as it is when nothing is thrown, so a copy that succeeds against expectation fails
        // the comparison below.
        std::string message = "no error";
        const auto copy = [&] {
            try {
                CopyFileReplacing(c.from, c.to);
            } catch (const Error& e) {
                message = e.what();
            }
        };
        if (c.to.filename() == "p4.jpg") {
            // A limit of 100 KiB on the size of files plays the full disk: the 300 KiB photo
            // breaks off partway. The object lives only in this block, so it is gone before the
            // next case.
            const test::FileSizeLimit fullDisk(100 * 1024);
            copy();
        } else {
            // Opening a pipe for reading normally blocks until a writer comes, so the copy runs
            // inside a helper that tells whether it came back by itself.
            EXPECT_TRUE(test::ReturnsWithoutAWriter(c.from, copy)) << "the copy waited";
        }
        EXPECT_EQ(message, c.message);
    }
    EXPECT_TRUE(fs::is_directory(dir / "out" / "p3.jpg"));
    // The comparison sits inside EXPECT_TRUE so that a mismatch prints the message and not the
    // content of the file.
    EXPECT_TRUE(test::ReadText(dir / "out" / "p4.jpg") == "the copy of an earlier build")
        << "the copy of an earlier build was replaced by part of a file";
    // p5.jpg and p6.jpg must be absent too: a source that is refused leaves not even an empty
    // target.
    EXPECT_EQ(Names(dir / "out"), (std::set<std::string>{"p3.jpg", "p4.jpg"})) << "no temporary file is left";
}

}  // namespace
}  // namespace pm
