/*
 * Joins the album builder's widgets to the editor that holds the album. Editing commands go
 * through Run, which copies the views into editor_.views, lets the editor work and copies the
 * result back with LoadViews. Publishing commands prepare their work inside Run and carry it out
 * on a worker task. While task_ is set, Run refuses, the album commands are held off, and a rescan
 * of the themes or a closing of the window is put off. OnWorkFinished ends that state, applies
 * what the work brought back and then does what was put off.
 */
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include "about_box.h"
#include "album_tab.h"
#include "build_local_wizard.h"
#include "builder_logic/album_details_mail.h"
#include "builder_logic/album_information.h"
#include "builder_logic/publishing_commands.h"
#include "builder_logic/quick_configuration_apply.h"
#include "builder_logic/welcome_page.h"
#include "checklist_window.h"
#include "error_window.h"
#include "ftp_test_window.h"
#include "gui/browser_view.h"
#include "gui/error_handler.h"
#include "gui/help_window.h"
#include "gui/qt_text.h"
#include "gui/widget_sync.h"
#include "gui/window_pictures.h"
#include "information_window.h"
#include "picture_list_tab.h"
#include "picture_list_view.h"
#include "picture_viewer.h"
#include "platform/app_paths.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/product_info.h"
#include "progress_window.h"
#include "publish_job.h"
#include "qt_dialogs.h"
#include "quick_configuration_dialog.h"
#include "section_settings_tab.h"
#include "settings_dialog.h"
#include "site/album_upload.h"
#include "site/publish_context.h"
#include "sound_effect_player.h"
#include "theme/theme_preview.h"
#include "theme_tab.h"
#include "themes_folder_watch.h"
#include "transfer/server_client.h"

