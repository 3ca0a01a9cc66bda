// The album flows of the main window: New, Open, Close, Save and Save As.
#include "album/album_file.h"
#include "album/online_settings.h"
#include "builder_logic/album_editing.h"
#include "platform/app_paths.h"
#include "platform/error.h"
#include "platform/shipped_files.h"

namespace pm {

// Returns true when the caller may go on and replace or drop the album. Unsaved changes bring up
// the same question whatever the caller passed. With nothing unsaved, WhenModified passes silently
// and Always still asks.
bool AlbumEditor::ConfirmDiscard(DiscardAsk when) {
    if (!hasAlbum_) return true;
    if (album_.modified) return host_.Confirm(kDropChangesQuestion);
    if (when == DiscardAsk::WhenModified) return true;
    return host_.Confirm("Are you sure?");
}

bool AlbumEditor::NewAlbum(NewAlbumHint hint) {
    // Comes before any change, so a No leaves the open album, its views and the hint state as they
    // were.
    if (!ConfirmDiscard(DiscardAsk::Always)) return false;
    host_.ResetTips();
    const NewAlbumDefaults defaults = host_.NewAlbumWebsiteDefaults();
    album_ = pm::NewAlbum(ThemeNameAt(0), defaults.useDefaults ? &defaults.details : nullptr);
    album_.currentSection = -1;
    hasAlbum_ = true;
    node_ = TreeNode::None;
    indexThemeIndex = themes_.Empty() ? -1 : 0;
    views.metaTags.clear();
    views.highlightedMetaTag = -1;
    ResetSectionViews();
    NotePicturesChanged();
    OnlineSettingsChanged();
    switches.albumCommandsOn = true;
    switches.tabState = TabState::Section;
    SelectNode(-1);
    if (hint == NewAlbumHint::Show && host_.TipsWanted()) host_.ShowTip(kTipNew, TipOccasion::NewAlbum);
    // A new album counts as modified from the start, so Open or Close right after New asks before
    // dropping it.
    AlbumNeedsSaving(album_);
    return true;
}

void AlbumEditor::Open() {
    // Opening replaces the album as New does: unsaved work is not dropped without a word.
    if (!ConfirmDiscard(DiscardAsk::WhenModified)) return;
    const std::string chosen = host_.ChooseAlbumToOpen(AppDir() / "saves");
    if (chosen.empty()) return;
    // The comparison is exact, so "trip.pma" is loaded while "trip.PMA" gets the message. Either
    // way the question about unsaved work has already been answered.
    if (std::filesystem::path(chosen).extension().string() == ".pma") {
        LoadAlbumFrom(chosen);
    } else {
        host_.Inform(NotAnAlbumFileNameMessage(chosen));
    }
}

void AlbumEditor::LoadAlbumFrom(const std::filesystem::path& path) {
    // Said before anything changes: the album that is open stays open.
    if (const std::string problem = AlbumFileProblem(path); !problem.empty()) throw Error(problem);
    // Loaded into a local first: if LoadAlbum throws, no member of the editor has changed yet.
    LoadedAlbum loaded = LoadAlbum(path);
    album_ = std::move(loaded.album);
    album_.currentSection = -1;
    hasAlbum_ = true;
    node_ = TreeNode::None;
    // Emptied here because RebuildViews is skipped for an album without sections, which would
    // otherwise go on showing the previous album's pictures.
    views.pictures.clear();
    views.pictureCaptions.clear();
    views.highlightedPicture = -1;
    indexThemeIndex = themes_.Empty() ? -1 : themes_.SetThemeDropDownTo(album_.indexThemeName);
    if (!album_.sections.empty()) RebuildViews(0);
    host_.RememberAlbum(album_);
    host_.NoteAlbumTouched();
    switches.albumCommandsOn = true;
    switches.sectionCommandsOn = !album_.sections.empty();
    switches.tabState = TabState::Section;
    album_.filePath = path;
    OnlineSettingsChanged();
    // Follows the rebuild and the settings notice, so the album ends up counted as saved even if
    // one of them marked it modified.
    AlbumDoesntNeedSaving(album_);
    // The messages wait until the album is fully in place. Only loaded.album was moved from, so
    // the warnings and the missing pictures are still there to read.
    for (const std::string& warning : loaded.warnings) host_.Inform(warning);
    if (!loaded.missingPictures.empty())
        host_.ShowMissingPictures(kMissingPicturesCaption, kMissingPicturesMessage, loaded.missingPictures);
}

// True means that no album is open afterwards, also when there was none to begin with. False means
// that the user kept the album.
bool AlbumEditor::Close() {
    if (!hasAlbum_) return true;
    if (!ConfirmDiscard(DiscardAsk::WhenModified)) return false;
    album_ = Album{};
    hasAlbum_ = false;
    node_ = TreeNode::None;
    switches = WindowSwitches{};
    AlbumDoesntNeedSaving(album_);
    return true;
}

void AlbumEditor::Save() {
    if (!hasAlbum_) return;
    ReselectCurrentNode();
    if (!album_.filePath.empty()) {
        SaveAlbum(album_, album_.filePath);
        host_.RememberAlbum(album_);
    } else {
        const std::string chosen = host_.ChooseAlbumToSave(AppDir() / "saves");
        if (!chosen.empty()) {
            SaveAlbum(album_, chosen);
            // Set only once SaveAlbum has returned. If it throws, the path stays empty and the
            // next Save asks for a file again.
            album_.filePath = chosen;
            host_.RememberAlbum(album_);
        }
    }
    host_.NoteAlbumTouched();
}

// Asks for a file even when the album already has one. The chosen path becomes the album's own, so
// later Saves write there. A cancelled dialog returns before the node is reselected and changes
// nothing.
void AlbumEditor::SaveAs() {
    if (!hasAlbum_) return;
    const std::string chosen = host_.ChooseAlbumToSave({});
    if (chosen.empty()) return;
    ReselectCurrentNode();
    SaveAlbum(album_, chosen);
    album_.filePath = chosen;
    host_.RememberAlbum(album_);
}

}  // namespace pm
