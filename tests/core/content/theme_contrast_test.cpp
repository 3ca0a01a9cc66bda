// The factory themes as browsers draw the pages: the area style lines' "color=#" is
// ignored, so plain texts (caption, page numbers, header, footer, credit line) are black,
// and links take the colours of the link rules. Every text must read on what it stands on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "support/jpeg_fixture.h"
#include "support/shipped_app_folder.h"
#include "support/temp_folder.h"
#include "theme/theme_catalogue.h"
#include "theme/theme_data.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Red, green and blue, 0 to 255.
using Rgb = std::array<double, 3>;

// The least contrast that ordinary text needs to be read comfortably.
constexpr double kLeastContrast = 4.5;

Rgb ParseColour(const std::string& hex) {
    return {static_cast<double>(std::stoi(hex.substr(0, 2), nullptr, 16)),
            static_cast<double>(std::stoi(hex.substr(2, 2), nullptr, 16)),
            static_cast<double>(std::stoi(hex.substr(4, 2), nullptr, 16))};
}

// Relative luminance of an sRGB colour, as the accessibility guidelines define it.
double RelativeLuminance(const Rgb& colour) {
    constexpr std::array<double, 3> kWeights = {0.2126, 0.7152, 0.0722};
    double luminance = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const double c = colour[i] / 255.0;
        luminance += kWeights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return luminance;
}

double ContrastRatio(const Rgb& a, const Rgb& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean colour of a picture's pixels: what a repeated background looks like from afar.
Rgb AverageColour(const fs::path& jpeg) {
    const test::Picture picture = test::DecodeJpeg(jpeg);
    std::array<double, 3> sum = {0, 0, 0};
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    for (std::size_t p = 0; p < pixels; ++p) {
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t component = picture.components == 3 ? i : 0;
            sum[i] += picture.pixels[p * static_cast<std::size_t>(picture.components) + component];
        }
    }
    const double count = pixels > 0 ? static_cast<double>(pixels) : 1.0;
    return {sum[0] / count, sum[1] / count, sum[2] / count};
}

std::string Hex(const Rgb& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", static_cast<int>(std::lround(colour[0])),
                  static_cast<int>(std::lround(colour[1])), static_cast<int>(std::lround(colour[2])));
    return text;
}

TEST(ContrastRatio, GivesTheGuidelinesFigures) {
    struct Case {
        const char* a;
        const char* b;
        double ratio;
    };
    const Case cases[] = {
        {"000000", "FFFFFF", 21.0}, {"FFFFFF", "FFFFFF", 1.0},  {"FFFFFF", "777777", 4.48},
        {"767676", "FFFFFF", 4.54}, {"0000FF", "FFFFFF", 8.59}, {"FF0000", "000000", 5.25},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(ParseColour(c.a), ParseColour(c.b)), c.ratio, 0.005) << c.a << " on " << c.b;
    }
}

TEST(AverageColour, IsTheMeanOfThePixels) {
    // Left half one colour, right half another: the mean lies halfway between them.
    test::Picture picture{64, 32, 3, {}};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool left = x < picture.width / 2;
            picture.pixels.insert(picture.pixels.end(), {static_cast<std::uint8_t>(left ? 200 : 40),
                                                         static_cast<std::uint8_t>(left ? 100 : 0),
                                                         static_cast<std::uint8_t>(left ? 0 : 250)});
        }
    }
    test::TempFolder dir;
    test::WriteJpeg(dir.path() / "halves.jpg", picture, 100);
    const Rgb mean = AverageColour(dir.path() / "halves.jpg");
    EXPECT_NEAR(mean[0], 120, 2);
    EXPECT_NEAR(mean[1], 50, 2);
    EXPECT_NEAR(mean[2], 125, 2);
}

// A colour that text is drawn in, and what it is on the page.
struct Ink {
    std::string role;
    std::string colour;
};

// What stands on each area (Top, Middle, Bottom) of a section page or index page.
std::array<std::vector<Ink>, 3> InksOnAreas(const Theme& theme) {
    const Ink plain = {"plain text", "000000"};
    return {{
        {plain},
        // The navigation bar's links use the ordinary link rules: Middle colours.
        {plain, {"link", theme.middle.fontColour}, {"link under the mouse", theme.middle.hoverColour}},
        // The page body holds the lower navigation line and the credit line (ordinary links)
        // and the index page's section descriptions (links of class "bot").
        {plain,
         {"link", theme.middle.fontColour},
         {"link under the mouse", theme.middle.hoverColour},
         {"description link", theme.bottom.fontColour},
         {"description link under the mouse", theme.bottom.hoverColour}},
    }};
}

TEST(ShippedThemes, EveryTextReadsOnTheAreaItStandsOn) {
    const auto catalogue = ScanThemes(test::ShippedAppDir() / "themes");
    ASSERT_GE(catalogue.size(), 8u);
    for (const Theme& theme : catalogue) {
        const auto inks = InksOnAreas(theme);
        for (int n = 1; n <= 3; ++n) {
            const ThemeItem& area = theme.Area(n);
            // The area's colour shows where its picture is missing, the picture elsewhere.
            std::vector<std::pair<std::string, Rgb>> grounds = {{"colour", ParseColour(area.colour)}};
            if (!area.graphic.empty()) {
                grounds.emplace_back("picture " + fs::path(area.graphic).filename().string(),
                                     AverageColour(area.graphic));
            }
            for (const auto& [ground, colour] : grounds) {
                for (const Ink& ink : inks[static_cast<std::size_t>(n - 1)]) {
                    const double ratio = ContrastRatio(colour, ParseColour(ink.colour));
                    EXPECT_GE(ratio, kLeastContrast)
                        << theme.folder << ", " << kThemeAreaNames[static_cast<std::size_t>(n - 1)] << " " << ground
                        << " #" << Hex(colour) << ": " << ink.role << " #" << ink.colour << " has contrast " << ratio;
                }
            }
        }
    }
}

TEST(ShippedTextures, BlackTextReadsOnEveryOne) {
    int count = 0;
    for (const auto& file : ListFolder(test::ShippedAppDir() / "textures")) {
        const Rgb mean = AverageColour(file);
        EXPECT_GE(ContrastRatio(mean, {0, 0, 0}), kLeastContrast) << file.filename() << " averages #" << Hex(mean);
        ++count;
    }
    EXPECT_GE(count, 12);
}

}  // namespace
}  // namespace pm
