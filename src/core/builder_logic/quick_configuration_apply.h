#pragma once
// Puts the texts of the quick configuration into the album's online settings.
#include <string>
#include <vector>

#include "builder_logic/album_editing.h"

namespace pm {

// items as the quick configuration returns them (website URL, FTP host, album root,
// absolute path, user name, password). Each field is set in that order as if typed, so
// every change switches the upload commands and the absolute path follows. No items
// (the dialog was cancelled) change nothing.
void ApplyQuickConfiguration(AlbumEditor& editor, const std::vector<std::string>& items);

}  // namespace pm
