#pragma once
// The bar pictures a page folder needs beside its pages.
#include <filesystem>

#include "theme/theme_data.h"

namespace pm {

// For each area n = 1 (Top), 2 (Middle), 3 (Bottom) whose Graphic is set, copies that
// picture into folder as "i" + n + ".jpg", replacing a file of that name. A picture
// that cannot be copied is skipped: its bar then shows its background colour.
void CopyThemeGraphics(const Theme& theme, const std::filesystem::path& folder);

}  // namespace pm
