#include "cli/publish_session.h"

#include <cstdio>
#include <exception>

#include "builder_logic/settings.h"
#include "cli/album_arguments.h"
#include "platform/app_paths.h"
#include "platform/error.h"

namespace pm::cli {

PublishSession::PublishSession(const std::string& albumPath, const SessionOptions& options)
    : loaded_(LoadAlbumForCommand(albumPath)), progress_(loaded_.album, stderr, !options.quiet) {
    themes_.Scan();
    const Preferences settings = LoadSettings().settings;
    context_ = std::make_unique<PublishContext>(PublishContext{
        .album = loaded_.album,
        .progress = progress_,
        .themes = [this](const std::string& name) { return themes_.ThemeForPage(name); },
        .desktop = options.openPages ? static_cast<DesktopOpener&>(desktopOpener_) : quietOpener_,
        .sound = sound_,
        .sounds = {},  // the command line plays nothing
        .uploadClient = &ftp_,
        .ftp = {.port = settings.ftpPort, .passive = settings.ftpPassive},
        .clock = DefaultClock(),
        .appDir = AppDir(),
        .tempDir = TempDir(),
        .selectSection =
            [this](int index) {
                loaded_.album.currentSection = index;
                progress_.SectionStarted(index);
            },
        .thumbnailThreads = 0,
        .warn =
            [this](const std::string& text) {
                if (warned_.insert(text).second) progress_.PrintAbove("warning: " + text);
            },
    });
}

PublishSession::~PublishSession() = default;

int PublishSession::SectionIndex(const std::string& name) const {
    const auto& sections = loaded_.album.sections;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].name == name) return static_cast<int>(i);
    }
    throw Error("The album has no section called \"" + name + "\".");
}

void PublishSession::Save() { SaveAlbum(loaded_.album, loaded_.album.filePath); }

void RunAndMaybeSave(PublishSession& session, bool save, const std::function<void()>& operation) {
    try {
        operation();
    } catch (...) {
        // What the operation stamped before it failed is true all the same.
        if (save) {
            try {
                session.Save();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
            }
        }
        throw;
    }
    if (save) session.Save();
}

}  // namespace pm::cli
