/*
 * Generates section pages into a temporary folder, reads them back and compares them line by line
 * with an expected page. ExpectedPage holds what may differ between pages, and Lines turns it into
 * the full text, so a test sets just the fields its case changes. One test compares a whole page
 * with literal text and then with Lines, which ties that builder to something it did not make
 * itself. The remaining tests cover single-page variants, paging over several files, leftovers of
 * earlier builds, line breaks in texts, a page written on its own and a folder that is missing.
 */
#include "pages/section_page.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "support/expected_page_head.h"
#include "support/page_lines.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using test::DistinctTheme;
using test::ExpectLines;
using test::ReadPageLines;
using test::TempFolder;

// A section page as it should read, in the fixture theme, built line by line from its
// layout: what differs between the cases is given here, the rest is literal.
struct ExpectedPage {
    // The caption as it must stand in the page, with characters beyond ASCII already turned into
    // references.
    std::string caption = "Holidays";
    // Goes only into the title. A case for another page must set the navigation to match.
    int pageNumber = 1;
    std::vector<std::string> metaTags;
    // When set, the page is expected to name i1.jpg in the caption bar, and with middleGraphic
    // i2.jpg in the navigation bar.
    bool topGraphic = false;
    bool middleGraphic = false;
    // Expected twice on the page, in the bar at the top and again below the grid. The default is
    // that of a section with a single page and no home link.
    std::string navigation = " | <a href=\"../index.html\">index</a> | Page 1 of 1 |";
    std::string header;  // empty: no header
    std::string footer;  // empty: no footer
    // Columns times thumbnail width plus 2, here 3 * (200 + 2). It has 64 bits because the case
    // with the largest numbers reaches 2^62 - 1.
    std::int64_t gridWidth = 606;
    std::vector<std::vector<std::string>> rows;  // the thumbnail cells, row by row
};

