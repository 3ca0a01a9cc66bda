/*
 * Turns the three areas of a theme into CSS custom properties and into warnings about replaced
 * text colours. Both public functions take the text colour from the same helper, so a warning
 * appears just where the style shows another colour than the theme's. Values that cannot be parsed
 * get fallbacks, white for a background and the smallest size for a font, and nothing is kept
 * between calls.
 */
#include "pages/modern_theme_style.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "pages/page_names.h"

namespace pm {

namespace {

constexpr double kReadableContrast = 4.5;
// Theme font sizes made for a desktop screen go below what a phone shows legibly.
constexpr int kSmallestFontSize = 12;

std::optional<std::array<int, 3>> Channels(const std::string& colour) {
    if (colour.size() != 6) return std::nullopt;
    std::array<int, 3> rgb{};
    for (int c = 0; c < 3; ++c) {
        const char* first = colour.data() + 2 * c;
        auto [end, ec] = std::from_chars(first, first + 2, rgb[static_cast<std::size_t>(c)], 16);
        // A pair such as "1G" parses without an error but stops after one digit, so the end must
        // be checked too.
        if (ec != std::errc() || end != first + 2) return std::nullopt;
    }
    return rgb;
}

// The relative luminance of an sRGB colour: each channel is made linear, then weighted by how
// bright it looks. Black gives 0 and white 1, which makes their contrast 1.05 / 0.05 = 21.
double Luminance(const std::array<int, 3>& rgb) {
    constexpr std::array<double, 3> kWeights = {0.2126, 0.7152, 0.0722};
    double sum = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        const double v = rgb[c] / 255.0;
        sum += kWeights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

bool IsColour(const std::string& colour) { return Channels(colour).has_value(); }

// The text colour an area's text is shown in.
std::string ReadableTextColour(const ThemeItem& area) {
    const std::string background = IsColour(area.colour) ? area.colour : "FFFFFF";
    // A font colour that is no colour has ratio 0 and is replaced as well. Grey 808080 on white
    // reaches only about 3.95 and becomes black.
    if (ContrastRatio(area.fontColour, background) >= kReadableContrast) return area.fontColour;
    // The ratios of black and white against one background multiply to 21, so the better one is at
    // least about 4.58 and passes the limit.
    return ContrastRatio("000000", background) >= ContrastRatio("FFFFFF", background) ? "000000" : "FFFFFF";
}

int FontSize(const ThemeItem& area) {
    int size = 0;
    const std::string& text = area.fontSize;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The whole text must be a number: "14px" or an empty text takes the smallest size, while 90
    // is cut to 72.
    if (ec != std::errc() || end != text.data() + text.size()) size = kSmallestFontSize;
    return std::clamp(size, kSmallestFontSize, 72);
}

}  // namespace

double ContrastRatio(const std::string& colour, const std::string& other) {
    const auto a = Channels(colour);
    const auto b = Channels(other);
    if (!a || !b) return 0;
    const double la = Luminance(*a);
    const double lb = Luminance(*b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string ModernThemeStyle(const Theme& theme) {
    std::string style = ":root{";
    // One custom property: --pm-<Area>-<what>:<value>;
    const auto property = [&style](const std::string& name, const char* what, const std::string& value) {
        style.append(name).append(what).append(":").append(value).append(";");
    };
    // Areas count from 1 but their names are indexed from 0. Theme colours carry no "#", so it is
    // added here.
    for (int n = 1; n <= 3; ++n) {
        const ThemeItem& area = theme.Area(n);
        const std::string name = "--pm-" + std::string(kThemeAreaNames[static_cast<std::size_t>(n - 1)]);
        const std::string background = IsColour(area.colour) ? area.colour : std::string("FFFFFF");
        const std::string text = ReadableTextColour(area);
        // The hover colour only where it reads as well; otherwise the text colour, underlined.
        const bool hoverReads = ContrastRatio(area.hoverColour, background) >= kReadableContrast;
        property(name, "-bg", "#" + background);
        property(name, "-fg", "#" + text);
        property(name, "-hover", "#" + (hoverReads ? area.hoverColour : text));
        property(name, "-size", std::to_string(FontSize(area)) + "px");
        property(name, "-image", area.graphic.empty() ? std::string("none") : "url(" + ThemeGraphicFileName(n) + ")");
    }
    return style + "}";
}

std::vector<std::string> ModernContrastWarnings(const Theme& theme) {
    std::vector<std::string> warnings;
    for (int n = 1; n <= 3; ++n) {
        const ThemeItem& area = theme.Area(n);
        const std::string shown = ReadableTextColour(area);
        // The helper returns the font colour itself when it is kept, so equality means that
        // nothing was replaced.
        if (shown == area.fontColour) continue;
        const std::string background = IsColour(area.colour) ? area.colour : "FFFFFF";
        const double ratio = ContrastRatio(area.fontColour, background);
        char figure[16];
        // The ratio is at most 21, so the text fits the buffer with room to spare.
        std::snprintf(figure, sizeof figure, "%.1f", ratio);
        std::string warning = "The theme \"" + theme.name + "\" writes its ";
        warning.append(kThemeAreaNames[static_cast<std::size_t>(n - 1)]).append(" text in #").append(area.fontColour);
        warning.append(" on #").append(background).append(" (contrast ").append(figure);
        warning.append(":1, 4.5:1 is needed to read it): Modern pages show that text in #").append(shown).append(".");
        warnings.push_back(std::move(warning));
    }
    return warnings;
}

}  // namespace pm
