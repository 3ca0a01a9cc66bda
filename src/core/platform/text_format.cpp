/*
 * Turns numbers and file names into text for display, without keeping any state.
 */
#include "platform/text_format.h"

#include <cstdio>

namespace pm {

std::string StripExtension(std::string_view fileName) {
    auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::string(fileName);
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".gz" gives an empty text.
    return std::string(fileName.substr(0, dot));
}

std::string SizeText(std::int64_t bytes) {
    if (bytes < 1024) return IntText(bytes) + " bytes";
    const char* unit;
    double value;
    if (bytes < 1048576LL) {
        value = static_cast<double>(bytes) / 1024.0;
        unit = "K";
    } else if (bytes < 1073741824LL) {
        value = static_cast<double>(bytes) / 1048576.0;
        unit = "MB";
    } else {
        value = static_cast<double>(bytes) / 1073741824.0;
        unit = "GB";
    }
    // printf's %f follows LC_NUMERIC, so the locale's decimal separator appears.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    return std::string(buf) + unit;
}

std::string PadLeft(int width, std::string_view pad, std::string_view text) {
    std::string out(text);
    // An empty pad would never lengthen the prefix, and the loop below would not end for a short
    // text.
    if (pad.empty()) return out;
    // Only whole copies are added, so a longer pad can pass the width: 5, "ab" and "xy" give
    // "ababxy".
    std::string prefix;
    while (static_cast<int>(prefix.size() + out.size()) < width) prefix += pad;
    return prefix + out;
}

std::string IntText(std::int64_t n) { return std::to_string(n); }

}  // namespace pm
