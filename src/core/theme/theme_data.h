#pragma once
// A theme: colours, font sizes and background pictures of the three page areas.
#include <array>
#include <string>
#include <string_view>

namespace pm {

// One page area. The colours hold six hexadecimal digits (red, green, blue) without "#".
struct ThemeItem {
    std::string colour = "FFFFFF";
    std::string fontColour = "000000";
    std::string fontSize = "12";
    std::string hoverColour = "666666";
    std::string graphic;  // full path of the area's background picture; empty for none
};

struct Theme {
    std::string name = "Unknown";
    std::string author;
    std::string folder;  // the theme's folder name under "themes"
    int factory = 0;     // 1 for a theme installed with the product
    ThemeItem top;       // title bar
    ThemeItem middle;    // navigation bar
    ThemeItem bottom;    // page body with the thumbnails

    // The areas by number 1, 2, 3 (Top, Middle, Bottom).
    ThemeItem& Area(int n) { return n == 1 ? top : n == 2 ? middle : bottom; }
    const ThemeItem& Area(int n) const { return n == 1 ? top : n == 2 ? middle : bottom; }
};

// The Folder of a theme that has never been saved.
inline constexpr std::string_view kUnsavedThemeFolder = "$zorva";

// The area names, which are also the block names of the theme file.
inline constexpr std::array<std::string_view, 3> kThemeAreaNames = {"Top", "Middle", "Bottom"};

}  // namespace pm
