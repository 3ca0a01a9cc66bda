#include "site/reduced_copies.h"

#include <system_error>

#include "pages/page_names.h"

namespace pm {

std::filesystem::path ReducedCopies::FolderFor(const std::filesystem::path& stagingFolder) {
    return StagingCacheDir(stagingFolder) / "reduced";
}

ReducedCopies::ReducedCopies(const PublishContext& context, const Section& section,
                             const std::filesystem::path& stagingFolder)
    : folder_(FolderFor(stagingFolder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!ec) {
        made_.emplace(folder_.string() + ".record", folder_);
    } else {
        // A cache that cannot have them: a folder of this run's own in the temporary
        // folder, gone with the run, and nothing kept.
        temp_.emplace(context.tempDir);
        folder_ = temp_->path();
        made_.emplace(folder_ / "record", folder_);
    }
    std::vector<PictureJob> jobs;
    copies_.reserve(section.pictures.size());
    jobOf_.reserve(section.pictures.size());
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        const std::string name = SitePictureFileName(static_cast<int>(i));
        copies_.push_back(folder_ / name);
        if (made_->Current(name, section.pictures[i], section.resizeWidth)) {
            jobOf_.emplace_back();
            continue;
        }
        made_->Planned(name, section.pictures[i], section.resizeWidth);
        jobOf_.emplace_back(jobs.size());
        jobs.push_back({section.pictures[i], copies_.back(), section.resizeWidth});
    }
    pool_.emplace(std::move(jobs), context.thumbnailThreads);
}

ReducedCopies::~ReducedCopies() {
    pool_->Stop();
    if (!temp_) made_->Save();
}

std::filesystem::path ReducedCopies::Take(std::size_t index) {
    if (const auto job = jobOf_.at(index)) {
        pool_->Wait(*job);
        made_->Made(copies_[index].filename().string());
    }
    return copies_[index];
}

}  // namespace pm
