#pragma once
// The editing operations on the open album, and the steps that tie the section views
// (their working copy, SectionViews) to the model: the commit (PreserveCurrentData),
// the show step (RebuildViews), the node click, NotePicturesChanged, and the album flows New,
// Open, Close, Save and Save As (album_flows.cpp). No window is involved: the main
// window copies `views` into its widgets after each operation and back before it.
#include <filesystem>
#include <string>
#include <vector>

#include "album/album.h"
#include "album/picture_search.h"
#include "builder_logic/editing_host.h"
#include "builder_logic/section_views.h"
#include "images/picture_checks.h"
#include "theme/theme_catalogue.h"

namespace pm {

class Clock;

// Whether the New flow ends with its hint page ("tip_new.htm", which says the album is
// empty): not when the album is made with its sections at once.
enum class NewAlbumHint { Show, None };

// The question before the open album's unsaved changes are dropped (Close, Open, New).
inline constexpr const char* kDropChangesQuestion = "Are you sure?\n\nYour changes will not be saved!";

// Which node of the album tree is current.
enum class TreeNode { None, Root, Section };

// Which tab pages the window shows: the welcome page while no album is open; the album's
// settings while its root is current; the picture list, theme and section settings while a
// section is (or was, until another node is clicked).
enum class TabState { Welcome, AlbumRoot, Section };

// The window's state switches: the tab state and the groups of commands that are on or off.
struct WindowSwitches {
    TabState tabState = TabState::Welcome;
    bool albumCommandsOn = false;    // ToggleDisplay
    bool sectionCommandsOn = false;  // Delete Section, Upload Section, Preview Section
    bool uploadCommandsOn = false;   // the online settings are complete (OnlineSettingsChanged)
};

class AlbumEditor {
public:
    AlbumEditor(EditingHost& host, const Clock& clock);

    // The model and its views.
    bool HasAlbum() const { return hasAlbum_; }
    Album& EditedAlbum() { return album_; }
    const Album& EditedAlbum() const { return album_; }
    SectionViews views;
    WindowSwitches switches;
    // The index theme list of the Album tab: the selected catalogue index, -1 for none.
    int indexThemeIndex = -1;
    // The "Absolute Path" field.
    std::string absolutePath;

    TreeNode CurrentNode() const { return node_; }
    int CurrentSectionIndex() const { return album_.currentSection; }

    // The theme catalogue, whose names both theme lists list in catalogue order.
    void SetThemes(ThemeCatalogue themes) { themes_ = std::move(themes); }
    const ThemeCatalogue& Themes() const { return themes_; }
    // After a rescan of the themes folder: both lists are refilled and keep the theme of
    // the same name (ignoring case), or show none when it is gone.
    void ThemesRescanned(ThemeCatalogue themes);

    // --- the steps that tie views and model ---
    // Stores the views into the current section (nothing when no section is current).
    // Throws pm::Error "'abc' is not a valid integer value" for a size text that is not a
    // whole number, after storing the fields taken before it.
    void PreserveCurrentData();
    // Commits, makes section `index` current and loads it into the views.
    void RebuildViews(int index);
    // The tree's click step: index -1 is the album root. Leaves `modified` as it was.
    void SelectNode(int index);
    // Runs the node click step on the node that is current (the commit before a read of
    // the album): the root, or the current section. Nothing when no node is current.
    void ReselectCurrentNode();
    // Refreshes the figures of the views; marks the album modified.
    void NotePicturesChanged();

    // --- operations ---
    void AddSection();
    // Add section with a name already chosen (the new-album wizard), without the hint
    // page; false when the album already has a section of that folder name.
    bool AddNamedSection(const std::string& name);
    void DeleteSection();
    void AddPictures();
    void AddFolder();
    void AddFolderPictures(const std::filesystem::path& folder);
    // Files and folders dropped onto the picture list, added as the two add commands would
    // add them, with one tip for the whole drop; the status bar names the files left out.
    // Nothing for a drop without a picture or a folder (see IsPictureDrop).
    void AddDroppedPictures(const std::vector<std::filesystem::path>& paths);
    // Pictures chosen elsewhere (the new-album wizard), added as the add commands add them
    // but without their tip.
    void AddChosenPictures(const std::vector<std::string>& paths);
    void RemovePicture();
    void RemoveAllPictures();
    // Moves the highlighted picture by delta places (-1 up, +1 down), keeping it highlighted;
    // nothing at either end of the list.
    void MovePicture(int delta);
    // "Sort by Date Taken": the pictures oldest first by the dates their photos carry, the
    // undated after them in their present order (date_taken_order.h). The highlighted
    // picture stays highlighted where it went.
    void SortPicturesByDateTaken();
    void HighlightPicture(int index);
    void SetIndexPictureFromList();
    void ChooseIndexPictureFile();
    void AddMetaTag();
    void RemoveMetaTag();
    void InvalidateThumbnailCache();

