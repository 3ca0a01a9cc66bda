#pragma once
// Files and folders dropped onto the picture list from a file manager: which of them the list
// takes, and the pictures they add.
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

// True when the drop holds at least one JPEG file (named "*.jpg" or "*.jpeg" in any case, as
// the picture dialog offers) or one folder. Looks at the paths only, not into the folders.
bool IsPictureDrop(const std::vector<std::filesystem::path>& paths);

// The pictures a drop adds, in the drop's order: a JPEG file as itself, a folder with every
// picture "add a whole directory" finds in it. Anything else in the drop is left out.
std::vector<std::string> DroppedPictures(const std::vector<std::filesystem::path>& paths);

// The files of a drop that DroppedPictures leaves out: neither a JPEG file nor a folder.
std::vector<std::filesystem::path> DroppedNonPictures(const std::vector<std::filesystem::path>& paths);

// What the status bar says of them, by name: "notes.txt is not a JPEG picture and was not
// added", "a.txt and b.png are not JPEG pictures and were not added".
std::string NonPicturesLeftOutText(const std::vector<std::filesystem::path>& leftOut);

}  // namespace pm
