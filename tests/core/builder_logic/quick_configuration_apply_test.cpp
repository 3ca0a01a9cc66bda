// The quick configuration's texts reaching the online settings of an open album.
#include "builder_logic/quick_configuration_apply.h"

#include "album/online_settings.h"
#include "support/scripted_editing_host.h"
#include "transfer/quick_configuration.h"

namespace pm::test {
namespace {

// Starts each test with an open album whose modified flag is cleared, so a flag found set later
// comes from the test's own steps.
class QuickConfigurationApply : public EditingTest {
protected:
    QuickConfigurationApply() {
        StartAlbum();
        editor.EditedAlbum().modified = false;
    }
};

// The album root is the one text left to the user. Uploading stays off without it, and goes on
// afterwards only if the provider's texts also supplied a password.
TEST_F(QuickConfigurationApply, FillsTheFieldsAndLeavesUploadingOffUntilTheAlbumRootIsGiven) {
    struct Case {
        int provider;
        bool uploadAfterAlbumRoot;  // GeoCities still lacks the password then
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(kQuickConfigurationProviders[c.provider]);
        // A new album for each provider, so the second does not start with the root and texts of
        // the first.
        StartAlbum();
        editor.EditedAlbum().modified = false;
        const auto items = QuickConfigurationItems(c.provider, "jo");
        ApplyQuickConfiguration(editor, items);
        const Album& album = editor.EditedAlbum();
        EXPECT_EQ(album.websiteUrl, items[0]);
        EXPECT_EQ(album.ftpHost, items[1]);
        EXPECT_EQ(album.ftpAlbumRoot, "");
        EXPECT_EQ(album.ftpUsername, items[4]);
        EXPECT_EQ(album.ftpPassword, items[5]);
        // The path is the URL, a slash and the album root, so an empty root leaves the slash at
        // the end.
        EXPECT_EQ(editor.absolutePath, items[0] + "/");
        EXPECT_FALSE(editor.switches.uploadCommandsOn);
        EXPECT_TRUE(album.modified);

        editor.SetAlbumRoot("family");
        EXPECT_EQ(editor.absolutePath, items[0] + "/family");
        EXPECT_EQ(editor.switches.uploadCommandsOn, c.uploadAfterAlbumRoot);
        EXPECT_EQ(CheckFTPDetails(album), c.uploadAfterAlbumRoot);
    }
}

TEST_F(QuickConfigurationApply, ACancelledDialogChangesNothing) {
    editor.SetWebsiteURL("http://example.test");
    editor.EditedAlbum().modified = false;
    // An empty list is how a cancelled dialog arrives. It must be told apart from a list of empty
    // texts, which does overwrite the settings.
    ApplyQuickConfiguration(editor, {});
    EXPECT_EQ(editor.EditedAlbum().websiteUrl, "http://example.test");
    EXPECT_FALSE(editor.EditedAlbum().modified);
}

TEST_F(QuickConfigurationApply, EarlierSettingsAreReplacedAlsoByEmptyTexts) {
    editor.SetAlbumRoot("old");
    editor.SetPassword("secret");
    // Provider 1 supplies neither an album root nor a password, and both old values must go, or
    // they would be used with the new host.
    ApplyQuickConfiguration(editor, QuickConfigurationItems(1, "jo"));
    EXPECT_EQ(editor.EditedAlbum().ftpAlbumRoot, "");
    EXPECT_EQ(editor.EditedAlbum().ftpPassword, "");
}

}  // namespace
}  // namespace pm::test
