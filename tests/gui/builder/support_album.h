#pragma once
// Filling the main window the way a user does: a new album with one section of pictures,
// and its online settings typed into the Album tab.
#include <string>
#include <vector>

#include "builder/main_window.h"
#include "support_environment.h"

namespace pm::test {

// New album, one section named section with pictures added by its button; the section is
// selected afterwards.
void StartAlbumWithSection(builder::MainWindow& window, ScriptedDialogs& dialogs, const std::string& section,
                           const std::vector<std::string>& pictures);

// Types the online settings into the Album tab (the root is clicked for it) and selects
// the first section again.
void TypeOnlineSettings(builder::MainWindow& window, const std::string& websiteUrl, const std::string& host,
                        const std::string& albumRoot, const std::string& user, const std::string& password);

}  // namespace pm::test
