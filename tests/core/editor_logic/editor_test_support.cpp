/*
 * Builds on disk the small application folder that the theme editor tests run against, and points
 * the program's application directory at it while the object lives. The constructor writes the
 * files first and calls SetAppDir last, so the directory never names a half-built folder.
 */
#include "editor_test_support.h"

namespace pm::test {

EditorAppFolder::EditorAppFolder() {
    WriteText(folder_ / "themes" / "Autumn" / "this.theme",
              "[Main]\r\nName=Autumn Leaves\r\nFactory=1\r\n"
              "[Top]\r\nColour=FF8000\r\nFontColour=000066\r\nFontSize=30\r\nHoverColour=FFFFFF\r\nGraphic=\r\n"
              "[Middle]\r\nColour=AAAAFF\r\nFontColour=000066\r\nFontSize=99\r\nHoverColour=FFFFFF\r\n"
              "[Bottom]\r\nColour=FFFFFF\r\nFontColour=000000\r\nFontSize=12\r\nHoverColour=666666\r\n");
    WriteText(folder_ / "themes" / "Blue" / "i1.jpg", "blue top picture");
    // The picture's full path depends on folder_, so this theme's text is put together at run
    // time.
    WriteText(folder_ / "themes" / "Blue" / "this.theme",
              "[Main]\r\nName=Blue Water\r\nAuthor=Someone\r\n"
              "[Top]\r\nColour=0000FF\r\nGraphic=" +
                  (folder_ / "themes" / "Blue" / "i1.jpg").string() + "\r\n");
    WriteText(folder_ / "themes" / "Coral" / "this.theme", "[Main]\r\nName=Coral\r\n");
    for (const char* name : {"pmtheme", "data", "textures"}) std::filesystem::create_directories(folder_ / name);
    SetAppDir(folder_.path());
}

// This runs before folder_ is destroyed. It sets an empty path, not the earlier one, so two of
// these objects must not overlap.
EditorAppFolder::~EditorAppFolder() { SetAppDir({}); }

}  // namespace pm::test
