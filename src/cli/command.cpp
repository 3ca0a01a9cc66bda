/*
 * Counts the words of placeholder texts, so the text that describes a command's arguments or an
 * option's values also tells how many there are, and looks options up by exact spelling in the
 * list the caller passes.
 */
#include "cli/command.h"

#include <sstream>

namespace pm::cli {
namespace {

// Words are parted by whitespace alone: "NAME FOLDER" counts 2, "NAME,NAME" counts 1 and an empty
// text 0.
std::size_t WordCount(const std::string& text) {
    std::istringstream words(text);
    std::size_t count = 0;
    for (std::string word; words >> word;) ++count;
    return count;
}

}  // namespace

std::size_t Option::ValueCount() const { return WordCount(values); }

std::size_t Command::ArgumentCount() const { return WordCount(arguments); }

const std::vector<Option>& CommonOptions() {
    static const std::vector<Option> kOptions = {
        {.name = "--quiet", .help = "print nothing but errors and warnings", .alias = "-q"},
        {.name = "--help", .help = "show this help and exit", .alias = "-h"},
    };
    return kOptions;
}

const std::vector<Option>& GlobalOptions() {
    // The --quiet entry is copied by position, so it has to stay first in CommonOptions().
    static const std::vector<Option> kOptions = {
        {.name = "--app-dir", .values = "DIR", .help = "use the application folder DIR instead of the program's"},
        CommonOptions()[0],
        {.name = "--help", .help = "show this help and exit; after a command, that command's help", .alias = "-h"},
        {.name = "--version", .help = "show the program's name, version and release date and exit"},
    };
    return kOptions;
}

const Option* FindOption(const std::vector<Option>& options, const std::string& name) {
    for (const auto& option : options) {
        // Without the check for an empty alias, an empty name would match the first option that
        // has none. The pointer leads into options, which has to outlive it.
        if (option.name == name || (!option.alias.empty() && option.alias == name)) return &option;
    }
    return nullptr;
}

}  // namespace pm::cli