namespace pm::builder {

// The order of the steps counts. Actions and views must exist before LoadViews and RefreshCommands
// use them, the catalogue must be in the editor before the theme lists are filled, and the recent
// albums come before the welcome page is shown, because loading them may write that page.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      host_(settings_, recent_, DefaultClock()),
      editor_(host_, DefaultClock()),
      errorWindow_(new ErrorWindow(this)),
      progress_(new ProgressWindow(this)),
      watch_(new ThemesFolderWatch(this)),
      soundEffects_(std::make_unique<SoundEffectPlayer>()),
      xdgOpener_([window = QPointer<MainWindow>(this)](const std::string& target) {
          // Told on the opener's own thread; the message is shown on the window's.
          QMetaObject::invokeMethod(QCoreApplication::instance(), [window, target] {
              // The window may be gone by the time the queued call runs; the QPointer is null then
              // and the message is dropped.
              if (window) window->dialogs_->Inform(window->NoOpenerMessage(target));
          });
      }),
      uploadClient_(std::make_unique<ServerClient>()) {
    setObjectName("frmMain");
    qtDialogs_ = std::make_unique<QtDialogs>(this, errorWindow_);
    SetDialogs(nullptr);
    host_.SetStatusLine([this](const std::string& text) { statusBar()->showMessage(gui::ToQString(text)); });
    sound_ = soundEffects_.get();

    // The application folder is AppDir(); the themes folder is watched.
    watch_->SetFolder(AppDir() / "themes");
    connect(watch_, &ThemesFolderWatch::changed, this, &MainWindow::OnThemesFolderChanged);
    // Caption and application title.
    const QString version = gui::ToQString(kVersion);
    setWindowTitle("Pelmora " + version + " / " + gui::ToQString(kVersionDate));
    QGuiApplication::setApplicationDisplayName(QString());
    QCoreApplication::setApplicationName("Pelmora " + version);
    setMinimumSize(787, 598);

    BuildActions();
    BuildMenus();
    BuildToolBar();
    BuildCentre();
    ConnectViews();

    // The theme catalogue into both lists; the first section theme shown.
    ThemeCatalogue catalogue;
    catalogue.Scan();
    editor_.SetThemes(std::move(catalogue));
    // With an empty catalogue the index is -1, a combo box's value for no selection, which
    // RebuildThemePreview passes over.
    editor_.views.themeIndex = editor_.Themes().Empty() ? -1 : 0;
    FillThemeLists();
    RebuildThemePreview();
    // The recent albums, writing the welcome page when it has to.
    LoadRecentAlbums();
    // The preferences.
    LoadPreferences();
    // No album yet: the album root tab, album commands off, the welcome page.
    editor_.switches = WindowSwitches{};
    LoadViews();
    ShowWelcomePage();
    // Nothing to save yet.
    AlbumDoesntNeedSaving(editor_.EditedAlbum());
    RefreshCommands();
    // The about box lives for the run: its animation carries on from one showing to the next.
    aboutBox_ = new AboutBox([this](const std::string& address) { desktop_->Open(address); }, this);
}

MainWindow::~MainWindow() {
    // Closing waits for the work; a window destroyed without closing stops it here, while
    // everything it may call into is still standing.
    delete task_;
    task_ = nullptr;
}

// Null goes back to the window's own dialogs. The host is given the same object, so questions
// raised through it and those of the window reach one answerer. The pointer is not owned: an
// object passed in has to live as long as it is in use here.
void MainWindow::SetDialogs(Dialogs* dialogs) {
    dialogs_ = dialogs ? dialogs : qtDialogs_.get();
    host_.SetDialogs(dialogs_);
}

// A mail link gets a message of its own. It is given the album's index address when an album with
// a website address is open, and an empty string otherwise.
std::string MainWindow::NoOpenerMessage(const std::string& target) const {
    if (!IsMailLink(target)) return NoBrowserMessage(target);
    const Album& album = editor_.EditedAlbum();
    return NoMailProgramMessage(editor_.HasAlbum() && !album.websiteUrl.empty() ? AlbumIndexAddress(album) : "");
}

// Null puts the window's own opener back; as with SetDialogs, an opener passed in is not owned.
void MainWindow::SetDesktopOpener(DesktopOpener* opener) { desktop_ = opener ? opener : &xdgOpener_; }

void MainWindow::SetSoundPlayer(SoundPlayer* player) { sound_ = player ? player : soundEffects_.get(); }

void MainWindow::SetFileRenamer(FileRenamer renamer) { renamer_ = std::move(renamer); }

// --- views ------------------------------------------------------------------------------

bool MainWindow::Run(const std::function<void()>& operation) {
    // While a work runs off this thread, nothing may change the album.
    if (task_) return false;
    // A nested call neither stores nor loads the views: storing would overwrite what the outer
    // operation has already changed in editor_.views with the older contents of the widgets. An
    // exception from it passes on to the outer call, which reports it.
    if (running_) {
        operation();  // inside another operation: the views are already the editor's
        return true;
    }
    running_ = true;
    StoreViews();
    bool finished = true;
    try {
        operation();
    } catch (...) {
        finished = false;
        // The operation may have changed part of the album before it threw, so the views are
        // loaded after a failure as well.
        LoadViews();
        // Cleared before the message is shown: the dialog can run an event loop, and a command
        // arriving there would otherwise count as nested and skip the copying of the views.
        running_ = false;
        dialogs_->Inform(ErrorTextForUser(std::current_exception()));
        return false;
    }
    LoadViews();
    running_ = false;
    return finished;
}

void MainWindow::StoreViews() {
    SectionViews& v = editor_.views;
    pictureListTab_->Store(v);
    sectionTab_->Store(v);
    v.themeIndex = themeTab_->ThemeBox()->currentIndex();
    // The shown tab is kept only while the section tabs are up. Otherwise the welcome or album tab
    // would replace the one to return to when a section is selected again.
    if (editor_.switches.tabState == TabState::Section) v.shownTab = viewTabs_->currentIndex();
}

void MainWindow::LoadViews() {
    const SectionViews& v = editor_.views;
    pictureListTab_->Load(v);
    sectionTab_->Load(v);
    // The preview is rebuilt only when the index changes, since that may write a page and loads it
    // into the browser; LoadViews runs after each outermost operation.
    if (themeTab_->ThemeBox()->currentIndex() != v.themeIndex) {
        gui::SyncIndex(themeTab_->ThemeBox(), v.themeIndex);
        RebuildThemePreview();
    }
    // Load sets the index theme box itself, so a change shows only by comparing the index before
    // and after it.
    const int indexThemeBefore = albumTab_->IndexThemeBox()->currentIndex();
    albumTab_->Load(editor_);
    if (albumTab_->IndexThemeBox()->currentIndex() != indexThemeBefore) RebuildIndexThemePreview();
    RefreshTree();
    // ToggleDisplay switches the album commands as a group, and RefreshCommands then narrows the
    // section and upload commands. In the other order, ToggleDisplay would switch those on again.
    ToggleDisplay(editor_.switches.albumCommandsOn);
    ToggleTabs(editor_.switches.tabState);
    RefreshCommands();
    // A job that switches sections comes through here as well, and the lines above have just set
    // the commands by the editor's state.
    if (task_) KeepAlbumCommandsOff();
}

void MainWindow::RefreshTree() {
    // Signals are blocked so that filling the tree and setting its current item are not taken for
    // a selection made by the user.
    QSignalBlocker block(albumTree_);
    const Album& album = editor_.EditedAlbum();
    if (!editor_.HasAlbum()) {
        albumTree_->clear();
        return;
    }
    // The tree has one top-level item, the album, and child i stands for section i. Items are
    // reused and renamed in place, which keeps the tree from being torn down at each refresh.
    QTreeWidgetItem* root = albumTree_->topLevelItem(0);
    if (!root) {
        root = new QTreeWidgetItem(albumTree_);
        root->setIcon(0, gui::WindowPicture("tree_album"));
    }
    root->setText(0, QString::fromStdString(album.name));
    const int count = static_cast<int>(album.sections.size());
    while (root->childCount() > count) delete root->takeChild(root->childCount() - 1);
    // Surplus children have been removed from the end above; here the rest are renamed and lacking
    // ones added. If the second of three sections was deleted, the third item goes and the second
    // takes the third section's name.
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* child = root->child(i);
        if (!child) {
            child = new QTreeWidgetItem(root);
            child->setIcon(0, gui::WindowPicture("tree_section"));
        }
        const QString name = QString::fromStdString(album.sections[static_cast<std::size_t>(i)].name);
        if (child->text(0) != name) child->setText(0, name);
    }
    root->setExpanded(true);
    QTreeWidgetItem* current = nullptr;
    if (editor_.CurrentNode() == TreeNode::Root)
        current = root;
    else if (editor_.CurrentNode() == TreeNode::Section && editor_.CurrentSectionIndex() >= 0)
        current = root->child(editor_.CurrentSectionIndex());
    if (current) {
        albumTree_->setCurrentItem(current);
    } else {
        albumTree_->setCurrentItem(nullptr);
        albumTree_->clearSelection();
    }
}

