// Section settings a file may hold out of their ranges: what resave and build make of them
// is what the window makes of them once it has shown the section.
#include <gtest/gtest.h>

#include "images/jpeg_reader.h"
#include "support/jpeg_fixture.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// Runs the command line tool's resave and build on album files with out-of-range section settings
// and checks the values it writes back. SectionBlock makes the text of a section, the test joins
// it to an [Album] block and writes the file, Cli runs the tool on it in the fixture's temp
// folder, and KeyLine picks a line out of the saved result. On a miss KeyLine returns a bracketed
// text such as "(no key filesize)", so a failed comparison names what was absent.
std::string KeyLine(const std::string& text, const std::string& block, const std::string& key) {
    const std::size_t at = text.find("[" + block + "]\r\n");
    if (at == std::string::npos) return "(no block " + block + ")";
    // The line break before the key makes it match only at the start of a line. The search starts
    // at the block's header, whose own line break serves the first key.
    const std::size_t line = text.find("\r\n" + key + "=", at);
    if (line == std::string::npos) return "(no key " + key + ")";
    const std::size_t start = line + 2;
    // On a last line without a line break, find gives npos and the count becomes huge; substr cuts
    // it at the end of the text.
    return text.substr(start, text.find("\r\n", start) - start);
}

class SectionRangesCommand : public ::testing::Test {
protected:
    SectionRangesCommand() {
        // Green is the one theme in the app folder. The section blocks name Gone, which is not
        // there, so a stored Green shows that the name was replaced.
        test::WriteText(App() / "themes" / "green" / "this.theme", "[Main]\r\nName=Green\r\n");
        fs::create_directories(App() / "preview");
        test::WriteJpeg(Photo(), test::PatternPicture(64, 48));
    }
    fs::path App() const { return dir_ / "app"; }
    fs::path Photo() const { return dir_ / "photo.jpg"; }
    test::ProcessResult Cli(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--app-dir", App().string()});
        return test::RunCli(args, {{"XDG_CONFIG_HOME", (dir_ / "config").string()}, {"LC_ALL", "C"}});
    }
    // A section block with these settings and the photo listed pictures times.
    std::string SectionBlock(int k, const std::string& name, const std::string& perPage, const std::string& across,
                             const std::string& width, int pictures) const {
        std::string block = "[Section_" + std::to_string(k) + "]\r\nname=" + name +
                            "\r\nitemforindex=" + Photo().string() + "\r\nthumbnailsperpage=" + perPage +
                            "\r\nthumbnailsacrosspage=" + across + "\r\nthumbnailwidth=" + width +
                            "\r\nthemeName=Gone\r\n";
        // Every picture key names the same photo, so one JPEG on disk is enough even for a section
        // of 101 pictures.
        for (int n = 1; n <= pictures; ++n) block += "picture" + std::to_string(n) + "=" + Photo().string() + "\r\n";
        return block;
    }

    test::TempFolder dir_;
};

TEST_F(SectionRangesCommand, ResaveStoresWhatTheShownSectionShows) {
    struct Case {
        std::string perPage, across, width;
        // The rows go above the upper limits (100, 10, 600), below the lower ones (1, 1, 50), and
        // within them, where the values must come back unchanged.
        std::string storedPerPage, storedAcross, storedWidth;
    } cases[] = {
        {"500", "20000000", "9000", "100", "10", "600"},
        {"0", "-5", "10", "1", "1", "50"},
        {"7", "2", "300", "7", "2", "300"},
    };
    const std::string photoSize = std::to_string(fs::file_size(Photo()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perPage + " " + c.across + " " + c.width);
        test::WriteText(dir_ / "in.pma", "[Album]\r\nsectioncount=2\r\n" +
                                             SectionBlock(1, "Shown", c.perPage, c.across, c.width, 2) +
                                             SectionBlock(2, "Never", c.perPage, c.across, c.width, 1));
        auto r = Cli({"resave", (dir_ / "in.pma").string(), (dir_ / "out.pma").string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string out = test::ReadText(dir_ / "out.pma");
        EXPECT_EQ(KeyLine(out, "Section_1", "thumbnailsperpage"), "thumbnailsperpage=" + c.storedPerPage);
        EXPECT_EQ(KeyLine(out, "Section_1", "thumbnailsacrosspage"), "thumbnailsacrosspage=" + c.storedAcross);
        EXPECT_EQ(KeyLine(out, "Section_1", "thumbnailwidth"), "thumbnailwidth=" + c.storedWidth);
        EXPECT_EQ(KeyLine(out, "Section_1", "themeName"), "themeName=Green") << "the theme the list shows";
        // The photo is listed twice in this section and counts twice: a file of 1,000 bytes gives
        // filesize=2000.
        EXPECT_EQ(KeyLine(out, "Section_1", "filesize"), "filesize=" + std::to_string(2 * std::stoll(photoSize)));
        // The window stores only what it has shown: the second section was never shown.
        EXPECT_EQ(KeyLine(out, "Section_2", "thumbnailsperpage"), "thumbnailsperpage=" + c.perPage);
        EXPECT_EQ(KeyLine(out, "Section_2", "themeName"), "themeName=Gone");
        EXPECT_EQ(KeyLine(out, "Section_2", "filesize"), "filesize=0");
    }
}

TEST_F(SectionRangesCommand, BuildShowsEachSectionAsItBuildsIt) {
    // 101 pictures at 500 a page in rows of 20,000,000 at 9000 pixels: the second section is
    // never shown before the build.
    test::WriteText(dir_ / "in.pma", "[Album]\r\nsectioncount=2\r\n" + SectionBlock(1, "First", "30", "3", "200", 1) +
                                         SectionBlock(2, "Second", "500", "20000000", "9000", 101));
    // With --save the tool writes the album back to in.pma, which is read again below.
    auto r = Cli({"build", (dir_ / "in.pma").string(), (dir_ / "site").string(), "--save"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const fs::path second = dir_ / "site" / "Second";
    const std::string first = test::ReadText(second / "index.html");
    // Ten columns of 600 make 6000, and the table is expected to be 20 wider.
    EXPECT_NE(first.find("<table width=\"6020\" align=\"center\""), std::string::npos) << "10 across at 600";
    // Thumbnails are numbered from 0, so a first page of 100 ends with 99 and the 101st picture,
    // number 100, opens p2.html.
    EXPECT_NE(first.find("<img src=\"99-t.jpg\""), std::string::npos);
    EXPECT_EQ(first.find("<img src=\"100-t.jpg\""), std::string::npos) << "100 a page";
    EXPECT_NE(test::ReadText(second / "p2.html").find("<img src=\"100-t.jpg\""), std::string::npos);
    // The photo is only 64 pixels wide, so the thumbnail is scaled up to reach the limit of 600.
    EXPECT_EQ(JpegReader(second / "0-t.jpg").size().width, 600);
    const std::string saved = test::ReadText(dir_ / "in.pma");
    EXPECT_EQ(KeyLine(saved, "Section_2", "thumbnailsperpage"), "thumbnailsperpage=100");
    EXPECT_EQ(KeyLine(saved, "Section_2", "thumbnailsacrosspage"), "thumbnailsacrosspage=10");
    EXPECT_EQ(KeyLine(saved, "Section_2", "thumbnailwidth"), "thumbnailwidth=600");
    EXPECT_EQ(KeyLine(saved, "Section_2", "themeName"), "themeName=Green");
}

}  // namespace
}  // namespace pm
