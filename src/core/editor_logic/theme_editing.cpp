#include "editor_logic/theme_editing.h"

#include <charconv>

namespace pm {

namespace {

void ShowArea(const TThemeItem& item, AreaEditingValues& area) {
    area.FontSize = FontSizeFromText(item.FontSize);
    area.FontColour = TextToColour(item.FontColour);
    area.HighlightColour = TextToColour(item.HoverColour);
    area.BackgroundColour = TextToColour(item.Colour);
    area.PicturePath = item.Graphic;
}

void StoreArea(const AreaEditingValues& area, TThemeItem& item) {
    item.FontSize = FontSizeToText(area.FontSize);
    item.FontColour = ColourToText(area.FontColour);
    item.Colour = ColourToText(area.BackgroundColour);
    item.HoverColour = ColourToText(area.HighlightColour);
    item.Graphic = area.PicturePath;
}

}  // namespace

ThemeEditingValues BuildThemeMenu(const TThemeData& theme) {
    ThemeEditingValues values;
    for (int n = 1; n <= 3; ++n) ShowArea(theme.Area(n), values.Area(n));
    return values;
}

void GenerateThemeFromMenuData(const ThemeEditingValues& values, TThemeData& theme) {
    for (int n = 1; n <= 3; ++n) StoreArea(values.Area(n), theme.Area(n));
}

std::string PictureLabelText(std::string_view picturePath) {
    if (picturePath.empty()) return std::string(kNoImageText);
    // Theme files made on Windows name their pictures with backslashes.
    const auto slash = picturePath.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? picturePath : picturePath.substr(slash + 1));
}

TThemeData NewThemeValues() {
    TThemeData theme;
    theme.Name = "default";
    theme.Author = "me";
    theme.Folder = std::string(kUnsavedThemeFolder);
    theme.Factory = 0;
    theme.Top = {"AAAAAA", "000066", "30", "FFFFFF", ""};
    theme.Middle = {"AAAAFF", "000066", "12", "FFFFFF", ""};
    theme.Bottom = {"FFFFFF", "000066", "12", "000000", ""};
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
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (index < 0 || index >= themeCount) return std::nullopt;
    return index;
}

}  // namespace pm
