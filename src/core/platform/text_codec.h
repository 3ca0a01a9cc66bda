#pragma once
// Text in memory is UTF-8. Lines read that are not UTF-8 come from older programs and
// are Windows-1252; HTML written by the programs is pure ASCII.
#include <string>
#include <string_view>

namespace pm {

bool IsValidUtf8(std::string_view bytes);

// A file's bytes as UTF-8, decided line by line: a line that is valid UTF-8 is kept, any
// other line is read as Windows-1252, so one line written by an older program never
// spoils the rest of the file. Line ends stay as they were; a leading byte-order mark is
// dropped.
std::string DecodeFileText(std::string_view bytes);

std::string Windows1252ToUtf8(std::string_view bytes);

// The UTF-8 text without its control characters (U+0000 to U+001F, U+007F to U+009F)
// except tab. A value read from a file never holds them on purpose, and a NUL would cut
// the text short wherever it meets a C string.
std::string DropControlCharacters(std::string_view utf8);

// Every character beyond U+007F written as a numeric character reference ("&#233;");
// everything else, markup included, unchanged.
std::string HtmlAscii(std::string_view utf8);

// The number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view utf8);

// The first n characters (code points) of a UTF-8 text.
std::string Utf8Prefix(std::string_view utf8, std::size_t n);

}  // namespace pm
