#pragma once
// Where the programs find their shipped data and keep their per-user files.
#include <filesystem>

namespace pm {

// The application folder: $PELMORA_APP_DIR when set, else the running executable's folder.
std::filesystem::path AppDir();

// Pins the application folder for the rest of the run (the --app-dir option, tests).
// An empty path returns to the default.
void SetAppDir(const std::filesystem::path& dir);

// The system's folder for temporary files.
std::filesystem::path TempDir();

// $XDG_CONFIG_HOME/pelmora, or ~/.config/pelmora; not created here.
std::filesystem::path ConfigDir();

}  // namespace pm