// Sets the listed commands to one state without regard to the current section, the upload switch
// or a running job. Callers have to follow it with RefreshCommands or KeepAlbumCommandsOff, which
// make those distinctions.
void MainWindow::ToggleDisplay(bool on) {
    for (QAction* a :
         {saveAlbumButtonAction_, addSectionAction_, deleteSectionAction_, uploadSectionAction_, uploadAlbumAction_,
          previewIndexAction_, previewSectionAction_, previewAlbumAction_, closeAction_, saveAsAction_, saveAction_,
          uploadSectionIndexPagesAction_, uploadAlbumIndexAction_, buildLocalAutomaticAction_, buildLocalWizardAction_,
          checklistAction_, informationAction_, renameAction_})
        a->setEnabled(on);
    uploadMenu_->setEnabled(on);
    buildLocalMenu_->setEnabled(on);
}

void MainWindow::ToggleTabs(TabState state) {
    // Visibility is set first and the current tab last, because Qt picks another tab by itself
    // when the current one is hidden.
    viewTabs_->setTabVisible(kTabWelcome, state == TabState::Welcome);
    viewTabs_->setTabVisible(kTabAlbum, state == TabState::AlbumRoot);
    for (int tab : {kTabPictureList, kTabTheme, kTabSection}) viewTabs_->setTabVisible(tab, state == TabState::Section);
    if (state == TabState::Welcome)
        viewTabs_->setCurrentIndex(kTabWelcome);
    else if (state == TabState::AlbumRoot)
        viewTabs_->setCurrentIndex(kTabAlbum);
    else {
        // A stored tab outside the section's range falls back to the picture list.
        const int wanted = editor_.views.shownTab;
        viewTabs_->setCurrentIndex(wanted >= kTabPictureList && wanted <= kTabSection ? wanted : kTabPictureList);
    }
}

