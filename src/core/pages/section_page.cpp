/*
 * Builds the thumbnail pages of a section and writes them. GenerateSectionPages splits the
 * pictures into spans and passes each to GeneratePage, which has SectionPageLines assemble the
 * text and then writes it. The siteLinks flag travels unchanged down to ThumbnailCell, where it
 * decides what a thumbnail links to. Nothing is kept between pages, so a single page can be made
 * again from its span alone.
 */
#include "pages/section_page.h"

#include <algorithm>
#include <cstdint>

#include "pages/page_names.h"
#include "pages/page_tables.h"
#include "pages/page_writer.h"
#include "platform/file_address.h"
#include "platform/html_text.h"
#include "platform/product_info.h"
#include "platform/text_format.h"
#include "theme/page_styles.h"

namespace pm {

namespace {

constexpr std::string_view kEmptyRow[] = {"<tr>", "<td>&nbsp;</td>", "</tr>"};

// Adds a row only, so the caller must have a table open; the same holds for AppendOptionalText.
void AppendEmptyRow(std::vector<std::string>& lines) {
    lines.insert(lines.end(), std::begin(kEmptyRow), std::end(kEmptyRow));
}

// The header or footer text between two empty rows, or one empty row when it is off.
void AppendOptionalText(std::vector<std::string>& lines, bool show, const std::string& text) {
    if (!show) {
        AppendEmptyRow(lines);
        return;
    }
    lines.emplace_back("<tr><td>&nbsp;</td></tr>");
    lines.emplace_back("<tr align=\"center\">");
    lines.push_back("<td><span class=\"style3\">" + OneLine(text) + "</span></td>");
    lines.emplace_back("</tr>");
    lines.emplace_back("<tr><td>&nbsp;</td></tr>");
}

// With thumbnailsOnly the cell is the bare image: siteLinks then has no effect and
// section.pictures is not read. Otherwise a preview link reads section.pictures at i, so i must be
// a valid position there.
std::string ThumbnailCell(const Section& section, int i, bool siteLinks, bool thumbnailsOnly) {
    const std::string image = "<img src=\"" + ThumbnailFileName(i) + "\" border=\"0\">";
    if (thumbnailsOnly) return "<td width=\"202\">" + image + "</td>";
    // A site page links to the copy beside it by a relative name, which still works after the
    // folder is moved; a preview links to the picture where it lies on this disk.
    const std::string href = siteLinks
                                 ? SitePictureFileName(i)
                                 : PathToFileURL(std::filesystem::path(section.pictures[static_cast<std::size_t>(i)]));
    return "<td width=\"202\"><a href=\"" + OneLine(href) + "\">" + image + "</a></td>";
}

}  // namespace

std::vector<std::string> SectionPageLines(const SectionPageSource& source, const PageSpan& span, bool siteLinks,
                                          bool thumbnailsOnly) {
    const Section& section = source.section;
    const Theme& theme = source.theme;
    const std::string caption = OneLine(section.caption);
    // Made once and shown twice, in the second bar and below the grid. The home link is escaped
    // here because NavigationLine puts it into a quoted attribute as it stands.
    const std::string navigation =
        NavigationLine(span.pageCount, span.pageNumber, EscapeQuotes(OneLine(source.homeLink)));
    // A damaged album file may hold 0 across; the grid still needs one column.
    const int across = std::max(1, section.thumbnailsAcrossPage);
    // The span is cut to the pictures the section really has. With 5 pictures, a span of 4 to 9
    // shows only picture 4. The size becomes an int before 1 is taken off, so an empty section
    // gives -1 and an empty grid instead of a huge unsigned number.
    const int first = std::max(0, span.firstPicture);
    const int last = std::min(span.lastPicture, static_cast<int>(section.pictures.size()) - 1);

    std::vector<std::string> lines = {
        "<html>",
        "<head>",
        "<title>" + caption + ": page" + IntText(span.pageNumber) + "</title>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
    };
    // Each entry goes into the head as its own line of markup, with only its line breaks replaced.
    for (const std::string& tag : section.metaTags) lines.push_back(OneLine(tag));
    lines.emplace_back("<style type=\"text/css\">");
    lines.emplace_back("<!--");
    for (std::string& rule : LinkStyleLines(theme)) lines.push_back(std::move(rule));
    lines.emplace_back(kBodyMarginStyleLine);
    for (int n = 1; n <= 3; ++n) lines.push_back(AreaStyleLine(theme, n));
    lines.emplace_back(".stylex {font-size: 10px; font-family: Verdana, Arial, Helvetica, sans-serif; color=#000000;}");
    lines.emplace_back("-->");
    lines.emplace_back("</style>");
    lines.emplace_back("</head>");
    lines.push_back("<body bgcolor=\"#" + theme.bottom.colour + "\">");

    AppendOneCellTable(lines, kFullWidthTable, BarCellLine(theme, 1, BarPicture(theme, 1), caption));
    AppendOneCellTable(lines, kFullWidthTable, BarCellLine(theme, 2, BarPicture(theme, 2), navigation));

    // This table is opened and closed here because the optional text brings only rows: three when
    // shown, one when off.
    lines.emplace_back(kFullWidthTableWide);
    AppendOptionalText(lines, section.showPageHeader, section.pageHeaderText);
    lines.emplace_back("</table>");

    // A section never shown may hold any number: the width is counted where it cannot overflow.
    const std::int64_t gridWidth = std::int64_t{section.thumbnailWidth} * across + std::int64_t{across} * 2;
    // Each column counts the thumbnail width plus 2, so 200 wide and 3 across gives 606.
    lines.push_back("<table width=\"" + IntText(gridWidth) +
                    "\" align=\"center\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
    // The outer loop has no step of its own: the inner one advances i. Seven pictures at 3 across
    // give rows of 3, 3 and 1, the last row being left short. It ends because across is at least
    // 1, so every row takes at least one picture.
    for (int i = first; i <= last;) {
        lines.emplace_back("<tr>");
        for (int column = 0; column < across && i <= last; ++column, ++i)
            lines.push_back(ThumbnailCell(section, i, siteLinks, thumbnailsOnly));
        lines.emplace_back("</tr>");
    }
    lines.emplace_back("</table>");

    lines.emplace_back(kFullWidthTableWide);
    AppendEmptyRow(lines);
    AppendEmptyRow(lines);
    lines.emplace_back("<tr align=\"center\">");
    lines.push_back("<td><span class=\"style3\">" + navigation + "</span></td>");
    lines.emplace_back("</tr>");
    AppendOptionalText(lines, section.showPageFooter, section.pageFooterText);
    AppendEmptyRow(lines);
    lines.emplace_back("<tr align=\"right\">");
    lines.push_back("<td><span class=\"stylex\">Generated with <a href=\"" + std::string(kProductWebSite) +
                    "/pelmora/index.htm\">" + std::string(kProductName) + "</a>.</span></td>");
    lines.emplace_back("</tr>");
    lines.emplace_back("</table>");
    lines.emplace_back("</body>");
    lines.emplace_back("</html>");
    return lines;
}

void GeneratePage(const SectionPageSource& source, const PageSpan& span, const std::filesystem::path& pageFile,
                  bool siteLinks, bool thumbnailsOnly) {
    WritePageLines(pageFile, SectionPageLines(source, span, siteLinks, thumbnailsOnly));
}

// A failed write throws out of the loop: the pages already written stay in the folder, but their
// paths are not returned.
std::vector<std::filesystem::path> GenerateSectionPages(const SectionPageSource& source,
                                                        const std::filesystem::path& folder, bool siteLinks) {
    std::vector<std::filesystem::path> written;
    const int pictureCount = static_cast<int>(source.section.pictures.size());
    // A section without pictures still yields one span, so its index.html is written and the links
    // to it have a target.
    for (const PageSpan& span : SectionPageSpans(pictureCount, source.section.thumbnailsPerPage)) {
        std::filesystem::path file = folder / PageFileName(span.pageNumber);
        GeneratePage(source, span, file, siteLinks, source.section.thumbnailsOnly);
        // The path may be moved only now, after GeneratePage has used it.
        written.push_back(std::move(file));
    }
    return written;
}

}  // namespace pm
