#pragma once
// What the publishing commands share: the album named on the command line, the theme
// catalogue, the progress on the terminal, the upload client and the preferences.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "cli/album_arguments.h"
#include "cli/terminal_progress.h"
#include "site/publish_context.h"
#include "theme/theme_catalogue.h"
#include "transfer/server_client.h"

namespace pm::cli {

// Opens nothing: a command prints the page or address instead.
class QuietDesktopOpener final : public DesktopOpener {
public:
    void Open(const std::string&) override {}
    void Start(const std::filesystem::path&, const std::vector<std::string>&) override {}
};

struct SessionOptions {
    bool openPages = false;     // hand built pages to the desktop
    bool quiet = false;         // no progress, even on a terminal
    bool keepLocation = false;  // --keep-location: the photos go with their position this run
};

class PublishSession {
public:
    // Opens the album (an error when the file does not exist) with the themes of the
    // application folder. Each section the operation switches to is shown and what it
    // shows is stored, so that every page is made from values the window could show.
    PublishSession(const std::string& albumPath, const SessionOptions& options);
    ~PublishSession();

    Album& EditedAlbum() { return album_.EditedAlbum(); }
    PublishContext& Context() { return *context_; }
    bool HasThemes() const { return !album_.Themes().Empty(); }

    // The index of the section called name; a pm::Error when there is none.
    int SectionIndex(const std::string& name) const;
    // How many sections the coming operation works through, for its progress.
    void PlanSections(int count) { progress_.PlanSections(count); }
    // Commits the shown section and writes the album back to its file, as Save does.
    void Save();

private:
    CommandAlbum album_;
    TerminalProgress progress_;
    QuietDesktopOpener quietOpener_;
    XdgDesktopOpener desktopOpener_;
    SilentSoundPlayer sound_;
    ServerClient ftp_;
    std::set<std::string> warned_;  // each warning is printed once per command
    CancelFlag cancel_;             // set by Ctrl-C and SIGTERM (cli/cancel_signals.h)
    std::unique_ptr<PublishContext> context_;
};

// Runs operation, then saves the album when save is set: also when the operation
// fails, since what it stamped (lastuploaded) is true either way. The operation's error
// is the one reported.
void RunAndMaybeSave(PublishSession& session, bool save, const std::function<void()>& operation);

}  // namespace pm::cli
