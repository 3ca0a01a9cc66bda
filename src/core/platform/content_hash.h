#pragma once
// Content hashes (BLAKE2b, 256 bits) written as 64 lower-case hex digits: equal bytes give
// equal hashes, and different bytes, for every practical purpose, different ones.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pm {

inline constexpr std::size_t kContentHashDigits = 64;

// The hash of bytes.
std::string ContentHash(std::string_view bytes);

// The hash of a file's bytes, read in pieces; nullopt when it cannot be read or is not a
// regular file.
std::optional<std::string> FileContentHash(const std::filesystem::path& path);

}  // namespace pm
