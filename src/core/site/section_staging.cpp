/*
 * Fills a folder with a section's thumbnails and pages, and guards the steps around that. The
 * stale flag on the section links one run to the next: it is cleared when the thumbnails are made
 * and set again when a cancelled staging folder is emptied. Thumbnails and pages each reset the
 * same overall bar before they start.
 */
#include "site/section_staging.h"

#include <system_error>

#include "pages/modern_pages.h"
#include "pages/modern_theme_style.h"
#include "pages/section_page.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "site/modern_pictures.h"
#include "site/reduced_copies.h"
#include "site/section_thumbnails.h"
#include "site/source_pictures_guard.h"
#include "site/staging_folder.h"
#include "site/staging_leftovers.h"

namespace pm {

std::int64_t PictureBarMaximum(const Section& section) {
    const auto count = static_cast<std::int64_t>(section.pictures.size());
    // Positions count from 0, so 5 pictures give 4; an empty section gives 0 instead of -1.
    return count > 0 ? count - 1 : 0;
}

void MakeSectionFolder(const std::filesystem::path& folder) {
    if (FolderExists(folder)) return;
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    // Looks at the disk again, so a call that reports no error but leaves no folder still fails,
    // with a message that gives no reason.
    if (ec || !FolderExists(folder)) {
        throw Error("Cannot create the folder " + folder.string() + (ec ? ": " + ec.message() : std::string()));
    }
}

bool IsInsidePreviewFolder(const PublishContext& context, const std::filesystem::path& folder) {
    std::error_code ec;
    // Resolves links and ".." steps, even when the last folders do not exist yet, so that the two
    // paths can be compared step by step.
    const auto preview = std::filesystem::weakly_canonical(context.PreviewFolder(), ec);
    if (ec) return false;
    const auto inner = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    auto p = preview.begin();
    auto f = inner.begin();
    // Compares whole path steps, not text: for a preview folder /a/prev, /a/prev/x passes, while
    // /a/prev2 fails at its last step.
    for (; p != preview.end(); ++p, ++f) {
        if (f == inner.end() || *p != *f) return false;
    }
    // The preview folder itself has no step left here, so it does not count as inside.
    return f != inner.end();
}

void RefuseStagingOverPictures(const PublishContext& context, const std::vector<const Section*>& sections, bool index) {
    std::vector<std::filesystem::path> files;
    for (const Section* section : sections) {
        const auto folder = context.SectionPreviewFolder(section->name);
        for (auto& file : SectionBuildFiles(*section, folder, false, context.album.pageStyle))
            files.push_back(std::move(file));
        for (auto& file : StagingLeftovers(*section, folder)) files.push_back(std::move(file));
    }
    if (index) {
        for (auto& file : IndexBuildFiles(context.album, context.PreviewFolder())) files.push_back(std::move(file));
    }
    RefuseWritingOverPictures(context.album, files);
}

void StageThumbnails(PublishContext& context, Section& section, const std::filesystem::path& folder,
                     bool emptyFolderFirst, ReducedCopies* reducedCopies) {
    Progress& progress = context.progress;
    progress.SetFileText("Generating Thumbnail images...");
    progress.SetOverallMaximum(PictureBarMaximum(section));
    progress.SetOverallPosition(0);
    progress.Repaint();
    // Kept in a local because the flag is cleared below, while the Modern pictures still need to
    // know whether the thumbnails were made afresh.
    const bool stale = section.thumbnailsStale;
    if (stale) {
        MakeSectionThumbnails(context, section, folder, emptyFolderFirst ? OtherFiles::Delete : OtherFiles::Keep,
                              reducedCopies);
        // An exception above skips this line, so the section stays stale and the next run tries
        // again.
        section.thumbnailsStale = false;
    }
    // Does nothing when the thumbnail step has already started the copies; needed when the
    // thumbnails were not stale or came ready from the build.
    if (reducedCopies) reducedCopies->Start();
    // Current thumbnails may come from a Classic build, which made none of these.
    if (context.Modern())
        MakeModernPictures(context, ModernPictureJobs(section, folder, ModernPictureSizesOf(section)), !stale);
}

void EmptyCancelledStaging(Section& section, const std::filesystem::path& folder) {
    DeletePlainFiles(folder);
    // Without this the next run would take the deleted thumbnails for current and not make them.
    section.thumbnailsStale = true;
}

void StagePages(PublishContext& context, const Section& section, const std::filesystem::path& folder, bool siteLinks) {
    Progress& progress = context.progress;
    progress.SetFileText("Generating pages...");
    progress.SetOverallMaximum(PictureBarMaximum(section));
    progress.SetOverallPosition(0);
    progress.Repaint();
    const Theme theme = context.SiteTheme(section.themeName);
    if (context.Modern()) {
        if (context.warn)
            for (const std::string& text : ModernContrastWarnings(theme)) context.warn(text);
        const std::vector<ModernPicture> pictures = ModernPicturesOf(section, siteLinks);
        GenerateModernSectionPages(
            ModernSectionSource{section, theme, context.album.homeLink, WordsFor(context.pageLanguage), pictures},
            folder);
        return;
    }
    GenerateSectionPages(SectionPageSource{section, theme, context.album.homeLink}, folder, siteLinks);
}

}  // namespace pm
