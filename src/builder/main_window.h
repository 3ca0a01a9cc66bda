#pragma once
// MainWindow: the album builder's work surface. The album tree on the left, the five tab
// pages of views on the right, the tool bar, the menus and the status bar. The window
// shows the editor's data and forwards every command; it decides no file or page content.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "builder_host.h"
#include "builder_logic/album_editing.h"
#include "builder_logic/picture_rename.h"
#include "builder_logic/publishing_commands.h"
#include "builder_logic/recent_albums.h"
#include "builder_logic/settings.h"
#include "builder_logic/start_arguments.h"
#include "gui/help_window.h"
#include "platform/desktop.h"
#include "platform/sound_player.h"
#include "site/publish_context.h"
#include "theme/theme_data.h"
#include "transfer/ftp_client.h"
#include "worker_task.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pm::gui {
class BrowserView;
}

namespace pm::builder {

class AboutBox;
class AlbumTab;
class ErrorWindow;
class PictureListTab;
class ProgressWindow;
class PublishJob;
class QtDialogs;
class SectionSettingsTab;
class SoundEffectPlayer;
class ThemeTab;
class ThemesFolderWatch;

// The album builder's help pages: the page list and "index.htm" as the home page.
gui::HelpBook BuilderHelpBook();

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Seams for tests: the questions, the desktop and the sound.
    void SetDialogs(Dialogs* dialogs);  // nullptr: the real dialogs
    void SetDesktopOpener(DesktopOpener* opener);
    void SetSoundPlayer(SoundPlayer* player);
    // The renaming of the Rename command's files; empty: renaming without replacing.
    void SetFileRenamer(FileRenamer renamer);

    AlbumEditor& Editor() { return editor_; }
    Preferences& Settings() { return settings_; }
    RecentAlbums& Recent() { return recent_; }
    ProgressWindow* ProgressView() { return progress_; }
    // True from the start of a publishing command's work to its end (publishingFinished).
    bool Publishing() const { return task_ != nullptr; }
    const ThemeCatalogue& Themes() const { return editor_.Themes(); }
    ThemesFolderWatch* ThemesWatch() { return watch_; }

    // Commands (each shows an error that escapes it and leaves the window usable).
    void OnNewAlbum();
    void OnOpenAlbum();
    void OnCloseAlbum();
    void OnSaveAlbum();
    void OnSaveAlbumAs();
    void OnExit();
    void OnAddSection();
    void OnDeleteSection();
    void OnPreviewSection();
    void OnPreviewAlbum();
    void OnPreviewIndex();
    void OnUploadSection();
    void OnUploadAlbum();
    void OnUploadAlbumIndex();
    void OnUploadSectionIndexPages();
    void OnBuildLocalAutomatic();
    void OnHelp();
    void OnContextHelp();
    void OnOpenWebsite();
    void OnStartThemeEditor();
    void OnAbout();
    void OnSettings();
    // The picture viewer with the pictures of the section shown.
    void OnPictureViewer();
    // main_window_tools.cpp
    void OnNewAlbumWizard();
    void OnRename();
    void OnEmailDetails();
    void OnCheckForNewVersion();
    // The tree's click on section index (-1: the album root).
    void OnTreeNodeClicked(int index);
    // The welcome browser's navigation filter: false cancels the navigation.
    bool OnWelcomeLinkClicked(const QUrl& url);
    // What the program was started with: the album opened (with its missing-picture
    // report), or the message of arguments that cannot be used over the welcome tab.
    void OpenAtStart(const StartRequest& request);
    // The themes folder changed: rescan and refill both theme lists.
    void OnThemesFolderChanged();

signals:
    // A publishing command's work has ended and the window is usable again; its error,
    // if any, has been shown.
    void publishingFinished();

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
    void ToggleTabs(TabState state);
    void RefreshCommands();
    void FillThemeLists();
    void RebuildThemePreview();
    void RebuildIndexThemePreview();
    void StartThemeEditor(int index, bool withArgument);
    void LoadPreferences();
    void SavePreferences();
    void LoadRecentAlbums();
    void ShowWelcomePage();
    // Runs a publishing command: its questions here, then its work on a copy of the album
    // on a worker thread; once it has ended, however it ended, what it stamped into the
    // copy is applied to the album.
    void RunPublishing(const std::function<PublishWork()>& command);
    // Runs work on task_, made for it, with every album command off until it ends. afterwards
    // runs here once the work has ended, however it ended, before the views show the
    // editor again.
    void RunOffWindowThread(WorkerTask::Work work, std::function<void()> afterwards);
    void OnWorkFinished(WorkerTask::Outcome outcome, const QString& message);
    // While a command's work runs, nothing may change the album: its commands, the tree
    // and the views are off.
    void KeepAlbumCommandsOff();
    // What the user is told when nothing could be started to open target: no mail program
    // for a mail link (with the album's address to copy), no web browser for the rest.
    std::string NoOpenerMessage(const std::string& target) const;