void MainWindow::RefreshCommands() {
    // The section commands need the album and section switches on and a current section as well;
    // uploading also needs the upload switch. These tests set the state outright, so the method
    // can be called again at any time outside a job.
    const WindowSwitches& s = editor_.switches;
    deleteSectionAction_->setEnabled(s.albumCommandsOn && s.sectionCommandsOn && editor_.EditedAlbum().Current());
    previewSectionAction_->setEnabled(s.albumCommandsOn && s.sectionCommandsOn && editor_.EditedAlbum().Current());
    uploadSectionAction_->setEnabled(s.albumCommandsOn && s.sectionCommandsOn && s.uploadCommandsOn &&
                                     editor_.EditedAlbum().Current());
    uploadAlbumAction_->setEnabled(s.albumCommandsOn && s.uploadCommandsOn);
    uploadMenu_->setEnabled(s.albumCommandsOn && s.uploadCommandsOn);
    // With three pictures, index 0 can only move down, index 1 both ways and index 2 only up. At
    // -1 no picture is highlighted and all three commands go off.
    const int highlighted = editor_.views.highlightedPicture;
    setAsIndexPictureAction_->setEnabled(highlighted >= 0);
    movePictureUpAction_->setEnabled(highlighted > 0);
    movePictureDownAction_->setEnabled(highlighted >= 0 &&
                                       highlighted + 1 < static_cast<int>(editor_.views.pictures.size()));
    // The viewer needs a picture to show: off for a section without any.
    const bool picturesShown = s.tabState == TabState::Section && !editor_.views.pictures.empty();
    // One picture has no order to change, so sorting needs at least two.
    sortByDateTakenAction_->setEnabled(editor_.views.pictures.size() > 1);
    pictureBrowserAction_->setEnabled(picturesShown);
    imageViewerAction_->setEnabled(picturesShown);
    emailAction_->setEnabled(editor_.HasAlbum() && s.tabState != TabState::Welcome);
    modifiedLabel_->setText(editor_.HasAlbum() && editor_.EditedAlbum().modified ? tr("Modified") : QString());
}

// --- themes -----------------------------------------------------------------------------

void MainWindow::FillThemeLists() {
    QStringList names;
    for (const std::string& name : editor_.Themes().Names()) names << QString::fromStdString(name);
    for (QComboBox* box : {themeTab_->ThemeBox(), albumTab_->IndexThemeBox()}) {
        // Clearing and refilling a box changes its index, which must not pass for the user's
        // choice. The editor's own indexes are put back after the loop.
        QSignalBlocker block(box);
        box->clear();
        box->addItems(names);
    }
    gui::SyncIndex(themeTab_->ThemeBox(), editor_.views.themeIndex);
    gui::SyncIndex(albumTab_->IndexThemeBox(), editor_.indexThemeIndex);
}

void MainWindow::RebuildThemePreview() {
    const int index = themeTab_->ThemeBox()->currentIndex();
    // An index of -1, or one past the end of a catalogue that has shrunk, leaves the preview as it
    // is.
    if (index < 0 || index >= editor_.Themes().ThemeCount()) return;
    const Theme& theme = editor_.Themes().ThemeAt(index);
    const std::filesystem::path page = ThemePreviewPath(theme);
    // A page already on disk is shown as it is; only a missing one is written.
    if (!FileExists(page)) {
        try {
            WriteThemePreview(theme);
        } catch (const std::exception&) {
            // The browser shows what it shows for a missing page; nothing is reported.
        }
    }
    themeTab_->ThemePreview()->ShowFile(page);
}

// Works as RebuildThemePreview does, but for the theme of the album's index page; a failed write
// is passed over in the same way.
void MainWindow::RebuildIndexThemePreview() {
    const int index = albumTab_->IndexThemeBox()->currentIndex();
    if (index < 0 || index >= editor_.Themes().ThemeCount()) return;
    const Theme& theme = editor_.Themes().ThemeAt(index);
    const std::filesystem::path page = IndexThemePreviewPath(theme);
    if (!FileExists(page)) {
        try {
            WriteIndexThemePreview(theme);
        } catch (const std::exception&) {
        }
    }
    albumTab_->IndexThemePreview()->ShowFile(page);
}

