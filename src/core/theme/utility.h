#pragma once
// Shared routines of both programs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pm {

// The text before the last "." of a file name; the whole name when it holds none.
// Give it the file name alone, never a path with folders.
std::string StripExtension(std::string_view fileName);

// A byte count for the user: "1023 bytes", "1.50K", "2.00MB", "1.00GB", with the
// locale's decimal separator.
std::string SizeText(std::int64_t bytes);

// text preceded by as many copies of pad as it takes to reach width characters.
std::string PadLeft(int width, std::string_view pad, std::string_view text);

// "file://" + the absolute path, with "%", "#" and "?" escaped so that a browser
// takes them as part of the name, and '"' so that the address fits in an attribute.
std::string PathToFileURL(const std::filesystem::path& path);

// The inverse of PathToFileURL; percent escapes (also those a browser adds) are decoded
// as UTF-8. An address of 8 characters or fewer gives an empty path.
std::filesystem::path FileURLToPath(std::string_view address);

// Decodes every "%XX" escape; malformed escapes stay as they are.
std::string PercentDecode(std::string_view text);

// Decimal text of a number, without leading zeros.
std::string IntText(std::int64_t n);

}  // namespace pm
