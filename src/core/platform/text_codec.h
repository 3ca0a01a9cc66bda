#pragma once
// Text in memory is UTF-8. Files read that are not UTF-8 come from older programs and
// are Windows-1252; HTML written by the programs is pure ASCII.
#include <string>
#include <string_view>

namespace pm {

bool IsValidUtf8(std::string_view bytes);

// A file's bytes as UTF-8: kept when valid UTF-8 (a leading byte-order mark dropped),
// otherwise read as Windows-1252.
std::string DecodeFileText(std::string_view bytes);

std::string Windows1252ToUtf8(std::string_view bytes);

// Every character beyond U+007F written as a numeric character reference ("&#233;");
// everything else, markup included, unchanged.
std::string HtmlAscii(std::string_view utf8);

// The number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view utf8);

// The first n characters (code points) of a UTF-8 text.
std::string Utf8Prefix(std::string_view utf8, std::size_t n);

}  // namespace pm
