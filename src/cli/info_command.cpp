// pelmora-cli info ALBUM.pma: what the album information window shows.
#include <algorithm>

#include "builder_logic/album_information.h"
#include "cli/album_arguments.h"
#include "cli/commands.h"

namespace pm::cli {
namespace {

// Text that is already wide enough comes back whole, never cut; without the test the unsigned
// difference would wrap round to a huge count. Sizes are bytes, so a name with UTF-8 letters
// beyond ASCII gets fewer spaces than it seems to need.
std::string PaddedRight(const std::string& text, std::size_t width) {
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

std::string PaddedLeft(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace

int RunInfoCommand(const Invocation& call) {
    CommandAlbum album(call.args.Word(0));
    AlbumInformation info = GetAlbumInformation(album.EditedAlbum());
    call.Print("Album Title: " + info.title);
    call.Print("File Name: " + info.fileName);
    call.Print("Album Size: " + info.albumSize);
    call.Print("Section Information:");
    const AlbumInformation::Row header{"Name", "Images", "Size", "Created", "Uploaded"};
    // Starting from the header keeps the column at 4 or more, also for an album without sections.
    std::size_t nameWidth = header.name.size();
    for (const auto& r : info.sections) nameWidth = std::max(nameWidth, r.name.size());
    // The header goes through the same lambda as the rows, so the columns line up; the last column
    // needs no filling.
    auto print = [&](const AlbumInformation::Row& r) {
        call.Print(PaddedRight(r.name, nameWidth) + "  " + PaddedLeft(r.images, 6) + "  " + PaddedLeft(r.size, 10) +
                   "  " + PaddedRight(r.created, 10) + "  " + r.uploaded);
    };
    print(header);
    for (const auto& r : info.sections) print(r);
    return 0;
}

}  // namespace pm::cli
