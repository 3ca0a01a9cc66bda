#include "site/section_build.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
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
#include "site/upload_session.h"
#include "transfer/parallel_puts.h"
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
    std::int64_t position = 0;  // of the overall bar: bytes confirmed sent or found unchanged
    // The overall bar is the section's: once the next section has it, this one's pages,
    // still on their way, move it no more.
    bool ownsBar = true;

    void Advance(std::int64_t bytes, Progress& progress) {
        position += bytes;
        if (ownsBar) progress.SetOverallPosition(position);
    }
};

// What a section's files report to once the server has them: its record and its progress.
// Its pages may still be on their way when the next section is made.
struct SectionRecord {
    ChangedFiles changed;
    SectionProgress done;
};

// What a section's upload sends with: the connection in the section's folder and the files
// on their way.
struct SectionSend {
    PublishContext& context;
    const Section& section;
    UploadConnection& connection;
    ParallelPuts& puts;
    std::shared_ptr<SectionRecord> record;
    // Location-free copies go to a folder of this run's own: a fixed name in the shared
    // temporary folder could be taken, or replaced, by another user or another run.
    std::optional<PrivateTempFolder>& locationFree;

    std::string TargetText(const std::string& remoteName) const {
        return connection.TargetText(section.name + "/" + remoteName);
    }
};

void SendPictures(SectionSend& send, std::optional<ReducedCopies>& reducedCopies) {
    PublishContext& context = send.context;
    Progress& progress = context.progress;
    SectionProgress& done = send.record->done;
    ChangedFiles& changed = send.record->changed;
    const Section& section = send.section;
    // The album's photos are hashed ahead while the first ones are asked about (a photo
    // that loses its location is sent, and hashed, from a copy made on the way).
    if (!reducedCopies) changed.HashAhead({section.pictures.begin(), section.pictures.end()});
    for (std::size_t i = 0; i < section.pictures.size(); ++i) {
        context.StopIfCancelled();
        const std::string remoteName = SitePictureFileName(static_cast<int>(i));
        const std::string target = send.TargetText(remoteName);
        const std::filesystem::path picture = section.pictures[i];
        const std::int64_t bytes = BarBytes(picture);
        const auto confirmed = [record = send.record, &progress, remoteName, bytes] {
            record->changed.Sent(remoteName);
            ++record->done.onServer;
            record->done.Advance(bytes, progress);
        };
        if (reducedCopies) {
            progress.ShowStatus("Uploading and Resizing Images", picture.string(), target);
            const std::filesystem::path copy = reducedCopies->Take(i);
            if (changed.NeedsSending(copy, remoteName)) {
                done.anySent = true;
                send.puts.Put({.folder = section.name, .local = copy, .remoteName = remoteName, .sent = confirmed});
                continue;
            }
        } else {
            // What goes is what is hashed: a photo without its location is sent from a
            // copy of this run's own, and the album's file stays as it is.
            std::filesystem::path sent = picture;
            bool ownCopy = false;
            if (context.removeLocation) {
                if (std::optional<std::string> bytesWithout = LocationFreeBytes(picture)) {
                    if (!send.locationFree) send.locationFree.emplace(context.tempDir);
                    sent = send.locationFree->path() / ("pmtemp" + std::to_string(i) + ".jpg");
                    WriteFileAtomic(sent, *bytesWithout, DiskSync::NoWait);
                    ownCopy = true;
                }
            }
            const auto forget = [sent, ownCopy] {
                std::error_code ignored;
                if (ownCopy) std::filesystem::remove(sent, ignored);
            };
            if (changed.NeedsSending(sent, remoteName)) {
                done.anySent = true;
                send.puts.Put({.folder = section.name,
                               .local = sent,
                               .remoteName = remoteName,
                               .caption = "Uploading Images",
                               .fileText = picture.string(),
                               .toText = target,
                               .sent = [confirmed, forget] {
                                   confirmed();
                                   forget();
                               }});
                continue;
            }
            forget();
        }
        ++done.onServer;
        done.Advance(bytes, progress);
    }
}

// Hands the staging folder's files but the pages, or only the pages, to the puts.
void SendStagingFiles(SectionSend& send, const std::vector<std::filesystem::path>& files) {
    Progress& progress = send.context.progress;
    SectionRecord& record = *send.record;
    for (const auto& file : files) {
        send.context.StopIfCancelled();
        const std::string name = file.filename().string();
        const std::int64_t bytes = BarBytes(file);
        if (record.changed.NeedsSending(file, name)) {
            record.done.anySent = true;
            send.puts.Put({.folder = send.section.name,
                           .local = file,
                           .remoteName = name,
                           .retry = true,
                           .caption = "Uploading ....",
                           .fileText = name,
                           .toText = send.TargetText(name),
                           .sent = [shared = send.record, &progress, name, bytes] {
                               shared->changed.Sent(name);
                               shared->done.Advance(bytes, progress);
                           }});
        } else {
            record.done.Advance(bytes, progress);
        }
    }
}

