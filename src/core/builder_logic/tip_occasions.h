#pragma once
// The once-per-run flags of the hint pages. Occasion 0 is never marked, so its tip shows
// every time; occasions 1 to 10 show once until the flags are reset (a new album).
#include <array>

#include "platform/shipped_files.h"  // the tip pages by occasion

namespace pm {

class TipOccasions {
public:
    static constexpr int kCount = 11;

    // Whether the tip of occasion may show now; marks the occasion when it may.
    bool TakeOccasion(int occasion);
    // Clears the flags of occasions 1 to 10.
    void Reset() { shown_.fill(false); }

private:
    std::array<bool, kCount> shown_{};
};

}  // namespace pm
