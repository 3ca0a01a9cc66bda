#include "transfer/album_login.h"

namespace pm {

FtpLogin AlbumLogin(const Album& album, const FtpPreferences& preferences) {
    FtpLogin login;
    login.host = album.ftpHost;
    login.user = album.ftpUsername;
    login.password = album.ftpPassword;
    login.connection = album.connection;
    login.port = preferences.port;
    if (album.connection == ConnectionKind::Sftp && preferences.port == 21) login.port = 22;
    login.passive = preferences.passive;
    login.caFile = preferences.caFile;
    return login;
}

}  // namespace pm
