#pragma once
// The captions pictures arrive with: what each photo's own metadata says (IPTC, XMP or
// Exif), read when the picture is added to a section.
#include <string>
#include <vector>

namespace pm {

// One caption per path, empty for a photo that carries none (or cannot be read).
std::vector<std::string> CaptionsFromPhotos(const std::vector<std::string>& paths);

}  // namespace pm
