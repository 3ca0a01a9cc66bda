#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(WriteFileAtomic(file, "third"), Error);
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_EQ(test::ReadText(file), "second");
    }
    EXPECT_THROW(WriteFileAtomic(dir / "missing" / "x", "y"), Error);
    std::size_t count = 0;
    for (auto& e : fs::directory_iterator(dir.path())) {
        (void)e;
        ++count;
    }
    EXPECT_EQ(count, 1u) << "no temporary file is left behind";
}

TEST(ListFolder, SortsByNameAndLeavesOutHiddenEntries) {
    test::TempFolder dir;
    for (const char* n : {"b", "B", "a", ".hidden", "c.txt"}) test::WriteText(dir / n, "");
    std::vector<std::string> names;
    for (const auto& p : ListFolder(dir.path())) names.push_back(p.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "b", "c.txt"}));
    EXPECT_TRUE(ListFolder(dir / "missing").empty());
}

}  // namespace
}  // namespace pm
