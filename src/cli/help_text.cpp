/*
 * Makes the help, usage and version texts out of the command table and returns them as strings;
 * printing is left to the caller. SynopsisWords turns a command into pieces that must not be
 * broken, such as "[--sections NAME,NAME]", and Synopsis, UsageLine and IndentedSynopsis join
 * them, the last two with line breaks. CommandHelp and GeneralHelp add prose and two-column option
 * lists. Widths are counted in bytes, which suits the plain ASCII of the table.
 */
#include "cli/help_text.h"

#include <algorithm>
#include <sstream>

#include "cli/command_table.h"
#include "platform/product_info.h"

namespace pm::cli {
namespace {

constexpr std::size_t kTextWidth = 78;
// Summaries start after 28 characters, which leaves them 50 of the 78.
constexpr std::size_t kSummaryColumn = 28;
const std::string kProgram = "pelmora-cli";

std::string OptionWithValues(const Option& option) {
    return option.values.empty() ? option.name : option.name + " " + option.values;
}

bool InChoice(const Command& command, const Option& option) {
    const auto& names = command.choice.names;
    return std::find(names.begin(), names.end(), option.name) != names.end();
}

// The words of "ALBUM.pma (--section NAME | --index | --album) [--open]", an option or a
// choice of options being one word; the choice stands where its first option does.
std::vector<std::string> SynopsisWords(const Command& command) {
    std::vector<std::string> words = {command.name};
    std::istringstream arguments(command.arguments);
    for (std::string argument; arguments >> argument;) words.push_back(argument);
    bool choiceShown = false;
    for (const auto& option : command.options) {
        if (!InChoice(command, option)) {
            words.push_back("[" + OptionWithValues(option) + "]" + (option.repeatable ? "..." : ""));
            continue;
        }
        // The first option of the choice has already written all the alternatives, so the others
        // add nothing.
        if (choiceShown) continue;
        choiceShown = true;
        std::string alternatives;
        // Alternatives follow the order of choice.names, with their values looked up in the
        // options: upload gives "[--section NAME | --index | --pages NAME]", in square brackets
        // because its choice is not required.
        for (const auto& name : command.choice.names) {
            for (const auto& o : command.options) {
                if (o.name == name) alternatives += (alternatives.empty() ? "" : " | ") + OptionWithValues(o);
            }
        }
        words.push_back(command.choice.required ? "(" + alternatives + ")" : "[" + alternatives + "]");
    }
    return words;
}

// left, then right from column on; right on a line of its own when left is too wide.
std::string TwoColumns(const std::string& left, const std::string& right, std::size_t column) {
    // At least two spaces separate the columns: with column 28, a left part of 26 characters still
    // shares the line and one of 27 does not. The test also keeps the unsigned subtraction from
    // wrapping round.
    if (left.size() + 2 <= column) return left + std::string(column - left.size(), ' ') + right + "\n";
    return left + "\n" + std::string(column, ' ') + right + "\n";
}

// text in lines of at most kTextWidth characters, broken between words.
std::string Wrapped(const std::string& text) {
    std::istringstream words(text);
    std::string out, line;
    for (std::string word; words >> word;) {
        // A word longer than the width is not cut but gets a line of its own; the test for an
        // empty line avoids a blank one before it.
        if (!line.empty() && line.size() + 1 + word.size() > kTextWidth) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out += line + "\n";
    return out;
}

// "  -q, --quiet    print nothing but errors", the help lined up after the widest option.
std::string OptionLines(const std::vector<Option>& options) {
    auto left = [](const Option& o) { return "  " + (o.alias.empty() ? "" : o.alias + ", ") + OptionWithValues(o); };
    std::size_t width = 0;
    // The widest left part sets the column, so with the 2 added below none pushes its help to a
    // second line: for build, "  --sections NAME,NAME" has 22 characters and the help starts after
    // 24.
    for (const auto& o : options) width = std::max(width, left(o).size());
    std::string text;
    for (const auto& o : options) text += TwoColumns(left(o), o.help, width + 2);
    return text;
}

std::string ExitStatusLine(const std::string& failure) {
    return Wrapped("exit status: 0 when it is done, 1 " + failure + ", 2 for wrong usage");
}

}  // namespace

std::string Synopsis(const Command& command) {
    std::string text;
    for (const auto& word : SynopsisWords(command)) text += (text.empty() ? "" : " ") + word;
    return text;
}

std::string UsageLine(const Command& command) {
    // Long lines go on below the program's name.
    std::vector<std::string> words = {"usage:", kProgram, "[--app-dir DIR]", "[--quiet]"};
    const auto synopsis = SynopsisWords(command);
    words.insert(words.end(), synopsis.begin(), synopsis.end());
    // 7 + 11 + 1 = 19 spaces, which puts continued lines under "[--app-dir DIR]".
    const std::string indent(std::string("usage: ").size() + kProgram.size() + 1, ' ');
    std::string text, line;
    for (const auto& word : words) {
        if (!line.empty() && line.size() + 1 + word.size() > kTextWidth) {
            text += line + "\n";
            line = indent;
        }
        // The indent already ends in a space, so the first word after it takes none.
        line += (line.empty() || line == indent ? "" : " ") + word;
    }
    return text + line + "\n";
}

std::string CommandHelp(const Command& command) {
    // A copy, since the common options are added after the command's own.
    std::vector<Option> options = command.options;
    options.insert(options.end(), CommonOptions().begin(), CommonOptions().end());
    return UsageLine(command) + "\n" + Wrapped(command.description) + "\noptions:\n" + OptionLines(options) + "\n" +
           ExitStatusLine(command.failure);
}

namespace {

// "  " + the synopsis, broken between words before it passes kTextWidth; the lines after
// the first are indented further.
std::string IndentedSynopsis(const Command& command) {
    const std::string first = "  ", further = "      ";
    std::string text, line = first;
    for (const auto& word : SynopsisWords(command)) {
        // A line holding only its indent is not ended, or a very long word would leave an empty
        // line before it.
        if (line != first && line != further && line.size() + 1 + word.size() > kTextWidth) {
            text += line + "\n";
            line = further;
        }
        line += (line == first || line == further ? "" : " ") + word;
    }
    return text + line;
}

}  // namespace

std::string CommandList() {
    std::string text;
    // A synopsis broken over lines is measured as one string, longer than 26, so its summary goes
    // on a line of its own; "  info ALBUM.pma" has 16 characters and is filled up with 12 spaces.
    for (const auto& command : Commands())
        text += TwoColumns(IndentedSynopsis(command), command.summary, kSummaryColumn);
    return text;
}

std::string GeneralHelp() {
    return "usage: " + kProgram + " [--app-dir DIR] [--quiet] COMMAND ARGUMENTS\n" +  //
           "       " + kProgram + " help [COMMAND]\n" +                               //
           "       " + kProgram + " --version\n\n" +                                  //
           "Builds, previews and uploads " + std::string(kProductName) + " albums from a terminal.\n\n" +
           "commands:\n" + CommandList() + "\noptions:\n" + OptionLines(GlobalOptions()) + "\n\"" + kProgram +
           " help COMMAND\" explains the command and each of its options.\n" +
           ExitStatusLine("when it failed (check: when an item is not done)");
}

std::string VersionText() {
    return kProgram + " (" + std::string(kProductName) + ") " + std::string(kVersion) + ", " +
           std::string(kVersionDate) + "\n";
}

}  // namespace pm::cli