void MainWindow::OnThemesFolderChanged() {
    if (task_) {
        // The work reads the catalogue: rescan once it is over.
        themesRescanPending_ = true;
        // Rearming the watch is left to the later call too, which OnWorkFinished makes.
        return;
    }
    Run([this] {
        ThemeCatalogue catalogue;
        catalogue.Scan();
        editor_.ThemesRescanned(std::move(catalogue));
    });
    // LoadViews sets only the indexes of the theme boxes, so the names are refilled here. The
    // previews are rebuilt even when an index has not changed, because another theme may now stand
    // at it.
    FillThemeLists();
    RebuildThemePreview();
    RebuildIndexThemePreview();
    watch_->Rearm();
}

// The index counts only when withArgument is set: 3 then becomes the single argument "3". Without
// it the editor starts with no arguments, so the -1 from OnStartThemeEditor is never passed on.
void MainWindow::StartThemeEditor(int index, bool withArgument) {
    std::vector<std::string> args;
    if (withArgument) args.push_back(std::to_string(index));
    desktop_->Start(SuiteProgram("pelmedit"), args);
}

void MainWindow::OnStartThemeEditor() { StartThemeEditor(-1, false); }

// --- commands ---------------------------------------------------------------------------

void MainWindow::OnTreeNodeClicked(int index) {
    // Run stores the views before the selection moves, so the editor has the latest contents of
    // the widgets for the node being left.
    Run([this, index] { editor_.SelectNode(index); });
}

void MainWindow::OnNewAlbum() {
    Run([this] { editor_.NewAlbum(); });
}

void MainWindow::OnOpenAlbum() {
    Run([this] { editor_.Open(); });
}

void MainWindow::OnCloseAlbum() {
    Run([this] {
        // When Close() returns false, the welcome page is neither rewritten nor shown.
        if (!editor_.Close()) return;
        // The album just closed belongs under "Last Opened Albums" now, not after a restart.
        try {
            WriteWelcomePage(WelcomePagePath(), recent_.Entries());
        } catch (const std::exception&) {
            // The page written at start-up is shown instead.
        }
        ShowWelcomePage();
    });
}

// Run reports what Save throws instead of letting it out, so the cursor is restored after a
// failure too.
void MainWindow::OnSaveAlbum() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Run([this] { editor_.Save(); });
    QGuiApplication::restoreOverrideCursor();
}

void MainWindow::OnSaveAlbumAs() {
    Run([this] { editor_.SaveAs(); });
}

void MainWindow::OnExit() { close(); }  // closing asks about unsaved work

void MainWindow::OnAddSection() {
    Run([this] { editor_.AddSection(); });
}

void MainWindow::OnDeleteSection() {
    Run([this] { editor_.DeleteSection(); });
}

gui::HelpBook BuilderHelpBook() { return {HelpWindowPages(), "index.htm"}; }

void MainWindow::OnHelp() { gui::ShowHelp(BuilderHelpBook(), {}, this); }

void MainWindow::OnContextHelp() {
    // The entries follow the order of the tabs, so a tab that is added or moved needs its page at
    // the same position. Tab 1 gives "themetab.htm"; an index outside 0 to 4 gives an empty page
    // name, as OnHelp passes.
    static const char* const kPages[] = {"piclisttab.htm", "themetab.htm", "settings1.htm", "settings2.htm",
                                         "welcometab.htm"};
    const int tab = viewTabs_->currentIndex();
    gui::ShowHelp(BuilderHelpBook(), tab >= 0 && tab < 5 ? kPages[tab] : "", this);
}

void MainWindow::OnAbout() { aboutBox_->exec(); }

void MainWindow::OnSettings() {
    const std::optional<SettingsForm> form = SettingsDialog::Edit(
        settings_,
        {.sound = *sound_,
         .chooseSound = [this] { return ChooseSoundFile(this); },
         // The help window belongs to the open dialog: a window of the main window would
         // wait, unusable, until the dialog closes.
         .showHelp =
             [this](const std::string& page) {
                 QWidget* modal = QApplication::activeModalWidget();
                 gui::ShowHelp(BuilderHelpBook(), page, modal ? modal : this);
             },
         .chooseCertificates = [] { return ChooseCertificatesFile(QApplication::activeModalWidget()); }},
        this);
    // The uploads read the FTP mode and port from the preferences: the next one uses them.
    if (form) Run([this, &form] { StoreSettingsForm(*form, settings_); });
}

