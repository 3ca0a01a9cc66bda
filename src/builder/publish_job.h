#pragma once
// One publishing command's work on a worker thread. The window starts the job, may ask it
// to stop, and hears once, on its own thread, how it ended. Everything the work reaches of
// the window (the progress window, the section switch, the theme list, the desktop, the
// sound, the status bar) is handed over to the window's thread: the progress as queued
// calls, the rest as calls the worker waits for.
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

#include "builder_logic/publishing_commands.h"
#include "platform/cancellation.h"

namespace pm::builder {

class ProgressWindow;

class PublishJob : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Done, Cancelled, Failed };

    // windowContext is the context the window would run the work with on its own thread;
    // it, and what it refers to, must outlive the job.
    PublishJob(PublishWork work, const PublishContext& windowContext, ProgressWindow* progress,
               QObject* parent = nullptr);
    // A job still running is asked to stop and waited for; the window's thread answers the
    // work's calls meanwhile. finished is not sent then.
    ~PublishJob() override;
    PublishJob(const PublishJob&) = delete;
    PublishJob& operator=(const PublishJob&) = delete;

    void Start();
    // Asks the work to stop at its next file; it then ends as Cancelled.
    void Cancel() { cancel_.Request(); }
    bool Running() const { return thread_.joinable(); }

signals:
    // message: for Failed and Cancelled, the text the user is shown.
    void finished(pm::builder::PublishJob::Outcome outcome, const QString& message);

private:
    struct WorkerSide;

    void RunOnWorker();
    void Finish(Outcome outcome, const QString& message);

    PublishWork work_;
    CancelFlag cancel_;
    std::unique_ptr<WorkerSide> worker_;
    std::thread thread_;
    std::atomic<bool> workDone_{false};
    bool destroying_ = false;
};

}  // namespace pm::builder
