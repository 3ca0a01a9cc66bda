#pragma once
// Certificates for the TLS servers of the tests.
#include <filesystem>

namespace pm::test {

// Writes a new self-signed certificate for 127.0.0.1 (PEM) to path and its key to
// path + ".key", made by the openssl program; throws with its message on failure.
void MakeSelfSignedCertificate(const std::filesystem::path& path);

}  // namespace pm::test
