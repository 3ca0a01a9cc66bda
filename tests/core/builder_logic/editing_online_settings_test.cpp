// The "Online Settings" page: the upload switch, the absolute path and the field exits.
#include "album/online_settings.h"
#include "support/scripted_editing_host.h"

namespace pm::test {
namespace {

class OnlineSettings : public EditingTest {
protected:
    void SetUp() override {
        StartAlbum();
        editor.SetWebsiteURL("http://site");
        editor.SetFtpHost("ftp.site");
        editor.SetAlbumRoot("family");
        editor.SetUsername("me");
        editor.Album().modified = false;
    }
};

TEST_F(OnlineSettings, FillingTheLastFieldSwitchesUploadingOnAndClearingOneSwitchesItOff) {
    EXPECT_FALSE(editor.switches.uploadCommandsOn);
    editor.SetPassword("secret");
    EXPECT_TRUE(editor.switches.uploadCommandsOn);
    EXPECT_TRUE(editor.Album().modified);
    editor.Album().modified = false;
    editor.SetUsername("");
    EXPECT_FALSE(editor.switches.uploadCommandsOn);
    EXPECT_FALSE(editor.Album().modified);  // the user name does not mark the album
}

TEST_F(OnlineSettings, AbsolutePathFollowsTheWebsiteAndTheAlbumRoot) {
    EXPECT_EQ(editor.absolutePath, "http://site/family");
    editor.SetAlbumRoot("");
    EXPECT_EQ(editor.absolutePath, "http://site/");
    editor.AbsolutePathEdited("typed over");
    EXPECT_EQ(editor.absolutePath, "http://site/");
    EXPECT_TRUE(editor.Album().modified);
}

TEST_F(OnlineSettings, LeavingAFieldStripsOneTrailingSlash) {
    editor.SetWebsiteURL("http://site//");
    editor.WebsiteURLExit();
    EXPECT_EQ(editor.Album().websiteurl, "http://site/");
    editor.WebsiteURLExit();
    EXPECT_EQ(editor.Album().websiteurl, "http://site");
    editor.SetAlbumRoot("family\\");
    editor.AlbumRootExit();
    EXPECT_EQ(editor.Album().ftpalbumroot, "family");
    editor.SetFtpHost("ftp.site/");
    editor.FtpHostExit();
    EXPECT_EQ(editor.Album().ftphost, "ftp.site");
    EXPECT_EQ(editor.absolutePath, "http://site/family");
}

TEST(StripTrailingSlash, RemovesOneCharacterOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"/", ""}, {"a/", "a"}, {"a//", "a/"}, {"a\\", "a"}, {"a", "a"}, {"a/b", "a/b"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(StripTrailingSlash(in), out) << in;
}

TEST(CheckFTPDetails, NeedsAllFiveFields) {
    TAlbumInfo album;
    album.websiteurl = "w";
    album.ftphost = "h";
    album.ftpalbumroot = "r";
    album.ftpusername = "u";
    album.ftppassword = "p";
    EXPECT_TRUE(CheckFTPDetails(album));
    for (std::string TAlbumInfo::*field : {&TAlbumInfo::websiteurl, &TAlbumInfo::ftphost, &TAlbumInfo::ftpalbumroot,
                                           &TAlbumInfo::ftpusername, &TAlbumInfo::ftppassword}) {
        TAlbumInfo missing = album;
        missing.*field = "";
        EXPECT_FALSE(CheckFTPDetails(missing));
    }
    album.homelink = "";
    album.ftppassword = " ";
    EXPECT_TRUE(CheckFTPDetails(album));  // no trimming
}

}  // namespace
}  // namespace pm::test
