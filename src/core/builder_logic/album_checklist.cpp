/*
 * Works out the state of each checklist item from the album as it stands, keeping nothing between
 * calls. The items about sections are done only when the field is filled in for all sections, so
 * one gap anywhere leaves the item open.
 */
#include "builder_logic/album_checklist.h"

#include <algorithm>

#include "album/online_settings.h"

namespace pm {
namespace {

// Every section has a non-empty field; an album without sections has none done.
template <typename Field>
bool EverySection(const Album& album, Field field) {
    // The emptiness test is needed because all_of is true for an empty range. With captions "Sea"
    // and "" the result is false.
    return !album.sections.empty() && std::all_of(album.sections.begin(), album.sections.end(),
                                                  [&](const Section& s) { return !(s.*field).empty(); });
}

}  // namespace

// Position in the array is the position on screen. The title counts as missing while it is empty
// or exactly "untitled"; a title such as "Untitled" counts as done.
std::array<ChecklistItem, 7> AlbumChecklist(const Album& album, bool indexThemeShown) {
    return {{
        {"Index Images",
         "for each section you need to choose an image that can will be used on the index page to represent the "
         "section",
         EverySection(album, &Section::itemForIndex)},
        {"Index Theme", "the theme for the index page decides how the page will appear to the viewer", indexThemeShown},
        {"Index Title", "the title for the index page appears at the very top of the page",
         !album.title.empty() && album.title != "untitled"},
        {"Section Titles", "the section title appears at the top of each page of images",
         EverySection(album, &Section::caption)},
        {"Section Descriptions", "the section description appears next to the index image on the index page",
         EverySection(album, &Section::description)},
        {"Section Themes", "each section within the album can have a seperate appearance, decided by its theme",
         EverySection(album, &Section::themeName)},
        {"Upload Settings", "the upload settings allow Pelmora to transfer your album to your website",
         CheckFTPDetails(album)},
    }};
}

}  // namespace pm
