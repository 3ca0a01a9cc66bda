#pragma once
// Where the folder and picture choosers start: among the user's photos, never at the top
// of the file system or in whatever folder the program was started from.
#include <filesystem>
#include <string>

namespace pm {

// The user's picture folder as user-dirs.dirs names it (XDG_PICTURES_DIR="$HOME/Pictures"),
// from the text of that file; empty when it names none, or names the home folder itself
// (which is what it says when there is no picture folder).
std::filesystem::path PicturesDirFromUserDirs(const std::string& userDirsText, const std::filesystem::path& home);

struct PictureFolderPlaces {
    std::filesystem::path lastPictureFolder;  // of the last picture added in this run, or empty
    std::filesystem::path home;               // $HOME
    std::filesystem::path configHome;         // $XDG_CONFIG_HOME, or ~/.config
    std::string picturesDirVariable;          // $XDG_PICTURES_DIR, which overrides the file
};

// The first of: the last picture's folder, the picture folder ($XDG_PICTURES_DIR, else
// user-dirs.dirs), the home folder, that is an existing folder other than "/"; empty when
// none is.
std::filesystem::path PictureStartFolder(const PictureFolderPlaces& places);

// The places of this process's environment.
PictureFolderPlaces PictureFolderPlacesOfEnvironment(const std::filesystem::path& lastPictureFolder);

}  // namespace pm
