/*
 * Copies each page area between the texts a Theme keeps and the numbers the controls hold, with
 * ShowArea for one direction and StoreArea for the other. Both work on the same five settings, so
 * a setting added to one needs its counterpart in the other. The rest supplies the editor's
 * captions, its picture label, the values of a new theme and the checked command-line index.
 */
#include "editor_logic/theme_editing.h"

#include <charconv>

namespace pm {

namespace {

void ShowArea(const ThemeItem& item, AreaEditingValues& area) {
    area.fontSize = FontSizeFromText(item.fontSize);
    area.fontColour = TextToColour(item.fontColour);
    area.highlightColour = TextToColour(item.hoverColour);
    area.backgroundColour = TextToColour(item.colour);
    area.picturePath = item.graphic;
}

void StoreArea(const AreaEditingValues& area, ThemeItem& item) {
    item.fontSize = FontSizeToText(area.fontSize);
    item.fontColour = ColourToText(area.fontColour);
    item.colour = ColourToText(area.backgroundColour);
    item.hoverColour = ColourToText(area.highlightColour);
    item.graphic = area.picturePath;
}

}  // namespace

ThemeEditingValues BuildThemeMenu(const Theme& theme) {
    ThemeEditingValues values;
    for (int n = 1; n <= 3; ++n) ShowArea(theme.Area(n), values.Area(n));
    return values;
}

// Storing normalises what was read: a size text of "99" was shown as 72 and goes back as "72", and
// an unreadable colour goes back as "000000".
void GenerateThemeFromMenuData(const ThemeEditingValues& values, Theme& theme) {
    for (int n = 1; n <= 3; ++n) StoreArea(values.Area(n), theme.Area(n));
}

std::string PictureLabelText(std::string_view picturePath) {
    if (picturePath.empty()) return std::string(kNoImageText);
    // Theme files made on Windows name their pictures with backslashes.
    const auto slash = picturePath.find_last_of("/\\");
    // Without a separator the whole text is the file name; "art\top.jpg" gives "top.jpg".
    return std::string(slash == std::string_view::npos ? picturePath : picturePath.substr(slash + 1));
}

Theme NewThemeValues() {
    Theme theme;
    theme.name = "default";
    theme.author = "me";
    // ThemeEditor compares the folder with this marker: Save then turns to SaveAs, and no preview
    // pages are deleted.
    theme.folder = std::string(kUnsavedThemeFolder);
    theme.factory = 0;
    theme.top = {"AAAAAA", "000066", "30", "FFFFFF", ""};
    theme.middle = {"AAAAFF", "000066", "12", "FFFFFF", ""};
    theme.bottom = {"FFFFFF", "000066", "12", "000000", ""};
    return theme;
}

std::string EditorTitle() { return "Pelmedit " + std::string(kEditorVersion); }

std::string EditorCaption() { return EditorTitle() + " / " + std::string(kEditorVersionDate); }

std::string EditorCaption(std::string_view themeName) {
    return EditorCaption() + "    [" + std::string(themeName) + "]";
}

std::optional<int> ThemeIndexArgument(const std::vector<std::string>& arguments, int themeCount) {
    if (arguments.empty()) return std::nullopt;
    const std::string& text = arguments.front();
    int index = -1;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, index);
    // from_chars skips no spaces and takes no plus sign, so " 2", "+2" and "2x" end here, while
    // "-1" parses and falls to the range test below.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (index < 0 || index >= themeCount) return std::nullopt;
    return index;
}

}  // namespace pm
