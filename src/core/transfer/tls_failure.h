#pragma once
// What the clients that speak TLS (FTP with TLS, WebDAV) say when a server's certificate is
// not accepted, so that both say it alike.
#include <string>
#include <string_view>

namespace pm {

// server names the kind ("FTP server", "WebDAV server"); detail is the TLS library's reason.
std::string UntrustedCertificateText(std::string_view server, const std::string& host, const std::string& detail);
// The file of certificates to trust (Settings, "Trusted certificates (TLS)") cannot be read.
std::string UnreadableCaFileText(std::string_view server, const std::string& host, const std::string& caFile,
                                 const std::string& detail);

}  // namespace pm
