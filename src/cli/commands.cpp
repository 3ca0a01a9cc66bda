/*
 * Keeps commands in a map by name, which Registration objects fill, and makes usage texts and
 * usage errors from it. The other half takes options out of a list of words: TakeOption,
 * TakeOptions and TakeFlag remove what they find, then ExpectArguments checks the rest, so it has
 * to come last.
 */
#include "cli/commands.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace pm::cli {

namespace {
// A static inside the function is built at the first call, so a Registration that is itself a
// static of another file finds the map ready, whatever the order of initialisation.
std::map<std::string, Command>& Registry() {
    static std::map<std::string, Command> commands;
    return commands;
}
}  // namespace

Registration::Registration(Command command) {
    std::string name = command.name;
    // emplace leaves an existing entry alone, so the first command of a name stays.
    Registry().emplace(std::move(name), std::move(command));
}

const Command* FindCommand(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

namespace {
std::string NameAndArguments(const Command& command) {
    return command.usage.empty() ? command.name : command.name + " " + command.usage;
}
}  // namespace

std::string UsageText() {
    std::string text = "usage: pelmora-cli [--app-dir DIR] COMMAND ARGUMENTS\n\ncommands:\n";
    for (const auto& entry : Registry()) text += "  " + NameAndArguments(entry.second) + "\n";
    return text;
}

std::string CommandUsageText(const Command& command) {
    return "usage: pelmora-cli [--app-dir DIR] " + NameAndArguments(command) + "\n";
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "pelmora-cli: %s\n\n%s", message.c_str(), UsageText().c_str());
    return 2;
}

int UsageError(const Command& command, const std::string& message) {
    std::fprintf(stderr, "pelmora-cli %s: %s\n%s", command.name.c_str(), message.c_str(),
                 CommandUsageText(command).c_str());
    return 2;
}

// An empty result means that the option was absent, as TakeOptions refuses empty values.
std::string TakeOption(std::vector<std::string>& args, const std::string& name) {
    auto values = TakeOptions(args, name);
    if (values.size() > 1) throw UsageException(name + " may be given once");
    return values.empty() ? std::string() : values.front();
}

std::vector<std::string> TakeOptions(std::vector<std::string>& args, const std::string& name) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == name) {
            if (i + 1 >= args.size()) throw UsageException(name + " needs a value");
            if (args[i + 1].empty()) throw UsageException(name + " may not be empty");
            values.push_back(args[i + 1]);
            // i stays put after the erase: from {a, --s, x, b} with i = 1, b moves to index 1 and
            // is looked at next.
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else {
            ++i;
        }
    }
    return values;
}

// Removes the first occurrence only; a second "--" word of that name stays for ExpectArguments to
// refuse.
bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

void ExpectArguments(const std::vector<std::string>& args, std::size_t count) {
    // Looked for before the count, so that a mistyped option is named rather than reported as a
    // wrong number.
    for (const auto& a : args)
        if (a.starts_with("--")) throw UsageException("unknown option " + a);
    if (args.size() != count) throw UsageException("wrong number of arguments");
    // An empty word names no file, folder or section: better said here than as a file error.
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i].empty()) throw UsageException("argument " + std::to_string(i + 1) + " is empty");
}

}  // namespace pm::cli
