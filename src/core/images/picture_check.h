#pragma once
// A cheap look at a picture file before anything decodes it: the first bytes tell a JPEG
// from the other picture formats and from what is no picture at all, and a walk over the
// JPEG's marker headers up to its picture data (none of that data is read) tells a whole
// header, frame size included, from one cut short.
// A few hundred bytes per file, so every picture can be checked as it is added.
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

enum class PictureFault {
    None,         // a JPEG file whose header, with its frame, reads to its picture data
    Missing,      // no file of that name
    NotAFile,     // a folder or another kind of entry
    Unreadable,   // the file cannot be opened
    OtherFormat,  // a picture in another format (format names it)
    NotAPicture,  // no picture format starts this way (an empty file too), or a JPEG without a frame
    CutShort,     // a JPEG file that ends before its header is complete
};

struct PictureCheck {
    PictureFault fault = PictureFault::None;
    std::string format;  // "PNG", "GIF", ... for OtherFormat

    bool Usable() const { return fault == PictureFault::None; }
};

PictureCheck CheckPictureFile(const std::filesystem::path& path);

// The fault in plain words after the picture's path, as the user sees it:
// "/photos/a.jpg is a PNG picture, not a JPEG file". Empty for a usable picture.
std::string PictureFaultText(const std::string& path, const PictureCheck& check);

struct PictureFaultEntry {
    std::string path;
    std::string text;  // PictureFaultText
};

// The pictures of paths that are not usable JPEG files, in the order given; each path once.
std::vector<PictureFaultEntry> FindPictureFaults(const std::vector<std::string>& paths);

}  // namespace pm
