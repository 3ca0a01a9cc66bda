/*
 * Renames a section's picture files and keeps the album's entries in step with the disk. The work
 * runs in three stages: BeginSectionRename copies the section's list out of the editor,
 * RenameSectionFiles works on that copy alone, and ApplySectionRename writes the result back.
 * SectionRename carries the state between them, and its outcome is updated after each file, so it
 * can be applied even after a stop halfway. RenameCurrentSectionPictures runs all three in a row.
 */
#include "builder_logic/picture_rename.h"

#include <climits>

#include "builder_logic/album_editing.h"
#include "platform/cancellation.h"
#include "platform/progress.h"
#include "platform/rename_no_replace.h"
#include "platform/text_format.h"

namespace pm {

int InitialDigits(int pictureCount) {
    if (pictureCount < 100) return 2;
    // A count of 100 gives 3 and 1000 gives 4.
    return std::min(6, static_cast<int>(IntText(pictureCount).size()));
}

std::string RenameExample(const RenameRequest& request) {
    return request.stem + "_" + PadLeft(request.digits, "0", "19") + ".jpg";
}

std::string StemProblem(const std::string& stem, int digits) {
    if (stem.empty()) return "Type the stem of the new names.";
    if (stem == "." || stem == "..") return "The stem cannot be \".\" or \"..\".";
    if (stem.find('/') != std::string::npos) return "The stem cannot hold \"/\": it names files, not folders.";
    // The cast matters where char is signed: the bytes of a non-ASCII letter would be negative,
    // fall below 0x20 and be refused as control characters.
    for (const char c : stem)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "The stem cannot hold control characters.";
    // The longest new name: stem, "_", the widest number, ".jpg".
    if (stem.size() + 1 + static_cast<std::size_t>(std::max(digits, 6)) + 4 > NAME_MAX)
        return "The stem is too long for a file name.";
    return {};
}

std::string RenamedPath(const std::string& old, const RenameRequest& request, int index) {
    // The slash stays with the folder part, and a path without one gets no folder. "/a/b/x.jpg"
    // with stem "trip", 3 digits and index 7 becomes "/a/b/trip_007.jpg".
    const std::size_t slash = old.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : old.substr(0, slash + 1);
    return folder + request.stem + "_" + PadLeft(request.digits, "0", IntText(index)) + ".jpg";
}

void RenamePicturesInto(RenameOutcome& outcome, const std::vector<std::string>& pictures,
                        const std::string& itemForIndex, const RenameRequest& request, Progress& progress,
                        const FileRenamer& rename, const CancelFlag* cancel) {
    // Starts from the old names, so the outcome is right even if the first step throws. pictures
    // must not be outcome.pictures itself: old refers into it below and has to keep the former
    // name after the entry changes.
    outcome = RenameOutcome{.pictures = pictures, .itemForIndex = itemForIndex, .renamed = 0};
    const int count = static_cast<int>(pictures.size());
    progress.SetBarLabels("Current Process", "", ProgressLayout::Compact);
    progress.SetCaption("Renaming Files.....");
    progress.SetOverallPosition(0);
    progress.SetOverallMaximum(count - 1);
    progress.Show();
    for (int i = 0; i < count; ++i) {
        // Checked before a file is touched, never between a rename and its entry, so a cancelled
        // outcome still matches the disk.
        if (cancel && cancel->Requested()) throw Cancelled();
        const std::string& old = pictures[static_cast<std::size_t>(i)];
        const std::string renamed = RenamedPath(old, request, i);
        progress.ShowStatus("Renaming Files", old, renamed);
        if (rename(old, renamed)) {
            outcome.pictures[static_cast<std::size_t>(i)] = renamed;
            ++outcome.renamed;
            // The index picture is matched by its exact path. If its file could not be renamed, it
            // keeps the old path like the entry does.
            if (outcome.itemForIndex == old) outcome.itemForIndex = renamed;
        }
        progress.SetOverallPosition(i + 1);
        progress.Repaint();
    }
}

RenameOutcome RenamePictures(const std::vector<std::string>& pictures, const std::string& itemForIndex,
                             const RenameRequest& request, Progress& progress, const FileRenamer& rename) {
    RenameOutcome outcome;
    RenamePicturesInto(outcome, pictures, itemForIndex, request, progress, rename);
    return outcome;
}

std::optional<SectionRename> BeginSectionRename(AlbumEditor& editor, const RenameRequest& request) {
    const int index = editor.CurrentSectionIndex();
    if (!editor.HasAlbum() || index < 0 || editor.CurrentNode() != TreeNode::Section) return std::nullopt;
    // Has to come before the copies below are taken, or edits still held only in the views would
    // be missing from them.
    editor.PreserveCurrentData();
    const Section& section = editor.EditedAlbum().sections.at(static_cast<std::size_t>(index));
    return SectionRename{.sectionIndex = index,
                         .request = request,
                         .pictures = section.pictures,
                         .itemForIndex = section.itemForIndex,
                         .outcome = {.pictures = section.pictures, .itemForIndex = section.itemForIndex, .renamed = 0}};
}

void RenameSectionFiles(SectionRename& rename, Progress& progress, const CancelFlag* cancel,
                        const FileRenamer& renamer) {
    RenamePicturesInto(rename.outcome, rename.pictures, rename.itemForIndex, rename.request, progress, renamer, cancel);
    // Reached only when the loop ends normally. After Cancelled or another exception, closing the
    // window is left to the caller, as RenameCurrentSectionPictures does.
    progress.Close();
}

void ApplySectionRename(AlbumEditor& editor, const SectionRename& rename) {
    std::vector<Section>& sections = editor.EditedAlbum().sections;
    // The index was taken before the renaming began, so it is checked again against the sections
    // the album has now.
    if (rename.sectionIndex < 0 || static_cast<std::size_t>(rename.sectionIndex) >= sections.size()) return;
    Section& section = sections[static_cast<std::size_t>(rename.sectionIndex)];
    // Remembered here and put back after RebuildViews, so that whatever the rebuild does to the
    // flag, a mere change of names does not make the thumbnails count as outdated.
    const bool staleBefore = section.thumbnailsStale;
    section.pictures = rename.outcome.pictures;
    section.itemForIndex = rename.outcome.itemForIndex;
    // The views show the section again; the thumbnails follow the positions, which stay.
    editor.views.pictures = section.pictures;
    // The views get the new paths before RebuildViews runs, so no old path is left in them that
    // could find its way back into the section.
    editor.views.itemForIndex = section.itemForIndex;
    editor.RebuildViews(rename.sectionIndex);
    section.thumbnailsStale = staleBefore;
    AlbumNeedsSaving(editor.EditedAlbum());
}

void RenameCurrentSectionPictures(AlbumEditor& editor, const RenameRequest& request, Progress& progress) {
    std::optional<SectionRename> rename = BeginSectionRename(editor, request);
    if (!rename) return;
    try {
        // No cancel flag is passed, so this form cannot be cancelled through one. RenameNoReplace
        // is the renamer, so a name already in use makes that picture keep its old one.
        RenameSectionFiles(*rename, progress, nullptr, RenameNoReplace);
    } catch (...) {
        // The files renamed so far keep their new names: the section says so.
        progress.Close();
        ApplySectionRename(editor, *rename);
        // Passed on only after the entries are applied, so the caller learns of the error while
        // the album already lists the files as they are now named.
        throw;
    }
    ApplySectionRename(editor, *rename);
}

std::string RenamedText(const SectionRename& rename) {
    const int renamed = rename.outcome.renamed;
    // Counted from the list as it was before, which has the same length as the outcome. One
    // failure among three gives "2 of 3 pictures renamed; the others keep their names".
    const int total = static_cast<int>(rename.pictures.size());
    const std::string pictures = total == 1 ? " picture" : " pictures";
    if (renamed == total) return IntText(renamed) + pictures + " renamed";
    return IntText(renamed) + " of " + IntText(total) + pictures + " renamed; the others keep their names";
}

}  // namespace pm
