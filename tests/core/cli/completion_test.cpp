// The bash completion of pelmora-cli, called as bash calls it: COMP_WORDS and COMP_CWORD
// set, the function run, COMPREPLY read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/command_table.h"
#include "support/run_process.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace pm {
namespace {

using Words = std::vector<std::string>;

// Fixture that fills a folder with albums, other files and themes, then runs the real completion
// function there in a fresh bash. The file names differ in case, extension and spaces so that a
// reply shows which filter was applied. A file added here also shows up in the expected lists of
// the table below.
class Completion : public ::testing::Test {
protected:
    Completion() {
        // Block and key names in any case, a quoted value, a section without a name.
        const std::string album =
            "[album]\r\nSectionCount=3\r\n[Section_1]\r\nname=Beach\r\n[section_2]\r\nName = \"Day One\"\r\n"
            "name=not this\r\n[Section_3]\r\ncaption=no name\r\n";
        // The sections read from this album are Beach, Day One and unknown: the first name line of
        // a block wins over "not this", and a block without one is offered as "unknown".
        test::WriteText(dir_ / "trip.pma", album);
        test::WriteText(dir_ / "my trip.pma", "[Album]\r\nsectioncount=1\r\n[Section_1]\r\nname=Only\r\n");
        // Empty on purpose: the extension alone, in whatever case, makes it an album for
        // completion.
        test::WriteText(dir_ / "Old.PMA", "");
        test::WriteText(dir_ / "notes.txt", "");
        test::WriteText(dir_ / "a.jpg", "");
        std::filesystem::create_directories(dir_ / "photos");
        // The theme's Name differs from its folder "sea", so a reply shows which of the two was
        // used.
        test::WriteText(dir_ / "app" / "themes" / "sea" / "this.theme", "[Main]\r\nName=Blue Sea\r\n");
        test::WriteText(dir_ / "app" / "themes" / "plain" / "this.theme", "[Main]\r\nName=Plain\r\n");
    }

    // COMPREPLY, sorted, for the words with the cursor in word cword, in the test's folder.
    Words Complete(const Words& words, std::size_t cword) {
        // After -c and the script, "bash" becomes $0, the folder $1, the completion file $2 and
        // the cursor index $3. Once "shift 2" has run, the index is $1, and after one more shift
        // the rest is COMP_WORDS. Passing the words as arguments spares quoting them, and the &&
        // chain lets a failed step show in the exit code.
        std::vector<std::string> args = {
            "-c",
            "cd \"$1\" && source \"$2\" && shift 2 && COMP_CWORD=$1 && shift && COMP_WORDS=(\"$@\") && "
            "_pelmora_cli && printf '%s\\n' \"${COMPREPLY[@]}\"",
            "bash",
            dir_.path().string(),
            (test::SourceDir() / "completion" / "pelmora-cli.bash").string(),
            std::to_string(cword)};
        args.insert(args.end(), words.begin(), words.end());
        const auto r = test::RunProcess("/bin/bash", args, {{"LC_ALL", "C"}});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        Words reply;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            // For an empty COMPREPLY, printf still prints one blank line, which must not count as
            // a reply.
            if (!line.empty()) reply.push_back(line);
        }
        // Sorting goes by byte value, so capitals come first: "Old.PMA" stands before "app".
        // Expected lists have to be written in that order.
        std::sort(reply.begin(), reply.end());
        return reply;
    }
    // The words must not be empty, as the unsigned size would wrap around.
    Words CompleteLast(const Words& words) { return Complete(words, words.size() - 1); }

    test::TempFolder dir_;
};

