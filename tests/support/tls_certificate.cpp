/*
 * Runs the openssl program to make a certificate that is its own issuer.
 */
#include "support/tls_certificate.h"

#include <stdexcept>

#include "support/run_process.h"

namespace pm::test {

void MakeSelfSignedCertificate(const std::filesystem::path& path) {
    // The client checks the address against subjectAltName, and CA:TRUE lets the same file serve
    // as its list of trusted issuers.
    const ProcessResult made = RunProcess(
        "/usr/bin/openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                             "-addext", "subjectAltName=IP:127.0.0.1", "-addext", "basicConstraints=critical,CA:TRUE",
                             "-keyout", path.string() + ".key", "-out", path.string()});
    if (made.exitCode != 0) throw std::runtime_error("openssl made no certificate: " + made.err);
}

}  // namespace pm::test
