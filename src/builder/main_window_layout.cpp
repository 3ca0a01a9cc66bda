// The main window's construction: its actions, menus, tool bar and views, and the
// connections between them.
#include "main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include "album_tab.h"
#include "build_local_wizard.h"
#include "builder_logic/album_information.h"
#include "builder_logic/publishing_commands.h"
#include "builder_logic/quick_configuration_apply.h"
#include "builder_logic/welcome_page.h"
#include "checklist_window.h"
#include "error_window.h"
#include "ftp_test_window.h"
#include "gui/action_factory.h"
#include "gui/browser_view.h"
#include "gui/error_handler.h"
#include "gui/widget_sync.h"
#include "gui/window_pictures.h"
#include "information_window.h"
#include "picture_list_tab.h"
#include "picture_list_view.h"
#include "picture_preview.h"
#include "platform/app_paths.h"
#include "platform/file_io.h"
#include "platform/product_info.h"
#include "progress_window.h"
#include "qt_dialogs.h"
#include "quick_configuration_dialog.h"
#include "section_settings_tab.h"
#include "site/publish_context.h"
#include "sound_effect_player.h"
#include "theme/theme_preview.h"
#include "theme_tab.h"
#include "themes_folder_watch.h"
#include "transfer/album_login.h"
#include "transfer/curl_ftp_client.h"

