#pragma once
// The progress of a build or upload as one redrawn line on standard error, when that is
// a terminal; nothing at all otherwise, so that scripts and logs see only results.
#include <cstdint>
#include <cstdio>
#include <string>

#include "publish/progress.h"

namespace pm::cli {

class TerminalProgress final : public Progress {
public:
    // Draws on stream when it is a terminal.
    explicit TerminalProgress(std::FILE* stream = stderr);
    ~TerminalProgress() override;

    void SetCaption(const std::string& caption) override;
    void SetFileText(const std::string& text) override;
    void ShowStatus(const std::string& caption, const std::string& fileText, const std::string& toText) override;
    void SetBarLabels(const std::string& processLabel, const std::string& fileLabel, int layout) override;
    void UseCompactLayout() override { full_ = false; }
    void UseFullLayout() override { full_ = true; }
    void Show() override;
    void Close() override;
    void SetPreviewMaximum(std::int64_t maximum) override;
    void SetPreviewPosition(std::int64_t position) override;
    void SetThisFileMaximum(std::int64_t maximum) override { thisFileMaximum_ = maximum; }
    void SetThisFilePosition(std::int64_t position) override;
    void Repaint() override { Draw(); }

    // The line for a terminal width, without its carriage return.
    std::string Line(std::size_t width) const;

private:
    void Draw();
    void Erase();

    std::FILE* stream_;
    bool enabled_;
    bool visible_ = false;
    bool drawn_ = false;
    bool full_ = true;
    std::string caption_, fileText_;
    std::int64_t previewMaximum_ = 0, previewPosition_ = 0;
    std::int64_t thisFileMaximum_ = 0, thisFilePosition_ = 0;
};

}  // namespace pm::cli
