#include "site/section_build.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "images/thumbnail.h"
#include "metadata/location_free_copy.h"
#include "pages/page_names.h"
#include "pages/theme_graphics.h"
#include "platform/cancellation.h"
#include "platform/file_io.h"
#include "site/private_temp_folder.h"
#include "site/reduced_copies.h"
#include "site/section_folder_name.h"
#include "site/section_staging.h"
#include "site/staging_folder.h"
#include "site/staging_leftovers.h"
#include "transfer/upload_connection.h"

namespace pm {
namespace {

// The overall bar of a section's upload counts bytes: the section's many small pages and
// thumbnails would otherwise fill most of it before the first of its pictures had gone.
std::int64_t BarBytes(const std::filesystem::path& file) {
    return static_cast<std::int64_t>(FileSize(file).value_or(0));
}

// How far a section's upload got, for the user when it stops half way.
struct SectionProgress {
    std::int64_t pictures = 0;  // the section's pictures
    std::int64_t onServer = 0;  // of those, sent now or found unchanged there
    bool anySent = false;       // the server's copy of the section has changed
};

void SendPictures(PublishContext& context, const Section& section, UploadConnection& connection, ChangedFiles& changed,
                  std::optional<ReducedCopies>& reducedCopies, std::int64_t& position, SectionProgress& done) {
    Progress& progress = context.progress;
    // Location-free copies go to a folder of this run's own: a fixed name in the shared
    // temporary folder could be taken, or replaced, by another user or another run.
    std::optional<PrivateTempFolder> reduced;
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        context.StopIfCancelled();
        const std::string remoteName = SitePictureFileName(static_cast<int>(i));
        const std::string target = connection.TargetText(section.name + "/" + remoteName);
        const std::filesystem::path picture = section.pictures[i];
        if (reducedCopies) {
            progress.ShowStatus("Uploading and Resizing Images", picture.string(), target);
            const std::filesystem::path copy = reducedCopies->Take(i);
            if (changed.NeedsSending(copy, remoteName)) {
                done.anySent = true;
                connection.Put(copy, remoteName);
                changed.Sent(remoteName);
            }
        } else {
            // What goes is what is hashed: a photo without its location is sent from a
            // copy of this run's own, and the album's file stays as it is.
            std::filesystem::path sent = picture;
            if (context.removeLocation) {
                if (std::optional<std::string> bytes = LocationFreeBytes(picture)) {
                    if (!reduced) reduced.emplace(context.tempDir);
                    sent = reduced->path() / "pmtemp.jpg";
                    WriteFileAtomic(sent, *bytes, DiskSync::NoWait);
                }
            }
            if (changed.NeedsSending(sent, remoteName)) {
                progress.ShowStatus("Uploading Images", picture.string(), target);
                done.anySent = true;
                connection.Put(sent, remoteName);
                changed.Sent(remoteName);
            }
        }
        ++done.onServer;
        position += BarBytes(picture);
        progress.SetOverallPosition(position);
    }
}

// Sends the staging folder's files but the pages, or only the pages.
void SendStagingFiles(PublishContext& context, const Section& section, UploadConnection& connection,
                      ChangedFiles& changed, const std::vector<std::filesystem::path>& files, std::int64_t& position,
                      SectionProgress& done) {
    for (const auto& file : files) {
        context.StopIfCancelled();
        const std::string name = file.filename().string();
        if (changed.NeedsSending(file, name)) {
            context.progress.ShowStatus("Uploading ....", name, connection.TargetText(section.name + "/" + name));
            done.anySent = true;
            connection.PutStagingFile(file, section.name);
            changed.Sent(name);
        }
        position += BarBytes(file);
        context.progress.SetOverallPosition(position);
    }
}

std::string IncompleteSectionText(const PublishContext& context, const Section& section, const SectionProgress& done) {
    return "The section " + section.name + " on " + context.album.ftpHost +
           " is incomplete: " + std::to_string(done.onServer) + " of " + std::to_string(done.pictures) +
           " pictures sent. Upload it again to finish.";
}

void SendSection(PublishContext& context, const Section& section, const std::filesystem::path& folder,
                 std::optional<ReducedCopies>& reducedCopies) {
    Progress& progress = context.progress;
    context.StopIfCancelled();
    progress.ShowStatus("Connecting to " + context.album.ftpHost + "...", "", "");
    UploadConnection connection(context.uploadClient, context.Target(), context.progress);
    connection.EnterSectionFolder(section.name);
    connection.RequireConnected();
    ChangedFiles changed = connection.FilesToSend(context.album.ftpAlbumRoot + "/" + section.name);

    const auto pictureCount = section.thumbnailsOnly ? 0 : static_cast<std::int64_t>(section.pictures.size());
    // Thumbnails and theme graphics, then the pictures, then the pages that link to them:
    // an upload stopped half way leaves no page on the server whose pictures are not there.
    const std::vector<std::filesystem::path> files = PagesLast(PlainFiles(folder));
    std::int64_t bytes = 0;
    for (const auto& file : files) bytes += BarBytes(file);
    if (!section.thumbnailsOnly)
        for (const std::string& picture : section.pictures) bytes += BarBytes(picture);
    progress.SetOverallMaximum(bytes);
    std::int64_t position = 0;
    const auto firstPage = std::find_if(files.begin(), files.end(), [](const std::filesystem::path& file) {
        return MatchesFilePattern(file.filename().string(), "*.html");
    });
    SectionProgress done{.pictures = pictureCount};
    try {
        SendStagingFiles(context, section, connection, changed, {files.begin(), firstPage}, position, done);
        if (!section.thumbnailsOnly) SendPictures(context, section, connection, changed, reducedCopies, position, done);
        SendStagingFiles(context, section, connection, changed, {firstPage, files.end()}, position, done);
        // What the section makes now; what it made before and no longer does may go.
        std::set<std::string> made;
        for (const auto& file : files) made.insert(file.filename().string());
        if (!section.thumbnailsOnly) {
            for (std::size_t i = 0; i < section.pictures.size(); ++i)
                made.insert(SitePictureFileName(static_cast<int>(i)));
        }
        connection.RemoveStaleFiles(changed, made);
    } catch (const Cancelled&) {
        if (!done.anySent) throw;
        throw Cancelled(IncompleteSectionText(context, section, done));
    } catch (const Error& error) {
        if (!done.anySent) throw;
        throw Error(std::string(error.what()) + "\n\n" + IncompleteSectionText(context, section, done));
    }
    connection.Disconnect();
}

}  // namespace

