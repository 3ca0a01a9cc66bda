#pragma once
// The commands of pelmora-cli. Each command lives in a file of its own and registers
// itself here; main() only dispatches.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pm::cli {

struct Command {
    std::string name;
    std::string usage;  // one line: arguments after the name
    std::function<int(std::vector<std::string>&)> run;
};

// Thrown by a command for wrong arguments: the usage text is shown, exit status 2.
class UsageException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Registers a command at start-up: static pm::cli::Registration r{{"name", "ARGS", Run}};
struct Registration {
    explicit Registration(Command command);
};

const Command* FindCommand(const std::string& name);
// Every command with its arguments.
std::string UsageText();
// The one line of a command: "usage: pelmora-cli [--app-dir DIR] NAME ARGS".
std::string CommandUsageText(const Command& command);
// Prints "pelmora-cli: message" and the usage on standard error; returns exit status 2.
int UsageError(const std::string& message);
// The same for a command: "pelmora-cli NAME: message" and the command's own usage line.
int UsageError(const Command& command, const std::string& message);

// Removes "--name VALUE" from args and returns VALUE; empty when absent. An empty VALUE
// is a usage error.
std::string TakeOption(std::vector<std::string>& args, const std::string& name);
// Removes every "--name VALUE" and returns the values in order.
std::vector<std::string> TakeOptions(std::vector<std::string>& args, const std::string& name);
// Removes "--name" and says whether it was there.
bool TakeFlag(std::vector<std::string>& args, const std::string& name);
// Fails with a usage error unless exactly count arguments are left, none of them empty.
void ExpectArguments(const std::vector<std::string>& args, std::size_t count);

}  // namespace pm::cli
