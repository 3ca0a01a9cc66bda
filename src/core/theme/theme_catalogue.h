#pragma once
// The catalogue of installed themes: every folder under "themes" that holds a theme file,
// in folder-name order. Both programs scan the same folder the same way, so a catalogue
// index names the same theme in each. Each program holds its own catalogue.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "theme/theme_data.h"

namespace pm {

// The themes of themesFolder in folder-name order (ListFolder): entries whose name begins
// with "." and entries without a theme file (plain files among them) are skipped. A missing
// or unreadable folder gives an empty list. Never throws.
std::vector<Theme> ScanThemes(const std::filesystem::path& themesFolder);
// The same over the application folder's "themes".
std::vector<Theme> ScanThemes();

// The index of the last entry whose Name equals name exactly (case counts); 0 when none
// does or the list is empty.
int SetThemeDropDownTo(const std::vector<Theme>& themes, std::string_view name);

class ThemeCatalogue {
public:
    ThemeCatalogue() = default;
    explicit ThemeCatalogue(std::vector<Theme> themes) : themes_(std::move(themes)) {}

    // Replaces the entries with a fresh scan (of the application folder's "themes" unless
    // a folder is given).
    void Scan();
    void Scan(const std::filesystem::path& themesFolder);

    int ThemeCount() const { return static_cast<int>(themes_.size()); }
    bool Empty() const { return themes_.empty(); }
    const std::vector<Theme>& Themes() const { return themes_; }
    // Entry index; a pm::Error for an index outside 0 to ThemeCount() - 1.
    const Theme& ThemeAt(int index) const;
    // The Names in catalogue order, as the theme lists show them.
    std::vector<std::string> Names() const;

    // See the free SetThemeDropDownTo.
    int SetThemeDropDownTo(std::string_view name) const;
    // Whether an entry carries exactly this Name.
    bool Has(std::string_view name) const;

    // The theme a page of a section or album with this theme name is written with: the
    // entry SetThemeDropDownTo picks (so the first theme for a name no entry carries), or
    // DefaultTheme() when no theme is installed at all. A page can always be written.
    Theme ThemeForPage(std::string_view name) const;

private:
    std::vector<Theme> themes_;
};

}  // namespace pm
