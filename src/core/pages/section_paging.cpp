/*
 * Splits a picture count into page spans and builds the line of links between the resulting pages.
 */
#include "pages/section_paging.h"

#include <algorithm>

#include "pages/page_names.h"
#include "platform/text_format.h"

namespace pm {

std::vector<PageSpan> SectionPageSpans(int pictureCount, int picturesPerPage) {
    const int n = std::max(0, pictureCount);
    const int p = std::max(1, picturesPerPage);
    // Everything fits on one page. With no pictures the last position becomes -1, which makes
    // loops from first to last run zero times.
    if (n <= p) return {PageSpan{1, 1, 0, n - 1}};
    // Counted so that no sum passes the largest int (n + p - 1 could).
    const int count = (n - 1) / p + 1;
    std::vector<PageSpan> spans;
    spans.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
        const int first = p * (k - 1);
        // Ten pictures at 4 a page give 0-3, 4-7 and 8-9. The smaller of a full page and what
        // remains is added to first, so the sum never passes n - 1.
        spans.push_back(PageSpan{count, k, first, first + std::min(p - 1, n - 1 - first)});
    }
    return spans;
}

namespace {

std::string Link(const std::string& href, const std::string& text) {
    return "<a href=\"" + href + "\">" + text + "</a>";
}

}  // namespace

std::string NavigationLine(int pageCount, int pageNumber, std::string_view homeLink) {
    std::string line;
    if (!homeLink.empty()) line += " | " + Link(std::string(homeLink), "home");
    line += " | " + Link("../index.html", "index");
    // A single page needs no back, next or number links.
    if (pageCount == 1) return line + " | Page 1 of 1 |";

    // On the first page "back" is plain text, as "next" is on the last, so no link leads to a page
    // outside 1 to pageCount.
    line += pageNumber == 1 ? std::string(" | back - ") : " | " + Link(PageFileName(pageNumber - 1), "back") + " - ";
    for (int j = 1; j <= pageCount; ++j) {
        line += j == pageNumber ? "<b>" + IntText(j) + "</b> " : Link(PageFileName(j), IntText(j)) + " ";
    }
    line += " - ";
    line +=
        pageNumber == pageCount ? std::string(" next | ") : " " + Link(PageFileName(pageNumber + 1), "next") + " | ";
    return line;
}

}  // namespace pm