void MainWindow::OnPictureViewer() {
    if (!pictureBrowserAction_->isEnabled()) return;  // the preview's click, for one
    Run([this] { PictureViewer::Open(editor_.views.pictures, editor_.views.pictureCaptions, this); });
}

void MainWindow::OnOpenWebsite() { desktop_->Open(std::string(kProductWebSite)); }

void MainWindow::OpenAtStart(const StartRequest& request) {
    // A problem with the request is told instead of opening its album. With neither a problem nor
    // a path, nothing happens here.
    if (!request.problem.empty()) {
        dialogs_->Inform(request.problem);
        return;
    }
    if (!request.albumPath.empty()) Run([this, &request] { editor_.LoadAlbumFrom(request.albumPath); });
}

// True, returned only for Follow, leaves the link to the browser. The other kinds are carried out
// here, or dropped when refused, and return false.
bool MainWindow::OnWelcomeLinkClicked(const QUrl& url) {
    const WelcomeLink link = ParseWelcomeLink(url.toEncoded().toStdString());
    switch (link.kind) {
        case WelcomeLink::Kind::Follow: return true;
        case WelcomeLink::Kind::OpenAlbum:
            Run([this, &link] {
                // The page lists albums as they were when it was written; a file may have been
                // moved or deleted since.
                if (FileExists(link.path))
                    editor_.LoadAlbumFrom(link.path);
                else
                    dialogs_->Inform(CannotFindAlbumMessage(link.path));
            });
            return false;
        case WelcomeLink::Kind::OpenDialog: OnOpenAlbum(); return false;
        case WelcomeLink::Kind::NewAlbum: OnNewAlbum(); return false;
        case WelcomeLink::Kind::SampleAlbum: Run([this, &link] { editor_.LoadAlbumFrom(link.path); }); return false;
        case WelcomeLink::Kind::NewAlbumWizard: OnNewAlbumWizard(); return false;
        case WelcomeLink::Kind::Refused: return false;
    }
    return false;
}

// --- publishing -------------------------------------------------------------------------

void MainWindow::RunPublishing(const std::function<PublishWork()>& command) {
    if (task_) return;  // one operation at a time
    PublishWork work;
    // The command runs on the window's thread inside Run, so the editor has the current contents
    // of the views. A failed Run and an empty work both end here, before a context, a task or a
    // job exists.
    if (!Run([&] { work = command(); }) || !work) return;

    const ThemeCatalogue& themes = editor_.Themes();
    // The context is a member because the worker goes on using it after this method returns. Its
    // themes function refers to the editor's catalogue, which is why OnThemesFolderChanged must
    // not replace that while task_ is set.
    publishContext_ = std::make_unique<PublishContext>(PublishContext{
        .album = editor_.EditedAlbum(),
        .progress = *progress_,
        .themes = [&themes](const std::string& name) { return themes.ThemeForPage(name); },
        .desktop = *desktop_,
        .sound = *sound_,
        .sounds = {settings_.playSounds, settings_.uploadCompleteSound},
        .uploadClient = uploadClient_.get(),
        .ftp = {settings_.ftpPort, settings_.ftpPassive, settings_.tlsCaFile, settings_.simultaneousTransfers},
        .makeUploadClient = [] { return std::unique_ptr<FtpClient>(std::make_unique<ServerClient>()); },
        .clock = DefaultClock(),
        .appDir = AppDir(),
        .tempDir = TempDir(),
        .selectSection = {},
        .thumbnailThreads = 0,
        .warn = [this](const std::string& text) { statusBar()->showMessage(gui::ToQString(text)); },
        .cancel = nullptr,
        .finished = [this](const std::string& text) { statusBar()->showMessage(gui::ToQString(text)); },
        .removeLocation = settings_.removeLocation,
        .createMissingRoot = [this](const std::string& question) { return dialogs_->Confirm(question); },
        .pageLanguage = settings_.pageLanguage});
    // Each section the engine switches to is shown, as a click on it would show it.
    ConnectSectionSelection(editor_, *publishContext_, [this] { LoadViews(); });

    // From here on task_ keeps Run and RunPublishing from starting anything else. The job is given
    // both the context and the task, so it is made after them.
    task_ = new WorkerTask(this);
    publishJob_ = std::make_unique<PublishJob>(std::move(work), *publishContext_, progress_, *task_);
    // The first function runs on the worker thread. The second is kept in afterTask_ and called by
    // OnWorkFinished on the window's thread, where the album may be changed.
    RunOffWindowThread([job = publishJob_.get()](const CancelFlag&) { job->Run(); },
                       [this] {
                           // Stamped, also when the send failed; put back when it was cancelled.
                           ApplyStamps(publishJob_->Stamps(), editor_.EditedAlbum());
                           // The job goes first, since it was made with a reference to the
                           // context.
                           publishJob_.reset();
                           publishContext_.reset();
                       });
}

