// The album builder's command line: one album to open, or a message.
#include "builder_logic/start_arguments.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace pm {
namespace {

// The outcomes depend on what is on disk, so an album, a picture and a missing path are prepared
// first.
TEST(StartArguments, OneAlbumIsOpenedAnythingElseIsExplained) {
    test::TempFolder dir;
    const std::string album = (dir / "Trip.pma").string();
    const std::string picture = (dir / "photo.jpg").string();
    const std::string missing = (dir / "gone.pma").string();
    test::WriteText(album, "[Album]\r\nname=Trip\r\n");
    // These are the first bytes of a JPEG file. The space after \xE0 ends the hexadecimal escape,
    // which would otherwise take in any hex digits that follow.
    test::WriteText(picture, "\xFF\xD8\xFF\xE0 not an album");

    // At most one of albumPath and problem is filled: no arguments leave both empty, which is a
    // plain start. A folder is reported as not found although it exists, and two arguments are
    // refused even when both name the same valid album.
    struct Case {
        std::vector<std::string> arguments;
        std::string albumPath;
        std::string problem;
    } cases[] = {
        {{}, "", ""},
        {{album}, album, ""},
        {{missing}, "", "Cannot find Pelmora Album:\n\n" + missing},
        {{picture}, "", "\"" + picture + "\" is not a Pelmora album."},
        {{(dir / "").string()}, "", "Cannot find Pelmora Album:\n\n" + (dir / "").string()},
        {{album, album},
         "",
         "Pelmora opens one album at a time. Open the others from the File menu once it has started."},
    };
    for (const Case& c : cases) {
        const StartRequest request = ReadStartArguments(c.arguments);
        EXPECT_EQ(request.albumPath, c.albumPath) << testing::PrintToString(c.arguments);
        EXPECT_EQ(request.problem, c.problem) << testing::PrintToString(c.arguments);
    }
}

}  // namespace
}  // namespace pm
