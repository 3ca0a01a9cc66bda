#pragma once
// The application folder of an installed Pelmora. The installed data (share/pelmora) is
// read-only for the user, yet the programs write into their application folder (previews,
// saves, theme previews, the recent albums, new themes): each user gets a folder of their
// own, made from the installed data on first start.
#include <filesystem>
#include <string>

namespace pm {

// The name of the file in an application folder that tells which installed version it
// was made or last refreshed from.
inline constexpr const char* kInstalledVersionFile = ".installed-version";

// Makes folder from the installed data when it has not been made yet (every file copied,
// the folders the programs write into made), and records which theme and help files it
// copied. When installed holds a newer version than the folder was made from, the
// factory themes and the help pages are copied again: a theme folder that is still as it
// was installed is replaced; one the user made or changed (or a link) is kept as it is,
// and the new factory theme goes beside it, into "NAME (factory)". The refresh never
// follows a symbolic link; recent albums and saves are never touched. Returns what the
// user is to be told of the refresh, once (empty when nothing); throws pm::Error when the
// folder cannot be made.
std::string PrepareUserAppFolder(const std::filesystem::path& installed, const std::filesystem::path& folder);

// Orders two dotted version texts ("1.30" < "1.31" < "2.0"): negative, zero or positive.
int CompareVersions(const std::string& a, const std::string& b);

}  // namespace pm