TEST_F(Completion, OffersWhatFitsWhereTheCursorIs) {
    struct Case {
        Words words;
        Words reply;
    } cases[] = {
        {{"pelmora-cli", "b"}, {"build"}},
        {{"pelmora-cli", "--app-dir", "app", "th"}, {"themes", "thumbnail"}},
        {{"pelmora-cli", "--"}, {"--app-dir", "--help", "--quiet", "--version"}},
        {{"pelmora-cli", "help", "up"}, {"upload"}},
        // Album arguments: album files and folders.
        {{"pelmora-cli", "check", ""}, {"Old.PMA", "app", "my trip.pma", "photos", "trip.pma"}},
        {{"pelmora-cli", "resave", "trip.pma", "O"}, {"Old.PMA"}},
        {{"pelmora-cli", "build", "trip.pma", ""}, {"app", "photos"}},
        {{"pelmora-cli", "--app-dir", ""}, {"app", "photos"}},
        {{"pelmora-cli", "thumbnail", ""}, {"a.jpg", "app", "photos"}},
        {{"pelmora-cli", "thumbnail", "a.jpg", "100", ""},
         {"Old.PMA", "a.jpg", "app", "my trip.pma", "notes.txt", "photos", "trip.pma"}},
        // The sections of the album on the line, escaped for the shell.
        {{"pelmora-cli", "upload", "trip.pma", "--section", ""}, {"Beach", "Day\\ One", "unknown"}},
        {{"pelmora-cli", "upload", "trip.pma", "--pages", "D"}, {"Day\\ One"}},
        {{"pelmora-cli", "preview", "'my trip.pma'", "--section", ""}, {"Only"}},
        {{"pelmora-cli", "build", "trip.pma", "site", "--sections", "Beach,"}, {"Beach,Day\\ One", "Beach,unknown"}},
        {{"pelmora-cli", "upload", "missing.pma", "--section", ""}, {}},
        // new: a section's name is free, its folder a folder.
        {{"pelmora-cli", "new", "x.pma", "--section", ""}, {}},
        {{"pelmora-cli", "new", "x.pma", "--section", "Beach", ""}, {"app", "photos"}},
        {{"pelmora-cli", "new", "x.pma", "--sort", ""}, {"date"}},
        // Once the arguments are all there, the options.
        {{"pelmora-cli", "preview", "trip.pma", ""},
         {"--album", "--help", "--index", "--keep-location", "--open", "--quiet", "--section"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        EXPECT_EQ(CompleteLast(c.words), c.reply);
    }
}

TEST_F(Completion, AnAlbumAfterTheCursorCountsToo) {
    // Index 3 is "B", and the album stands behind it at index 4, so the function has to search the
    // whole line and not stop at the cursor.
    EXPECT_EQ(Complete({"pelmora-cli", "preview", "--section", "B", "trip.pma"}, 3), (Words{"Beach"}));
}

TEST_F(Completion, TheCommandsAndOptionsAreThoseOfTheProgram) {
    // The command table has no entry for "help", so it is added by hand.
    Words commands = {"help"};
    for (const auto& command : cli::Commands()) commands.push_back(command.name);
    std::sort(commands.begin(), commands.end());
    EXPECT_EQ(CompleteLast({"pelmora-cli", ""}), commands);

    // The lists must match exactly, so an option added to the table but not to the completion
    // script fails here, and so does one left over in the script.
    for (const auto& command : cli::Commands()) {
        SCOPED_TRACE(command.name);
        // These two are offered after each command, although the table does not list them under
        // the single commands.
        Words options = {"--help", "--quiet"};
        for (const auto& option : command.options) options.push_back(option.name);
        std::sort(options.begin(), options.end());
        EXPECT_EQ(CompleteLast({"pelmora-cli", command.name, "--"}), options);
    }
}

TEST_F(Completion, ThemesComeFromTheProgramAndTheApplicationFolderOnTheLine) {
    // The theme names are asked from the program itself, so the first word has to be the full path
    // of the built one and not a name that may be missing from the PATH.
    const std::string program = (test::BuiltAppDir() / "pelmora-cli").string();
    // The relative "app" resolves because the script changes into the test's folder first.
    EXPECT_EQ(CompleteLast({program, "--app-dir", "app", "new", "x.pma", "--theme", ""}),
              (Words{"Blue\\ Sea", "Plain"}));
    EXPECT_EQ(CompleteLast({program, "--app-dir", "app", "new", "x.pma", "--theme", "P"}), (Words{"Plain"}));
}

}  // namespace
}  // namespace pm