// Expects task_ to be set already. The signals are connected and the commands switched off before
// Start, so that even a very short work finds its end handled and the window in the state that
// OnWorkFinished undoes.
void MainWindow::RunOffWindowThread(WorkerTask::Work work, std::function<void()> afterwards) {
    afterTask_ = std::move(afterwards);
    connect(task_, &WorkerTask::finished, this, &MainWindow::OnWorkFinished);
    connect(progress_, &ProgressWindow::cancelRequested, task_, &WorkerTask::Cancel);
    progress_->SetCancellable(true);
    statusBar()->clearMessage();
    KeepAlbumCommandsOff();
    task_->Start(std::move(work));
}

void MainWindow::KeepAlbumCommandsOff() {
    ToggleDisplay(false);
    for (QAction* a : {uploadSectionAction_, uploadAlbumAction_, deleteSectionAction_, previewSectionAction_,
                       setAsIndexPictureAction_, movePictureUpAction_, movePictureDownAction_, sortByDateTakenAction_,
                       pictureBrowserAction_, imageViewerAction_})
        a->setEnabled(false);
    // Commands the state switches leave alone: whichever are on come back on at the end.
    for (QAction* a :
         {openAction_, newAlbumAction_, newAlbumWizardAction_, removePictureAction_, settingsAction_, renameAction_}) {
        // An action that is off already is not noted: one that was off before the job stays off at
        // the end, and a repeated call from LoadViews does not note again what the first call
        // switched off.
        if (!a->isEnabled()) continue;
        a->setEnabled(false);
        heldOffDuringJob_.push_back(a);
    }
    uploadMenu_->setEnabled(false);
    centralWidget()->setEnabled(false);
}

void MainWindow::OnWorkFinished(WorkerTask::Outcome outcome, const QString& message) {
    // The task is the sender of the signal being handled, so its deletion waits for the event
    // loop. task_ is cleared at once, because LoadViews below would otherwise hold the commands
    // off again.
    task_->deleteLater();
    task_ = nullptr;
    progress_->SetCancellable(false);
    centralWidget()->setEnabled(true);
    for (QAction* a : heldOffDuringJob_) a->setEnabled(true);
    heldOffDuringJob_.clear();
    if (afterTask_) {
        // Moved out before the call, so the member is free again while the function runs.
        const std::function<void()> afterwards = std::move(afterTask_);
        afterTask_ = {};
        try {
            afterwards();
        } catch (...) {
            dialogs_->Inform(ErrorTextForUser(std::current_exception()));
        }
    }
    LoadViews();  // the commands as the state switches have them, and what the work changed
    switch (outcome) {
        case WorkerTask::Outcome::Done: break;
        case WorkerTask::Outcome::Cancelled:
            progress_->Close();
            statusBar()->showMessage(message);
            break;
        case WorkerTask::Outcome::Failed:
            // The progress window keeps the last status on screen beside the message.
            progress_->KeepAboveOtherWindows(false);
            // The progress window is not kept on top for this time, so it does not cover the
            // message.
            dialogs_->Inform(message.toStdString());
            progress_->KeepAboveOtherWindows(true);
            break;
    }
    emit publishingFinished();
    if (themesRescanPending_) {
        // Cleared before the call, because OnThemesFolderChanged sets it again if another job has
        // started in the meantime.
        themesRescanPending_ = false;
        OnThemesFolderChanged();
    }
    // With the task gone, closeEvent can now go through to its end; closeWhenPublished_ is still
    // set, so the question about unsaved work is not repeated.
    if (closeWhenPublished_) close();
}

