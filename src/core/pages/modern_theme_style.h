#pragma once
// A theme as Modern pages apply it: its colours, font sizes and area pictures as CSS custom
// properties that the site's one style sheet uses, so that every theme works in both page
// sets. A text colour that cannot be read on its area's colour (below the 4.5:1 contrast
// that readable text needs) is replaced by black or white, whichever reads better, and told.
#include <string>
#include <vector>

#include "theme/theme_data.h"

namespace pm {

// The contrast ratio of two colours written as six hexadecimal digits ("FF8000"), 1 to 21;
// 0 when either is not such a colour.
double ContrastRatio(const std::string& colour, const std::string& other);

// The text of one <style> element: ":root{...}" with the theme's values.
std::string ModernThemeStyle(const Theme& theme);

// One sentence for each area whose text colour Modern pages replace for contrast.
std::vector<std::string> ModernContrastWarnings(const Theme& theme);

}  // namespace pm
