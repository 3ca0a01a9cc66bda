#pragma once
// A section's name is one folder name on the local disk and on the server and one step
// of a web address.
#include <string>

#include "album/album.h"

namespace pm {

// True when name is a single folder name: not empty, not "." or "..", and free of
// "\", "/", ":", "*", "?", "\"", "<", ">", "|" and of control characters.
bool IsSingleFolderName(const std::string& name);

// Throws pm::Error naming the section when its name is not a single folder name; called
// before any folder is touched.
void CheckSectionFolderName(const std::string& name);

// Whether two section names give one folder: equal without regard to case (letters A-Z).
bool SameFolderName(const std::string& a, const std::string& b);

// The section's folder name (CheckSectionFolderName), and that no other section of the
// album has the same name without regard to case: both would be built into one folder,
// and a server that ignores case would merge them too. Throws pm::Error naming both.
void CheckSectionFolder(const Album& album, const Section& section);

// CheckSectionFolder for every section of the album.
void CheckSectionFolders(const Album& album);

}  // namespace pm
