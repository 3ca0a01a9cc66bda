#pragma once
// The progress window as an operation on a worker thread sees it: every call is handed to
// the window's thread as a queued call, in order, and the worker goes on at once. The
// window then draws while the operation runs, instead of keeping the pixels beneath it.
#include <cstdint>
#include <string>

#include "publish/progress.h"

namespace pm::builder {

class ProgressWindow;

class QueuedProgress final : public Progress {
public:
    // window must outlive every call made through this object.
    explicit QueuedProgress(ProgressWindow* window) : window_(window) {}

    void SetCaption(const std::string& caption) override;
    void SetFileText(const std::string& text) override;
    void ShowStatus(const std::string& caption, const std::string& fileText, const std::string& toText) override;
    void SetBarLabels(const std::string& processLabel, const std::string& fileLabel, ProgressLayout layout) override;
    void UseCompactLayout() override;
    void UseFullLayout() override;
    void Show() override;
    void Close() override;
    void SetPreviewMaximum(std::int64_t maximum) override;
    void SetPreviewPosition(std::int64_t position) override;
    void SetThisFileMaximum(std::int64_t maximum) override;
    void SetThisFilePosition(std::int64_t position) override;
    void Repaint() override;

private:
    template <typename Call>
    void Post(Call call);

    ProgressWindow* window_;
};

}  // namespace pm::builder
