// The "Online Settings" page: the upload switch, the absolute path and the field exits.
#include "album/online_settings.h"
#include "support/scripted_editing_host.h"

namespace pm::test {
namespace {

// Checks how the setters of the connection fields keep two derived values up to date: the switch
// for the upload commands and the absolute path. The fixture fills every required field but the
// password, so a single further call completes the set. The free functions StripTrailingSlash and
// CheckFTPDetails are then tested by themselves, without an editor.
class OnlineSettings : public EditingTest {
protected:
    // The modified flag is cleared last because the setters before it can set it. Clearing it
    // earlier would hide which later call marks the album.
    void SetUp() override {
        StartAlbum();
        editor.SetWebsiteURL("http://site");
        editor.SetFtpHost("ftp.site");
        editor.SetAlbumRoot("family");
        editor.SetUsername("me");
        editor.EditedAlbum().modified = false;
    }
};

TEST_F(OnlineSettings, FillingTheLastFieldSwitchesUploadingOnAndClearingOneSwitchesItOff) {
    EXPECT_FALSE(editor.switches.uploadCommandsOn);
    editor.SetPassword("secret");
    EXPECT_TRUE(editor.switches.uploadCommandsOn);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    editor.EditedAlbum().modified = false;
    editor.SetUsername("");
    EXPECT_FALSE(editor.switches.uploadCommandsOn);
    EXPECT_FALSE(editor.EditedAlbum().modified);  // the user name does not mark the album
}

TEST_F(OnlineSettings, AbsolutePathFollowsTheWebsiteAndTheAlbumRoot) {
    EXPECT_EQ(editor.absolutePath, "http://site/family");
    editor.SetAlbumRoot("");
    EXPECT_EQ(editor.absolutePath, "http://site/");
    // The path is derived from website and album root, so text typed over it does not stick.
    editor.AbsolutePathEdited("typed over");
    EXPECT_EQ(editor.absolutePath, "http://site/");
    EXPECT_TRUE(editor.EditedAlbum().modified);
}

TEST_F(OnlineSettings, LeavingAFieldStripsOneTrailingSlash) {
    editor.SetWebsiteURL("http://site//");
    editor.StripWebsiteUrlSlash();
    EXPECT_EQ(editor.EditedAlbum().websiteUrl, "http://site/");
    editor.StripWebsiteUrlSlash();
    EXPECT_EQ(editor.EditedAlbum().websiteUrl, "http://site");
    // A trailing backslash is stripped just like a slash.
    editor.SetAlbumRoot("family\\");
    editor.StripAlbumRootSlash();
    EXPECT_EQ(editor.EditedAlbum().ftpAlbumRoot, "family");
    editor.SetFtpHost("ftp.site/");
    editor.StripFtpHostSlash();
    EXPECT_EQ(editor.EditedAlbum().ftpHost, "ftp.site");
    // The path has to be worked out again after stripping, or it would still show the field as it
    // was before the exit.
    EXPECT_EQ(editor.absolutePath, "http://site/family");
}

TEST(StripTrailingSlash, RemovesOneCharacterOnly) {
    // The edge cases are empty input, which stays empty, a lone slash, which becomes empty, and a
    // slash inside the text, which is kept.
    const std::pair<const char*, const char*> cases[] = {{"", ""},     {"/", ""},  {"a/", "a"},   {"a//", "a/"},
                                                         {"a\\", "a"}, {"a", "a"}, {"a/b", "a/b"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(StripTrailingSlash(in), out) << in;
}

TEST(CheckFTPDetails, NeedsAllFiveFields) {
    Album album;
    album.websiteUrl = "w";
    album.ftpHost = "h";
    album.ftpAlbumRoot = "r";
    album.ftpUsername = "u";
    album.ftpPassword = "p";
    EXPECT_TRUE(CheckFTPDetails(album));
    // Each round blanks one field in a fresh copy through a member pointer, so a failure cannot
    // come from a field cleared in an earlier round.
    for (std::string Album::*field :
         {&Album::websiteUrl, &Album::ftpHost, &Album::ftpAlbumRoot, &Album::ftpUsername, &Album::ftpPassword}) {
        Album missing = album;
        missing.*field = "";
        EXPECT_FALSE(CheckFTPDetails(missing));
    }
    // The home link is not one of the five, so the details count as complete without it.
    album.homeLink = "";
    album.ftpPassword = " ";
    EXPECT_TRUE(CheckFTPDetails(album));  // no trimming
}

TEST(CheckFTPDetails, AnSftpAlbumMayLogInWithAKeyInsteadOfAPassword) {
    Album album;
    album.websiteUrl = "w";
    album.ftpHost = "h";
    album.ftpAlbumRoot = "r";
    album.ftpUsername = "u";
    // The password is left empty for all four kinds, and Sftp alone accepts that.
    const std::pair<ConnectionKind, bool> cases[] = {{ConnectionKind::Ftp, false},
                                                     {ConnectionKind::FtpTls, false},
                                                     {ConnectionKind::Sftp, true},
                                                     {ConnectionKind::WebDav, false}};
    for (const auto& [kind, complete] : cases) {
        album.connection = kind;
        EXPECT_EQ(CheckFTPDetails(album), complete) << ConnectionCaption(kind);
        // The key replaces the password, not the user name: without a user even Sftp is
        // incomplete.
        Album noUser = album;
        noUser.ftpUsername.clear();
        EXPECT_FALSE(CheckFTPDetails(noUser));
    }
}

}  // namespace
}  // namespace pm::test
