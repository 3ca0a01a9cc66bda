/*
 * Uploads a section, the whole album, its index or one section's pages by staging the files
 * locally and then sending them over an UploadSession. Each upload first refuses to stage over the
 * album's own pictures. In the functions that send files here, Put only hands a job to
 * ParallelPuts, so Wait marks the point where the earlier files are settled, and Stop must run
 * before an error leaves the block whose locals the jobs use. The closing message depends on
 * filesSent in the context, which is why it is made after the sending.
 */
#include "site/album_upload.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pages/section_page.h"
#include "platform/cancellation.h"
#include "site/picture_preflight.h"
#include "site/preview_builds.h"
#include "site/section_build.h"
#include "site/section_folder_name.h"
#include "site/section_staging.h"
#include "site/staging_folder.h"
#include "site/upload_session.h"
#include "transfer/parallel_puts.h"
#include "transfer/upload_connection.h"

namespace pm {

std::string AlbumIndexAddress(const Album& album) { return album.websiteUrl + "/index.html"; }

std::string UploadedText(const Album& album, std::int64_t filesSent) {
    if (filesSent == 0) return "Nothing had changed since the last upload to " + album.ftpHost + "; nothing was sent.";
    return "Uploaded to " + album.ftpHost;
}

std::string SectionAddress(const Album& album, const std::string& sectionName) {
    return album.websiteUrl + "/" + sectionName + "/index.html";
}

std::string UploadSection(PublishContext& context) {
    const std::string name = context.CurrentSection().name;
    RequireUsablePictures({{&context.CurrentSection()}, PictureUse::Upload, nullptr});
    // Runs before MakePreviewFolder and the staging, so a refusal changes nothing on disk or on
    // the server.
    RefuseStagingOverPictures(context, {&context.CurrentSection()}, false);
    Progress& progress = context.progress;
    progress.ShowStatus("Uploading Section [" + name + "]", "", "");
    progress.SetBarLabels("Current Process", "", ProgressLayout::Compact);
    progress.Show();
    MakePreviewFolder(context);
    UploadCurrentSection(context, context.SectionPreviewFolder(name), true);
    progress.Close();
    PlayUploadCompleteSound(context.sounds, context.sound);
    context.TellFinished(UploadedText(context.album, context.filesSent));
    std::string address = SectionAddress(context.album, name);
    context.desktop.Open(address);
    return address;
}

namespace {

// After the whole album went: the folders of sections the album no longer has, as far as
// the records say what was sent there.
void RemoveDeletedSectionFolders(PublishContext& context) {
    const UploadTarget target = context.Target();
    if (!target.prune) return;
    context.StopIfCancelled();
    // Folders are matched by section name, so a renamed section's old folder is one the album no
    // longer has.
    std::set<std::string> sections;
    for (const Section& section : context.album.sections) sections.insert(section.name);
    // UploadAlbum's own session is still open here; it is closed only after this function returns.
    UploadSession session(context);
    session.Connect().RemoveStaleFolders(sections);
    session.Close();
}

// Hands job to the puts when changed says its file must go, recording it once it went;
// advance is called when the file is settled either way.
void PutIfChanged(ParallelPuts& puts, ChangedFiles& changed, PutJob job, const std::function<void()>& advance) {
    // A file that need not go still advances the bar, so an upload with few changes also reaches
    // the end.
    if (!changed.NeedsSending(job.local, job.remoteName)) {
        advance();
        return;
    }
    // The callback runs later and holds changed by reference, so changed must live until the puts
    // have finished or been stopped. The name is copied because job is moved away below.
    job.sent = [&changed, advance, name = job.remoteName] {
        // Recorded only after the file went, so one that was interrupted is not taken for sent on
        // the next upload.
        changed.Sent(name);
        advance();
    };
    puts.Put(std::move(job));
}

}  // namespace

void UploadAlbum(PublishContext& context) {
    // The checks cover all sections and the index before the first file goes, so a bad picture in
    // the last section cannot leave the site half updated.
    CheckSectionFolders(context.album);
    RequireUsablePictures({AllSections(context.album), PictureUse::Upload, &context.album});
    RefuseStagingOverPictures(context, AllSections(context.album), true);
    Progress& progress = context.progress;
    progress.SetBarLabels("Current Process", "Current File", ProgressLayout::Full);
    progress.SetCaption("Uploading Album");
    progress.Show();
    // One set of connections for every section and the index.
    UploadSession session(context);
    for (int s = 0; s < static_cast<int>(context.album.sections.size()); ++s) {
        context.StopIfCancelled();
        // UploadCurrentSection takes its section from the context, so the selection must move
        // before each call.
        context.SelectSection(s);
        const std::string name = context.CurrentSection().name;
        progress.ShowStatus("Uploading Section... [" + name + "]", "", "");
        MakePreviewFolder(context);
        UploadCurrentSection(context, context.SectionPreviewFolder(name), true);
    }
    context.StopIfCancelled();
    // The index links every section by its folder name, so it goes after the folders it leads to.
    UploadAlbumIndex(context);
    // Old folders go last, when the new index that no longer links them is in place. An error or a
    // cancel before this point leaves them on the server.
    RemoveDeletedSectionFolders(context);
    session.Close();
    progress.Close();
    PlayUploadCompleteSound(context.sounds, context.sound);
    context.TellFinished(UploadedText(context.album, context.filesSent));
}

void UploadAlbumIndex(PublishContext& context) {
    // UploadAlbum has checked this already, but UploadAlbumIndexPage comes here without any check
    // of its own.
    RequireUsablePictures({{}, PictureUse::Upload, &context.album});
    RefuseStagingOverPictures(context, {}, true);
    Progress& progress = context.progress;
    progress.SetCaption("Uploading Album Index");
    progress.Show();
    progress.ShowStatus("Generating images and page...", "", "");
    MakePreviewFolder(context);
    const auto preview = context.PreviewFolder();
    try {
        // The index is built before this function asks for a connection, so a cancel or a failure
        // while pictures are made ends it without one.
        BuildAlbumIndex(context, preview);
        context.StopIfCancelled();
        progress.ShowStatus("Connecting to " + context.album.ftpHost + "...", "", "");
        UploadSession session(context);
        UploadConnection& connection = session.Connect();
        ParallelPuts& puts = session.Puts();
        connection.EnterAlbumRoot();
        connection.RequireConnected();
        // The connection must already be in the album root, because the files there are compared
        // with the record kept for this path.
        ChangedFiles changed = connection.FilesToSend(context.album.ftpAlbumRoot);
        progress.SetOverallMaximum(GenerateUploadCount(preview / "*.*"));
        progress.SetOverallPosition(0);
        std::int64_t position = 0;
        const auto advance = [&progress, &position] { progress.SetOverallPosition(++position); };
        // The index page last, after the pictures it shows.
        const std::vector<std::filesystem::path> files = PagesLast(PlainFiles(preview));
        // Holds the name of every staged file, sent or not: a file skipped as unchanged still
        // belongs to the index and must not count as stale.
        std::set<std::string> made;
        for (const auto& file : files) made.insert(file.filename().string());
        try {
            bool pages = false;
            for (const auto& file : files) {
                context.StopIfCancelled();
                const std::string name = file.filename().string();
                // PagesLast puts the pages at the end, so the first match is the border between
                // pictures and pages, and the flag makes the wait happen once. With a.jpg, b.jpg
                // and index.html, the wait falls before index.html, when both pictures have been
                // handed over.
                if (!pages && MatchesFilePattern(name, "*.html")) {
                    pages = true;
                    puts.Wait();
                }
                PutIfChanged(puts, changed,
                             {.folder = "",
                              .local = file,
                              .remoteName = name,
                              .caption = "Uploading ",
                              .fileText = name,
                              .toText = connection.TargetText(name)},
                             advance);
            }
            puts.Wait();
        } catch (const Error&) {
            // Jobs under way refer to changed, position and progress. The first two end with this
            // block, so the puts are stopped before the exception leaves it.
            puts.Stop();
            throw;
        }
        // Comes after the last Wait, so old files are removed only once their replacements are
        // there; an error above skips the removal.
        connection.RemoveStaleFiles(changed, made);
        session.Close();
    } catch (const Cancelled&) {
        // The index staged here is half made or half sent: the next run makes it afresh.
        DeletePlainFiles(preview);
        throw;
    }
    progress.Close();
}

// UploadAlbumIndex shows no closing message and opens no page, because UploadAlbum uses it as one
// step of many; this function adds both for an index uploaded by itself.
std::string UploadAlbumIndexPage(PublishContext& context) {
    UploadAlbumIndex(context);
    context.TellFinished(UploadedText(context.album, context.filesSent));
    std::string address = AlbumIndexAddress(context.album);
    context.desktop.Open(address);
    return address;
}

// Stages and sends only the pages of the current section. No thumbnails are made, and nothing
// stale is removed from the server, since the pages alone do not tell which other files belong to
// the section.
std::string UploadSectionIndexPages(PublishContext& context) {
    Section& section = context.CurrentSection();
    Progress& progress = context.progress;
    progress.SetCaption("Uploading Section Indexes");
    progress.Show();
    // The name is checked before the local and remote paths are formed from it.
    CheckSectionFolder(context.album, section);
    RefuseStagingOverPictures(context, {&section}, false);
    MakePreviewFolder(context);
    const auto folder = context.SectionPreviewFolder(section.name);
    MakeSectionFolder(folder);
    try {
        StagePages(context, section, folder, true);
        context.StopIfCancelled();
        progress.ShowStatus("Connecting to " + context.album.ftpHost + "...", "", "");
        UploadSession session(context);
        UploadConnection& connection = session.Connect();
        ParallelPuts& puts = session.Puts();
        connection.EnterSectionFolder(section.name);
        connection.RequireConnected();
        // The path matches the folder just entered: an album root of "www/album" and a section
        // "Summer" give "www/album/Summer".
        ChangedFiles changed = connection.FilesToSend(context.album.ftpAlbumRoot + "/" + section.name);
        std::vector<std::filesystem::path> pages;
        for (const auto& file : PlainFiles(folder)) {
            // The folder may still hold thumbnails and graphics of an earlier preview, so the
            // pages are picked out by their ending.
            if (MatchesFilePattern(file.filename().string(), "*.html")) pages.push_back(file);
        }
        // Counts unchanged pages as well, because they advance the bar too: of four pages with one
        // changed, three are settled at once and the fourth when it has gone.
        progress.SetOverallMaximum(static_cast<std::int64_t>(pages.size()));
        std::int64_t position = 0;
        const auto advance = [&progress, &position] { progress.SetOverallPosition(++position); };
        try {
            for (const auto& page : pages) {
                context.StopIfCancelled();
                const std::string name = page.filename().string();
                PutIfChanged(puts, changed,
                             {.folder = section.name,
                              .local = page,
                              .remoteName = name,
                              .caption = "Uploading Files",
                              .fileText = name,
                              .toText = connection.TargetText(section.name + "/" + name)},
                             advance);
            }
            // Without this wait the session would be closed while the last pages were still on
            // their way.
            puts.Wait();
        } catch (const Error&) {
            puts.Stop();
            throw;
        }
        session.Close();
    } catch (const Cancelled&) {
        // Empties the staging after a cancel at any step above, during the staging as well as
        // during the sending; other errors leave the staged pages in the folder.
        EmptyCancelledStaging(section, folder);
        throw;
    }
    progress.Close();
    context.TellFinished(UploadedText(context.album, context.filesSent));
    std::string address = SectionAddress(context.album, section.name);
    context.desktop.Open(address);
    return address;
}

}  // namespace pm
