#pragma once
// The once-per-run flags of the hint pages. The tip of NeedUploadSettings shows every time;
// the others show once until the flags are reset (a new album).
#include <array>
#include <cstddef>

#include "platform/shipped_files.h"  // the tip pages by occasion

namespace pm {

// When a hint page shows, in the order of TipPages().
enum class TipOccasion {
    NeedUploadSettings,  // an upload finds the upload settings incomplete
    NewAlbum,            // a new album was started
    SectionAdded,        // a section was added
    PreviewStarted,      // a preview command starts
    PicturesAdded,       // pictures or a folder of pictures were added
    ThumbnailsOnly,      // "don't include links to larger images" was ticked
};

class TipOccasions {
public:
    static constexpr std::size_t kCount = static_cast<std::size_t>(TipOccasion::ThumbnailsOnly) + 1;

    // Whether the tip of occasion may show now; marks the occasion when it may.
    bool TakeOccasion(TipOccasion occasion);
    // Clears the flags of every occasion.
    void Reset() { shown_.fill(false); }

private:
    std::array<bool, kCount> shown_{};
};

}  // namespace pm
