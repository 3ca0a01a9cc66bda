#pragma once
// How an album's files travel to its web space: the album's "Connection" setting.
#include <optional>
#include <string>
#include <string_view>

namespace pm {

enum class ConnectionKind {
    Ftp,     // plain FTP: the password goes in clear
    FtpTls,  // FTP with TLS asked for by the client (explicit), the password only inside it
    Sftp,    // the file transfer of SSH
    WebDav,  // WebDAV over HTTPS: the album root is a path of the server's web addresses
};

// The captions of the setting's list, in the order of the enum.
inline constexpr std::string_view kConnectionCaptions[] = {"FTP", "FTP with TLS (explicit)", "SFTP", "WebDAV (HTTPS)"};

std::string_view ConnectionCaption(ConnectionKind kind);

// The word an album file keeps ("ftp", "ftps", "sftp", "webdav") and back. A word of no kind gives
// nothing.
std::string_view ConnectionWord(ConnectionKind kind);
std::optional<ConnectionKind> ConnectionFromWord(std::string_view word);

}  // namespace pm
