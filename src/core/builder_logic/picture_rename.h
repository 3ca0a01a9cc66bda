#pragma once
// Giving a section's picture files systematic names: stem + "_" + the position padded with
// zeros + ".jpg", each file kept in its folder, one numbering across the whole section.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pm {

class AlbumEditor;
class CancelFlag;
class Progress;

struct RenameRequest {
    std::string stem;
    int digits = 2;  // 2 to 6
};

// The digits the wizard starts with: 2 below 100 pictures, else as many as the count has
// (100 to 999: 3), at most 6.
int InitialDigits(int pictureCount);

// The example line: stem + "_" + PadLeft(digits, "0", "19") + ".jpg".
std::string RenameExample(const RenameRequest& request);

// Why stem cannot start the new names, or empty when it can: it must be one file name
// (no "/", no control character, not "." or "..") and leave names short enough.
std::string StemProblem(const std::string& stem, int digits);

// The new path of the picture at index: its folder (up to the last "/") + stem + "_" +
// PadLeft(digits, "0", index) + ".jpg".
std::string RenamedPath(const std::string& old, const RenameRequest& request, int index);

struct RenameOutcome {
    std::vector<std::string> pictures;  // the entries, in the same order
    std::string itemForIndex;           // follows its file when that was renamed
    int renamed = 0;
};

// Renames each picture in list order with rename, showing each step in progress; a file
// that cannot be renamed keeps its old entry and the work goes on. outcome starts as the
// old list and an entry changes only once its file has the new name, so that whenever the
// work stops (cancel, requested between files, ends it with Cancelled; an error with what
// it threw) outcome lists the files as they are named on disk.
using FileRenamer = std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;
void RenamePicturesInto(RenameOutcome& outcome, const std::vector<std::string>& pictures,
                        const std::string& itemForIndex, const RenameRequest& request, Progress& progress,
                        const FileRenamer& rename, const CancelFlag* cancel = nullptr);
RenameOutcome RenamePictures(const std::vector<std::string>& pictures, const std::string& itemForIndex,
                             const RenameRequest& request, Progress& progress, const FileRenamer& rename);

// The Rename command in three steps, for a window that renames on a worker thread: the
// first and the last touch the editor and belong to its thread, the middle one only the
// files and the progress.
struct SectionRename {
    int sectionIndex = -1;
    RenameRequest request;
    std::vector<std::string> pictures;  // as the section listed them before
    std::string itemForIndex;
    RenameOutcome outcome;  // the entries as the files are named now
};

// Commits the views and takes the current section's list; nothing without a current
// section.
std::optional<SectionRename> BeginSectionRename(AlbumEditor& editor, const RenameRequest& request);
// Renames the files, never replacing one, and closes the progress window when all are
// done; stops with Cancelled before the next file once cancel is requested.
void RenameSectionFiles(SectionRename& rename, Progress& progress, const CancelFlag* cancel,
                        const FileRenamer& renamer);
// However the renaming ended: puts the entries as the files are now named into the section
// and its views, and marks the album modified.
void ApplySectionRename(AlbumEditor& editor, const SectionRename& rename);

// What the status bar says once the renaming has ended: "3 pictures renamed", or, when
// some files kept their names, "2 of 3 pictures renamed; the others keep their names".
std::string RenamedText(const SectionRename& rename);

// The Rename command on the current section of editor: commits the views, renames without
// replacing any file, puts the new paths into the section and its views, and marks the
// album modified. Nothing without a current section.
void RenameCurrentSectionPictures(AlbumEditor& editor, const RenameRequest& request, Progress& progress);

}  // namespace pm
