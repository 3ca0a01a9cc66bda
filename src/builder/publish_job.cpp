#include "publish_job.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "platform/error.h"
#include "queued_progress.h"
#include "window_thread_call.h"

namespace pm::builder {
namespace {

class WindowThreadDesktop final : public DesktopOpener {
public:
    WindowThreadDesktop(QObject* receiver, DesktopOpener& target) : receiver_(receiver), target_(target) {}
    void Open(const std::string& target) override {
        CallOnThreadOf(receiver_, [&] { target_.Open(target); });
    }
    void Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override {
        CallOnThreadOf(receiver_, [&] { target_.Start(program, arguments); });
    }

private:
    QObject* receiver_;
    DesktopOpener& target_;
};

class WindowThreadSound final : public SoundPlayer {
public:
    WindowThreadSound(QObject* receiver, SoundPlayer& target) : receiver_(receiver), target_(target) {}
    void PlayWaveFile(const std::filesystem::path& file) override {
        CallOnThreadOf(receiver_, [&] { target_.PlayWaveFile(file); });
    }

private:
    QObject* receiver_;
    SoundPlayer& target_;
};

}  // namespace

// What the work runs with on the worker: the window's context with every service that
// belongs to the window's thread replaced by one that hands the call over.
struct PublishJob::WorkerSide {
    WorkerSide(PublishJob& job, const PublishContext& window, ProgressWindow* progressWindow)
        : progress(progressWindow),
          desktop(&job, window.desktop),
          sound(&job, window.sound),
          context{.album = window.album,
                  .progress = progress,
                  .themes = {},
                  .desktop = desktop,
                  .sound = sound,
                  .sounds = window.sounds,
                  .uploadClient = window.uploadClient,
                  .ftp = window.ftp,
                  .clock = window.clock,
                  .appDir = window.appDir,
                  .tempDir = window.tempDir,
                  .selectSection = {},
                  .thumbnailThreads = window.thumbnailThreads,
                  .warn = {},
                  .cancel = &job.cancel_,
                  .finished = {}} {
        QObject* receiver = &job;
        // The catalogue may be rescanned on the window's thread: it is read there too.
        context.themes = [receiver, lookup = window.themes](const std::string& name) {
            return CallOnThreadOf(receiver, [&] { return lookup(name); });
        };
        if (window.selectSection) {
            context.selectSection = [receiver, select = window.selectSection](int index) {
                CallOnThreadOf(receiver, [&] { select(index); });
            };
        }
        if (window.warn) {
            context.warn = [receiver, warn = window.warn](const std::string& text) {
                PostToThreadOf(receiver, [warn, text] { warn(text); });
            };
        }
        if (window.createMissingRoot) {
            context.createMissingRoot = [receiver, ask = window.createMissingRoot](const std::string& question) {
                return CallOnThreadOf(receiver, [&] { return ask(question); });
            };
        }
        if (window.finished) {
            context.finished = [receiver, finished = window.finished](const std::string& text) {
                PostToThreadOf(receiver, [finished, text] { finished(text); });
            };
        }
    }

    QueuedProgress progress;
    WindowThreadDesktop desktop;
    WindowThreadSound sound;
    PublishContext context;
};

PublishJob::PublishJob(PublishWork work, const PublishContext& windowContext, ProgressWindow* progress, QObject* parent)
    : QObject(parent), work_(std::move(work)), worker_(std::make_unique<WorkerSide>(*this, windowContext, progress)) {}

PublishJob::~PublishJob() {
    destroying_ = true;
    if (!thread_.joinable()) return;
    cancel_.Request();
    // The work may be waiting for a call on this thread: answer until it is over.
    while (!workDone_.load()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (thread_.joinable()) thread_.join();  // unless the end was handled in the loop
}

void PublishJob::Start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] { RunOnWorker(); });
}

void PublishJob::RunOnWorker() {
    Outcome outcome = Outcome::Done;
    QString message;
    try {
        work_(worker_->context);
    } catch (const Cancelled& cancelled) {
        outcome = Outcome::Cancelled;
        message = QString::fromStdString(cancelled.what());  // also what the stop left behind
    } catch (...) {
        outcome = Outcome::Failed;
        message = QString::fromStdString(ErrorTextForUser(std::current_exception()));
    }
    // From here on the job may be destroyed as soon as the thread has returned; the post
    // below also wakes a destructor that waits for the work.
    workDone_.store(true);
    PostToThreadOf(this, [this, outcome, message] { Finish(outcome, message); });
}

void PublishJob::Finish(Outcome outcome, const QString& message) {
    if (thread_.joinable()) thread_.join();
    if (!destroying_) emit finished(outcome, message);
}

}  // namespace pm::builder