// This and the publishing commands below differ only in the function that prepares the work;
// RunPublishing checks for a running job, sets up the context and starts the worker.
void MainWindow::OnPreviewSection() {
    RunPublishing([this] { return PreviewSectionCommand(editor_, host_); });
}

void MainWindow::OnPreviewAlbum() {
    RunPublishing([this] { return PreviewAlbumCommand(editor_, host_); });
}

void MainWindow::OnPreviewIndex() {
    RunPublishing([this] { return PreviewIndexCommand(editor_, host_); });
}

void MainWindow::OnUploadSection() {
    RunPublishing([this] { return UploadSectionCommand(editor_, host_); });
}

void MainWindow::OnUploadAlbum() {
    RunPublishing([this] { return UploadAlbumCommand(editor_, host_); });
}

void MainWindow::OnUploadAlbumIndex() {
    RunPublishing([this] { return UploadAlbumIndexCommand(editor_, host_); });
}

void MainWindow::OnUploadSectionIndexPages() {
    RunPublishing([this] { return UploadSectionIndexPagesCommand(editor_, host_); });
}

void MainWindow::OnBuildLocalAutomatic() {
    RunPublishing([this] { return BuildLocalAutomaticCommand(editor_, host_); });
}

// --- start and end ----------------------------------------------------------------------

void MainWindow::LoadRecentAlbums() {
    try {
        if (recent_.Load(RecentAlbums::DefaultFile(), WelcomePagePath()))
            WriteWelcomePage(WelcomePagePath(), recent_.Entries());
    } catch (const std::exception&) {
        // Without a page the welcome browser shows an empty page; the album builder works on.
    }
}

void MainWindow::ShowWelcomePage() { welcomeBrowser_->ShowFile(WelcomePagePath()); }

void MainWindow::LoadPreferences() {
    const LoadedSettings loaded = LoadSettings();
    settings_ = loaded.settings;
    const WindowPlacement& p = loaded.mainWindow;
    // A stored size below the minimum set in the constructor is raised to it: a width of 600
    // becomes 787, while a height of 700 stays. The position is taken as stored.
    setGeometry(p.left, p.top, std::max(p.width, minimumWidth()), std::max(p.height, minimumHeight()));
}

void MainWindow::SavePreferences() {
    WindowPlacement placement;
    // geometry() leaves out the window's frame, just as setGeometry expects in LoadPreferences.
    // With frameGeometry() the window would shift and grow from one run to the next.
    const QRect frame = geometry();
    placement.top = frame.top();
    placement.left = frame.left();
    placement.width = frame.width();
    placement.height = frame.height();
    try {
        SaveSettings(settings_, placement);
    } catch (const std::exception& e) {
        // The file on disk is still the last good one (it is replaced whole or not at all);
        // say so rather than lose the changed preferences in silence.
        dialogs_->Inform(ErrorTextForUser(e));
    }
}

// An ignored event keeps the window open. That happens when the user declines to lose changes, and
// while a job runs; in the second case OnWorkFinished calls close() again, and that pass does the
// saving below.
void MainWindow::closeEvent(QCloseEvent* event) {
    // However the window is closed, by Exit or through its title bar, unsaved work is not
    // lost without the question; a close that waits for a job to stop asks only once.
    if (!closeWhenPublished_ && editor_.HasAlbum() && editor_.EditedAlbum().modified &&
        !dialogs_->Confirm("Really Exit?\n\nYour changes will not be saved!")) {
        event->ignore();
        return;
    }
    if (task_) {
        // The work is asked to stop; the window waits for its end, which it applies as
        // any other, and closes then.
        closeWhenPublished_ = true;
        task_->Cancel();
        event->ignore();
        return;
    }
    try {
        // A list that cannot be saved is reported but does not stop the closing, and the
        // preferences are still saved after it.
        recent_.Save(RecentAlbums::DefaultFile());
    } catch (const std::exception& e) {
        dialogs_->Inform(ErrorTextForUser(e));
    }
    SavePreferences();
    progress_->Close();
    event->accept();
}

}  // namespace pm::builder
