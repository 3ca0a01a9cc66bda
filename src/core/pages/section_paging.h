#pragma once
// How a section's pictures are spread over its pages, and the navigation line that
// leads from page to page.
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// One page of a section: its number among PageCount pages and the 0-based positions of
// its first and last picture in the section, both included (LastPicture is
// FirstPicture - 1 on the one page of a section without pictures).
struct PageSpan {
    int pageCount = 1;
    int pageNumber = 1;
    int firstPicture = 0;
    int lastPicture = -1;
};

// The pages of a section of pictureCount pictures at picturesPerPage a page: always at
// least one. A count per page below 1 (a damaged album file) is taken as 1.
std::vector<PageSpan> SectionPageSpans(int pictureCount, int picturesPerPage);

// The navigation line of page pageNumber of pageCount: home (when homeLink is not
// empty), the album index one folder up, back, every page number, next.
std::string NavigationLine(int pageCount, int pageNumber, std::string_view homeLink);

}  // namespace pm