std::string IncompleteSectionText(const std::string& host, const std::string& section, const SectionProgress& done) {
    return "The section " + section + " on " + host + " is incomplete: " + std::to_string(done.onServer) + " of " +
           std::to_string(done.pictures) + " pictures sent. Upload it again to finish.";
}

// Waits for what is on its way, then for a failure or a Cancel throws what the user is told:
// what stopped it and, when the section on the server has changed, what it lacks.
void FinishSection(ParallelPuts& puts, const std::string& host, const std::string& section, const SectionRecord& record,
                   const std::function<void()>& then = {}, bool heedCancel = true) {
    try {
        puts.Wait(heedCancel);
        if (then) then();
    } catch (const Cancelled&) {
        puts.Stop();
        if (!record.done.anySent) throw;
        throw Cancelled(IncompleteSectionText(host, section, record.done));
    } catch (const Error& error) {
        puts.Stop();
        if (!record.done.anySent) throw;
        throw Error(std::string(error.what()) + "\n\n" + IncompleteSectionText(host, section, record.done));
    }
}

void SendSection(PublishContext& context, const Section& section, const std::filesystem::path& folder,
                 std::optional<ReducedCopies>& reducedCopies) {
    Progress& progress = context.progress;
    context.StopIfCancelled();
    progress.ShowStatus("Connecting to " + context.album.ftpHost + "...", "", "");
    UploadSession session(context);
    // The further connections log in while this one finds or makes the folder.
    UploadConnection& connection = session.Connect();
    ParallelPuts& puts = session.Puts();
    connection.EnterSectionFolder(section.name);
    connection.RequireConnected();
    const auto record = std::make_shared<SectionRecord>(
        SectionRecord{connection.FilesToSend(context.album.ftpAlbumRoot + "/" + section.name), {}});

    const auto pictureCount = section.thumbnailsOnly ? 0 : static_cast<std::int64_t>(section.pictures.size());
    // Thumbnails and theme graphics, then the pictures, then the pages that link to them:
    // an upload stopped half way leaves no page on the server whose pictures are not there.
    const std::vector<std::filesystem::path> files = PagesLast(PlainFiles(folder));
    std::int64_t bytes = 0;
    for (const auto& file : files) bytes += BarBytes(file);
    if (!section.thumbnailsOnly)
        for (const std::string& picture : section.pictures) bytes += BarBytes(picture);
    progress.SetOverallMaximum(bytes);
    const auto firstPage = std::find_if(files.begin(), files.end(), [](const std::filesystem::path& file) {
        return MatchesFilePattern(file.filename().string(), "*.html");
    });
    record->done.pictures = pictureCount;
    std::optional<PrivateTempFolder> locationFree;
    SectionSend send{context, section, connection, puts, record, locationFree};
    const std::string host = context.album.ftpHost;
    FinishSection(puts, host, section.name, *record, [&] {
        SendStagingFiles(send, {files.begin(), firstPage});
        if (!section.thumbnailsOnly) SendPictures(send, reducedCopies);
        // The pages start once the server has every file they show.
        puts.Wait();
        SendStagingFiles(send, {firstPage, files.end()});
    });
    if (!session.Prunes() && session.Joined()) {
        // The next section is made while the pages go; it waits for them before it sends.
        // They are few and on their way: a Cancel meanwhile lets them arrive, so that the
        // section the user was told is sent is whole, and stops the next one.
        session.FinishLater([&puts, host, name = section.name, record] {
            record->done.ownsBar = false;
            FinishSection(puts, host, name, *record, {}, false);
        });
        return;
    }
    FinishSection(puts, host, section.name, *record, [&] {
        // What the section makes now; what it made before and no longer does may go.
        std::set<std::string> made;
        for (const auto& file : files) made.insert(file.filename().string());
        if (!section.thumbnailsOnly) {
            for (std::size_t i = 0; i < section.pictures.size(); ++i)
                made.insert(SitePictureFileName(static_cast<int>(i)));
        }
        connection.RemoveStaleFiles(record->changed, made);
    });
    session.Close();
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
