#include "builder_logic/tip_occasions.h"

namespace pm {

bool TipOccasions::TakeOccasion(int occasion) {
    if (occasion <= 0) return true;
    if (occasion >= kCount) return true;
    if (shown_[static_cast<std::size_t>(occasion)]) return false;
    shown_[static_cast<std::size_t>(occasion)] = true;
    return true;
}

}  // namespace pm
