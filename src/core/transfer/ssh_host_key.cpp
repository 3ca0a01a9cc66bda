/*
 * Turns a raw SSH key blob into a record a user can check, and reads and extends a known_hosts
 * file. MakeSshHostKey fills in type and fingerprint, KnownHostsLine renders that record as text,
 * and AddKnownHost appends the text to the file. IsRevokedHostKey goes the other way, decoding
 * keys from the file to compare them with a raw blob.
 */
#include "transfer/ssh_host_key.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <system_error>

#include "platform/error.h"
#include "platform/file_io.h"

namespace pm {
namespace {

std::string Base64(const unsigned char* data, std::size_t size, int variant) {
    std::string text(sodium_base64_encoded_len(size, variant), '\0');
    sodium_bin2base64(text.data(), text.size(), data, size, variant);
    // The encoded length counts a closing NUL, which must not stay in the string.
    text.resize(text.find('\0'));
    return text;
}

std::string Base64(const std::string& bytes, int variant) {
    return Base64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), variant);
}

// The first string of an SSH key blob: a 4-byte big-endian length and the name.
std::string BlobType(const std::string& blob) {
    if (blob.size() < 4) return {};
    std::size_t length = 0;
    // The cast stops bytes from 0x80 up turning negative where char is signed; 0, 0, 0, 11 gives
    // 11, the length of "ssh-ed25519".
    for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(blob[static_cast<std::size_t>(i)]);
    // The size check above keeps this subtraction from wrapping; a length beyond the blob's end
    // gives an empty type.
    if (length > blob.size() - 4) return {};
    return blob.substr(4, length);
}

}  // namespace

SshHostKey MakeSshHostKey(const std::string& host, int port, const std::string& blob) {
    SshHostKey key;
    key.host = host;
    key.port = port;
    key.type = BlobType(blob);
    key.blob = blob;
    // A repeated sodium_init returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) throw Error("The hashing library could not be started.");
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(blob.data()), blob.size());
    key.fingerprint = "SHA256:" + Base64(digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    return key;
}

std::filesystem::path DefaultSshFolder() {
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / ".ssh";
}

std::filesystem::path KnownHostsFile(const std::filesystem::path& sshFolder) {
    return (sshFolder.empty() ? DefaultSshFolder() : sshFolder) / "known_hosts";
}

std::string KnownHostsName(const std::string& host, int port) {
    return port == 22 ? host : "[" + host + "]:" + std::to_string(port);
}

std::string KnownHostsLine(const SshHostKey& key) {
    // Padded, unlike the fingerprint; IsRevokedHostKey decodes with the same variant.
    return KnownHostsName(key.host, key.port) + " " + key.type + " " + Base64(key.blob, sodium_base64_VARIANT_ORIGINAL);
}

bool IsRevokedHostKey(const std::filesystem::path& file, const std::string& blob) {
    const auto text = ReadFileBytes(file);
    if (!text || blob.empty()) return false;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string marker, hosts, type, key;
        // An ordinary line has its host in the marker's place, so it is passed over here.
        if (!(fields >> marker >> hosts >> type >> key) || marker != "@revoked") continue;
        std::string decoded(key.size(), '\0');
        std::size_t length = 0;
        // With no end pointer given, decoding fails unless the whole field is base64, and such a
        // line is skipped.
        if (sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(), key.data(), key.size(),
                              nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
            continue;
        decoded.resize(length);
        if (decoded == blob) return true;
    }
    return false;
}

void AddKnownHost(const std::filesystem::path& file, const SshHostKey& key) {
    const std::string failure = "Could not add the host key of " + key.host + " to " + file.string();
    std::error_code ec;
    if (!file.parent_path().empty() && !std::filesystem::exists(file.parent_path(), ec)) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) throw Error(failure + ": " + ec.message() + ".");
        // As ssh makes it: the folder is the user's alone.
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all, ec);
    }
    // Reading is needed for the last byte below; mode 0600 applies only when the file is created.
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw Error(failure + ": " + std::generic_category().message(errno) + ".");
    // A file whose last line has no end would join the new line to it.
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        // Starts as a line end, so a failed read adds no blank line.
        char last = '\n';
        if (::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') text += '\n';
    }
    text += KnownHostsLine(key) + "\n";
    const ssize_t written = ::write(fd, text.data(), text.size());
    // Kept now because close may change errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    // A short write or a failed close is reported as EIO.
    if (written != static_cast<ssize_t>(text.size()) || !closed)
        throw Error(failure + ": " + std::generic_category().message(written < 0 ? writeError : EIO) + ".");
}

}  // namespace pm
