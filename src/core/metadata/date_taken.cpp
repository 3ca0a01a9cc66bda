/*
 * Parses an Exif date by walking a single position through the text, and formats a parsed date for
 * display. Digits and Skip each test what stands at that position and advance it only on success,
 * so the first mismatch ends the parse with no date. Ranges are checked once all fields are read.
 */
#include "metadata/date_taken.h"

#include <cctype>

namespace pm {
namespace {

// Reads exactly digits decimal digits at text[at], moving at past them.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t digits) {
    // The subtraction cannot wrap: at moves only past characters already found, so it never
    // exceeds the size.
    if (text.size() - at < digits) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += digits;
    return value;
}

bool Skip(std::string_view text, std::size_t& at, char separator) {
    if (at >= text.size() || text[at] != separator) return false;
    ++at;
    return true;
}

}  // namespace

std::optional<DateTaken> ParseExifDate(std::string_view text) {
    // Exif pads its fixed-size field with NULs; a few writers add blanks.
    while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.remove_suffix(1);
    std::size_t at = 0;
    DateTaken date;
    const auto field = [&](int& out, std::size_t digits) {
        const std::optional<int> value = Digits(text, at, digits);
        if (value) out = *value;
        return value.has_value();
    };
    if (!field(date.year, 4) || !Skip(text, at, ':') || !field(date.month, 2) || !Skip(text, at, ':') ||
        !field(date.day, 2) || !Skip(text, at, ' ') || !field(date.hour, 2) || !Skip(text, at, ':') ||
        !field(date.minute, 2))
        return std::nullopt;
    // "2024:05:01 10:20" ends here and keeps second at 0; a further ":" must bring exactly two
    // digits and then the end.
    if (at < text.size() && (!Skip(text, at, ':') || !field(date.second, 2) || at != text.size())) return std::nullopt;
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.hour > 23 ||
        date.minute > 59 || date.second > 60)
        return std::nullopt;
    return date;
}

std::string DateTakenText(const DateTaken& date) {
    // tm counts years from 1900 and months from 0, so May 2024 becomes 124 and 4.
    std::tm parts{};
    parts.tm_year = date.year - 1900;
    parts.tm_mon = date.month - 1;
    parts.tm_mday = date.day;
    parts.tm_hour = date.hour;
    parts.tm_min = date.minute;
    parts.tm_sec = date.second;
    char text[128];
    // strftime returns 0 when the result does not fit, which gives an empty string.
    const std::size_t length = std::strftime(text, sizeof text, "%x %X", &parts);
    return std::string(text, length);
}

}  // namespace pm
