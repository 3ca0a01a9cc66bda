/*
 * Tracks which picture of a fixed list is shown and reads the size and date texts of a picture
 * file. The constructor refuses an empty list and each move changes the position only when the
 * result stays in range, so Current() can index the list without a check of its own.
 */
#include "builder_logic/picture_viewer_state.h"

#include <sys/stat.h>

#include "album/album.h"
#include "metadata/photo_details.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/text_format.h"

namespace pm {

PictureFileFacts ReadPictureFileFacts(const std::filesystem::path& file) {
    struct stat info {};
    // A failed stat and a folder both give the default facts, with exists false and "...." in each
    // text.
    if (::stat(file.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return {};
    const std::optional<DateTaken> taken = ReadPhotoDetails(file).dateTaken;
    return {true, SizeText(static_cast<std::int64_t>(info.st_size)), DateTimeText(info.st_mtime),
            taken ? DateTakenText(*taken) : std::string()};
}

PictureViewerState::PictureViewerState(std::vector<std::string> pictures, std::vector<std::string> captions)
    : pictures_(std::move(pictures)), captions_(std::move(captions)) {
    // The check reads the member because the parameter has already been moved from.
    if (pictures_.empty()) throw Error("The picture viewer needs at least one picture.");
}

const std::string& PictureViewerState::CurrentCaption() const {
    return PictureCaption(captions_, static_cast<std::size_t>(position_));
}

std::string PictureViewerState::Caption() const {
    return "Image Viewer [" + IntText(position_ + 1) + " of " + IntText(Count()) + "]";
}

void PictureViewerState::Previous() {
    if (CanGoBack()) --position_;
}

void PictureViewerState::Next() {
    if (CanGoForward()) ++position_;
}

void PictureViewerState::Choose(int index) {
    if (index >= 0 && index < Count()) position_ = index;
}

}  // namespace pm
