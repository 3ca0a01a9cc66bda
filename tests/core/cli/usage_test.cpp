// What a terminal user sees when a command is called the wrong way, or asks for help or
// the version, or asks for quiet.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_table.h"
#include "platform/product_info.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

// Fixture for tests that start the real program. GoogleTest builds a new fixture for each test, so
// albums and themes written under dir_ by one test are not seen by the next.
class Usage : public ::testing::Test {
protected:
    // Points the configuration folder into the temporary one, so the settings of whoever runs the
    // tests stay out of play, and fixes the locale, since the tests compare message texts.
    std::map<std::string, std::string> Env() const {
        return {{"XDG_CONFIG_HOME", (dir_ / "config").string()}, {"LC_ALL", "C"}};
    }
    test::TempFolder dir_;
};

// Splits output at line feeds. A final newline adds no empty last line, so "a\nb\n" gives two
// lines, while blank lines in between are kept and empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each message is matched as a prefix of standard error, so the WIDTH cases can stop before the
// quoted value. The albums and pictures named here are not created by the test: a wrong call has
// to be reported as such, with exit code 2, and not as a missing file.
TEST_F(Usage, AWrongCallNamesTheCommandAndShowsItsOwnUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"upload"}, "pelmora-cli upload: wrong number of arguments"},
        {{"preview", "a.pma"}, "pelmora-cli preview: give one of --section NAME, --index or --album"},
        {{"preview", "a.pma", "--index", "--album"},
         "pelmora-cli preview: give one of --section NAME, --index or --album"},
        {{"upload", "a.pma", "--index", "--pages", "Day"},
         "pelmora-cli upload: give at most one of --section NAME, --index or --pages NAME"},
        {{"build", "a.pma", "out", "--sections"}, "pelmora-cli build: --sections needs a value"},
        {{"build", "a.pma", "out", "--save", "--save"}, "pelmora-cli build: --save may be given once"},
        {{"build", "a.pma", "out", "--sections", ","}, "pelmora-cli build: --sections needs section names"},
        {{"new", "a.pma", "--section", "Day"}, "pelmora-cli new: --section needs a name and a folder"},
        {{"new", "a.pma", "--section", "Day", ""}, "pelmora-cli new: --section needs a name and a folder"},
        {{"new", "a.pma", "--section", "", "."}, "pelmora-cli new: --section needs a name and a folder"},
        // An empty word names no file, folder, section or text.
        {{"build", "a.pma", ""}, "pelmora-cli build: argument 2 is empty"},
        {{"info", ""}, "pelmora-cli info: argument 1 is empty"},
        {{"new", "a.pma", "--title", ""}, "pelmora-cli new: --title may not be empty"},
        {{"preview", "a.pma", "--section", ""}, "pelmora-cli preview: --section may not be empty"},
        {{"upload", "a.pma", "--pages", ""}, "pelmora-cli upload: --pages may not be empty"},
        {{"ftp-test", "a.pma", "--remote-dir", ""}, "pelmora-cli ftp-test: --remote-dir may not be empty"},
        {{"thumbnail", "", "100", "o.jpg"}, "pelmora-cli thumbnail: argument 1 is empty"},
        {{"thumbnail", "a.jpg", "0", "o.jpg"}, "pelmora-cli thumbnail: WIDTH must be at least 1 pixel"},
        {{"ftp-test", "a.pma", "--passive"}, "pelmora-cli ftp-test: unknown option --passive"},
        {{"themes", "x"}, "pelmora-cli themes: wrong number of arguments"},
        {{"thumbnail", "a.jpg", "12x", "b.jpg"}, "pelmora-cli thumbnail: WIDTH must be a whole number of pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto r = test::RunCli(c.args, Env());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.starts_with(c.message)) << r.err;
        // The leading newline requires the usage to start a line of its own after the message, and
        // args.front() ties it to the command that was called.
        EXPECT_NE(r.err.find("\nusage: pelmora-cli [--app-dir DIR] [--quiet] " + c.args.front()), std::string::npos)
            << r.err;
        // Only the command's own usage, not the list of every command.
        EXPECT_EQ(r.err.find("commands:"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// No command can be named in these cases, so the message starts with the bare program name or with
// the general usage. An --app-dir without a value and one with an empty value get the same
// message, and help for an unknown command fails just as calling it does.
TEST_F(Usage, ACallWithoutACommandOrWithAnUnknownOneIsWrongUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* errStart;
    } cases[] = {
        {{}, "usage: pelmora-cli [--app-dir DIR] [--quiet] COMMAND ARGUMENTS\n"},
        {{"nonsense"}, "pelmora-cli: unknown command \"nonsense\"\n"},
        {{"help", "nonsense"}, "pelmora-cli: unknown command \"nonsense\"\n"},
        {{"help", "build", "upload"}, "pelmora-cli: help takes one command at most\n"},
        {{"--frob", "themes"}, "pelmora-cli: unknown option --frob\n"},
        {{"--app-dir"}, "pelmora-cli: --app-dir needs a folder\n"},
        {{"--app-dir", "", "themes"}, "pelmora-cli: --app-dir needs a folder\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errStart);
        const auto r = test::RunCli(c.args, Env());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.starts_with(c.errStart)) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// Help wins over other faults in the call: build is given without its two arguments, and once with
// an unknown option ahead of --help, yet the exit code is 0 and standard error stays empty.
// "--help help" gives the general page, not a page about help.
TEST_F(Usage, EveryWayOfAskingForHelpPrintsItOnStandardOutputAndSucceeds) {
    // Both expected texts begin alike up to "[--quiet] "; only the word after it, COMMAND or
    // build, tells the general page from the command's own.
    const std::string general = "usage: pelmora-cli [--app-dir DIR] [--quiet] COMMAND ARGUMENTS\n";
    const std::string build = "usage: pelmora-cli [--app-dir DIR] [--quiet] build ALBUM.pma DIR";
    struct Case {
        std::vector<std::string> args;
        std::string outStart;
    } cases[] = {
        {{"--help"}, general},
        {{"-h"}, general},
        {{"help"}, general},
        {{"--help", "help"}, general},
        {{"help", "build"}, build},
        {{"build", "--help"}, build},
        {{"build", "-h"}, build},
        {{"--help", "build"}, build},
        {{"build", "album.pma", "--no-such-option", "--help"}, build},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = test::RunCli(c.args, Env());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(r.out.starts_with(c.outStart)) << r.out;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
}

// Expectations come from the command table itself, so a command added there is covered without
// touching this test.
TEST_F(Usage, TheGeneralHelpListsEveryCommandWithWhatItDoes) {
    const auto r = test::RunCli({"help"}, Env());
    ASSERT_EQ(r.exitCode, 0);
    for (const auto& command : cli::Commands()) {
        SCOPED_TRACE(command.name);
        // The newline and two spaces pin the entry to the start of a list line, so a command name
        // that merely occurs inside some summary does not count.
        EXPECT_NE(r.out.find("\n  " + command.name + (command.arguments.empty() ? "" : " " + command.arguments)),
                  std::string::npos);
        // The summary has to end its line, which means it is neither wrapped nor cut short.
        EXPECT_NE(r.out.find(" " + command.summary + "\n"), std::string::npos) << r.out;
    }
    for (const char* option : {"--app-dir DIR", "-q, --quiet", "-h, --help", "--version"}) {
        EXPECT_NE(r.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    }
    EXPECT_NE(r.out.find("exit status: 0 "), std::string::npos);
}

TEST_F(Usage, ACommandsHelpExplainsEachOptionInALine) {
    for (const auto& command : cli::Commands()) {
        SCOPED_TRACE(command.name);
        const auto r = test::RunCli({"help", command.name}, Env());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // A copy, because the common options are appended to it and the command table must stay as
        // it is for the other commands.
        auto options = command.options;
        // Both calls must refer to the same container, since the two iterators have to form one
        // range.
        options.insert(options.end(), cli::CommonOptions().begin(), cli::CommonOptions().end());
        const auto lines = Lines(r.out);
        for (const auto& option : options) {
            // Rebuilds the left column of an option line. An option with alias -q, name --quiet
            // and no values gives "  -q, --quiet ". The closing space stops a longer option name
            // with the same beginning from matching.
            const std::string start = "  " + (option.alias.empty() ? "" : option.alias + ", ") + option.name +
                                      (option.values.empty() ? "" : " " + option.values) + " ";
            // Start and end are tested on the same line, so the option and its whole help text
            // must share it, with at least two spaces before the text. The width of the padding
            // between them is left open.
            const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.starts_with(start) && line.ends_with("  " + option.help);
            });
            EXPECT_TRUE(found) << option.name << " in\n" << r.out;
        }
        // Each command words its own reason for exit status 1, so that part is taken from the
        // table.
        EXPECT_NE(r.out.find("\nexit status: 0 when it is done, 1 " + command.failure), std::string::npos) << r.out;
    }
}

// Covers the general page and the page of each command in the table, so a long summary or option
// text added there can fail here. Exactly 80 characters still pass; trailing blanks do not.
TEST_F(Usage, HelpTextsFitAnEightyColumnTerminal) {
    std::vector<std::vector<std::string>> calls = {{"--help"}};
    for (const auto& command : cli::Commands()) calls.push_back({"help", command.name});
    for (const auto& call : calls) {
        const auto r = test::RunCli(call, Env());
        for (const auto& line : Lines(r.out)) {
            EXPECT_LE(line.size(), 80u) << line;
            EXPECT_FALSE(line.ends_with(" ")) << "[" << line << "]";
        }
    }
}

// Name, version and date are taken from the product constants, so a new release needs no change
// here. The second call shows that --quiet does not silence a version that was asked for.
TEST_F(Usage, VersionPrintsTheProgramsNameVersionAndReleaseDate) {
    // The first element is spelled out as a vector because the element type of the list is deduced
    // from it; a bare braced list would give none.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"--quiet", "--version"}}) {
        const auto r = test::RunCli(args, Env());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, "pelmora-cli (" + std::string(kProductName) + ") " + std::string(kVersion) + ", " +
                             std::string(kVersionDate) + "\n");
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
}

TEST_F(Usage, QuietLeavesNothingButErrors) {
    // Gives the themes command something to suppress. With no theme its output would be empty even
    // without --quiet.
    test::WriteText(dir_ / "app" / "themes" / "plain" / "this.theme", "[Main]\r\nName=Plain\r\n");
    const std::string app = (dir_ / "app").string();
    const std::string album = (dir_ / "a.pma").string();
    // This call runs without --quiet and has to come first: it creates the album that info and
    // check open below, and its output proves that new normally prints something, so the silence
    // expected later means something.
    const auto made = test::RunCli({"--app-dir", app, "new", album}, Env());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    ASSERT_FALSE(made.out.empty());
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"--app-dir", app, "--quiet", "themes"}, 0},
        {{"--app-dir", app, "themes", "-q"}, 0},
        {{"-q", "info", album}, 0},
        {{"info", album, "--quiet"}, 0},
        {{"--app-dir", app, "new", (dir_ / "b.pma").string(), "-q", "--title", "B"}, 0},
        {{"--app-dir", app, "-q", "check", album}, 1},
    };
    // The option works before the command, after it and between its arguments. For check the exit
    // code 1 comes with both streams empty, so under --quiet its result is carried by the exit
    // status alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = test::RunCli(c.args, Env());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
    }
    // The counterpart to the silent cases: a real failure still explains itself on standard error.
    const auto failed = test::RunCli({"-q", "info", (dir_ / "missing.pma").string()}, Env());
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_NE(failed.err.find("Cannot find Pelmora Album"), std::string::npos) << failed.err;
}

// The word after --title is taken as its value even though it spells a known option.
TEST_F(Usage, AnOptionValueMayLookLikeAnOption) {
    test::WriteText(dir_ / "app" / "themes" / "plain" / "this.theme", "[Main]\r\nName=Plain\r\n");
    const auto r = test::RunCli(
        {"--app-dir", (dir_ / "app").string(), "new", (dir_ / "a.pma").string(), "--title", "--quiet"}, Env());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The printed album path shows that --quiet was not also obeyed as an option, which would have
    // left the output empty.
    EXPECT_EQ(r.out, (dir_ / "a.pma").string() + "\n");
    // The line breaks on both sides make this match the whole line of the album file, not just a
    // part of it.
    EXPECT_NE(test::ReadText(dir_ / "a.pma").find("\r\ntitle=--quiet\r\n"), std::string::npos);
}

}  // namespace
}  // namespace pm
