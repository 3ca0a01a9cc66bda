#include "builder_logic/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "support/temp_folder.h"

namespace pm {
namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1); }
    test::TempFolder dir_;
};

TEST_F(Settings, FirstRunGivesTheDefaults) {
    LoadedSettings s = LoadSettings();
    EXPECT_EQ(SettingsFilePath(), dir_ / "pelmora" / "pelmora.ini");
    EXPECT_TRUE(s.settings.ShowTips);
    EXPECT_FALSE(s.settings.UseDefaultFTP);
    EXPECT_TRUE(s.settings.FTPPassive);
    EXPECT_EQ(s.settings.FTPPort, 21);
    EXPECT_FALSE(s.settings.PlaySounds);
    EXPECT_EQ(s.mainWindow.Top, 50);
    EXPECT_EQ(s.mainWindow.Left, 50);
    EXPECT_EQ(s.mainWindow.Width, 714);
    EXPECT_EQ(s.mainWindow.Height, 500);
}

TEST_F(Settings, WritesEveryKeyInOrderKeepingThePictureViewerBlock) {
    test::WriteText(SettingsFilePath(), "[PicView]\r\nTop=7\r\nLeft=8\r\nWidth=900\r\nHeight=700\r\n");
    TPMSettings s;
    s.UseDefaultFTP = true;
    s.WebsiteURL = "http://www.example.org";
    s.FTPHost = "ftp.example.org";
    s.Username = "ann";
    s.Password = "secret";
    s.HomeURL = "http://home";
    s.FTPPassive = false;
    s.FTPPort = 2121;
    s.PlaySounds = true;
    s.UploadComplete = "/usr/share/sounds/done.wav";
    SaveSettings(s, {10, 20, 800, 600});
    std::string text = test::ReadText(SettingsFilePath());
    EXPECT_EQ(text.find("secret"), std::string::npos);
    auto pw = text.find("Password=") + 9;
    std::string stored = text.substr(pw, text.find("\r\n", pw) - pw);
    EXPECT_EQ(text,
              "[PicView]\r\nTop=7\r\nLeft=8\r\nWidth=900\r\nHeight=700\r\n\r\n"
              "[Main]\r\nTop=10\r\nLeft=20\r\nWidth=800\r\nHeight=600\r\nShowTips=1\r\nUseDefaultFTP=1\r\n"
              "WebsiteURL=http://www.example.org\r\nFTPHost=ftp.example.org\r\nUsername=ann\r\nPassword=" + stored +
                  "\r\nHomeURL=http://home\r\n\r\n[FTP]\r\nFTPPassive=0\r\nFTPPort=2121\r\n\r\n"
                  "[Sounds]\r\nPlaySounds=1\r\nUploadComplete=/usr/share/sounds/done.wav\r\n");
    LoadedSettings back = LoadSettings();
    EXPECT_EQ(back.settings.Password, "secret");
    EXPECT_EQ(back.settings.FTPPort, 2121);
    EXPECT_FALSE(back.settings.FTPPassive);
    EXPECT_EQ(back.mainWindow.Left, 20);
    EXPECT_EQ(LoadPicViewPlacement().Width, 900);
}

TEST_F(Settings, OlderValuesStillRead) {
    test::WriteText(SettingsFilePath(), "[Main]\r\nPassword=clear\r\n[FTP]\r\nFTPPort=0x15\r\n");
    LoadedSettings s = LoadSettings();
    EXPECT_EQ(s.settings.Password, "clear");
    EXPECT_EQ(s.settings.FTPPort, 21);
    SaveSettings(s.settings, s.mainWindow);
    EXPECT_EQ(test::ReadText(SettingsFilePath()).find("clear"), std::string::npos) << "written back protected";
    EXPECT_EQ(LoadSettings().settings.Password, "clear");
}

}  // namespace
}  // namespace pm
