#pragma once
// The once-per-run flags of the hint pages. Occasion 0 is never marked, so its tip shows
// every time; occasions 1 to 10 show once until the flags are reset (a new album).
#include <array>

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

// The tip pages by occasion.
inline constexpr const char* kTipNeedFtp = "tip_needftp.htm";          // 0
inline constexpr const char* kTipNew = "tip_new.htm";                  // 1
inline constexpr const char* kTipAdd = "tip_add.htm";                  // 2
inline constexpr const char* kTipChecklist = "tip_checklist.htm";      // 3
inline constexpr const char* kTipAddedImages = "tip_addedimages.htm";  // 4
inline constexpr const char* kTipThumbnailsOnly = "tip_thumbnailsonly.htm";  // 5

}  // namespace pm
