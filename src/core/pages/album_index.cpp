/*
 * Builds the album index page as a list of HTML lines and fills the folder it lives in.
 * AlbumIndexLines only composes text from the album and the theme; the Generate functions do the
 * writing, and the full GenerateAlbumIndex makes the pictures first and the page last. Page and
 * pictures meet only through IndexPictureFileName(n), with n counted from 1 in section order on
 * both sides, so the two loops over the sections must keep the same numbering.
 */
#include "pages/album_index.h"

#include <cstdint>

#include "images/thumbnail.h"
#include "pages/page_names.h"
#include "pages/page_tables.h"
#include "pages/page_writer.h"
#include "pages/theme_graphics.h"
#include "platform/error.h"
#include "platform/file_address.h"
#include "platform/html_text.h"
#include "platform/text_format.h"
#include "theme/page_styles.h"

namespace pm {

namespace {

// Both the picture and the description link to the same address, relative to the index: the
// section's folder name as one escaped step, then its index.html. The last row holds only a blank
// and sets the block off from the next.
void AppendSectionBlock(std::vector<std::string>& lines, const Section& section, int n, int pictureWidth) {
    const std::string firstPage = EscapeAddressStep(OneLine(section.name)) + "/index.html";
    // The picture column plus the 400 of the description column: a pictureWidth of 160 gives 560.
    // The sum is made in 64 bits, so a huge width cannot overflow int.
    lines.push_back("<table width=\"" + IntText(std::int64_t{pictureWidth} + 400) +
                    "\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">");
    lines.emplace_back("<tr>");
    lines.push_back("<td width=\"" + IntText(pictureWidth) + "\"><a href=\"" + firstPage + "\"><img src=\"" +
                    IndexPictureFileName(n) + "\"  border=\"0\"></a></td>");
    lines.emplace_back("<td width=\"2\">&nbsp;</td>");
    lines.push_back("<td width=\"400\" valign=\"top\"><span class=\"style3\"><a class=\"bot\" href=\"" + firstPage +
                    "\">" + OneLine(section.description) + "</a></span></td>");
    lines.emplace_back("</tr>");
    lines.emplace_back("<tr>");
    lines.emplace_back("<td colspan=\"3\">&nbsp;</td>");
    lines.emplace_back("</tr>");
    lines.emplace_back("</table>");
}

}  // namespace

std::vector<std::string> AlbumIndexLines(const Album& album, const Theme& indexTheme) {
    const std::string title = OneLine(album.title);
    std::string navigation;
    if (!album.homeLink.empty()) navigation += " | <a href=\"" + EscapeQuotes(OneLine(album.homeLink)) + "\">home</a>";
    // The index is the page being shown, so it stands in bold and not as a link; without a home
    // link the bar is this entry alone.
    navigation += " | <b>index</b>";

    std::vector<std::string> lines = {
        "<html>",
        "<head>",
        "<title>Album Index, " + title + "</title>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
        "<style type=\"text/css\">",
        "<!--",
    };
    for (std::string& rule : LinkStyleLines(indexTheme)) lines.push_back(std::move(rule));
    lines.emplace_back(kBodyMarginStyleLine);
    for (int n = 1; n <= 3; ++n) lines.push_back(AreaStyleLine(indexTheme, n));
    lines.emplace_back("-->");
    lines.emplace_back("</style>");
    lines.emplace_back("</head>");
    lines.push_back("<body bgcolor=\"#" + indexTheme.bottom.colour + "\">");

    AppendOneCellTable(lines, kFullWidthTableWide, BarCellLine(indexTheme, 1, BarPicture(indexTheme, 1), title));
    AppendOneCellTable(lines, kFullWidthTable, BarCellLine(indexTheme, 2, BarPicture(indexTheme, 2), navigation));
    AppendOneCellTable(lines, kFullWidthTableWide, "<td >&nbsp;</td>");

    int n = 1;
    // The block only names the picture file; GenerateIndexPictures has to put it beside the page.
    for (const Section& section : album.sections) AppendSectionBlock(lines, section, n++, album.thumbnailSize);

    lines.emplace_back("</body>");
    lines.emplace_back("</html>");
    return lines;
}

void GenerateIndexThemePreview(const Album& album, const Theme& indexTheme, const std::filesystem::path& pageFile) {
    WritePageLines(pageFile, AlbumIndexLines(album, indexTheme));
}

void GenerateIndexPictures(const Album& album, const Theme& indexTheme, const std::filesystem::path& folder,
                           const IndexPictureMaker& makeIndexPicture) {
    CopyThemeGraphics(indexTheme, folder);
    int n = 1;
    for (const Section& section : album.sections) {
        // Checked section by section, so the pictures of the sections before this one are already
        // written when it throws.
        if (section.itemForIndex.empty())
            throw Error("The section \"" + section.name + "\" has no picture for the album index.");
        // n moves on only here, yet stays the section's position, because a section without a
        // picture ends the loop by throwing.
        makeIndexPicture(album.thumbnailSize, std::filesystem::path(section.itemForIndex),
                         folder / IndexPictureFileName(n++));
    }
}

void GenerateAlbumIndex(const Album& album, const Theme& indexTheme, const std::filesystem::path& folder,
                        const IndexPictureMaker& makeIndexPicture) {
    // The order matters: an exception from the pictures leaves the function before the page is
    // touched, so no new page refers to pictures that were not made.
    GenerateIndexPictures(album, indexTheme, folder, makeIndexPicture);
    GenerateIndexThemePreview(album, indexTheme, folder / "index.html");
}

void GenerateAlbumIndex(const Album& album, const Theme& indexTheme, const std::filesystem::path& folder) {
    GenerateAlbumIndex(album, indexTheme, folder, GenerateThumbnail);
}

}  // namespace pm
