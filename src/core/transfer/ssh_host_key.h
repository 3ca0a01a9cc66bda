#pragma once
// An SFTP server's host key as the user checks and accepts it: its fingerprint in the form
// OpenSSH prints, and its line in the known_hosts file.
#include <filesystem>
#include <string>

namespace pm {

struct SshHostKey {
    std::string host;
    int port = 22;
    std::string type;         // "ssh-ed25519", "ecdsa-sha2-nistp256", "ssh-rsa", ...
    std::string blob;         // the key as the server sent it (binary)
    std::string fingerprint;  // "SHA256:" + base64 of the blob's SHA-256, unpadded
};

// The key in the server's binary form; its type is the first string of the blob.
SshHostKey MakeSshHostKey(const std::string& host, int port, const std::string& blob);

// The user's SSH folder: $HOME/.ssh.
std::filesystem::path DefaultSshFolder();
// The known_hosts file of sshFolder, of the user's SSH folder when sshFolder is empty.
std::filesystem::path KnownHostsFile(const std::filesystem::path& sshFolder);

// The host as known_hosts names it: "host" on port 22, "[host]:port" on another.
std::string KnownHostsName(const std::string& host, int port);

// The key's line of known_hosts, without its line end.
std::string KnownHostsLine(const SshHostKey& key);

// Whether file marks blob as revoked: a line "@revoked HOSTS TYPE KEY" whose key is
// blob. A revoked key is refused for every host, whatever the line's host patterns say.
bool IsRevokedHostKey(const std::filesystem::path& file, const std::string& blob);

// Appends the key to file, making the file (readable by the user only) and its folder when
// they are missing. Throws pm::Error naming the file when it cannot be written.
void AddKnownHost(const std::filesystem::path& file, const SshHostKey& key);

}  // namespace pm
