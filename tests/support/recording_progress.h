#pragma once
// A Progress that writes down every call, one text per call, and keeps what a window
// would show, for tests that compare an operation's reports with what it must show.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/progress.h"

namespace pm::test {

class RecordingProgress final : public Progress {
public:
    std::vector<std::string> calls;

    // What the window shows now.
    std::string caption = "Preview Status";
    std::string fileText = "....";
    std::string toText = "....";
    std::string processLabel = "Current Process";
    std::string fileLabel = "Current File";
    ProgressLayout layout = ProgressLayout::Full;
    bool visible = false;
    std::int64_t previewMaximum = 0, previewPosition = 0;
    std::int64_t thisFileMaximum = 0, thisFilePosition = 0;
    // Each ShowStatus as "caption|file|to", in order.
    std::vector<std::string> statuses;
    // Bar values seen; calls of SetCurrentFilePosition are many during transfers.
    bool recordThisFilePositions = true;
    // Called with each call's text once it is written down (a test presses Cancel there).
    std::function<void(const std::string& call)> onCall;

    void SetCaption(const std::string& text) override {
        caption = text;
        Record("SetCaption(" + text + ")");
    }
    void SetFileText(const std::string& text) override {
        fileText = text;
        Record("SetFileText(" + text + ")");
    }
    void ShowStatus(const std::string& c, const std::string& f, const std::string& t) override {
        caption = c;
        fileText = f;
        toText = t;
        statuses.push_back(c + "|" + f + "|" + t);
        Record("ShowStatus(" + c + "|" + f + "|" + t + ")");
    }
    void SetBarLabels(const std::string& process, const std::string& file, ProgressLayout newLayout) override {
        processLabel = process;
        fileLabel = file;
        if (newLayout != ProgressLayout::Unchanged) layout = newLayout;
        const char* name = newLayout == ProgressLayout::Compact ? "compact"
                           : newLayout == ProgressLayout::Full  ? "full"
                                                                : "unchanged";
        Record("SetBarLabels(" + process + "|" + file + "|" + name + ")");
    }
    void UseCompactLayout() override {
        layout = ProgressLayout::Compact;
        Record("UseCompactLayout");
    }
    void UseFullLayout() override {
        layout = ProgressLayout::Full;
        Record("UseFullLayout");
    }
    void Show() override {
        if (!visible) previewPosition = thisFilePosition = 0;
        visible = true;
        Record("Show");
    }
    void Close() override {
        visible = false;
        Record("Close");
    }
    void SetOverallMaximum(std::int64_t value) override {
        previewMaximum = value;
        Record("PreviewMax(" + std::to_string(value) + ")");
    }
    void SetOverallPosition(std::int64_t value) override {
        previewPosition = value;
        Record("PreviewPos(" + std::to_string(value) + ")");
    }
    void SetCurrentFileMaximum(std::int64_t value) override {
        thisFileMaximum = value;
        if (recordThisFilePositions) Record("ThisFileMax(" + std::to_string(value) + ")");
    }
    void SetCurrentFilePosition(std::int64_t value) override {
        thisFilePosition = value;
        if (recordThisFilePositions) Record("ThisFilePos(" + std::to_string(value) + ")");
    }
    void Repaint() override { Record("Repaint"); }

private:
    void Record(std::string call) {
        calls.push_back(std::move(call));
        if (onCall) onCall(calls.back());
    }
};

}  // namespace pm::test