void UploadCurrentSection(PublishContext& context, const std::filesystem::path& folder, bool upload) {
    Section& section = context.CurrentSection();
    CheckSectionFolder(context.album, section);
    MakeSectionFolder(folder);

    const bool staging = IsInsidePreviewFolder(context, folder);
    const std::string stampBefore = section.lastUploaded;
    try {
        context.progress.SetBarLabels("Current Process", "Current File", ProgressLayout::Full);
        if (staging) RemoveStagingLeftovers(section, folder);
        // The reduced copies an upload sends are made while the thumbnails and pages are
        // made and the staged files go.
        std::optional<ReducedCopies> reducedCopies;
        if (upload && !section.thumbnailsOnly && section.resizeImages) reducedCopies.emplace(context, section, folder);
        StageThumbnails(context, section, folder, staging, reducedCopies ? &*reducedCopies : nullptr);
        // Stamped before any connection is tried, so a failed send still records the run;
        // a run the user stopped records nothing.
        section.lastUploaded = DateTimeText(context.clock.Now());
        context.StopIfCancelled();
        CopyThemeGraphics(context.SiteTheme(section.themeName), folder);
        StagePages(context, section, folder, true);
        if (upload) SendSection(context, section, folder, reducedCopies);
    } catch (const Cancelled&) {
        section.lastUploaded = stampBefore;
        if (staging) EmptyCancelledStaging(section, folder);
        throw;
    }
}

}  // namespace pm
