#pragma once
// What pelmora-cli knows of a command: its arguments, its options and their help, and the
// function that runs it. One table of these (command_table.cpp) drives the parsing, the
// usage lines and the help texts.
#include <string>
#include <vector>

namespace pm::cli {

struct Invocation;

struct Option {
    std::string name{};    // "--section"
    std::string values{};  // what follows it, "NAME FOLDER"; empty for a flag
    std::string help{};    // one line
    bool repeatable = false;
    std::string alias{};  // a short form, "-q"; empty when there is none

    // The number of words in values.
    std::size_t ValueCount() const;
};

// Options of a command that exclude each other; required: exactly one of them is given.
struct OptionChoice {
    std::vector<std::string> names{};
    bool required = false;
};

struct Command {
    std::string name{};
    std::string arguments{};    // "ALBUM.pma DIR": the words the command needs, in order
    std::string summary{};      // one line, for the list of commands
    std::string description{};  // a few sentences, for the command's own help
    std::vector<Option> options{};
    OptionChoice choice{};                   // empty names: none
    std::string failure = "when it failed";  // when the exit status is 1
    int (*run)(const Invocation&) = nullptr;

    // The number of words in arguments.
    std::size_t ArgumentCount() const;
};

// The options every command takes besides its own: --quiet and --help.
const std::vector<Option>& CommonOptions();
// The options that may stand before the command: --app-dir, --quiet, --help, --version.
const std::vector<Option>& GlobalOptions();
// The option of options called name, or known by that alias; nullptr when none is.
const Option* FindOption(const std::vector<Option>& options, const std::string& name);

}  // namespace pm::cli
