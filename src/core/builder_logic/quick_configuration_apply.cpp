/*
 * Passes up to six texts to the editor's setters in a fixed order, a missing one as an empty text,
 * and does nothing for an empty list.
 */
#include "builder_logic/quick_configuration_apply.h"

namespace pm {

void ApplyQuickConfiguration(AlbumEditor& editor, const std::vector<std::string>& items) {
    if (items.empty()) return;
    auto item = [&items](std::size_t i) { return i < items.size() ? items[i] : std::string(); };
    editor.SetWebsiteURL(item(0));
    editor.SetFtpHost(item(1));
    editor.SetAlbumRoot(item(2));
    editor.AbsolutePathEdited(item(3));
    editor.SetUsername(item(4));
    editor.SetPassword(item(5));
}

}  // namespace pm