// Puts the page together from top to bottom: head, the two bars, header, grid, navigation, footer
// and closing line. Each entry is one line of the file without its line end, so the way markup is
// split over entries is part of what is tested.
std::vector<std::string> Lines(const ExpectedPage& e) {
    std::vector<std::string> l = test::ExpectedPageHead(
        e.caption + ": page" + std::to_string(e.pageNumber), 3, e.metaTags,
        {".stylex {font-size: 10px; font-family: Verdana, Arial, Helvetica, sans-serif; color=#000000;}"});
    // An empty graphic name stands for a bar without one.
    const std::vector<std::string> bars = test::ExpectedPageBars(
        test::FullWidthTable(), e.topGraphic ? "i1.jpg" : "", e.caption, e.middleGraphic ? "i2.jpg" : "", e.navigation);
    l.insert(l.end(), bars.begin(), bars.end());
    // In the literal page below, this table has two spaces after its width where the tables of the
    // bars have one. The argument asks for that form.
    l.push_back(test::FullWidthTable(true));
    // Appends to l at the place where it is called. Without a text there is one blank row, written
    // over three lines. With a text there is a blank row on a single line above and below it, so
    // the two forms differ in their line breaks as well as in their content.
    auto optionalText = [&l](const std::string& text) {
        if (text.empty()) {
            l.insert(l.end(), {"<tr>", "<td>&nbsp;</td>", "</tr>"});
        } else {
            l.insert(l.end(),
                     {"<tr><td>&nbsp;</td></tr>", "<tr align=\"center\">",
                      "<td><span class=\"style3\">" + text + "</span></td>", "</tr>", "<tr><td>&nbsp;</td></tr>"});
        }
    };
    optionalText(e.header);
    l.push_back("</table>");
    l.push_back("<table width=\"" + std::to_string(e.gridWidth) +
                "\" align=\"center\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
    // With no rows the grid's opening tag is followed directly by its closing tag, as on the page
    // of an empty section.
    for (const auto& row : e.rows) {
        l.push_back("<tr>");
        l.insert(l.end(), row.begin(), row.end());
        l.push_back("</tr>");
    }
    // The first entry closes the grid. The table opened next stays open through the footer and the
    // closing credit.
    l.insert(l.end(), {"</table>", "<table width=\"100%\"  border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "<tr>",
                       "<td>&nbsp;</td>", "</tr>", "<tr>", "<td>&nbsp;</td>", "</tr>", "<tr align=\"center\">",
                       "<td><span class=\"style3\">" + e.navigation + "</span></td>", "</tr>"});
    optionalText(e.footer);
    l.insert(l.end(), {"<tr>", "<td>&nbsp;</td>", "</tr>", "<tr align=\"right\">",
                       "<td><span class=\"stylex\">Generated with <a "
                       "href=\"http://www.pelmora.net/pelmora/index.htm\">Pelmora</a>.</span></td>",
                       "</tr>", "</table>", "</body>", "</html>"});
    return l;
}

// Cell of the site form: the thumbnail links to the picture beside the page. The number counts
// through the whole section, so page two of a section at 30 a page starts with p30.jpg. The cell
// stays 202 wide even in the cases that set another thumbnail width, as only the width of the grid
// follows that setting.
std::string SiteCell(int i) {
    return "<td width=\"202\"><a href=\"p" + std::to_string(i) + ".jpg\"><img src=\"" + std::to_string(i) +
           "-t.jpg\" border=\"0\"></a></td>";
}
// Cell without a link, the same in site and preview form when a section shows thumbnails only.
std::string PlainCell(int i) {
    return "<td width=\"202\"><img src=\"" + std::to_string(i) + "-t.jpg\" border=\"0\"></td>";
}
// Cell of the preview form. The address is given as it must stand in the page, with its special
// characters already encoded.
std::string PreviewCell(int i, const std::string& address) {
    return "<td width=\"202\"><a href=\"" + address + "\"><img src=\"" + std::to_string(i) +
           "-t.jpg\" border=\"0\"></a></td>";
}

// Site-form cells of pictures first to last, across to a row.
std::vector<std::vector<std::string>> SiteRows(int first, int last, int across) {
    // Pictures 0 to 6 at three across give rows of 3, 3 and 1. A last below first gives no rows,
    // which the empty page written as {0, -1} relies on.
    std::vector<std::vector<std::string>> rows;
    for (int i = first; i <= last; ++i) {
        // Counted from first, not from 0, so each page begins with a row of its own whatever its
        // first picture is.
        if ((i - first) % across == 0) rows.emplace_back();
        rows.back().push_back(SiteCell(i));
    }
    return rows;
}

// Everything not set here stays at the defaults of Section, and the expectations rest on them:
// three across, thumbnails 200 wide, 30 to a page. The paths are only names, no picture file is
// made.
Section SectionWith(int pictures) {
    Section section;
    section.name = "Holidays";
    section.caption = "Holidays";
    for (int i = 0; i < pictures; ++i) section.pictures.push_back("/photos/img" + std::to_string(i) + ".jpg");
    return section;
}

class SectionPageTest : public testing::Test {
protected:
    TempFolder folder;
    // Each bar has colours of its own in this theme, such as A1A1A1, A2A2A2 and A3A3A3 for the
    // backgrounds, so a colour taken from the wrong bar does not go unnoticed.
    Theme theme = DistinctTheme();
};

// One page written out in full, every line as it stands, so that the builder of the
// other cases rests on something literal.
TEST_F(SectionPageTest, EmptySectionPageLiterally) {
    Section section = SectionWith(0);
    // The empty string means no home link, and true asks for the site form.
    auto files = GenerateSectionPages({section, theme, ""}, folder.path(), true);
    // A section without pictures still gets its first page.
    ASSERT_EQ(files, std::vector<fs::path>{folder / "index.html"});
    // Compared as raw text, so the CRLF at the end of each line counts too.
    const std::string expected =
        "<html>\r\n<head>\r\n<title>Holidays: page1</title>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
        "<style type=\"text/css\">\r\n<!--\r\n"
        "A:link {color:#B2B2B2; text-decoration: none}\r\n"
        "A:visited {color:#B2B2B2; text-decoration: none}\r\n"
        "A:hover {color:#C2C2C2; text-decoration: underline}\r\n"
        "A:active {color:#B2B2B2; text-decoration: none}\r\n"
        "A.bot:link {color:#B3B3B3; text-decoration: none}\r\n"
        "A.bot:visited {color:#B3B3B3; text-decoration: none}\r\n"
        "A.bot:hover {color:#C3C3C3; text-decoration: underline}\r\n"
        "A.bot:active {color:#B3B3B3; text-decoration: none}\r\n"
        "body {margin-left: 0px; margin-top: 0px;}\r\n"
        ".style1 {font-size: 21px; font-family: Verdana, Arial, Helvetica, sans-serif; color=#B1B1B1;}\r\n"
        ".style2 {font-size: 12px; font-family: Verdana, Arial, Helvetica, sans-serif; color=#B2B2B2;}\r\n"
        ".style3 {font-size: 9px; font-family: Verdana, Arial, Helvetica, sans-serif; color=#B3B3B3;}\r\n"
        ".stylex {font-size: 10px; font-family: Verdana, Arial, Helvetica, sans-serif; color=#000000;}\r\n"
        "-->\r\n</style>\r\n</head>\r\n<body bgcolor=\"#A3A3A3\">\r\n"
        "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n<tr>\r\n"
        "<td bgcolor=\"#A1A1A1\"><span class=\"style1\">Holidays</span></td>\r\n</tr>\r\n</table>\r\n"
        "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n<tr>\r\n"
        "<td bgcolor=\"#A2A2A2\"><span class=\"style2\"> | <a href=\"../index.html\">index</a> | Page 1 of 1 "
        "|</span></td>\r\n</tr>\r\n</table>\r\n"
        "<table width=\"100%\"  border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
        "<tr>\r\n<td>&nbsp;</td>\r\n</tr>\r\n</table>\r\n"
        "<table width=\"606\" align=\"center\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n</table>\r\n"
        "<table width=\"100%\"  border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
        "<tr>\r\n<td>&nbsp;</td>\r\n</tr>\r\n<tr>\r\n<td>&nbsp;</td>\r\n</tr>\r\n"
        "<tr align=\"center\">\r\n"
        "<td><span class=\"style3\"> | <a href=\"../index.html\">index</a> | Page 1 of 1 |</span></td>\r\n</tr>\r\n"
        "<tr>\r\n<td>&nbsp;</td>\r\n</tr>\r\n"
        "<tr>\r\n<td>&nbsp;</td>\r\n</tr>\r\n"
        "<tr align=\"right\">\r\n"
        "<td><span class=\"stylex\">Generated with <a href=\"http://www.pelmora.net/pelmora/index.htm\">Pelmora</a>."
        "</span></td>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>\r\n";
    EXPECT_EQ(test::ReadText(folder / "index.html"), expected);
    // The same file against the builder. If this fails while the check above passes, it is Lines
    // that has moved away from the page.
    ExpectLines(ReadPageLines(folder / "index.html"), Lines(ExpectedPage{}));
}

// One page of a section in site form, with what each case changes.
struct PageCase {
    const char* what;
    // A plain function pointer, so only lambdas without captures fit. That is why the home link
    // case spells the address out again and does not use the local home.
    void (*prepare)(Section&, Theme&, std::string& homeLink);
    bool siteLinks;
    ExpectedPage expected;
};

TEST_F(SectionPageTest, OnePageCases) {
    const std::string home = "http://example.org/~me/";
    // The expected pages are made by lambdas called on the spot. Each starts from a default
    // ExpectedPage, so the fields it sets are exactly what its case changes.
    const PageCase cases[] = {
        {"seven pictures three across", [](Section& s, Theme&, std::string&) { s = SectionWith(7); }, true,
         [] {
             ExpectedPage e;
             // The last row holds picture 6 alone and is not filled up with empty cells.
             e.rows = SiteRows(0, 6, 3);
             return e;
         }()},
        {"home link",
         [](Section& s, Theme&, std::string& h) {
             s = SectionWith(1);
             h = "http://example.org/~me/";
         },
         true,
         [&] {
             ExpectedPage e;
             // The home link comes before the index link. With an empty home link it is left out
             // together with its separator.
             e.navigation =
                 " | <a href=\"" + home + "\">home</a> | <a href=\"../index.html\">index</a> | Page 1 of 1 |";
             e.rows = SiteRows(0, 0, 3);
             return e;
         }()},
        {"header, footer and meta tags",
         [](Section& s, Theme&, std::string&) {
             s = SectionWith(2);
             s.showPageHeader = true;
             s.pageHeaderText = "Top words";
             s.showPageFooter = true;
             s.pageFooterText = "Bottom <i>words</i>";
             s.metaTags = {"<meta name=\"keywords\" content=\"sea, sand\">", "<meta name=\"author\" content=\"Me\">"};
         },
         true,
         [] {
             ExpectedPage e;
             e.header = "Top words";
             // Markup typed into the footer reaches the page as it is, not escaped.
             e.footer = "Bottom <i>words</i>";
             e.metaTags = {"<meta name=\"keywords\" content=\"sea, sand\">", "<meta name=\"author\" content=\"Me\">"};
             e.rows = SiteRows(0, 1, 3);
             return e;
         }()},
        {"texts kept while their switches are off",
         [](Section& s, Theme&, std::string&) {
             // The switches for header and footer are not turned on here, so the page must equal
             // the default one with its two blank rows.
             s = SectionWith(0);
             s.pageHeaderText = "hidden";
             s.pageFooterText = "hidden";
         },
         true, ExpectedPage{}},
        {"bar graphics",
         [](Section& s, Theme& t, std::string&) {
             s = SectionWith(0);
             t.top.graphic = "/themes/Sky/i1.jpg";
             t.middle.graphic = "/themes/Sky/i2.jpg";
             t.bottom.graphic = "/themes/Sky/i3.jpg";
         },
         true,
         [] {
             ExpectedPage e;
             // The theme has a graphic for the bottom bar as well, but the expected page has no
             // place for it: a section page shows only the first two.
             e.topGraphic = e.middleGraphic = true;
             return e;
         }()},
        {"navigation bar graphic only",
         [](Section& s, Theme& t, std::string&) {
             s = SectionWith(0);
             t.middle.graphic = "/themes/Sky/i2.jpg";
         },
         true,
         [] {
             ExpectedPage e;
             e.middleGraphic = true;
             return e;
         }()},
        {"thumbnails only, site form",
         [](Section& s, Theme&, std::string&) {
             s = SectionWith(4);
             s.thumbnailsOnly = true;
         },
         true,
         [] {
             ExpectedPage e;
             // Four pictures fill a row of three and begin a second one. None of them has a link.
             e.rows = {{PlainCell(0), PlainCell(1), PlainCell(2)}, {PlainCell(3)}};
             return e;
         }()},
        {"thumbnails only, preview form",
         [](Section& s, Theme&, std::string&) {
             s = SectionWith(2);
             s.thumbnailsOnly = true;
         },
         false,
         [] {
             ExpectedPage e;
             e.rows = {{PlainCell(0), PlainCell(1)}};
             return e;
         }()},
        {"preview form links to the pictures' own files",
         [](Section& s, Theme&, std::string&) {
             s = SectionWith(0);
             s.pictures = {"/photos/My Pictures/a.jpg", "/photos/100%/b#1?.jpg", "/photos/The \"best\"/c.jpg"};
         },
         false,
         [] {
             ExpectedPage e;
             // In a file address "%" becomes %25, "#" %23, "?" %3F and the double quote %22, while
             // spaces and slashes stay as they are. An unencoded "#" or "?" would end the path for
             // a browser, and a quote would end the attribute.
             e.rows = {{PreviewCell(0, "file:///photos/My Pictures/a.jpg"),
                        PreviewCell(1, "file:///photos/100%25/b%231%3F.jpg"),
                        PreviewCell(2, "file:///photos/The %22best%22/c.jpg")}};
             return e;
         }()},
        {"a caption holding markup",
         [](Section& s, Theme&, std::string&) {
             s = SectionWith(0);
             s.caption = "<b>Summer</b> & sea";
         },
         true,
         [] {
             ExpectedPage e;
             // Neither the tags nor the "&" are escaped on these pages. The Modern pages do the
             // opposite and show typed text literally.
             e.caption = "<b>Summer</b> & sea";
             return e;
         }()},
        {"a caption beyond ASCII",
         [](Section& s, Theme&, std::string&) {
             s = SectionWith(0);
             s.caption = "\xC3\x89t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\x8A";  // "Été € 🌊"
         },
         true,
         [] {
             ExpectedPage e;
             // The page declares iso-8859-1, so characters beyond ASCII are written as decimal
             // references to their code points: U+00C9 is 201, U+20AC is 8364. The four bytes of
             // the wave are one code point, U+1F30A, and give one reference, 127754.
             e.caption = "&#201;t&#233; &#8364; &#127754;";
             return e;
         }()},
        {"one across at the narrowest width",
         [](Section& s, Theme&, std::string&) {
             s = SectionWith(2);
             s.thumbnailsAcrossPage = 1;
             s.thumbnailWidth = 50;
         },
         true,
         [] {
             ExpectedPage e;
             // 1 * (50 + 2).
             e.gridWidth = 52;
             e.rows = SiteRows(0, 1, 1);
             return e;
         }()},
        {"no columns, from a damaged album file: one across",
         [](Section& s, Theme&, std::string&) {
             s = SectionWith(2);
             s.thumbnailsAcrossPage = 0;
         },
         true,
         [] {
             ExpectedPage e;
             // Zero columns count as one, 1 * (200 + 2), so neither the width nor the splitting
             // into rows works with 0.
             e.gridWidth = 202;
             e.rows = SiteRows(0, 1, 1);
             return e;
         }()},
        {"ten across at the widest width",
         [](Section& s, Theme&, std::string&) {
             s = SectionWith(11);
             s.thumbnailsAcrossPage = 10;
             s.thumbnailWidth = 600;
         },
         true,
         [] {
             ExpectedPage e;
             // 10 * (600 + 2). The eleventh picture then starts a second row.
             e.gridWidth = 6020;
             e.rows = SiteRows(0, 10, 10);
             return e;
         }()},
        {"the largest numbers a section never shown may hold",
         [](Section& s, Theme&, std::string&) {
             s = SectionWith(3);
             s.thumbnailsAcrossPage = INT_MAX;
             s.thumbnailWidth = INT_MAX;
         },
         true,
         [] {
             ExpectedPage e;
             e.gridWidth = 4611686018427387903;  // (2^31 - 1)^2 + 2 (2^31 - 1)
             // Three across stands in for the huge number of columns here, as both put three
             // pictures into a single row.
             e.rows = SiteRows(0, 2, 3);
             return e;
         }()},
    };
    // The cases share one folder, and each writes its index.html over that of the case before.
    // This works because no case has more than the 30 pictures of one page.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Section section;
        // A copy for each case, so that graphics set in one do not show up in the next.
        Theme caseTheme = theme;
        std::string homeLink;
        c.prepare(section, caseTheme, homeLink);
        GenerateSectionPages({section, caseTheme, homeLink}, folder.path(), c.siteLinks);
        ExpectLines(ReadPageLines(folder / "index.html"), Lines(c.expected));
    }
}

