// Where the choosers start.
#include "platform/picture_folders.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace pm {
namespace {

// Only text is parsed here, so none of these folders has to exist. An empty path means that the
// text names no usable picture folder.
TEST(PicturesDirFromUserDirs, ReadsTheFormsTheFileHolds) {
    const std::filesystem::path home = "/home/ann";
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ann/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"  XDG_PICTURES_DIR=\"$HOME/Pictures\"  \r\n", "/home/ann/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // the home folder: no picture folder
        {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},  // relative: no folder
        {"#XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The home folder passed in takes the place of $HOME, so $HOME/Bilder gives
        // /home/ann/Bilder whatever the environment says.
        EXPECT_EQ(PicturesDirFromUserDirs(c.text, home), std::filesystem::path(c.expected));
    }
}

TEST(PictureStartFolder, TheLastPictureThenThePictureFolderThenHomeNeverTheTop) {
    test::TempFolder dir;
    const auto home = dir / "home";
    const auto config = home / ".config";
    std::filesystem::create_directories(home / "Photos");
    std::filesystem::create_directories(dir / "trip");
    test::WriteText(config / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Photos\"\n");
    // Home is a parameter so that the last cases can pass the top folder or one that does not
    // exist; the configuration folder stays the same throughout.
    const auto ChosenWith = [&](std::filesystem::path last, std::string variable, std::filesystem::path homeFolder) {
        return PictureStartFolder({std::move(last), std::move(homeFolder), config, std::move(variable)});
    };
    EXPECT_EQ(ChosenWith(dir / "trip", "", home), dir / "trip");
    EXPECT_EQ(ChosenWith(dir / "gone", "", home), home / "Photos") << "a folder since removed is passed over";
    EXPECT_EQ(ChosenWith({}, "", home), home / "Photos");
    EXPECT_EQ(ChosenWith({}, (dir / "trip").string(), home), dir / "trip") << "the variable overrides the file";
    // The variable wins over the file even when its folder does not exist: Photos is still there,
    // yet the choice falls to home.
    EXPECT_EQ(ChosenWith({}, "$HOME/Nowhere", home), home);
    // The file goes on naming Photos after this, so the next case shows that a configured folder
    // must exist to be chosen.
    std::filesystem::remove_all(home / "Photos");
    EXPECT_EQ(ChosenWith({}, "", home), home);
    EXPECT_EQ(ChosenWith({}, "", "/"), std::filesystem::path()) << "never the top of the file system";
    // Each candidate drops out: the last folder is the top, and home does not exist, nor does the
    // Photos folder below it.
    EXPECT_EQ(ChosenWith("/", "", dir / "no-home"), std::filesystem::path());
}

}  // namespace
}  // namespace pm
