#pragma once
// The progress window as an operation on a worker thread sees it: every call is handed to
// the window's thread as a queued call, in order, and the worker goes on at once. The
// window then draws while the operation runs, instead of keeping the pixels beneath it.
// A status that the window has not shown yet when the next one comes, with no other call
// between, is replaced by it: the window repaints for every status, and files made ahead
// may bring hundreds at once, which would keep the window's thread from its events.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/progress.h"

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
    void SetOverallMaximum(std::int64_t maximum) override;
    void SetOverallPosition(std::int64_t position) override;
    void SetCurrentFileMaximum(std::int64_t maximum) override;
    void SetCurrentFilePosition(std::int64_t position) override;
    void Repaint() override;

private:
    template <typename Call>
    void Post(Call call);

    struct PendingStatus {
        std::mutex mutex;
        bool shown = false;
        std::string caption, fileText, toText;
    };

    ProgressWindow* window_;
    // The status posted last, while no other call came after it.
    std::shared_ptr<PendingStatus> lastStatus_;
};

}  // namespace pm::builder
