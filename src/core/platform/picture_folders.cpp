/*
 * Chooses a start folder by trying candidates in a fixed order and taking the first that passes
 * IsUsableFolder. PictureFolderPlacesOfEnvironment gathers the candidates from the environment;
 * PictureStartFolder reads only that struct and the disk, so it can be run with any set of places.
 * An empty path stands for "no folder" all the way through.
 */
#include "platform/picture_folders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace pm {
namespace {

std::string Trimmed(const std::string& text) {
    // The "\r" is here because getline leaves it at the end of a line that ends in CR LF.
    const auto start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

// "$HOME/x" and "/abs/x" are the forms the file may hold; anything else names no folder.
std::filesystem::path Expanded(const std::string& value, const std::filesystem::path& home) {
    if (value == "$HOME") return home;
    if (value.starts_with("$HOME/")) return home / value.substr(6);
    if (value.starts_with("/")) return value;
    return {};
}

bool IsUsableFolder(const std::filesystem::path& folder) {
    if (folder.empty() || folder == folder.root_path()) return false;
    std::error_code ec;
    // With an error_code, a missing or unreachable path gives false instead of an exception.
    return std::filesystem::is_directory(folder, ec);
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, from which no string may be built; unset and empty
    // thus look the same to the callers.
    return value ? value : "";
}

}  // namespace

std::filesystem::path PicturesDirFromUserDirs(const std::string& userDirsText, const std::filesystem::path& home) {
    std::istringstream lines(userDirsText);
    std::string line;
    std::filesystem::path found;
    while (std::getline(lines, line)) {
        line = Trimmed(line);
        if (!line.starts_with("XDG_PICTURES_DIR=")) continue;
        // 17 is the length of "XDG_PICTURES_DIR=".
        std::string value = Trimmed(line.substr(17));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        found = Expanded(value, home);  // the last line of the key counts
    }
    // Appending "" gives both paths a closing slash, so that "/home/u", "/home/u/" and "/home/u/."
    // compare as equal once normalized.
    if ((found / "").lexically_normal() == (home / "").lexically_normal()) return {};
    return found;
}

std::filesystem::path PictureStartFolder(const PictureFolderPlaces& places) {
    if (IsUsableFolder(places.lastPictureFolder)) return places.lastPictureFolder;
    std::filesystem::path pictures;
    // A variable that is set decides alone: when it names no usable folder, the file is not
    // consulted and the home folder is next.
    if (!places.picturesDirVariable.empty()) {
        pictures = Expanded(places.picturesDirVariable, places.home);
    } else if (!places.configHome.empty()) {
        std::ifstream in(places.configHome / "user-dirs.dirs");
        std::stringstream text;
        // A file that cannot be opened leaves the text empty, which yields no picture folder.
        text << in.rdbuf();
        pictures = PicturesDirFromUserDirs(text.str(), places.home);
    }
    if (IsUsableFolder(pictures)) return pictures;
    if (IsUsableFolder(places.home)) return places.home;
    return {};
}

PictureFolderPlaces PictureFolderPlacesOfEnvironment(const std::filesystem::path& lastPictureFolder) {
    PictureFolderPlaces places;
    places.lastPictureFolder = lastPictureFolder;
    places.home = EnvironmentValue("HOME");
    const std::string config = EnvironmentValue("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
    places.configHome = config.starts_with("/") ? std::filesystem::path(config)
                        : places.home.empty()   ? std::filesystem::path()
                                                : places.home / ".config";
    places.picturesDirVariable = EnvironmentValue("XDG_PICTURES_DIR");
    return places;
}

}  // namespace pm
