#include "platform/file_address.h"

namespace pm {

std::string EscapeAddressStep(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            // Escaping the percent sign itself keeps the round trip exact: a name "a%20b" becomes
            // "a%2520b" and decodes to "a%20b", not to "a b".
            case '%': out += "%25"; break;
            case '#': out += "%23"; break;
            case '?': out += "%3F"; break;
            // The address goes into a double-quoted attribute: a quote in a name would end
            // it there and cut the link short.
            case '"': out += "%22"; break;
            default: out += c;
        }
    }
    return out;
}

std::string PathToFileURL(const std::filesystem::path& path) {
    const std::string p = path.is_absolute() ? path.string() : std::filesystem::absolute(path).string();
    return "file://" + EscapeAddressStep(p);
}

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%4" is copied as it is. "%3F" gives
        // 3 * 16 + 15 = 63, a question mark.
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::filesystem::path FileURLToPath(std::string_view address) {
    // Also keeps substr(8) below within the text, as it throws past the end.
    if (address.size() <= 8) return {};
    std::string_view rest = address.substr(0, 7) == "file://" ? address.substr(7) : address.substr(8);
    return std::filesystem::path(PercentDecode(rest));
}

}  // namespace pm
