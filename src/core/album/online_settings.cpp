/*
 * Plain tests and joins on an album's online texts; nothing here changes the album or contacts a
 * server.
 */
#include "album/online_settings.h"

namespace pm {

bool CheckFTPDetails(const Album& album) {
    return !album.websiteUrl.empty() && !album.ftpHost.empty() && !album.ftpAlbumRoot.empty() &&
           !album.ftpUsername.empty() && (!album.ftpPassword.empty() || album.connection == ConnectionKind::Sftp);
}

std::string StripTrailingSlash(const std::string& text) {
    // Takes off one character at most: "a//" becomes "a/".
    if (!text.empty() && (text.back() == '\\' || text.back() == '/')) return text.substr(0, text.size() - 1);
    return text;
}

std::string AbsoluteAlbumPath(const Album& album) { return album.websiteUrl + "/" + album.ftpAlbumRoot; }

}  // namespace pm
