// Storing the preferences dialog's controls: everything in order, and a port that is not a
// whole number stopping the storing where it stands.
#include "builder_logic/settings_form.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace pm {
namespace {

// The switches and the connection kind are the opposite of the defaults, so a field that was not
// stored shows up as a difference. Only the port varies between tests.
SettingsForm ChangedForm(const std::string& port) {
    return {.showTips = false,
            .useDefaultFtp = true,
            .websiteUrl = "http://example.test",
            .ftpHost = "ftp.example.test",
            .username = "ann",
            .password = "secret",
            .homeUrl = "http://example.test/home",
            .connection = ConnectionKind::Sftp,
            .ftpPassive = false,
            .ftpPortText = port,
            .tlsCaFile = "/etc/own-ca.pem",
            .playSounds = true,
            .uploadCompleteSound = "/sounds/done.wav",
            .removeLocation = false};
}

TEST(SettingsFormTest, TheFormShowsThePreferencesWithThePortAsText) {
    Preferences p;
    p.ftpPort = 2121;
    p.password = "pw";
    const SettingsForm form = FormFromPreferences(p);
    EXPECT_EQ(form.ftpPortText, "2121");
    EXPECT_EQ(form.password, "pw");
    // These values were not set above, so they are the defaults of Preferences passing through
    // unchanged.
    EXPECT_TRUE(form.showTips);
    EXPECT_TRUE(form.ftpPassive);
    EXPECT_TRUE(form.removeLocation);
    EXPECT_EQ(form.connection, ConnectionKind::Ftp);
    p.connection = ConnectionKind::FtpTls;
    p.tlsCaFile = "/ca.pem";
    EXPECT_EQ(FormFromPreferences(p).connection, ConnectionKind::FtpTls);
    EXPECT_EQ(FormFromPreferences(p).tlsCaFile, "/ca.pem");
}

TEST(SettingsFormTest, AWholeNumberPortStoresEveryField) {
    // A leading blank and a plus sign are accepted, so " 21" gives 21 and "+990" gives 990.
    for (const auto& [text, port] :
         std::vector<std::pair<std::string, int>>{{"2121", 2121}, {" 21", 21}, {"+990", 990}}) {
        Preferences p;
        StoreSettingsForm(ChangedForm(text), p);
        EXPECT_EQ(p.ftpPort, port) << text;
        EXPECT_FALSE(p.showTips);
        EXPECT_TRUE(p.useDefaultFtp);
        EXPECT_EQ(p.homeUrl, "http://example.test/home");
        EXPECT_EQ(p.connection, ConnectionKind::Sftp);
        EXPECT_FALSE(p.ftpPassive);
        EXPECT_EQ(p.tlsCaFile, "/etc/own-ca.pem");
        EXPECT_TRUE(p.playSounds);
        EXPECT_EQ(p.uploadCompleteSound, "/sounds/done.wav");
        EXPECT_FALSE(p.removeLocation);
    }
}

// Storing is not all or nothing. Fields are stored in a fixed order and the port is converted on
// the way, so an error leaves the earlier fields new and the later ones old. A caller that catches
// the error holds a mixture.
TEST(SettingsFormTest, APortThatIsNotAWholeNumberStopsTheStoringAtThePort) {
    // In turn: nothing at all, a letter after the number, a blank inside it, hexadecimal, and a
    // number beyond a 32-bit int, whose largest value is 2147483647.
    for (const std::string text : {"", "21a", "2 1", "0x15", "99999999999"}) {
        Preferences p;
        p.ftpPort = 21;
        p.uploadCompleteSound = "/old.wav";
        try {
            StoreSettingsForm(ChangedForm(text), p);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const Error& e) {
            // The message quotes the text exactly as typed, so an empty field reads as two quotes
            // with nothing between them.
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
        }
        // Stored before the port:
        EXPECT_FALSE(p.showTips);
        EXPECT_EQ(p.password, "secret");
        EXPECT_FALSE(p.ftpPassive);
        // Kept:
        EXPECT_EQ(p.ftpPort, 21);
        // The sound fields come after the port in the order, so the form's true and its new sound
        // file never arrive.
        EXPECT_FALSE(p.playSounds);
        EXPECT_EQ(p.uploadCompleteSound, "/old.wav");
    }
}

}  // namespace
}  // namespace pm
