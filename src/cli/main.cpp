// pelmora-cli: the album engine from a terminal.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/cancel_signals.h"
#include "cli/command_table.h"
#include "cli/help_text.h"
#include "cli/invocation.h"
#include "platform/app_paths.h"
#include "platform/cancellation.h"
#include "platform/clock.h"
#include "platform/error.h"

namespace {

using namespace pm::cli;

// Writes by length, so a percent sign or a zero byte in the text goes out as it is.
void Print(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

// "pelmora-cli: message" and how to find the commands, on standard error; exit status 2.
int UsageError(const std::string& message) {
    Print(stderr, "pelmora-cli: " + message + "\nusage: pelmora-cli [--app-dir DIR] [--quiet] COMMAND ARGUMENTS\n" +
                      "\"pelmora-cli help\" lists the commands.\n");
    return 2;
}

// "pelmora-cli NAME: message" and the command's own usage line.
int UsageError(const Command& command, const std::string& message) {
    Print(stderr, "pelmora-cli " + command.name + ": " + message + "\n" + UsageLine(command) + "\"pelmora-cli help " +
                      command.name + "\" explains each option.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    pm::UseUserLocale();
    const std::vector<std::string> words(argv + 1, argv + argc);
    bool quiet = false;
    bool help = false;
    std::size_t at = 0;
    // The options before the command.
    for (; at < words.size() && words[at].starts_with("-"); ++at) {
        const Option* option = FindOption(GlobalOptions(), words[at]);
        if (!option) return UsageError("unknown option " + words[at]);
        if (option->name == "--version") {
            // Answers at once: words after --version are not looked at, while an unknown option
            // before it has already ended the run.
            Print(stdout, VersionText());
            return 0;
        }
        if (option->name == "--quiet") quiet = true;
        if (option->name == "--help") help = true;
        if (option->name == "--app-dir") {
            if (at + 1 >= words.size() || words[at + 1].empty()) return UsageError("--app-dir needs a folder");
            // Steps onto the folder, and the loop then steps past it: for "--app-dir D build", at
            // goes from 0 to 1 to 2, which leaves "build" as the first word of rest.
            pm::SetAppDir(words[++at]);
        }
    }
    std::vector<std::string> rest(words.begin() + static_cast<std::ptrdiff_t>(at), words.end());
    if (!rest.empty() && rest.front() == "help") {
        help = true;
        // With "help" removed, "help build" goes the same way as "--help build".
        rest.erase(rest.begin());
        if (rest.size() > 1) return UsageError("help takes one command at most");
    }
    if (rest.empty()) {
        // Called with nothing to do, it says how to call it, as a wrong call does.
        Print(help ? stdout : stderr, GeneralHelp());
        return help ? 0 : 2;
    }

    const Command* command = FindCommand(rest.front());
    if (!command) return UsageError("unknown command \"" + rest.front() + "\"");
    rest.erase(rest.begin());
    // Comes before the parsing, so the help is shown even when the command's other words are wrong
    // or lacking.
    if (help || std::any_of(rest.begin(), rest.end(), IsHelpWord)) {
        Print(stdout, CommandHelp(*command));
        return 0;
    }
    try {
        // Stands inside the try so that a UsageException from the parsing, like one from the
        // command itself, ends with the command's usage line and status 2.
        Invocation call{Arguments::Parse(*command, rest), quiet};
        // --quiet may stand before the command or after it, so both places are joined here.
        call.quiet = quiet || call.args.Has("--quiet");
        return command->run(call);
    } catch (const UsageException& e) {
        return UsageError(*command, e.what());
    } catch (const pm::Cancelled& e) {
        Print(stderr, std::string(e.what()) + "\n");
        const int signal = CancelSignal();
        // When CancelSignal gives 0, the cancellation ends with 1, like an ordinary failure.
        return signal != 0 ? CancelledExitStatus(signal) : 1;
    } catch (...) {
        // The catch-all passes on whatever was thrown, even when it is no std::exception, and it
        // has to come after the handlers for particular types.
        Print(stderr, pm::ErrorTextForUser(std::current_exception()) + "\n");
        return 1;
    }
}
