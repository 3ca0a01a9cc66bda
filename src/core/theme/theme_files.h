#pragma once
// The theme file "this.theme" of a theme folder: reading it into a record, writing a record
// back with its area pictures, and the rule for what a theme folder may be called.
#include <filesystem>
#include <string>
#include <string_view>

#include "theme/theme_data.h"

namespace pm {

// The file that makes a folder under "themes" a theme.
inline constexpr std::string_view kThemeFileName = "this.theme";

// The application folder's "themes" folder.
std::filesystem::path ThemesFolder();

// The record a theme file with every block and key missing reads as: "Unknown", Factory 0,
// each area "FFFFFF", "000000", "12", "666666" and no picture. Folder is empty.
Theme DefaultTheme();

// Reads a theme file tolerantly: missing blocks and keys give the values of DefaultTheme(),
// a Factory that is not a number gives 0, colours are cut to 6 characters and the font size
// to 2. Folder is set to folderName; Author stays empty (the file's "Author" is not read).
// A Graphic given as a relative path is taken relative to the theme file's folder, so the
// record always holds a full path; an absolute one is kept as it stands. Never throws: an
// unreadable file reads as an empty one.
Theme ReadTheme(const std::string& folderName, const std::filesystem::path& themeFile);

// Empty when name can be a theme folder's name; otherwise the reason, as the user sees it.
// A valid name is one single folder name: not empty, not "." or "..", without "/" or "\",
// without any of <>:"|?* and without control characters.
std::string ThemeFolderNameProblem(std::string_view name);
bool IsValidThemeFolderName(std::string_view name);

// Whether name is one folder that is already in "themes" (not "." or ".."). Such a folder
// is saved into whatever its name holds: the rule above is for naming new folders, and a
// theme made by hand as "Dune: Gold" must still take a Save.
bool IsExistingThemeFolder(std::string_view name);

// Saves theme into ThemesFolder() / theme.folder:
// - refuses a Folder that IsValidThemeFolderName rejects (unless IsExistingThemeFolder),
//   and a "themes" folder that does not exist, with a pm::Error, before anything is written;
// - creates the theme folder (one level) when it is missing; a failure is a pm::Error;
// - updates "this.theme" in place, or creates it: "Main" with "Name", "Location" (the
//   Folder) and "Author", then "Top", "Middle", "Bottom" each with "Colour", "FontColour",
//   "FontSize", "HoverColour", "Graphic". Keys already in the file and not named here (such
//   as "Factory") stay; Factory is never written;
// - for each area n with a picture, copies it to "i" + n + ".jpg" in the theme folder
//   (replacing that file) and writes that full path as its "Graphic"; a picture that cannot
//   be copied is skipped, and a picture that already is that file is left alone. An area
//   without a picture gets an empty "Graphic".
// A "this.theme" or picture that is a symbolic link leading out of the theme folder is
// never written through: the link is replaced by a file of the theme folder (and such a
// "this.theme" is not read). The record itself is not changed. A theme file that cannot be written is a pm::Error.
void WriteTheme(const Theme& theme);

}  // namespace pm
