/*
 * Copies the preferences into the values a settings dialog edits and back again. The port travels
 * as text, through IntText on the way out and IntegerFromText on the way back, while most other
 * fields are copied unchanged.
 */
#include "builder_logic/settings_form.h"

#include <algorithm>

#include "builder_logic/album_editing.h"
#include "platform/text_format.h"

namespace pm {

SettingsForm FormFromPreferences(const Preferences& p) {
    return {.showTips = p.showTips,
            .useDefaultFtp = p.useDefaultFtp,
            .websiteUrl = p.websiteUrl,
            .ftpHost = p.ftpHost,
            .username = p.username,
            .password = p.password,
            .homeUrl = p.homeUrl,
            .connection = p.connection,
            .ftpPassive = p.ftpPassive,
            .ftpPortText = IntText(p.ftpPort),
            .tlsCaFile = p.tlsCaFile,
            .simultaneousTransfers = p.simultaneousTransfers,
            .playSounds = p.playSounds,
            .uploadCompleteSound = p.uploadCompleteSound,
            .removeLocation = p.removeLocation,
            .pageLanguage = p.pageLanguage};
}

// Overwrites the fields the form has and leaves the rest of p alone. unopenedPassword is not part
// of the form, so p should be the loaded preferences and not a fresh object, or that stored
// password would be lost at the next save.
void StoreSettingsForm(const SettingsForm& form, Preferences& p) {
    p.showTips = form.showTips;
    p.pageLanguage = form.pageLanguage;
    p.useDefaultFtp = form.useDefaultFtp;
    p.websiteUrl = form.websiteUrl;
    p.ftpHost = form.ftpHost;
    p.username = form.username;
    p.password = form.password;
    p.homeUrl = form.homeUrl;
    p.connection = form.connection;
    p.ftpPassive = form.ftpPassive;
    p.tlsCaFile = form.tlsCaFile;
    // The form's number is limited to the same range that LoadSettings applies.
    p.simultaneousTransfers = std::clamp(form.simultaneousTransfers, kFewestTransfers, kMostTransfers);
    p.ftpPort = IntegerFromText(form.ftpPortText);
    p.playSounds = form.playSounds;
    p.uploadCompleteSound = form.uploadCompleteSound;
    p.removeLocation = form.removeLocation;
}

}  // namespace pm
