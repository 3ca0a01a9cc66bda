#pragma once
// Loading the album a command names, with the checks a terminal user needs.
#include <filesystem>
#include <string>

#include "album/album_file.h"

namespace pm::cli {

// Loads the album file; a file that does not exist is an error (the album reader itself
// would quietly give an empty album). Missing pictures are reported on standard error
// with the caption and message of the missing-pictures window, one path a line.
LoadedAlbum LoadAlbumForCommand(const std::string& path);

}  // namespace pm::cli