// The pages a section of N pictures at 30 a page is written as, each page in full.
TEST_F(SectionPageTest, PagingOverFiles) {
    const struct {
        int pictures;
        // Both ends are included, and {0, -1} is a page with no pictures.
        std::vector<std::pair<int, int>> pages;  // first and last picture of each page
    } cases[] = {
        {0, {{0, -1}}},
        {30, {{0, 29}}},
        {31, {{0, 29}, {30, 30}}},
        {45, {{0, 29}, {30, 44}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictures << " pictures");
        // A folder of its own for each case, since the files in it are counted at the end.
        TempFolder out;
        Section section = SectionWith(c.pictures);
        auto files = GenerateSectionPages({section, theme, ""}, out.path(), true);
        const int count = static_cast<int>(c.pages.size());
        ASSERT_EQ(files.size(), c.pages.size());
        for (int k = 1; k <= count; ++k) {
            // The first page is index.html and later ones carry their number, so there is no
            // p1.html.
            const fs::path file = out / (k == 1 ? std::string("index.html") : "p" + std::to_string(k) + ".html");
            // The returned paths must come in page order.
            EXPECT_EQ(files[static_cast<std::size_t>(k - 1)], file);
            ExpectedPage e;
            e.pageNumber = k;
            e.rows = SiteRows(c.pages[static_cast<std::size_t>(k - 1)].first,
                              c.pages[static_cast<std::size_t>(k - 1)].second, 3);
            // A section of one page keeps the default "Page 1 of 1". With two pages the current
            // number is bold and not a link, and "back" on the first page and "next" on the last
            // are plain words.
            if (count == 2) {
                e.navigation = k == 1 ? " | <a href=\"../index.html\">index</a> | back - <b>1</b> <a "
                                        "href=\"p2.html\">2</a>  -  <a href=\"p2.html\">next</a> | "
                                      : " | <a href=\"../index.html\">index</a> | <a href=\"index.html\">back</a> - <a "
                                        "href=\"index.html\">1</a> <b>2</b>  -  next | ";
            }
            ExpectLines(ReadPageLines(file), Lines(e));
        }
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(out.path())) ++entries;
        EXPECT_EQ(entries, c.pages.size()) << "only the pages are written";
    }
}

