// The Modern page set: what each page says and links, from the section and the planned
// picture sizes. Validity and accessibility in browsers are proven by the end-to-end checkers.
#include "pages/modern_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pages/modern_sizes.h"
#include "pages/modern_theme_style.h"
#include "pages/modern_words.h"

namespace pm {
namespace {

// Each line gets its own "\n", so a search text may span two lines, as the doctype check below
// does.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search goes on one character after the last match, so overlapping matches count too.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Fixture of a section, a theme and the planned pictures. A test calls MakeSection first, changes
// single fields if it needs to, then hands Source() to the page functions.
class ModernPages : public ::testing::Test {
protected:
    // Index i is the same picture in section_.pictures and pictures_. The two must run in step, so
    // a test calls this once, on its fresh fixture.
    void MakeSection(int pictures, int perPage) {
        section_.name = "Beach";
        section_.caption = "Sun <&> sea";
        section_.thumbnailsPerPage = perPage;
        section_.thumbnailsAcrossPage = 4;
        pictures_.clear();
        for (int i = 0; i < pictures; ++i) {
            section_.pictures.push_back("/photos/p" + std::to_string(i) + ".jpg");
            ModernPicture picture;
            // Every third photo too small for a double of its thumbnail or screen copy.
            picture.sizes = PlanModernPicture(i % 3 == 2 ? PictureSize{300, 200} : PictureSize{4000, 3000}, 200);
            // A picture without a caption is expected to take this stem as its alt text, as in
            // alt="p32".
            picture.fileStem = "p" + std::to_string(i);
            picture.fullSizeAddress = "p" + std::to_string(i) + ".jpg";
            pictures_.push_back(picture);
        }
    }
    // Built anew on each call, so that a change to section_ or pictures_ between two calls reaches
    // the next page.
    ModernSectionSource Source(std::string_view language = "en") {
        return {section_, theme_, "http://example.org/", WordsFor(language), pictures_};
    }

