// The sample albums: their files follow the album file layout, carry the sample flag, and
// every picture they name is found under the application folder by the sample rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "album/album_file.h"
#include "platform/app_paths.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "support/shipped_app_folder.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// The sample rule as the album file's description gives it: from the first "SAMPLES" (in
// any case) on, the path is taken under the application folder, its separators made "/".
fs::path SampleRulePath(const std::string& path, const fs::path& appDir) {
    // Only the search uses the upper-case copy. Both strings have the same length, so the position
    // found also holds in the original, whose letters keep their case: "C:\Pics\Samples\a\b.jpg"
    // becomes "Samples/a/b.jpg" under the application folder.
    std::string upper = path;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto at = upper.find("SAMPLES");
    // A path without the word isn't a sample path and goes back unchanged.
    if (at == std::string::npos) return path;
    std::string rest = path.substr(at);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    return appDir / rest;
}

// Takes the ".pma" files that ListFolder gives for "samples"; the extension is compared with its
// case. The tests that loop over this list would pass on an empty one, so the first test demands
// at least two albums.
std::vector<fs::path> SampleAlbums() {
    std::vector<fs::path> albums;
    for (const auto& file : ListFolder(test::ShippedAppDir() / "samples")) {
        if (file.extension() == ".pma") albums.push_back(file);
    }
    return albums;
}

// Splits at CR LF only; a lone LF stays inside its line. A break at the very end adds no empty
// last line, so "a\r\nb\r\n" gives two lines, while a blank line in the middle is kept as an empty
// string.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find("\r\n", at);
        // Without a further break, end is npos and the count is huge; substr cuts it to what is
        // left, which is the last line.
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return lines;
}

// Collects the names written inside the theme files, not the folder names, because albums refer to
// a theme by that name.
std::set<std::string> ShippedThemeNames() {
    std::set<std::string> names;
    for (const auto& folder : ListFolder(test::ShippedAppDir() / "themes")) {
        names.insert(IniFile::Load(folder / "this.theme").ReadString("Main", "Name", ""));
    }
    return names;
}

TEST(ShippedSamples, AtLeastTwoAlbumsWithTheSampleFlag) {
    const auto albums = SampleAlbums();
    ASSERT_GE(albums.size(), 2u);
    for (const auto& album : albums) {
        // The defaults, 0 and the empty text, differ from what is expected, so a missing key fails
        // like a wrong value.
        const auto ini = IniFile::Load(album);
        EXPECT_EQ(ini.ReadInteger("Album", "sample", 0), 1) << album;
        EXPECT_EQ(ini.ReadString("Album", "name", ""), album.stem().string());
    }
}

TEST(ShippedSamples, FilesKeepTheAlbumFileLayout) {
    // The order counts: each key is compared with the line at its own position, upper and lower
    // case included. Note "themename" here and "themeName" in the sections.
    const std::vector<std::string> albumKeys = {"name",        "websiteurl",    "ftphost",  "ftpalbumroot",
                                                "ftpusername", "ftppassword",   "homelink", "sectioncount",
                                                "title",       "thumbnailsize", "themename"};
    const std::vector<std::string> sectionKeys = {
        "name",           "caption",        "description",       "created",
        "lastuploaded",   "itemforindex",   "thumbnailsperpage", "thumbnailsacrosspage",
        "thumbnailwidth", "thumbnailsonly", "resizeimages",      "resizewidth",
        "resizeheight",   "showpageheader", "pageheadertext",    "showpagefooter",
        "pagefootertext", "themeName",      "filesize"};
    for (const auto& album : SampleAlbums()) {
        const auto text = ReadFileBytes(album).value_or("");
        // The first LF must be the second half of the first CR LF. With no line break at all, npos
        // is compared with npos + 1, which wraps to 0, and the check fails.
        EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << album << ": lines end in CR LF";
        const auto lines = Lines(text);
        ASSERT_GT(lines.size(), albumKeys.size() + 1);
        EXPECT_EQ(lines[0], "[Album]");
        for (std::size_t i = 0; i < albumKeys.size(); ++i)
            EXPECT_EQ(lines[1 + i].substr(0, lines[1 + i].find('=')), albumKeys[i]);
        // Parses the text already read, so the count and the lines come from the same contents.
        const int sectionCount = IniFile::Parse(text).ReadInteger("Album", "sectioncount", 0);
        EXPECT_GE(sectionCount, 2) << album;
        for (int k = 1; k <= sectionCount; ++k) {
            const std::string header = "[Section_" + std::to_string(k) + "]";
            const auto at = std::find(lines.begin(), lines.end(), header);
            // Has to stop the test, because the iterator is dereferenced next.
            ASSERT_NE(at, lines.end()) << album << " " << header;
            for (std::size_t i = 0; i < sectionKeys.size(); ++i) {
                // The keys must follow the header directly, one to a line: key 0 on the first line
                // below it, key 1 on the second. A blank or additional line between them shifts
                // the rest and fails.
                const auto& line = *(at + 1 + static_cast<long>(i));
                EXPECT_EQ(line.substr(0, line.find('=')), sectionKeys[i]) << album << " " << header;
            }
        }
    }
}

