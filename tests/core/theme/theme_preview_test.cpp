// The two theme preview pages, line by line, and where they are written.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "support/expected_page_head.h"
#include "support/page_lines.h"
#include "theme/theme_preview.h"
#include "theme_test_folder.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Builds the expected lines of the section preview and the index preview, has both pages written
// for a theme, and compares the files with those lines. This helper takes a theme with distinct
// settings and gives it a folder name, which decides where its pages land. Each test first sets up
// a ThemeAppFolder, which makes its temporary folder the application folder until it is destroyed,
// so it must be alive while pages are written and paths worked out. The folder a page goes into
// has to exist before the write.
Theme PreviewTheme(const std::string& folder) {
    Theme theme = test::DistinctTheme();
    theme.folder = folder;
    return theme;
}

// more must not be lines itself, because inserting a vector's own range into it is undefined.
// Braced lists at the calls become temporary vectors.
void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// top and middle are picture addresses as the page should spell them, empty for no picture. The
// page poses as page 2 of 3: the 2 is bold and unlinked, and every link leads back to
// preview.html, so the preview has no dead links.
std::vector<std::string> ExpectedSectionPreview(const std::string& top, const std::string& middle) {
    std::vector<std::string> lines = test::ExpectedPageHead("Theme Preview", 2);
    Append(lines, test::ExpectedPageBars(test::FullWidthTable(), top, "Theme Preview", middle,
                                         " | <a href=\"preview.html\">home</a> | <a href=\"preview.html\">index</a> | "
                                         "<a href=\"preview.html\">back</a> - <a href=\"preview.html\">1</a> <b>2</b> "
                                         "<a href=\"preview.html\">3</a> - <a href=\"preview.html\">next</a>"));
    Append(lines, {
                      test::FullWidthTable(true),
                      "<tr>",
                      "<td >&nbsp;</td>",
                      "</tr>",
                      "</table>",
                      "<table width=\"806\" align=\"center\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
                      "</table>",
                      "</body>",
                      "</html>",
                  });
    return lines;
}

std::vector<std::string> ExpectedIndexPreview(const std::string& top, const std::string& middle, const fs::path& appDir,
                                              const std::string& folder) {
    std::vector<std::string> lines = test::ExpectedPageHead("Index Theme Preview", 3);
    Append(lines, test::ExpectedPageBars(test::FullWidthTable(true), top, "Theme Preview", middle,
                                         " | <a href=\"indexpreview.html\">home</a> | "
                                         "<a href=\"indexpreview.html\">index</a> |"));
    Append(lines, {test::FullWidthTable(true), "<tr>", "<td >&nbsp;</td>", "</tr>", "</table>"});
    const std::string link = "file://" + (appDir / "themes" / folder / "indexpreview.html").string();
    // The three sample entries differ only in their picture, itp1.jpg to itp3.jpg; text and link
    // are the same.
    for (const char* n : {"1", "2", "3"}) {
        Append(lines, {
                          "<table width=\"600\"  border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">",
                          "<tr>",
                          "<td width=\"200\"><img src=\"file://" + (appDir / "data").string() + "/itp" + n +
                              ".jpg\" width=\"200\" height=\"160\"></td>",
                          "<td width=\"2\">&nbsp;</td>",
                          "<td width=\"400\"><span class=\"style3\"><a class=\"bot\" href=\"" + link +
                              "\">This an index preview, for this theme.</a></span></td>",
                          "</tr>",
                          "<tr>",
                          "<td colspan=\"3\">&nbsp;</td>",
                          "</tr>",
                          "</table>",
                      });
    }
    Append(lines, {"</body>", "</html>"});
    return lines;
}

TEST(ThemePreview, SectionPreviewWithoutPictures) {
    test::ThemeAppFolder app;
    fs::create_directory(app.Themes() / "Sky");
    WriteThemePreview(PreviewTheme("Sky"));
    test::ExpectLines(test::ReadPageLines(app.Themes() / "Sky" / "preview.html"), ExpectedSectionPreview("", ""));
}

TEST(ThemePreview, SectionPreviewWithPictures) {
    test::ThemeAppFolder app;
    fs::create_directory(app.Themes() / "Sky");
    Theme theme = PreviewTheme("Sky");
    theme.top.graphic = "/photo/themes/Sky/i1.jpg";
    // A bare # would start the fragment part of an address and cut the file name short, so it must
    // come out as %23. The spaces are expected unchanged.
    theme.middle.graphic = "/photo/my #1 bar.jpg";
    theme.bottom.graphic = "/photo/themes/Sky/i3.jpg";  // the body's picture is not shown on a preview
    WriteThemePreview(theme);
    test::ExpectLines(test::ReadPageLines(app.Themes() / "Sky" / "preview.html"),
                      ExpectedSectionPreview("file:///photo/themes/Sky/i1.jpg", "file:///photo/my %231 bar.jpg"));
}

