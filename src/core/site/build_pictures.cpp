#include "site/build_pictures.h"

#include <system_error>

#include "pages/page_names.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "site/modern_pictures.h"
#include "site/section_staging.h"

namespace pm {

namespace {

// Where the pool writes a picture: hidden, beside its final name, so that a rename puts
// it in place.
std::filesystem::path PoolName(const std::filesystem::path& final) {
    return final.parent_path() / ("." + final.filename().string() + ".new");
}

// The error of a picture made under its pool name, told with its final name.
Error WithFinalName(const Error& error, const std::filesystem::path& poolName, const std::filesystem::path& final) {
    std::string text = error.what();
    const std::string from = poolName.string();
    const std::string to = final.string();
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return Error(text);
}

void PutInPlace(const std::filesystem::path& poolName, const std::filesystem::path& final) {
    std::error_code ec;
    try {
        CheckReplaceable(final);
    } catch (const Error&) {
        std::filesystem::remove(poolName, ec);
        throw;
    }
    if (std::filesystem::is_symlink(final, ec)) {
        // A link stays a link, as when the picture is written straight under its name:
        // the file it points to is replaced.
        CopyFileReplacing(poolName, final, DiskSync::NoWait);
        std::filesystem::remove(poolName, ec);
        return;
    }
    std::filesystem::rename(poolName, final, ec);
    if (ec) {
        const std::string problem = ec.message();
        std::filesystem::remove(poolName, ec);
        throw Error("Cannot write the file \"" + final.string() + "\": " + problem + ".");
    }
}

}  // namespace

BuildPictures::BuildPictures(PublishContext& context, std::vector<PictureJob> jobs)
    : context_(context), previous_(context.buildPictures), pool_(Plan(std::move(jobs)), context.thumbnailThreads) {
    context_.buildPictures = this;
}

std::vector<PictureJob> BuildPictures::Plan(std::vector<PictureJob> jobs) {
    std::vector<PictureJob> made;
    made.reserve(jobs.size());
    for (PictureJob& job : jobs) {
        // Two writers of one name would meet in its temporary files.
        if (!byDest_.emplace(job.dest, made.size()).second) continue;
        finals_.push_back(job.dest);
        job.dest = PoolName(job.dest);
        made.push_back(std::move(job));
    }
    taken_.assign(made.size(), false);
    return made;
}

BuildPictures::~BuildPictures() {
    context_.buildPictures = previous_;
    pool_.Stop();
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        std::error_code ec;
        std::filesystem::remove(pool_.job(i).dest, ec);  // made and never collected
    }
}

bool BuildPictures::Makes(const PictureJob& job) const {
    const auto found = byDest_.find(job.dest);
    if (found == byDest_.end() || taken_[found->second]) return false;
    const PictureJob& planned = pool_.job(found->second);
    return planned.source == job.source && planned.work == job.work && planned.width == job.width;
}

bool BuildPictures::Take(const PictureJob& job) {
    if (!Makes(job)) return false;
    const std::size_t index = byDest_.at(job.dest);
    taken_[index] = true;
    const std::filesystem::path& poolName = pool_.job(index).dest;
    try {
        pool_.WaitOrMake(index);
        // A copy is on the disk before it takes its name, as one made here would be.
        if (job.work == PictureWork::Copy || job.work == PictureWork::CopyWithoutLocation) SyncFile(poolName);
    } catch (const Error& error) {
        throw WithFinalName(error, poolName, job.dest);
    }
    PutInPlace(poolName, job.dest);
    return true;
}

PictureWork PictureCopyWork(const PublishContext& context) {
    return context.removeLocation ? PictureWork::CopyWithoutLocation : PictureWork::Copy;
}

std::vector<PictureJob> PlanLocalBuildPictures(const PublishContext& context, const LocalBuildRequest& request) {
    const Album& album = context.album;
    const std::filesystem::path location = request.location;
    std::vector<PictureJob> jobs;
    for (std::size_t i = 0; i < request.sectionNames.size() && i < request.buildFlags.size(); ++i) {
        if (!request.buildFlags[i]) continue;
        // The section the build takes for this item: the one at its place when the name
        // matches, else the first of that name.
        const Section* section = nullptr;
        if (i < album.sections.size() && album.sections[i].name == request.sectionNames[i]) {
            section = &album.sections[i];
        } else {
            for (const Section& s : album.sections)
                if (s.name == request.sectionNames[i] && !section) section = &s;
        }
        if (!section) continue;
        const auto folder = location / section->name;
        if (IsInsidePreviewFolder(context, folder)) continue;
        MakeSectionFolder(folder);
        // Copies first, though the build takes them after the thumbnails: they cost
        // little processor time, and their disk writes then go on while the thumbnails
        // are made.
        for (std::size_t p = 0; p < section->pictures.size(); ++p)
            jobs.push_back(
                {section->pictures[p], folder / SitePictureFileName(static_cast<int>(p)), 0, PictureCopyWork(context)});
        for (std::size_t p = 0; p < section->pictures.size(); ++p)
            jobs.push_back(
                {section->pictures[p], folder / ThumbnailFileName(static_cast<int>(p)), BuiltThumbnailWidth(*section)});
        if (context.Modern()) {
            for (PictureJob& job : ModernPictureJobs(*section, folder, ModernPictureSizesOf(*section)))
                jobs.push_back(std::move(job));
        }
    }
    if (request.buildIndex) {
        int n = 1;
        for (const Section& section : album.sections) {
            if (section.itemForIndex.empty()) break;
            jobs.push_back({section.itemForIndex, location / IndexPictureFileName(n++), album.thumbnailSize});
        }
        if (context.Modern()) {
            for (PictureJob& job : ModernIndexJobs(album, location, ModernIndexPictureSizes(album)))
                jobs.push_back(std::move(job));
        }
    }
    return jobs;
}

}  // namespace pm
