// pelmora-cli: the album engine from a terminal.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "platform/app_paths.h"
#include "platform/clock.h"

int main(int argc, char** argv) {
    pm::UseUserLocale();
    std::vector<std::string> args(argv + 1, argv + argc);
    // --app-dir DIR may stand before the command.
    while (!args.empty() && args.front() == "--app-dir") {
        if (args.size() < 2 || args[1].empty()) return pm::cli::UsageError("--app-dir needs a folder");
        pm::SetAppDir(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args.front() == "--help" || args.front() == "-h") {
        std::fputs(pm::cli::UsageText().c_str(), args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const pm::cli::Command* command = pm::cli::FindCommand(args.front());
    if (!command) return pm::cli::UsageError("unknown command \"" + args.front() + "\"");
    args.erase(args.begin());
    if (args.size() == 1 && (args.front() == "--help" || args.front() == "-h")) {
        std::fputs(pm::cli::CommandUsageText(*command).c_str(), stdout);
        return 0;
    }
    try {
        return command->run(args);
    } catch (const pm::cli::UsageException& e) {
        return pm::cli::UsageError(*command, e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