    // Widgets.
    QTreeWidget* albumTree_;
    QTabWidget* viewTabs_;
    PictureListTab* pictureListTab_;
    ThemeTab* themeTab_;
    SectionSettingsTab* sectionTab_;
    AlbumTab* albumTab_;
    gui::BrowserView* welcomeBrowser_;
    QToolBar* toolBar_;
    QLabel* modifiedLabel_;
    QLabel* thirdStatusPanel_;
    // Actions of the command table.
    QAction *openAction_, *newAlbumAction_, *newAlbumWizardAction_, *closeAction_, *saveAsAction_, *saveAction_,
        *saveAlbumButtonAction_, *exitAction_;
    QAction *settingsAction_, *checklistAction_, *pictureBrowserAction_;
    QAction *uploadSectionIndexPagesAction_, *uploadAlbumIndexAction_, *buildLocalAutomaticAction_,
        *buildLocalWizardAction_;
    QAction *renameAction_, *themeEditorAction_, *emailAction_, *helpAction_, *contextHelpAction_, *websiteAction_,
        *checkVersionAction_, *aboutAction_;
    QAction *addSectionAction_, *deleteSectionAction_, *uploadSectionAction_, *uploadAlbumAction_, *previewIndexAction_,
        *previewSectionAction_, *previewAlbumAction_, *informationAction_;
    QAction *setAsIndexPictureAction_, *removePictureAction_, *movePictureUpAction_, *movePictureDownAction_,
        *sortByDateTakenAction_, *imageViewerAction_;
    QMenu* uploadMenu_;
    QMenu* buildLocalMenu_;

    Preferences settings_;
    RecentAlbums recent_;
    BuilderHost host_;
    AlbumEditor editor_;
    std::unique_ptr<QtDialogs> qtDialogs_;
    Dialogs* dialogs_ = nullptr;
    ErrorWindow* errorWindow_;
    AboutBox* aboutBox_ = nullptr;
    ProgressWindow* progress_;
    ThemesFolderWatch* watch_;
    std::unique_ptr<SoundEffectPlayer> soundEffects_;
    SoundPlayer* sound_ = nullptr;
    XdgDesktopOpener xdgOpener_;
    DesktopOpener* desktop_ = &xdgOpener_;
    std::unique_ptr<FtpClient> uploadClient_;
    FileRenamer renamer_;
    bool running_ = false;
    // The work running off this thread; for a publishing command, its job and the context
    // it was given (on this thread's side).
    WorkerTask* task_ = nullptr;
    std::unique_ptr<PublishContext> publishContext_;
    std::unique_ptr<PublishJob> publishJob_;
    std::function<void()> afterTask_;
    // The commands a job turned off that no state switch turns on again.
    std::vector<QAction*> heldOffDuringJob_;
    bool themesRescanPending_ = false;
    bool closeWhenPublished_ = false;
};

}  // namespace pm::builder
