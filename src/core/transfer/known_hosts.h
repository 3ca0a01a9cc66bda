#pragma once
// What a known_hosts file holds for one SFTP server, in every form OpenSSH writes a line:
// plain names ("host", "[host]:port", lists of them separated by commas, "!" before a name
// that is excluded) and hashed names ("|1|salt|hash").
#include <string>
#include <vector>

namespace pm {

struct KnownHostKey {
    std::string type;  // "ssh-ed25519", "ecdsa-sha2-nistp256", "ssh-rsa", ...
    std::string blob;  // the key in the server's binary form
};

// The keys of text (a known_hosts file) for host on port, in the file's order. Lines marked
// @revoked or @cert-authority and names with wildcards are not matched.
std::vector<KnownHostKey> KnownKeysFor(const std::string& text, const std::string& host, int port);

// How strong a host key type is for the choice of the one to check: higher is stronger;
// 0 for a type this program does not know.
int HostKeyStrength(const std::string& type);

}  // namespace pm