    Section section_;
    Theme theme_;
    std::vector<ModernPicture> pictures_;
};

TEST_F(ModernPages, ASectionPageIsHtml5WithAGridOfItsSpan) {
    MakeSection(40, 30);
    // 40 pictures at 30 a page make two spans. Index 1 is the second and last, pictures 30 to 39.
    const std::string page = Joined(ModernSectionPageLines(Source("de"), SectionPageSpans(40, 30)[1]));
    // rfind with position 0 can match only at the very start, so this asks whether the page begins
    // with the text.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"de\">\n", 0), 0u);
    EXPECT_NE(page.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"), std::string::npos);
    EXPECT_NE(page.find("<h1>Sun &lt;&amp;&gt; sea</h1>"), std::string::npos) << "typed text is shown, not run";
    EXPECT_EQ(Count(page, "<li><a href=\"v"), 10) << "pictures 30 to 39";
    // 30 % 3 is 0, so this photo is 4000 across and has the 400 pixels that a double of a 200
    // pixel thumbnail takes.
    EXPECT_NE(page.find("<a href=\"v30.html\"><img src=\"30-t.jpg\" srcset=\"30-t.jpg 1x, 30-t2.jpg 2x\""),
              std::string::npos);
    // 32 % 3 is 2, so the photo is 300x200: the height is 200 * 200 / 300 = 133, and a double
    // would need 400 across.
    EXPECT_NE(page.find("<img src=\"32-t.jpg\" width=\"200\" height=\"133\" alt=\"p32\">"), std::string::npos)
        << "no double where the photo is too small, and no lazy loading on the first screen";
    EXPECT_NE(page.find("--pm-across:4;--pm-thumb:200px"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"index.html\" rel=\"prev\">zur"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"p2.html\" aria-current=\"page\">2</a>"), std::string::npos);
    EXPECT_EQ(page.find("rel=\"next\""), std::string::npos) << "the last page";
    EXPECT_NE(page.find("<p>Seite 2 von 2</p>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"http://example.org/\">Startseite</a>"), std::string::npos);
}

TEST_F(ModernPages, ThumbnailsPastTheFirstScreenLoadLazilyAndThumbnailsOnlyLinksNothing) {
    MakeSection(20, 30);
    std::string page = Joined(ModernSectionPageLines(Source(), SectionPageSpans(20, 30)[0]));
    // Eight lazy ones of twenty leave twelve that load at once, three rows at the four across set
    // in MakeSection.
    EXPECT_EQ(Count(page, "loading=\"lazy\""), 8);
    EXPECT_EQ(page.find("src=\"11-t.jpg\" srcset=\"11-t.jpg 1x, 11-t2.jpg 2x\" width=\"200\" height=\"150\" loading"),
              std::string::npos);
    section_.thumbnailsOnly = true;
    page = Joined(ModernSectionPageLines(Source(), SectionPageSpans(20, 30)[0]));
    EXPECT_EQ(Count(page, "v0.html"), 0);
    // With thumbnails only there is no page for a single picture, and that is told by an empty
    // list of lines, not by an error.
    EXPECT_TRUE(ModernViewerPageLines(Source(), 0).empty());
}

TEST_F(ModernPages, APicturesPageLeadsBackToThePageHoldingItAndToItsNeighbours) {
    MakeSection(40, 30);
    pictures_[31].caption = "A gull \"flying\"";
    pictures_[31].dateTaken = "04/01/27 10:11:12";
    struct Case {
        int i;
        const char* up;
        bool previous, next;
    };
    // The cases sit on the edges: the first picture, the last of page one, one on page two and the
    // last of all. Picture 29 still has a next one, because neighbours run through the whole
    // section and not just through a page.
    for (const Case c : {Case{0, "index.html", false, true}, Case{29, "index.html", true, true},
                         Case{31, "p2.html", true, true}, Case{39, "p2.html", true, false}}) {
        SCOPED_TRACE(c.i);
        const std::string page = Joined(ModernViewerPageLines(Source(), c.i));
        EXPECT_NE(page.find("<a href=\"" + std::string(c.up) + "\" data-pm-up>"), std::string::npos);
        // Comparing the find with the expected flag also catches a link that should not be there.
        EXPECT_EQ(page.find("rel=\"prev\"") != std::string::npos, c.previous);
        EXPECT_EQ(page.find("rel=\"next\"") != std::string::npos, c.next);
        // Pictures are counted from 0 in the code and from 1 on the page, so picture 39 reads "40
        // of 40".
        EXPECT_NE(page.find("<p>" + std::to_string(c.i + 1) + " of 40</p>"), std::string::npos);
        EXPECT_NE(page.find("<a href=\"p" + std::to_string(c.i) + ".jpg\">full size</a>"), std::string::npos);
    }
    const std::string page = Joined(ModernViewerPageLines(Source(), 31));
    // 31 % 3 is 1, a 4000x3000 photo: 1280 across gives 960 in height, and the large copy is the
    // photo at a half, 2000.
    EXPECT_NE(page.find("<img src=\"d31.jpg\" srcset=\"d31.jpg 1280w, d31-2x.jpg 2000w\" sizes=\"(min-width: 1320px) "
                        "1280px, 100vw\" width=\"1280\" height=\"960\" alt=\"A gull &quot;flying&quot;\">"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<p class=\"caption\">A gull &quot;flying&quot;</p>"), std::string::npos);
    EXPECT_NE(page.find("<p class=\"taken\">Taken 04/01/27 10:11:12</p>"), std::string::npos);
    // This names the next picture's screen copy, not its page.
    EXPECT_NE(page.find("data-pm-next-picture=\"d32.jpg\""), std::string::npos);
    const std::string small = Joined(ModernViewerPageLines(Source(), 32));
    EXPECT_NE(small.find("<img src=\"d32.jpg\" width=\"300\" height=\"200\" alt=\"p32\">"), std::string::npos)
        << "a small photo is shown at its own size, without a double";
}

TEST(ModernSizes, DoublesOnlyWhereThePhotoHasThePixels) {
    struct Case {
        PictureSize photo;
        // A double of width 0 means that none is made.
        int thumb, thumbHeight, doubleThumb, display, displayHeight, doubleDisplay;
    };
    // 6000 at a half is 3000 and is held to 2560, as a quarter would be only 1500. 16000 comes to
    // 2000 at an eighth, and 2000 stays whole. 1919 is one short of 1920 and 399 one short of 400,
    // so each loses that double. Heights are cut, not rounded: 200 * 9000 / 16000 = 112.5 gives
    // 112. A photo of unknown size, 0x0, gets squares and no doubles.
    for (const Case c :
         {// The large copy: the photo at a half, a quarter or an eighth while that is 1920 or
          // more across, at most 2560.
          Case{{4000, 3000}, 200, 150, 400, 1280, 960, 2000}, Case{{6000, 4000}, 200, 133, 400, 1280, 853, 2560},
          Case{{16000, 9000}, 200, 112, 400, 1280, 720, 2000}, Case{{2000, 3000}, 200, 300, 400, 1280, 1920, 2000},
          Case{{1919, 1000}, 200, 104, 400, 1280, 667, 0}, Case{{399, 300}, 200, 150, 0, 399, 300, 0},
          Case{{0, 0}, 200, 200, 0, 1280, 1280, 0}}) {
        SCOPED_TRACE(c.photo.width);
        const ModernPictureSizes s = PlanModernPicture(c.photo, 200);
        EXPECT_EQ(s.thumbnail.width, c.thumb);
        EXPECT_EQ(s.thumbnail.height, c.thumbHeight);
        EXPECT_EQ(s.doubleThumbnail.width, c.doubleThumb);
        EXPECT_EQ(s.display.width, c.display);
        EXPECT_EQ(s.display.height, c.displayHeight);
        EXPECT_EQ(s.doubleDisplay.width, c.doubleDisplay);
    }
}

TEST(ModernThemeStyle, TextThatCannotBeReadIsShownInBlackOrWhiteAndTold) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance: 1.05 / 0.05 = 21 is
    // the highest there is, and equal colours give 1, the lowest.
    EXPECT_NEAR(ContrastRatio("000000", "FFFFFF"), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio("777777", "777777"), 1.0, 0.01);
    // A colour that is not six hex digits gives 0, which no real pair of colours can reach.
    EXPECT_EQ(ContrastRatio("red", "FFFFFF"), 0);
    Theme theme;
    theme.name = "Pale";
    theme.top = {"FFFF00", "FFFFFF", "20", "EEEEEE", ""};    // white on yellow: replaced by black
    theme.middle = {"000080", "0000FF", "9", "FFFFFF", ""};  // blue on navy: replaced by white
    // Dark grey on white is about 12.6:1 and the hover grey about 5.7:1. Both pass 4.5:1, so this
    // bar keeps its colours and gets no warning.
    theme.bottom = {"FFFFFF", "333333", "12", "666666", "/themes/pale/i3.jpg"};
    const std::string style = ModernThemeStyle(theme);
    EXPECT_NE(style.find("--pm-Top-fg:#000000;"), std::string::npos) << style;
    EXPECT_NE(style.find("--pm-Middle-fg:#FFFFFF;--pm-Middle-hover:#FFFFFF;--pm-Middle-size:12px;"), std::string::npos)
        << "a size too small for a phone is raised";
    EXPECT_NE(style.find("--pm-Bottom-fg:#333333;--pm-Bottom-hover:#666666;"), std::string::npos);
    // Only the file name of the graphic goes into the style, without the theme's folder.
    EXPECT_NE(style.find("--pm-Bottom-image:url(i3.jpg);"), std::string::npos);
    const std::vector<std::string> warnings = ModernContrastWarnings(theme);
    // One warning each for Top and Middle. The check must stop the test here, since warnings[0] is
    // read next.
    ASSERT_EQ(warnings.size(), 2u);
    // White on yellow is 1.05 / 0.978 = 1.07, written with one decimal as 1.1.
    EXPECT_EQ(warnings[0],
              "The theme \"Pale\" writes its Top text in #FFFFFF on #FFFF00 (contrast 1.1:1, 4.5:1 is needed to "
              "read it): Modern pages show that text in #000000.");
}

TEST(ModernWords, ALanguageFindsItsTableAndAnyOtherGetsEnglish) {
    // The region after the hyphen and the case of the letters do not matter for the choice of
    // table.
    EXPECT_EQ(WordsFor("de-AT").language, "de");
    EXPECT_EQ(WordsFor("FR").language, "fr");
    EXPECT_EQ(WordsFor("pt").language, "en");
    EXPECT_EQ(PageOfText(WordsFor("en"), 1, 2), "Page 1 of 2");
    EXPECT_EQ(CountOfText(WordsFor("fr"), 3, 12), "3 sur 12");
}

}  // namespace
}  // namespace pm
