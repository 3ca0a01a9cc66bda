/*
 * Reads each photo's details in list order and keeps just the caption, so entry i belongs to path
 * i.
 */
#include "builder_logic/photo_captions.h"

#include "metadata/photo_details.h"

namespace pm {

std::vector<std::string> CaptionsFromPhotos(const std::vector<std::string>& paths) {
    std::vector<std::string> captions;
    captions.reserve(paths.size());
    for (const std::string& path : paths) captions.push_back(ReadPhotoDetails(path).caption);
    return captions;
}

}  // namespace pm
