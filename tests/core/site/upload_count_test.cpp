// Counting and listing the plain files of a staging folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "site/staging_folder.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

using test::TempFolder;
using test::WriteText;

TEST(UploadCount, CountsPlainFilesThatMatchTheMask) {
    TempFolder dir;
    WriteText(dir / "index.html", "x");
    WriteText(dir / "p2.html", "x");
    WriteText(dir / "0-t.jpg", "x");
    WriteText(dir / "README", "x");
    WriteText(dir / ".hidden", "x");
    WriteText(dir / "sub" / "inner.html", "x");
    // Folder and mask arrive as one path, the mask being its last part.
    EXPECT_EQ(GenerateUploadCount(dir / "*.*"), 4);
    // Finds index.html and p2.html. The inner.html in "sub" matches the mask too but is not
    // counted, as the count does not go down into folders.
    EXPECT_EQ(GenerateUploadCount(dir / "*.html"), 2);
    EXPECT_EQ(GenerateUploadCount(dir / "?-t.jpg"), 1);
    // A folder that does not exist counts as zero files and raises no error.
    EXPECT_EQ(GenerateUploadCount(dir / "nothing" / "*.*"), 0);
}

TEST(UploadCount, PlainFilesAreInNameOrderWithoutFolders) {
    TempFolder dir;
    // Written in reverse order, so the sorted result cannot come from the order of creation.
    WriteText(dir / "b.jpg", "x");
    WriteText(dir / "a.html", "x");
    std::filesystem::create_directory(dir / "c");
    const auto files = PlainFiles(dir.path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "a.html");
    EXPECT_EQ(files[1].filename(), "b.jpg");
}

TEST(UploadCount, EmptyingKeepsSubFolders) {
    TempFolder dir;
    WriteText(dir / "p3.html", "x");
    WriteText(dir / "sub" / "keep.txt", "x");
    DeletePlainFiles(dir.path());
    EXPECT_FALSE(std::filesystem::exists(dir / "p3.html"));
    EXPECT_TRUE(std::filesystem::exists(dir / "sub" / "keep.txt"));
}

// A pattern has to cover the whole name. "*" takes any run of characters, with or without a dot,
// while "?" takes exactly one, so "?-t.jpg" fits "0-t.jpg" but not "12-t.jpg".
TEST(UploadCount, FilePatterns) {
    EXPECT_TRUE(MatchesFilePattern("index.html", "*.html"));
    EXPECT_FALSE(MatchesFilePattern("index.htm", "*.html"));
    EXPECT_TRUE(MatchesFilePattern("a", "*"));
    EXPECT_TRUE(MatchesFilePattern("12-t.jpg", "*-t.jpg"));
    EXPECT_FALSE(MatchesFilePattern("12-t.jpg", "?-t.jpg"));
}

}  // namespace
}  // namespace pm
