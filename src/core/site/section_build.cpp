#include "site/section_build.h"

#include <optional>

#include "pages/page_names.h"
#include "pages/theme_graphics.h"
#include "platform/cancellation.h"
#include "site/reduced_copies.h"
#include "site/section_folder_name.h"
#include "site/section_staging.h"
#include "site/staging_folder.h"
#include "site/staging_leftovers.h"
#include "transfer/upload_connection.h"

namespace pm {
namespace {

void SendPictures(PublishContext& context, const Section& section, UploadConnection& connection, ChangedFiles& changed,
                  std::optional<ReducedCopies>& reduced, std::int64_t& position) {
    Progress& progress = context.progress;
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        context.StopIfCancelled();
        const std::string remoteName = SitePictureFileName(static_cast<int>(i));
        const std::string target = connection.TargetText(section.name + "/" + remoteName);
        const std::filesystem::path picture = section.pictures[i];
        if (reduced) {
            progress.ShowStatus("Uploading and Resizing Images", picture.string(), target);
            const std::filesystem::path copy = reduced->Take(i);
            if (changed.NeedsSending(copy, remoteName)) {
                connection.Put(copy, remoteName);
                changed.Sent(remoteName);
            }
        } else if (changed.NeedsSending(picture, remoteName)) {
            progress.ShowStatus("Uploading Images", picture.string(), target);
            connection.Put(picture, remoteName);
            changed.Sent(remoteName);
        }
        progress.SetOverallPosition(++position);
    }
}

void SendSection(PublishContext& context, const Section& section, const std::filesystem::path& folder,
                 std::optional<ReducedCopies>& reduced) {
    Progress& progress = context.progress;
    context.StopIfCancelled();
    progress.ShowStatus("Connecting to " + context.album.ftpHost + "...", "", "");
    UploadConnection connection(context.uploadClient, context.Target(), context.progress);
    connection.EnterSectionFolder(section.name);
    connection.RequireConnected();
    ChangedFiles changed = connection.FilesToSend(context.album.ftpAlbumRoot + "/" + section.name);

    const int fileCount = GenerateUploadCount(folder / "*.*");
    const auto pictureCount = section.thumbnailsOnly ? 0 : static_cast<std::int64_t>(section.pictures.size());
    progress.SetOverallMaximum(fileCount + pictureCount);
    std::int64_t position = 0;
    for (const auto& file : PlainFiles(folder)) {
        context.StopIfCancelled();
        const std::string name = file.filename().string();
        if (changed.NeedsSending(file, name)) {
            progress.ShowStatus("Uploading ....", name, connection.TargetText(section.name + "/" + name));
            connection.PutStagingFile(file, section.name);
            changed.Sent(name);
        }
        progress.SetOverallPosition(++position);
    }
    if (!section.thumbnailsOnly) SendPictures(context, section, connection, changed, reduced, position);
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
        std::optional<ReducedCopies> reduced;
        if (upload && !section.thumbnailsOnly && section.resizeImages) reduced.emplace(context, section, folder);
        StageThumbnails(context, section, folder, staging);
        // Stamped before any connection is tried, so a failed send still records the run;
        // a run the user stopped records nothing.
        section.lastUploaded = DateTimeText(context.clock.Now());
        context.StopIfCancelled();
        CopyThemeGraphics(context.SiteTheme(section.themeName), folder);
        StagePages(context, section, folder, true);
        if (upload) SendSection(context, section, folder, reduced);
    } catch (const Cancelled&) {
        section.lastUploaded = stampBefore;
        if (staging) EmptyCancelledStaging(section, folder);
        throw;
    }
}

}  // namespace pm
