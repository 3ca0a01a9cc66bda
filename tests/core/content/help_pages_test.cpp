// The shipped help, tip and sample-list pages: pure ASCII, well formed, every link and
// picture resolving to a file of the application folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/shipped_files.h"
#include "support/shipped_app_folder.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Checks HTML pages with a small scanner of its own. Tags cuts a page into tags; WellFormedness
// runs them through a stack of open elements, and References takes the link and picture addresses
// out of them. ShippedPages gathers the pages to check. The first test tries the scanner on short
// samples with known faults, and the later ones rely on it for the shipped files.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    bool selfClosing = false;
    // Keeps its upper and lower case and the white space before the first attribute; References
    // needs both.
    std::string attributes;
};

// The tags of a page in order, comments and the doctype left out.
std::vector<Tag> Tags(const std::string& html) {
    std::vector<Tag> tags;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string::npos) {
        if (html.compare(at, 4, "<!--") == 0) {
            const auto end = html.find("-->", at);
            // A comment without an end swallows the rest of the page, so no tags are reported
            // after it.
            at = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        const auto end = html.find('>', at);
        if (end == std::string::npos) {
            // No real tag can have this name, as a name is cut before the first ">".
            // WellFormedness looks for it.
            tags.push_back({"<unclosed>", false, false, ""});
            break;
        }
        std::string inside = html.substr(at + 1, end - at - 1);
        at = end + 1;
        if (!inside.empty() && inside[0] == '!') continue;
        Tag tag;
        if (!inside.empty() && inside[0] == '/') {
            tag.closing = true;
            inside.erase(0, 1);
        }
        if (!inside.empty() && inside.back() == '/') {
            tag.selfClosing = true;
            inside.pop_back();
        }
        const auto nameEnd = inside.find_first_of(" \t\r\n");
        tag.name = Lower(inside.substr(0, nameEnd));
        tag.attributes = nameEnd == std::string::npos ? "" : inside.substr(nameEnd);
        tags.push_back(tag);
        // The content of a style block is not markup.
        if (tag.name == "style" && !tag.closing) {
            // Lower keeps the length, so a position in the lowered copy is valid in html. The scan
            // resumes at the closing tag itself, not after it, so that the nesting check sees the
            // style element end.
            const auto close = Lower(html).find("</style", at);
            at = close == std::string::npos ? html.size() : close;
        }
    }
    return tags;
}

// Empty when the page's elements nest properly; else what is wrong. Void elements stand
// alone; "p", "li", "tr", "td" and "th" may be left open as HTML allows.
std::string WellFormedness(const std::string& html) {
    static const std::set<std::string> voids = {"br", "img", "meta", "link", "hr", "input"};
    static const std::set<std::string> optionalEnd = {"p", "li", "tr", "td", "th"};
    std::vector<std::string> open;
    for (const auto& tag : Tags(html)) {
        if (tag.name == "<unclosed>") return "a tag is not closed with >";
        // Catches "<>" and a "<" followed by a space, where the name comes out empty.
        if (tag.name.empty() || !std::isalpha(static_cast<unsigned char>(tag.name[0]))) return "bad tag name";
        // Void elements never reach the stack, so "<br>" and "<br/>" are treated alike.
        if (voids.count(tag.name)) {
            if (tag.closing) return "end tag of void element " + tag.name;
            continue;
        }
        if (tag.selfClosing) continue;
        if (!tag.closing) {
            open.push_back(tag.name);
            continue;
        }
        while (!open.empty() && open.back() != tag.name && optionalEnd.count(open.back())) open.pop_back();
        // For "<table><tr><td>a<td>b</table>" the loop above drops both td and the tr, and table
        // then matches. For "<b>bold</body>" it stops at b, whose end tag is required, and the
        // body end tag is reported.
        if (open.empty() || open.back() != tag.name) return "unexpected </" + tag.name + ">";
        open.pop_back();
    }
    while (!open.empty() && optionalEnd.count(open.back())) open.pop_back();
    if (!open.empty()) return "<" + open.back() + "> is never closed";
    if (Lower(html).find("<html") == std::string::npos || Lower(html).find("<title>") == std::string::npos)
        return "no html element or title";
    return {};
}

// The values of href and src attributes of the page.
std::vector<std::string> References(const std::string& html) {
    std::vector<std::string> refs;
    for (const auto& tag : Tags(html)) {
        if (tag.closing) continue;
        for (const char* attribute : {"href=\"", "src=\""}) {
            // Attribute names are found in the lowered copy but values are cut from the original,
            // as file names may depend on case.
            const auto lower = Lower(tag.attributes);
            std::size_t at = 0;
            while ((at = lower.find(attribute, at)) != std::string::npos) {
                // The name must follow white space, so the end of a longer name such as "data-src"
                // is not taken for "src".
                if (at > 0 && !std::isspace(static_cast<unsigned char>(lower[at - 1]))) {
                    ++at;
                    continue;
                }
                const auto start = at + std::string(attribute).size();
                // Without a closing quote the value runs to the end of the attributes, and at
                // becomes npos, which ends the search.
                const auto end = tag.attributes.find('"', start);
                refs.push_back(tag.attributes.substr(start, end - start));
                at = end;
            }
        }
    }
    return refs;
}

