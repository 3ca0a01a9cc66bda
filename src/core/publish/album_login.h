#pragma once
// The login for an album's own server, as every upload and the connection test use it.
#include "album/album.h"
#include "publish/ftp_client.h"
#include "publish/publish_context.h"

namespace pm {

// The album's host, user name, password and connection; the preferences' passive mode,
// trusted certificates and port. SFTP listens on 22 where FTP listens on 21: a port left at
// FTP's 21 means 22 for an SFTP album.
FtpLogin AlbumLogin(const Album& album, const FtpPreferences& preferences);

}  // namespace pm
