#pragma once
// File addresses: a path as a browser's "file://" address and back.
#include <filesystem>
#include <string>
#include <string_view>

namespace pm {

// "file://" + the absolute path, with "%", "#" and "?" escaped so that a browser
// takes them as part of the name, and '"' so that the address fits in an attribute.
std::string PathToFileURL(const std::filesystem::path& path);

// The inverse of PathToFileURL; percent escapes (also those a browser adds) are decoded
// as UTF-8. An address of 8 characters or fewer gives an empty path.
std::filesystem::path FileURLToPath(std::string_view address);

// text with "%", "#", "?" and '"' percent-escaped, so that a browser takes it as one step
// of an address inside a double-quoted attribute; every other character stays.
std::string EscapeAddressStep(std::string_view text);

// Decodes every "%XX" escape; malformed escapes stay as they are.
std::string PercentDecode(std::string_view text);

}  // namespace pm
