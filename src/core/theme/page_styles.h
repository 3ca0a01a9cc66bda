#pragma once
// The style sheet lines and bar cells that every generated page shares: the section
// pages, the album index page and the theme previews apply a theme the same way.
#include <string>
#include <string_view>
#include <vector>

#include "theme/theme_data.h"

namespace pm {

// The eight link rules: ordinary links in the Middle area's colours, then links of
// class "bot" in the Bottom area's, each "link", "visited", "hover", "active".
std::vector<std::string> LinkStyleLines(const Theme& theme);

inline constexpr std::string_view kBodyMarginStyleLine = "body {margin-left: 0px; margin-top: 0px;}";

// ".styleN {...}" for area n (1 Top, 2 Middle, 3 Bottom): the area's font size and font
// colour. The colour is written "color=#", which browsers ignore: plain texts of the areas
// show in black, and the font colours take effect through the link rules.
std::string AreaStyleLine(const Theme& theme, int n);

// The one cell of a bar in area n: background is the picture's address, or empty for a
// bar without one; text goes into a span of class "styleN".
std::string BarCellLine(const Theme& theme, int n, std::string_view background, std::string_view text);

}  // namespace pm
