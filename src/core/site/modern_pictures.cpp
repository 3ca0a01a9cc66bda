/*
 * Plans the further pictures of Modern pages, lists them as jobs and makes them. The sizes come
 * first, from the photos' headers; the page text and the jobs are then both worked out from sizes,
 * so that a page and the files beside it agree. The lists of sizes run parallel to
 * section.pictures or album.sections, and file names are made from the same positions, so the
 * order must not change between planning and making. MakeModernPictures at the end splits the jobs
 * between the build's shared pool and one of its own.
 */
#include "site/modern_pictures.h"

#include "images/upright_picture.h"
#include "metadata/photo_details.h"
#include "pages/page_names.h"
#include "platform/error.h"
#include "platform/file_address.h"
#include "platform/file_io.h"
#include "platform/text_format.h"
#include "site/build_pictures.h"

namespace pm {

namespace {

// The photo's size as it is shown; none for a file whose header cannot be read (the
// build then names it where it makes its pictures).
PictureSize UprightSizeOf(const std::filesystem::path& photo) {
    try {
        const JpegReader reader(photo);
        return UprightSize(reader.size(), reader.orientation());
    } catch (const Error&) {
        // Returning an empty size instead of throwing lets the callers still add an entry for this
        // photo, which keeps their lists in step. Only pm::Error is turned into this; other
        // exceptions pass through.
        return {};
    }
}

}  // namespace

std::vector<ModernPictureSizes> ModernPictureSizesOf(const Section& section) {
    std::vector<ModernPictureSizes> sizes;
    sizes.reserve(section.pictures.size());
    for (const std::string& photo : section.pictures)
        sizes.push_back(PlanModernPicture(UprightSizeOf(photo), BuiltThumbnailWidth(section)));
    return sizes;
}

std::vector<ModernPicture> ModernPicturesOf(const Section& section, bool siteLinks) {
    const std::vector<ModernPictureSizes> sizes = ModernPictureSizesOf(section);
    std::vector<ModernPicture> pictures;
    pictures.reserve(section.pictures.size());
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        const std::filesystem::path photo = section.pictures[i];
        ModernPicture picture;
        picture.sizes = sizes[i];
        picture.fileStem = StripExtension(photo.filename().string());
        picture.caption = PictureCaption(section.pictureCaptions, i);
        if (const auto taken = ReadPhotoDetails(photo).dateTaken) picture.dateTaken = DateTakenText(*taken);
        // With thumbnails only, the address stays empty, as no full-size copy goes with the pages.
        // In site form the name depends on the position alone, so it must be built from the same i
        // as the copied file's name.
        if (!section.thumbnailsOnly)
            picture.fullSizeAddress = siteLinks ? SitePictureFileName(static_cast<int>(i)) : PathToFileURL(photo);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// Jobs come out photo by photo: the double thumbnail, the screen copy, then the double screen
// copy. Two photos whose doubles are both wanted give six jobs, or two when the section has
// thumbnails only. Where the lists differ in length, the extra entries of the longer one are
// ignored.
std::vector<PictureJob> ModernPictureJobs(const Section& section, const std::filesystem::path& folder,
                                          const std::vector<ModernPictureSizes>& pictureSizes) {
    std::vector<PictureJob> jobs;
    for (std::size_t p = 0; p < pictureSizes.size() && p < section.pictures.size(); ++p) {
        const int i = static_cast<int>(p);
        const ModernPictureSizes& sizes = pictureSizes[p];
        const std::filesystem::path photo = section.pictures[p];
        // Smooth, from a reduced decode: far cheaper than sampling a full one, and sharper.
        // With a screen copy it is summed from that copy's decode, which is made anyway.
        if (sizes.doubleThumbnail.Made())
            jobs.push_back({photo, folder / DoubleThumbnailFileName(i), sizes.doubleThumbnail.width,
                            PictureWork::Display, section.thumbnailsOnly ? 0 : sizes.display.width});
        if (section.thumbnailsOnly) continue;
        jobs.push_back({photo, folder / DisplayPictureFileName(i), sizes.display.width, PictureWork::Display});
        if (sizes.doubleDisplay.Made())
            jobs.push_back(
                {photo, folder / DoubleDisplayPictureFileName(i), sizes.doubleDisplay.width, PictureWork::Display});
    }
    return jobs;
}

std::vector<ModernPictureSizes> ModernIndexPictureSizes(const Album& album) {
    std::vector<ModernPictureSizes> sizes;
    for (const Section& section : album.sections) {
        // A section without an index picture still gets an entry, planned from an empty size,
        // because ModernIndexJobs pairs sizes[s] with sections[s].
        const PictureSize photo = section.itemForIndex.empty() ? PictureSize{} : UprightSizeOf(section.itemForIndex);
        sizes.push_back(PlanIndexPicture(photo, album.thumbnailSize));
    }
    return sizes;
}

std::vector<PictureJob> ModernIndexJobs(const Album& album, const std::filesystem::path& folder,
                                        const std::vector<ModernPictureSizes>& sizes) {
    std::vector<PictureJob> jobs;
    for (std::size_t s = 0; s < album.sections.size() && s < sizes.size(); ++s) {
        const Section& section = album.sections[s];
        if (section.itemForIndex.empty()) break;
        // Index pictures are numbered from 1, so section 0 asks for the name of number 1; the
        // section pictures above pass their position from 0 unchanged.
        if (sizes[s].doubleThumbnail.Made())
            jobs.push_back({section.itemForIndex, folder / DoubleIndexPictureFileName(static_cast<int>(s) + 1),
                            sizes[s].doubleThumbnail.width, PictureWork::Display});
    }
    return jobs;
}

void MakeModernPictures(PublishContext& context, const std::vector<PictureJob>& jobs, bool onlyMissing) {
    std::vector<PictureJob> own;
    // The first pass keeps for this call's own pool only what is neither there already (with
    // onlyMissing) nor planned by the build's pool. The list must be complete before the pool is
    // made from it.
    for (const PictureJob& job : jobs) {
        if (onlyMissing && FileExists(job.dest)) continue;
        if (context.buildPictures && context.buildPictures->Makes(job)) continue;
        own.push_back(job);
    }
    PicturePool pool(own, context.thumbnailThreads);
    std::size_t next = 0;
    for (const PictureJob& job : jobs) {
        context.StopIfCancelled();
        // The own jobs stand in the same order as in jobs, so comparing with the next one is
        // enough to tell whose job this is. For jobs A, B, C with B in the build's pool, own holds
        // A and C: the pass waits for 0, takes B, then waits for 1.
        if (next < own.size() && own[next].dest == job.dest) {
            pool.Wait(next++);
        } else if (context.buildPictures) {
            context.buildPictures->Take(job);
        }
    }
}

}  // namespace pm
