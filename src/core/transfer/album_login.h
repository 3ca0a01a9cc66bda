#pragma once
// The login for an album's own server, as every upload and the connection test use it.
#include <string>

#include "album/album.h"
#include "transfer/ftp_client.h"

namespace pm {

// The upload client's settings from the preferences ("FTPPort", "FTPPassive", "TLSCAFile").
struct FtpPreferences {
    int port = 21;
    bool passive = true;
    // Certificates to trust besides the system's, for FTP with TLS; empty for none.
    std::string caFile;
};

// The album's host, user name, password and connection; the preferences' passive mode,
// trusted certificates and port. SFTP listens on 22 where FTP listens on 21: a port left at
// FTP's 21 means 22 for an SFTP album.
FtpLogin AlbumLogin(const Album& album, const FtpPreferences& preferences);

}  // namespace pm
