// pelmora-cli build when the copy cannot be made as asked.
#include <gtest/gtest.h>

#include "support/jpeg_fixture.h"
#include "support/named_pipe.h"
#include "support/run_process.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// Runs the build, preview and upload commands where an output file cannot or must not be written,
// and checks that they stop with status 1, name the file and leave nothing half written. The
// constructor makes an application folder with one theme, four photos and an album of them through
// the command's own "new", so a failure there shows up before the test body starts. Cli runs the
// program with that application folder and a private configuration folder. The tests then put an
// obstacle in the way and look at the error text and at which files exist.
class LocalBuildCommand : public ::testing::Test {
protected:
    LocalBuildCommand() {
        test::WriteText(App() / "themes" / "green" / "this.theme", "[Main]\r\nName=Green\r\n");
        fs::create_directories(App() / "preview");
        fs::create_directories(Photos());
        for (int i = 0; i < 4; ++i) {
            // The third photo is large: a full disk takes the small files and cuts it.
            const int width = i == 2 ? 1600 : 64;
            // Three photos are 64 by 48; photo2.jpg is 1600 by 1200, since 1600 * 3 / 4 = 1200.
            // The build numbers its copies from 0 in name order, so photo2.jpg becomes p2.jpg.
            test::WriteJpeg(Photos() / ("photo" + std::to_string(i) + ".jpg"),
                            test::PatternPicture(width, width * 3 / 4));
        }
        auto r = Cli({"new", AlbumFile().string(), "--title", "Trip", "--theme", "Green", "--section", "Beach",
                      Photos().string()});
        // A constructor cannot hold an ASSERT, which returns from the function it stands in, so a
        // failure here is reported and the test body still runs.
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
    fs::path App() const { return dir_ / "app"; }
    fs::path Photos() const { return dir_ / "photos"; }
    fs::path AlbumFile() const { return dir_ / "trip.pma"; }
    fs::path Site() const { return dir_ / "site"; }
    // Kept apart from Cli so that the full-disk test can pass the same arguments through a shell.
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
    // A folder called p1.jpg takes the place of the second copy, and a file cannot replace it.
    fs::create_directories(Site() / "Beach" / "p1.jpg");
    auto r = Cli({"build", AlbumFile().string(), Site().string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Cannot write the file \"" + (Site() / "Beach" / "p1.jpg").string() + "\": Is a directory.\n");
    // The copy before the obstacle stays, while the one after it and the closing autorun.inf are
    // never written: the build ends at the first error and does not undo earlier work.
    EXPECT_TRUE(fs::exists(Site() / "Beach" / "p0.jpg"));
    EXPECT_FALSE(fs::exists(Site() / "Beach" / "p2.jpg"));
    EXPECT_FALSE(fs::exists(Site() / "autorun.inf"));
}

TEST_F(LocalBuildCommand, ANamedPipeInTheWayOfAPictureOrPageStopsTheBuild) {
    // A copy, a thumbnail (put in place by the picture workers), a page, autorun.inf.
    for (const fs::path& inTheWay : {Site() / "Beach" / "p1.jpg", Site() / "Beach" / "1-t.jpg",
                                     Site() / "Beach" / "index.html", Site() / "autorun.inf"}) {
        SCOPED_TRACE(inTheWay.string());
        // Each round starts from an empty site; a pipe left by the round before would stop the
        // build at the wrong file.
        fs::remove_all(Site());
        fs::create_directories(Site() / "Beach");
        test::MakeNamedPipe(inTheWay);
        auto r = Cli({"build", AlbumFile().string(), Site().string()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "Cannot write the file \"" + inTheWay.string() + "\": it is not a file.\n");
        // The pipe must still be a pipe: a build that moved a finished file over its name would
        // have replaced it. Asking for the type does not open it, which matters because opening a
        // pipe can block until the other end is opened too.
        EXPECT_EQ(fs::symlink_status(inTheWay).type(), fs::file_type::fifo);
        // A name that starts with a dot would be a working file left behind by the stopped build.
        for (const auto& entry : fs::directory_iterator(Site() / "Beach"))
            EXPECT_EQ(entry.path().filename().string()[0] == '.', false) << entry.path();
    }
}

TEST_F(LocalBuildCommand, AFullDiskStopsTheBuildAndLeavesNoCutCopy) {
    // The process may write no file beyond 200 KB; the kernel's signal for it is ignored,
    // so the write fails as on a full disk.
    std::vector<std::string> args = {"-c", "trap '' XFSZ && exec prlimit --fsize=204800 \"$@\"", "sh",
                                     (test::BuiltAppDir() / "pelmora-cli").string()};
    // After "-c" and the script, "sh" becomes $0 and all that follows becomes "$@", so prlimit
    // receives the program and then these arguments. The ignored signal stays ignored across exec,
    // which is why the program sees a failed write instead of being killed. The limit is 200 *
    // 1024 = 204800 bytes.
    for (const auto& a : WithAppDir({"build", AlbumFile().string(), Site().string()})) args.push_back(a);
    auto r = test::RunProcess("/bin/sh", args, {{"XDG_CONFIG_HOME", (dir_ / "config").string()}});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Cannot write the file \"" + (Site() / "Beach" / "p2.jpg").string() + "\": File too large.\n");
    // The small copy made before the failure is complete, byte for byte.
    EXPECT_EQ(test::ReadText(Site() / "Beach" / "p1.jpg"), test::ReadText(Photos() / "photo1.jpg"));
    EXPECT_FALSE(fs::exists(Site() / "Beach" / "p2.jpg"));
    // p3.jpg is small and would have fitted, so its absence shows that the build stopped and did
    // not just skip the large photo.
    EXPECT_FALSE(fs::exists(Site() / "Beach" / "p3.jpg"));
    for (const auto& entry : fs::directory_iterator(Site() / "Beach"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(LocalBuildCommand, ABuildNeverWritesOverOneOfTheAlbumsPictures) {
    // The photos live where the build puts the section: picture 0 would be copied to
    // p0.jpg and picture 1 over the photo called p1.jpg.
    const fs::path own = Site() / "Beach";
    fs::create_directories(own);
    test::WriteJpeg(own / "p1.jpg", test::PatternPicture(64, 48, 1));
    test::WriteJpeg(own / "x.jpg", test::PatternPicture(64, 48, 2));
    fs::create_directory_symlink(Site(), dir_ / "link");
    const fs::path album = dir_ / "own.pma";
    ASSERT_EQ(Cli({"new", album.string(), "--theme", "Green", "--section", "Beach", own.string()}).exitCode, 0);
    // Read before the first build, so that each later comparison is with the untouched photo.
    const std::string photo = test::ReadText(own / "p1.jpg");
    // The same folder spelled another way is the same folder.
    for (const fs::path& target : {Site(), dir_ / "link", dir_ / "link" / ".." / "site"}) {
        SCOPED_TRACE(target.string());
        auto r = Cli({"build", album.string(), target.string()});
        EXPECT_EQ(r.exitCode, 1);
        // The message gives the target as the user spelled it, not the resolved path, although the
        // comparison has to see through the link. "link/.." leads to the parent of the real site
        // folder, so the third spelling ends in the same place as the first.
        EXPECT_EQ(r.err, "The build would write over \"p1.jpg\" in the folder " + (target / "Beach").string() +
                             ", which is one of the album's pictures. Build into a folder that holds none of them.\n");
        // Comparing inside EXPECT_TRUE keeps the picture's bytes out of the failure text.
        EXPECT_TRUE(test::ReadText(own / "p1.jpg") == photo) << "the photo is as it was";
        // Not even the harmless p0.jpg is there, so the check comes before the first write.
        for (const char* written : {"p0.jpg", "0-t.jpg", "index.html"}) EXPECT_FALSE(fs::exists(own / written));
        EXPECT_FALSE(fs::exists(Site() / "autorun.inf"));
    }
    // A preview writes thumbnails into the application's preview folder.
    const fs::path staging = App() / "preview" / "Beach";
    fs::create_directories(staging);
    // The section's sole picture is number 0, and 0-t.jpg is the name its own thumbnail would get.
    test::WriteJpeg(staging / "0-t.jpg", test::PatternPicture(64, 48, 3));
    const fs::path previewed = dir_ / "preview.pma";
    ASSERT_EQ(Cli({"new", previewed.string(), "--theme", "Green", "--section", "Beach", staging.string()}).exitCode, 0);
    const std::string kept = test::ReadText(staging / "0-t.jpg");
    auto r = Cli({"preview", previewed.string(), "--section", "Beach"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "The build would write over \"0-t.jpg\" in the folder " + staging.string() +
                         ", which is one of the album's pictures. Build into a folder that holds none of them.\n");
    EXPECT_TRUE(test::ReadText(staging / "0-t.jpg") == kept) << "the photo is as it was";
    EXPECT_FALSE(fs::exists(staging / "index.html"));
    // An upload stages the section in the same folder, and is refused before it connects.
    std::string text = test::ReadText(previewed);
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"websiteurl", "http://127.0.0.1/"},
                                     {"ftphost", "127.0.0.1"},
                                     {"ftpalbumroot", "album"},
                                     {"ftpusername", "ann"},
                                     {"ftppassword", "secret"}}) {
        // The saved album holds these keys with empty values. For "ftphost" the text
        // "ftphost=\r\n" is found and the value goes in 7 + 1 = 8 characters further on, right
        // behind the equals sign.
        const std::size_t at = text.find(key + "=\r\n");
        ASSERT_NE(at, std::string::npos) << key;
        text.insert(at + key.size() + 1, value);
    }
    test::WriteText(previewed, text);
    for (const std::vector<std::string>& part :
         {std::vector<std::string>{"--section", "Beach"}, std::vector<std::string>{"--pages", "Beach"},
          std::vector<std::string>{}}) {
        // An empty part gives no option at all, which uploads the whole album.
        std::vector<std::string> args = {"upload", previewed.string()};
        args.insert(args.end(), part.begin(), part.end());
        SCOPED_TRACE(part.empty() ? "the album" : part[0]);
        auto sent = Cli(args);
        EXPECT_EQ(sent.exitCode, 1);
        // The test starts no server, so getting this message and not a connection error shows that
        // the pictures are compared first.
        EXPECT_NE(sent.err.find("The build would write over \"0-t.jpg\" in the folder " + staging.string()),
                  std::string::npos)
            << sent.err;
        EXPECT_TRUE(test::ReadText(staging / "0-t.jpg") == kept) << "the photo is as it was";
        EXPECT_FALSE(fs::exists(staging / "index.html"));
    }
}

}  // namespace
}  // namespace pm
