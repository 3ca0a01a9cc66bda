#pragma once
// The album's online settings: whether uploading is possible, and the clean-ups applied
// to the texts when a field is left.
#include <string>

#include "album/album.h"

namespace pm {

// True when the website URL, FTP host, album root, user name and password are all non-empty.
// An SFTP album may leave the password empty: SSH servers take the user's key instead.
bool CheckFTPDetails(const Album& album);

// The text without its last character when that is "\" or "/"; otherwise unchanged.
std::string StripTrailingSlash(const std::string& text);

// websiteurl + "/" + ftpalbumroot: the address given to others.
std::string AbsoluteAlbumPath(const Album& album);

}  // namespace pm
