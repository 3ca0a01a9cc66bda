#include "site/section_build.h"

#include <optional>

#include "images/thumbnail.h"
#include "metadata/location_free_copy.h"
#include "pages/page_names.h"
#include "pages/theme_graphics.h"
#include "platform/cancellation.h"
#include "platform/file_io.h"
#include "site/private_temp_folder.h"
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

void SendPictures(PublishContext& context, const Section& section, UploadConnection& connection, ChangedFiles& changed,
                  std::int64_t& position) {
    Progress& progress = context.progress;
    // Reduced and location-free copies go to a folder of this run's own: a fixed name in
    // the shared temporary folder could be taken, or replaced, by another user or another run.
    std::optional<PrivateTempFolder> reduced;
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        context.StopIfCancelled();
        const std::string remoteName = SitePictureFileName(static_cast<int>(i));
        const std::string target = connection.TargetText(section.name + "/" + remoteName);
        const std::filesystem::path picture = section.pictures[i];
        if (section.resizeImages) {
            progress.ShowStatus("Uploading and Resizing Images", picture.string(), target);
            if (!reduced) reduced.emplace(context.tempDir);
            const std::filesystem::path copy = reduced->path() / "pmtemp.jpg";
            WriteReducedCopy(picture, copy, section.resizeWidth);
            if (changed.NeedsSending(copy, remoteName)) {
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
                connection.Put(sent, remoteName);
                changed.Sent(remoteName);
            }
        }
        position += BarBytes(picture);
        progress.SetOverallPosition(position);
    }
}

void SendSection(PublishContext& context, const Section& section, const std::filesystem::path& folder) {
    Progress& progress = context.progress;
    context.StopIfCancelled();
    progress.ShowStatus("Connecting to " + context.album.ftpHost + "...", "", "");
    UploadConnection connection(context.uploadClient, context.Target(), context.progress);
    connection.EnterSectionFolder(section.name);
    connection.RequireConnected();
    ChangedFiles changed = connection.FilesToSend(context.album.ftpAlbumRoot + "/" + section.name);

    const std::vector<std::filesystem::path> files = PlainFiles(folder);
    std::int64_t bytes = 0;
    for (const auto& file : files) bytes += BarBytes(file);
    if (!section.thumbnailsOnly)
        for (const std::string& picture : section.pictures) bytes += BarBytes(picture);
    progress.SetOverallMaximum(bytes);
    std::int64_t position = 0;
    for (const auto& file : files) {
        context.StopIfCancelled();
        const std::string name = file.filename().string();
        if (changed.NeedsSending(file, name)) {
            progress.ShowStatus("Uploading ....", name, connection.TargetText(section.name + "/" + name));
            connection.PutStagingFile(file, section.name);
            changed.Sent(name);
        }
        position += BarBytes(file);
        progress.SetOverallPosition(position);
    }
    if (!section.thumbnailsOnly) SendPictures(context, section, connection, changed, position);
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
        StageThumbnails(context, section, folder, staging);
        // Stamped before any connection is tried, so a failed send still records the run;
        // a run the user stopped records nothing.
        section.lastUploaded = DateTimeText(context.clock.Now());
        context.StopIfCancelled();
        CopyThemeGraphics(context.SiteTheme(section.themeName), folder);
        StagePages(context, section, folder, true);
        if (upload) SendSection(context, section, folder);
    } catch (const Cancelled&) {
        section.lastUploaded = stampBefore;
        if (staging) EmptyCancelledStaging(section, folder);
        throw;
    }
}

}  // namespace pm
