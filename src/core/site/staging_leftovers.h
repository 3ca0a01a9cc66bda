#pragma once
// A section's staging folder keeps its thumbnails between builds, so that current ones are
// not made again; pages and thumbnails of a longer earlier build would stay beside them and
// be sent with the section. These are found by the names the builds write.
#include <filesystem>
#include <vector>

#include "album/album.h"

namespace pm {

// The plain files of folder named as a section build names its pages ("index.html",
// "p" + k + ".html"), thumbnails (i + "-t.jpg") and picture copies ("p" + i + ".jpg")
// that a build of section will not write: pages past its page count, thumbnails and
// copies past its picture count, and every copy when only thumbnails are sent. Any
// other file is none of them. Sorted by name.
std::vector<std::filesystem::path> StagingLeftovers(const Section& section, const std::filesystem::path& folder);

// Deletes StagingLeftovers; throws pm::Error naming a file that cannot be deleted, since
// it would be sent with the section.
void RemoveStagingLeftovers(const Section& section, const std::filesystem::path& folder);

}  // namespace pm
