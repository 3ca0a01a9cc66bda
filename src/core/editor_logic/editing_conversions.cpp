/*
 * Turns the six-digit colours and decimal font sizes of a theme into numbers and back. Bad text is
 * not reported to the caller: it becomes black or a fallback size, and sizes that do parse are
 * clamped. The two size parsers share WholeNumber and ClampFontSize and differ only in their
 * fallback.
 */
#include "editor_logic/editing_conversions.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "platform/text_format.h"

namespace pm {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A whole decimal number with an optional sign and nothing else; nullopt otherwise
// (a number too large for an int gives the int's bound on its side).
std::optional<int> WholeNumber(std::string_view text) {
    // std::from_chars accepts a minus sign but not a plus, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Tested before the range error because from_chars consumes every digit even on overflow:
    // "99999999999" goes on to the int bound, while "99999999999x" is no number at all.
    if (stop != end) return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    if (error != std::errc()) return std::nullopt;
    return value;
}

int ClampFontSize(int size) { return std::clamp(size, kMinFontSize, kMaxFontSize); }

}  // namespace

ColourValue TextToColour(std::string_view text) {
    if (text.size() != 6) return 0;
    int pairs[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigitValue(text[static_cast<std::size_t>(2 * i)]);
        const int low = HexDigitValue(text[static_cast<std::size_t>(2 * i + 1)]);
        if (high < 0 || low < 0) return 0;
        // "FF" gives 15 * 16 + 15 = 255.
        pairs[i] = high * 16 + low;
    }
    return RgbColour(pairs[0], pairs[1], pairs[2]);
}

std::string ColourToText(ColourValue colour) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int part : {RedOf(colour), GreenOf(colour), BlueOf(colour)}) {
        text += kDigits[part >> 4];
        text += kDigits[part & 0xF];
    }
    return text;
}

int FontSizeFromText(std::string_view text) {
    const auto value = WholeNumber(text);
    return value ? ClampFontSize(*value) : 12;
}

int TypedFontSize(std::string_view text) {
    const auto value = WholeNumber(text);
    return value ? ClampFontSize(*value) : kMinFontSize;
}

// A size within 1 to 72 passes whole; the cut can only shorten sizes outside that range.
std::string FontSizeToText(int size) { return IntText(size).substr(0, 2); }

}  // namespace pm
