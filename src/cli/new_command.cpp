// pelmora-cli new ALBUM.pma [--title TEXT] [--theme NAME] [--page-style STYLE] [--section NAME FOLDER]...
// [--sort date]: a new album with one section per folder, holding the folder's JPEG files
// (sub-folders included, in name order, or by date taken) with the captions the photos
// carry, saved to ALBUM.pma.
#include <cstdio>

#include "album/album_file.h"
#include "album/picture_search.h"
#include "builder_logic/album_editing.h"
#include "builder_logic/date_taken_order.h"
#include "builder_logic/photo_captions.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "site/section_folder_name.h"
#include "theme/theme_catalogue.h"

namespace pm::cli {

int RunNewCommand(const Invocation& call) {
    const std::string title = call.args.Value("--title");
    const std::string theme = call.args.Value("--theme");
    const std::string pageStyle = call.args.Value("--page-style");
    if (!pageStyle.empty() && pageStyle != "classic" && pageStyle != "modern")
        throw Error("The page style \"" + pageStyle + "\" is neither \"classic\" nor \"modern\".");
    const std::string sort = call.args.Value("--sort");
    if (!sort.empty() && sort != "date") throw UsageException("--sort takes \"date\"");

    ThemeCatalogue themes;
    themes.Scan();
    if (!theme.empty() && !themes.Has(theme)) throw Error("There is no theme called \"" + theme + "\".");
    // Without a choice, the first theme, as a new album and a new section get it.
    const std::string themeName = !theme.empty() ? theme : themes.Empty() ? std::string() : themes.ThemeAt(0).name;

    Album album = NewAlbum(themeName, nullptr);
    if (!title.empty()) album.title = title;
    if (pageStyle == "modern") album.pageStyle = PageStyle::Modern;
    for (const auto& given : call.args.Occurrences("--section")) {
        const std::string& name = given[0];
        const std::filesystem::path folder = std::filesystem::absolute(given[1]);
        CheckSectionFolderName(name);
        for (const auto& other : album.sections) {
            if (other.name == name) throw Error("The album has two sections called \"" + name + "\".");
        }
        if (!FolderExists(folder)) throw Error("Cannot find the folder " + folder.string());
        Section section = NewSection(name, themeName, {}, DefaultClock());
        section.caption = name;
        StorablePictures found = SplitStorablePictures(FindJpegFiles(folder));
        for (const auto& refused : found.refused)
            std::fprintf(stderr, "warning: %s\n", NotAddedPictureMessage(refused).c_str());
        section.pictures = std::move(found.accepted);
        section.pictureCaptions = CaptionsFromPhotos(section.pictures);
        if (sort == "date") SortPicturesByDateTaken(section.pictures, section.pictureCaptions);
        if (!section.pictures.empty()) section.itemForIndex = section.pictures.front();
        GetSizeOfFiles(section);
        album.sections.push_back(std::move(section));
    }
    SaveAlbum(album, std::filesystem::absolute(call.args.Word(0)));
    call.Print(album.filePath.string());
    return 0;
}

}  // namespace pm::cli
