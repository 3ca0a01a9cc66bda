// A site built with pelmora-cli, opened page by page in headless Chromium: every picture
// must load, every link must lead to a file of the site, and texts take the colours that
// the themes are made for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "platform/file_address.h"
#include "support/jpeg_fixture.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

using test::ReadText;
using test::WriteText;

const char* const kChromium = "/usr/bin/chromium";

// A page that loads one site page in a frame and writes, once everything has loaded,
// one line per picture (with its decoded width), one per link and one with the drawn
// colour of the first text of each kind into its own DOM.
const char* const kProbePage = R"(<html><body><pre id="report"></pre>
<iframe id="site" width="1000" height="700"></iframe>
<script>
const frame = document.getElementById('site');
function probe(url) {
  return new Promise(resolve => {
    const img = new Image();
    img.onload = () => resolve('picture ' + img.naturalWidth + ' ' + url);
    img.onerror = () => resolve('picture 0 ' + url);
    img.src = url;
  });
}
frame.addEventListener('load', async () => {
  const d = frame.contentDocument;
  const urls = [];
  for (const img of d.images) urls.push(img.src);
  for (const el of d.querySelectorAll('[background]')) urls.push(new URL(el.getAttribute('background'), d.baseURI).href);
  const lines = await Promise.all(urls.map(probe));
  for (const a of d.querySelectorAll('a[href]')) lines.push('link ' + a.href);
  for (const kind of ['span.style1', 'span.style2', 'span.style3', 'span.stylex', 'span.style2 a',
                      'span.style3 a:not(.bot)', 'span.stylex a', 'a.bot']) {
    const el = d.querySelector(kind);
    if (el) lines.push('colour ' + kind.replaceAll(' ', '_') + ' ' + frame.contentWindow.getComputedStyle(el).color.replaceAll(' ', ''));
  }
  document.getElementById('report').textContent = 'loaded\n' + lines.join('\n') + '\nend';
});
frame.src = PAGE;
</script></body></html>
)";

class LocalSiteInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kChromium)) GTEST_SKIP() << "no " << kChromium;
        const char* artifacts = std::getenv("PELMORA_E2E_ARTIFACT_DIR");
        artifacts_ = artifacts && *artifacts ? artifacts : PELMORA_E2E_ARTIFACT_DIR;
        std::filesystem::create_directories(artifacts_);
    }

    std::filesystem::path App() const { return dir_ / "app"; }

    std::map<std::string, std::string> Env() const {
        return {{"XDG_CONFIG_HOME", (dir_ / "config").string()},
                {"XDG_CACHE_HOME", (dir_ / "cache").string()},
                {"HOME", (dir_ / "home").string()},
                {"LC_ALL", "C"}};
    }

    std::vector<std::string> ChromiumArgs() {
        const auto profile = dir_ / ("profile" + std::to_string(++runs_));
        std::filesystem::create_directories(profile);
        std::vector<std::string> args = {"--headless",
                                         "--disable-gpu",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--user-data-dir=" + profile.string()};
        if (geteuid() == 0) args.push_back("--no-sandbox");
        return args;
    }

    // The report of the probe page for one site page.
    std::vector<std::string> Probe(const std::filesystem::path& page) {
        const auto probe = dir_ / ("probe" + std::to_string(runs_ + 1) + ".html");
        std::string text = kProbePage;
        text.replace(text.find("PAGE"), 4, "'" + PathToFileURL(page) + "'");
        WriteText(probe, text);
        auto args = ChromiumArgs();
        // The probe reads the framed page, which lies in another file folder.
        args.insert(args.end(), {"--allow-file-access-from-files", "--virtual-time-budget=20000", "--dump-dom",
                                 PathToFileURL(probe)});
        const auto r = test::RunProcess(kChromium, args, Env());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const std::size_t begin = r.out.find("loaded\n");
        const std::size_t end = r.out.find("\nend</pre>");
        EXPECT_NE(begin, std::string::npos) << "the page did not finish loading: " << r.out.substr(0, 2000);
        if (begin == std::string::npos || end == std::string::npos) return {};
        std::vector<std::string> lines;
        std::istringstream in(r.out.substr(begin + 7, end - begin - 7));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    test::TempFolder dir_;
    std::filesystem::path artifacts_;
    int runs_ = 0;
};

// A file address of the site as a path; other addresses (the credit line's web site) give empty.
std::filesystem::path SitePath(const std::string& address) {
    if (!address.starts_with("file://")) return {};
    std::string path = address.substr(7);
    path = path.substr(0, path.find_first_of("?#"));
    return PercentDecode(path);
}

TEST_F(LocalSiteInBrowser, EveryPictureLoadsAndEveryLinkLeadsToAFile) {
    // A theme whose bars have pictures, so the bar backgrounds are checked too.
    const auto theme = App() / "themes" / "sunset";
    WriteText(theme / "this.theme",
              "[Main]\r\nName=Sunset\r\n[Top]\r\nColour=FF8800\r\nGraphic=i1.jpg\r\n[Middle]\r\nGraphic=i2.jpg\r\n");
    test::WriteJpeg(theme / "i1.jpg", test::PatternPicture(40, 20));
    test::WriteJpeg(theme / "i2.jpg", test::PatternPicture(40, 20));
    std::filesystem::create_directories(App() / "preview");
    // Two sections; the second needs two pages at 30 a page.
    for (int i = 0; i < 3; ++i) {
        test::WriteJpeg(dir_ / "photos" / "Beach Days" / ("b" + std::to_string(i) + ".jpg"),
                        test::PatternPicture(320, 240, static_cast<unsigned>(i)));
    }
    for (int i = 0; i < 32; ++i) {
        test::WriteJpeg(dir_ / "photos" / "hills" / ("h" + std::to_string(100 + i) + ".jpg"),
                        test::PatternPicture(120, 90, static_cast<unsigned>(i)));
    }
    const auto album = dir_ / "trip.pma";
    const auto site = dir_ / "site";
    auto made = test::RunCli(
        {"--app-dir", App().string(), "new", album.string(), "--title", "Summer", "--section", "Beach Days",
         (dir_ / "photos" / "Beach Days").string(), "--section", "Hills", (dir_ / "photos" / "hills").string()},
        Env());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    auto built = test::RunCli({"--app-dir", App().string(), "build", album.string(), site.string()}, Env());
    ASSERT_EQ(built.exitCode, 0) << built.err;
    ASSERT_EQ(built.out, (site / "index.html").string() + "\n");

    const std::vector<std::filesystem::path> pages = {site / "index.html", site / "Beach Days" / "index.html",
                                                      site / "Hills" / "index.html", site / "Hills" / "p2.html"};
    std::set<std::filesystem::path> linked;
    for (const auto& page : pages) {
        ASSERT_TRUE(std::filesystem::exists(page)) << page;
        const auto report = Probe(page);
        int pictures = 0;
        for (const auto& line : report) {
            std::istringstream fields(line);
            std::string kind;
            fields >> kind;
            if (kind == "picture") {
                int width = 0;
                std::string address;
                fields >> width >> address;
                EXPECT_GT(width, 0) << "picture did not load: " << address << " on " << page;
                EXPECT_TRUE(std::filesystem::exists(SitePath(address))) << address;
                ++pictures;
            } else if (kind == "link") {
                std::string address;
                fields >> address;
                const auto target = SitePath(address);
                if (target.empty()) continue;  // the credit line's web address
                EXPECT_TRUE(std::filesystem::is_regular_file(target)) << "broken link " << address << " on " << page;
                linked.insert(target.lexically_normal());
            }
        }
        EXPECT_GT(pictures, 0) << page;
    }
    // The index shows both sections; each thumbnail leads to its picture beside the pages.
    EXPECT_TRUE(linked.count((site / "Beach Days" / "index.html").lexically_normal()));
    EXPECT_TRUE(linked.count((site / "Hills" / "p2.html").lexically_normal()));
    EXPECT_TRUE(linked.count((site / "Hills" / "p31.jpg").lexically_normal()));
    EXPECT_TRUE(linked.count((site / "index.html").lexically_normal())) << "the way back to the album index";

    // A picture of the index page for whoever looks at the run.
    const auto shot = artifacts_ / "local_site_index.png";
    std::filesystem::remove(shot);
    auto args = ChromiumArgs();
    args.insert(args.end(),
                {"--window-size=1024,768", "--screenshot=" + shot.string(), PathToFileURL(site / "index.html")});
    const auto r = test::RunProcess(kChromium, args, Env());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
}

// The drawn colour of each kind of text of a probe report, by its selector.
std::map<std::string, std::string> DrawnColours(const std::vector<std::string>& report) {
    std::map<std::string, std::string> colours;
    for (const auto& line : report) {
        std::istringstream fields(line);
        std::string kind, selector, colour;
        fields >> kind >> selector >> colour;
        if (kind == "colour") colours[selector] = colour;
    }
    return colours;
}

TEST_F(LocalSiteInBrowser, AreaTextsAreBlackAndLinksTakeTheLinkColours) {
    // Every font colour of its own, so that a text's colour tells which one it took.
    WriteText(App() / "themes" / "inks" / "this.theme",
              "[Main]\r\nName=Inks\r\n[Top]\r\nColour=FFFFFF\r\nFontColour=00AA00\r\n"
              "[Middle]\r\nColour=EEEEEE\r\nFontColour=0000CC\r\n"
              "[Bottom]\r\nColour=FFFFFF\r\nFontColour=CC0000\r\n");
    std::filesystem::create_directories(App() / "preview");
    for (int i = 0; i < 2; ++i) {
        test::WriteJpeg(dir_ / "photos" / ("p" + std::to_string(i) + ".jpg"),
                        test::PatternPicture(80, 60, static_cast<unsigned>(i)));
    }
    const auto album = dir_ / "inks.pma";
    const auto site = dir_ / "site";
    auto made = test::RunCli({"--app-dir", App().string(), "new", album.string(), "--theme", "Inks", "--section",
                              "Walk", (dir_ / "photos").string()},
                             Env());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    auto built = test::RunCli({"--app-dir", App().string(), "build", album.string(), site.string()}, Env());
    ASSERT_EQ(built.exitCode, 0) << built.err;

    const std::string black = "rgb(0,0,0)";
    const std::string middle = "rgb(0,0,204)";
    const std::string bottom = "rgb(204,0,0)";
    const auto index = DrawnColours(Probe(site / "index.html"));
    // Without a home link the index page's navigation bar holds no link.
    const std::map<std::string, std::string> indexExpected = {
        {"span.style1", black}, {"span.style2", black}, {"span.style3", black}, {"a.bot", bottom}};
    EXPECT_EQ(index, indexExpected);
    // The lower navigation line and the credit line stand on the page body, in the Middle link colour.
    const auto section = DrawnColours(Probe(site / "Walk" / "index.html"));
    const std::map<std::string, std::string> sectionExpected = {
        {"span.style1", black},   {"span.style2", black},    {"span.style3", black},
        {"span.stylex", black},   {"span.style2_a", middle}, {"span.style3_a:not(.bot)", middle},
        {"span.stylex_a", middle}};
    EXPECT_EQ(section, sectionExpected);
}

}  // namespace
}  // namespace pm
