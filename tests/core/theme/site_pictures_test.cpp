// Which area pictures of a theme may go into a site.
#include "theme/site_pictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Tries area pictures of several kinds on WithSiteAreaPictures, which returns a theme for the site
// and reports in leftOut what it drops. A graphic stays if it leads to an existing plain JPEG file
// inside the application folder; otherwise it is emptied and one message gives the reason.
// WritePhoto makes the real JPEG files, with the folders above them, on both sides of that border.
void WritePhoto(const fs::path& path) {
    fs::create_directories(path.parent_path());
    test::WriteJpeg(path, test::PatternPicture(8, 8));
}

TEST(SiteAreaPictures, OnlyJpegFilesInsideTheApplicationFolderAreKept) {
    test::TempFolder dir;
    const fs::path app = dir.path() / "app";
    const fs::path sky = app / "themes" / "Sky";
    fs::create_directories(sky);
    WritePhoto(sky / "i1.jpg");
    WritePhoto(app / "textures" / "sand.jpg");
    WritePhoto(dir.path() / "elsewhere" / "photo.jpg");
    test::WriteText(sky / "note.jpg", "not a picture");
    test::WriteText(dir.path() / "secret", "private key");
    // The link lies inside the application folder but leads out of it, so its own path alone would
    // not show that.
    fs::create_symlink(dir.path() / "secret", sky / "link.jpg");
    // Opening a pipe that has no writer normally blocks, so its kind must be found out before its
    // content is read.
    ASSERT_EQ(mkfifo((sky / "pipe.jpg").c_str(), 0600), 0);

    // Paths are judged after their .. parts are resolved: from themes/Sky, two steps up reach app
    // and three leave it.
    struct Case {
        fs::path graphic;
        const char* why;  // nullptr: kept
    } cases[] = {
        {sky / "i1.jpg", nullptr},
        {app / "textures" / "sand.jpg", nullptr},
        {sky / ".." / ".." / "textures" / "sand.jpg", nullptr},
        {dir.path() / "elsewhere" / "photo.jpg", "it is not inside the application folder"},
        {sky / ".." / ".." / ".." / "secret", "it is not inside the application folder"},
        {sky / "link.jpg", "it is not inside the application folder"},
        {sky / "note.jpg", "it is not a JPEG file"},
        {sky / "pipe.jpg", "it is not a file"},
        {sky / "gone.jpg", "it cannot be found"},
    };
    for (const Case& c : cases) {
        Theme theme;
        theme.name = "Sky";
        theme.top.graphic = c.graphic.string();
        std::vector<std::string> leftOut;
        const Theme site = WithSiteAreaPictures(theme, app, leftOut);
        if (!c.why) {
            // A kept graphic comes back spelled as it was, .. parts included.
            EXPECT_EQ(site.top.graphic, c.graphic.string());
            EXPECT_TRUE(leftOut.empty()) << c.graphic;
        } else {
            EXPECT_EQ(site.top.graphic, "") << c.graphic;
            ASSERT_EQ(leftOut.size(), 1u) << c.graphic;
            EXPECT_EQ(leftOut[0], "The picture \"" + c.graphic.string() +
                                      "\" of the theme \"Sky\" is left out of the pages: " + c.why + ".");
        }
    }
}

}  // namespace
}  // namespace pm