namespace pm::builder {

// --- construction ---------------------------------------------------------------------

void MainWindow::BuildActions() {
    // Gives the commands below one call shape: caption, object name, hint, key. The last two may
    // be left out, and an empty QKeySequence means no shortcut. A command with a key but no hint
    // has to pass {} in the hint's place, as Checklist and Rename do, because the key is the
    // fourth argument.
    auto make = [this](const QString& caption, const char* name, const QString& hint = {},
                       const QKeySequence& key = {}) { return gui::MakeAction(this, caption, name, hint, key); };
    // The action pointers have no initialiser in the class, so this method must run before
    // BuildMenus, BuildToolBar and BuildCentre, which put the same pointers into menus, buttons
    // and the picture list. An action added here also needs its connection further down, or
    // choosing it does nothing.
    openAction_ = make(tr("Open"), "miOpen", tr("open an album"));
    newAlbumAction_ = make(tr("New Album"), "miNewAlbum", tr("start a new album"));
    newAlbumWizardAction_ = make(tr("New Album Wizard"), "miNewAlbumWizard");
    closeAction_ = make(tr("Close"), "miClose", tr("close this album"));
    saveAsAction_ =
        make(tr("Save As"), "miSaveAs", tr("save this album under another name"), QKeySequence(Qt::ALT | Qt::Key_S));
    // The menu entry reads "Save" and carries the key; the tool bar button reads "Save Album".
    saveAction_ = make(tr("Save"), "miSave", tr("save the current album"), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Has no key on purpose of the Save entry above: if two enabled actions of one window held
    // Ctrl+S, Qt would report the key as ambiguous and trigger neither. Being a second action, it
    // has its own enabled state, so code that turns saving on or off has to treat both.
    saveAlbumButtonAction_ = make(tr("Save Album"), "actSaveAlbum", tr("save the current album"));
    exitAction_ = make(tr("Exit"), "miExit", tr("leave Pelmora"));
    settingsAction_ = make(tr("Settings"), "miSettings");
    checklistAction_ = make(tr("Checklist"), "miChecklist", {}, QKeySequence(Qt::CTRL | Qt::Key_L));
    pictureBrowserAction_ = make(tr("Picture Browser"), "miPictureBrowser",
                                 tr("open the image browser for this section"), QKeySequence(Qt::CTRL | Qt::Key_P));
    uploadSectionIndexPagesAction_ = make(tr("Section Index pages"), "SectionIndexpages1");
    uploadAlbumIndexAction_ = make(tr("Album Index"), "miUploadAlbumIndex");
    buildLocalAutomaticAction_ = make(tr("Automatic"), "miBuildLocalAutomatic",
                                      tr("this option will create the entire album in a format you can edit"));
    buildLocalWizardAction_ =
        make(tr("Wizard"), "miBuildLocalWizard", tr("same as above, only with user customisations"));
    renameAction_ = make(tr("Rename"), "miRename", {}, QKeySequence(Qt::CTRL | Qt::Key_R));
    themeEditorAction_ =
        make(tr("Theme Editor"), "hemeEditor1", tr("start the theme editor"), QKeySequence(Qt::CTRL | Qt::Key_E));
    emailAction_ = make(tr("Email this album's details"), "miEmail");
    helpAction_ = make(tr("Help"), "miHelp", tr("show the help pages"), QKeySequence(Qt::Key_F1));
    contextHelpAction_ =
        make(tr("Context Help"), "miContextHelp", tr("help on the page shown"), QKeySequence(Qt::Key_F2));
    websiteAction_ = make(tr("Pelmora Website"), "miWebsite", tr("visit the Pelmora web site"));
    checkVersionAction_ = make(tr("Check for new version"), "miCheckVersion");
    aboutAction_ = make(tr("About"), "miAbout", {}, QKeySequence(Qt::Key_F10));
    addSectionAction_ = make(tr("Add Section"), "actAddSection", tr("add a new section to the album"),
                             QKeySequence(Qt::CTRL | Qt::Key_Equal));
    deleteSectionAction_ = make(tr("Delete Section"), "actDeleteSection", tr("delete the current section"));
    uploadSectionAction_ =
        make(tr("Upload Section"), "actUploadSection", tr("upload the current section"), QKeySequence(Qt::Key_F7));
    uploadAlbumAction_ =
        make(tr("Upload Album"), "actUploadAlbum", tr("upload the whole album"), QKeySequence(Qt::Key_F8));
    previewIndexAction_ = make(tr("Preview Index"), "actPreviewIndex", tr("preview the index page for this album"),
                               QKeySequence(Qt::Key_F9));
    // Its key, F10, belongs to About.
    previewSectionAction_ = make(tr("Preview Section"), "actPreviewSection", tr("preview the current section"));
    previewAlbumAction_ = make(tr("Preview Album"), "actPreviewAlbum", tr("preview the whole of the current album"),
                               QKeySequence(Qt::Key_F11));
    informationAction_ = make(tr("Information"), "actInformation", tr("information about this album"),
                              QKeySequence(Qt::CTRL | Qt::Key_I));
    setAsIndexPictureAction_ = make(tr("Set as Index image"), "miSetAsIndexImage");
    // Delete, and the Ctrl+Up and Ctrl+Down of the two moves that follow, are narrowed to the
    // picture list in BuildCentre. A key given here without that step works wherever the focus is
    // in the window.
    removePictureAction_ = make(tr("Remove Picture"), "miRemovePicture", {}, QKeySequence(Qt::Key_Delete));
    movePictureUpAction_ =
        make(tr("Move Up"), "miMovePictureUp", tr("move the picture up the list"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    movePictureDownAction_ = make(tr("Move Down"), "miMovePictureDown", tr("move the picture down the list"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Down));
    sortByDateTakenAction_ = make(tr("Sort by Date Taken"), "miSortByDateTaken",
                                  tr("put the pictures in the order they were taken, oldest first"));
    imageViewerAction_ = make(tr("Image Viewer"), "miImageViewer");

    // The triggered signal carries a checked flag that these slots do not take; Qt drops surplus
    // signal arguments, so the methods can be connected directly. Commands without a method of
    // their own are lambdas further down, and those have to go through Run or RunPublishing
    // themselves if they touch the album.
    connect(openAction_, &QAction::triggered, this, &MainWindow::OnOpenAlbum);
    connect(newAlbumAction_, &QAction::triggered, this, &MainWindow::OnNewAlbum);
    connect(closeAction_, &QAction::triggered, this, &MainWindow::OnCloseAlbum);
    connect(saveAsAction_, &QAction::triggered, this, &MainWindow::OnSaveAlbumAs);
    connect(saveAction_, &QAction::triggered, this, &MainWindow::OnSaveAlbum);
    connect(saveAlbumButtonAction_, &QAction::triggered, this, &MainWindow::OnSaveAlbum);
    connect(exitAction_, &QAction::triggered, this, &MainWindow::OnExit);
    connect(themeEditorAction_, &QAction::triggered, this, &MainWindow::OnStartThemeEditor);
    connect(helpAction_, &QAction::triggered, this, &MainWindow::OnHelp);
    connect(contextHelpAction_, &QAction::triggered, this, &MainWindow::OnContextHelp);
    connect(websiteAction_, &QAction::triggered, this, &MainWindow::OnOpenWebsite);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::OnAbout);
    connect(settingsAction_, &QAction::triggered, this, &MainWindow::OnSettings);
    connect(pictureBrowserAction_, &QAction::triggered, this, &MainWindow::OnPictureViewer);
    connect(newAlbumWizardAction_, &QAction::triggered, this, &MainWindow::OnNewAlbumWizard);
    connect(renameAction_, &QAction::triggered, this, &MainWindow::OnRename);
    connect(emailAction_, &QAction::triggered, this, &MainWindow::OnEmailDetails);
    connect(checkVersionAction_, &QAction::triggered, this, &MainWindow::OnCheckForNewVersion);
    connect(imageViewerAction_, &QAction::triggered, this, &MainWindow::OnPictureViewer);
    connect(addSectionAction_, &QAction::triggered, this, &MainWindow::OnAddSection);
    connect(deleteSectionAction_, &QAction::triggered, this, &MainWindow::OnDeleteSection);
    connect(uploadSectionAction_, &QAction::triggered, this, &MainWindow::OnUploadSection);
    connect(uploadAlbumAction_, &QAction::triggered, this, &MainWindow::OnUploadAlbum);
    connect(uploadAlbumIndexAction_, &QAction::triggered, this, &MainWindow::OnUploadAlbumIndex);
    connect(uploadSectionIndexPagesAction_, &QAction::triggered, this, &MainWindow::OnUploadSectionIndexPages);
    connect(buildLocalAutomaticAction_, &QAction::triggered, this, &MainWindow::OnBuildLocalAutomatic);
    connect(buildLocalWizardAction_, &QAction::triggered, this, [this] {
        // The inner lambda is the question part and runs on the window's thread. It hands back an
        // empty PublishWork in three cases: no album is open, the wizard ends with anything but
        // kBuild, or the build location is not confirmed.
        RunPublishing([this]() -> PublishWork {
            if (!editor_.HasAlbum()) return {};
            // The wizard is handed the same request that the automatic build would start from, so
            // both ways of building share one set of starting values.
            LocalBuildRequest request = AutomaticBuildRequest(editor_.EditedAlbum(), {});
            // The folder question reads dialogs_ at the moment it is asked, not when the action is
            // connected, so dialogs put in later with SetDialogs are the ones used.
            const int answer = BuildLocalWizard::Run(this, request, [this] { return dialogs_->ChooseFolder(true); });
            // The order matters: the || stops at a wizard that did not end with kBuild, so the
            // location is confirmed only for a build the user has asked for.
            if (answer != BuildLocalWizard::kBuild || !ConfirmBuildLocation(editor_.EditedAlbum(), request, host_))
                return {};
            // The request is captured by value because the local variable is gone by the time the
            // work runs on the worker thread. The work reaches the album through the context
            // alone; using editor_ or a widget in here would touch the window thread's data from
            // another thread.
            return [request](PublishContext& c) { GenerateLocalFiles(c, request); };
        });
    });
    connect(previewIndexAction_, &QAction::triggered, this, &MainWindow::OnPreviewIndex);
    connect(previewSectionAction_, &QAction::triggered, this, &MainWindow::OnPreviewSection);
    connect(previewAlbumAction_, &QAction::triggered, this, &MainWindow::OnPreviewAlbum);
    connect(checklistAction_, &QAction::triggered, this, [this] {
        // HasAlbum is tested first, so Run is not entered without an album. Run stores the widgets
        // into the views before the operation, which is why the checklist is computed after it and
        // not before. When it returns false the error has already been shown, and leaving quietly
        // is enough.
        if (!editor_.HasAlbum() || !Run([this] { editor_.ReselectCurrentNode(); })) return;
        // The second argument tells whether an index theme is selected. A combo box without a
        // selection has index -1, which gives false; the first theme has index 0, which gives
        // true. The value is read from the widget, so it must come after Run has loaded the views.
        auto* window = new ChecklistWindow(
            AlbumChecklist(editor_.EditedAlbum(), albumTab_->IndexThemeBox()->currentIndex() >= 0), this);
        // The window is a child of the main window, so without this attribute a closed checklist
        // would stay in memory until the main window goes. Choosing the command again makes
        // another window rather than raising the open one.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();  // not modal: the main window stays usable
    });
    connect(informationAction_, &QAction::triggered, this, [this] {
        if (!editor_.HasAlbum() || !Run([this] { editor_.ReselectCurrentNode(); })) return;
        // Unlike the checklist this window is modal: exec returns when it is closed, so it can
        // live on the stack. It is destroyed at the end of the lambda, which also takes it off its
        // parent's list of children.
        InformationWindow window(GetAlbumInformation(editor_.EditedAlbum()), this);
        window.exec();
    });
    connect(setAsIndexPictureAction_, &QAction::triggered, this,
            [this] { Run([this] { editor_.SetIndexPictureFromList(); }); });
    connect(removePictureAction_, &QAction::triggered, this, [this] { Run([this] { editor_.RemovePicture(); }); });
    // The argument is the step in the list: -1 moves the picture one way, towards the top as the
    // caption says, and 1 the other way. Whether a picture at either end can move is left to the
    // editor.
    connect(movePictureUpAction_, &QAction::triggered, this, [this] { Run([this] { editor_.MovePicture(-1); }); });
    connect(movePictureDownAction_, &QAction::triggered, this, [this] { Run([this] { editor_.MovePicture(1); }); });
    connect(sortByDateTakenAction_, &QAction::triggered, this,
            [this] { Run([this] { editor_.SortPicturesByDateTaken(); }); });
}

void MainWindow::BuildMenus() {
    // Menus hold references to the actions made in BuildActions and do not own them. State is
    // therefore shared: disabling an action greys its menu entry and stops its key in one step,
    // with no menu code involved.
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addActions({openAction_, newAlbumAction_, newAlbumWizardAction_, closeAction_});
    file->addSeparator();
    file->addActions({saveAsAction_, saveAction_});
    file->addSeparator();
    file->addAction(exitAction_);
    menuBar()->addMenu(tr("&Edit"))->addAction(settingsAction_);
    menuBar()->addMenu(tr("&View"))->addActions({checklistAction_, pictureBrowserAction_});
    QMenu* generate = menuBar()->addMenu(tr("&Generate"));
    // This submenu and the local build one are kept in members, unlike the other menus, so that
    // code outside this method can reach them as a whole.
    uploadMenu_ = generate->addMenu(tr("Upload"));
    uploadMenu_->addActions({uploadSectionIndexPagesAction_, uploadAlbumIndexAction_});
    buildLocalMenu_ = generate->addMenu(tr("Build local album image"));
    buildLocalMenu_->addActions({buildLocalAutomaticAction_, buildLocalWizardAction_});
    menuBar()->addMenu(tr("&Tools"))->addActions({renameAction_, themeEditorAction_, emailAction_});
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addActions({helpAction_, contextHelpAction_, websiteAction_, checkVersionAction_});
    help->addSeparator();
    help->addAction(aboutAction_);
    // Has to stay last: findChildren searches recursively, so it also finds the two submenus under
    // Generate, but only menus that exist by now. The copy of the title loses its mnemonic mark,
    // so "&File" is announced as "File" while the visible title keeps its underlined letter.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setAccessibleName(QString(menu->title()).remove('&'));
}

void MainWindow::BuildToolBar() {
    toolBar_ = addToolBar(tr("Tool bar"));
    toolBar_->setObjectName("tbMain");
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setIconSize(QSize(32, 32));
    toolBar_->setMovable(false);
    toolBar_->layout()->setSpacing(0);
    toolBar_->layout()->setContentsMargins(0, 0, 0, 0);
    // The table's order is the order of the buttons from left to right. A null action stands for a
    // separator, and the loop moves on before it would read that row's picture name, which is null
    // as well.
    const std::pair<QAction*, const char*> buttons[] = {{saveAlbumButtonAction_, "toolbar_save_album"},
                                                        {nullptr, nullptr},
                                                        {addSectionAction_, "toolbar_add_section"},
                                                        {deleteSectionAction_, "toolbar_delete_section"},
                                                        {nullptr, nullptr},
                                                        {uploadSectionAction_, "toolbar_upload_section"},
                                                        {uploadAlbumAction_, "toolbar_upload_album"},
                                                        {nullptr, nullptr},
                                                        {previewIndexAction_, "toolbar_preview_index"},
                                                        {previewSectionAction_, "toolbar_preview_section"},
                                                        {previewAlbumAction_, "toolbar_preview_album"},
                                                        {nullptr, nullptr},
                                                        {informationAction_, "toolbar_information"}};
    for (const auto& [action, picture] : buttons) {
        if (!action) {
            toolBar_->addSeparator();
            continue;
        }
        // The icon is asked for a pixmap at the tool bar's own icon size to find out whether there
        // is anything to draw. If not, the action is left without an icon and the button shows its
        // caption alone.
        const QIcon icon = gui::WindowPicture(picture);
        if (!icon.pixmap(32, 32).isNull()) action->setIcon(icon);
        // Two-word captions stand on two lines under the picture (the menus keep one), so
        // that the whole row fits the window at its smallest width.
        QString caption = action->text().remove('&');
        // Replaces the first blank only: in "Save Album" it is at position 4 and the caption
        // becomes "Save" over "Album". "Information" has no blank, indexOf returns -1, and the
        // caption stays on one line. Only the icon text gets the line break; the action's text
        // stays whole for the accessible name below.
        if (const qsizetype blank = caption.indexOf(' '); blank > 0) caption[blank] = '\n';
        action->setIconText(caption);
        toolBar_->addAction(action);
        // The button exists only once addAction has made it, so this lookup cannot move up. The
        // pointer is checked because widgetForAction returns null when the bar has no widget for
        // an action.
        if (QWidget* button = toolBar_->widgetForAction(action)) {
            button->setAccessibleName(action->text());
            // Reachable with Tab as well: two of the buttons have no key and no menu entry.
            button->setFocusPolicy(Qt::TabFocus);
        }
    }
}

void MainWindow::BuildCentre() {
    albumTree_ = new QTreeWidget(this);
    albumTree_->setObjectName("tvAlbum");
    albumTree_->setAccessibleName(tr("Album"));
    albumTree_->setHeaderHidden(true);
    // Section names cannot be typed over in the tree. A caption is changed on the Section page,
    // whose edits go through the editor, so the tree only ever shows names and does not become a
    // second way to change them.
    albumTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    albumTree_->setMinimumWidth(160);

    viewTabs_ = new QTabWidget(this);
    viewTabs_->setObjectName("pcMain");
    // The pages are created without a parent; addTab below gives them to the tab widget, which
    // then deletes them with itself. A page that is made here but not added would have no owner.
    pictureListTab_ = new PictureListTab;
    themeTab_ = new ThemeTab;
    sectionTab_ = new SectionSettingsTab;
    albumTab_ = new AlbumTab;
    welcomeBrowser_ = new gui::BrowserView;
    welcomeBrowser_->setObjectName("wbWelcome");
    welcomeBrowser_->setAccessibleName(tr("Welcome"));
    // The order of these calls fixes the page numbers: Picture List 0, Theme 1, Section 2, Album
    // 3, Welcome 4. Code that picks a page by number depends on it, so a new page in the middle
    // shifts the ones after it.
    viewTabs_->addTab(pictureListTab_, tr("Picture List"));
    viewTabs_->addTab(themeTab_, tr("Theme"));
    viewTabs_->addTab(sectionTab_, tr("Section"));
    viewTabs_->addTab(albumTab_, tr("Album"));
    viewTabs_->addTab(welcomeBrowser_, tr("Welcome"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(albumTree_);
    splitter->addWidget(viewTabs_);
    // Item 1 is the tab widget. With the tree's factor left at 0, width gained by enlarging the
    // window goes to the pages and the tree keeps its size.
    splitter->setStretchFactor(1, 1);
    // The numbers act as proportions when the splitter is not 800 wide: the tree starts with about
    // a quarter of the width, but not below its minimum of 160.
    splitter->setSizes({200, 600});
    setCentralWidget(splitter);

    modifiedLabel_ = new QLabel(this);
    modifiedLabel_->setObjectName("sbModified");
    modifiedLabel_->setMinimumWidth(80);
    thirdStatusPanel_ = new QLabel(this);
    thirdStatusPanel_->setMinimumWidth(8);
    // Permanent widgets sit at the right end of the status bar and are not covered by temporary
    // messages, so the modified mark stays visible while a hint is shown.
    statusBar()->addPermanentWidget(modifiedLabel_);
    statusBar()->addPermanentWidget(thirdStatusPanel_);

    PictureListView* list = pictureListTab_->PictureList();
    // With this policy Qt builds the context menu from the list's own actions, in the order they
    // are added below. No menu object exists to be kept up to date, and the entries follow the
    // actions' enabled state.
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* separator = new QAction(list);
    separator->setSeparator(true);
    list->addActions({setAsIndexPictureAction_, removePictureAction_, movePictureUpAction_, movePictureDownAction_,
                      sortByDateTakenAction_, separator, imageViewerAction_});
    // These three have keys that would otherwise work anywhere in the window: Delete pressed in
    // the album tree would remove a picture. With the widget context the key counts only while a
    // widget holding the action has the focus, here the picture list.
    for (QAction* a : {removePictureAction_, movePictureUpAction_, movePictureDownAction_})
        a->setShortcutContext(Qt::WidgetShortcut);
}

void MainWindow::ConnectViews() {
    // The signal also passes the previous item, which is not needed. It comes with a null item
    // when the tree loses its current one, for example on being emptied, and that is ignored. The
    // root has no parent and gives -1; a section gives its place under the root, so the third
    // gives 2. The reckoning holds for a tree of two levels.
    connect(albumTree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        OnTreeNodeClicked(item->parent() ? item->parent()->indexOfChild(item) : -1);
    });
    PictureListTab* pl = pictureListTab_;
    // The pattern of the connections that follow: the change goes to the editor inside Run, so the
    // widgets are stored before it and loaded again after it, and an error is shown instead of
    // escaping into Qt's event loop. A handler that changed the editor directly would leave the
    // other widgets showing old values.
    connect(pl->AddPicturesButton(), &QPushButton::clicked, this, [this] { Run([this] { editor_.AddPictures(); }); });
    connect(pl->AddFolderButton(), &QPushButton::clicked, this, [this] { Run([this] { editor_.AddFolder(); }); });
    connect(pl->PictureList(), &PictureListView::PathsDropped, this,
            [this](const std::vector<std::filesystem::path>& paths) {
                // The paths may be captured by reference because Run carries out the operation
                // before it returns. An operation put off until later would need its own copy.
                Run([this, &paths] { editor_.AddDroppedPictures(paths); });
            });
    connect(pl->RemovePictureButton(), &QPushButton::clicked, this,
            [this] { Run([this] { editor_.RemovePicture(); }); });
    connect(pl->RemoveAllButton(), &QPushButton::clicked, this,
            [this] { Run([this] { editor_.RemoveAllPictures(); }); });
    connect(pl->IndexPictureButton(), &QPushButton::clicked, this,
            [this] { Run([this] { editor_.SetIndexPictureFromList(); }); });
    connect(pl->PicturePreviewBox(), &PicturePreview::clicked, this, &MainWindow::OnPictureViewer);
    // The row is -1 when the list has no current picture, and it is passed on unchanged, so the
    // editor has to accept it as "none".
    connect(pl->PictureList(), &QListWidget::currentRowChanged, this,
            [this](int row) { Run([this, row] { editor_.HighlightPicture(row); }); });
    // textEdited is emitted for the user's typing and not for setText, so loading the caption back
    // into the field does not come round as a new edit. toStdString turns the text into UTF-8.
    connect(pl->PictureCaptionEdit(), &QLineEdit::textEdited, this,
            [this](const QString& t) { Run([this, t] { editor_.PictureCaptionEdited(t.toStdString()); }); });

    connect(themeTab_->ThemeBox(), &QComboBox::currentIndexChanged, this, [this] {
        // The operation is empty because the storing and loading that Run does around it are what
        // is wanted: they carry the newly chosen theme from the box into the view. The preview is
        // rebuilt afterwards, even if Run has reported an error.
        Run([] {});
        RebuildThemePreview();
    });
    connect(themeTab_->EditThemeButton(), &QPushButton::clicked, this,
            [this] { StartThemeEditor(themeTab_->ThemeBox()->currentIndex(), true); });

    SectionSettingsTab* st = sectionTab_;
    connect(st->CaptionEdit(), &QLineEdit::textEdited, this,
            [this](const QString& t) { Run([this, t] { editor_.CaptionEdited(t.toStdString()); }); });
    // QPlainTextEdit has no signal for typing alone: textChanged also comes when the program sets
    // the text. It carries no text either, so the description is read from the widget.
    connect(st->DescriptionEdit(), &QPlainTextEdit::textChanged, this,
            [this] { Run([this] { editor_.DescriptionEdited(gui::TextOf(sectionTab_->DescriptionEdit())); }); });
    connect(st->IndexPictureEdit(), &QLineEdit::textEdited, this,
            [this](const QString& t) { Run([this, t] { editor_.IndexPictureEdited(t.toStdString()); }); });
    connect(st->IndexPictureFileButton(), &QPushButton::clicked, this,
            [this] { Run([this] { editor_.ChooseIndexPictureFile(); }); });
    // valueChanged, like toggled and currentIndexChanged on other controls, is emitted for changes
    // made by the program as well as by the user. Code that fills these controls has to reckon
    // with the handlers being called.
    connect(st->PerPageBox(), &QSpinBox::valueChanged, this,
            [this](int v) { Run([this, v] { editor_.ThumbnailsPerPageChanged(v); }); });
    connect(st->AcrossBox(), &QSpinBox::valueChanged, this,
            [this](int v) { Run([this, v] { editor_.ThumbnailsAcrossChanged(v); }); });
    connect(st->ThumbnailWidthBox(), &QSpinBox::valueChanged, this,
            [this](int v) { Run([this, v] { editor_.ThumbnailWidthChanged(v); }); });
    connect(st->ThumbnailsOnlyBox(), &QCheckBox::toggled, this,
            [this](bool on) { Run([this, on] { editor_.ThumbnailsOnlyTicked(on); }); });
    connect(st->AddMetaTagButton(), &QPushButton::clicked, this, [this] { Run([this] { editor_.AddMetaTag(); }); });
    connect(st->RemoveMetaTagButton(), &QPushButton::clicked, this,
            [this] { Run([this] { editor_.RemoveMetaTag(); }); });

    AlbumTab* at = albumTab_;
    // Ties a line edit to an editor method that takes the text as its one argument. The method
    // pointer is captured by value, since the connection outlives this call. Typing "ab" into the
    // title calls SetAlbumTitle with "a" and then with "ab", so the editor is up to date without
    // waiting for the field to be left.
    auto onText = [this](QLineEdit* edit, void (AlbumEditor::*setter)(const std::string&)) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, setter](const QString& t) { Run([this, setter, t] { (editor_.*setter)(t.toStdString()); }); });
    };
    onText(at->TitleEdit(), &AlbumEditor::SetAlbumTitle);
    onText(at->HomeLinkEdit(), &AlbumEditor::SetHomeLink);
    onText(at->WebsiteUrlEdit(), &AlbumEditor::SetWebsiteURL);
    onText(at->FtpHostEdit(), &AlbumEditor::SetFtpHost);
    onText(at->AlbumRootEdit(), &AlbumEditor::SetAlbumRoot);
    onText(at->UserNameEdit(), &AlbumEditor::SetUsername);
    onText(at->PasswordEdit(), &AlbumEditor::SetPassword);
    onText(at->AbsolutePathEdit(), &AlbumEditor::AbsolutePathEdited);
    // activated comes only from the user's choice, not from code that sets the index. The index is
    // cast straight to ConnectionKind, so the entries of the box must stand in the order of the
    // enum's values; adding or moving one means changing both.
    connect(at->ConnectionBox(), &QComboBox::activated, this,
            [this](int index) { Run([this, index] { editor_.SetConnection(static_cast<ConnectionKind>(index)); }); });
    connect(at->PageStyleBox(), &QComboBox::currentIndexChanged, this, [this](int index) {
        // Only index 1 means Modern. Everything else, including the -1 of a box without a
        // selection, gives Classic, so a third entry would be taken for Classic until this line
        // knows it.
        Run([this, index] { editor_.SetPageStyle(index == 1 ? PageStyle::Modern : PageStyle::Classic); });
    });
    connect(at->PortBox(), &QSpinBox::valueChanged, this,
            [this](int port) { Run([this, port] { editor_.SetServerPort(port); }); });
    connect(at->RemoveStaleFilesBox(), &QCheckBox::toggled, this,
            [this](bool on) { Run([this, on] { editor_.SetRemoveStaleFiles(on); }); });
    connect(at->SendChangedOnlyBox(), &QCheckBox::toggled, this,
            [this](bool on) { Run([this, on] { editor_.SetSendChangedOnly(on); }); });
    connect(at->WebsiteUrlEdit(), &QLineEdit::editingFinished, this,
            [this] { Run([this] { editor_.StripWebsiteUrlSlash(); }); });
    connect(at->AbsolutePathEdit(), &QLineEdit::editingFinished, this,
            [this] { Run([this] { editor_.StripWebsiteUrlSlash(); }); });
    connect(at->AlbumRootEdit(), &QLineEdit::editingFinished, this,
            [this] { Run([this] { editor_.StripAlbumRootSlash(); }); });
    connect(at->FtpHostEdit(), &QLineEdit::editingFinished, this,
            [this] { Run([this] { editor_.StripFtpHostSlash(); }); });
    connect(at->TestSettingsButton(), &QPushButton::clicked, this, [this] {
        // Nothing in the album is changed here, so the test does not go through Run. The fields'
        // handlers pass edits on as they are made, so the editor already holds what is on the
        // page.
        const Album& album = editor_.EditedAlbum();
        // The login is put together from two sources: the album, and the port, passive mode and
        // certificate file from the preferences. The braces fill those three by position, so their
        // order must not change.
        const FtpLogin login = AlbumLogin(album, {settings_.ftpPort, settings_.ftpPassive, settings_.tlsCaFile});
        // The album root, where the uploads go, rather than the login folder.
        FtpTestWindow::Show(this, login, album.ftpAlbumRoot);
    });
    connect(at->QuickConfigurationButton(), &QPushButton::clicked, this, [this] {
        // The dialog runs before Run and not inside it, so the views are not held between storing
        // and loading while the user is still answering. The views are stored after the dialog has
        // closed, and the answers are applied on top.
        const std::vector<std::string> items = QuickConfigurationDialog::Run(this);
        Run([this, &items] { ApplyQuickConfiguration(editor_, items); });
    });
    connect(at->ThumbnailWidthBox(), &QSpinBox::valueChanged, this,
            [this](int v) { Run([this, v] { editor_.SetIndexThumbnailSize(v); }); });
    connect(at->IndexThemeBox(), &QComboBox::currentIndexChanged, this, [this](int index) {
        // Unlike the section's theme box, this one hands its index to the editor, with -1 when
        // nothing is selected. The preview comes second so that it is built after the editor has
        // been told of the new theme.
        Run([this, index] { editor_.SetIndexTheme(index); });
        RebuildIndexThemePreview();
    });
    connect(at->EditThemeButton(), &QPushButton::clicked, this,
            [this] { StartThemeEditor(albumTab_->IndexThemeBox()->currentIndex(), true); });

    // This is a callback and not a signal, because the browser needs an answer before it goes on:
    // the method's result has to be returned, not just the method called.
    welcomeBrowser_->SetNavigationFilter([this](const QUrl& url) { return OnWelcomeLinkClicked(url); });
}

}  // namespace pm::builder
