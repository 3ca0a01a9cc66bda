/*
 * Sets up what a publishing command works with and ties it together in one PublishContext. A
 * command constructs the session, selects or plans sections, and runs its operation on the
 * context. Progress, warnings and cancellation then reach the session's own members through it.
 */
#include "cli/publish_session.h"

#include <cstdio>
#include <exception>

#include "builder_logic/publishing_commands.h"
#include "builder_logic/settings.h"
#include "cli/cancel_signals.h"
#include "platform/app_paths.h"
#include "platform/error.h"

namespace pm::cli {

// album_ has to be declared before progress_, which is built from its album. The context holds
// pointers to members and lambdas that capture this, so it is declared last and destroyed first.
PublishSession::PublishSession(const std::string& albumPath, const SessionOptions& options)
    : album_(albumPath), progress_(album_.EditedAlbum(), stderr, !options.quiet) {
    const Preferences settings = LoadSettings().settings;
    progress_.SetPreviewFolder(AppDir() / "preview");
    // Location is removed only when the preference is on and --keep-location was not given.
    context_ = std::make_unique<PublishContext>(PublishContext{
        .album = album_.EditedAlbum(),
        .progress = progress_,
        .themes = [this](const std::string& name) { return album_.Themes().ThemeForPage(name); },
        .desktop = options.openPages ? static_cast<DesktopOpener&>(desktopOpener_) : quietOpener_,
        .sound = sound_,
        .sounds = {},  // the command line plays nothing
        .uploadClient = &ftp_,
        .ftp = {.port = settings.ftpPort,
                .passive = settings.ftpPassive,
                .caFile = settings.tlsCaFile,
                .simultaneousTransfers = settings.simultaneousTransfers},
        .makeUploadClient = [] { return std::unique_ptr<FtpClient>(std::make_unique<ServerClient>()); },
        .clock = DefaultClock(),
        .appDir = AppDir(),
        .tempDir = TempDir(),
        .selectSection = {},
        .thumbnailThreads = 0,
        .warn =
            [this](const std::string& text) {
                // insert reports true only for a text not seen before, so a repeated warning is
                // dropped.
                if (warned_.insert(text).second) progress_.PrintAbove("warning: " + text);
            },
        .cancel = &cancel_,
        .removeLocation = settings.removeLocation && !options.keepLocation,
        .pageLanguage = settings.pageLanguage,
    });
    CancelOnSignals(cancel_);
    AlbumEditor& editor = album_.Editor();
    // Needs context_ to be filled already, since it is dereferenced here.
    ConnectSectionSelection(editor, *context_,
                            [this, &editor] { progress_.SectionStarted(editor.CurrentSectionIndex()); });
}

PublishSession::~PublishSession() = default;

// Counts from 0 and gives the first match: with sections "A" and "B", "B" gives 1.
int PublishSession::SectionIndex(const std::string& name) const {
    const auto& sections = album_.Editor().EditedAlbum().sections;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].name == name) return static_cast<int>(i);
    }
    throw Error("The album has no section called \"" + name + "\".");
}

void PublishSession::Save() { album_.Editor().Save(); }

void RunAndMaybeSave(PublishSession& session, bool save, const std::function<void()>& operation) {
    try {
        operation();
    } catch (...) {
        // What the operation stamped before it failed is true all the same.
        if (save) {
            // A failed save is only printed here; if it escaped, it would replace the operation's
            // exception.
            try {
                session.Save();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
            }
        }
        throw;
    }
    // Outside the try, so after a successful operation a failed save does reach the caller.
    if (save) session.Save();
}

}  // namespace pm::cli
