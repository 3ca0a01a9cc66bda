#pragma once
// The progress of a build or upload as one redrawn line on standard error, when that is
// a terminal: the step, "section s of S", "picture i of N", the time elapsed and, once a
// few pictures are done, an estimate of what the step still needs. Nothing at all
// otherwise, so that scripts and logs see only results.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "cli/work_position.h"
#include "platform/progress.h"

namespace pm::cli {

class TerminalProgress final : public Progress {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // Draws on stream when it is a terminal and shown is set; album is the one the
    // operations work on, for the number of pictures of a section.
    TerminalProgress(const Album& album, std::FILE* stream, bool shown);
    // Draws on stream as on a terminal width columns wide, with the time from now.
    TerminalProgress(const Album& album, std::FILE* stream, std::size_t width, Now now);
    ~TerminalProgress() override;

    // How many sections the operation works through, and which one it starts.
    void PlanSections(int count) { position_.PlanSections(count); }
    // Where the operation stages its sections (its context's preview folder).
    void SetPreviewFolder(const std::filesystem::path& folder) { position_.SetPreviewFolder(folder); }
    void SectionStarted(int index);

    void SetCaption(const std::string& caption) override;
    void SetFileText(const std::string& text) override;
    void ShowStatus(const std::string& caption, const std::string& fileText, const std::string& toText) override;
    void SetBarLabels(const std::string&, const std::string&, ProgressLayout) override {}
    void UseCompactLayout() override {}
    void UseFullLayout() override {}
    void Show() override;
    void Close() override;
    void SetOverallMaximum(std::int64_t maximum) override { position_.SetBarMaximum(maximum); }
    void SetOverallPosition(std::int64_t position) override;
    void SetCurrentFileMaximum(std::int64_t maximum) override { position_.SetTransferMaximum(maximum); }
    void SetCurrentFilePosition(std::int64_t position) override;
    void Repaint() override { Draw(true); }

    // Prints line on a line of its own on the stream: the progress line is wiped first
    // and drawn again below it.
    void PrintAbove(const std::string& line);

    // The line for a terminal width, without its carriage return.
    std::string Line(std::size_t width) const;

private:
    void Draw(bool changed);
    void Erase();
    std::size_t Width() const;

    WorkPosition position_;
    std::FILE* stream_;
    bool enabled_;
    std::size_t fixedWidth_ = 0;  // 0: ask the terminal
    Now now_;
    Clock::time_point start_, stepStart_, lastDraw_;
    int timedStep_ = -1;
    bool visible_ = false;
    bool drawn_ = false;
};

// A time span as "m:ss", or "h:mm:ss" from an hour on.
std::string DurationText(std::chrono::seconds span);

}  // namespace pm::cli
