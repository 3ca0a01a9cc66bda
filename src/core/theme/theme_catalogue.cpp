/*
 * Reads the installed themes into a list and looks them up by index or by name. A scan replaces
 * the whole list, so references and indexes obtained earlier must not be used after it. An index
 * out of range throws, while the lookup for a page falls back to the first entry or the default
 * theme.
 */
#include "theme/theme_catalogue.h"

#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/text_format.h"
#include "theme/theme_files.h"

namespace pm {

namespace fs = std::filesystem;

std::vector<Theme> ScanThemes(const fs::path& themesFolder) {
    std::vector<Theme> themes;
    for (const fs::path& entry : ListFolder(themesFolder)) {
        const std::string name = entry.filename().string();
        if (name.empty() || name.front() == '.') continue;
        const fs::path themeFile = entry / kThemeFileName;
        // ReadTheme takes a missing file as an empty one, so without this check a stray entry
        // would become a theme named "Unknown".
        if (!FileExists(themeFile)) continue;
        themes.push_back(ReadTheme(name, themeFile));
    }
    return themes;
}

std::vector<Theme> ScanThemes() { return ScanThemes(ThemesFolder()); }

int SetThemeDropDownTo(const std::vector<Theme>& themes, std::string_view name) {
    int found = 0;
    // There is no early exit, so the last match wins: in "A", "B", "A" the name "A" gives 2. A
    // result of 0 may also mean no match; Has tells the two apart.
    for (std::size_t i = 0; i < themes.size(); ++i)
        if (themes[i].name == name) found = static_cast<int>(i);
    return found;
}

void ThemeCatalogue::Scan() { themes_ = ScanThemes(); }

void ThemeCatalogue::Scan(const fs::path& themesFolder) { themes_ = ScanThemes(themesFolder); }

const Theme& ThemeCatalogue::ThemeAt(int index) const {
    if (index < 0 || index >= ThemeCount())
        throw Error("There is no theme number " + IntText(index) + ": " + IntText(ThemeCount()) +
                    " themes are installed.");
    return themes_[static_cast<std::size_t>(index)];
}

std::vector<std::string> ThemeCatalogue::Names() const {
    std::vector<std::string> names;
    names.reserve(themes_.size());
    for (const Theme& theme : themes_) names.push_back(theme.name);
    return names;
}

int ThemeCatalogue::SetThemeDropDownTo(std::string_view name) const { return pm::SetThemeDropDownTo(themes_, name); }

bool ThemeCatalogue::Has(std::string_view name) const {
    for (const Theme& theme : themes_)
        if (theme.name == name) return true;
    return false;
}

Theme ThemeCatalogue::ThemeForPage(std::string_view name) const {
    // An empty list also yields index 0, so it must be caught before indexing.
    if (themes_.empty()) return DefaultTheme();
    return themes_[static_cast<std::size_t>(SetThemeDropDownTo(name))];
}

}  // namespace pm