// Seven pictures at three a page make pages of 3, 3 and 1. The second holds pictures 3 to 5 in
// rows of two and one, and as a middle page it has links on both "back" and "next".
TEST_F(SectionPageTest, PageTwoOfThreeInPreviewForm) {
    Section section = SectionWith(7);
    section.thumbnailsPerPage = 3;
    section.thumbnailsAcrossPage = 2;
    GenerateSectionPages({section, theme, "../../home.html"}, folder.path(), false);
    ExpectedPage e;
    e.pageNumber = 2;
    // 2 * (200 + 2).
    e.gridWidth = 404;
    // The relative home link is expected just as it was given. Links between pages are the same in
    // preview form as in site form, only those of the pictures differ.
    e.navigation =
        " | <a href=\"../../home.html\">home</a> | <a href=\"../index.html\">index</a> | <a "
        "href=\"index.html\">back</a> "
        "- <a href=\"index.html\">1</a> <b>2</b> <a href=\"p3.html\">3</a>  -  <a href=\"p3.html\">next</a> | ";
    e.rows = {{PreviewCell(3, "file:///photos/img3.jpg"), PreviewCell(4, "file:///photos/img4.jpg")},
              {PreviewCell(5, "file:///photos/img5.jpg")}};
    ExpectLines(ReadPageLines(folder / "p2.html"), Lines(e));
    EXPECT_TRUE(fs::exists(folder / "p3.html"));
    EXPECT_FALSE(fs::exists(folder / "p4.html"));
}

