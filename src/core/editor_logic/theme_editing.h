#pragma once
// The theme editor's editing values: what its controls show for each page area, and the
// two steps that copy them from and back into the theme being edited.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor_logic/editing_conversions.h"
#include "theme/theme_data.h"

namespace pm {

// The editor's own version texts, shown in its caption and about box.
inline constexpr std::string_view kEditorVersion = "v1.2 beta";
inline constexpr std::string_view kEditorVersionDate = "March 12th 2005";

// The label of an area without a picture.
inline constexpr std::string_view kNoImageText = "no image";

// What one area's tab shows.
struct AreaEditingValues {
    int fontSize = 12;  // 1 to 72
    ColourValue fontColour = 0;
    ColourValue highlightColour = 0;
    ColourValue backgroundColour = 0;
    std::string picturePath;  // empty for none
};

// The editing values of the three areas, numbered 1 (Top), 2 (Middle), 3 (Bottom) as the
// theme numbers them.
struct ThemeEditingValues {
    std::array<AreaEditingValues, 3> areas;
    AreaEditingValues& Area(int n) { return areas[static_cast<std::size_t>(n - 1)]; }
    const AreaEditingValues& Area(int n) const { return areas[static_cast<std::size_t>(n - 1)]; }
};

// Theme to editing values. Sizes outside 1 to 72 show as the nearer bound, a size that is
// not a number as 12, a colour that is not six hexadecimal digits as black; a picture
// path is kept whether or not its file exists.
ThemeEditingValues BuildThemeMenu(const Theme& theme);

// Editing values back into the theme's areas. Name, author, folder and factory stay.
void GenerateThemeFromMenuData(const ThemeEditingValues& values, Theme& theme);

// The text under "Image": the picture's file name, or "no image".
std::string PictureLabelText(std::string_view picturePath);

// The theme New starts: "default" by "me", never saved.
Theme NewThemeValues();

// "Pelmedit v1.2 beta / March 12th 2005", and with a theme name "    [name]" after it.
std::string EditorCaption();
std::string EditorCaption(std::string_view themeName);
// "Pelmedit v1.2 beta", the application's title.
std::string EditorTitle();

// The theme the command line asks for: no argument, or one decimal catalogue index.
// nullopt (open a new theme) for no argument, an empty one, a text that is not a decimal
// number, and a number that is not an index below themeCount (such as "-1", which the
// album builder passes when no theme is selected).
std::optional<int> ThemeIndexArgument(const std::vector<std::string>& arguments, int themeCount);

}  // namespace pm
