/*
 * Builds style sheet lines and bar cells from a theme's colours and font sizes. A bar cell names
 * only the class of its area, so the page's style sheet must also hold the area rule of the same
 * number.
 */
#include "theme/page_styles.h"

namespace pm {

namespace {

std::string LinkRule(std::string_view selector, const std::string& colour, std::string_view decoration) {
    std::string line(selector);
    line += " {color:#";
    line += colour;
    line += "; text-decoration: ";
    line += decoration;
    line += "}";
    return line;
}

void AppendLinkRules(std::vector<std::string>& lines, std::string_view prefix, const ThemeItem& area) {
    std::string p(prefix);
    // Order matters in CSS: among rules of equal weight the later one wins, so hover must follow
    // link and visited, and active, coming last, drops the underline while the link is pressed.
    lines.push_back(LinkRule(p + ":link", area.fontColour, "none"));
    lines.push_back(LinkRule(p + ":visited", area.fontColour, "none"));
    lines.push_back(LinkRule(p + ":hover", area.hoverColour, "underline"));
    lines.push_back(LinkRule(p + ":active", area.fontColour, "none"));
}

}  // namespace

std::vector<std::string> LinkStyleLines(const Theme& theme) {
    std::vector<std::string> lines;
    lines.reserve(8);
    AppendLinkRules(lines, "A", theme.middle);
    AppendLinkRules(lines, "A.bot", theme.bottom);
    return lines;
}

// Area treats a number other than 1 or 2 as Bottom, so n = 4 would give ".style4" with Bottom's
// values.
std::string AreaStyleLine(const Theme& theme, int n) {
    const ThemeItem& area = theme.Area(n);
    return ".style" + std::to_string(n) + " {font-size: " + area.fontSize +
           "px; font-family: Verdana, Arial, Helvetica, sans-serif; color=#" + area.fontColour + ";}";
}

std::string BarCellLine(const Theme& theme, int n, std::string_view background, std::string_view text) {
    std::string line = "<td ";
    if (!background.empty()) {
        line += "background=\"";
        line += background;
        line += "\" ";
    }
    line += "bgcolor=\"#" + theme.Area(n).colour + "\"><span class=\"style" + std::to_string(n) + "\">";
    line += text;
    line += "</span></td>";
    return line;
}

}  // namespace pm