std::vector<fs::path> ShippedPages() {
    const fs::path app = test::ShippedAppDir();
    std::vector<fs::path> pages;
    for (const auto& folder : {app / "help", app / "help/pelmedit", app / "data/tips"}) {
        for (const auto& file : ListFolder(folder)) {
            if (file.extension() == ".htm") pages.push_back(file);
        }
    }
    // Added without looking whether it exists; if it is missing, the read in
    // EveryPageIsWellFormedAscii comes back empty and fails there.
    pages.push_back(app / "data/intro/samples.htm");
    return pages;
}

TEST(HelpPages, CheckerFindsTheFaultsItLooksFor) {
    struct Case {
        const char* html;
        bool good;
    };
    const Case cases[] = {
        {"<html><head><title>t</title></head><body><p>a<p>b<br><img src=\"x\"></body></html>", true},
        {"<html><head><title>t</title></head><body><table><tr><td>a<td>b</table></body></html>", true},
        {"<html><head><title>t</title></head><body><b>bold</body></html>", false},
        {"<html><head><title>t</title></head><body><a href=\"x\">a</b></a></body></html>", false},
        {"<html><head><title>t</title></head><body><div></body></html>", false},
        {"<html><head><title>t</title></head><body><img src=\"x\"</body></html>", false},
        {"<html><body>no title</body></html>", false},
    };
    // In the sample whose img tag lacks its ">", the tag runs on to the end of "</body>" and
    // swallows it. body is then still open when the html end tag comes, which is reported as
    // unexpected.
    for (const auto& c : cases) EXPECT_EQ(WellFormedness(c.html).empty(), c.good) << c.html;
    const auto refs = References("<a class=\"x\" href=\"a.htm\"><img alt=\"\" src=\"b.gif\"></a>");
    EXPECT_EQ(refs, (std::vector<std::string>{"a.htm", "b.gif"}));
}

TEST(HelpPages, EveryPageIsWellFormedAscii) {
    const auto pages = ShippedPages();
    // Without this floor of 24 pages, folders that list as empty would let the loop pass with next
    // to nothing checked.
    ASSERT_GE(pages.size(), 15u + 2u + 6u + 1u);
    for (const auto& page : pages) {
        const auto html = ReadFileBytes(page).value_or("");
        ASSERT_FALSE(html.empty()) << page;
        EXPECT_TRUE(std::all_of(html.begin(), html.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << page << " holds characters beyond ASCII";
        EXPECT_EQ(WellFormedness(html), "") << page;
    }
}

TEST(HelpPages, LinksAndPicturesResolve) {
    const fs::path app = test::ShippedAppDir();
    int samples = 0;
    for (const auto& page : ShippedPages()) {
        for (const auto& ref : References(ReadFileBytes(page).value_or(""))) {
            if (ref.rfind("http://", 0) == 0 || ref.rfind("https://", 0) == 0 || ref.rfind("mailto:", 0) == 0) continue;
            if (ref.rfind("samp:", 0) == 0) {
                // The welcome page's handler opens application folder + "samples/" + name + ".pma".
                EXPECT_TRUE(FileExists(app / "samples" / (ref.substr(5) + ".pma"))) << page << ": " << ref;
                ++samples;
                continue;
            }
            // "a.htm#top" becomes "a.htm". A bare "#top" leaves nothing and is skipped, as it
            // points into the same page.
            const auto file = ref.substr(0, ref.find('#'));
            if (file.empty()) continue;
            EXPECT_EQ(file.find(':'), std::string::npos) << page << ": " << ref << " is not relative";
            // The welcome page beside "samples.htm" is written by the album builder at start-up.
            if (page.parent_path() == app / "data/intro" && file == "index.htm") continue;
            EXPECT_TRUE(FileExists(page.parent_path() / file)) << page << ": " << ref;
        }
    }
    // Shows that the branch for sample links was really taken.
    EXPECT_GE(samples, 2);
}

TEST(HelpPages, IndexReachesEveryPageOfTheHelpWindowList) {
    const fs::path help = test::ShippedAppDir() / "help";
    const auto refs = References(ReadFileBytes(help / "index.htm").value_or(""));
    for (const auto& page : HelpWindowPages()) {
        // Compares whole references, so a link with a "#" part would not count as reaching the
        // page.
        EXPECT_NE(std::find(refs.begin(), refs.end(), std::string(page.file)), refs.end()) << page.file;
    }
    const auto editorRefs = References(ReadFileBytes(help / "editindex.htm").value_or(""));
    // These paths are relative to the help folder, as editindex.htm writes them.
    for (const char* file : {"pelmedit/overview.htm", "pelmedit/layout.htm", "index.htm"}) {
        EXPECT_NE(std::find(editorRefs.begin(), editorRefs.end(), file), editorRefs.end()) << file;
    }
}

// The picture list's own commands are not in the main menus; its help page is where a
// user learns of them and of their keys.
TEST(HelpPages, ThePictureListPageNamesTheReorderingCommandsAndKeys) {
    // A page that cannot be read becomes empty text, and each of the searches below then fails.
    const std::string page = ReadFileBytes(test::ShippedAppDir() / "help" / "piclisttab.htm").value_or("");
    for (const char* text : {"<b>Move Up</b>", "<b>Move Down</b>", "<kbd>Ctrl+Up</kbd>", "<kbd>Ctrl+Down</kbd>",
                             "<b>Sort by Date Taken</b>", "<b>Picture caption</b>"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace pm
