#pragma once
// The two preview pages of a theme: "preview.html", laid out like a section page, and
// "indexpreview.html", laid out like the album index page. Both programs write them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "theme/theme_data.h"

namespace pm {

// The page names.
inline constexpr std::string_view kThemePreviewPageName = "preview.html";
inline constexpr std::string_view kIndexThemePreviewPageName = "indexpreview.html";

// The folder a theme's preview pages are written to: the application folder's "pmtheme"
// for the unsaved theme (Folder exactly "$zorva"), else the theme's folder under "themes".
std::filesystem::path ThemePreviewFolder(const Theme& theme);
std::filesystem::path ThemePreviewPath(const Theme& theme);       // + "preview.html"
std::filesystem::path IndexThemePreviewPath(const Theme& theme);  // + "indexpreview.html"

// The lines of each page, UTF-8, without line ends. Area pictures are named by their file
// addresses where they are; the index page's sample pictures are the application folder's
// "data/itp1.jpg" to "data/itp3.jpg".
std::vector<std::string> ThemePreviewLines(const Theme& theme);
std::vector<std::string> IndexThemePreviewLines(const Theme& theme);

// Write the page (pure ASCII, lines ended CR LF) to its path, replacing any earlier page.
// The folder must exist: it is not created. A page that cannot be written is a pm::Error;
// the album builder, which reports nothing then, catches it.
void WriteThemePreview(const Theme& theme);
void WriteIndexThemePreview(const Theme& theme);

}  // namespace pm
