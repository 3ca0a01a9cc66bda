/*
 * Builds a second publishing context from the window's own and runs the job's work with it, so
 * that the work can go on beside the window's thread. Progress goes through QueuedProgress,
 * desktop and sound calls through small forwarding classes, and the callbacks through lambdas that
 * use the WorkerTask. Calls whose answer the work needs use CallOnTaskThread; warnings and the
 * finishing text use PostToTaskThread. Members such as the clock and the folders are passed on as
 * they stand. The constructor prepares all this, and Run then starts the work.
 */
#include "publish_job.h"

#include "queued_progress.h"
#include "worker_task.h"

namespace pm::builder {
namespace {

// In the lambdas, opener is the real service, held by reference, so it must outlive this object.
// The captured target is the argument of Open, copied, and not the member target_.
class WindowThreadDesktop final : public DesktopOpener {
public:
    WindowThreadDesktop(WorkerTask& task, DesktopOpener& target) : task_(task), target_(target) {}
    void Open(const std::string& target) override {
        task_.CallOnTaskThread([&opener = target_, target] { opener.Open(target); });
    }
    void Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override {
        task_.CallOnTaskThread([&opener = target_, program, arguments] { opener.Start(program, arguments); });
    }

private:
    WorkerTask& task_;
    DesktopOpener& target_;
};

class WindowThreadSound final : public SoundPlayer {
public:
    WindowThreadSound(WorkerTask& task, SoundPlayer& target) : task_(task), target_(target) {}
    void PlayWaveFile(const std::filesystem::path& file) override {
        task_.CallOnTaskThread([&player = target_, file] { player.PlayWaveFile(file); });
    }

private:
    WorkerTask& task_;
    SoundPlayer& target_;
};

}  // namespace

// What the work runs with on the worker: the window's context with the job's album and
// every service that belongs to the window's thread replaced by one that hands the call over.
struct PublishJob::WorkerSide {
    WorkerSide(Album& album, WorkerTask& task, const PublishContext& window, ProgressWindow* progressWindow)
        : progress(progressWindow),
          desktop(task, window.desktop),
          sound(task, window.sound),
          context{.album = album,
                  .progress = progress,
                  .themes = {},
                  .desktop = desktop,
                  .sound = sound,
                  .sounds = window.sounds,
                  .uploadClient = window.uploadClient,
                  .ftp = window.ftp,
                  .makeUploadClient = window.makeUploadClient,
                  .clock = window.clock,
                  .appDir = window.appDir,
                  .tempDir = window.tempDir,
                  .selectSection = {},
                  .thumbnailThreads = window.thumbnailThreads,
                  .warn = {},
                  .cancel = &task.CancelRequest(),
                  .finished = {}} {
        context.pageLanguage = window.pageLanguage;
        context.removeLocation = window.removeLocation;
        // The catalogue may be rescanned on the window's thread: it is read there too.
        context.themes = [&task, lookup = window.themes](const std::string& name) {
            return task.CallOnTaskThread([lookup, name] { return lookup(name); });
        };
        // An optional callback is wrapped only where the window has one. A wrapper around an empty
        // function would look set to the work and throw when called.
        if (window.selectSection) {
            // The window shows the section as a click on it would, and stores what its views
            // show into its own album; the copy takes that section, with the stamps this run
            // gave it so far.
            context.selectSection = [&album, &task, select = window.selectSection,
                                     &shownAlbum = window.album](int index) {
                // Selecting and copying are one call on the window's thread, so the worker does
                // not read the window's album itself.
                Section shown = task.CallOnTaskThread([select, &shownAlbum, index] {
                    select(index);
                    return shownAlbum.sections.at(static_cast<std::size_t>(index));
                });
                Section& section = album.sections.at(static_cast<std::size_t>(index));
                // The stamps have to be read before the assignment overwrites them. For index 2,
                // the job's section 2 gives its stamps, takes the window's copy, gets its stamps
                // back, and currentSection becomes 2.
                const SectionStamps stamps = StampsOf(section);
                section = std::move(shown);
                ApplyStamps(stamps, section);
                album.currentSection = index;
            };
        }
        if (window.warn) {
            // The text is captured by value, since the posted call may run after the caller's
            // string is gone.
            context.warn = [&task, warn = window.warn](const std::string& text) {
                task.PostToTaskThread([warn, text] { warn(text); });
            };
        }
        if (window.createMissingRoot) {
            context.createMissingRoot = [&task, ask = window.createMissingRoot](const std::string& question) {
                return task.CallOnTaskThread([ask, question] { return ask(question); });
            };
        }
        if (window.finished) {
            context.finished = [&task, finished = window.finished](const std::string& text) {
                task.PostToTaskThread([finished, text] { finished(text); });
            };
        }
    }

    // These three are declared before context because context is initialised from them, and
    // members are built in order of declaration.
    QueuedProgress progress;
    WindowThreadDesktop desktop;
    WindowThreadSound sound;
    PublishContext context;
};

// worker_ keeps references into album_, so album_ must be initialised first; the order of
// declaration in the class decides that, not this list.
PublishJob::PublishJob(PublishWork work, const PublishContext& window, ProgressWindow* progress, WorkerTask& task)
    : work_(std::move(work)),
      album_(window.album),
      worker_(std::make_unique<WorkerSide>(album_, task, window, progress)) {}

// Defined here, where WorkerSide is complete, because unique_ptr needs the full type to delete it.
PublishJob::~PublishJob() = default;

// Nothing is caught here: an exception from the work leaves through Run to its caller.
void PublishJob::Run() { work_(worker_->context); }

}  // namespace pm::builder
