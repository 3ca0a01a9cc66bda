/*
 * Checks that the graphics set in a theme are copied into an output folder as i1.jpg, i2.jpg and
 * i3.jpg for the top, middle and bottom areas. Each test points some areas at small text files,
 * runs the copy and reads the results back.
 */
#include "pages/theme_graphics.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempFolder;
using test::WriteText;

class CopyThemeGraphicsTest : public testing::Test {
protected:
    TempFolder folder;
    fs::path themeFolder = folder / "themes" / "Sky";
    fs::path out = folder / "out";
    Theme theme;

    // Contents differ from file to file, so a graphic copied under the wrong area's number shows.
    // The output folder must exist beforehand, as the copy is not expected to create it.
    void SetUp() override {
        WriteText(themeFolder / "top.jpg", "top picture");
        WriteText(themeFolder / "middle.jpg", "middle picture");
        WriteText(themeFolder / "bottom.jpg", "bottom picture");
        fs::create_directories(out);
    }
};

TEST_F(CopyThemeGraphicsTest, CopiesEachSetGraphicUnderItsAreaNumber) {
    theme.top.graphic = (themeFolder / "top.jpg").string();
    theme.middle.graphic = (themeFolder / "middle.jpg").string();
    theme.bottom.graphic = (themeFolder / "bottom.jpg").string();
    CopyThemeGraphics(theme, out);
    EXPECT_EQ(ReadText(out / "i1.jpg"), "top picture");
    EXPECT_EQ(ReadText(out / "i2.jpg"), "middle picture");
    EXPECT_EQ(ReadText(out / "i3.jpg"), "bottom picture");
}

TEST_F(CopyThemeGraphicsTest, AnAreaWithoutGraphicIsNotCopied) {
    theme.middle.graphic = (themeFolder / "middle.jpg").string();
    CopyThemeGraphics(theme, out);
    EXPECT_FALSE(fs::exists(out / "i1.jpg"));
    EXPECT_EQ(ReadText(out / "i2.jpg"), "middle picture");
    EXPECT_FALSE(fs::exists(out / "i3.jpg"));
}

TEST_F(CopyThemeGraphicsTest, ReplacesAnEarlierCopy) {
    WriteText(out / "i1.jpg", "old");
    theme.top.graphic = (themeFolder / "top.jpg").string();
    CopyThemeGraphics(theme, out);
    EXPECT_EQ(ReadText(out / "i1.jpg"), "top picture");
}

TEST_F(CopyThemeGraphicsTest, AGraphicThatCannotBeCopiedIsSkippedQuietly) {
    // SetUp writes no gone.jpg. The middle graphic must still arrive, so one failed copy may not
    // end the others.
    theme.top.graphic = (themeFolder / "gone.jpg").string();
    theme.middle.graphic = (themeFolder / "middle.jpg").string();
    EXPECT_NO_THROW(CopyThemeGraphics(theme, out));
    EXPECT_FALSE(fs::exists(out / "i1.jpg"));
    EXPECT_EQ(ReadText(out / "i2.jpg"), "middle picture");
    // A missing output folder is passed over in the same way, without an exception.
    EXPECT_NO_THROW(CopyThemeGraphics(theme, folder / "no such folder"));
}

}  // namespace
}  // namespace pm
