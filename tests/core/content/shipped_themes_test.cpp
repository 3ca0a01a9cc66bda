// The factory themes and the textures offered as area backgrounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "support/shipped_app_folder.h"
#include "theme/theme_catalogue.h"
#include "theme/theme_data.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Exactly six hexadecimal digits without a leading "#", in either case. The empty default that
// callers pass for a missing key is refused by its length.
bool IsColour(const std::string& text) {
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Looks only at the start-of-image marker, FF D8, and does not decode. A file that can't be read
// counts as empty and gives false.
bool IsJpeg(const fs::path& file) {
    const auto bytes = ReadFileBytes(file).value_or("");
    return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8;
}

TEST(ShippedThemes, FactoryThemesAreCompleteAndDistinct) {
    std::set<std::string> names;
    int withPictures = 0;
    for (const auto& folder : ListFolder(test::ShippedAppDir() / "themes")) {
        const auto ini = IniFile::Load(folder / "this.theme");
        // Without this block the remaining checks on the theme would only repeat the same failure,
        // so the test stops.
        ASSERT_TRUE(ini.HasBlock("Main")) << folder;
        EXPECT_EQ(ini.ReadInteger("Main", "Factory", 0), 1) << folder;
        const auto name = ini.ReadString("Main", "Name", "");
        EXPECT_FALSE(name.empty()) << folder;
        // insert reports false when the name is already in the set, which shows up two folders
        // sharing a name.
        EXPECT_TRUE(names.insert(name).second) << "two themes named " << name;
        bool pictures = false;
        // The index serves twice: it picks the area's block, and plus one it gives the picture's
        // number, so the first area may only name "i1.jpg".
        for (std::size_t n = 0; n < kThemeAreaNames.size(); ++n) {
            const std::string area(kThemeAreaNames[n]);
            for (const char* key : {"Colour", "FontColour", "HoverColour"}) {
                EXPECT_TRUE(IsColour(ini.ReadString(area, key, ""))) << folder << " " << area << " " << key;
            }
            const auto size = ini.ReadInteger(area, "FontSize", 0);
            EXPECT_TRUE(size >= 8 && size <= 40) << folder << " " << area;
            // An empty value means an area without a picture. The default "x" keeps a missing key
            // apart from that: it isn't empty, so it fails the name check below.
            const auto graphic = ini.ReadString(area, "Graphic", "x");
            if (!graphic.empty()) {
                // A picture of the theme's own folder, named by its area's number.
                EXPECT_EQ(graphic, "i" + std::to_string(n + 1) + ".jpg") << folder << " " << area;
                EXPECT_TRUE(IsJpeg(folder / graphic)) << folder << " " << graphic;
                pictures = true;
            }
        }
        // Counts themes, not pictures: one with three pictures adds 1.
        if (pictures) ++withPictures;
    }
    EXPECT_GE(names.size(), 8u);
    EXPECT_GE(withPictures, 3);
}

TEST(ShippedThemes, CatalogueReadsThemWithTheirOwnPictures) {
    const fs::path themes = test::ShippedAppDir() / "themes";
    const auto catalogue = ScanThemes(themes);
    ASSERT_GE(catalogue.size(), 8u);
    int pictures = 0;
    for (const auto& theme : catalogue) {
        EXPECT_EQ(theme.factory, 1) << theme.folder;
        EXPECT_NE(theme.name, "Unknown") << theme.folder;
        // Pointers, so that the three areas are visited without copying them.
        for (const auto* area : {&theme.top, &theme.middle, &theme.bottom}) {
            if (area->graphic.empty()) continue;
            // Relative in the file, so the theme works wherever the application folder lies.
            EXPECT_EQ(fs::path(area->graphic).parent_path(), themes / theme.folder) << area->graphic;
            EXPECT_TRUE(IsJpeg(area->graphic)) << area->graphic;
            ++pictures;
        }
    }
    // Areas without a picture are skipped above, so this makes sure that enough were really
    // checked.
    EXPECT_GE(pictures, 6);
}

TEST(ShippedThemes, TexturesAreJpegPictures) {
    // An empty folder would pass the loop unseen; the count at the end prevents that.
    int count = 0;
    for (const auto& file : ListFolder(test::ShippedAppDir() / "textures")) {
        EXPECT_EQ(file.extension(), ".jpg") << file;
        EXPECT_TRUE(IsJpeg(file)) << file;
        ++count;
    }
    EXPECT_GE(count, 12);
}

}  // namespace
}  // namespace pm
