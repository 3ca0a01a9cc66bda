#pragma once
// A build into the folder that holds the album's own photos would write its copies
// ("p" + i + ".jpg"), thumbnails and pages over photos of the same names: one photo
// silently replaced by another. The files a build is about to write are checked first
// against the album's pictures, as files (device and inode), not as spellings of paths.
#include <filesystem>
#include <vector>

#include "album/album.h"

namespace pm {

// The files a build of section in style writes into folder: its pages, thumbnails, theme
// pictures and, when copies is set, the copies of its pictures; for Modern pages also the
// pictures' pages, screen copies and doubles, the style sheet and the script.
std::vector<std::filesystem::path> SectionBuildFiles(const Section& section, const std::filesystem::path& folder,
                                                     bool copies, PageStyle style);
// The files the album index writes into folder: its page, index pictures and theme pictures
// (and the Modern set's doubles, style sheet and script).
std::vector<std::filesystem::path> IndexBuildFiles(const Album& album, const std::filesystem::path& folder);

// Throws pm::Error naming the file and its folder when one of files is one of the album's
// pictures (a section's picture or index picture); nothing is written or removed.
void RefuseWritingOverPictures(const Album& album, const std::vector<std::filesystem::path>& files);

}  // namespace pm
