#pragma once
// Conversions between the theme file's texts and the values the theme editor's controls
// show: colours and font sizes.
//
// A theme writes a colour as six hexadecimal digits, red first ("FF8000"). The editor
// holds a colour as one integer with red in the lowest byte, green in the middle byte
// and blue in the third byte, so the conversions swap the digit pairs.
#include <cstdint>
#include <string>
#include <string_view>

namespace pm {

using ColourValue = std::uint32_t;

constexpr ColourValue RgbColour(int red, int green, int blue) {
    return static_cast<ColourValue>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(ColourValue colour) { return static_cast<int>(colour & 0xFF); }
constexpr int GreenOf(ColourValue colour) { return static_cast<int>((colour >> 8) & 0xFF); }
constexpr int BlueOf(ColourValue colour) { return static_cast<int>((colour >> 16) & 0xFF); }

// "AAAAFF" gives red 170, green 170, blue 255. Either case of digits is accepted. A text
// that is not exactly six hexadecimal digits gives black, so that a damaged theme file
// still opens.
ColourValue TextToColour(std::string_view text);

// Six upper-case hexadecimal digits, red first: red 255, green 128, blue 0 gives
// "FF8000". Only the three colour bytes count.
std::string ColourToText(ColourValue colour);

inline constexpr int kMinFontSize = 1;
inline constexpr int kMaxFontSize = 72;

// The font size a theme's text stands for, within 1 to 72 (a size outside is shown as
// the nearer bound: "99" gives 72). A text that is not a whole number gives 12, the
// size a theme file without the key reads as.
int FontSizeFromText(std::string_view text);

// The font size typed into a size box: a text that is not a whole number counts as 1;
// the result lies within 1 to 72.
int TypedFontSize(std::string_view text);

// The decimal digits of a font size as a theme keeps them: at most two characters.
std::string FontSizeToText(int size);

}  // namespace pm
