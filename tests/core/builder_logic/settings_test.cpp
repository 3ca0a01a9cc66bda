/*
 * Checks how preferences and window positions are written to an INI file and read back, down to
 * the exact text, the limits on values and the rights on the folder. The first suite points
 * XDG_CONFIG_HOME at a temporary folder, so loading and saving without a path work there; the
 * later suites pass the file themselves. Passwords are stored sealed under a key kept in a
 * separate file, so reading one back needs both files. Settings added later are written only when
 * they differ from the default or their key is already present.
 */
#include "builder_logic/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "platform/ini_file.h"

#include "support/temp_folder.h"

namespace pm {
namespace {

// Each test gets a new object and so a new empty folder. The variable belongs to the whole process
// and has to be set before the first load or save, which derive their path from it.
class Settings : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1); }
    test::TempFolder dir_;
};

TEST_F(Settings, FirstRunGivesTheDefaults) {
    // No file has been written yet, so loading must manage without one and fill in every value
    // itself.
    LoadedSettings s = LoadSettings();
    EXPECT_EQ(SettingsFilePath(), dir_ / "pelmora" / "pelmora.ini");
    EXPECT_TRUE(s.settings.showTips);
    EXPECT_FALSE(s.settings.useDefaultFtp);
    EXPECT_TRUE(s.settings.ftpPassive);
    EXPECT_EQ(s.settings.ftpPort, 21);
    EXPECT_FALSE(s.settings.playSounds);
    EXPECT_TRUE(s.settings.removeLocation) << "photos are published without their position unless asked";
    EXPECT_EQ(s.mainWindow.top, 50);
    EXPECT_EQ(s.mainWindow.left, 50);
    EXPECT_EQ(s.mainWindow.width, 714);
    EXPECT_EQ(s.mainWindow.height, 500);
}

TEST_F(Settings, WritesEveryKeyInOrderKeepingThePictureViewerBlock) {
    // The picture viewer's block shares the file with the preferences. Saving must keep it, in its
    // place, and add the other sections after it.
    test::WriteText(SettingsFilePath(), "[PicView]\r\nTop=7\r\nLeft=8\r\nWidth=900\r\nHeight=700\r\n");
    Preferences s;
    s.useDefaultFtp = true;
    s.websiteUrl = "http://www.example.org";
    s.ftpHost = "ftp.example.org";
    s.username = "ann";
    s.password = "secret";
    s.homeUrl = "http://home";
    s.ftpPassive = false;
    s.ftpPort = 2121;
    s.playSounds = true;
    s.uploadCompleteSound = "/usr/share/sounds/done.wav";
    s.removeLocation = false;
    // The placement is given as top, left, width and height, so 10 becomes Top and 20 becomes
    // Left.
    SaveSettings(s, {10, 20, 800, 600});
    std::string text = test::ReadText(SettingsFilePath());
    EXPECT_EQ(text.find("secret"), std::string::npos);
    // Nine is the length of "Password=". The sealed text is cut out up to the line's end and put
    // into the expected text below, so the comparison fixes every other character without fixing
    // the sealed form.
    auto pw = text.find("Password=") + 9;
    std::string stored = text.substr(pw, text.find("\r\n", pw) - pw);
    EXPECT_EQ(text,
              "[PicView]\r\nTop=7\r\nLeft=8\r\nWidth=900\r\nHeight=700\r\n\r\n"
              "[Main]\r\nTop=10\r\nLeft=20\r\nWidth=800\r\nHeight=600\r\nShowTips=1\r\nUseDefaultFTP=1\r\n"
              "WebsiteURL=http://www.example.org\r\nFTPHost=ftp.example.org\r\nUsername=ann\r\nPassword=" +
                  stored +
                  "\r\nHomeURL=http://home\r\n\r\n[FTP]\r\nFTPPassive=0\r\nFTPPort=2121\r\n\r\n"
                  "[Sounds]\r\nPlaySounds=1\r\nUploadComplete=/usr/share/sounds/done.wav\r\n\r\n"
                  "[Privacy]\r\nRemoveLocation=0\r\n");
    LoadedSettings back = LoadSettings();
    EXPECT_EQ(back.settings.password, "secret");
    EXPECT_EQ(back.settings.ftpPort, 2121);
    EXPECT_FALSE(back.settings.ftpPassive);
    EXPECT_FALSE(back.settings.removeLocation);
    EXPECT_EQ(back.mainWindow.left, 20);
    EXPECT_EQ(LoadPicViewPlacement().width, 900);
}

TEST_F(Settings, OlderValuesStillRead) {
    // Here the password stands in the file unsealed. It is read as it is, and the next save
    // replaces it with its sealed form.
    test::WriteText(SettingsFilePath(), "[Main]\r\nPassword=clear\r\n[FTP]\r\nFTPPort=0x15\r\n");
    LoadedSettings s = LoadSettings();
    EXPECT_EQ(s.settings.password, "clear");
    EXPECT_EQ(s.settings.ftpPort, 21);
    SaveSettings(s.settings, s.mainWindow);
    EXPECT_EQ(test::ReadText(SettingsFilePath()).find("clear"), std::string::npos) << "written back protected";
    EXPECT_EQ(LoadSettings().settings.password, "clear");
}

