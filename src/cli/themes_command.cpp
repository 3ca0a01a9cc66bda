// pelmora-cli themes: the theme catalogue, one line per theme: index, Name and Folder,
// separated by tabs. The index is the one the theme editor takes on its command line.
#include "cli/commands.h"
#include "theme/theme_catalogue.h"

namespace pm::cli {

int RunThemesCommand(const Invocation& call) {
    ThemeCatalogue catalogue;
    catalogue.Scan();
    for (int i = 0; i < catalogue.ThemeCount(); ++i) {
        const Theme& theme = catalogue.ThemeAt(i);
        call.Print(std::to_string(i) + "\t" + theme.name + "\t" + theme.folder);
    }
    return 0;
}

}  // namespace pm::cli
