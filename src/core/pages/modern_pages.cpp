/*
 * Composes the Modern site's pages as lists of HTML lines: a section's thumbnail pages, one viewer
 * page per picture, and the album index. The ...Lines functions only build text, so they can be
 * used without touching the disk; GenerateModernSectionPages writes a section's pages and then the
 * shared style sheet and script. Pictures are known by their 0-based index i, which names the
 * thumbnail, display and viewer files alike, while pages and index pictures count from 1. Plain
 * text is escaped through Text, whereas the fixed words in ModernWords mostly go in as they are,
 * so they must already be fit for HTML.
 */
#include "pages/modern_pages.h"

#include <algorithm>

#include "pages/modern_assets.h"
#include "pages/modern_theme_style.h"
#include "pages/page_names.h"
#include "pages/page_writer.h"
#include "platform/html_text.h"
#include "platform/product_info.h"
#include "platform/text_format.h"

namespace pm {

namespace {

// Past the first screen a thumbnail waits until it is scrolled near.
constexpr int kEagerThumbnails = 12;

// A text as it shows, in an element or a double-quoted attribute alike.
std::string Text(std::string_view text) { return EscapeHtml(OneLine(text)); }

// href is escaped here, but text and extra go in as markup, which lets callers wrap a whole img
// element in a link. A caller with plain text must pass it through Text first, as the album index
// does with section titles.
std::string Link(const std::string& href, std::string_view text, std::string_view extra = {}) {
    std::string line = "<a href=\"" + Text(href) + "\"";
    if (!extra.empty()) line += " " + std::string(extra);
    return line + ">" + std::string(text) + "</a>";
}

std::string SizeAttributes(const ScaledPicture& picture) {
    return " width=\"" + IntText(picture.width) + "\" height=\"" + IntText(picture.height) + "\"";
}

// A folder name as one step of an address, every byte that is not plainly part of a path
// step escaped (spaces, "%", "#", "?", quotes, anything beyond ASCII), as valid pages need.
std::string AddressStep(std::string_view name) {
    static constexpr std::string_view kPlain = "-._~!$&'()*+,;=:@";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string step;
    for (const char c : name) {
        // Where char is signed, a byte beyond ASCII would be negative and its shifted value no
        // index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            kPlain.find(c) != std::string_view::npos) {
            step += c;
        } else {
            // One escape per byte, not per character: a space becomes %20, and an e with acute
            // accent in UTF-8, bytes C3 A9, becomes %C3%A9. A slash is escaped too, so the name
            // stays a single step. "&" and quotes for HTML are left to Link.
            step += '%';
            step += kHex[byte >> 4];
            step += kHex[byte & 0xF];
        }
    }
    return step;
}

std::string SectionTitle(const Section& section) { return section.caption.empty() ? section.name : section.caption; }

// What a picture is called where it has no words of its own.
std::string AltText(const ModernPicture& picture) {
    return picture.caption.empty() ? picture.fileStem : picture.caption;
}

// Title, description and language are plain text and escaped here; each entry of metaTags is a
// whole tag and goes in as markup. The theme's style element gives values to the custom properties
// that the linked sheet reads, so a page needs both.
void AppendHead(std::vector<std::string>& lines, std::string_view language, const std::string& title,
                const std::string& description, const Theme& theme, const std::vector<std::string>& metaTags) {
    lines.emplace_back("<!DOCTYPE html>");
    lines.push_back("<html lang=\"" + Text(language) + "\">");
    lines.emplace_back("<head>");
    lines.emplace_back("<meta charset=\"utf-8\">");
    lines.emplace_back("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    lines.push_back("<title>" + Text(title) + "</title>");
    // An empty description falls back to the title, so the tag is not left without content.
    lines.push_back("<meta name=\"description\" content=\"" + Text(description.empty() ? title : description) + "\">");
    for (const std::string& tag : metaTags) lines.push_back(OneLine(tag));
    // No icon of its own: without this line every browser asks the server for one it lacks.
    lines.emplace_back("<link rel=\"icon\" href=\"data:,\">");
    lines.push_back("<link rel=\"stylesheet\" href=\"" + std::string(kModernStyleSheetFileName) + "\">");
    lines.push_back("<style>" + ModernThemeStyle(theme) + "</style>");
    lines.emplace_back("</head>");
}

void AppendGenerated(std::vector<std::string>& lines) {
    lines.push_back("<p class=\"generated\">Generated with " +
                    Link(std::string(kProductWebSite) + "/pelmora/index.htm", kProductName) + ".</p>");
}

// home, the album index, back, the page numbers, next: the Classic navigation as a list.
std::vector<std::string> PageNavigation(const ModernSectionSource& source, const PageSpan& span,
                                        std::string_view label) {
    const ModernWords& words = source.words;
    std::vector<std::string> items;
    if (!source.homeLink.empty()) items.push_back(Link(std::string(source.homeLink), words.home));
    items.push_back(Link("../index.html", words.index));
    // A section on a single page gets no back, numbers or next, only home and index; the line
    // telling the page's place still follows below the list. Page 2 of 3 gives back, 1, 2, 3,
    // next.
    if (span.pageCount > 1) {
        if (span.pageNumber > 1) items.push_back(Link(PageFileName(span.pageNumber - 1), words.back, "rel=\"prev\""));
        for (int k = 1; k <= span.pageCount; ++k) {
            const std::string number = IntText(k);
            // The current page stays a link, marked by aria-current, which the style sheet uses to
            // set it in bold. The other numbers carry a spoken label, since a bare number says
            // little when read aloud.
            items.push_back(k == span.pageNumber ? Link(PageFileName(k), number, "aria-current=\"page\"")
                                                 : Link(PageFileName(k), number,
                                                        "aria-label=\"" + PageOfText(words, k, span.pageCount) + "\""));
        }
        if (span.pageNumber < span.pageCount)
            items.push_back(Link(PageFileName(span.pageNumber + 1), words.next, "rel=\"next\""));
    }
    std::vector<std::string> lines;
    lines.push_back("<nav class=\"pages\" aria-label=\"" + std::string(label) + "\">");
    lines.emplace_back("<ul>");
    for (const std::string& item : items) lines.push_back("<li>" + item + "</li>");
    lines.emplace_back("</ul>");
    lines.push_back("<p>" + PageOfText(words, span.pageNumber, span.pageCount) + "</p>");
    lines.emplace_back("</nav>");
    return lines;
}

// i names the files, while position is the place on this page and decides only about loading. On a
// page that starts at picture 24, picture 30 has position 6 and loads at once; from position 12 on
// the browser may wait.
std::string ThumbnailImage(const ModernPicture& picture, int i, int position) {
    std::string image = "<img src=\"" + ThumbnailFileName(i) + "\"";
    if (picture.sizes.doubleThumbnail.Made())
        image += " srcset=\"" + ThumbnailFileName(i) + " 1x, " + DoubleThumbnailFileName(i) + " 2x\"";
    // The size is that of the single-density thumbnail even with a srcset, so the browser reserves
    // the right space and shows the 2x file at the same size.
    image += SizeAttributes(picture.sizes.thumbnail);
    if (position >= kEagerThumbnails) image += " loading=\"lazy\"";
    return image + " alt=\"" + Text(AltText(picture)) + "\">";
}

// The thumbnail page of section that holds picture i.
int PageHolding(const Section& section, int i) {
    // At least 1, so that a count of 0 does not divide by zero. With 20 per page, picture 45 is on
    // page 45 / 20 + 1 = 3. This has to split the pictures as SectionPageSpans does, or the way up
    // from a viewer page would open a page without that picture.
    const int perPage = std::max(1, section.thumbnailsPerPage);
    return i / perPage + 1;
}

}  // namespace

// Builds one thumbnail page for the pictures that span covers. The navigation comes before the
// main element, so the skip link at the top jumps over it to the id "pictures".
std::vector<std::string> ModernSectionPageLines(const ModernSectionSource& source, const PageSpan& span) {
    const Section& section = source.section;
    const ModernWords& words = source.words;
    const std::string title = SectionTitle(section);
    std::vector<std::string> lines;
    AppendHead(lines, words.language, title + ": " + PageOfText(words, span.pageNumber, span.pageCount),
               section.description, source.theme, section.metaTags);
    lines.emplace_back("<body class=\"section\">");
    lines.push_back("<a class=\"skip\" href=\"#pictures\">" + std::string(words.skip) + "</a>");
    lines.push_back("<header class=\"top\"><h1>" + Text(title) + "</h1></header>");
    for (std::string& line : PageNavigation(source, span, words.pages)) lines.push_back(std::move(line));
    lines.emplace_back("<main id=\"pictures\">");
    if (section.showPageHeader) lines.push_back("<p class=\"note\">" + Text(section.pageHeaderText) + "</p>");
    // Kept within 1 to 10, so a stored 0 becomes 1 and 25 becomes 10; the sheet multiplies by this
    // value, and 0 would leave the grid without width.
    const int across = std::clamp(section.thumbnailsAcrossPage, 1, 10);
    // The first picture of the whole section sets the column width, not the first on this page, so
    // all pages of a section get the same grid. The section's own setting serves only when there
    // are no pictures.
    const int width =
        std::max(1, source.pictures.empty() ? section.thumbnailWidth : source.pictures.front().sizes.thumbnail.width);
    lines.push_back("<ul class=\"grid\" aria-label=\"" + std::string(words.pictures) +
                    "\" style=\"--pm-across:" + IntText(across) + ";--pm-thumb:" + IntText(width) + "px\">");
    // lastPicture is inclusive. The size is turned into int before the subtraction, so an empty
    // list gives -1 and the loop does not run, where an unsigned 0 - 1 would wrap to a huge
    // number.
    const int last = std::min(span.lastPicture, static_cast<int>(source.pictures.size()) - 1);
    for (int i = std::max(0, span.firstPicture); i <= last; ++i) {
        const ModernPicture& picture = source.pictures[static_cast<std::size_t>(i)];
        const std::string image = ThumbnailImage(picture, i, i - span.firstPicture);
        // With thumbnailsOnly no viewer pages are written, so the image stands without a link.
        lines.push_back("<li>" + (section.thumbnailsOnly ? image : Link(ViewerPageFileName(i), image)) + "</li>");
    }
    lines.emplace_back("</ul>");
    if (section.showPageFooter) lines.push_back("<p class=\"note\">" + Text(section.pageFooterText) + "</p>");
    lines.emplace_back("</main>");
    lines.emplace_back("<footer class=\"bottom\">");
    AppendGenerated(lines);
    lines.emplace_back("</footer>");
    lines.emplace_back("</body>");
    lines.emplace_back("</html>");
    return lines;
}

// Builds the page of picture i. The script finds its targets in this markup: rel="prev" and
// rel="next" for the arrow keys and swipes, data-pm-up for Escape.
std::vector<std::string> ModernViewerPageLines(const ModernSectionSource& source, int i) {
    const Section& section = source.section;
    const ModernWords& words = source.words;
    const int count = static_cast<int>(source.pictures.size());
    // No lines where no such page exists; this also guards the index into pictures below.
    if (section.thumbnailsOnly || i < 0 || i >= count) return {};
    const ModernPicture& picture = source.pictures[static_cast<std::size_t>(i)];
    const std::string title = SectionTitle(section);
    const std::string position = CountOfText(words, i + 1, count);
    const std::string sectionPage = PageFileName(PageHolding(section, i));

    std::vector<std::string> lines;
    AppendHead(lines, words.language, AltText(picture) + " (" + position + "), " + title,
               picture.caption.empty() ? section.description : picture.caption, source.theme, section.metaTags);
    lines.emplace_back("<body class=\"viewer\">");
    lines.push_back("<header class=\"top\"><h1>" + Text(title) + "</h1></header>");
    lines.push_back("<nav class=\"pages\" aria-label=\"" + Text(position) + "\">");
    lines.emplace_back("<ul>");
    // The first picture has no previous link and the last no next link, and the script does
    // nothing for a link it does not find.
    if (i > 0) lines.push_back("<li>" + Link(ViewerPageFileName(i - 1), words.previous, "rel=\"prev\"") + "</li>");
    lines.push_back("<li>" + Link(sectionPage, words.section, "data-pm-up") + "</li>");
    if (i + 1 < count)
        lines.push_back("<li>" + Link(ViewerPageFileName(i + 1), words.nextPicture, "rel=\"next\"") + "</li>");
    lines.emplace_back("</ul>");
    lines.push_back("<p>" + Text(position) + "</p>");
    lines.emplace_back("</nav>");
    lines.emplace_back("<main>");
    std::string figure = "<figure class=\"picture\"";
    // The script loads this file ahead of time, so that the next page can take it from the
    // browser's cache.
    if (i + 1 < count) figure += " data-pm-next-picture=\"" + DisplayPictureFileName(i + 1) + "\"";
    lines.push_back(figure + ">");
    std::string image = "<img src=\"" + DisplayPictureFileName(i) + "\"";
    if (picture.sizes.doubleDisplay.Made()) {
        // The widths tell the browser what each file offers, and it picks by window and screen
        // density.
        image += " srcset=\"" + DisplayPictureFileName(i) + " " + IntText(picture.sizes.display.width) + "w, " +
                 DoubleDisplayPictureFileName(i) + " " + IntText(picture.sizes.doubleDisplay.width) + "w\"";
        // The 40 leaves room beside the picture. For a display width of 1024 this reads
        // "(min-width: 1064px) 1024px, 100vw": from 1064 pixels on the picture counts as 1024
        // wide, below that as wide as the window.
        image += " sizes=\"(min-width: " + IntText(picture.sizes.display.width + 40) + "px) " +
                 IntText(picture.sizes.display.width) + "px, 100vw\"";
    }
    image += SizeAttributes(picture.sizes.display) + " alt=\"" + Text(AltText(picture)) + "\">";
    lines.push_back(image);
    // Written even when nothing goes into it, because the script puts its slideshow button here
    // and makes none without a figcaption.
    lines.emplace_back("<figcaption>");
    if (!picture.caption.empty()) lines.push_back("<p class=\"caption\">" + Text(picture.caption) + "</p>");
    if (!picture.dateTaken.empty())
        lines.push_back("<p class=\"taken\">" + std::string(words.taken) + " " + Text(picture.dateTaken) + "</p>");
    if (!picture.fullSizeAddress.empty())
        lines.push_back("<p>" + Link(picture.fullSizeAddress, words.fullSize) + "</p>");
    lines.emplace_back("</figcaption>");
    lines.emplace_back("</figure>");
    lines.emplace_back("</main>");
    lines.emplace_back("<footer class=\"bottom\">");
    AppendGenerated(lines);
    lines.emplace_back("</footer>");
    // The button's words travel as attributes of the script element, so the script file itself is
    // the same for every language.
    lines.push_back("<script src=\"" + std::string(kModernScriptFileName) + "\" data-pm-slideshow=\"" +
                    std::string(words.slideshow) + "\" data-pm-pause=\"" + std::string(words.pause) +
                    "\" defer></script>");
    lines.emplace_back("</body>");
    lines.emplace_back("</html>");
    return lines;
}

std::vector<std::filesystem::path> GenerateModernSectionPages(const ModernSectionSource& source,
                                                              const std::filesystem::path& folder) {
    // Collects the thumbnail pages only; viewer pages, style sheet and script are written but not
    // reported to the caller.
    std::vector<std::filesystem::path> written;
    const int pictureCount = static_cast<int>(source.pictures.size());
    for (const PageSpan& span : SectionPageSpans(pictureCount, source.section.thumbnailsPerPage)) {
        std::filesystem::path file = folder / PageFileName(span.pageNumber);
        WritePageLines(file, ModernSectionPageLines(source, span));
        written.push_back(std::move(file));
    }
    if (!source.section.thumbnailsOnly) {
        // i stays within the pictures and thumbnailsOnly is ruled out above, so the lines are
        // never the empty list that ModernViewerPageLines gives for a page that does not exist.
        for (int i = 0; i < pictureCount; ++i)
            WritePageLines(folder / ViewerPageFileName(i), ModernViewerPageLines(source, i));
    }
    WriteModernAssets(folder);
    return written;
}

// indexPictures runs parallel to album.sections, entry s for section s. It may be shorter or
// empty: sections beyond its end get sizes planned from the album's thumbnail size alone.
std::vector<std::string> ModernAlbumIndexLines(const Album& album, const Theme& indexTheme, const ModernWords& words,
                                               const std::vector<ModernPictureSizes>& indexPictures) {
    std::vector<std::string> lines;
    AppendHead(lines, words.language, album.title, album.title, indexTheme, {});
    lines.emplace_back("<body class=\"album\">");
    lines.push_back("<header class=\"top\"><h1>" + Text(album.title) + "</h1></header>");
    lines.push_back("<nav class=\"pages\" aria-label=\"" + std::string(words.pages) + "\">");
    lines.emplace_back("<ul>");
    if (!album.homeLink.empty()) lines.push_back("<li>" + Link(album.homeLink, words.home) + "</li>");
    lines.push_back("<li>" + Link("index.html", words.index, "aria-current=\"page\"") + "</li>");
    lines.emplace_back("</ul>");
    lines.emplace_back("</nav>");
    lines.emplace_back("<main>");
    lines.emplace_back("<ul class=\"cards\">");
    for (std::size_t s = 0; s < album.sections.size(); ++s) {
        const Section& section = album.sections[s];
        const int n = static_cast<int>(s) + 1;
        const ModernPictureSizes sizes =
            s < indexPictures.size() ? indexPictures[s] : PlanIndexPicture({}, album.thumbnailSize);
        std::string image = "<img src=\"" + IndexPictureFileName(n) + "\"";
        if (sizes.doubleThumbnail.Made())
            image += " srcset=\"" + IndexPictureFileName(n) + " 1x, " + DoubleIndexPictureFileName(n) + " 2x\"";
        // The alt text is empty because the title in the same link already names the section, and
        // a screen reader would otherwise say it twice. The first six cards load at once, the
        // seventh and later may wait.
        image += SizeAttributes(sizes.thumbnail) + (s >= 6 ? " loading=\"lazy\"" : "") + " alt=\"\">";
        // The folder name is escaped as an address step first, and Link then escapes the result
        // for HTML; the two steps cannot be swapped.
        const std::string firstPage = AddressStep(OneLine(section.name)) + "/index.html";
        lines.emplace_back("<li>");
        lines.push_back(Link(firstPage, image + "<span class=\"title\">" + Text(SectionTitle(section)) + "</span>"));
        if (!section.description.empty()) lines.push_back("<p>" + Text(section.description) + "</p>");
        lines.emplace_back("</li>");
    }
    lines.emplace_back("</ul>");
    lines.emplace_back("</main>");
    lines.emplace_back("<footer class=\"bottom\">");
    AppendGenerated(lines);
    lines.emplace_back("</footer>");
    lines.emplace_back("</body>");
    lines.emplace_back("</html>");
    return lines;
}

}  // namespace pm
