/*
 * Sorts the words after a command's name into plain arguments and options, guided by the command's
 * table entry. Parse walks the words once, storing each option's values under its long name, then
 * checks the number of arguments and the command's choice of options. A word that breaks a rule
 * ends the parse with a UsageException, whose text the helpers above build from the same table.
 * Lookups through Value and Occurrences give something empty for an option that was not given.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace pm::cli {
namespace {

// "--section NAME, --index or --album"
std::string ChoiceText(const Command& command) {
    std::string text;
    const auto& names = command.choice.names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined with " or ", the ones before it with commas: with three names, i
        // = 1 adds ", " and i = 2 adds " or ".
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
        for (const auto& option : command.options) {
            if (option.name == names[i] && !option.values.empty()) text += " " + option.values;
        }
    }
    return text;
}

// "NAME FOLDER" as "a name and a folder".
std::string ValuesText(const Option& option) {
    std::istringstream words(option.values);
    std::vector<std::string> names;
    for (std::string word; words >> word;) {
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
        names.push_back("a " + word);
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// An option is a word that starts with "--", or a common option's short form; "-" alone
// and "-5" are ordinary words.
bool LooksLikeOption(const std::string& word) {
    return word.starts_with("--") || FindOption(CommonOptions(), word) != nullptr;
}

// With a required choice, none given is as wrong as two; with an optional one, none passes and
// only a second is refused.
void CheckChoice(const Command& command, const Arguments& arguments) {
    const auto& names = command.choice.names;
    if (names.empty()) return;
    const auto given = std::count_if(names.begin(), names.end(), [&](const auto& n) { return arguments.Has(n); });
    if (command.choice.required && given != 1) throw UsageException("give one of " + ChoiceText(command));
    if (given > 1) throw UsageException("give at most one of " + ChoiceText(command));
}

}  // namespace

std::string Arguments::Value(const std::string& option) const {
    const auto& occurrences = Occurrences(option);
    // Only the first occurrence counts. An option that takes no values is stored with an empty
    // list, hence the second test before front().
    return occurrences.empty() || occurrences.front().empty() ? std::string() : occurrences.front().front();
}

const std::vector<std::vector<std::string>>& Arguments::Occurrences(const std::string& option) const {
    // Static, since the function returns a reference that must outlive the call.
    static const std::vector<std::vector<std::string>> kNone;
    const auto it = given_.find(option);
    return it == given_.end() ? kNone : it->second;
}

Arguments Arguments::Parse(const Command& command, const std::vector<std::string>& words) {
    Arguments arguments;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!LooksLikeOption(word)) {
            arguments.words_.push_back(word);
            continue;
        }
        // The command's own options are looked up first, so they win over a common option of the
        // same name.
        const Option* option = FindOption(command.options, word);
        if (!option) option = FindOption(CommonOptions(), word);
        if (!option) throw UsageException("unknown option " + word);
        if (arguments.Has(option->name) && !option->repeatable) {
            throw UsageException(option->name + " may be given once");
        }
        const std::size_t count = option->ValueCount();
        // True when the values would run past the last word: with 3 words and an option at i = 2
        // that takes one value, 2 + 1 >= 3. With no values to take it is never true, as i is below
        // the size.
        const bool missing = i + count >= words.size();
        std::vector<std::string> values;
        if (!missing) {
            values.assign(words.begin() + static_cast<std::ptrdiff_t>(i + 1),
                          words.begin() + static_cast<std::ptrdiff_t>(i + 1 + count));
        }
        // An empty word names no file, folder, section or text.
        const bool empty = std::any_of(values.begin(), values.end(), [](const auto& v) { return v.empty(); });
        if (count == 1 && missing) throw UsageException(option->name + " needs a value");
        if (count == 1 && empty) throw UsageException(option->name + " may not be empty");
        if (count > 1 && (missing || empty)) throw UsageException(option->name + " needs " + ValuesText(*option));
        // Stored even when there are no values, because Has goes by the key alone. The key is the
        // name from the table, so a short form and its long form count as the same option.
        arguments.given_[option->name].push_back(std::move(values));
        // Skips the values just taken; the loop's own step then moves past the option itself.
        i += count;
    }
    if (arguments.words_.size() != command.ArgumentCount()) throw UsageException("wrong number of arguments");
    for (std::size_t i = 0; i < arguments.words_.size(); ++i) {
        if (arguments.words_[i].empty()) throw UsageException("argument " + std::to_string(i + 1) + " is empty");
    }
    CheckChoice(command, arguments);
    return arguments;
}

bool IsHelpWord(const std::string& word) { return word == "--help" || word == "-h"; }

}  // namespace pm::cli
