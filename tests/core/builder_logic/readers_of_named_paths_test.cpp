// Every file the album builder reads from a path that the user or another file gave may
// turn out to be a named pipe: each reader gives up on it at once and keeps its defaults.
#include <gtest/gtest.h>

#include <functional>

#include "album/album_file.h"
#include "builder_logic/recent_albums.h"
#include "builder_logic/settings.h"
#include "images/jpeg_reader.h"
#include "platform/error.h"
#include "support/named_pipe.h"
#include "support/temp_folder.h"
#include "theme/theme_catalogue.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

TEST(ReadersOfNamedPaths, APipeIsNeverWaitedOn) {
    test::TempFolder dir;
    fs::create_directories(dir / "themes" / "Sky");
    test::MakeNamedPipe(dir / "themes" / "Sky" / "this.theme");
    test::MakeNamedPipe(dir / "pipe");
    struct Case {
        const char* reader;
        fs::path pipe;
        std::function<void()> read;
    } cases[] = {
        {"album file", dir / "pipe", [&] { EXPECT_TRUE(LoadAlbum(dir / "pipe").album.sections.empty()); }},
        {"preferences", dir / "pipe", [&] { EXPECT_EQ(LoadSettings(dir / "pipe").settings.ftpPort, 21); }},
        {"recent albums", dir / "pipe",
         [&] {
             RecentAlbums recent;
             recent.Load(dir / "pipe", dir / "welcome.htm");
             EXPECT_TRUE(recent.Entries().empty());
         }},
        {"theme file", dir / "themes" / "Sky" / "this.theme", [&] { EXPECT_TRUE(ScanThemes(dir / "themes").empty()); }},
        {"picture", dir / "pipe", [&] { EXPECT_THROW(ReadJpegSize(dir / "pipe"), Error); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        EXPECT_TRUE(test::ReturnsWithoutAWriter(c.pipe, c.read)) << "the reader waited";
    }
}

}  // namespace
}  // namespace pm
