/*
 * Moves the album's selection, through the selectSection callback when one is set, and returns the
 * selected section or throws Error.
 */
#include "publish/publish_context.h"

#include "platform/error.h"

namespace pm {

void PublishContext::SelectSection(int index) {
    if (selectSection) {
        selectSection(index);
    } else {
        album.currentSection = index;
    }
}

Section& PublishContext::CurrentSection() {
    Section* section = album.Current();
    if (!section) throw Error("No section is selected.");
    return *section;
}

}  // namespace pm
