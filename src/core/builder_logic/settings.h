#pragma once
// The preferences of the album builder, kept per user in $XDG_CONFIG_HOME/pelmora/pelmora.ini.
#include <filesystem>
#include <string>

namespace pm {

struct TPMSettings {
    bool ShowTips = true;
    bool UseDefaultFTP = false;
    std::string WebsiteURL;
    std::string FTPHost;
    std::string Username;
    std::string Password;  // in clear in memory; protected in the file
    std::string HomeURL;
    bool FTPPassive = true;
    int FTPPort = 21;
    bool PlaySounds = false;
    std::string UploadComplete;  // path of a WAV file
};

struct WindowPlacement {
    int Top = 50;
    int Left = 50;
    int Width = 714;
    int Height = 500;
};

struct LoadedSettings {
    TPMSettings settings;
    WindowPlacement mainWindow;
};

// The preferences file in use.
std::filesystem::path SettingsFilePath();

// Reads the preferences; a missing file or key gives the defaults.
LoadedSettings LoadSettings(const std::filesystem::path& file = SettingsFilePath());

// Writes the main window's placement and every field into the "Main", "FTP" and "Sounds"
// blocks; every other line of the file (the picture viewer's "PicView" block among them)
// is kept. Written atomically; throws pm::Error when the file cannot be written.
void SaveSettings(const TPMSettings& settings, const WindowPlacement& mainWindow,
                  const std::filesystem::path& file = SettingsFilePath());

// The picture viewer's own window placement, in the "PicView" block.
WindowPlacement LoadPicViewPlacement(const std::filesystem::path& file = SettingsFilePath());
void SavePicViewPlacement(const WindowPlacement& placement, const std::filesystem::path& file = SettingsFilePath());

}  // namespace pm
