// pelmora-cli themes, run as a user runs it.
#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

// The expected order is that of the folder names (Autumn, Plain, Sky); sorting by title would put
// Blue Sky first. Plain has no name under [Main], so its title becomes Unknown. The dot folder and
// Loose, which lacks this.theme, get no line and use up no index.
TEST(ThemesCommand, ListsTheCatalogueOfTheApplicationFolder) {
    test::TempFolder app;
    test::WriteText(app / "themes" / "Sky" / "this.theme", "[Main]\r\nName=Blue Sky\r\n");
    test::WriteText(app / "themes" / "Autumn" / "this.theme", "[Main]\r\nName=Caf\xC3\xA9 Autumn\r\n");
    test::WriteText(app / "themes" / "Plain" / "this.theme", "[Top]\r\nColour=000000\r\n");
    test::WriteText(app / "themes" / ".old" / "this.theme", "[Main]\r\nName=Hidden\r\n");
    test::WriteText(app / "themes" / "Loose" / "notes.txt", "not a theme");
    const auto r = test::RunCli({"--app-dir", app.path().string(), "themes"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0\tCaf\xC3\xA9 Autumn\tAutumn\n1\tUnknown\tPlain\n2\tBlue Sky\tSky\n");
}

TEST(ThemesCommand, NoThemesFolderListsNothing) {
    test::TempFolder app;
    const auto r = test::RunCli({"--app-dir", app.path().string(), "themes"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

// Wrong usage exits with 2 and leaves standard output empty, so a script reading the list cannot
// take a message for a theme.
TEST(ThemesCommand, TakesNoArguments) {
    test::TempFolder app;
    const auto r = test::RunCli({"--app-dir", app.path().string(), "themes", "extra"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace pm
