#pragma once
// The top of every page in a theme whose every value differs, as it should read: the head
// with its style sheet, and the title and navigation bars below it. The section pages, the
// album index and the theme previews all start so; their tests add what differs.
#include <string>
#include <string_view>
#include <vector>

#include "theme/theme_data.h"

namespace pm::test {

// Every colour and size distinct, so that a value taken from the wrong area shows.
inline Theme DistinctTheme() {
    Theme theme;
    theme.name = "Fixture";
    theme.top = {"A1A1A1", "B1B1B1", "21", "C1C1C1", ""};
    theme.middle = {"A2A2A2", "B2B2B2", "12", "C2C2C2", ""};
    theme.bottom = {"A3A3A3", "B3B3B3", "9", "C3C3C3", ""};
    return theme;
}

// The head of a page in DistinctTheme, from "<html>" to the "<body>" line: the title, the
// content type, metaTags, the link colours, the body margins, the area styles 1 to
// lastAreaStyle and then moreStyles.
inline std::vector<std::string> ExpectedPageHead(const std::string& title, int lastAreaStyle,
                                                 const std::vector<std::string>& metaTags = {},
                                                 const std::vector<std::string>& moreStyles = {}) {
    std::vector<std::string> lines = {
        "<html>",
        "<head>",
        "<title>" + title + "</title>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
    };
    lines.insert(lines.end(), metaTags.begin(), metaTags.end());
    lines.insert(lines.end(), {
                                  "<style type=\"text/css\">",
                                  "<!--",
                                  "A:link {color:#B2B2B2; text-decoration: none}",
                                  "A:visited {color:#B2B2B2; text-decoration: none}",
                                  "A:hover {color:#C2C2C2; text-decoration: underline}",
                                  "A:active {color:#B2B2B2; text-decoration: none}",
                                  "A.bot:link {color:#B3B3B3; text-decoration: none}",
                                  "A.bot:visited {color:#B3B3B3; text-decoration: none}",
                                  "A.bot:hover {color:#C3C3C3; text-decoration: underline}",
                                  "A.bot:active {color:#B3B3B3; text-decoration: none}",
                                  "body {margin-left: 0px; margin-top: 0px;}",
                              });
    const std::string areaStyles[] = {
        ".style1 {font-size: 21px; font-family: Verdana, Arial, Helvetica, sans-serif; color=#B1B1B1;}",
        ".style2 {font-size: 12px; font-family: Verdana, Arial, Helvetica, sans-serif; color=#B2B2B2;}",
        ".style3 {font-size: 9px; font-family: Verdana, Arial, Helvetica, sans-serif; color=#B3B3B3;}",
    };
    lines.insert(lines.end(), areaStyles, areaStyles + lastAreaStyle);
    lines.insert(lines.end(), moreStyles.begin(), moreStyles.end());
    lines.insert(lines.end(), {"-->", "</style>", "</head>", "<body bgcolor=\"#A3A3A3\">"});
    return lines;
}

// A full-width table as the pages write it; some have always had two blanks before "border".
inline std::string FullWidthTable(bool twoBlanks = false) {
    return std::string("<table width=\"100%\"") + (twoBlanks ? "  " : " ") +
           "border=\"0\" cellspacing=\"0\" cellpadding=\"0\">";
}

// The title bar (its table opened by titleTable) and the navigation bar below the head,
// each cell with its background picture's address, if any, in DistinctTheme's colours.
inline std::vector<std::string> ExpectedPageBars(const std::string& titleTable, const std::string& topPicture,
                                                 const std::string& title, const std::string& middlePicture,
                                                 const std::string& navigation) {
    auto cell = [](const std::string& picture, std::string_view colour, std::string_view style,
                   const std::string& text) {
        return "<td " + (picture.empty() ? std::string() : "background=\"" + picture + "\" ") + "bgcolor=\"#" +
               std::string(colour) + "\"><span class=\"" + std::string(style) + "\">" + text + "</span></td>";
    };
    return {titleTable,       "<tr>", cell(topPicture, "A1A1A1", "style1", title),         "</tr>", "</table>",
            FullWidthTable(), "<tr>", cell(middlePicture, "A2A2A2", "style2", navigation), "</tr>", "</table>"};
}

}  // namespace pm::test
