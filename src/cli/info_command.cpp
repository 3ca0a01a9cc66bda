// pelmora-cli info ALBUM.pma: what the album information window shows.
#include <algorithm>
#include <cstdio>

#include "builder_logic/album_information.h"
#include "cli/album_arguments.h"
#include "cli/commands.h"

namespace pm::cli {
namespace {

int Run(std::vector<std::string>& args) {
    ExpectArguments(args, 1);
    LoadedAlbum loaded = LoadAlbumForCommand(args[0]);
    AlbumInformation info = GetAlbumInformation(loaded.album);
    std::printf("Album Title: %s\n", info.title.c_str());
    std::printf("File Name: %s\n", info.fileName.c_str());
    std::printf("Album Size: %s\n", info.albumSize.c_str());
    std::printf("Section Information:\n");
    const AlbumInformation::Row header{"Name", "Images", "Size", "Created", "Uploaded"};
    std::size_t nameWidth = header.name.size();
    for (const auto& r : info.sections) nameWidth = std::max(nameWidth, r.name.size());
    auto print = [&](const AlbumInformation::Row& r) {
        std::printf("%-*s  %6s  %10s  %-10s  %s\n", static_cast<int>(nameWidth), r.name.c_str(), r.images.c_str(),
                    r.size.c_str(), r.created.c_str(), r.uploaded.c_str());
    };
    print(header);
    for (const auto& r : info.sections) print(r);
    return 0;
}

const Registration registration{{"info", "ALBUM.pma", Run}};

}  // namespace
}  // namespace pm::cli
