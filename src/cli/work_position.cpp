/*
 * Follows an operation through the texts and bar values it reports and turns them into counts.
 * ShowStatus and SetStepText recognise a step by its exact text and call BeginStep, which clears
 * the counters of the step before; later statuses or bar positions then advance them. Section,
 * Item and TransferPercent only read this state, and give nothing when there is no count to show.
 * Totals come from the album's current section, the staging folder or the bar's maximum, depending
 * on the step.
 */
#include "cli/work_position.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "site/staging_folder.h"

namespace pm::cli {
namespace {

// The texts by which the publishing operations name their steps.
constexpr std::string_view kThumbnailStep = "Generating Thumbnail images...";
constexpr std::array<std::string_view, 3> kPictureSteps = {"Copying Files", "Uploading Images",
                                                           "Uploading and Resizing Images"};
// A section's staging files go first, its pictures after them, then its pages, on one bar.
constexpr std::string_view kSectionFileStep = "Uploading ....";
constexpr std::array<std::string_view, 2> kFileSteps = {"Uploading ", "Uploading Files"};
// Steps of the album as a whole, after its sections.
constexpr std::array<std::string_view, 3> kAlbumSteps = {"Generating index page...", "Uploading Album Index",
                                                         "Generating images and page..."};
// Of the picture steps, "Copying Files" lacks this prefix and so shows no transfer share.
constexpr std::string_view kUploadingPrefix = "Uploading";

template <std::size_t N>
bool IsOneOf(const std::string& text, const std::array<std::string_view, N>& texts) {
    // The whole text must match, trailing blanks and dots included; a caption worded differently
    // is taken as a step without a count.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

void WorkPosition::SectionStarted(int index) {
    // Starting the same section twice in a row counts once, so an operation may announce it again
    // for a further step.
    if (index != lastSection_) ++sectionsStarted_;
    lastSection_ = index;
    sectionFilesBeforePictures_ = 0;
    inSection_ = true;
}

void WorkPosition::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (IsOneOf(caption, kAlbumSteps)) inSection_ = false;
}

// Each call begins a step afresh, even with the text unchanged. Only the thumbnail text leads to a
// count.
void WorkPosition::SetStepText(const std::string& text) {
    fileText_ = text;
    fileIsStep_ = true;
    if (text == kThumbnailStep) {
        BeginStep(Counting::Thumbnails, "picture", false);
    } else {
        BeginStep(Counting::None, "", false);
    }
}

void WorkPosition::ShowStatus(const std::string& caption, const std::string& fileText) {
    // A step text set in between changes counting_, so the same caption afterwards begins a new
    // step.
    const bool sameStep = caption == caption_ && counting_ == Counting::Statuses;
    caption_ = caption;
    fileText_ = fileText;
    fileIsStep_ = false;
    if (IsOneOf(caption, kAlbumSteps)) inSection_ = false;
    if (!sameStep) {
        const bool transfers = caption.starts_with(kUploadingPrefix);
        if (IsOneOf(caption, kPictureSteps)) {
            // noun_, statuses_ and the flag still describe the step before; BeginStep overwrites
            // them, so they are read first. With 3 staging files sent, 3 is kept here, and when
            // the file step returns after the pictures statuses_ resumes at 3, making the first
            // page file 4.
            if (noun_ == "file" && sendsPicturesAfterFiles_) sectionFilesBeforePictures_ = statuses_;
            BeginStep(Counting::Statuses, "picture", transfers);
        } else if (caption == kSectionFileStep || IsOneOf(caption, kFileSteps)) {
            const bool afterPictures = caption == kSectionFileStep && noun_ == "picture";
            BeginStep(Counting::Statuses, "file", transfers);
            sendsPicturesAfterFiles_ = caption == kSectionFileStep;
            if (afterPictures) statuses_ = sectionFilesBeforePictures_;
            // The section's staging folder is complete once its files go.
            const pm::Section* section = album_.Current();
            if (sendsPicturesAfterFiles_ && section && !previewFolder_.empty())
                stagedFiles_ = static_cast<std::int64_t>(PlainFiles(previewFolder_ / section->name).size());
        } else {
            BeginStep(Counting::None, "", false);
        }
    }
    if (counting_ == Counting::Statuses) ++statuses_;
    // Each status names a new file: the transfer of the one before is over.
    transferMaximum_ = transferPosition_ = 0;
}

void WorkPosition::SetBarPosition(std::int64_t position) {
    if (counting_ != Counting::Thumbnails) return;
    // The step first puts the bar at 0; then each finished picture reports its index.
    if (resetSeen_) finished_ = position + 1;
    // Set after the test, so that the first report does not count: reports of 0, 0, 1 leave
    // finished_ at 0, 1, 2.
    resetSeen_ = true;
}

void WorkPosition::BeginStep(Counting counting, const std::string& noun, bool transfers) {
    counting_ = counting;
    noun_ = noun;
    transfers_ = transfers;
    sendsPicturesAfterFiles_ = false;
    resetSeen_ = false;
    statuses_ = finished_ = 0;
    transferMaximum_ = transferPosition_ = 0;
    // Steps without a count keep the number, so the timing that hangs on it restarts only for
    // counted ones.
    if (counting != Counting::None) ++stepNumber_;
}

std::int64_t WorkPosition::SectionPictures() const {
    const pm::Section* section = album_.Current();
    return section ? static_cast<std::int64_t>(section->pictures.size()) : 0;
}

std::optional<SectionCount> WorkPosition::Section() const {
    if (plannedSections_ < 2 || !inSection_ || sectionsStarted_ == 0) return std::nullopt;
    // Capped, so that more starts than planned read "3 of 3" rather than "4 of 3".
    return SectionCount{std::min(sectionsStarted_, plannedSections_), plannedSections_};
}

std::optional<ItemCount> WorkPosition::Item() const {
    ItemCount count{.noun = noun_};
    if (counting_ == Counting::Thumbnails) {
        count.total = SectionPictures();
        count.done = std::min(finished_, count.total);
        // A thumbnail is reported when finished, so the current one is the next: 3 finished of 10
        // gives current 4, and 10 finished stays at 10.
        count.current = std::min(count.done + 1, count.total);
    } else if (counting_ == Counting::Statuses) {
        if (noun_ == "picture") {
            count.total = SectionPictures();
        } else {
            // A section's files are counted in its staging folder (its bar counts bytes);
            // the other steps' bars count their files.
            count.total = sendsPicturesAfterFiles_ ? stagedFiles_ : barMaximum_;
        }
        count.current = std::min(statuses_, count.total);
        // A status comes when its item begins, so that item is not done yet: the fourth status
        // gives current 4, done 3.
        count.done = std::max<std::int64_t>(count.current - 1, 0);
    }
    // Also covers steps without a count, whose total stays 0, and picture steps while no section
    // is current.
    if (count.total <= 0) return std::nullopt;
    return count;
}

std::optional<int> WorkPosition::TransferPercent() const {
    if (!transfers_ || transferMaximum_ <= 0) return std::nullopt;
    // A position past the maximum shows as 100; 50 of 200 gives 25, with fractions dropped.
    const std::int64_t position = std::clamp<std::int64_t>(transferPosition_, 0, transferMaximum_);
    return static_cast<int>(position * 100 / transferMaximum_);
}

}  // namespace pm::cli
