#pragma once
// The words after a command's name, sorted by the command's table entry into its
// arguments and its options.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command.h"

namespace pm::cli {

// Wrong words on the command line: the usage of the command is shown, exit status 2.
class UsageException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Arguments {
public:
    // The arguments in order, options and their values taken out.
    const std::vector<std::string>& Words() const { return words_; }
    const std::string& Word(std::size_t index) const { return words_.at(index); }
    // Whether the option (by its long name) was given.
    bool Has(const std::string& option) const { return given_.contains(option); }
    // The value of an option with one value; empty when it was not given.
    std::string Value(const std::string& option) const;
    // The values of each time the option was given, in order.
    const std::vector<std::vector<std::string>>& Occurrences(const std::string& option) const;

    // Sorts words as the command and the common options say. Throws UsageException for an unknown
    // option, an option without its values, an option given twice that may be given only
    // once, a wrong number of arguments, and a choice of options not kept to.
    static Arguments Parse(const Command& command, const std::vector<std::string>& words);

private:
    std::vector<std::string> words_;
    std::map<std::string, std::vector<std::vector<std::string>>> given_;
};

// Whether a word asks for help: --help or -h.
bool IsHelpWord(const std::string& word);

}  // namespace pm::cli
