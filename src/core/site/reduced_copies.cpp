#include "site/reduced_copies.h"

#include <system_error>

#include "pages/page_names.h"

namespace pm {

std::filesystem::path ReducedCopies::FolderFor(const std::filesystem::path& stagingFolder) {
    return StagingCacheDir(stagingFolder) / "reduced";
}

ReducedCopies::ReducedCopies(const PublishContext& context, const Section& section,
                             const std::filesystem::path& stagingFolder)
    : folder_(FolderFor(stagingFolder)), threads_(context.thumbnailThreads) {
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
        jobOf_.emplace_back(jobs_.size());
        jobs_.push_back({section.pictures[i], copies_.back(), section.resizeWidth});
    }
}

ReducedCopies::~ReducedCopies() {
    if (pool_) pool_->Stop();
    if (!temp_) made_->Save();
}

void ReducedCopies::Start(std::vector<PictureJob> first) {
    if (pool_) return;
    firstCount_ = first.size();
    first.insert(first.end(), jobs_.begin(), jobs_.end());
    pool_.emplace(std::move(first), threads_);
}

// A copy that failed is the send's to tell, when it takes it: pictures first that it
// stopped are made here.
void ReducedCopies::WaitForFirst(std::size_t index) { pool_->WaitOrMake(index); }

std::filesystem::path ReducedCopies::Take(std::size_t index) {
    if (const auto job = jobOf_.at(index)) {
        Start();
        pool_->Wait(firstCount_ + *job);
        made_->Made(copies_[index].filename().string());
    }
    return copies_[index];
}

}  // namespace pm
