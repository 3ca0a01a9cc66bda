// A recent album's welcome link, read back out of the page as a browser reads the
// attribute, opens that album again, whatever characters its path holds.
#include <gtest/gtest.h>

#include <string>

#include "builder_logic/welcome_page.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

// The value of the first href="..." attribute in line: up to the next double quote.
std::string HrefOf(const std::string& line) {
    const std::string start = "href=\"";
    const std::size_t from = line.find(start);
    if (from == std::string::npos) return {};
    const std::size_t begin = from + start.size();
    return line.substr(begin, line.find('"', begin) - begin);
}

TEST(WelcomeLinkRoundTrip, EveryRowLinkOpensItsAlbum) {
    test::TempFolder dir;
    const char* folders[] = {"two  spaces", "The \"best\" trips", "100% #1?"};
    for (const char* folder : folders) {
        const auto album = dir / folder / "Trip.pma";
        test::WriteText(album, "[Album]\r\n");
        const auto lines = WelcomePageLines({{"Trip", album.string(), "1", "2", "01/09/2005"}});
        ASSERT_EQ(lines.size(), 50u) << folder;
        for (std::size_t row : {43u, 44u}) {
            std::string href = HrefOf(lines[row]);
            // The page writes the scheme in capitals; the browser hands it over in lower case.
            ASSERT_TRUE(href.starts_with("PM:")) << lines[row];
            href.replace(0, 3, "pm:");
            const WelcomeLink link = ParseWelcomeLink(href);
            EXPECT_EQ(link.kind, WelcomeLink::Kind::OpenAlbum) << href;
            EXPECT_EQ(link.path, album) << href;
        }
    }
}

}  // namespace
}  // namespace pm
