#pragma once
// The preferences of the album builder, kept per user in $XDG_CONFIG_HOME/pelmora/pelmora.ini.
#include <filesystem>
#include <string>

#include "album/connection_kind.h"
#include "transfer/album_login.h"

namespace pm {

struct Preferences {
    bool showTips = true;
    bool useDefaultFtp = false;
    std::string websiteUrl;
    std::string ftpHost;
    std::string username;
    std::string password;  // in clear in memory; protected in the file
    // The stored form of a password that could not be opened (the key is away): written
    // back unchanged while password stays empty.
    std::string unopenedPassword;
    std::string homeUrl;
    // The "Connection" of new albums, with the website details above.
    ConnectionKind connection = ConnectionKind::Ftp;
    bool ftpPassive = true;
    int ftpPort = 21;
    // A file of certificates (PEM) that FTP with TLS trusts besides the system's: a host's
    // own authority, or a server of one's own.
    std::string tlsCaFile;
    // "Simultaneous transfers": files an upload sends at once, each over a connection of its
    // own (kFewestTransfers to kMostTransfers).
    int simultaneousTransfers = kDefaultTransfers;
    // The language of the words on Modern pages ("en", "de", "fr").
    std::string pageLanguage = "en";
    bool playSounds = false;
    std::string uploadCompleteSound;  // path of a WAV file
    // "Remove location from published photos": the copies a build writes and the originals
    // an upload sends carry no position.
    bool removeLocation = true;
};

struct WindowPlacement {
    int top = 50;
    int left = 50;
    int width = 714;
    int height = 500;
};

struct LoadedSettings {
    Preferences settings;
    WindowPlacement mainWindow;
};

// The preferences file in use.
std::filesystem::path SettingsFilePath();

// Reads the preferences; a missing file or key gives the defaults.
LoadedSettings LoadSettings(const std::filesystem::path& file = SettingsFilePath());

// Writes the main window's placement and every field into the "Main", "FTP", "Sounds" and
// "Privacy" blocks; every other line of the file (the picture viewer's "PicView" block among them)
// is kept. Written atomically; throws pm::Error when the file cannot be written.
void SaveSettings(const Preferences& settings, const WindowPlacement& mainWindow,
                  const std::filesystem::path& file = SettingsFilePath());

// The picture viewer's own window placement, in the "PicView" block.
WindowPlacement LoadPicViewPlacement(const std::filesystem::path& file = SettingsFilePath());
void SavePicViewPlacement(const WindowPlacement& placement, const std::filesystem::path& file = SettingsFilePath());

}  // namespace pm
