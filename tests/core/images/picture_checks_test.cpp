// The checks of a shown picture list, read again only for files that changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "images/picture_checks.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// The read calls this process has made so far (pread included), as the kernel counts them.
long long ReadCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "syscr:") return value;
    return -1;
}

TEST(PictureChecks, ReadsEachHeaderOnceAndAgainOnlyWhenItsFileChanged) {
    test::TempFolder dir;
    std::vector<std::string> paths;
    for (int n = 0; n < 5; ++n) {
        paths.push_back((dir / ("p" + std::to_string(n) + ".jpg")).string());
        test::WriteJpeg(paths.back(), test::PatternPicture(64, 48));
    }
    const std::string gone = (dir / "gone.jpg").string();
    PictureChecks checks;

    // Reading the count is itself counted.
    const long long first = ReadCalls();
    ASSERT_GE(first, 0) << "no read counts in /proc/self/io";
    const long long cost = ReadCalls() - first;
    const auto readsSince = [cost](long long from) { return ReadCalls() - from - cost; };

    // A header that fits the first window is one read.
    const long long before = ReadCalls();
    for (const std::string& path : paths) EXPECT_TRUE(checks.Check(path).Usable());
    EXPECT_EQ(checks.Check(gone).fault, PictureFault::Missing);
    EXPECT_EQ(readsSince(before), 5);

    // Unchanged files are not read again.
    const long long again = ReadCalls();
    for (const std::string& path : paths) EXPECT_TRUE(checks.Check(path).Usable());
    EXPECT_EQ(checks.Check(gone).fault, PictureFault::Missing);
    EXPECT_EQ(readsSince(again), 0);

    // A file rewritten, even to the same size with its time set back, one put where none
    // was, and one replaced by a folder are read again; so is a file forgotten.
    struct stat old {};
    ASSERT_EQ(::stat(paths[0].c_str(), &old), 0);
    test::WriteText(paths[0], std::string(static_cast<std::size_t>(old.st_size), 'x'));
    const timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, paths[0].c_str(), times, 0), 0);
    test::WriteJpeg(gone, test::PatternPicture(16, 16));
    fs::remove(paths[1]);
    fs::create_directory(paths[1]);
    const long long changed = ReadCalls();
    EXPECT_EQ(checks.Check(paths[0]).fault, PictureFault::NotAPicture);
    EXPECT_EQ(checks.Check(paths[1]).fault, PictureFault::NotAFile);
    EXPECT_TRUE(checks.Check(gone).Usable());
    checks.Forget(paths[2]);
    EXPECT_TRUE(checks.Check(paths[2]).Usable());
    EXPECT_EQ(readsSince(changed), 3);  // no read for the folder
}

}  // namespace
}  // namespace pm
