// What a terminal user sees when a command is called the wrong way or asked for help.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

class Usage : public ::testing::Test {
protected:
    std::map<std::string, std::string> Env() const {
        return {{"XDG_CONFIG_HOME", (dir_ / "config").string()}, {"LC_ALL", "C"}};
    }
    test::TempFolder dir_;
};

TEST_F(Usage, AWrongCallNamesTheCommandAndShowsItsOwnUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
        const char* usage;
    } cases[] = {
        {{"upload"},
         "pelmora-cli upload: wrong number of arguments",
         "usage: pelmora-cli [--app-dir DIR] upload ALBUM.pma [--section NAME | --index | --pages NAME] [--save]"},
        {{"preview", "a.pma"},
         "pelmora-cli preview: give one of --section NAME, --index or --album",
         "usage: pelmora-cli [--app-dir DIR] preview ALBUM.pma (--section NAME | --index | --album) [--open]"},
        {{"build", "a.pma", "out", "--sections"},
         "pelmora-cli build: --sections needs a value",
         "usage: pelmora-cli [--app-dir DIR] build ALBUM.pma DIR"},
        {{"ftp-test", "a.pma", "--passive"},
         "pelmora-cli ftp-test: unknown option --passive",
         "usage: pelmora-cli [--app-dir DIR] ftp-test ALBUM.pma [--remote-dir DIR]"},
        {{"themes", "x"},
         "pelmora-cli themes: wrong number of arguments",
         "usage: pelmora-cli [--app-dir DIR] themes\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto r = test::RunCli(c.args, Env());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.usage), std::string::npos) << r.err;
        // Only the command's own line, not the list of every command.
        EXPECT_EQ(r.err.find("commands:"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST_F(Usage, AnEmptyOrUnusableWordIsAWrongCall) {
    test::WriteText(dir_ / "a.pma", "[Album]\r\nsectioncount=0\r\n");
    const std::string album = (dir_ / "a.pma").string();
    const std::string made = (dir_ / "x.pma").string();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"build", album, ""}, "pelmora-cli build: argument 2 is empty"},
        {{"build", "", "out"}, "pelmora-cli build: argument 1 is empty"},
        {{"info", ""}, "pelmora-cli info: argument 1 is empty"},
        {{"resave", album, ""}, "pelmora-cli resave: argument 2 is empty"},
        {{"new", ""}, "pelmora-cli new: argument 1 is empty"},
        {{"new", made, "--title", ""}, "pelmora-cli new: --title may not be empty"},
        {{"new", made, "--theme", ""}, "pelmora-cli new: --theme may not be empty"},
        {{"new", made, "--section", "S", ""}, "pelmora-cli new: --section needs a name and a folder"},
        {{"new", made, "--section", "", "."}, "pelmora-cli new: --section needs a name and a folder"},
        {{"preview", album, "--section", ""}, "pelmora-cli preview: --section may not be empty"},
        {{"upload", album, "--pages", ""}, "pelmora-cli upload: --pages may not be empty"},
        {{"ftp-test", album, "--remote-dir", ""}, "pelmora-cli ftp-test: --remote-dir may not be empty"},
        {{"thumbnail", "a.jpg", "0", "o.jpg"}, "pelmora-cli thumbnail: WIDTH must be at least 1 pixel"},
        {{"thumbnail", "", "100", "o.jpg"}, "pelmora-cli thumbnail: argument 1 is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto r = test::RunCli(c.args, Env());
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: pelmora-cli [--app-dir DIR] " + c.args.front() + " "), std::string::npos)
            << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.pma"));
    const auto r = test::RunCli({"--app-dir", "", "themes"}, Env());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("pelmora-cli: --app-dir needs a folder"), std::string::npos) << r.err;
}

TEST_F(Usage, HelpAfterACommandPrintsItsUsageAndSucceeds) {
    for (const std::string help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const auto r = test::RunCli({"check", help}, Env());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "usage: pelmora-cli [--app-dir DIR] check ALBUM.pma\n");
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
}

TEST_F(Usage, TheListOfCommandsHasNoTrailingBlanks) {
    const auto r = test::RunCli({"--help"}, Env());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("\n  themes\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" \n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace pm
