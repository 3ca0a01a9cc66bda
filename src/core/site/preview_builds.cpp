/*
 * Builds sections and the album index into the preview folder and opens the resulting page. The
 * three Preview functions share one course: check the pictures and the folders to be written,
 * build, then hand index.html to the desktop. The checks come before the first write, so a refused
 * preview leaves the folder as it was. BuildSectionPreview works on the context's current section,
 * so whoever calls it must select that section first.
 */
#include "site/preview_builds.h"

#include <system_error>

#include "images/thumbnail.h"
#include "pages/album_index.h"
#include "pages/modern_pages.h"
#include "pages/modern_theme_style.h"
#include "pages/page_writer.h"
#include "pages/theme_graphics.h"
#include "platform/cancellation.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "site/build_pictures.h"
#include "site/modern_pictures.h"
#include "site/picture_preflight.h"
#include "site/section_folder_name.h"
#include "site/section_staging.h"
#include "site/source_pictures_guard.h"
#include "site/staging_leftovers.h"

namespace pm {

void MakePreviewFolder(const PublishContext& context) {
    const auto preview = context.PreviewFolder();
    if (FolderExists(preview)) return;
    std::error_code ec;
    std::filesystem::create_directories(preview, ec);
    // The folder is looked for again, so that a call which reports no error but leaves no folder
    // fails here too; the reason is added only when there is one.
    if (ec || !FolderExists(preview))
        throw Error("Cannot create the preview folder " + preview.string() +
                    (ec ? ": " + ec.message() : std::string()));
}

void BuildAlbumIndex(PublishContext& context, const std::filesystem::path& folder) {
    // The index page links every section by its folder name.
    CheckSectionFolders(context.album);
    const Theme theme = context.SiteTheme(context.album.indexThemeName);
    // Takes the picture from the build's pool when there is one that has it, and otherwise makes
    // it here. The check for a stop comes first, so a cancelled run ends between two pictures.
    const auto makePicture = [&context](int width, const std::filesystem::path& source,
                                        const std::filesystem::path& dest) {
        context.StopIfCancelled();
        const PictureJob job{source, dest, width};
        if (!context.buildPictures || !context.buildPictures->Take(job)) GenerateThumbnail(width, source, dest);
    };
    // Outside Modern style, GenerateAlbumIndex gets the same picture maker and does the whole
    // work. The Modern branch makes the thumbnails, their doubles and the assets first and writes
    // the page last.
    if (!context.Modern()) {
        GenerateAlbumIndex(context.album, theme, folder, makePicture);
        return;
    }
    if (context.warn)
        for (const std::string& text : ModernContrastWarnings(theme)) context.warn(text);
    GenerateIndexPictures(context.album, theme, folder, makePicture);
    // The same sizes go to the jobs and to the page lines, so the page is worded from the plan its
    // doubles are made by.
    const std::vector<ModernPictureSizes> sizes = ModernIndexPictureSizes(context.album);
    // With false, doubles left by an earlier run are made again, since an index picture may have
    // been changed under the same file name.
    MakeModernPictures(context, ModernIndexJobs(context.album, folder, sizes), false);
    WriteModernAssets(folder);
    WritePageLines(folder / "index.html",
                   ModernAlbumIndexLines(context.album, theme, WordsFor(context.pageLanguage), sizes));
}

void BuildSectionPreview(PublishContext& context) {
    Section& section = context.CurrentSection();
    // This check comes before any folder is made, as the section's name becomes part of the path
    // that is cleared and written below.
    CheckSectionFolder(context.album, section);
    MakePreviewFolder(context);
    const auto folder = context.SectionPreviewFolder(section.name);
    MakeSectionFolder(folder);
    try {
        RemoveStagingLeftovers(section, folder);
        StageThumbnails(context, section, folder, false);
        context.StopIfCancelled();
        CopyThemeGraphics(context.SiteTheme(section.themeName), folder);
        StagePages(context, section, folder, false);
    } catch (const Cancelled&) {
        // A stop empties the half-built staging and is passed on, so the caller ends as well.
        // Other errors go through without this clearing.
        EmptyCancelledStaging(section, folder);
        throw;
    }
}

std::filesystem::path PreviewSection(PublishContext& context) {
    const std::string name = context.CurrentSection().name;
    // The null album means that no index pictures are checked, as this preview does not build the
    // index.
    RequireUsablePictures({{&context.CurrentSection()}, PictureUse::Preview, nullptr});
    RefuseStagingOverPictures(context, {&context.CurrentSection()}, false);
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
    CheckSectionFolders(context.album);
    // Every section and the index are checked before the first is built, so a fault in the last
    // section does not come to light after the others are written.
    RequireUsablePictures({AllSections(context.album), PictureUse::Preview, &context.album});
    RefuseStagingOverPictures(context, AllSections(context.album), true);
    Progress& progress = context.progress;
    const auto sectionCount = static_cast<int>(context.album.sections.size());
    progress.SetCaption("Previewing Album");
    progress.SetBarLabels("Current Section", "Album Preview", ProgressLayout::Full);
    progress.SetCurrentFileMaximum(sectionCount);
    progress.SetCurrentFilePosition(0);
    progress.Show();
    for (int s = 0; s < sectionCount; ++s) {
        context.StopIfCancelled();
        // BuildSectionPreview asks the context for the current section, so the selection must come
        // before it. The bar counts finished sections: with three it goes from 0 to 1, 2 and 3.
        context.SelectSection(s);
        progress.ShowStatus("Building Section... [" + context.CurrentSection().name + "]", "", "");
        BuildSectionPreview(context);
        progress.SetCurrentFilePosition(s + 1);
        progress.Repaint();
    }
    // The loop asks before each section, so a stop requested at the end of the last one is caught
    // here, before the index is begun.
    context.StopIfCancelled();
    progress.Close();
    // An album without sections never entered the loop, so the folder may still be missing here.
    MakePreviewFolder(context);
    BuildAlbumIndex(context, context.PreviewFolder());
    auto page = context.PreviewFolder() / "index.html";
    context.desktop.Open(page.string());
    return page;
}

std::filesystem::path PreviewIndex(PublishContext& context) {
    // The empty section list limits the check to the index pictures. The page still links every
    // section's folder, but no section is built here.
    RequireUsablePictures({{}, PictureUse::Preview, &context.album});
    RefuseStagingOverPictures(context, {}, true);
    MakePreviewFolder(context);
    BuildAlbumIndex(context, context.PreviewFolder());
    auto page = context.PreviewFolder() / "index.html";
    context.desktop.Open(page.string());
    return page;
}

}  // namespace pm
