// The manual pages and the README say what the programs do: the pages render without a
// warning, name the product's version, and the command-line tool's page and README list
// every command and option of its table; `cmake --install` puts them where man finds them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "cli/command_table.h"
#include "cli/help_text.h"
#include "platform/product_info.h"
#include "support/run_process.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace pm {
namespace {

// The program called name on the PATH; empty when there is none.
std::filesystem::path FindProgram(const std::string& name) {
    // PATH may be unset, and building a string from a null pointer is not allowed; an empty list
    // simply finds nothing.
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const auto candidate = std::filesystem::path(folder) / name;
        // A shell takes an empty PATH entry for the current folder. Such entries are skipped here,
        // so a file in the working folder is not picked up. The first match wins, as in a shell.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::filesystem::path ManualPage(const std::string& program) {
    return test::SourceDir() / "docs" / "man" / (program + ".1");
}

// The page as man shows it, wide enough that no line of it is broken.
test::ProcessResult RenderWithWarnings(const std::filesystem::path& page) {
    const auto man = FindProgram("man");
    // An ASSERT macro cannot be used in a function that returns a value, so this records the
    // failure and goes on.
    if (man.empty()) ADD_FAILURE() << "man is not installed (the set-up script installs man-db)";
    // With -l, man takes a file and does not look a name up, so the source page is rendered and
    // not an installed one. The warnings arrive on standard error, which the tests compare with an
    // empty text. The width matters too: a wrapped synopsis would no longer match the one-line
    // texts searched for below.
    return test::RunProcess(man, {"--warnings", "-l", page.string()}, {{"MANWIDTH", "250"}, {"LC_ALL", "C.UTF-8"}});
}

TEST(ManualPages, RenderWithoutAnyWarningAndNameTheVersion) {
    const std::string version = std::string(kProductName) + " " + std::string(kVersion);
    for (const std::string program : {"pelmora", "pelmedit", "pelmora-cli"}) {
        SCOPED_TRACE(program);
        const auto r = RenderWithWarnings(ManualPage(program));
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        // The seven spaces are the indentation man gives to the text of a section, so this matches
        // the NAME entry and not a mention elsewhere.
        EXPECT_NE(r.out.find("NAME\n       " + program + " - "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(version), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(std::string(kVersionDate)), std::string::npos) << r.out;
    }
}

// Proves that the empty error output demanded above means something: an unknown macro and an
// unknown font must produce a warning through the same call.
TEST(ManualPages, TheWarningCheckSeesAFaultyPage) {
    test::TempFolder dir;
    test::WriteText(dir / "faulty.1", ".TH FAULTY 1\n.SH NAME\nfaulty \\- a page\n.NOSUCHMACRO\n\\f(ZZtext\n");
    const auto r = RenderWithWarnings(dir / "faulty.1");
    EXPECT_NE(r.err, "");
}

TEST(ManualPages, TheCommandLinePageHasEveryCommandOptionAndExitStatus) {
    const auto r = RenderWithWarnings(ManualPage("pelmora-cli"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const auto& command : cli::Commands()) {
        SCOPED_TRACE(command.name);
        // A short entry has its text on the same line.
        const std::string heading = "\n       " + cli::Synopsis(command);
        // The line end or space after the heading keeps it from matching inside a longer word.
        EXPECT_TRUE(r.out.find(heading + "\n") != std::string::npos || r.out.find(heading + " ") != std::string::npos)
            << r.out;
        for (const auto& option : command.options) {
            // Options are looked for at a deeper indentation than commands, together with their
            // values if they take any. An option mentioned in running text does not satisfy this.
            const std::string entry = option.name + (option.values.empty() ? "" : " " + option.values);
            EXPECT_NE(r.out.find("\n              " + entry), std::string::npos) << entry;
        }
    }
    for (const auto& option : cli::GlobalOptions()) {
        // An option with an alias is expected with the alias first, then a comma and the full
        // name.
        const std::string entry = option.alias.empty() ? option.name : option.alias + ", " + option.name;
        EXPECT_NE(r.out.find("\n       " + entry), std::string::npos) << entry;
    }
    const auto status = r.out.find("\nEXIT STATUS\n");
    ASSERT_NE(status, std::string::npos);
    for (const char* code : {"\n       0      ", "\n       1      ", "\n       2      "}) {
        // The search starts at the EXIT STATUS heading, so a matching line earlier in the page
        // does not count.
        EXPECT_NE(r.out.find(code, status), std::string::npos) << code;
    }
}

TEST(Readme, ListsTheCommandsAsTheHelpDoes) {
    const std::string readme = test::ReadText(test::SourceDir() / "README.md");
    // The block is compared as one text, spacing and code fences included. When the command list
    // changes, the failure message prints the block to paste into the README.
    const std::string block =
        "```\npelmora-cli [--app-dir DIR] [--quiet] COMMAND ARGUMENTS\n" + cli::CommandList() + "```\n";
    EXPECT_NE(readme.find(block), std::string::npos) << "README.md should hold:\n" << block;
}

TEST(Installation, PutsTheManualPagesAndTheCompletionWhereTheyAreLookedFor) {
    const auto cmake = FindProgram("cmake");
    ASSERT_FALSE(cmake.empty());
    test::TempFolder prefix;
    // The install step takes the build tree, which is the folder above the one holding the
    // programs.
    const auto build = test::BuiltAppDir().parent_path();
    // Installing by component puts just these parts under the temporary prefix and leaves the
    // programs out.
    for (const char* component : {"manuals", "completion"}) {
        const auto r = test::RunProcess(
            cmake, {"--install", build.string(), "--prefix", prefix.path().string(), "--component", component});
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    }
    // Compressed, as Debian wants manual pages, and whole.
    const auto gzip = FindProgram("gzip");
    ASSERT_FALSE(gzip.empty());
    // Unpacks to standard output, so the installed file stays compressed for man to read further
    // down.
    const auto page = test::RunProcess(gzip, {"-dc", (prefix / "share/man/man1/pelmora-cli.1.gz").string()});
    ASSERT_EQ(page.exitCode, 0) << page.err;
    EXPECT_EQ(page.out, test::ReadText(ManualPage("pelmora-cli")));
    EXPECT_EQ(test::ReadText(prefix / "share/bash-completion/completions/pelmora-cli"),
              test::ReadText(test::SourceDir() / "completion" / "pelmora-cli.bash"));
    // man finds the installed page by its name.
    const auto man = FindProgram("man");
    ASSERT_FALSE(man.empty());
    // -M replaces the usual search path, so a page already installed on the machine cannot answer
    // in place of this one.
    const auto shown = test::RunProcess(man, {"-M", (prefix / "share/man").string(), "pelmora-cli"},
                                        {{"MANWIDTH", "250"}, {"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("pelmora-cli - build, preview and upload"), std::string::npos) << shown.out;
}

}  // namespace
}  // namespace pm
