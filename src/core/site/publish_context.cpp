/*
 * Answers a publishing run's questions from the context's settings and optional callbacks, and
 * ends the run by exception when it is cancelled or no section is selected.
 */
#include "site/publish_context.h"

#include <algorithm>

#include "platform/app_paths.h"
#include "platform/error.h"
#include "theme/site_pictures.h"

namespace pm {

void PublishContext::SelectSection(int index) {
    if (selectSection) {
        selectSection(index);
    } else {
        album.currentSection = index;
    }
}

Theme PublishContext::SiteTheme(const std::string& themeName) {
    std::vector<std::string> leftOut;
    Theme theme = WithSiteAreaPictures(themes(themeName), appDir, leftOut);
    if (warn)
        for (const std::string& text : leftOut) warn(text);
    return theme;
}

std::filesystem::path PublishContext::SentRecordsDir() const {
    return sentRecordsDir.empty() ? CacheDir() / "sent" : sentRecordsDir;
}

UploadTarget PublishContext::Target() {
    // The server's limit is applied after the clamp, so it can go below kFewestTransfers. A
    // preference that clamps to 4 with a limit of 2 gives 2; a limit of 0 means none is known.
    int connections = std::clamp(ftp.simultaneousTransfers, kFewestTransfers, kMostTransfers);
    if (serverConnectionLimit > 0) connections = std::min(connections, serverConnectionLimit);
    // The target points at this context's filesSent and serverConnectionLimit, so the context must
    // outlive it. A limit stored there during one upload lowers the connections of the next
    // Target().
    return UploadTarget{.login = AlbumLogin(album, ftp),
                        .albumRoot = album.ftpAlbumRoot,
                        .sendChangedOnly = SendsChangedOnly(),
                        .prune = prune || album.removeStaleFiles,
                        .sentRecordsDir = SentRecordsDir(),
                        .warn = warn,
                        .filesSent = &filesSent,
                        .createMissingRoot = createMissingRoot,
                        .cancel = cancel,
                        .connections = connections,
                        .makeClient = makeUploadClient,
                        .serverConnectionLimit = &serverConnectionLimit};
}

Section& PublishContext::CurrentSection() {
    Section* section = album.Current();
    if (!section) throw Error("No section is selected.");
    return *section;
}

void PublishContext::StopIfCancelled() const {
    if (cancel && cancel->Requested()) throw Cancelled();
}

void PublishContext::TellFinished(const std::string& text) const {
    if (finished) finished(text);
}

}  // namespace pm
