/*
 * Checks the album index page line by line, along with the files written beside it. A test fills
 * the fixture's album and theme and calls GenerateAlbumIndex, which writes index.html and hands
 * each section's picture to a recording maker. The page is then compared with the lines built from
 * an ExpectedIndex, and the recorded calls show which picture was asked for, at what width and in
 * what order. The output folder must exist before the call, so the fixture creates it first.
 */
#include "pages/album_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/file_io.h"
#include "support/expected_page_head.h"
#include "support/page_lines.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using test::DistinctTheme;
using test::ExpectLines;
using test::ReadPageLines;
using test::ReadText;
using test::TempFolder;
using test::WriteText;

// The album index page as it should read in the fixture theme.
struct ExpectedIndex {
    // The defaults describe the page of the fixture's untouched album: its title, no bar graphics,
    // no home link and no sections. A test sets only what it changes.
    std::string title = "Our Year";
    bool topGraphic = false;
    bool middleGraphic = false;
    std::string navigation = " | <b>index</b>";
    int width = 150;
    // Names are given as they appear in the link, already escaped: "%231" for a section called
    // "#1".
    std::vector<std::pair<std::string, std::string>> sections;  // name in the links, description
};

// Puts the page together in its written order: head, two bars, a spacer table, one table per
// section and the closing tags. Values go in as they are, so the caller supplies text that is
// already escaped.
std::vector<std::string> Lines(const ExpectedIndex& e) {
    std::vector<std::string> l = test::ExpectedPageHead("Album Index, " + e.title, 3);
    const std::vector<std::string> bars =
        test::ExpectedPageBars(test::FullWidthTable(true), e.topGraphic ? "i1.jpg" : "", e.title,
                               e.middleGraphic ? "i2.jpg" : "", e.navigation);
    l.insert(l.end(), bars.begin(), bars.end());
    l.insert(l.end(), {test::FullWidthTable(true), "<tr>", "<td >&nbsp;</td>", "</tr>", "</table>"});
    // Pictures are numbered from 1 by position, not named after the section, so this must keep
    // step with the idx files.
    int n = 1;
    for (const auto& [name, description] : e.sections) {
        const std::string w = std::to_string(e.width);
        // The table is as wide as the picture column plus the 400 of the text column: 150 gives
        // 550.
        l.insert(l.end(), {"<table width=\"" + std::to_string(e.width + 400) +
                               "\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">",
                           "<tr>",
                           "<td width=\"" + w + "\"><a href=\"" + name + "/index.html\"><img src=\"idx" +
                               std::to_string(n) + ".jpg\"  border=\"0\"></a></td>",
                           "<td width=\"2\">&nbsp;</td>",
                           "<td width=\"400\" valign=\"top\"><span class=\"style3\"><a class=\"bot\" href=\"" + name +
                               "/index.html\">" + description + "</a></span></td>",
                           "</tr>", "<tr>", "<td colspan=\"3\">&nbsp;</td>", "</tr>", "</table>"});
        ++n;
    }
    l.insert(l.end(), {"</body>", "</html>"});
    return l;
}

// Index pictures made by copying the source, with every call recorded.
struct Call {
    // The defaulted comparison covers the width and both paths, so whole lists of calls can be
    // compared at once.
    int width;
    fs::path source, dest;
    bool operator==(const Call&) const = default;
};
struct RecordingMaker {
    std::vector<Call> calls;
    // The returned function keeps a pointer to this object, which must outlive it and stay where
    // it is. Calls from several makers add up in the same list.
    IndexPictureMaker maker() {
        return [this](int width, const fs::path& source, const fs::path& dest) {
            // Recorded before the source is read, so a call that fails is in the list too.
            calls.push_back({width, source, dest});
            auto bytes = ReadFileBytes(source);
            if (!bytes) throw Error("Cannot read the picture \"" + source.string() + "\".");
            WriteFileAtomic(dest, *bytes);
        };
    }
};

class AlbumIndexTest : public testing::Test {
protected:
    TempFolder folder;
    // Initialised from folder, which is why folder is declared first.
    fs::path out = folder / "site";
    Theme theme = DistinctTheme();
    Album album;
    RecordingMaker pictures;

