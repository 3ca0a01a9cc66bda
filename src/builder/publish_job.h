#pragma once
// One publishing command's work as it runs on a worker. The job owns a copy of the
// window's album, which the work alone changes; the window reads the job's stamps once the
// task has finished and applies them to its own album (site/publish_stamps.h). Everything
// else the work reaches of the window (the progress window, the section switch, the theme
// list, the desktop, the sound, the status bar) is handed over to the window's thread: the
// progress as queued calls, the rest through the task's hand-overs.
#include <memory>

#include "builder_logic/publishing_commands.h"
#include "site/publish_stamps.h"

namespace pm::builder {

class ProgressWindow;
class WorkerTask;

class PublishJob {
public:
    // window: the context the window would run the work with on its own thread, read here
    // for the copy and on the window's thread by the hand-overs; it, what it refers to, and
    // task must outlive the job.
    PublishJob(PublishWork work, const PublishContext& window, ProgressWindow* progress, WorkerTask& task);
    ~PublishJob();
    PublishJob(const PublishJob&) = delete;
    PublishJob& operator=(const PublishJob&) = delete;

    // The work on the copy; given to the task to run on its worker.
    void Run();
    // What the work wrote into its album: read once the task has finished.
    AlbumStamps Stamps() const { return StampsOf(album_); }

private:
    struct WorkerSide;

    PublishWork work_;
    Album album_;
    std::unique_ptr<WorkerSide> worker_;
};

}  // namespace pm::builder
