/*
 * Builds the start page as HTML, writes it to disk and interprets the links clicked on it. Recent
 * albums become table rows with escaped texts, the lines are joined and turned to ASCII, and the
 * result goes out in one write. The prefixes of the page's command links are the ones the
 * classifier compares with, so the two must change together. The classifier only reports what was
 * asked for; opening an album is left to the caller.
 */
#include "builder_logic/welcome_page.h"

#include <system_error>

#include "platform/app_paths.h"
#include "platform/file_address.h"
#include "platform/file_io.h"
#include "platform/html_text.h"
#include "platform/product_info.h"
#include "platform/text_codec.h"

namespace pm {
namespace fs = std::filesystem;

// The page refers to its pictures and to samples.htm by bare names, so the browser looks for them
// in this same folder.
fs::path WelcomePagePath() { return AppDir() / "data" / "intro" / "index.htm"; }

// The counts are texts and are compared as such: "1" and "40" give "1 section, 40 images.", while
// "0" takes the plural.
std::string RecentAlbumDetails(const RecentAlbum& e) {
    std::string text = e.sectionCount == "1" ? "1 section, " : e.sectionCount + " sections, ";
    text += e.pictureCount == "1" ? "1 picture." : e.pictureCount + " images.";
    text += " Last opened on " + e.lastOpened + ".";
    return text;
}

std::vector<std::string> WelcomePageLines(const std::vector<RecentAlbum>& entries) {
    const std::string notice =
        std::string(kProductName) + " " + std::string(kVersion) + " - your photos as a web album";
    std::vector<std::string> l = {
        "<html>",
        "<head>",
        "<title>intro page</title>",
        "<style type=\"text/css\">",
        "<!--",
        "A:link {color:#000088; text-decoration: none}",
        "A:visited {color:#000088; text-decoration: none}",
        "A:hover {color:#880000; text-decoration: underline}",
        "A:active {color:#000088; text-decoration: none}",
        ".style1 { font-size: x-small; font-family: Verdana, Arial, Helvetica, sans-serif; color: #333333; }",
        ".style2 { font-size: x-small; font-family: Verdana, Arial, Helvetica, sans-serif; color: #000000; }",
        "-->",
        "</style></head>",
        "<body topmargin=\"0\" topborder=\"0\" leftmargin=\"0\">",
        "<table bgcolor=\"#C0C0FF\" width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
        "<tr>",
        "<td><img src=\"about.gif\" width=\"328\" height=\"48\"></td>",
        "</tr>",
        "<tr>",
        "<td><div align=\"right\"><span class=\"style1\">" + notice + "&nbsp;</span></div></td>",
        "</tr>",
        "<tr>",
        "<td><img src=\"SPACE.GIF\" width=\"10\" height=\"10\"></td>",
        "</tr>",
        "</table>",
        "<div align=\"right\"></div>",
        "<table width=\"100%\"  border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
        "<tr bgcolor=\"#D8D9F8\">",
        // The long lines of the page are split into two literals: no comma is missing.
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "<td width=\"20%\"><div align=\"center\"><a href=\"la:\"><img alt=\"load an album\" border=\"0\" "
        "src=\"loadalbum.gif\"></a></div></td>",
        "<td width=\"20%\"><div align=\"center\"><a href=\"na:\"><img alt=\"create a new album\" border=\"0\" "
        "src=\"newalbum.gif\"></a></div></td>",
        "<td width=\"20%\"><div align=\"center\"><a href=\"nw:\"><img alt=\"create a new album\" border=\"0\" "
        "src=\"newwizard.gif\"></a></div></td>",
        "<td width=\"40%\"><div align=\"center\"><a href=\"samples.htm\"><img alt=\"open a sample album\" "
        "border=\"0\" src=\"samples.gif\"></a></div></td>",
        "</tr>",
        "<tr>",
        "<td><img src=\"SPACE.GIF\" width=\"10\" height=\"10\"></td>",
        "</tr>",
        "</table>",
        "<table width=\"100%\"  border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
        "<tr>",
        "<td width=\"35%\"><span class=\"style1\">&nbsp;Last Opened Albums</span></td>",
        "<td width=\"65%\"><span class=\"style1\">Details</span></td>",
        "</tr>",
    };
    // This row stands for an empty list only. When the list has entries but none of their files
    // exists, the table keeps just its heading row.
    if (entries.empty()) {
        l.push_back("<tr>");
        l.push_back("<td><span class=\"style2\">&nbsp;no previously opened albums</span></td>");
        for (int i = 0; i < 4; ++i) l.push_back("<td></td>");
        l.push_back("</tr>");
    } else {
        for (const RecentAlbum& e : entries) {
            // The check is made while the page is built, so an album deleted afterwards keeps its
            // row until the page is written again.
            if (!FileExists(e.filePath)) continue;
            // The browser hands the scheme back in lower case, the form ParseWelcomeLink compares
            // with. Both cells carry the link, so a click on the title or on the details opens the
            // album.
            const std::string href = "PM:" + PathToFileURL(e.filePath);
            l.push_back("<tr>");
            // The list is read from a file: its texts are shown as text, never as markup.
            l.push_back("<td>&nbsp;<a class=\"style1\" href=\"" + href + "\">" + EscapeHtml(e.title) + "</a></td>");
            l.push_back("<td><a class=\"style1\" href=\"" + href + "\">" + EscapeHtml(RecentAlbumDetails(e)) +
                        "</a></td>");
            l.push_back("<td></td>");
            l.push_back("</tr>");
        }
    }
    l.push_back("</table>");
    l.push_back("</body>");
    l.push_back("</html>");
    return l;
}

void WriteWelcomePage(const fs::path& page, const std::vector<RecentAlbum>& entries) {
    CreateFolders(page.parent_path());
    WriteFileAtomic(page, HtmlAscii(JoinLinesCrlf(WelcomePageLines(entries))));
}

// Tests the prefixes in turn and leaves the kind at Follow when none fits, which is how the page's
// own link to samples.htm passes through. Whether an album file exists is not checked here.
WelcomeLink ParseWelcomeLink(const std::string& address) {
    WelcomeLink link;
    using K = WelcomeLink::Kind;
    if (address.starts_with("pm:")) {
        link.kind = K::OpenAlbum;
        // Only the three characters of the prefix are dropped; the rest is the file URL that
        // WelcomePageLines put after it.
        link.path = FileURLToPath(address.substr(3));
    } else if (address.starts_with("la:")) {
        link.kind = K::OpenDialog;
    } else if (address.starts_with("na:")) {
        link.kind = K::NewAlbum;
    } else if (address.starts_with("nw:")) {
        link.kind = K::NewAlbumWizard;
    } else if (address.starts_with("samp:")) {
        // Any page shown in the welcome browser can hold such a link: only a plain name
        // may choose a file, so none can reach outside the samples folder.
        std::string name = PercentDecode(address.substr(5));
        // The name is checked after decoding, since an escaped slash shows up only then: "..%2Fx"
        // becomes "../x" and is refused, while "Trip%201" becomes "Trip 1" and selects "Trip
        // 1.pma".
        if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
            link.kind = K::Refused;
        } else {
            link.kind = K::SampleAlbum;
            link.path = AppDir() / "samples" / (name + ".pma");
        }
    }
    return link;
}

std::string CannotFindAlbumMessage(const fs::path& path) { return "Cannot find Pelmora Album:\n\n" + path.string(); }

}  // namespace pm
