// resave and info, run as a user runs them.
#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

// Runs the resave and info commands through test::RunCli and checks exit code, standard output and
// standard error. The tests write small album texts into the fixture's temporary folder and pass
// their full paths on the command line. Env goes with each run, placing the settings in that same
// folder, so the user's own configuration plays no part. Expected texts are built from the same
// paths, since the folder's name is not known beforehand.
class AlbumCommands : public ::testing::Test {
protected:
    // The C locale keeps messages and number formats the same on any machine.
    std::map<std::string, std::string> Env() const {
        return {{"XDG_CONFIG_HOME", (dir_ / "config").string()}, {"LC_ALL", "C"}};
    }
    test::TempFolder dir_;
};

TEST_F(AlbumCommands, ResaveReportsMissingPicturesAndKeepsThem) {
    // This file need not be a real picture: resave complains about absent files, and gone.jpg is
    // never written.
    test::WriteText(dir_ / "a.jpg", "12345");
    test::WriteText(dir_ / "in.pma",
                    "[Album]\r\nname=in\r\nsectioncount=1\r\ntitle=Trip\r\nftppassword=clear\r\n"
                    "[Section_1]\r\nname=Day1\r\npicture1=" +
                        (dir_ / "a.jpg").string() + "\r\npicture2=" + (dir_ / "gone.jpg").string() + "\r\n");
    auto r = test::RunCli({"resave", (dir_ / "in.pma").string(), (dir_ / "Out Copy.pma").string()}, Env());
    // A missing picture is a warning on standard error and does not make the command fail.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err,
              "Error while loading album...\nThe following images are part of this album but could not be located. "
              "They will not be included in any upload or preview.\n" +
                  (dir_ / "gone.jpg").string() + "\n");
    std::string out = test::ReadText(dir_ / "Out Copy.pma");
    // The album's name follows the output file, so "name=in" becomes "Out Copy".
    EXPECT_TRUE(out.starts_with("[Album]\r\nname=Out Copy\r\n"));
    EXPECT_NE(out.find("picture2=" + (dir_ / "gone.jpg").string() + "\r\n"), std::string::npos);
    // The whole file is searched, so no other value in this album may contain the word "clear".
    EXPECT_EQ(out.find("clear"), std::string::npos) << "the password is written protected";

    // Saving the saved album once more must change nothing further, apart from the lines at the
    // top that carry the file's name.
    auto again = test::RunCli({"resave", (dir_ / "Out Copy.pma").string(), (dir_ / "third.pma").string()}, Env());
    EXPECT_EQ(again.exitCode, 0);
    std::string third = test::ReadText(dir_ / "third.pma");
    // Cuts off what precedes "homelink=", where the names "Out Copy" and "third" differ. If the
    // key were absent, substr would throw.
    auto body = [](const std::string& t) { return t.substr(t.find("homelink=")); };
    EXPECT_EQ(body(third), body(out));
}

TEST_F(AlbumCommands, InfoShowsTheInformationWindowContent) {
    test::WriteText(dir_ / "a.jpg", std::string(2048, 'x'));
    test::WriteText(dir_ / "t.pma",
                    "[Album]\r\nsectioncount=2\r\ntitle=Trip\r\n[Section_1]\r\nname=Beach\r\n"
                    "created=01/09/05\r\npicture1=" +
                        (dir_ / "a.jpg").string() + "\r\n[Section_2]\r\nname=Hills\r\nfilesize=1536\r\n");
    auto r = test::RunCli({"info", (dir_ / "t.pma").string()}, Env());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Beach has no stored size, so its 2048-byte picture gives 2.00K. Hills has no pictures but
    // stores filesize=1536, shown as 1.50K. Together that is 3584 bytes, or 3.50K. A section
    // without pictures gets no list of them.
    EXPECT_EQ(r.out, "Album Title: Trip\nFile Name: " + (dir_ / "t.pma").string() +
                         "\nAlbum Size: 3.50K [1 images]\nSection Information:\n"
                         "Name   Images        Size  Created     Uploaded\n"
                         "Beach       1       2.00K  01/09/05    n/a\n"
                         "Hills       0       1.50K  unknown     n/a\n"
                         "Pictures of Beach:\n  " +
                         (dir_ / "a.jpg").string() + "\n");
}

TEST_F(AlbumCommands, ErrorsAndUsage) {
    // Exit code 1 means the work itself failed, and 2 means the command line was wrong.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* errPart;
    } cases[] = {
        {{"info", (dir_ / "missing.pma").string()}, 1, "Cannot find Pelmora Album"},
        {{"resave", (dir_ / "missing.pma").string(), (dir_ / "x.pma").string()}, 1, "Cannot find Pelmora Album"},
        {{"info"}, 2, "usage: pelmora-cli"},
        {{"nonsense"}, 2, "unknown command"},
        {{}, 2, "usage: pelmora-cli"},
    };
    for (const auto& c : cases) {
        auto r = test::RunCli(c.args, Env());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    }
    // The source album is valid here, so the error comes from the target, whose folder does not
    // exist and is not created by resave.
    test::WriteText(dir_ / "ok.pma", "[Album]\r\n");
    auto r = test::RunCli({"resave", (dir_ / "ok.pma").string(), (dir_ / "no folder" / "x.pma").string()}, Env());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Cannot write the file"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace pm
