#pragma once
// Where a publishing operation stands, worked out from what it tells its progress window
// and from the album: the step, the section among those the operation works through, and
// the picture or file among those of the step. The operations say the step in texts and
// fill the window's bar in ways that differ from step to step (the bar stays empty while
// pictures are copied); this turns both into plain counts.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "album/album.h"

namespace pm::cli {

struct ItemCount {
    std::string noun;          // "picture" or "file"
    std::int64_t current = 0;  // the one being worked on, from 1
    std::int64_t total = 0;
    std::int64_t done = 0;  // finished so far in this step
};

struct SectionCount {
    int current = 0;  // from 1
    int total = 0;
};

class WorkPosition {
public:
    explicit WorkPosition(const Album& album) : album_(album) {}
    // The preview folder the operation stages its sections in: a section's upload counts
    // its files there (its bar counts bytes).
    void SetPreviewFolder(std::filesystem::path folder) { previewFolder_ = std::move(folder); }

    // How many sections the operation works through; the count is shown for more than one.
    void PlanSections(int count) { plannedSections_ = count; }
    // The operation makes section index current.
    void SectionStarted(int index);

    // What the operation tells its progress window.
    void SetCaption(const std::string& caption);
    void SetStepText(const std::string& text);
    void ShowStatus(const std::string& caption, const std::string& fileText);
    void SetBarMaximum(std::int64_t maximum) { barMaximum_ = maximum; }
    void SetBarPosition(std::int64_t position);
    void SetTransferMaximum(std::int64_t maximum) { transferMaximum_ = maximum; }
    void SetTransferPosition(std::int64_t position) { transferPosition_ = position; }

    // The caption: the operation or its step ("Building section... [Walk]", "Copying Files").
    const std::string& Caption() const { return caption_; }
    // A step's own text below the caption ("Generating Thumbnail images..."); empty when the
    // window's file line names a file.
    std::string StepText() const { return fileIsStep_ ? fileText_ : std::string(); }
    // The file being worked on; empty when there is none.
    std::string FileText() const { return fileIsStep_ ? std::string() : fileText_; }
    std::optional<SectionCount> Section() const;
    std::optional<ItemCount> Item() const;
    // The share of the current transfer sent, 0 to 100, while pictures or files are sent.
    std::optional<int> TransferPercent() const;
    // Changes whenever a counted step begins, so that its timing can start.
    int StepNumber() const { return stepNumber_; }

private:
    enum class Counting { None, Thumbnails, Statuses };
    std::int64_t SectionPictures() const;
    void BeginStep(Counting counting, const std::string& noun, bool transfers);

    const Album& album_;
    std::filesystem::path previewFolder_;
    std::int64_t stagedFiles_ = 0;
    int plannedSections_ = 0;
    int sectionsStarted_ = 0;
    int lastSection_ = -1;
    bool inSection_ = false;
    std::string caption_, fileText_;
    bool fileIsStep_ = false;
    std::int64_t barMaximum_ = 0, transferMaximum_ = 0, transferPosition_ = 0;

    Counting counting_ = Counting::None;
    std::string noun_;
    bool transfers_ = false;
    bool sendsPicturesAfterFiles_ = false;
    bool resetSeen_ = false;
    std::int64_t statuses_ = 0, finished_ = 0;
    // The section's staging files counted before its pictures: its pages, sent after the
    // pictures, go on counting from there.
    std::int64_t sectionFilesBeforePictures_ = 0;
    int stepNumber_ = 0;
};

}  // namespace pm::cli