// 31 pictures need two pages, so p3.html is not part of this build and must keep its text, while
// index.html is written anew. Generating does not clear the folder.
TEST_F(SectionPageTest, LeftoverPagesOfAnEarlierBuildStay) {
    test::WriteText(folder / "p3.html", "from before");
    test::WriteText(folder / "index.html", "from before");
    Section section = SectionWith(31);
    GenerateSectionPages({section, theme, ""}, folder.path(), true);
    EXPECT_EQ(test::ReadText(folder / "p3.html"), "from before");
    EXPECT_NE(test::ReadText(folder / "index.html"), "from before");
}

TEST_F(SectionPageTest, LineBreaksInTextsStayOnTheirLine) {
    Section section = SectionWith(0);
    section.caption = "two\nlines";
    section.showPageHeader = true;
    // A CR LF pair becomes one space, not two, and a lone CR or LF becomes one as well.
    // "a\r\nb\rc" thus reads "a b c".
    section.pageHeaderText = "a\r\nb\rc";
    GenerateSectionPages({section, theme, ""}, folder.path(), true);
    ExpectedPage e;
    e.caption = "two lines";
    e.header = "a b c";
    ExpectLines(ReadPageLines(folder / "index.html"), Lines(e));
}

TEST_F(SectionPageTest, GeneratePageWritesTheGivenSpanToTheGivenFile) {
    Section section = SectionWith(10);
    // The span says page 4 of 4 with pictures 9 to 9, and that is followed even though ten
    // pictures at 30 a page would make one page. The section does not ask for thumbnails only, so
    // the cell without a link comes from the flags of this call.
    GeneratePage({section, theme, ""}, PageSpan{4, 4, 9, 9}, folder / "last.html", true, true);
    ExpectedPage e;
    e.pageNumber = 4;
    // The links follow the page numbers of the span and not the file written to, which is
    // last.html here.
    e.navigation =
        " | <a href=\"../index.html\">index</a> | <a href=\"p3.html\">back</a> - <a href=\"index.html\">1</a> "
        "<a href=\"p2.html\">2</a> <a href=\"p3.html\">3</a> <b>4</b>  -  next | ";
    e.rows = {{PlainCell(9)}};
    ExpectLines(ReadPageLines(folder / "last.html"), Lines(e));
}

TEST_F(SectionPageTest, AnUnwritablePageIsAnErrorNamingTheFile) {
    Section section = SectionWith(1);
    // The folder is not made by the generator, so writing the first page into it has to fail.
    const fs::path missing = folder / "no such folder";
    try {
        GenerateSectionPages({section, theme, ""}, missing, true);
        FAIL() << "no error";
    } catch (const Error& e) {
        // The message must hold the full path of the page, not only that of the folder.
        EXPECT_NE(std::string(e.what()).find((missing / "index.html").string()), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace pm
