#pragma once
// ThemeEditorWindow: the album builder's work surface. The album tree on the left, the five tab
// pages of views on the right, the tool bar, the menus and the status bar. The window
// shows the editor's data and forwards every command; it decides no file or page content.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "builder_host.h"
#include "builder_logic/album_editing.h"
#include "builder_logic/recent_albums.h"
#include "builder_logic/settings.h"
#include "platform/desktop.h"
#include "publish/ftp_client.h"
#include "publish/sound_player.h"
#include "theme/theme_data.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pm {
struct PublishContext;
}
namespace pm::gui {
class BrowserView;
}

namespace pm::builder {

class AlbumTab;
class ErrorWindow;
class PictureListTab;
class ProgressWindow;
class QtDialogs;
class SectionSettingsTab;
class SoundEffectPlayer;
class ThemeTab;
class ThemesFolderWatch;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Seams for tests: the questions, the desktop and the sound.
    void SetDialogs(Dialogs* dialogs);  // nullptr: the real dialogs
    void SetDesktopOpener(DesktopOpener* opener);
    void SetSoundPlayer(SoundPlayer* player);

    AlbumEditor& Editor() { return editor_; }
    Preferences& Settings() { return settings_; }
    RecentAlbums& Recent() { return recent_; }
    ProgressWindow* ProgressView() { return progress_; }
    const ThemeCatalogue& Themes() const { return editor_.Themes(); }
    ThemesFolderWatch* ThemesWatch() { return watch_; }

    // Commands (each shows an error that escapes it and leaves the window usable).
    void NewAlbumClick();
    void OpenClick();
    void CloseClick();
    void SaveClick();
    void SaveAsClick();
    void ExitClick();
    void AddSectionClick();
    void DeleteSectionClick();
    void PreviewSectionClick();
    void PreviewAlbumClick();
    void PreviewIndexClick();
    void UploadSectionClick();
    void UploadAlbumClick();
    void UploadAlbumIndexClick();
    void SectionIndexPagesClick();
    void BuildLocalAutomaticClick();
    void HelpClick();
    void ContextHelpClick();
    void WebsiteClick();
    void ThemeEditorClick();
    // The tree's click on section index (-1: the album root).
    void NodeClick(int index);
    // The welcome browser's navigation filter: false cancels the navigation.
    bool WelcomeLinkClick(const QUrl& url);
    // The themes folder changed: rescan and refill both theme lists.
    void scnMainChange();

    // Widgets.
    QTreeWidget* tvAlbum;
    QTabWidget* pcMain;
    PictureListTab* tabPictureList;
    ThemeTab* tabTheme;
    SectionSettingsTab* tabSection;
    AlbumTab* tabAlbum;
    gui::BrowserView* wbWelcome;
    QToolBar* tbMain;
    QLabel* sbModified;
    QLabel* sbThird;
    // Actions of the command table.
    QAction *miOpen, *miNewAlbum, *miNewAlbumWizard, *miClose, *miSaveAs, *miSave, *actSaveAlbum, *miExit;
    QAction *miSettings, *miChecklist, *miPictureBrowser;
    QAction *miSectionIndexPages, *miUploadAlbumIndex, *miBuildLocalAutomatic, *miBuildLocalWizard;
    QAction *miRename, *hemeEditor1, *miEmail, *miHelp, *miContextHelp, *miWebsite, *miCheckVersion, *miAbout;
    QAction *actAddSection, *actDeleteSection, *actUploadSection, *actUploadAlbum, *actPreviewIndex, *actPreviewSection,
        *actPreviewAlbum, *actInformation;
    QAction *miSetAsIndexImage, *miRemovePicture, *miMovePictureUp, *miMovePictureDown, *miImageViewer;
    QMenu* miUpload;
    QMenu* miBuildLocal;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildCentre();
    void ConnectViews();
    // Runs an operation between storing the widgets into the views and loading them back.
    // An error is shown and the window stays usable; false when the operation threw.
    bool Run(const std::function<void()>& operation);
    void StoreViews();
    void LoadViews();
    void RefreshTree();
    void ToggleDisplay(bool on);
    void ToggleTabs(int state);
    void RefreshCommands();
    void FillThemeLists();
    void RebuildThemePreview();
    void RebuildIndexThemePreview();
    void StartThemeEditor(int index, bool withArgument);
    void LoadPreferences();
    void SavePreferences();
    void LoadRecentAlbums();
    void ShowWelcomePage();
    void RunPublishing(const std::function<void(PublishContext&)>& command);

    Preferences settings_;
    RecentAlbums recent_;
    BuilderHost host_;
    AlbumEditor editor_;
    std::unique_ptr<QtDialogs> qtDialogs_;
    Dialogs* dialogs_ = nullptr;
    ErrorWindow* errorWindow_;
    ProgressWindow* progress_;
    ThemesFolderWatch* watch_;
    std::unique_ptr<SoundEffectPlayer> soundEffects_;
    SoundPlayer* sound_ = nullptr;
    XdgDesktopOpener xdgOpener_;
    DesktopOpener* desktop_ = &xdgOpener_;
    std::unique_ptr<FtpClient> uploadClient_;
    bool running_ = false;
};

}  // namespace pm::builder
