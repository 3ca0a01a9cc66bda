// pelmora-cli build when the copy cannot be made as asked.
#include <gtest/gtest.h>

#include "support/jpeg_fixture.h"
#include "support/run_process.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

class LocalBuildCommand : public ::testing::Test {
protected:
    LocalBuildCommand() {
        test::WriteText(App() / "themes" / "green" / "this.theme", "[Main]\r\nName=Green\r\n");
        fs::create_directories(App() / "preview");
        fs::create_directories(Photos());
        for (int i = 0; i < 4; ++i) {
            // The third photo is large: a full disk takes the small files and cuts it.
            const int width = i == 2 ? 1600 : 64;
            test::WriteJpeg(Photos() / ("photo" + std::to_string(i) + ".jpg"),
                            test::PatternPicture(width, width * 3 / 4));
        }
        auto r = Cli({"new", AlbumFile().string(), "--title", "Trip", "--theme", "Green", "--section", "Beach",
                      Photos().string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
    fs::path App() const { return dir_ / "app"; }
    fs::path Photos() const { return dir_ / "photos"; }
    fs::path AlbumFile() const { return dir_ / "trip.pma"; }
    fs::path Site() const { return dir_ / "site"; }
    std::vector<std::string> WithAppDir(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--app-dir", App().string()});
        return args;
    }
    test::ProcessResult Cli(const std::vector<std::string>& args) const {
        return test::RunCli(WithAppDir(args), {{"XDG_CONFIG_HOME", (dir_ / "config").string()}});
    }

    test::TempFolder dir_;
};

TEST_F(LocalBuildCommand, AFolderInTheWayOfACopyStopsTheBuild) {
    fs::create_directories(Site() / "Beach" / "p1.jpg");
    auto r = Cli({"build", AlbumFile().string(), Site().string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Cannot write the file \"" + (Site() / "Beach" / "p1.jpg").string() + "\": Is a directory.\n");
    EXPECT_TRUE(fs::exists(Site() / "Beach" / "p0.jpg"));
    EXPECT_FALSE(fs::exists(Site() / "Beach" / "p2.jpg"));
    EXPECT_FALSE(fs::exists(Site() / "autorun.inf"));
}

TEST_F(LocalBuildCommand, AFullDiskStopsTheBuildAndLeavesNoCutCopy) {
    // The process may write no file beyond 200 KB; the kernel's signal for it is ignored,
    // so the write fails as on a full disk.
    std::vector<std::string> args = {"-c", "trap '' XFSZ && exec prlimit --fsize=204800 \"$@\"", "sh",
                                     (test::BuiltAppDir() / "pelmora-cli").string()};
    for (const auto& a : WithAppDir({"build", AlbumFile().string(), Site().string()})) args.push_back(a);
    auto r = test::RunProcess("/bin/sh", args, {{"XDG_CONFIG_HOME", (dir_ / "config").string()}});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Cannot write the file \"" + (Site() / "Beach" / "p2.jpg").string() + "\": File too large.\n");
    EXPECT_EQ(test::ReadText(Site() / "Beach" / "p1.jpg"), test::ReadText(Photos() / "photo1.jpg"));
    EXPECT_FALSE(fs::exists(Site() / "Beach" / "p2.jpg"));
    EXPECT_FALSE(fs::exists(Site() / "Beach" / "p3.jpg"));
    for (const auto& entry : fs::directory_iterator(Site() / "Beach"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace pm
