/*
 * Reads and writes the preferences and the window placements in one INI file. Both save functions
 * load the existing file, change their own keys and write the result back, so the main window's
 * settings and the picture viewer's block can be saved separately without erasing each other.
 * Loading supplies a default for each missing key, and saving leaves some keys out while they hold
 * their default and the file has no such key.
 */
#include "builder_logic/settings.h"

#include <algorithm>

#include "platform/app_paths.h"
#include "platform/data_protection.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"

namespace pm {
namespace fs = std::filesystem;

namespace {

WindowPlacement ReadPlacement(const IniFile& ini, std::string_view block) {
    // A fresh WindowPlacement carries the defaults, and each field passes its own value as the
    // fallback for a missing key.
    WindowPlacement p;
    p.top = ini.ReadInteger(block, "Top", p.top);
    p.left = ini.ReadInteger(block, "Left", p.left);
    p.width = ini.ReadInteger(block, "Width", p.width);
    p.height = ini.ReadInteger(block, "Height", p.height);
    return p;
}

void WritePlacement(IniFile& ini, std::string_view block, const WindowPlacement& p) {
    ini.WriteInteger(block, "Top", p.top);
    ini.WriteInteger(block, "Left", p.left);
    ini.WriteInteger(block, "Width", p.width);
    ini.WriteInteger(block, "Height", p.height);
}

void SaveIni(const IniFile& ini, const fs::path& file) {
    // The folder is made first, since on a first run it may not exist yet.
    CreatePrivateFolders(file.parent_path());
    ini.Save(file);
}

const char* Flag(bool b) { return b ? "1" : "0"; }

}  // namespace

fs::path SettingsFilePath() { return ConfigDir() / "pelmora.ini"; }

LoadedSettings LoadSettings(const fs::path& file) {
    IniFile ini = IniFile::Load(file);
    LoadedSettings loaded;
    Preferences& s = loaded.settings;
    loaded.mainWindow = ReadPlacement(ini, "Main");
    s.showTips = ini.ReadBool("Main", "ShowTips", true);
    s.useDefaultFtp = ini.ReadBool("Main", "UseDefaultFTP", false);
    s.websiteUrl = ini.ReadString("Main", "WebsiteURL", "");
    s.ftpHost = ini.ReadString("Main", "FTPHost", "");
    s.username = ini.ReadString("Main", "Username", "");
    const std::string storedPassword = ini.ReadString("Main", "Password", "");
    // Exactly one of the two fields is set here: the opened password, or the stored text when it
    // cannot be opened. Keeping that text lets a later save write it back instead of losing the
    // password.
    if (auto password = TryUnprotectSecret(storedPassword))
        s.password = std::move(*password);
    else
        s.unopenedPassword = storedPassword;
    s.homeUrl = ini.ReadString("Main", "HomeURL", "");
    // A missing key reads as "ftp", but a word that ConnectionFromWord does not know gives FtpTls,
    // so a damaged entry does not fall back to the unencrypted connection.
    s.connection = ConnectionFromWord(ini.ReadString("Main", "Connection", "ftp")).value_or(ConnectionKind::FtpTls);
    s.ftpPassive = ini.ReadBool("FTP", "FTPPassive", true);
    s.ftpPort = ini.ReadInteger("FTP", "FTPPort", 21);
    s.tlsCaFile = ini.ReadString("FTP", "TLSCAFile", "");
    // A number edited by hand in the file is brought into the permitted range here.
    s.simultaneousTransfers = std::clamp(ini.ReadInteger("FTP", "SimultaneousTransfers", kDefaultTransfers),
                                         kFewestTransfers, kMostTransfers);
    s.pageLanguage = ini.ReadString("Main", "PageLanguage", "en");
    // The fallback above covers a missing key; this covers a key that is present with an empty
    // value.
    if (s.pageLanguage.empty()) s.pageLanguage = "en";
    s.playSounds = ini.ReadBool("Sounds", "PlaySounds", false);
    s.uploadCompleteSound = ini.ReadString("Sounds", "UploadComplete", "");
    s.removeLocation = ini.ReadBool("Privacy", "RemoveLocation", true);
    return loaded;
}

void SaveSettings(const Preferences& s, const WindowPlacement& mainWindow, const fs::path& file) {
    IniFile ini = IniFile::Load(file);
    WritePlacement(ini, "Main", mainWindow);
    ini.WriteString("Main", "ShowTips", Flag(s.showTips));
    ini.WriteString("Main", "UseDefaultFTP", Flag(s.useDefaultFtp));
    ini.WriteString("Main", "WebsiteURL", s.websiteUrl);
    ini.WriteString("Main", "FTPHost", s.ftpHost);
    ini.WriteString("Main", "Username", s.username);
    // Both forms are passed on, so that a password that could not be opened survives the save
    // while s.password is empty.
    ini.WriteString("Main", "Password", StoredSecretForm(s.password, s.unopenedPassword));
    ini.WriteString("Main", "HomeURL", s.homeUrl);
    // Like the album file: a preferences file that keeps to FTP is written as before.
    if (s.connection != ConnectionKind::Ftp || ini.Value("Main", "Connection"))
        ini.WriteString("Main", "Connection", std::string(ConnectionWord(s.connection)));
    if (s.pageLanguage != "en" || ini.Value("Main", "PageLanguage"))
        ini.WriteString("Main", "PageLanguage", s.pageLanguage);
    ini.WriteString("FTP", "FTPPassive", Flag(s.ftpPassive));
    ini.WriteInteger("FTP", "FTPPort", s.ftpPort);
    if (!s.tlsCaFile.empty() || ini.Value("FTP", "TLSCAFile")) ini.WriteString("FTP", "TLSCAFile", s.tlsCaFile);
    if (s.simultaneousTransfers != kDefaultTransfers || ini.Value("FTP", "SimultaneousTransfers"))
        ini.WriteInteger("FTP", "SimultaneousTransfers", s.simultaneousTransfers);
    ini.WriteString("Sounds", "PlaySounds", Flag(s.playSounds));
    ini.WriteString("Sounds", "UploadComplete", s.uploadCompleteSound);
    ini.WriteString("Privacy", "RemoveLocation", Flag(s.removeLocation));
    SaveIni(ini, file);
}

WindowPlacement LoadPicViewPlacement(const fs::path& file) { return ReadPlacement(IniFile::Load(file), "PicView"); }

void SavePicViewPlacement(const WindowPlacement& placement, const fs::path& file) {
    // The current file is loaded first because Save writes the whole content; starting from an
    // empty IniFile would drop the preferences.
    IniFile ini = IniFile::Load(file);
    WritePlacement(ini, "PicView", placement);
    SaveIni(ini, file);
}

}  // namespace pm
