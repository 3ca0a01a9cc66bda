/*
 * Seals secrets into printable text and opens them again, using one random key kept in a file.
 * Sealing reads that key or makes it on first use; opening only reads it, so a missing key makes
 * opening fail instead of producing a new one. Both hold g_keyMutex while they access the file and
 * wipe their local Key once the cipher call is done. Failed sealing throws, while a value that
 * cannot be opened gives nullopt.
 */
#include "platform/data_protection.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/app_paths.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace pm {
namespace fs = std::filesystem;

namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Keeps threads of this process from making the key twice; between processes O_EXCL does that.
std::mutex g_keyMutex;

void InitSodium() {
    if (sodium_init() < 0) throw Error("The encryption library could not be started.");
}

std::optional<Key> ReadKey(const fs::path& path) {
    auto bytes = ReadFileBytes(path);
    // A file of any other length counts as no key, so a partly written one is never used.
    if (!bytes || bytes->size() != crypto_secretbox_KEYBYTES) return std::nullopt;
    Key key;
    std::memcpy(key.data(), bytes->data(), key.size());
    return key;
}

Key LoadOrCreateKey() {
    std::lock_guard lock(g_keyMutex);
    fs::path path = SecretKeyPath();
    if (auto key = ReadKey(path)) return *key;
    CreatePrivateFolders(path.parent_path());
    Key key;
    randombytes_buf(key.data(), key.size());
    // O_EXCL never replaces an existing file: a new key would make every secret sealed with the
    // old one unreadable. A file of the wrong length therefore ends in the error below.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Another process may have made it in between.
        if (errno == EEXIST)
            if (auto existing = ReadKey(path)) return *existing;
        throw Error("Cannot create the key file \"" + path.string() +
                    "\" that protects stored passwords: " + std::strerror(errno) + ".");
    }
    bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    // The call stands before "&& ok" so that it runs even after a failed write; the same order
    // below makes sure the descriptor is closed.
    ok = (::fsync(fd) == 0) && ok;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(path.c_str());
        throw Error("Cannot write the key file \"" + path.string() + "\" that protects stored passwords.");
    }
    return key;
}

}  // namespace

fs::path SecretKeyPath() { return ConfigDir() / "secret.key"; }

std::string ProtectSecret(std::string_view plain) {
    if (plain.empty()) return {};
    InitSodium();
    Key key = LoadOrCreateKey();
    // Holds the nonce, then the authentication tag and ciphertext. A 10-byte secret takes 24 + 16
    // + 10 = 50 bytes, which become 68 base64 characters.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    std::string text(sodium_base64_encoded_len(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a terminating zero, which must not stay in the string.
    text.resize(std::strlen(text.c_str()));
    return std::string(kProtectedPrefix) + text;
}

std::optional<std::string> TryUnprotectSecret(std::string_view stored) {
    if (!stored.starts_with(kProtectedPrefix)) return std::string(stored);
    if (sodium_init() < 0) return std::nullopt;
    std::string_view b64 = stored.substr(kProtectedPrefix.size());
    // Nothing after the prefix: libsodium must not be handed the empty buffer's null pointer.
    if (b64.empty()) return std::nullopt;
    std::vector<unsigned char> box(b64.size());
    std::size_t len = 0;
    if (sodium_base642bin(box.data(), box.size(), b64.data(), b64.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    // Keeps the unsigned subtraction for plainLen from wrapping; exactly 40 bytes is a sealed
    // empty text.
    if (len < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    std::optional<Key> key;
    {
        std::lock_guard lock(g_keyMutex);
        key = ReadKey(SecretKeyPath());
    }
    if (!key) return std::nullopt;
    std::size_t plainLen = len - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    std::string plain(plainLen, '\0');
    int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                        box.data() + crypto_secretbox_NONCEBYTES, len - crypto_secretbox_NONCEBYTES,
                                        box.data(), key->data());
    sodium_memzero(key->data(), key->size());
    // The tag did not match: another key, or altered bytes.
    if (rc != 0) return std::nullopt;
    return plain;
}

std::string UnprotectSecret(std::string_view stored) { return TryUnprotectSecret(stored).value_or(std::string()); }

std::string StoredSecretForm(std::string_view plain, std::string_view unopened) {
    if (plain.empty() && !unopened.empty()) return std::string(unopened);
    return ProtectSecret(plain);
}

}  // namespace pm
