/*
 * Brings text bytes to UTF-8, with Windows-1252 as the fallback, and cleans, measures, cuts or
 * escapes the result. DecodeOne is the strict test of a sequence, which IsValidUtf8 and HtmlAscii
 * step through the text with; DecodeFileText chooses between copying and converting by its
 * verdict. DropControlCharacters, Utf8Length and Utf8Prefix look at byte patterns alone and expect
 * text that is already UTF-8.
 */
#include "platform/text_codec.h"

#include <algorithm>
#include <cstdint>

namespace pm {

namespace {

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when invalid.
std::size_t DecodeOne(std::string_view text, std::size_t i, char32_t& cp) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    unsigned char c = b(0);
    std::size_t len;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, before the loop would read past
    // it.
    if (i + len > text.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC,
        // the euro sign.
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static const char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The minimum is looked up by length: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach, and is refused.
    if (cp < kMinimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// The lead byte carries the length and the top bits, the others six bits each: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 bytes 0x80 to 0x9F; the five undefined ones map to the C1 controls.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    char32_t cp;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t n = DecodeOne(bytes, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else if (c < 0xA0)
            AppendUtf8(out, kCp1252High[c - 0x80]);
        else
            AppendUtf8(out, c);
    }
    return out;
}

std::string DecodeFileText(std::string_view bytes) {
    // Every mark, not just one: a second one left as text would hide the first line's key or
    // block until the file is saved without marks and read again.
    while (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // Text that is valid as a whole is done; otherwise each line is judged alone, so one
    // Windows-1252 line does not garble the UTF-8 lines around it.
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    while (!bytes.empty()) {
        // Without a further line end the search gives npos, which min turns into the end of the
        // text.
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        if (IsValidUtf8(line))
            out += line;
        else
            out += Windows1252ToUtf8(line);
        // The line end itself is ASCII: copied as it stands.
        const std::size_t next = std::min(bytes.find_first_not_of("\r\n", end), bytes.size());
        // A run of line ends is copied in one go, blank lines included. Each round takes at least
        // one byte, so the loop ends.
        out += bytes.substr(end, next - end);
        bytes.remove_prefix(next);
    }
    return out;
}

std::string DropControlCharacters(std::string_view utf8) {
    auto isControl = [&](std::size_t i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // CR and LF count as control characters here, so several lines run together into one.
        if ((c < 0x20 && c != '\t') || c == 0x7F) return 1;
        // U+0080 to U+009F are written C2 80 to C2 9F.
        if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F &&
            static_cast<unsigned char>(utf8[i + 1]) >= 0x80)
            return 2;
        return 0;
    };
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        if (const int n = isControl(i)) {
            i += static_cast<std::size_t>(n);
        } else {
            out += utf8[i++];
        }
    }
    return out;
}

// Gives pure ASCII: C3 A9 becomes "&#233;". ASCII bytes pass unchanged, "&" and "<" among them, so
// markup stays markup.
std::string HtmlAscii(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    char32_t cp;
    for (std::size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += utf8[i++];
            continue;
        }
        std::size_t n = DecodeOne(utf8, i, cp);
        if (n == 0) {  // a stray byte: take it as Windows-1252
            // Sets cp afresh, since a failed DecodeOne may leave a partial value in it. Byte 0x80
            // gives "&#8364;"; only that byte is consumed, and decoding resumes at the next.
            cp = c < 0xA0 ? kCp1252High[c - 0x80] : c;
            n = 1;
        }
        out += "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";";
        i += n;
    }
    return out;
}

std::size_t Utf8Length(std::string_view utf8) {
    std::size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character, so counting the others counts characters:
    // C3 A9 is one.
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::string Utf8Prefix(std::string_view utf8, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            // The cut falls where character n + 1 would start, so no sequence is split: "aéb" with
            // n = 2 stops at byte 3 and keeps "aé". Text of n characters or fewer comes back
            // whole.
            if (count == n) return std::string(utf8.substr(0, i));
            ++count;
        }
    }
    return std::string(utf8);
}

}  // namespace pm
