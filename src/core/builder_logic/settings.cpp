#include "builder_logic/settings.h"

#include <system_error>

#include "platform/app_paths.h"
#include "platform/data_protection.h"
#include "platform/ini_file.h"

namespace pm {
namespace fs = std::filesystem;

namespace {

WindowPlacement ReadPlacement(const IniFile& ini, std::string_view block) {
    WindowPlacement p;
    p.Top = ini.ReadInteger(block, "Top", p.Top);
    p.Left = ini.ReadInteger(block, "Left", p.Left);
    p.Width = ini.ReadInteger(block, "Width", p.Width);
    p.Height = ini.ReadInteger(block, "Height", p.Height);
    return p;
}

void WritePlacement(IniFile& ini, std::string_view block, const WindowPlacement& p) {
    ini.WriteInteger(block, "Top", p.Top);
    ini.WriteInteger(block, "Left", p.Left);
    ini.WriteInteger(block, "Width", p.Width);
    ini.WriteInteger(block, "Height", p.Height);
}

void SaveIni(const IniFile& ini, const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    ini.Save(file);
}

const char* Flag(bool b) { return b ? "1" : "0"; }

}  // namespace

fs::path SettingsFilePath() { return ConfigDir() / "pelmora.ini"; }

LoadedSettings LoadSettings(const fs::path& file) {
    IniFile ini = IniFile::Load(file);
    LoadedSettings loaded;
    TPMSettings& s = loaded.settings;
    loaded.mainWindow = ReadPlacement(ini, "Main");
    s.ShowTips = ini.ReadBool("Main", "ShowTips", true);
    s.UseDefaultFTP = ini.ReadBool("Main", "UseDefaultFTP", false);
    s.WebsiteURL = ini.ReadString("Main", "WebsiteURL", "");
    s.FTPHost = ini.ReadString("Main", "FTPHost", "");
    s.Username = ini.ReadString("Main", "Username", "");
    s.Password = UnprotectSecret(ini.ReadString("Main", "Password", ""));
    s.HomeURL = ini.ReadString("Main", "HomeURL", "");
    s.FTPPassive = ini.ReadBool("FTP", "FTPPassive", true);
    s.FTPPort = ini.ReadInteger("FTP", "FTPPort", 21);
    s.PlaySounds = ini.ReadBool("Sounds", "PlaySounds", false);
    s.UploadComplete = ini.ReadString("Sounds", "UploadComplete", "");
    return loaded;
}

void SaveSettings(const TPMSettings& s, const WindowPlacement& mainWindow, const fs::path& file) {
    IniFile ini = IniFile::Load(file);
    WritePlacement(ini, "Main", mainWindow);
    ini.WriteString("Main", "ShowTips", Flag(s.ShowTips));
    ini.WriteString("Main", "UseDefaultFTP", Flag(s.UseDefaultFTP));
    ini.WriteString("Main", "WebsiteURL", s.WebsiteURL);
    ini.WriteString("Main", "FTPHost", s.FTPHost);
    ini.WriteString("Main", "Username", s.Username);
    ini.WriteString("Main", "Password", ProtectSecret(s.Password));
    ini.WriteString("Main", "HomeURL", s.HomeURL);
    ini.WriteString("FTP", "FTPPassive", Flag(s.FTPPassive));
    ini.WriteInteger("FTP", "FTPPort", s.FTPPort);
    ini.WriteString("Sounds", "PlaySounds", Flag(s.PlaySounds));
    ini.WriteString("Sounds", "UploadComplete", s.UploadComplete);
    SaveIni(ini, file);
}

WindowPlacement LoadPicViewPlacement(const fs::path& file) { return ReadPlacement(IniFile::Load(file), "PicView"); }

void SavePicViewPlacement(const WindowPlacement& placement, const fs::path& file) {
    IniFile ini = IniFile::Load(file);
    WritePlacement(ini, "PicView", placement);
    SaveIni(ini, file);
}

}  // namespace pm
