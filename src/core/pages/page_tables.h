#pragma once
// Table lines and bar backgrounds that the section pages and the album index page share.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pages/page_names.h"
#include "theme/theme_data.h"

namespace pm {

inline constexpr std::string_view kFullWidthTable =
    "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">";
// Some tables have always been written with two spaces before "border".
inline constexpr std::string_view kFullWidthTableWide =
    "<table width=\"100%\"  border=\"0\" cellspacing=\"0\" cellpadding=\"0\">";

// A table of one row holding one cell (the bars and the spacer), five lines.
inline void AppendOneCellTable(std::vector<std::string>& lines, std::string_view table, std::string cell) {
    lines.emplace_back(table);
    lines.emplace_back("<tr>");
    lines.push_back(std::move(cell));
    lines.emplace_back("</tr>");
    lines.emplace_back("</table>");
}

// The background of the bar in area n: the theme's picture copied beside the page
// ("i" + n + ".jpg"), or none when the area has no picture.
inline std::string BarPicture(const Theme& theme, int n) {
    return theme.Area(n).graphic.empty() ? std::string() : ThemeGraphicFileName(n);
}

}  // namespace pm
