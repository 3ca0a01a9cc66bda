/*
 * Decides and marks in one call: asking about a once-only tip without showing it uses the occasion
 * up.
 */
#include "builder_logic/tip_occasions.h"

namespace pm {

bool TipOccasions::TakeOccasion(TipOccasion occasion) {
    if (occasion == TipOccasion::NeedUploadSettings) return true;  // never marked
    bool& shown = shown_[static_cast<std::size_t>(occasion)];
    if (shown) return false;
    shown = true;
    return true;
}

}  // namespace pm
