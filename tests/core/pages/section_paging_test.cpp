/*
 * Checks the arithmetic that divides a section's pictures into pages, and the navigation text
 * shown on each page. Both are tested on plain numbers and strings, without writing any file. Page
 * numbers start at 1 and picture numbers at 0.
 */
#include "pages/section_paging.h"

#include <gtest/gtest.h>

#include <climits>

namespace pm {
namespace {

struct SpanCase {
    int pictures;
    int perPage;
    std::vector<PageSpan> spans;
};

TEST(SectionPageSpans, SpreadsPicturesOverPages) {
    // A span reads page count, page number, first and last picture, both ends included. For 31 at
    // 30, page 1 holds 0 to 29 and page 2 only picture 30. No pictures still give one page, whose
    // last is -1, one before its first.
    const SpanCase cases[] = {
        {0, 30, {{1, 1, 0, -1}}},
        {1, 30, {{1, 1, 0, 0}}},
        {30, 30, {{1, 1, 0, 29}}},
        {31, 30, {{2, 1, 0, 29}, {2, 2, 30, 30}}},
        {45, 30, {{2, 1, 0, 29}, {2, 2, 30, 44}}},
        {60, 30, {{2, 1, 0, 29}, {2, 2, 30, 59}}},
        {7, 3, {{3, 1, 0, 2}, {3, 2, 3, 5}, {3, 3, 6, 6}}},
        {3, 1, {{3, 1, 0, 0}, {3, 2, 1, 1}, {3, 3, 2, 2}}},
        {100, 100, {{1, 1, 0, 99}}},
        // A count per page of 0 from a damaged album file is taken as 1.
        {2, 0, {{2, 1, 0, 0}, {2, 2, 1, 1}}},
        // Counts where pictures + per page passes the largest int.
        {INT_MAX, INT_MAX - 1, {{2, 1, 0, INT_MAX - 2}, {2, 2, INT_MAX - 1, INT_MAX - 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictures << " pictures at " << c.perPage << " a page");
        auto spans = SectionPageSpans(c.pictures, c.perPage);
        // The loop indexes the expected spans by the length of the result, so a different length
        // must end the test here.
        ASSERT_EQ(spans.size(), c.spans.size());
        for (std::size_t k = 0; k < spans.size(); ++k) {
            EXPECT_EQ(spans[k].pageCount, c.spans[k].pageCount) << "page " << k + 1;
            EXPECT_EQ(spans[k].pageNumber, c.spans[k].pageNumber) << "page " << k + 1;
            EXPECT_EQ(spans[k].firstPicture, c.spans[k].firstPicture) << "page " << k + 1;
            EXPECT_EQ(spans[k].lastPicture, c.spans[k].lastPicture) << "page " << k + 1;
        }
    }
}

// A single page has neither back nor next. Otherwise the current number is bold, and back on the
// first page and next on the last lose their links. The longer form ends with a space after its
// bar, the single page form does not.
TEST(NavigationLine, Lines) {
    const struct {
        int count, page;
        const char* home;
        const char* line;
    } cases[] = {
        {1, 1, "", " | <a href=\"../index.html\">index</a> | Page 1 of 1 |"},
        {1, 1, "http://example.org/",
         " | <a href=\"http://example.org/\">home</a> | <a href=\"../index.html\">index</a> | Page 1 of 1 |"},
        {3, 2, "",
         " | <a href=\"../index.html\">index</a> | <a href=\"index.html\">back</a> - <a href=\"index.html\">1</a> "
         "<b>2</b> <a href=\"p3.html\">3</a>  -  <a href=\"p3.html\">next</a> | "},
        {3, 1, "",
         " | <a href=\"../index.html\">index</a> | back - <b>1</b> <a href=\"p2.html\">2</a> "
         "<a href=\"p3.html\">3</a>  -  <a href=\"p2.html\">next</a> | "},
        {3, 3, "h.html",
         " | <a href=\"h.html\">home</a> | <a href=\"../index.html\">index</a> | <a href=\"p2.html\">back</a> - "
         "<a href=\"index.html\">1</a> <a href=\"p2.html\">2</a> <b>3</b>  -  next | "},
        {2, 2, "",
         " | <a href=\"../index.html\">index</a> | <a href=\"index.html\">back</a> - <a href=\"index.html\">1</a> "
         "<b>2</b>  -  next | "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NavigationLine(c.count, c.page, c.home), c.line) << c.page << " of " << c.count;
}

TEST(NavigationLine, IsMadeOfTheListedPartsForPageTwoOfThree) {
    // Each number brings its own trailing space, so two spaces stand before the dash; two more
    // follow it, one from each neighbour.
    const std::string parts[] = {
        " | <a href=\"../index.html\">index</a>",
        " | <a href=\"index.html\">back</a> - ",
        "<a href=\"index.html\">1</a> ",
        "<b>2</b> ",
        "<a href=\"p3.html\">3</a> ",
        " - ",
        " <a href=\"p3.html\">next</a> | ",
    };
    std::string joined;
    for (const auto& p : parts) joined += p;
    EXPECT_EQ(NavigationLine(3, 2, ""), joined);
}

}  // namespace
}  // namespace pm
