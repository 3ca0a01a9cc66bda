/*
 * Finds the pictures a planned build could not use and puts them into one message.
 * RequireUsablePictures throws that message, PreflightProblems words it, and FindPreflightFaults
 * gathers the faults section by section from the lists PicturesUsed gives. Nothing here changes
 * the album or writes a file, so a build can call it before its first step.
 */
#include "site/picture_preflight.h"

#include "images/picture_check.h"
#include "platform/error.h"
#include "platform/text_format.h"

namespace pm {

// The one case that reads nothing is an upload of a section with thumbnails only whose thumbnails
// are not stale. If they are stale, the photos are needed again to make them.
std::vector<std::string> PicturesUsed(const Section& section, PictureUse use) {
    const bool read = use != PictureUse::Upload || section.thumbnailsStale || !section.thumbnailsOnly;
    return read ? section.pictures : std::vector<std::string>{};
}

std::vector<const Section*> AllSections(const Album& album) {
    std::vector<const Section*> sections;
    // The pointers lead into album.sections itself, so they hold only while no section is added,
    // removed or moved.
    for (const Section& section : album.sections) sections.push_back(&section);
    return sections;
}

std::vector<PictureFaultGroup> FindPreflightFaults(const PicturePreflight& preflight) {
    std::vector<PictureFaultGroup> groups;
    for (const Section* section : preflight.sections) {
        auto faults = FindPictureFaults(PicturesUsed(*section, preflight.use));
        if (!faults.empty()) groups.push_back({"Section \"" + section->name + "\"", std::move(faults)});
    }
    // The index pictures are checked apart from the sections, so a faulty photo used in both
    // places is named under both headings and counted twice.
    if (preflight.indexOf) {
        std::vector<std::string> indexPictures;
        for (const Section& section : preflight.indexOf->sections)
            if (!section.itemForIndex.empty()) indexPictures.push_back(section.itemForIndex);
        auto faults = FindPictureFaults(indexPictures);
        if (!faults.empty()) groups.push_back({"Album index pictures", std::move(faults)});
    }
    return groups;
}

std::string PreflightProblems(const PicturePreflight& preflight) {
    const std::vector<PictureFaultGroup> groups = FindPreflightFaults(preflight);
    if (groups.empty()) return {};

    const bool sends = preflight.use == PictureUse::Upload;
    std::string text = std::string("These pictures cannot be used, so nothing was ") + (sends ? "sent" : "written") +
                       ". Replace them, or remove them from the picture list:";
    std::size_t listed = 0, total = 0;
    for (const PictureFaultGroup& group : groups) {
        // Counting goes on after the limit is reached, so that the last line can tell how many
        // were left out. With groups of 30 and 25 faults, 30 and then 10 are listed, total is 55
        // and the text ends with 15 more. A group met after the limit gets no heading.
        total += group.faults.size();
        if (listed >= kMaxListedPictures) continue;
        text += "\n\n" + group.heading + ":";
        for (const PictureFaultEntry& fault : group.faults) {
            if (listed >= kMaxListedPictures) break;
            text += "\n" + fault.text;
            ++listed;
        }
    }
    if (total > listed) text += "\n\n... and " + IntText(static_cast<std::int64_t>(total - listed)) + " more";
    return text;
}

void RequireUsablePictures(const PicturePreflight& preflight) {
    const std::string problems = PreflightProblems(preflight);
    if (!problems.empty()) throw Error(problems);
}

}  // namespace pm
