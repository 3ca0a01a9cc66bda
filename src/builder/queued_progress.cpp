/*
 * Turns each progress call into a closure with its own copies of the arguments and queues it on
 * the window's thread through Post. ShowStatus is the exception: it may rewrite a status still
 * waiting in the queue. lastStatus_ itself has no lock, so the calls must come from one thread at
 * a time; the mutex guards only the status shared with the window's thread.
 */
#include "queued_progress.h"

#include <QMetaObject>

#include "progress_window.h"

namespace pm::builder {

// The window is also the context object, so Qt runs the call on its thread and drops it if the
// window is destroyed first.
template <typename Call>
void QueuedProgress::Post(Call call) {
    // Ends the chance to merge: a later status must not slip in ahead of the call queued here.
    lastStatus_.reset();
    ProgressWindow* window = window_;
    QMetaObject::invokeMethod(
        window, [window, call = std::move(call)] { call(*window); }, Qt::QueuedConnection);
}

void QueuedProgress::SetCaption(const std::string& caption) {
    Post([caption](ProgressWindow& w) { w.SetCaption(caption); });
}

void QueuedProgress::SetFileText(const std::string& text) {
    Post([text](ProgressWindow& w) { w.SetFileText(text); });
}

void QueuedProgress::ShowStatus(const std::string& caption, const std::string& fileText, const std::string& toText) {
    // If A is queued and B and C follow before the window gets to it, both overwrite A's texts and
    // the window shows C once. Once shown is set, a new call has to be queued.
    if (lastStatus_) {
        std::lock_guard lock(lastStatus_->mutex);
        if (!lastStatus_->shown) {
            lastStatus_->caption = caption;
            lastStatus_->fileText = fileText;
            lastStatus_->toText = toText;
            return;
        }
    }
    auto status = std::make_shared<PendingStatus>();
    status->caption = caption;
    status->fileText = fileText;
    status->toText = toText;
    Post([status](ProgressWindow& w) {
        std::unique_lock lock(status->mutex);
        status->shown = true;
        const std::string shownCaption = status->caption, shownFile = status->fileText, shownTo = status->toText;
        // Unlocked before drawing, so the worker does not wait for the repaint.
        lock.unlock();
        w.ShowStatus(shownCaption, shownFile, shownTo);
    });
    // Must follow Post, which clears lastStatus_.
    lastStatus_ = std::move(status);
}

void QueuedProgress::SetBarLabels(const std::string& processLabel, const std::string& fileLabel,
                                  ProgressLayout layout) {
    Post([processLabel, fileLabel, layout](ProgressWindow& w) { w.SetBarLabels(processLabel, fileLabel, layout); });
}

void QueuedProgress::UseCompactLayout() {
    Post([](ProgressWindow& w) { w.UseCompactLayout(); });
}

void QueuedProgress::UseFullLayout() {
    Post([](ProgressWindow& w) { w.UseFullLayout(); });
}

void QueuedProgress::Show() {
    Post([](ProgressWindow& w) { w.Show(); });
}

void QueuedProgress::Close() {
    Post([](ProgressWindow& w) { w.Close(); });
}

void QueuedProgress::SetOverallMaximum(std::int64_t maximum) {
    Post([maximum](ProgressWindow& w) { w.SetOverallMaximum(maximum); });
}

void QueuedProgress::SetOverallPosition(std::int64_t position) {
    Post([position](ProgressWindow& w) { w.SetOverallPosition(position); });
}

void QueuedProgress::SetCurrentFileMaximum(std::int64_t maximum) {
    Post([maximum](ProgressWindow& w) { w.SetCurrentFileMaximum(maximum); });
}

void QueuedProgress::SetCurrentFilePosition(std::int64_t position) {
    Post([position](ProgressWindow& w) { w.SetCurrentFilePosition(position); });
}

void QueuedProgress::Repaint() {
    Post([](ProgressWindow& w) { w.Repaint(); });
}

}  // namespace pm::builder
