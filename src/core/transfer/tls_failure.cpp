/*
 * Joins the server kind, the host and the TLS library's reason into finished sentences; the
 * functions only build text, which WebDavClient::Perform throws as an error.
 */
#include "transfer/tls_failure.h"

namespace pm {

std::string UntrustedCertificateText(std::string_view server, const std::string& host, const std::string& detail) {
    return "The certificate of the " + std::string(server) + " " + host +
           " cannot be trusted, so nothing was sent: " + detail +
           ". If your host gave you its certificate, name the file that holds it in Edit > Settings > "
           "\"Trusted certificates (TLS)\".";
}

// Names caFile, since here a local file failed before the certificate could be judged.
std::string UnreadableCaFileText(std::string_view server, const std::string& host, const std::string& caFile,
                                 const std::string& detail) {
    return "The certificate of the " + std::string(server) + " " + host +
           " cannot be checked: the certificates to trust in \"" + caFile + "\" could not be read (" + detail + ").";
}

}  // namespace pm
