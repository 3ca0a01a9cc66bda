/*
 * Edits the open album through a working copy of the current section, held in views, which is
 * committed to the model later. PreserveCurrentData writes views into the current section;
 * RebuildViews commits and then loads another one, and SelectNode wraps both steps for a tree
 * click. Changes to the picture list end in RefreshPictureViews, which measures the files again
 * and lets NotePicturesChanged recompute the figures. Pictures and captions are parallel lists, so
 * an edit of one must keep the other in step. Album-wide and online settings bypass the working
 * copy and go straight into album_.
 */
#include "builder_logic/album_editing.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "album/online_settings.h"
#include "builder_logic/date_taken_order.h"
#include "builder_logic/photo_captions.h"
#include "builder_logic/picture_drop.h"
#include "images/picture_checks.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/shipped_files.h"
#include "platform/text_codec.h"
#include "platform/text_format.h"
#include "site/section_folder_name.h"

namespace pm {

namespace {

// The size test comes first because std::equal reads as many bytes from b as a has. The lambda
// takes unsigned char since std::tolower is undefined for negative char values, which bytes above
// 127 can be.
bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

// Checks every character before converting, because strtoll alone would accept "12abc" as 12. "
// -5" gives -5, while an empty text, "-" alone and "12 " with a trailing blank all throw.
int IntegerFromText(const std::string& text) {
    // Blanks before the number are allowed, as the edit's conversion always allowed them.
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    const std::string number = text.substr(start);
    bool valid = !number.empty();
    std::size_t digitsFrom = (valid && (number[0] == '-' || number[0] == '+')) ? 1 : 0;
    // Catches a sign with no digit after it: for "-" digitsFrom is 1 and the size is 1.
    if (digitsFrom >= number.size()) valid = false;
    for (std::size_t i = digitsFrom; valid && i < number.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(number[i]))) valid = false;
    long long value = 0;
    if (valid) {
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // otherwise reject a good number. The range test then catches values that fit long long
        // but not int, such as 3000000000 with a 32-bit int.
        errno = 0;
        value = std::strtoll(number.c_str(), nullptr, 10);
        if (errno == ERANGE || value < INT_MIN || value > INT_MAX) valid = false;
    }
    if (!valid) throw Error("'" + text + "' is not a valid integer value");
    return static_cast<int>(value);
}

// Both previews start on their placeholders, so the views have a picture to show before any
// section is loaded.
AlbumEditor::AlbumEditor(EditingHost& host, const Clock& clock) : host_(host), clock_(clock) {
    views.picturePreview = NoImagePath();
    views.indexPreview = NoIndexImagePath();
}

std::filesystem::path AlbumEditor::NoImagePath() { return ShippedPath(kNoImagePicture); }
std::filesystem::path AlbumEditor::NoIndexImagePath() { return ShippedPath(kNoIndexImagePicture); }
std::filesystem::path AlbumEditor::ImageNotFoundPath() { return ShippedPath(kImageNotFoundPicture); }

// Any index outside the catalogue, including the -1 that stands for no selection, gives an empty
// name instead of an out-of-range access.
std::string AlbumEditor::ThemeNameAt(int index) const {
    return index >= 0 && index < themes_.ThemeCount() ? themes_.ThemeAt(index).name : std::string();
}

void AlbumEditor::ThemesRescanned(ThemeCatalogue themes) {
    // Both names have to be read before themes_ is replaced, since the two indexes are positions
    // in the old catalogue. A theme at index 2 may stand at index 4 after the rescan.
    const std::string sectionTheme = ThemeNameAt(views.themeIndex);
    const std::string indexTheme = ThemeNameAt(indexThemeIndex);
    themes_ = std::move(themes);
    auto firstEqual = [this](const std::string& wanted) {
        // No theme was selected before, so none is selected now; searching for an empty name would
        // be pointless.
        if (wanted.empty()) return -1;
        for (int i = 0; i < themes_.ThemeCount(); ++i)
            if (EqualIgnoringCase(themes_.ThemeAt(i).name, wanted)) return i;
        return -1;
    };
    views.themeIndex = firstEqual(sectionTheme);
    indexThemeIndex = firstEqual(indexTheme);
}

// The commit step: whatever the views hold overwrites the current section, so the views must
// belong to that section whenever this runs. File size and the stale-thumbnails flag are not among
// the views and are kept in the section directly.
void AlbumEditor::PreserveCurrentData() {
    Section* s = album_.Current();
    if (!s) return;
    s->caption = views.caption;
    s->description = views.description;
    s->itemForIndex = views.itemForIndex;
    s->thumbnailsPerPage = views.thumbnailsPerPage;
    s->thumbnailsAcrossPage = views.thumbnailsAcrossPage;
    s->thumbnailWidth = views.thumbnailWidth;
    s->thumbnailsOnly = views.thumbnailsOnly;
    // The section keeps its theme by name because catalogue indexes shift when themes are
    // rescanned.
    s->themeName = ThemeNameAt(views.themeIndex);
    s->resizeImages = views.resizeImages;
    s->resizeWidth = IntegerFromText(views.resizeWidth);
    s->resizeHeight = IntegerFromText(views.resizeHeight);
    s->showPageHeader = views.showPageHeader;
    s->pageHeaderText = views.pageHeaderText;
    s->showPageFooter = views.showPageFooter;
    s->pageFooterText = views.pageFooterText;
    s->lastTab = views.shownTab;
    s->pictures = views.pictures;
    s->pictureCaptions = views.pictureCaptions;
    s->metaTags = views.metaTags;
}

void AlbumEditor::RebuildViews(int index) {
    // The commit must come before currentSection changes; the other way round, the old section's
    // views would be written over the section about to be loaded.
    PreserveCurrentData();
    album_.currentSection = index;
    node_ = TreeNode::Section;
    Section& s = album_.sections.at(static_cast<std::size_t>(index));
    views.pictures = s.pictures;
    views.pictureCaptions = s.pictureCaptions;
    // Pads missing captions with empty ones, or drops surplus ones, so that caption i belongs to
    // picture i.
    views.pictureCaptions.resize(views.pictures.size());
    // The highlight is an index into the list just replaced, so it is cleared, together with the
    // button that acts on the highlighted picture. Reselecting the same section clears it too.
    views.highlightedPicture = -1;
    views.indexImageButtonEnabled = false;
    views.metaTags = s.metaTags;
    views.highlightedMetaTag = -1;
    views.caption = s.caption;
    views.description = s.description;
    views.itemForIndex = s.itemForIndex;
    views.themeIndex = themes_.Empty() ? -1 : themes_.SetThemeDropDownTo(s.themeName);
    // Stored numbers outside the allowed ranges are brought into range here, and the next commit
    // writes the clamped values back to the section.
    views.thumbnailsPerPage = kThumbnailsPerPageRange.Clamp(s.thumbnailsPerPage);
    views.thumbnailsAcrossPage = kThumbnailsAcrossRange.Clamp(s.thumbnailsAcrossPage);
    views.thumbnailWidth = kThumbnailWidthRange.Clamp(s.thumbnailWidth);
    views.thumbnailsOnly = s.thumbnailsOnly;
    views.resizeImages = s.resizeImages;
    views.showPageHeader = s.showPageHeader;
    views.showPageFooter = s.showPageFooter;
    views.resizeWidth = IntText(s.resizeWidth);
    views.resizeHeight = IntText(s.resizeHeight);
    views.pageHeaderText = s.pageHeaderText;
    views.pageFooterText = s.pageFooterText;
    views.shownTab = s.lastTab;
    views.indexPreview = !s.itemForIndex.empty() && FileExists(s.itemForIndex) ? std::filesystem::path(s.itemForIndex)
                                                                               : NoIndexImagePath();
    views.picturePreview = NoImagePath();
    // Runs last because it computes its figures from the pictures and thumbnail settings loaded
    // above. It also marks the album modified, which SelectNode undoes.
    NotePicturesChanged();
}

void AlbumEditor::SelectNode(int index) {
    if (!hasAlbum_) return;
    // Loading a section passes through NotePicturesChanged, which marks the album modified. The
    // flag is saved here and put back at the end, so that merely clicking a node does not make an
    // album look changed.
    const bool wasModified = album_.modified;
    if (index < 0) {
        // Commits while the section is still current, as nothing is stored once currentSection is
        // -1. If a size text makes the commit throw, here or in RebuildViews, neither
        // currentSection nor node_ has changed yet and the old section stays current.
        PreserveCurrentData();
        album_.currentSection = -1;
        node_ = TreeNode::Root;
        switches.sectionCommandsOn = false;
        switches.tabState = TabState::AlbumRoot;
    } else {
        RebuildViews(index);
        switches.sectionCommandsOn = true;
        switches.tabState = TabState::Section;
    }
    album_.modified = wasModified;
}

void AlbumEditor::ReselectCurrentNode() {
    if (node_ == TreeNode::Root)
        SelectNode(-1);
    else if (node_ == TreeNode::Section && album_.Current())
        SelectNode(album_.currentSection);
}

// Rebuilds the whole list so that fault i belongs to picture i after any insertion, removal or
// move.
void AlbumEditor::MarkPictures() {
    views.pictureFaults.clear();
    views.pictureFaults.reserve(views.pictures.size());
    for (const std::string& path : views.pictures)
        views.pictureFaults.push_back(PictureFaultText(path, pictureChecks_.Check(path)));
}

void AlbumEditor::NotePicturesChanged() {
    views.imagesCount = static_cast<int>(views.pictures.size());
    MarkPictures();
    if (Section* s = album_.Current()) {
        // A size of 0 is taken as not measured yet, so the files are measured only then. Any other
        // value is shown as it stands, which is why RefreshPictureViews renews it before calling
        // here.
        if (s->fileSize == 0) {
            Section listed;
            listed.pictures = views.pictures;
            GetSizeOfFiles(listed);
            s->fileSize = listed.fileSize;
        }
        views.sizeText = SizeText(s->fileSize);
    } else {
        views.sizeText = SizeText(0);
    }
    // The figures are computed from a temporary section filled from the views, because the model's
    // section may lag behind them until the next commit.
    Section shown;
    shown.pictures = views.pictures;
    shown.thumbnailsPerPage = views.thumbnailsPerPage;
    shown.thumbnailsAcrossPage = views.thumbnailsAcrossPage;
    shown.thumbnailWidth = views.thumbnailWidth;
    if (views.thumbnailsPerPage >= 1) views.pagesCount = PageCount(shown);
    views.rowWidth = ThumbnailRowWidth(shown);
    if (hasAlbum_) AlbumNeedsSaving(album_);
}

// Only sets a flag on the current section; the thumbnails themselves are not touched here.
void AlbumEditor::InvalidateThumbnailCache() {
    if (Section* s = album_.Current()) s->thumbnailsStale = true;
}

// Puts the section views back to a new section's defaults. The meta tags and the shown tab are
// left alone, and AddNamedSection carries both over into the section it makes.
void AlbumEditor::ResetSectionViews() {
    views.pictures.clear();
    views.pictureCaptions.clear();
    views.pictureFaults.clear();
    views.highlightedPicture = -1;
    views.indexImageButtonEnabled = false;
    views.picturePreview = NoImagePath();
    views.indexPreview = NoIndexImagePath();
    views.themeIndex = themes_.Empty() ? -1 : 0;
    views.thumbnailsPerPage = kNewThumbnailsPerPage;
    views.thumbnailsAcrossPage = kNewThumbnailsAcross;
    views.thumbnailWidth = kNewThumbnailWidth;
    views.caption.clear();
    views.description.clear();
    views.itemForIndex.clear();
    views.thumbnailsOnly = views.resizeImages = views.showPageHeader = views.showPageFooter = false;
    views.pageHeaderText = views.pageFooterText = kNewPageText;
    views.resizeWidth = IntText(kNewResizeWidth);
    views.resizeHeight = IntText(kNewResizeHeight);
}

std::string NewSectionNameRefusal(const std::vector<std::string>& takenNames, const std::string& name) {
    // Two sections of one name would be built into one folder (also on a server that
    // ignores case).
    for (const std::string& other : takenNames) {
        if (SameFolderName(other, name))
            return "The album already has a section called \"" + other + "\". Choose another name.";
    }
    return {};
}

// The name check is handed to the host so that it can refuse a name while asking. The lambda holds
// taken by reference, so the host must not keep it beyond the call.
void AlbumEditor::AddSection() {
    if (!hasAlbum_) return;
    std::vector<std::string> taken;
    for (const Section& s : album_.sections) taken.push_back(s.name);
    const std::string name =
        host_.AskNewSectionName([&taken](const std::string& typed) { return NewSectionNameRefusal(taken, typed); });
    if (name.empty()) return;
    // Checked again here, since nothing forces the host to have used the check it was given.
    if (const std::string refusal = NewSectionNameRefusal(taken, name); !refusal.empty()) {
        host_.Inform(refusal);
        return;
    }
    if (!AddNamedSection(name)) return;
    if (host_.TipsWanted()) host_.ShowTip(kTipAdd, TipOccasion::SectionAdded);
}

bool AlbumEditor::AddNamedSection(const std::string& name) {
    if (!hasAlbum_ || name.empty()) return false;
    for (const Section& other : album_.sections)
        if (SameFolderName(other.name, name)) return false;
    // Saves the section being left before the reset below wipes its views.
    if (album_.Current()) PreserveCurrentData();
    // Must run before the new section becomes current. SelectNode commits the views first, and by
    // then they go into the new section; without the reset it would receive the previous section's
    // pictures, captions and texts.
    ResetSectionViews();
    album_.sections.push_back(pm::NewSection(name, ThemeNameAt(views.themeIndex), views.metaTags, clock_));
    album_.currentSection = SectionCount() - 1;
    node_ = TreeNode::Section;
    SelectNode(album_.currentSection);
    switches.tabState = TabState::Section;
    AlbumNeedsSaving(album_);
    return true;
}

void AlbumEditor::DeleteSection() {
    Section* s = album_.Current();
    if (!s) return;
    // The name is read from s before the erase, after which the pointer no longer refers to this
    // section.
    if (!host_.Confirm("Delete this section, " + s->name + " ?\n\nAre you sure?")) return;
    album_.sections.erase(album_.sections.begin() + album_.currentSection);
    // The views still hold the deleted section's data. With no section current, the next commit
    // stores nothing; had the index stayed at 1 after deleting section 1 of three, that data would
    // overwrite the section that moved into its place.
    album_.currentSection = -1;
    node_ = TreeNode::None;
    AlbumNeedsSaving(album_);
}

// The closing step after the picture list changes. It measures the files regardless of the stored
// size, because NotePicturesChanged would keep showing an old total that is not 0.
void AlbumEditor::RefreshPictureViews() {
    InvalidateThumbnailCache();
    if (Section* s = album_.Current()) {
        Section listed;
        listed.pictures = views.pictures;
        GetSizeOfFiles(listed);
        s->fileSize = listed.fileSize;
    }
    NotePicturesChanged();
    if (hasAlbum_) AlbumNeedsSaving(album_);
}

void AlbumEditor::AppendStorablePictures(const std::vector<std::string>& paths) {
    const StorablePictures split = SplitStorablePictures(paths);
    for (const std::string& path : split.accepted) pictureChecks_.Forget(path);  // read again as added
    AppendPictures(split.accepted);
    if (split.refused.empty()) return;
    std::string message;
    for (const std::string& path : split.refused)
        message += (message.empty() ? "" : "\n") + NotAddedPictureMessage(path);
    // One message names all refused paths, a line break between them, after the accepted pictures
    // have been appended.
    host_.Inform(message);
}

void AlbumEditor::AppendPictures(const std::vector<std::string>& paths) {
    const std::vector<std::string> captions = CaptionsFromPhotos(paths);
    // Captions are padded to the old picture count before either list grows. With 3 pictures and 1
    // caption, the first new caption then lands at index 3, beside its picture, and not at index
    // 1.
    views.pictureCaptions.resize(views.pictures.size());
    views.pictures.insert(views.pictures.end(), paths.begin(), paths.end());
    views.pictureCaptions.insert(views.pictureCaptions.end(), captions.begin(), captions.end());
}

void AlbumEditor::AddPictures() {
    if (!hasAlbum_) return;
    const std::vector<std::string> chosen = host_.ChoosePictures();
    // An empty choice counts as a cancelled dialog: nothing is refreshed and the album is not
    // marked modified.
    if (chosen.empty()) return;
    AppendStorablePictures(chosen);
    RefreshPictureViews();
    if (host_.TipsWanted()) host_.ShowTip(kTipAddedImages, TipOccasion::PicturesAdded);
}

void AlbumEditor::AddFolder() {
    if (!hasAlbum_) return;
    const std::string folder = host_.ChooseFolder();
    if (folder.empty()) return;
    AddFolderPictures(folder);
}

void AlbumEditor::AddFolderPictures(const std::filesystem::path& folder) {
    AppendStorablePictures(FindJpegFiles(folder));
    RefreshPictureViews();
    if (host_.TipsWanted()) host_.ShowTip(kTipAddedImages, TipOccasion::PicturesAdded);
}

void AlbumEditor::AddDroppedPictures(const std::vector<std::filesystem::path>& paths) {
    if (!hasAlbum_ || !IsPictureDrop(paths)) return;
    AppendStorablePictures(DroppedPictures(paths));
    RefreshPictureViews();
    if (const auto leftOut = DroppedNonPictures(paths); !leftOut.empty())
        host_.ShowStatus(NonPicturesLeftOutText(leftOut));
    if (host_.TipsWanted()) host_.ShowTip(kTipAddedImages, TipOccasion::PicturesAdded);
}

void AlbumEditor::AddChosenPictures(const std::vector<std::string>& paths) {
    if (!hasAlbum_ || paths.empty()) return;
    AppendPictures(paths);
    RefreshPictureViews();
}

void AlbumEditor::RemovePicture() {
    const int i = views.highlightedPicture;
    if (i < 0 || i >= static_cast<int>(views.pictures.size())) return;
    views.pictures.erase(views.pictures.begin() + i);
    // The caption list may be shorter than the picture list, in which case this picture has no
    // caption to erase.
    if (i < static_cast<int>(views.pictureCaptions.size()))
        views.pictureCaptions.erase(views.pictureCaptions.begin() + i);
    // The same index would now mean the following picture, or lie past the end.
    views.highlightedPicture = -1;
    views.indexImageButtonEnabled = false;
    RefreshPictureViews();
}

void AlbumEditor::RemoveAllPictures() {
    if (!hasAlbum_) return;
    if (!host_.Confirm("Are you sure you want to remove all of the images from this section?")) return;
    views.pictures.clear();
    views.pictureCaptions.clear();
    views.highlightedPicture = -1;
    views.indexImageButtonEnabled = false;
    RefreshPictureViews();
}

// Erasing first and then inserting at to works in both directions, because to is the final
// position. Moving B down in A, B, C, D has from 1 and to 2: the erase leaves A, C, D and the
// insert gives A, C, B, D.
void AlbumEditor::MovePicture(int delta) {
    const int from = views.highlightedPicture;
    const int to = from + delta;
    const int count = static_cast<int>(views.pictures.size());
    if (from < 0 || from >= count || to < 0 || to >= count || delta == 0) return;
    const std::string moved = views.pictures[static_cast<std::size_t>(from)];
    views.pictures.erase(views.pictures.begin() + from);
    views.pictures.insert(views.pictures.begin() + to, moved);
    // Padding makes sure that from is a valid index into the captions, which then make the same
    // move.
    views.pictureCaptions.resize(views.pictures.size());
    const std::string caption = views.pictureCaptions[static_cast<std::size_t>(from)];
    views.pictureCaptions.erase(views.pictureCaptions.begin() + from);
    views.pictureCaptions.insert(views.pictureCaptions.begin() + to, caption);
    views.highlightedPicture = to;
    // The thumbnails are named by position, so every one may now show another picture.
    RefreshPictureViews();
}

void AlbumEditor::SortPicturesByDateTaken() {
    if (!hasAlbum_ || !album_.Current() || views.pictures.empty()) return;
    // The pm:: is needed because the member of the same name hides the free function. The result
    // lists, for each new position, the old index of the picture now there.
    const std::vector<std::size_t> order = pm::SortPicturesByDateTaken(views.pictures, views.pictureCaptions);
    if (std::is_sorted(order.begin(), order.end())) return;  // in order already: nothing to save
    if (views.highlightedPicture >= 0) {
        // Looks up where the old index went. With the order 2, 0, 1, a highlight on old index 0 is
        // found at position 1, which becomes the new highlight.
        const auto highlighted =
            std::find(order.begin(), order.end(), static_cast<std::size_t>(views.highlightedPicture));
        views.highlightedPicture = static_cast<int>(highlighted - order.begin());
    }
    // The thumbnails are named by position, so every one may now show another picture.
    RefreshPictureViews();
}

void AlbumEditor::HighlightPicture(int index) {
    if (index < 0 || index >= static_cast<int>(views.pictures.size())) return;
    views.highlightedPicture = index;
    const std::string& path = views.pictures[static_cast<std::size_t>(index)];
    // A picture whose file is missing can still be highlighted, so that it can be moved, captioned
    // or removed; only its preview is replaced.
    views.picturePreview = FileExists(path) ? std::filesystem::path(path) : ImageNotFoundPath();
    views.indexImageButtonEnabled = true;
}

void AlbumEditor::SetIndexPictureFromList() {
    const int i = views.highlightedPicture;
    if (!hasAlbum_ || i < 0 || i >= static_cast<int>(views.pictures.size())) return;
    views.itemForIndex = views.pictures[static_cast<std::size_t>(i)];
    // A picture whose file is gone cannot be shown; its placeholder says so.
    views.indexPreview =
        FileExists(views.itemForIndex) ? std::filesystem::path(views.itemForIndex) : ImageNotFoundPath();
    AlbumNeedsSaving(album_);
}

void AlbumEditor::ChooseIndexPictureFile() {
    if (!hasAlbum_) return;
    const std::string chosen = host_.ChooseIndexPicture();
    if (chosen.empty()) return;
    // The index picture follows the same rule as the picture list: a path that is not UTF-8 text
    // is refused with a message, and the previous choice stays.
    if (!IsValidUtf8(chosen)) {
        host_.Inform(NotTakenPictureMessage(chosen));
        return;
    }
    views.itemForIndex = chosen;
    AlbumNeedsSaving(album_);
}

void AlbumEditor::AddMetaTag() {
    if (!hasAlbum_) return;
    const MetaTag tag = host_.AskMetaTag();
    if (tag.name.empty()) return;
    // The tag is kept as a finished line of HTML in the views and reaches the section with the
    // next commit.
    views.metaTags.push_back("<meta name=\"" + tag.name + "\" content=\"" + tag.content + "\">");
}

void AlbumEditor::RemoveMetaTag() {
    const int i = views.highlightedMetaTag;
    if (i >= 0 && i < static_cast<int>(views.metaTags.size())) views.metaTags.erase(views.metaTags.begin() + i);
    // Cleared even when nothing was erased, so a leftover index cannot point at another tag.
    views.highlightedMetaTag = -1;
}

// Changes only the working copy; the section receives the text at the next commit, although the
// album counts as modified at once.
void AlbumEditor::CaptionEdited(const std::string& text) {
    views.caption = text;
    if (hasAlbum_) AlbumNeedsSaving(album_);
}

void AlbumEditor::DescriptionEdited(const std::string& text) {
    views.description = text;
    if (hasAlbum_) AlbumNeedsSaving(album_);
}

void AlbumEditor::PictureCaptionEdited(const std::string& text) {
    const int i = views.highlightedPicture;
    if (!hasAlbum_ || i < 0 || i >= static_cast<int>(views.pictures.size())) return;
    // Captions may be fewer than pictures, so the list is padded before it is indexed.
    views.pictureCaptions.resize(views.pictures.size());
    views.pictureCaptions[static_cast<std::size_t>(i)] = text;
    AlbumNeedsSaving(album_);
}

void AlbumEditor::IndexPictureEdited(const std::string& text) {
    views.itemForIndex = text;
    if (hasAlbum_) AlbumNeedsSaving(album_);
}

// The page count depends on this number, so the figures are recomputed, which also marks the album
// modified.
void AlbumEditor::ThumbnailsPerPageChanged(int value) {
    views.thumbnailsPerPage = kThumbnailsPerPageRange.Clamp(value);
    NotePicturesChanged();
}

void AlbumEditor::ThumbnailsAcrossChanged(int value) {
    views.thumbnailsAcrossPage = kThumbnailsAcrossRange.Clamp(value);
    NotePicturesChanged();
}

void AlbumEditor::ThumbnailWidthChanged(int value) {
    views.thumbnailWidth = kThumbnailWidthRange.Clamp(value);
    // A new width makes the existing thumbnails stale, unlike a change in how many stand on a page
    // or in a row.
    InvalidateThumbnailCache();
    NotePicturesChanged();
}

void AlbumEditor::ThumbnailsOnlyTicked(bool on) {
    views.thumbnailsOnly = on;
    if (on && host_.TipsWanted()) host_.ShowTip(kTipThumbnailsOnly, TipOccasion::ThumbnailsOnly);
}

void AlbumEditor::SetAlbumTitle(const std::string& text) {
    if (!hasAlbum_) return;
    album_.title = text;
    AlbumNeedsSaving(album_);
}

void AlbumEditor::SetIndexThumbnailSize(int value) {
    if (!hasAlbum_) return;
    album_.thumbnailSize = kIndexThumbnailSizeRange.Clamp(value);
    AlbumNeedsSaving(album_);
}

void AlbumEditor::SetHomeLink(const std::string& text) {
    if (!hasAlbum_) return;
    album_.homeLink = text;
    AlbumNeedsSaving(album_);
}

void AlbumEditor::SetPageStyle(PageStyle style) {
    // Setting the style the album already has must not mark an unchanged album as modified. The
    // two switches below follow the same rule.
    if (!hasAlbum_ || album_.pageStyle == style) return;
    album_.pageStyle = style;
    AlbumNeedsSaving(album_);
}

void AlbumEditor::SetSendChangedOnly(bool on) {
    if (!hasAlbum_ || album_.sendChangedOnly == on) return;
    album_.sendChangedOnly = on;
    AlbumNeedsSaving(album_);
}

void AlbumEditor::SetRemoveStaleFiles(bool on) {
    if (!hasAlbum_ || album_.removeStaleFiles == on) return;
    album_.removeStaleFiles = on;
    AlbumNeedsSaving(album_);
}

// A negative index changes only the selection in the list; the album keeps the theme name it had.
void AlbumEditor::SetIndexTheme(int index) {
    indexThemeIndex = index;
    if (hasAlbum_ && index >= 0) album_.indexThemeName = ThemeNameAt(index);
}

void AlbumEditor::RefreshUploadSwitch() { switches.uploadCommandsOn = hasAlbum_ && CheckFTPDetails(album_); }

// The shared last step of the online setters, run after the new value is in album_, since both the
// upload switch and the absolute path are derived from it.
void AlbumEditor::OnlineSettingsChanged() {
    RefreshUploadSwitch();
    absolutePath = AbsoluteAlbumPath(album_);
    if (hasAlbum_) AlbumNeedsSaving(album_);
}

void AlbumEditor::SetWebsiteURL(const std::string& text) {
    album_.websiteUrl = text;
    OnlineSettingsChanged();
}

void AlbumEditor::SetFtpHost(const std::string& text) {
    album_.ftpHost = text;
    OnlineSettingsChanged();
}

void AlbumEditor::SetConnection(ConnectionKind kind) {
    if (kind == album_.connection) return;
    album_.connection = kind;
    OnlineSettingsChanged();
}

void AlbumEditor::SetServerPort(int port) {
    if (!hasAlbum_ || port == album_.ftpPort) return;
    album_.ftpPort = port;
    OnlineSettingsChanged();
}

void AlbumEditor::SetAlbumRoot(const std::string& text) {
    album_.ftpAlbumRoot = text;
    OnlineSettingsChanged();
}

void AlbumEditor::SetPassword(const std::string& text) {
    album_.ftpPassword = text;
    OnlineSettingsChanged();
}

void AlbumEditor::SetUsername(const std::string& text) {
    // The user name switches the upload commands but does not mark the album modified.
    album_.ftpUsername = text;
    RefreshUploadSwitch();
    absolutePath = AbsoluteAlbumPath(album_);
}

// The typed text is ignored: the absolute path is derived from the online settings and is computed
// afresh here.
void AlbumEditor::AbsolutePathEdited(const std::string&) { OnlineSettingsChanged(); }

// Goes through the setter only when the text really changes, so an address without a slash to
// strip does not mark the album modified. The two methods below work alike.
void AlbumEditor::StripWebsiteUrlSlash() {
    const std::string stripped = StripTrailingSlash(album_.websiteUrl);
    if (stripped != album_.websiteUrl) SetWebsiteURL(stripped);
}

void AlbumEditor::StripAlbumRootSlash() {
    const std::string stripped = StripTrailingSlash(album_.ftpAlbumRoot);
    if (stripped != album_.ftpAlbumRoot) SetAlbumRoot(stripped);
}

void AlbumEditor::StripFtpHostSlash() {
    const std::string stripped = StripTrailingSlash(album_.ftpHost);
    if (stripped != album_.ftpHost) SetFtpHost(stripped);
}

}  // namespace pm
