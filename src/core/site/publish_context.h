#pragma once
// What a publishing operation works with: the open album and the services around it.
// The album builder fills it from its main window; pelmora-cli from its options; tests
// with recorders.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "album/album.h"
#include "platform/cancellation.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/progress.h"
#include "platform/sound_player.h"
#include "theme/theme_data.h"
#include "transfer/album_login.h"
#include "transfer/ftp_client.h"
#include "transfer/upload_connection.h"

namespace pm {

class BuildPictures;
struct OpenUpload;

// The theme record for a theme name (the catalogue resolves an unknown name to a theme
// of its own choosing).
using ThemeLookup = std::function<Theme(const std::string& themeName)>;

struct PublishContext {
    Album& album;
    Progress& progress;
    ThemeLookup themes;
    DesktopOpener& desktop;
    SoundPlayer& sound;
    SoundPreferences sounds;
    // The upload client; operations that send need one.
    FtpClient* uploadClient = nullptr;
    FtpPreferences ftp;
    // Makes the clients of the further connections that send files at once with the upload
    // client (the preferences' "Simultaneous transfers"). Left empty, one connection sends.
    std::function<std::unique_ptr<FtpClient>()> makeUploadClient{};
    const Clock& clock = DefaultClock();
    // The application folder, whose "preview" is the scratch and staging folder.
    std::filesystem::path appDir;
    // The folder for reduced copies of pictures on their way to the server.
    std::filesystem::path tempDir;
    // Makes section index current as a click on it in the album tree does: the window
    // stores the views of the section shown before and shows this one. Left empty, the
    // album's current section is simply set.
    std::function<void(int index)> selectSection;
    // Threads that make a section's thumbnails; 0 lets the picture scaler choose.
    unsigned thumbnailThreads = 0;
    // The pool that makes the pictures of the whole build, while a build has one.
    BuildPictures* buildPictures = nullptr;
    // Tells the user of something the operation left out and went on without (the CLI
    // prints a warning line, the window shows it in the status bar); the same text may
    // come once for each section that meets it. May stay empty.
    std::function<void(const std::string& text)> warn;
    // The command line's --changed: only changed files are sent in this run, whatever the
    // album's "Send only changed files" says (publish/changed_files.h).
    bool sendChangedOnly = false;
    // The command line's --prune: files the album no longer makes are removed in this run,
    // whatever the album's "Remove files the album no longer has" says.
    bool prune = false;
    // Where the records of sent files are kept; empty: CacheDir() / "sent".
    std::filesystem::path sentRecordsDir{};
    // Set when the user asks the operation to stop; none means it runs to its end.
    const CancelFlag* cancel = nullptr;
    // Tells where the result is once an operation has finished ("Album built in ...",
    // "Uploaded to ..."); the window shows it in the status bar. May stay empty.
    std::function<void(const std::string& text)> finished{};
    // The files this operation has put on the server so far (UploadConnection counts them).
    std::int64_t filesSent = 0;
    // How many connections the server took, once it took fewer than were asked for; 0 before.
    int serverConnectionLimit = 0;
    // The connections of the upload command running now, for the commands it runs.
    OpenUpload* uploadSession = nullptr;
    // Whether the photos that leave the album (a local build's copies, the originals an
    // upload sends) go without their location: the preference "Remove location from
    // published photos", or the command line's --keep-location for one run.
    bool removeLocation = true;
    // Asked, with the question to show, when the album root is missing on the server: true
    // makes it. Left empty, a missing album root is an error (MissingAlbumRoot).
    std::function<bool(const std::string& question)> createMissingRoot{};

    // The language of the words on Modern pages ("lang" in the preferences).
    std::string pageLanguage = "en";

    bool Modern() const { return album.pageStyle == PageStyle::Modern; }
    std::filesystem::path PreviewFolder() const { return appDir / "preview"; }
    // The staging folder of a section for upload and preview.
    std::filesystem::path SectionPreviewFolder(const std::string& sectionName) const {
        return PreviewFolder() / sectionName;
    }
    // The theme as the pages of a site use it: themes(themeName) without the area
    // pictures that may not go into a site (theme/site_pictures.h), each of which is
    // told through warn.
    Theme SiteTheme(const std::string& themeName);
    // Whether an upload sends only changed files: the album's setting or sendChangedOnly.
    bool SendsChangedOnly() const { return sendChangedOnly || album.sendChangedOnly; }
    std::filesystem::path SentRecordsDir() const;
    // Where and how this operation's uploads go: the album's login and root, the records.
    UploadTarget Target();
    // Makes section index current (see selectSection).
    void SelectSection(int index);
    // The current section; throws pm::Error when the album itself is selected.
    Section& CurrentSection();
    // Throws Cancelled when the user asked to stop. Called between files.
    void StopIfCancelled() const;
    // Calls finished, when set.
    void TellFinished(const std::string& text) const;
};

}  // namespace pm
