#pragma once
// What the preferences dialog shows: the preferences as its controls hold them, the port
// as typed text. Storing takes the fields in the dialog's order and stops at a port that
// is not a whole number, keeping what was stored before it.
#include <string>

#include "builder_logic/settings.h"

namespace pm {

struct SettingsForm {
    bool showTips = true;
    bool useDefaultFtp = false;
    std::string websiteUrl;
    std::string ftpHost;
    std::string username;
    std::string password;
    std::string homeUrl;
    ConnectionKind connection = ConnectionKind::Ftp;
    bool ftpPassive = true;
    std::string ftpPortText = "21";
    std::string tlsCaFile{};
    int simultaneousTransfers = kDefaultTransfers;
    bool playSounds = false;
    std::string uploadCompleteSound;
    bool removeLocation = true;
    std::string pageLanguage = "en";
};

SettingsForm FormFromPreferences(const Preferences& preferences);

// Stores form into preferences in order: tips, the website details with their flag,
// passive mode, the certificates to trust, simultaneous transfers, port, sounds, the removal of locations. Throws
// pm::Error "'text' is not a valid integer value" for a port that is not a whole number; the port and the sounds then
// keep their old values.
void StoreSettingsForm(const SettingsForm& form, Preferences& preferences);

}  // namespace pm