TEST(ShippedSamples, EveryPictureIsFoundByTheSampleRule) {
    const fs::path app = test::ShippedAppDir();
    const auto themes = ShippedThemeNames();
    for (const auto& album : SampleAlbums()) {
        const auto ini = IniFile::Load(album);
        EXPECT_TRUE(themes.count(ini.ReadString("Album", "themename", ""))) << album;
        const int sectionCount = ini.ReadInteger("Album", "sectioncount", 0);
        for (int k = 1; k <= sectionCount; ++k) {
            const std::string block = "Section_" + std::to_string(k);
            int pictures = 0;
            // The file gives no picture count here; numbering starts at 1 and the first missing or
            // empty entry ends the list. A gap in the numbers would therefore hide the later
            // pictures, and the lower limit below catches a list cut very short.
            for (int n = 1;; ++n) {
                const auto path = ini.ReadString(block, "picture" + std::to_string(n), "");
                if (path.empty()) break;
                // With a backslash in every path, the check below also exercises the change of
                // separators.
                EXPECT_NE(path.find('\\'), std::string::npos) << "written as on the machine it was made on: " << path;
                EXPECT_TRUE(FileExists(SampleRulePath(path, app))) << album << ": " << path;
                ++pictures;
            }
            EXPECT_GE(pictures, 8) << album << " " << block;
            EXPECT_LE(pictures, 30) << album << " " << block;
            const auto index = ini.ReadString(block, "itemforindex", "");
            EXPECT_TRUE(FileExists(SampleRulePath(index, app))) << album << ": " << index;
            EXPECT_FALSE(ini.ReadString(block, "caption", "").empty());
            EXPECT_FALSE(ini.ReadString(block, "description", "").empty());
            EXPECT_FALSE(ini.ReadString(block, "metatags0", "").empty()) << album << " " << block;
            // Unlike pictures, tags are numbered from 0. The check above makes sure there is a
            // first one, so the loop can't pass by finding nothing.
            for (int n = 0;; ++n) {
                // Pages copy each entry into their head as it stands: it must be a whole tag.
                const auto tag = ini.ReadString(block, "metatags" + std::to_string(n), "");
                if (tag.empty()) break;
                EXPECT_EQ(tag.rfind("<meta name=\"", 0), 0u) << tag;
                EXPECT_NE(tag.find("\" content=\""), std::string::npos) << tag;
                EXPECT_EQ(tag.substr(tag.size() - 2), "\">") << tag;
            }
            EXPECT_TRUE(themes.count(ini.ReadString(block, "themeName", ""))) << album << " " << block;
        }
    }
}

TEST(ShippedSamples, LoadAlbumFindsEveryPicture) {
    // Must come before LoadAlbum, which gets only the album's path and has no other way here to
    // learn where the sample pictures lie.
    SetAppDir(test::ShippedAppDir());
    std::set<std::string> themes;
    for (const auto& file : SampleAlbums()) {
        const auto loaded = LoadAlbum(file);
        EXPECT_TRUE(loaded.missingPictures.empty()) << file << ": " << loaded.missingPictures.size() << " missing";
        ASSERT_GE(loaded.album.sections.size(), 2u);
        for (const auto& section : loaded.album.sections) {
            EXPECT_TRUE(FileExists(section.itemForIndex)) << section.itemForIndex;
            // The index picture must be one of the section's own, compared in the form in which
            // both were loaded, not just some file that exists.
            EXPECT_NE(std::find(section.pictures.begin(), section.pictures.end(), section.itemForIndex),
                      section.pictures.end());
            themes.insert(section.themeName);
        }
    }
    // The setting outlives the test, so it is cleared for those that run later in the same
    // process.
    SetAppDir({});
    EXPECT_GE(themes.size(), 3u) << "the samples show several themes";
}

}  // namespace
}  // namespace pm
