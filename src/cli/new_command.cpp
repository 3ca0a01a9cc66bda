// pelmora-cli new ALBUM.pma [--title TEXT] [--theme NAME] [--section NAME FOLDER]...:
// a new album with one section per folder, holding the folder's JPEG files (sub-folders
// included, in name order), saved to ALBUM.pma.
#include <cstdio>

#include "album/album_file.h"
#include "builder_logic/album_editing.h"
#include "cli/commands.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "publish/section_folder_name.h"
#include "theme/theme_catalogue.h"

namespace pm::cli {
namespace {

struct SectionArgument {
    std::string name;
    std::filesystem::path folder;
};

std::vector<SectionArgument> TakeSections(std::vector<std::string>& args) {
    std::vector<SectionArgument> sections;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] != "--section") {
            ++i;
            continue;
        }
        if (i + 2 >= args.size() || args[i + 1].empty() || args[i + 2].empty())
            throw UsageException("--section needs a name and a folder");
        sections.push_back({args[i + 1], std::filesystem::absolute(args[i + 2])});
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
    return sections;
}

int Run(std::vector<std::string>& args) {
    const std::vector<SectionArgument> sections = TakeSections(args);
    const std::string title = TakeOption(args, "--title");
    const std::string theme = TakeOption(args, "--theme");
    ExpectArguments(args, 1);

    ThemeCatalogue themes;
    themes.Scan();
    if (!theme.empty() && !themes.Has(theme)) throw Error("There is no theme called \"" + theme + "\".");
    // Without a choice, the first theme, as a new album and a new section get it.
    const std::string themeName = !theme.empty() ? theme : themes.Empty() ? std::string() : themes.ThemeAt(0).name;

    Album album = NewAlbum(themeName, nullptr);
    if (!title.empty()) album.title = title;
    for (const auto& [name, folder] : sections) {
        CheckSectionFolderName(name);
        for (const auto& other : album.sections) {
            if (other.name == name) throw Error("The album has two sections called \"" + name + "\".");
        }
        if (!FolderExists(folder)) throw Error("Cannot find the folder " + folder.string());
        Section section = NewSection(name, themeName, {}, DefaultClock());
        section.caption = name;
        section.pictures = FindJpegFiles(folder);
        if (!section.pictures.empty()) section.itemForIndex = section.pictures.front();
        GetSizeOfFiles(section);
        album.sections.push_back(std::move(section));
    }
    SaveAlbum(album, std::filesystem::absolute(args[0]));
    std::printf("%s\n", album.filePath.string().c_str());
    return 0;
}

const Registration registration{{"new", "ALBUM.pma [--title TEXT] [--theme NAME] [--section NAME FOLDER]...", Run}};

}  // namespace
}  // namespace pm::cli
