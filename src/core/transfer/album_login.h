#pragma once
// The login for an album's own server, as every upload and the connection test use it.
#include <string>

#include "album/album.h"
#include "transfer/ftp_client.h"

namespace pm {

// "Simultaneous transfers": how many files an upload sends at once, each over a connection of
// its own.
inline constexpr int kFewestTransfers = 1;
inline constexpr int kMostTransfers = 8;
inline constexpr int kDefaultTransfers = 4;

// The upload client's settings from the preferences ("FTPPort", "FTPPassive", "TLSCAFile",
// "SimultaneousTransfers").
struct FtpPreferences {
    int port = 21;
    bool passive = true;
    // Certificates to trust besides the system's, for FTP with TLS and WebDAV; empty for none.
    std::string caFile;
    int simultaneousTransfers = kDefaultTransfers;
};

// The album's host, user name, password and connection; the preferences' passive mode and
// trusted certificates. The port is the album's when it has one; else the preferences'
// for FTP and FTP with TLS, SFTP's own 22 for SFTP and HTTPS's 443 for WebDAV.
FtpLogin AlbumLogin(const Album& album, const FtpPreferences& preferences);

}  // namespace pm
