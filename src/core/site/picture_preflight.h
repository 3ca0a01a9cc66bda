#pragma once
// The check every build runs before it writes a file or connects: each picture it will
// read is there and is a JPEG file whose header is whole (images/picture_check.h). One
// message lists every picture that is not, so a user mends them all at once and the
// output folder and the server stay as they were.
#include <string>
#include <vector>

#include "album/album.h"
#include "images/picture_check.h"

namespace pm {

// What a build does with a section's pictures.
enum class PictureUse {
    Preview,    // thumbnails when stale; the pages link every picture
    Upload,     // thumbnails when stale; every picture sent unless the section has thumbnails only
    LocalCopy,  // fresh thumbnails and a copy of every picture
};

// The pictures of section that a build of this kind reads or links to.
std::vector<std::string> PicturesUsed(const Section& section, PictureUse use);

// What one build will read: the sections it builds and whether it makes the album index
// (the index picture of every section of album).
struct PicturePreflight {
    std::vector<const Section*> sections;
    PictureUse use = PictureUse::Preview;
    const Album* indexOf = nullptr;
};

// Every section of album, in album order.
std::vector<const Section*> AllSections(const Album& album);

// The pictures of one section (or of the album index) that cannot be used.
struct PictureFaultGroup {
    std::string heading;  // Section "Beach", or Album index pictures
    std::vector<PictureFaultEntry> faults;
};

// Every picture of the preflight that cannot be used, grouped by section in album order,
// then the index pictures; no group without a fault.
std::vector<PictureFaultGroup> FindPreflightFaults(const PicturePreflight& preflight);

// The message naming every picture of the preflight that cannot be used, grouped by
// section; empty when all can be. At most kMaxListedPictures are named, then a count.
inline constexpr std::size_t kMaxListedPictures = 40;
std::string PreflightProblems(const PicturePreflight& preflight);

// Throws pm::Error with PreflightProblems when it is not empty.
void RequireUsablePictures(const PicturePreflight& preflight);

}  // namespace pm
