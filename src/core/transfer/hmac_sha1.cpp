/*
 * Computes a keyed SHA-1 digest as raw bytes, not hex. HmacSha1 brings the key to one 64-byte
 * block, mixes it with two pads and runs Sha1 twice, one inside the other. Sha1 pads a copy of its
 * message to whole blocks and folds them in order into five state words.
 */
#include "transfer/hmac_sha1.h"

#include <array>
#include <cstdint>

namespace pm {
namespace {

constexpr std::size_t kBlockSize = 64;

// bits must be 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
std::uint32_t RotateLeft(std::uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

// FIPS 180-4, section 6.1.
std::string Sha1(const std::string& message) {
    std::array<std::uint32_t, 5> h = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    std::string data = message;
    const std::uint64_t bits = static_cast<std::uint64_t>(message.size()) * 8;
    // The padding ends data on a block boundary, with the length in bits as eight big-endian
    // bytes. A 3-byte message gets 52 zeros: 3 + 1 + 52 + 8 = 64. A 56-byte one has no room left
    // for the length and grows to 128.
    data += static_cast<char>(0x80);
    while (data.size() % kBlockSize != kBlockSize - 8) data += '\0';
    for (int i = 7; i >= 0; --i) data += static_cast<char>((bits >> (i * 8)) & 0xFF);
    for (std::size_t block = 0; block < data.size(); block += kBlockSize) {
        std::array<std::uint32_t, 80> w{};
        for (std::size_t t = 0; t < 16; ++t) {
            // Without the cast, a byte from 0x80 up would be sign-extended where char is signed
            // and overwrite the bytes already shifted in.
            for (std::size_t b = 0; b < 4; ++b) w[t] = w[t] << 8 | static_cast<unsigned char>(data[block + t * 4 + b]);
        }
        for (std::size_t t = 16; t < 80; ++t) w[t] = RotateLeft(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (std::size_t t = 0; t < 80; ++t) {
            std::uint32_t f = 0;
            std::uint32_t k = 0;
            if (t < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999u;
            } else if (t < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1u;
            } else if (t < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDCu;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6u;
            }
            const std::uint32_t next = RotateLeft(a, 5) + f + e + k + w[t];
            e = d;
            d = c;
            c = RotateLeft(b, 30);
            b = a;
            a = next;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }
    std::string digest;
    for (const std::uint32_t word : h) {
        for (int i = 3; i >= 0; --i) digest += static_cast<char>((word >> (i * 8)) & 0xFF);
    }
    return digest;
}

}  // namespace

std::string HmacSha1(const std::string& key, const std::string& message) {
    // An 80-byte key becomes its 20-byte digest and 44 zeros; a key of up to 64 bytes is kept and
    // filled up with zeros.
    std::string block = key.size() > kBlockSize ? Sha1(key) : key;
    block.resize(kBlockSize, '\0');
    std::string inner(kBlockSize, '\0');
    std::string outer(kBlockSize, '\0');
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        inner[i] = static_cast<char>(block[i] ^ 0x36);
        outer[i] = static_cast<char>(block[i] ^ 0x5c);
    }
    return Sha1(outer + Sha1(inner + message));
}

}  // namespace pm
