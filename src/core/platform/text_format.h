#pragma once
// Texts made for the user from numbers and file names.
#include <cstdint>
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

// Decimal text of a number, without leading zeros.
std::string IntText(std::int64_t n);

}  // namespace pm
