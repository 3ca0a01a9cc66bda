#include "album/online_settings.h"

namespace pm {

bool CheckFTPDetails(const TAlbumInfo& album) {
    return !album.websiteurl.empty() && !album.ftphost.empty() && !album.ftpalbumroot.empty() &&
           !album.ftpusername.empty() && !album.ftppassword.empty();
}

std::string StripTrailingSlash(const std::string& text) {
    if (!text.empty() && (text.back() == '\\' || text.back() == '/')) return text.substr(0, text.size() - 1);
    return text;
}

std::string AbsoluteAlbumPath(const TAlbumInfo& album) { return album.websiteurl + "/" + album.ftpalbumroot; }

}  // namespace pm
