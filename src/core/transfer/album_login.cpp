/*
 * Merges an album's server details with the shared preferences into one login, checking nothing:
 * CurlFtpClient::Connect refuses a bad host or port.
 */
#include "transfer/album_login.h"

namespace pm {

FtpLogin AlbumLogin(const Album& album, const FtpPreferences& preferences) {
    FtpLogin login;
    login.host = album.ftpHost;
    login.user = album.ftpUsername;
    login.password = album.ftpPassword;
    login.connection = album.connection;
    // Zero or a negative number means the album has no port: 0 with Sftp gives 22, while 2222
    // stays 2222.
    login.port = album.ftpPort > 0                            ? album.ftpPort
                 : album.connection == ConnectionKind::Sftp   ? 22
                 : album.connection == ConnectionKind::WebDav ? 443
                                                              : preferences.port;
    login.passive = preferences.passive;
    login.caFile = preferences.caFile;
    return login;
}

}  // namespace pm
