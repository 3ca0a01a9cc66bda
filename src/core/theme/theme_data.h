#pragma once
// A theme: colours, font sizes and background pictures of the three page areas.
#include <array>
#include <string>
#include <string_view>

namespace pm {

// One page area. The colours hold six hexadecimal digits (red, green, blue) without "#".
struct TThemeItem {
    std::string Colour = "FFFFFF";
    std::string FontColour = "000000";
    std::string FontSize = "12";
    std::string HoverColour = "666666";
    std::string Graphic;  // full path of the area's background picture; empty for none
};

struct TThemeData {
    std::string Name = "Unknown";
    std::string Author;
    std::string Folder;  // the theme's folder name under "themes"
    int Factory = 0;     // 1 for a theme installed with the product
    TThemeItem Top;      // title bar
    TThemeItem Middle;   // navigation bar
    TThemeItem Bottom;   // page body with the thumbnails

    // The areas by number 1, 2, 3 (Top, Middle, Bottom).
    TThemeItem& Area(int n) { return n == 1 ? Top : n == 2 ? Middle : Bottom; }
    const TThemeItem& Area(int n) const { return n == 1 ? Top : n == 2 ? Middle : Bottom; }
};

// The Folder of a theme that has never been saved.
inline constexpr std::string_view kUnsavedThemeFolder = "$zorva";

// The area names, which are also the block names of the theme file.
inline constexpr std::array<std::string_view, 3> kThemeAreaNames = {"Top", "Middle", "Bottom"};

}  // namespace pm