TEST_F(Settings, LongPasswordsComeBack) {
    // Sealed, a password of 1500 characters or more is longer than the 2047 characters a
    // value is cut to.
    for (const std::size_t length : {1u, 1490u, 2047u}) {
        Preferences s;
        s.password = std::string(length, 'p') + "\xC3\xA9";
        SaveSettings(s, {});
        EXPECT_EQ(LoadSettings().settings.password, s.password) << length;
    }
}

TEST_F(Settings, APasswordThatCannotBeOpenedIsKeptAsItWasStored) {
    Preferences s;
    s.password = "secret";
    SaveSettings(s, {});
    // The sealed text is taken from the file before the key goes, because the later save has to
    // repeat it character for character.
    const std::string sealedLine = "Password=" + *IniFile::Load(SettingsFilePath()).Value("Main", "Password");
    // The key is away (another session's config folder): the password reads as empty...
    const std::filesystem::path key = dir_ / "pelmora" / "secret.key";
    std::filesystem::rename(key, dir_ / "key away");
    LoadedSettings away = LoadSettings();
    EXPECT_EQ(away.settings.password, "");
    away.settings.ftpHost = "ftp.example.org";
    // The password in memory is empty at this point. Writing that out would destroy the stored one
    // as soon as any other setting, here the FTP host, was changed.
    SaveSettings(away.settings, away.mainWindow);
    // The line ending is part of the search, so a longer value that merely begins with the old one
    // does not pass.
    EXPECT_NE(test::ReadText(SettingsFilePath()).find(sealedLine + "\r\n"), std::string::npos)
        << "...and is written back as it was";
    // ...and comes back with its key.
    std::filesystem::rename(dir_ / "key away", key);
    EXPECT_EQ(LoadSettings().settings.password, "secret");
}

TEST_F(Settings, TheFolderTheyMakeIsTheUsersAlone) {
    // With an umask of 0 the folders get exactly the mode that the code asks for. Under a usual
    // umask some bits would be removed anyway and could hide a mode that is too wide.
    const mode_t umask = ::umask(0);
    // Neither "config" nor the folder inside it exists yet, so saving has to make both levels, and
    // both are checked.
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    SaveSettings(Preferences{}, {});
    ::umask(umask);
    for (const auto& folder : {dir_ / "config", dir_ / "config" / "pelmora"}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
        // The mask drops the file type bits and leaves the permissions, which must be 0700: full
        // access for the owner and none for the rest.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// A file that has never used another connection gets neither key. Once the keys have been written
// they are not removed, so going back to FTP must overwrite them, or the old connection and
// certificate file would be read again.
TEST(SecureConnectionSettings, RoundTripAndAFileThatKeepsToFtpIsWrittenAsBefore) {
    test::TempFolder dir;
    const auto file = dir / "pelmora.ini";
    SaveSettings(Preferences{}, WindowPlacement{}, file);
    const std::string plain = test::ReadText(file);
    EXPECT_EQ(plain.find("Connection"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("TLSCAFile"), std::string::npos) << plain;
    EXPECT_EQ(LoadSettings(file).settings.connection, ConnectionKind::Ftp);

    Preferences secure;
    secure.connection = ConnectionKind::Sftp;
    secure.tlsCaFile = "/etc/ssl/own-ca.pem";
    SaveSettings(secure, WindowPlacement{}, file);
    const Preferences read = LoadSettings(file).settings;
    EXPECT_EQ(read.connection, ConnectionKind::Sftp);
    EXPECT_EQ(read.tlsCaFile, "/etc/ssl/own-ca.pem");
    // Back to FTP: the keys stay, with FTP's values.
    SaveSettings(Preferences{}, WindowPlacement{}, file);
    EXPECT_EQ(LoadSettings(file).settings.connection, ConnectionKind::Ftp);
    EXPECT_EQ(LoadSettings(file).settings.tlsCaFile, "");
}

// The number is kept within range when it is read: 0 and -3 become 1, and 9 becomes 8. A text that
// is no number gives 4, the same as a missing key.
TEST(SimultaneousTransfersSetting, FourUnlessSetKeptWithinOneToEightAndWrittenOnlyWhenSet) {
    test::TempFolder dir;
    const auto file = dir / "pelmora.ini";
    SaveSettings(Preferences{}, WindowPlacement{}, file);
    EXPECT_EQ(test::ReadText(file).find("SimultaneousTransfers"), std::string::npos) << "a file as before";
    EXPECT_EQ(LoadSettings(file).settings.simultaneousTransfers, 4);

    struct Case {
        const char* stored;
        int read;
    };
    for (const Case c : {Case{"1", 1}, Case{"8", 8}, Case{"0", 1}, Case{"9", 8}, Case{"-3", 1}, Case{"x", 4}}) {
        // Replaces the whole file, so each value is read without traces of the one before.
        test::WriteText(file, std::string("[FTP]\r\nSimultaneousTransfers=") + c.stored + "\r\n");
        EXPECT_EQ(LoadSettings(file).settings.simultaneousTransfers, c.read) << c.stored;
    }
    Preferences two;
    two.simultaneousTransfers = 2;
    SaveSettings(two, WindowPlacement{}, file);
    EXPECT_EQ(LoadSettings(file).settings.simultaneousTransfers, 2);
    // Back to the default: the key stays, with its value.
    SaveSettings(Preferences{}, WindowPlacement{}, file);
    // The key is already in the file, so the default must be written over it. Leaving it out as
    // for a new file would keep the 2.
    EXPECT_NE(test::ReadText(file).find("SimultaneousTransfers=4"), std::string::npos);
}

}  // namespace
}  // namespace pm