TEST(ThemePreview, IndexPreviewWithoutPictures) {
    test::ThemeAppFolder app;
    fs::create_directory(app.Themes() / "Sky");
    WriteIndexThemePreview(PreviewTheme("Sky"));
    const std::vector<std::string> lines = test::ReadPageLines(app.Themes() / "Sky" / "indexpreview.html");
    test::ExpectLines(lines, ExpectedIndexPreview("", "", app.path(), "Sky"));
    // The entries are repeated three times, so closing tags written along with each entry would
    // show up here as more than one.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "</body>"), 1);
}

TEST(ThemePreview, IndexPreviewWithPictures) {
    test::ThemeAppFolder app;
    fs::create_directory(app.Themes() / "Sky");
    Theme theme = PreviewTheme("Sky");
    theme.top.graphic = "/photo/top.jpg";
    theme.middle.graphic = "/photo/bar.jpg";
    WriteIndexThemePreview(theme);
    test::ExpectLines(test::ReadPageLines(app.Themes() / "Sky" / "indexpreview.html"),
                      ExpectedIndexPreview("file:///photo/top.jpg", "file:///photo/bar.jpg", app.path(), "Sky"));
}

TEST(ThemePreview, TheUnsavedThemeIsPreviewedInPmtheme) {
    test::ThemeAppFolder app;
    // Like a theme's own folder, pmtheme has to be there already. The folder name "$zorva" sends
    // both pages into it, and no themes/$zorva may appear as a side effect.
    fs::create_directory(app.path() / "pmtheme");
    const Theme theme = PreviewTheme("$zorva");
    WriteThemePreview(theme);
    WriteIndexThemePreview(theme);
    EXPECT_EQ(ThemePreviewPath(theme), app.path() / "pmtheme" / "preview.html");
    EXPECT_EQ(IndexThemePreviewPath(theme), app.path() / "pmtheme" / "indexpreview.html");
    test::ExpectLines(test::ReadPageLines(app.path() / "pmtheme" / "preview.html"), ExpectedSectionPreview("", ""));
    test::ExpectLines(test::ReadPageLines(app.path() / "pmtheme" / "indexpreview.html"),
                      ExpectedIndexPreview("", "", app.path(), "$zorva"));
    EXPECT_FALSE(fs::exists(app.Themes() / "$zorva"));
}

TEST(ThemePreview, OnlyTheExactUnsavedFolderGoesToPmtheme) {
    test::ThemeAppFolder app;
    // Each name misses the exact one by a little: another case, a space at the end, no leading
    // sign. Only the path is worked out, so none of these folders needs to exist.
    for (const char* folder : {"$Zorva", "$zorva ", "zorva"})
        EXPECT_EQ(ThemePreviewPath(PreviewTheme(folder)), app.Themes() / folder / "preview.html") << folder;
}

TEST(ThemePreview, TextsBeyondAsciiAreWrittenAsReferences) {
    test::ThemeAppFolder app;
    // The two bytes C3 A9 are the UTF-8 form of U+00E9, and E9 is 233 in decimal, hence &#233; in
    // the page. The folder on disk keeps the raw bytes; only the text inside the page changes.
    fs::create_directory(app.Themes() / "Caf\xC3\xA9");
    WriteIndexThemePreview(PreviewTheme("Caf\xC3\xA9"));
    const std::vector<std::string> lines = test::ReadPageLines(app.Themes() / "Caf\xC3\xA9" / "indexpreview.html");
    // Guards the index below, which counts from 0. The number is tied to the page's layout: a line
    // added further up moves the link away from it.
    ASSERT_GT(lines.size(), 41u);
    EXPECT_NE(lines[41].find("/themes/Caf&#233;/indexpreview.html"), std::string::npos) << lines[41];
}

TEST(ThemePreview, AFolderThatIsNotThereIsNotMadeAndIsAnError) {
    test::ThemeAppFolder app;
    const Theme theme = PreviewTheme("Gone");
    EXPECT_THROW(WriteThemePreview(theme), Error);
    EXPECT_THROW(WriteIndexThemePreview(theme), Error);
    // Checked after both attempts, so neither writer may leave the folder behind on its way to the
    // error.
    EXPECT_FALSE(fs::exists(app.Themes() / "Gone"));
}

TEST(ThemePreview, APageIsReplacedWhole) {
    test::ThemeAppFolder app;
    // Writing this file also makes the Sky folder. If the writer went over the old file without
    // cutting it, any x beyond the end of the new page would remain and the line comparison would
    // fail.
    test::WriteText(app.Themes() / "Sky" / "preview.html", std::string(20000, 'x'));
    WriteThemePreview(PreviewTheme("Sky"));
    test::ExpectLines(test::ReadPageLines(app.Themes() / "Sky" / "preview.html"), ExpectedSectionPreview("", ""));
}

}  // namespace
}  // namespace pm