    void SetUp() override {
        fs::create_directories(out);
        album.title = "Our Year";
    }
    // The source is plain text rather than a JPEG, which is enough because the maker only copies
    // bytes. The text names the section, so a copied file tells which source it came from.
    void AddSection(const std::string& name, const std::string& description) {
        Section s;
        s.name = name;
        s.description = description;
        s.itemForIndex = (folder / ("pick-" + name + ".jpg")).string();
        WriteText(s.itemForIndex, "picture of " + name);
        album.sections.push_back(s);
    }
};

TEST_F(AlbumIndexTest, ThreeSectionsInAlbumOrder) {
    AddSection("Spring", "Blossom");
    // Markup in a description reaches the page unescaped.
    AddSection("Summer Holiday", "Sea <b>and</b> sand");
    AddSection("Autumn", "Leaves");
    GenerateAlbumIndex(album, theme, out, pictures.maker());

    ExpectedIndex e;
    e.sections = {{"Spring", "Blossom"}, {"Summer Holiday", "Sea <b>and</b> sand"}, {"Autumn", "Leaves"}};
    ExpectLines(ReadPageLines(out / "index.html"), Lines(e));
    const std::vector<Call> calls = {
        {150, folder / "pick-Spring.jpg", out / "idx1.jpg"},
        {150, folder / "pick-Summer Holiday.jpg", out / "idx2.jpg"},
        {150, folder / "pick-Autumn.jpg", out / "idx3.jpg"},
    };
    EXPECT_EQ(pictures.calls, calls);
    // The content shows that the second file came from the second section, beyond what the
    // recorded paths say.
    EXPECT_EQ(ReadText(out / "idx2.jpg"), "picture of Summer Holiday");
}

