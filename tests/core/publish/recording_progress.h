#pragma once
// A Progress that writes down every call, one text per call, and keeps what a window
// would show, for tests that compare an operation's reports with what it must show.
#include <cstdint>
#include <string>
#include <vector>

#include "publish/progress.h"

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
    int layout = kFullLayout;
    bool visible = false;
    std::int64_t previewMaximum = 0, previewPosition = 0;
    std::int64_t thisFileMaximum = 0, thisFilePosition = 0;
    // Each ShowStatus as "caption|file|to", in order.
    std::vector<std::string> statuses;
    // Bar values seen; calls of SetThisFilePosition are many during transfers.
    bool recordThisFilePositions = true;

    void SetCaption(const std::string& text) override {
        caption = text;
        calls.push_back("SetCaption(" + text + ")");
    }
    void SetFileText(const std::string& text) override {
        fileText = text;
        calls.push_back("SetFileText(" + text + ")");
    }
    void ShowStatus(const std::string& c, const std::string& f, const std::string& t) override {
        caption = c;
        fileText = f;
        toText = t;
        statuses.push_back(c + "|" + f + "|" + t);
        calls.push_back("ShowStatus(" + c + "|" + f + "|" + t + ")");
    }
    void SetBarLabels(const std::string& process, const std::string& file, int newLayout) override {
        processLabel = process;
        fileLabel = file;
        if (newLayout == kCompactLayout || newLayout == kFullLayout) layout = newLayout;
        calls.push_back("SetBarLabels(" + process + "|" + file + "|" + std::to_string(newLayout) + ")");
    }
    void UseCompactLayout() override {
        layout = kCompactLayout;
        calls.push_back("UseCompactLayout");
    }
    void UseFullLayout() override {
        layout = kFullLayout;
        calls.push_back("UseFullLayout");
    }
    void Show() override {
        if (!visible) previewPosition = thisFilePosition = 0;
        visible = true;
        calls.push_back("Show");
    }
    void Close() override {
        visible = false;
        calls.push_back("Close");
    }
    void SetPreviewMaximum(std::int64_t value) override {
        previewMaximum = value;
        calls.push_back("PreviewMax(" + std::to_string(value) + ")");
    }
    void SetPreviewPosition(std::int64_t value) override {
        previewPosition = value;
        calls.push_back("PreviewPos(" + std::to_string(value) + ")");
    }
    void SetThisFileMaximum(std::int64_t value) override {
        thisFileMaximum = value;
        if (recordThisFilePositions) calls.push_back("ThisFileMax(" + std::to_string(value) + ")");
    }
    void SetThisFilePosition(std::int64_t value) override {
        thisFilePosition = value;
        if (recordThisFilePositions) calls.push_back("ThisFilePos(" + std::to_string(value) + ")");
    }
    void Repaint() override { calls.push_back("Repaint"); }
};

}  // namespace pm::test
