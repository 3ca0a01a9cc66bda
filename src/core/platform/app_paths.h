#pragma once
// Where the programs find their shipped data and keep their per-user files.
#include <filesystem>
#include <string>

namespace pm {

// The application folder: $PELMORA_APP_DIR when set; else the running executable's folder
// when the shipped data lies beside it and the user may write there (the build's layout);
// else, for an installed program (data in ../share/pelmora), the user's own folder
// $XDG_DATA_HOME/pelmora/app, made from the installed data on first use.
std::filesystem::path AppDir();

// The folder of the running executable, where its sibling programs are.
std::filesystem::path ProgramDir();

// A program of the suite by its file name: the application folder's copy (the build's
// layout has the programs there), else the one beside the running executable (an
// installed program's application folder holds no programs).
std::filesystem::path SuiteProgram(const std::string& name);

// $XDG_DATA_HOME, or ~/.local/share.
std::filesystem::path DataHome();

// Pins the application folder for the rest of the run (the --app-dir option, tests).
// An empty path returns to the default.
void SetAppDir(const std::filesystem::path& dir);

// The system's folder for temporary files.
std::filesystem::path TempDir();

// $XDG_CONFIG_HOME/pelmora, or ~/.config/pelmora; not created here.
std::filesystem::path ConfigDir();

// $XDG_CACHE_HOME/pelmora, or ~/.cache/pelmora: what may be lost without harm; not
// created here.
std::filesystem::path CacheDir();

}  // namespace pm