TEST_F(AlbumIndexTest, PageCases) {
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture; they work only on
        // the album and theme passed to them.
        void (*prepare)(Album&, Theme&);
        ExpectedIndex expected;
    } cases[] = {
        {"no sections: the two bars and the spacer only", [](Album&, Theme&) {}, ExpectedIndex{}},
        {"home link", [](Album& a, Theme&) { a.homeLink = "http://example.org/"; },
         [] {
             ExpectedIndex e;
             e.navigation = " | <a href=\"http://example.org/\">home</a> | <b>index</b>";
             return e;
         }()},
        {"bar graphics",
         [](Album&, Theme& t) {
             t.top.graphic = "/themes/Sky/i1.jpg";
             t.middle.graphic = "/themes/Sky/i2.jpg";
         },
         [] {
             ExpectedIndex e;
             e.topGraphic = e.middleGraphic = true;
             return e;
         }()},
        {"title with markup and beyond ASCII", [](Album& a, Theme&) { a.title = "<i>Caf\xC3\xA9</i>"; },
         [] {
             ExpectedIndex e;
             // The bytes C3 A9 are the character U+00E9, decimal 233, and become a numeric
             // reference. The tags around it stay as markup.
             e.title = "<i>Caf&#233;</i>";
             return e;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes its own copies, so a home link or graphic set by one does not show up
        // in the next.
        Album caseAlbum = album;
        Theme caseTheme = theme;
        c.prepare(caseAlbum, caseTheme);
        GenerateAlbumIndex(caseAlbum, caseTheme, out, pictures.maker());
        ExpectLines(ReadPageLines(out / "index.html"), Lines(c.expected));
    }
    // None of the cases has a section, so the maker must not have been called at all.
    EXPECT_TRUE(pictures.calls.empty());
    EXPECT_FALSE(fs::exists(out / "idx1.jpg"));
}

TEST_F(AlbumIndexTest, NamesThatAreAddressSyntaxAreEscapedInTheLinks) {
    // "#1/index.html" would be a fragment of the index page itself.
    AddSection("#1", "First");
    // The percent sign has to become %25, or a browser would take it for the start of an escape.
    // The space in the third name stays as it is.
    AddSection("100%", "Full");
    AddSection("Summer Holiday", "Sea");
    // A quote would end the href attribute, so it becomes &quot; while the ampersand and the
    // question mark are left alone.
    album.homeLink = "http://example.org/?a=1&b=\"2\"";
    GenerateAlbumIndex(album, theme, out, pictures.maker());

    ExpectedIndex e;
    e.sections = {{"%231", "First"}, {"100%25", "Full"}, {"Summer Holiday", "Sea"}};
    e.navigation = " | <a href=\"http://example.org/?a=1&b=&quot;2&quot;\">home</a> | <b>index</b>";
    ExpectLines(ReadPageLines(out / "index.html"), Lines(e));
}

TEST_F(AlbumIndexTest, IndexWidthSetsThePictureColumnAndTheBlock) {
    AddSection("Spring", "Blossom");
    // The expected blocks are 420, 550 and 1000 wide. The page is written over on each pass, but
    // the recorded calls pile up, so the last one belongs to the current width.
    for (int width : {20, 150, 600}) {
        album.thumbnailSize = width;
        GenerateAlbumIndex(album, theme, out, pictures.maker());
        ExpectedIndex e;
        e.width = width;
        e.sections = {{"Spring", "Blossom"}};
        ExpectLines(ReadPageLines(out / "index.html"), Lines(e));
        EXPECT_EQ(pictures.calls.back().width, width);
    }
}

TEST_F(AlbumIndexTest, DescriptionLineBreaksAndNonAsciiStayInOneLine) {
    // A carriage return with its line feed counts as one break and gives one space, as does a lone
    // line feed. The apostrophe is kept.
    AddSection("Winter", "Snow\r\nand ice\nat \xC3\xA9t\xC3\xA9's end");
    GenerateAlbumIndex(album, theme, out, pictures.maker());
    ExpectedIndex e;
    e.sections = {{"Winter", "Snow and ice at &#233;t&#233;'s end"}};
    ExpectLines(ReadPageLines(out / "index.html"), Lines(e));
}

// The copy is named after the bar, not the source: bar1.jpg becomes i1.jpg for the top and
// bar3.jpg becomes i3.jpg for the bottom. The middle bar has no graphic here, so there is no
// i2.jpg.
TEST_F(AlbumIndexTest, CopiesTheIndexThemesGraphics) {
    WriteText(folder / "bar1.jpg", "one");
    WriteText(folder / "bar3.jpg", "three");
    theme.top.graphic = (folder / "bar1.jpg").string();
    theme.bottom.graphic = (folder / "bar3.jpg").string();
    GenerateAlbumIndex(album, theme, out, pictures.maker());
    EXPECT_EQ(ReadText(out / "i1.jpg"), "one");
    EXPECT_FALSE(fs::exists(out / "i2.jpg"));
    EXPECT_EQ(ReadText(out / "i3.jpg"), "three");
}

TEST_F(AlbumIndexTest, AFolderWithATrailingSeparatorWorksTheSame) {
    AddSection("Spring", "Blossom");
    // A path that ends in a separator has an empty last component, so code relying on the folder's
    // name would see a different value here.
    GenerateAlbumIndex(album, theme, out.string() + "/", pictures.maker());
    EXPECT_TRUE(fs::exists(out / "index.html"));
    EXPECT_TRUE(fs::exists(out / "idx1.jpg"));
}

// A section without a usable index picture stops the page: the earlier pictures stay,
// the earlier page is kept.
TEST_F(AlbumIndexTest, AMissingIndexPictureStopsBeforeThePage) {
    const struct {
        const char* what;
        std::string itemForIndex;
        const char* message;
    } cases[] = {
        {"no picture chosen", "", "The section \"Summer\" has no picture for the album index."},
        {"picture unreadable", "/no/such/picture.jpg", "Cannot read the picture \"/no/such/picture.jpg\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, since an idx1.jpg left by the first would satisfy the check
        // in the second.
        TempFolder site;
        WriteText(site / "index.html", "earlier page");
        // The album is shared by the cases, so its sections are built again each time.
        album.sections.clear();
        AddSection("Spring", "Blossom");
        AddSection("Summer", "Sea");
        AddSection("Autumn", "Leaves");
        // The broken section is the middle one: the picture before it must exist, and the one
        // after it must never be started.
        album.sections[1].itemForIndex = c.itemForIndex;
        try {
            GenerateAlbumIndex(album, theme, site.path(), pictures.maker());
            // Unlike FAIL, this does not leave the test, so the file checks and the next case
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // The second message is the one thrown by the recording maker, so the maker's error
            // has to arrive with its text unchanged.
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(ReadText(site / "index.html"), "earlier page");
        EXPECT_TRUE(fs::exists(site / "idx1.jpg"));
        EXPECT_FALSE(fs::exists(site / "idx2.jpg"));
        EXPECT_FALSE(fs::exists(site / "idx3.jpg"));
    }
}

// The album has no sections, so the error comes from the folder and not from a picture.
TEST_F(AlbumIndexTest, AMissingTargetFolderIsAnError) {
    EXPECT_THROW(GenerateAlbumIndex(album, theme, folder / "missing", pictures.maker()), Error);
}

}  // namespace
}  // namespace pm
