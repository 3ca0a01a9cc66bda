#pragma once
// The seven things an album needs before it is published, each done or not.
#include <array>
#include <string>

#include "album/album.h"

namespace pm {

struct ChecklistItem {
    std::string label;
    std::string explanation;  // shown for the item under the mouse
    bool done = false;
};

inline constexpr const char* kChecklistCaption = "Album Checklist";
inline constexpr const char* kChecklistHint =
    "move your mouse over each checklist item for more information. A red circle indicates that this item "
    "hasn't been completed";

// The items from top to bottom: "Index Images", "Index Theme", "Index Title",
// "Section Titles", "Section Descriptions", "Section Themes", "Upload Settings".
// indexThemeShown tells whether the index theme list shows a theme.
std::array<ChecklistItem, 7> AlbumChecklist(const Album& album, bool indexThemeShown);

}  // namespace pm
