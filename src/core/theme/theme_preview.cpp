/*
 * Builds the two preview pages of a theme as lists of HTML lines and writes them to disk. A page
 * starts with HeadLines, goes on with the bars from AppendBars and ends with its own body lines
 * and closing tags. WritePage then joins, encodes and stores the result, so building the lines
 * writes no file and can be checked on its own. ThemePreviewFolder decides where both pages go.
 */
#include "theme/theme_preview.h"

#include "platform/app_paths.h"
#include "platform/file_address.h"
#include "platform/file_io.h"
#include "platform/shipped_files.h"
#include "platform/text_codec.h"
#include "theme/page_styles.h"
#include "theme/theme_files.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFullWidthTable = R"(<table width="100%" border="0" cellspacing="0" cellpadding="0">)";
// Two blanks before "border": the pages have always been written so.
constexpr std::string_view kSpacerTable = R"(<table width="100%"  border="0" cellspacing="0" cellpadding="0">)";

std::string Background(const ThemeItem& area) {
    return area.graphic.empty() ? std::string() : PathToFileURL(area.graphic);
}

// Lines 1 to the last area style: the page head up to its style sheet's last rule.
std::vector<std::string> HeadLines(std::string_view title, int lastAreaStyle, const Theme& theme) {
    // The style rules sit inside an HTML comment, so the "<!--" here and the "-->" added after the
    // last rule must stay a pair.
    std::vector<std::string> lines = {
        "<html>",
        "<head>",
        "<title>" + std::string(title) + "</title>",
        R"(<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">)",
        R"(<style type="text/css">)",
        "<!--",
    };
    for (std::string& rule : LinkStyleLines(theme)) lines.push_back(std::move(rule));
    lines.emplace_back(kBodyMarginStyleLine);
    // Area styles count from 1: a last style of 2 adds rules 1 and 2, a last style of 3 adds one
    // more.
    for (int n = 1; n <= lastAreaStyle; ++n) lines.push_back(AreaStyleLine(theme, n));
    lines.insert(lines.end(), {"-->", "</style>", "</head>", "<body bgcolor=\"#" + theme.bottom.colour + "\">"});
    return lines;
}

// The title bar, the navigation bar with the given links and the empty spacer row.
void AppendBars(std::vector<std::string>& lines, std::string_view titleTable, const Theme& theme,
                std::string_view navigation) {
    // The title bar pairs area number 1 with the top area's picture, the navigation bar below it
    // number 2 with the middle area's; change number and picture together.
    lines.insert(lines.end(), {std::string(titleTable), "<tr>",
                               BarCellLine(theme, 1, Background(theme.top), "Theme Preview"), "</tr>", "</table>"});
    lines.insert(lines.end(), {std::string(kFullWidthTable), "<tr>",
                               BarCellLine(theme, 2, Background(theme.middle), navigation), "</tr>", "</table>"});
    lines.insert(lines.end(), {std::string(kSpacerTable), "<tr>", "<td >&nbsp;</td>", "</tr>", "</table>"});
}

// The lines stay UTF-8 until HtmlAscii runs on the joined text; pure ASCII reads the same under
// the iso-8859-1 charset that the head declares.
void WritePage(const fs::path& path, const std::vector<std::string>& lines) {
    WriteFileAtomic(path, HtmlAscii(JoinLinesCrlf(lines)));
}

}  // namespace

// Both page paths are built on this folder, so the two pages of a theme lie side by side.
fs::path ThemePreviewFolder(const Theme& theme) {
    if (theme.folder == kUnsavedThemeFolder) return AppDir() / "pmtheme";
    return ThemesFolder() / theme.folder;
}

fs::path ThemePreviewPath(const Theme& theme) { return ThemePreviewFolder(theme) / kThemePreviewPageName; }

fs::path IndexThemePreviewPath(const Theme& theme) { return ThemePreviewFolder(theme) / kIndexThemePreviewPageName; }

std::vector<std::string> ThemePreviewLines(const Theme& theme) {
    std::vector<std::string> lines = HeadLines("Theme Preview", 2, theme);
    // The links name the page itself by a relative address, so a click loads the preview again
    // from whichever folder it lies in.
    AppendBars(lines, kFullWidthTable, theme,
               R"( | <a href="preview.html">home</a> | <a href="preview.html">index</a> | )"
               R"(<a href="preview.html">back</a> - <a href="preview.html">1</a> <b>2</b> )"
               R"(<a href="preview.html">3</a> - <a href="preview.html">next</a>)");
    lines.insert(lines.end(), {R"(<table width="806" align="center" border="0" cellspacing="0" cellpadding="0">)",
                               "</table>", "</body>", "</html>"});
    return lines;
}

// The sample rows use class style3, hence area styles up to 3 here against 2 on the section page.
std::vector<std::string> IndexThemePreviewLines(const Theme& theme) {
    std::vector<std::string> lines = HeadLines("Index Theme Preview", 3, theme);
    AppendBars(lines, kSpacerTable, theme,
               R"( | <a href="indexpreview.html">home</a> | <a href="indexpreview.html">index</a> |)");
    // The sample rows link to the page's place in the theme's own folder, also for the
    // unsaved theme whose page lies elsewhere.
    const std::string link = PathToFileURL(ThemesFolder() / theme.folder / kIndexThemePreviewPageName);
    for (int n = 1; n <= 3; ++n) {
        const std::string picture = PathToFileURL(ShippedPath(IndexPreviewPicture(n)));
        // One table per sample: a row of picture, gap and text, then an empty row across all three
        // columns that keeps the samples apart.
        lines.insert(lines.end(),
                     {R"(<table width="600"  border="0" align="center" cellpadding="0" cellspacing="0">)", "<tr>",
                      R"(<td width="200"><img src=")" + picture + R"(" width="200" height="160"></td>)",
                      R"(<td width="2">&nbsp;</td>)",
                      R"(<td width="400"><span class="style3"><a class="bot" href=")" + link +
                          R"(">This an index preview, for this theme.</a></span></td>)",
                      "</tr>", "<tr>", R"(<td colspan="3">&nbsp;</td>)", "</tr>", "</table>"});
    }
    lines.insert(lines.end(), {"</body>", "</html>"});
    return lines;
}

void WriteThemePreview(const Theme& theme) { WritePage(ThemePreviewPath(theme), ThemePreviewLines(theme)); }

void WriteIndexThemePreview(const Theme& theme) {
    WritePage(IndexThemePreviewPath(theme), IndexThemePreviewLines(theme));
}

}  // namespace pm
