/*
 * Pins the file names given to pages, thumbnails, pictures and theme graphics by comparing them
 * with literal names.
 */
#include "pages/page_names.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

// Page 1 breaks the pattern, so no p1.html is expected; 10 and 100 show that longer numbers follow
// the same form.
TEST(PageFileName, FirstPageIsIndexOthersAreNumbered) {
    const struct {
        int page;
        const char* name;
    } cases[] = {{1, "index.html"}, {2, "p2.html"}, {3, "p3.html"}, {10, "p10.html"}, {100, "p100.html"}};
    for (const auto& c : cases) EXPECT_EQ(PageFileName(c.page), c.name) << c.page;
}

TEST(GeneratedFileNames, NumbersWithoutLeadingZeros) {
    EXPECT_EQ(ThumbnailFileName(0), "0-t.jpg");
    EXPECT_EQ(ThumbnailFileName(12), "12-t.jpg");
    EXPECT_EQ(SitePictureFileName(0), "p0.jpg");
    EXPECT_EQ(SitePictureFileName(12), "p12.jpg");
    EXPECT_EQ(IndexPictureFileName(1), "idx1.jpg");
    EXPECT_EQ(IndexPictureFileName(11), "idx11.jpg");
    EXPECT_EQ(ThemeGraphicFileName(1), "i1.jpg");
    EXPECT_EQ(ThemeGraphicFileName(3), "i3.jpg");
}

}  // namespace
}  // namespace pm