    // Views whose change marks the album modified as it happens.
    void CaptionEdited(const std::string& text);
    void DescriptionEdited(const std::string& text);
    void IndexPictureEdited(const std::string& text);
    // The caption of the highlighted picture; nothing when no picture is highlighted.
    void PictureCaptionEdited(const std::string& text);
    void ThumbnailsPerPageChanged(int value);
    void ThumbnailsAcrossChanged(int value);
    void ThumbnailWidthChanged(int value);
    void ThumbnailsOnlyTicked(bool on);

    // Album-wide fields take each change at once.
    void SetAlbumTitle(const std::string& text);
    void SetIndexThumbnailSize(int value);
    void SetHomeLink(const std::string& text);
    // "Send only changed files" on the Online Settings tab.
    void SetSendChangedOnly(bool on);
    // The page set of the album's sites ("Page style" on the Album tab).
    void SetPageStyle(PageStyle style);
    // "Remove files the album no longer has" on the Online Settings tab.
    void SetRemoveStaleFiles(bool on);
    void SetIndexTheme(int index);
    // Online settings (each runs OnlineSettingsChanged).
    void SetWebsiteURL(const std::string& text);
    void SetFtpHost(const std::string& text);
    void SetConnection(ConnectionKind kind);
    // The server's port; 0 for the connection's usual one.
    void SetServerPort(int port);
    void SetAlbumRoot(const std::string& text);
    void SetUsername(const std::string& text);
    void SetPassword(const std::string& text);
    void AbsolutePathEdited(const std::string& text);
    void StripWebsiteUrlSlash();
    void StripAlbumRootSlash();
    void StripFtpHostSlash();
    // Checks the online settings, switches the upload commands, recomputes the absolute
    // path and marks the album modified.
    void OnlineSettingsChanged();

    // --- flows (album_flows.cpp) ---
    // New asks whenever an album is open, Open and Close when the open album has unsaved
    // changes; each does nothing on No. A question about unsaved changes says they will
    // be lost (kDropChangesQuestion); New over an album without changes asks "Are you
    // sure?". False when the user kept the open album.
    bool NewAlbum(NewAlbumHint hint = NewAlbumHint::Show);
    void Open();
    // Replaces the open album by the one in the file (the open command and the welcome
    // page's links).
    void LoadAlbumFrom(const std::filesystem::path& path);
    // False when the user kept the album open.
    bool Close();
    void Save();
    void SaveAs();

    // The picture shown when a file is missing, and the two empty placeholders.
    static std::filesystem::path NoImagePath();
    static std::filesystem::path NoIndexImagePath();
    static std::filesystem::path ImageNotFoundPath();

private:
    enum class DiscardAsk { Always, WhenModified };
    // The one question before the open album is replaced; true to go on.
    bool ConfirmDiscard(DiscardAsk when);
    void ResetSectionViews();
    // Fills views.pictureFaults; a header is read again only when its file changed.
    void MarkPictures();
    void RefreshUploadSwitch();
    std::string ThemeNameAt(int index) const;
    int SectionCount() const { return static_cast<int>(album_.sections.size()); }
    void RefreshPictureViews();
    // Appends the paths that are UTF-8 text to the picture list; the others are named in
    // one message.
    void AppendStorablePictures(const std::vector<std::string>& paths);
    // Appends paths to the picture list, each with the caption its photo carries.
    void AppendPictures(const std::vector<std::string>& paths);

    EditingHost& host_;
    const Clock& clock_;
    Album album_;
    bool hasAlbum_ = false;
    TreeNode node_ = TreeNode::None;
    ThemeCatalogue themes_;
    PictureChecks pictureChecks_;
};

// Why name cannot be a new section's name beside sections named takenNames (one folder
// would hold both); empty when it can.
std::string NewSectionNameRefusal(const std::vector<std::string>& takenNames, const std::string& name);

// A whole number from the text of an edit; throws "'text' is not a valid integer value".
int IntegerFromText(const std::string& text);

}  // namespace pm
