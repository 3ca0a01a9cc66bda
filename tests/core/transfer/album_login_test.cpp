// The login of an album's server: whose port it takes.
#include "transfer/album_login.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

// An album port other than 0 wins. With 0, FTP and FTP with TLS take the port of the preferences,
// while SFTP and WebDAV take 22 and 443: with 2121 in the preferences, an SFTP album still gets
// 22.
TEST(AlbumLogin, TheAlbumsPortElseTheUsualOneOfTheConnection) {
    const struct {
        const char* what;
        ConnectionKind connection;
        int albumPort;
        int preferencesPort;
        int port;
    } cases[] = {
        {"FTP, no port of its own", ConnectionKind::Ftp, 0, 2121, 2121},
        {"FTP with TLS, no port of its own", ConnectionKind::FtpTls, 0, 21, 21},
        {"SFTP, no port of its own", ConnectionKind::Sftp, 0, 2121, 22},
        {"FTP, its own port", ConnectionKind::Ftp, 990, 2121, 990},
        {"SFTP, its own port", ConnectionKind::Sftp, 2222, 21, 2222},
        {"WebDAV, no port of its own", ConnectionKind::WebDav, 0, 2121, 443},
        {"WebDAV, its own port", ConnectionKind::WebDav, 8443, 21, 8443},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Album album;
        album.ftpHost = "example.org";
        album.connection = c.connection;
        album.ftpPort = c.albumPort;
        // Only the port depends on the connection. The passive flag and the certificate file are
        // handed on from the preferences for each kind, which the checks below confirm.
        const FtpLogin login = AlbumLogin(album, {.port = c.preferencesPort, .passive = false, .caFile = "ca.pem"});
        EXPECT_EQ(login.port, c.port);
        EXPECT_EQ(login.host, "example.org");
        EXPECT_FALSE(login.passive);
        EXPECT_EQ(login.caFile, "ca.pem");
    }
}

}  // namespace
}  // namespace pm
