/*
 * Hashes bytes in memory or read from a file with libsodium's generic hash and writes the result
 * as hex digits. Both ways use no key and the same hash length, so a file and a string with equal
 * bytes give equal texts. Each calls StartLibrary before it hashes.
 */
#include "platform/content_hash.h"

#include <sodium.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/regular_file.h"

namespace pm {
namespace {

// Two hex digits stand for one byte: 64 / 2 = 32.
constexpr std::size_t kHashBytes = kContentHashDigits / 2;

std::string HexText(const std::array<unsigned char, kHashBytes>& hash) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(kContentHashDigits);
    for (unsigned char byte : hash) {
        // The high half comes first: 0x3a gives "3", then "a".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

// The library picks its fastest code for this processor when it is started; hashing
// works without, only slower.
void StartLibrary() {
    static const bool kStarted = sodium_init() >= 0;
    (void)kStarted;
}

}  // namespace

std::string ContentHash(std::string_view bytes) {
    StartLibrary();
    std::array<unsigned char, kHashBytes> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       nullptr, 0);
    return HexText(hash);
}

std::optional<std::string> FileContentHash(const std::filesystem::path& path) {
    const OpenedFile opened = OpenRegularFile(path);
    if (!opened.fd) return std::nullopt;
    StartLibrary();
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, kHashBytes);
    std::array<unsigned char, 64 * 1024> buffer{};
    for (;;) {
        const ssize_t n = ::read(opened.fd.get(), buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // A read that fails midway gives no hash at all, never one of the part already read.
            return std::nullopt;
        }
        crypto_generichash_update(&state, buffer.data(), static_cast<unsigned long long>(n));
    }
    std::array<unsigned char, kHashBytes> hash{};
    crypto_generichash_final(&state, hash.data(), hash.size());
    return HexText(hash);
}

}  // namespace pm
