#include "cli/album_arguments.h"

#include <cstdio>

#include "platform/error.h"
#include "platform/file_io.h"

namespace pm::cli {

CommandAlbum::CommandAlbum(const std::string& path) : host_(stderr), editor_(host_, DefaultClock()) {
    if (!FileExists(path)) throw Error("Cannot find Pelmora Album: " + path);
    ThemeCatalogue themes;
    themes.Scan();
    editor_.SetThemes(std::move(themes));
    editor_.LoadAlbumFrom(std::filesystem::absolute(path));
    // What a command reads is what the views show, as every command of the window commits first.
    editor_.ReselectCurrentNode();
}

void CommandAlbum::SaveAs(const std::filesystem::path& path) {
    host_.SetAlbumToSave(path);
    editor_.SaveAs();
}

}  // namespace pm::cli
