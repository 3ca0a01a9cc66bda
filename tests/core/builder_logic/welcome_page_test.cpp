/*
 * The welcome page is built as a list of HTML lines from the recent albums, and the links in it
 * are sorted into actions when clicked. WelcomePageLines gives the lines and WriteWelcomePage puts
 * them into a file as pure ASCII. Album rows link to "PM:" plus a file address, and
 * ParseWelcomeLink undoes that encoding to get the path back. Line positions are checked by index,
 * so a line added to the page's fixed part shifts the numbers in several tests.
 */
#include "builder_logic/welcome_page.h"

#include <gtest/gtest.h>

#include "platform/app_paths.h"
#include "platform/file_address.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

TEST(WelcomePage, EmptyListRow) {
    auto lines = WelcomePageLines({});
    // This is 52 lines: 42 before the rows, 7 for the row that stands in for an empty list
    // (indexes 42 to 48) and 3 to close the page.
    ASSERT_EQ(lines.size(), 46u - 1 + 7);
    EXPECT_EQ(lines[0], "<html>");
    EXPECT_EQ(lines[19],
              "<td><div align=\"right\"><span class=\"style1\">Pelmora v1.30 beta - your photos as a web "
              "album&nbsp;</span></div></td>");
    EXPECT_EQ(lines[26], "<table width=\"100%\"  border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
    EXPECT_EQ(lines[42], "<tr>");
    EXPECT_EQ(lines[43], "<td><span class=\"style2\">&nbsp;no previously opened albums</span></td>");
    EXPECT_EQ(lines[44], "<td></td>");
    EXPECT_EQ(lines[48], "</tr>");
    EXPECT_EQ(lines.back(), "</html>");
}

TEST(WelcomePage, RowsForAlbumsThatExist) {
    test::TempFolder dir;
    auto album = dir / "two  spaces" / "Trip #1.pma";
    test::WriteText(album, "[Album]\r\n");
    // The second album is not on disk and must get no row, which is why the count below has room
    // for a single one.
    std::vector<RecentAlbum> entries = {
        {"Caf\xC3\xA9 trip", album.string(), "3", "40", "01/09/2005"},
        {"Gone", (dir / "gone.pma").string(), "1", "1", "01/09/2005"},
    };
    auto lines = WelcomePageLines(entries);
    std::string href = "PM:" + PathToFileURL(album);
    // One album row takes 5 lines, indexes 42 to 46, so the page has 50 lines and the table closes
    // at index 47.
    ASSERT_EQ(lines.size(), 42u + 5 + 3);
    EXPECT_EQ(lines[42], "<tr>");
    EXPECT_EQ(lines[43], "<td>&nbsp;<a class=\"style1\" href=\"" + href + "\">Caf\xC3\xA9 trip</a></td>");
    EXPECT_EQ(lines[44], "<td><a class=\"style1\" href=\"" + href +
                             "\">3 sections, 40 images. Last opened on 01/09/2005.</a></td>");
    EXPECT_EQ(lines[45], "<td></td>");
    EXPECT_EQ(lines[46], "</tr>");
    EXPECT_EQ(lines[47], "</table>");

    // The test does not create the intro folder; writing the page has to do so.
    WriteWelcomePage(dir / "intro" / "index.htm", entries);
    std::string page = test::ReadText(dir / "intro" / "index.htm");
    // The lines still hold é as UTF-8; it becomes the reference &#233; on the way to the file, so
    // the page reads the same whatever encoding a browser assumes.
    EXPECT_NE(page.find("Caf&#233; trip"), std::string::npos) << "pure ASCII";
    EXPECT_NE(page.find("\r\n</html>\r\n"), std::string::npos);
}

TEST(WelcomePage, TextsFromTheRecentListAreShownAsText) {
    // The list is a file that anyone may have written; the page is shown inside the program.
    test::TempFolder dir;
    auto album = dir / "a.pma";
    test::WriteText(album, "[Album]\r\n");
    // Both the title and the section count carry markup, because the counts are kept as text too
    // and need the same escaping as the title.
    std::vector<RecentAlbum> entries = {
        {"<img src=x onerror=\"alert(1)\"> & more", album.string(), "3<b>", "40", "01/09/2005"}};
    auto lines = WelcomePageLines(entries);
    const std::string href = "PM:" + PathToFileURL(album);
    EXPECT_EQ(lines[43], "<td>&nbsp;<a class=\"style1\" href=\"" + href +
                             "\">&lt;img src=x onerror=&quot;alert(1)&quot;&gt; &amp; more</a></td>");
    EXPECT_EQ(lines[44], "<td><a class=\"style1\" href=\"" + href +
                             "\">3&lt;b&gt; sections, 40 images. Last opened on 01/09/2005.</a></td>");
}

TEST(WelcomePage, DetailsText) {
    // A count of exactly 1 takes the singular, and a single image is then called a picture. Zero
    // takes the plural.
    EXPECT_EQ(RecentAlbumDetails({"", "", "1", "1", "02/09/2005"}), "1 section, 1 picture. Last opened on 02/09/2005.");
    EXPECT_EQ(RecentAlbumDetails({"", "", "0", "0", "d"}), "0 sections, 0 images. Last opened on d.");
}

TEST(WelcomeLink, Classifies) {
    // Sample links are resolved against the application folder, so it is fixed here to make the
    // expected paths predictable. It is reset at the end because the setting outlasts this test.
    SetAppDir("/opt/pelmora");
    using K = WelcomeLink::Kind;
    // Paths are percent-decoded, so %20 becomes a space and %23 a #. A sample must be a plain
    // name: one that climbs out of the samples folder, or an empty one, is refused. Ordinary file
    // and web addresses are left for the browser to follow.
    struct Case {
        const char* address;
        K kind;
        const char* path;
    } cases[] = {
        {"pm:file:///home/ann/two%20%20spaces/Trip%20%231.pma", K::OpenAlbum, "/home/ann/two  spaces/Trip #1.pma"},
        {"pm:file:///home/ann/caf%C3%A9.pma", K::OpenAlbum, "/home/ann/caf\xC3\xA9.pma"},
        {"la:", K::OpenDialog, ""},
        {"na:", K::NewAlbum, ""},
        {"nw:", K::NewAlbumWizard, ""},
        {"samp:Coast", K::SampleAlbum, "/opt/pelmora/samples/Coast.pma"},
        {"samp:Old%20Town", K::SampleAlbum, "/opt/pelmora/samples/Old Town.pma"},
        {"samp:../../etc/passwd", K::Refused, ""},
        {"samp:", K::Refused, ""},
        {"file:///opt/pelmora/data/intro/samples.htm", K::Follow, ""},
        {"http://www.example.org/", K::Follow, ""},
    };
    for (const auto& c : cases) {
        WelcomeLink link = ParseWelcomeLink(c.address);
        EXPECT_EQ(link.kind, c.kind) << c.address;
        EXPECT_EQ(link.path.string(), c.path) << c.address;
    }
    SetAppDir({});
}

}  // namespace
}  // namespace pm
