// pelmora-cli themes: the theme catalogue, one line per theme: index, Name and Folder,
// separated by tabs. The index is the one the theme editor takes on its command line.
#include <cstdio>

#include "cli/commands.h"
#include "theme/theme_catalogue.h"

namespace pm::cli {
namespace {

int Run(std::vector<std::string>& args) {
    ExpectArguments(args, 0);
    ThemeCatalogue catalogue;
    catalogue.Scan();
    for (int i = 0; i < catalogue.ThemeCount(); ++i) {
        const Theme& theme = catalogue.ThemeAt(i);
        std::printf("%d\t%s\t%s\n", i, theme.name.c_str(), theme.folder.c_str());
    }
    return 0;
}

const Registration registration{{"themes", "", Run}};

}  // namespace
}  // namespace pm::cli
