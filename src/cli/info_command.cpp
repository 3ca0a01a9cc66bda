// pelmora-cli info ALBUM.pma: what the album information window shows, then each
// section's pictures with their captions and the dates the photos were taken.
#include <algorithm>

#include "album/album.h"
#include "metadata/photo_details.h"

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

// Each picture of the section on a line, with its caption and date taken, when it has them,
// on the lines below it.
void PrintPictures(const Invocation& call, const Section& section) {
    if (section.pictures.empty()) return;
    call.Print("Pictures of " + section.name + ":");
    for (std::size_t n = 0; n < section.pictures.size(); ++n) {
        call.Print("  " + section.pictures[n]);
        if (const std::string& caption = PictureCaption(section.pictureCaptions, n); !caption.empty())
            call.Print("    Caption: " + caption);
        if (const auto taken = ReadPhotoDetails(section.pictures[n]).dateTaken)
            call.Print("    Date Taken: " + DateTakenText(*taken));
    }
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
    std::size_t nameWidth = header.name.size();
    for (const auto& r : info.sections) nameWidth = std::max(nameWidth, r.name.size());
    auto print = [&](const AlbumInformation::Row& r) {
        call.Print(PaddedRight(r.name, nameWidth) + "  " + PaddedLeft(r.images, 6) + "  " + PaddedLeft(r.size, 10) +
                   "  " + PaddedRight(r.created, 10) + "  " + r.uploaded);
    };
    print(header);
    for (const auto& r : info.sections) print(r);
    for (const Section& section : album.EditedAlbum().sections) PrintPictures(call, section);
    return 0;
}

}  // namespace pm::cli
