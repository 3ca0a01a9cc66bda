/*
 * Builds one section, the whole album or the index alone into the local preview folder, then opens
 * the finished index page through the desktop. Each of the three preview functions runs
 * RequireUsablePictures and RefusePreviewOverPictures before it makes a folder, so a refusal
 * leaves the disk as it was. BuildSectionPreview and BuildAlbumIndex do the building without those
 * two checks, so a new caller must run them first. The shared PublishContext supplies the album,
 * the current section, the progress and the cancel request.
 */
#include "publish/preview_builds.h"

#include <system_error>

#include "images/thumbnail.h"
#include "pages/album_index.h"
#include "pages/theme_graphics.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "publish/build_pictures.h"
#include "publish/cancellation.h"
#include "publish/picture_preflight.h"
#include "publish/section_folder_name.h"
#include "publish/section_staging.h"
#include "publish/source_pictures_guard.h"
#include "publish/staging_leftovers.h"

namespace pm {

// An existing folder is accepted as it is. The error_code overload keeps filesystem_error from
// escaping, so a folder that cannot be made reaches the caller as an Error that names its path.
void MakePreviewFolder(const PublishContext& context) {
    const auto preview = context.PreviewFolder();
    if (FolderExists(preview)) return;
    std::error_code ec;
    std::filesystem::create_directories(preview, ec);
    if (ec || !FolderExists(preview)) throw Error("Cannot create the preview folder " + preview.string());
}

void BuildAlbumIndex(PublishContext& context, const std::filesystem::path& folder) {
    // The index page links every section by its folder name.
    CheckSectionFolders(context.album);
    GenerateAlbumIndex(context.album, context.SiteTheme(context.album.indexThemeName), folder,
                       [&context](int width, const std::filesystem::path& source, const std::filesystem::path& dest) {
                           // Asked before each picture, so a cancel request ends the index between
                           // two pictures, by an exception that passes through GenerateAlbumIndex.
                           context.StopIfCancelled();
                           const PictureJob job{source, dest, width};
                           // The thumbnail is generated here only when there is no buildPictures
                           // or its Take declines the job; when Take returns true, nothing more is
                           // done for dest.
                           if (!context.buildPictures || !context.buildPictures->Take(job))
                               GenerateThumbnail(width, source, dest);
                       });
}

namespace {

// The files a preview of sections (and of the index, when index is set) writes or removes.
void RefusePreviewOverPictures(const PublishContext& context, const std::vector<const Section*>& sections, bool index) {
    std::vector<std::filesystem::path> files;
    for (const Section* section : sections) {
        const auto folder = context.SectionPreviewFolder(section->name);
        for (auto& file : SectionBuildFiles(*section, folder, false)) files.push_back(std::move(file));
        // Leftovers count too, because BuildSectionPreview removes them: an album picture at such
        // a path would be lost by deletion, not by overwriting.
        for (auto& file : StagingLeftovers(*section, folder)) files.push_back(std::move(file));
    }
    if (index) {
        for (auto& file : IndexBuildFiles(context.album, context.PreviewFolder())) files.push_back(std::move(file));
    }
    RefuseWritingOverPictures(context.album, files);
}

}  // namespace

void BuildSectionPreview(PublishContext& context) {
    Section& section = context.CurrentSection();
    // The name is checked before it becomes part of a path, and so before any folder is made.
    CheckSectionFolder(context.album, section);
    MakePreviewFolder(context);
    const auto folder = context.SectionPreviewFolder(section.name);
    MakeSectionFolder(folder);
    try {
        // Leftovers go before anything new is staged, so this removal cannot take a file of the
        // present build.
        RemoveStagingLeftovers(section, folder);
        StageThumbnails(context, section, folder, false);
        context.StopIfCancelled();
        CopyThemeGraphics(context.SiteTheme(section.themeName), folder);
        StagePages(context, section, folder, false);
    } catch (const Cancelled&) {
        // Only a cancel empties the staging. Any other exception leaves the folder as far as it
        // was built.
        EmptyCancelledStaging(section, folder);
        throw;
    }
}

std::filesystem::path PreviewSection(PublishContext& context) {
    const std::string name = context.CurrentSection().name;
    // The last member is nullptr because no index is built here; PreviewAlbum and PreviewIndex
    // pass the album for the pictures of its index.
    RequireUsablePictures({{&context.CurrentSection()}, PictureUse::Preview, nullptr});
    RefusePreviewOverPictures(context, {&context.CurrentSection()}, false);
    Progress& progress = context.progress;
    progress.SetCaption("Previewing Section");
    progress.UseCompactLayout();
    progress.Show();
    BuildSectionPreview(context);
    progress.Close();
    auto page = context.SectionPreviewFolder(name) / "index.html";
    context.desktop.Open(page.string());
    return page;
}

std::filesystem::path PreviewAlbum(PublishContext& context) {
    // Every section is checked before the first is built, so a bad name in the last one does not
    // cost the building of the others.
    CheckSectionFolders(context.album);
    RequireUsablePictures({AllSections(context.album), PictureUse::Preview, &context.album});
    RefusePreviewOverPictures(context, AllSections(context.album), true);
    Progress& progress = context.progress;
    const auto sectionCount = static_cast<int>(context.album.sections.size());
    progress.SetCaption("Previewing Album");
    progress.SetBarLabels("Current Section", "Album Preview", ProgressLayout::Full);
    progress.SetThisFileMaximum(sectionCount);
    progress.SetThisFilePosition(0);
    progress.Show();
    for (int s = 0; s < sectionCount; ++s) {
        context.StopIfCancelled();
        // BuildSectionPreview works on the current section, so the selection has to move first. It
        // is not put back after the loop.
        context.SelectSection(s);
        progress.ShowStatus("Building Section... [" + context.CurrentSection().name + "]", "", "");
        BuildSectionPreview(context);
        // Sections are counted from 0 but the bar shows finished ones: with three sections it goes
        // from 0 to 1, 2 and 3, its maximum.
        progress.SetThisFilePosition(s + 1);
        progress.Repaint();
    }
    context.StopIfCancelled();
    progress.Close();
    // An album without sections never enters the loop, so the folder may not exist yet.
    MakePreviewFolder(context);
    BuildAlbumIndex(context, context.PreviewFolder());
    auto page = context.PreviewFolder() / "index.html";
    context.desktop.Open(page.string());
    return page;
}

std::filesystem::path PreviewIndex(PublishContext& context) {
    RequireUsablePictures({{}, PictureUse::Preview, &context.album});
    RefusePreviewOverPictures(context, {}, true);
    MakePreviewFolder(context);
    BuildAlbumIndex(context, context.PreviewFolder());
    auto page = context.PreviewFolder() / "index.html";
    context.desktop.Open(page.string());
    return page;
}

}  // namespace pm
