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
#include "builder_resources.h"
#include "checklist_window.h"
#include "error_window.h"
#include "ftp_test_window.h"
#include "gui/browser_view.h"
#include "gui/error_handler.h"
#include "help_window.h"
#include "information_window.h"
#include "picture_list_tab.h"
#include "picture_list_view.h"
#include "platform/app_paths.h"
#include "platform/file_io.h"
#include "platform/product_info.h"
#include "progress_window.h"
#include "publish/curl_ftp_client.h"
#include "publish/publish_context.h"
#include "qt_dialogs.h"
#include "quick_configuration_dialog.h"
#include "section_settings_tab.h"
#include "sound_effect_player.h"
#include "theme/theme_preview.h"
#include "theme_tab.h"
#include "themes_folder_watch.h"
#include "widget_sync.h"

namespace pm::builder {

// --- construction ---------------------------------------------------------------------

void MainWindow::BuildActions() {
    auto make = [this](const QString& caption, const char* name, const QString& hint = {},
                       const QKeySequence& key = {}) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        if (!hint.isEmpty()) {
            action->setStatusTip(hint);
            action->setToolTip(hint);
        }
        if (!key.isEmpty()) action->setShortcut(key);
        return action;
    };
    miOpen = make(tr("Open"), "miOpen", tr("open an album"));
    miNewAlbum = make(tr("New Album"), "miNewAlbum", tr("start a new album"));
    miNewAlbumWizard = make(tr("New Album Wizard"), "miNewAlbumWizard");
    miClose = make(tr("Close"), "miClose", tr("close this album"));
    miSaveAs =
        make(tr("Save As"), "miSaveAs", tr("save this album under another name"), QKeySequence(Qt::ALT | Qt::Key_S));
    // The menu entry reads "Save" and carries the key; the tool bar button reads "Save Album".
    miSave = make(tr("Save"), "miSave", tr("save the current album"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actSaveAlbum = make(tr("Save Album"), "actSaveAlbum", tr("save the current album"));
    miExit = make(tr("Exit"), "miExit", tr("leave Pelmora"));
    miSettings = make(tr("Settings"), "miSettings");
    miChecklist = make(tr("Checklist"), "miChecklist", {}, QKeySequence(Qt::CTRL | Qt::Key_L));
    miPictureBrowser = make(tr("Picture Browser"), "miPictureBrowser", {}, QKeySequence(Qt::CTRL | Qt::Key_P));
    miSectionIndexPages = make(tr("Section Index pages"), "SectionIndexpages1");
    miUploadAlbumIndex = make(tr("Album Index"), "miUploadAlbumIndex");
    miBuildLocalAutomatic = make(tr("Automatic"), "miBuildLocalAutomatic",
                                 tr("this option will create the entire album in a format you can edit"));
    miBuildLocalWizard = make(tr("Wizard"), "miBuildLocalWizard", tr("same as above, only with user customisations"));
    miRename = make(tr("Rename"), "miRename", {}, QKeySequence(Qt::CTRL | Qt::Key_R));
    hemeEditor1 =
        make(tr("Theme Editor"), "hemeEditor1", tr("start the theme editor"), QKeySequence(Qt::CTRL | Qt::Key_E));
    miEmail = make(tr("Email this album's details"), "miEmail");
    miHelp = make(tr("Help"), "miHelp", tr("show the help pages"), QKeySequence(Qt::Key_F1));
    miContextHelp = make(tr("Context Help"), "miContextHelp", tr("help on the page shown"), QKeySequence(Qt::Key_F2));
    miWebsite = make(tr("Pelmora Website"), "miWebsite", tr("visit the Pelmora web site"));
    miCheckVersion = make(tr("Check for new version"), "miCheckVersion");
    miAbout = make(tr("About"), "miAbout", {}, QKeySequence(Qt::Key_F10));
    actAddSection = make(tr("Add Section"), "actAddSection", tr("add a new section to the album"),
                         QKeySequence(Qt::CTRL | Qt::Key_Equal));
    actDeleteSection = make(tr("Delete Section"), "actDeleteSection", tr("delete the current section"));
    actUploadSection =
        make(tr("Upload Section"), "actUploadSection", tr("upload the current section"), QKeySequence(Qt::Key_F7));
    actUploadAlbum = make(tr("Upload Album"), "actUploadAlbum", tr("upload the whole album"), QKeySequence(Qt::Key_F8));
    actPreviewIndex = make(tr("Preview Index"), "actPreviewIndex", tr("preview the index page for this album"),
                           QKeySequence(Qt::Key_F9));
    // Its key, F10, belongs to About.
    actPreviewSection = make(tr("Preview Section"), "actPreviewSection", tr("preview the current section"));
    actPreviewAlbum = make(tr("Preview Album"), "actPreviewAlbum", tr("preview the whole of the current album"),
                           QKeySequence(Qt::Key_F11));
    actInformation = make(tr("Information"), "actInformation", tr("information about this album"),
                          QKeySequence(Qt::CTRL | Qt::Key_I));
    miSetAsIndexImage = make(tr("Set as Index image"), "miSetAsIndexImage");
    miRemovePicture = make(tr("Remove Picture"), "miRemovePicture", {}, QKeySequence(Qt::Key_Delete));
    miMovePictureUp =
        make(tr("Move Up"), "miMovePictureUp", tr("move the picture up the list"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    miMovePictureDown = make(tr("Move Down"), "miMovePictureDown", tr("move the picture down the list"),
                             QKeySequence(Qt::CTRL | Qt::Key_Down));
    miImageViewer = make(tr("Image Viewer"), "miImageViewer");

    // The windows of these commands do not exist yet: they stay off rather than do nothing.
    for (QAction* later :
         {miNewAlbumWizard, miSettings, miPictureBrowser, miRename, miEmail, miCheckVersion, miAbout, miImageViewer})
        later->setEnabled(false);

    connect(miOpen, &QAction::triggered, this, &MainWindow::OpenClick);
    connect(miNewAlbum, &QAction::triggered, this, &MainWindow::NewAlbumClick);
    connect(miClose, &QAction::triggered, this, &MainWindow::CloseClick);
    connect(miSaveAs, &QAction::triggered, this, &MainWindow::SaveAsClick);
    connect(miSave, &QAction::triggered, this, &MainWindow::SaveClick);
    connect(actSaveAlbum, &QAction::triggered, this, &MainWindow::SaveClick);
    connect(miExit, &QAction::triggered, this, &MainWindow::ExitClick);
    connect(hemeEditor1, &QAction::triggered, this, &MainWindow::ThemeEditorClick);
    connect(miHelp, &QAction::triggered, this, &MainWindow::HelpClick);
    connect(miContextHelp, &QAction::triggered, this, &MainWindow::ContextHelpClick);
    connect(miWebsite, &QAction::triggered, this, &MainWindow::WebsiteClick);
    connect(actAddSection, &QAction::triggered, this, &MainWindow::AddSectionClick);
    connect(actDeleteSection, &QAction::triggered, this, &MainWindow::DeleteSectionClick);
    connect(actUploadSection, &QAction::triggered, this, &MainWindow::UploadSectionClick);
    connect(actUploadAlbum, &QAction::triggered, this, &MainWindow::UploadAlbumClick);
    connect(miUploadAlbumIndex, &QAction::triggered, this, &MainWindow::UploadAlbumIndexClick);
    connect(miSectionIndexPages, &QAction::triggered, this, &MainWindow::SectionIndexPagesClick);
    connect(miBuildLocalAutomatic, &QAction::triggered, this, &MainWindow::BuildLocalAutomaticClick);
    connect(miBuildLocalWizard, &QAction::triggered, this, [this] {
        RunPublishing([this](PublishContext& c) {
            if (!editor_.HasAlbum()) return;
            LocalBuildRequest request = AutomaticBuildRequest(editor_.EditedAlbum(), {});
            const int answer = BuildLocalWizard::Run(this, request, [this] { return dialogs_->ChooseFolder(true); });
            if (answer == BuildLocalWizard::kBuild) GenerateLocalFiles(c, request);
        });
    });
    connect(actPreviewIndex, &QAction::triggered, this, &MainWindow::PreviewIndexClick);
    connect(actPreviewSection, &QAction::triggered, this, &MainWindow::PreviewSectionClick);
    connect(actPreviewAlbum, &QAction::triggered, this, &MainWindow::PreviewAlbumClick);
    connect(miChecklist, &QAction::triggered, this, [this] {
        if (!editor_.HasAlbum() || !Run([this] { editor_.ClickCurrentNode(); })) return;
        auto* window =
            new ChecklistWindow(AlbumChecklist(editor_.EditedAlbum(), tabAlbum->cbAIPTheme->currentIndex() >= 0), this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();  // not modal: the main window stays usable
    });
    connect(actInformation, &QAction::triggered, this, [this] {
        if (!editor_.HasAlbum() || !Run([this] { editor_.ClickCurrentNode(); })) return;
        InformationWindow window(GetAlbumInformation(editor_.EditedAlbum()), this);
        window.exec();
    });
    connect(miSetAsIndexImage, &QAction::triggered, this,
            [this] { Run([this] { editor_.SetIndexPictureFromList(); }); });
    connect(miRemovePicture, &QAction::triggered, this, [this] { Run([this] { editor_.RemovePicture(); }); });
    connect(miMovePictureUp, &QAction::triggered, this, [this] { Run([this] { editor_.MovePicture(-1); }); });
    connect(miMovePictureDown, &QAction::triggered, this, [this] { Run([this] { editor_.MovePicture(1); }); });
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addActions({miOpen, miNewAlbum, miNewAlbumWizard, miClose});
    file->addSeparator();
    file->addActions({miSaveAs, miSave});
    file->addSeparator();
    file->addAction(miExit);
    menuBar()->addMenu(tr("&Edit"))->addAction(miSettings);
    menuBar()->addMenu(tr("&View"))->addActions({miChecklist, miPictureBrowser});
    QMenu* generate = menuBar()->addMenu(tr("&Generate"));
    miUpload = generate->addMenu(tr("Upload"));
    miUpload->addActions({miSectionIndexPages, miUploadAlbumIndex});
    miBuildLocal = generate->addMenu(tr("Build local album image"));
    miBuildLocal->addActions({miBuildLocalAutomatic, miBuildLocalWizard});
    menuBar()->addMenu(tr("&Tools"))->addActions({miRename, hemeEditor1, miEmail});
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addActions({miHelp, miContextHelp, miWebsite, miCheckVersion});
    help->addSeparator();
    help->addAction(miAbout);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setAccessibleName(QString(menu->title()).remove('&'));
}

void MainWindow::BuildToolBar() {
    tbMain = addToolBar(tr("Tool bar"));
    tbMain->setObjectName("tbMain");
    tbMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbMain->setIconSize(QSize(32, 32));
    tbMain->setMovable(false);
    tbMain->layout()->setSpacing(0);
    tbMain->layout()->setContentsMargins(0, 0, 0, 0);
    const std::pair<QAction*, const char*> buttons[] = {{actSaveAlbum, "toolbar_save_album"},
                                                        {nullptr, nullptr},
                                                        {actAddSection, "toolbar_add_section"},
                                                        {actDeleteSection, "toolbar_delete_section"},
                                                        {nullptr, nullptr},
                                                        {actUploadSection, "toolbar_upload_section"},
                                                        {actUploadAlbum, "toolbar_upload_album"},
                                                        {nullptr, nullptr},
                                                        {actPreviewIndex, "toolbar_preview_index"},
                                                        {actPreviewSection, "toolbar_preview_section"},
                                                        {actPreviewAlbum, "toolbar_preview_album"},
                                                        {nullptr, nullptr},
                                                        {actInformation, "toolbar_information"}};
    for (const auto& [action, picture] : buttons) {
        if (!action) {
            tbMain->addSeparator();
            continue;
        }
        const QIcon icon = BuilderPicture(picture);
        if (!icon.pixmap(32, 32).isNull()) action->setIcon(icon);
        // Two-word captions stand on two lines under the picture (the menus keep one), so
        // that the whole row fits the window at its smallest width.
        QString caption = action->text().remove('&');
        if (const qsizetype blank = caption.indexOf(' '); blank > 0) caption[blank] = '\n';
        action->setIconText(caption);
        tbMain->addAction(action);
        if (QWidget* button = tbMain->widgetForAction(action)) {
            button->setAccessibleName(action->text());
            // Reachable with Tab as well: two of the buttons have no key and no menu entry.
            button->setFocusPolicy(Qt::TabFocus);
        }
    }
}

void MainWindow::BuildCentre() {
    tvAlbum = new QTreeWidget(this);
    tvAlbum->setObjectName("tvAlbum");
    tvAlbum->setAccessibleName(tr("Album"));
    tvAlbum->setHeaderHidden(true);
    tvAlbum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvAlbum->setMinimumWidth(160);

    pcMain = new QTabWidget(this);
    pcMain->setObjectName("pcMain");
    tabPictureList = new PictureListTab;
    tabTheme = new ThemeTab;
    tabSection = new SectionSettingsTab;
    tabAlbum = new AlbumTab;
    wbWelcome = new gui::BrowserView;
    wbWelcome->setObjectName("wbWelcome");
    wbWelcome->setAccessibleName(tr("Welcome"));
    pcMain->addTab(tabPictureList, tr("Picture List"));
    pcMain->addTab(tabTheme, tr("Theme"));
    pcMain->addTab(tabSection, tr("Section"));
    pcMain->addTab(tabAlbum, tr("Album"));
    pcMain->addTab(wbWelcome, tr("Welcome"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tvAlbum);
    splitter->addWidget(pcMain);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 600});
    setCentralWidget(splitter);

    sbModified = new QLabel(this);
    sbModified->setObjectName("sbModified");
    sbModified->setMinimumWidth(80);
    sbThird = new QLabel(this);
    sbThird->setMinimumWidth(8);
    statusBar()->addPermanentWidget(sbModified);
    statusBar()->addPermanentWidget(sbThird);

    PictureListView* list = tabPictureList->lbPictureList;
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* separator = new QAction(list);
    separator->setSeparator(true);
    list->addActions(
        {miSetAsIndexImage, miRemovePicture, miMovePictureUp, miMovePictureDown, separator, miImageViewer});
    for (QAction* a : {miRemovePicture, miMovePictureUp, miMovePictureDown}) a->setShortcutContext(Qt::WidgetShortcut);
}

void MainWindow::ConnectViews() {
    connect(tvAlbum, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        NodeClick(item->parent() ? item->parent()->indexOfChild(item) : -1);
    });
    PictureListTab* pl = tabPictureList;
    connect(pl->sbPLAddPictures, &QPushButton::clicked, this, [this] { Run([this] { editor_.AddPictures(); }); });
    connect(pl->sbPLAddDirectory, &QPushButton::clicked, this, [this] { Run([this] { editor_.AddFolder(); }); });
    connect(pl->sbPLRemovePicture, &QPushButton::clicked, this, [this] { Run([this] { editor_.RemovePicture(); }); });
    connect(pl->sbPLRemoveAll, &QPushButton::clicked, this, [this] { Run([this] { editor_.RemoveAllPictures(); }); });
    connect(pl->sbPLIndexImage, &QPushButton::clicked, this,
            [this] { Run([this] { editor_.SetIndexPictureFromList(); }); });
    connect(pl->lbPictureList, &QListWidget::currentRowChanged, this,
            [this](int row) { Run([this, row] { editor_.PictureListClick(row); }); });

    connect(tabTheme->cbThemeList, &QComboBox::currentIndexChanged, this, [this] {
        Run([] {});
        RebuildThemePreview();
    });
    connect(tabTheme->SpeedButton3, &QPushButton::clicked, this,
            [this] { StartThemeEditor(tabTheme->cbThemeList->currentIndex(), true); });

    SectionSettingsTab* st = tabSection;
    connect(st->eCaption, &QLineEdit::textEdited, this,
            [this](const QString& t) { Run([this, t] { editor_.CaptionEdited(t.toStdString()); }); });
    connect(st->mDescription, &QPlainTextEdit::textChanged, this,
            [this] { Run([this] { editor_.DescriptionEdited(TextOf(tabSection->mDescription)); }); });
    connect(st->eIndexImage, &QLineEdit::textEdited, this,
            [this](const QString& t) { Run([this, t] { editor_.IndexPictureEdited(t.toStdString()); }); });
    connect(st->sbIndexImageFile, &QPushButton::clicked, this,
            [this] { Run([this] { editor_.ChooseIndexPictureFile(); }); });
    connect(st->seMaxPerPage, &QSpinBox::valueChanged, this,
            [this](int v) { Run([this, v] { editor_.ThumbnailsPerPageChanged(v); }); });
    connect(st->seAcross, &QSpinBox::valueChanged, this,
            [this](int v) { Run([this, v] { editor_.ThumbnailsAcrossChanged(v); }); });
    connect(st->seThumbWidth, &QSpinBox::valueChanged, this,
            [this](int v) { Run([this, v] { editor_.ThumbnailWidthChanged(v); }); });
    connect(st->cbThumbnailsOnly, &QCheckBox::toggled, this,
            [this](bool on) { Run([this, on] { editor_.ThumbnailsOnlyTicked(on); }); });
    connect(st->sbAddMetaTag, &QPushButton::clicked, this, [this] { Run([this] { editor_.AddMetaTag(); }); });
    connect(st->sbRemoveMetaTag, &QPushButton::clicked, this, [this] { Run([this] { editor_.RemoveMetaTag(); }); });

    AlbumTab* at = tabAlbum;
    auto onText = [this](QLineEdit* edit, void (AlbumEditor::*setter)(const std::string&)) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, setter](const QString& t) { Run([this, setter, t] { (editor_.*setter)(t.toStdString()); }); });
    };
    onText(at->eAlbumTitle, &AlbumEditor::SetAlbumTitle);
    onText(at->eHomeLink, &AlbumEditor::SetHomeLink);
    onText(at->eWebsiteURL, &AlbumEditor::SetWebsiteURL);
    onText(at->eFTPHost, &AlbumEditor::SetFtpHost);
    onText(at->eAlbumRoot, &AlbumEditor::SetAlbumRoot);
    onText(at->eUsername, &AlbumEditor::SetUsername);
    onText(at->ePassword, &AlbumEditor::SetPassword);
    onText(at->eAbsolutePath, &AlbumEditor::AbsolutePathEdited);
    connect(at->eWebsiteURL, &QLineEdit::editingFinished, this, [this] { Run([this] { editor_.WebsiteURLExit(); }); });
    connect(at->eAbsolutePath, &QLineEdit::editingFinished, this,
            [this] { Run([this] { editor_.WebsiteURLExit(); }); });
    connect(at->eAlbumRoot, &QLineEdit::editingFinished, this, [this] { Run([this] { editor_.AlbumRootExit(); }); });
    connect(at->eFTPHost, &QLineEdit::editingFinished, this, [this] { Run([this] { editor_.FtpHostExit(); }); });
    connect(at->sbASTestSettings, &QPushButton::clicked, this, [this] {
        const Album& album = editor_.EditedAlbum();
        const FtpLogin login{.host = album.ftpHost,
                             .port = settings_.ftpPort,
                             .user = album.ftpUsername,
                             .password = album.ftpPassword,
                             .passive = settings_.ftpPassive};
        // The album root, where the uploads go, rather than the login folder.
        FtpTestWindow::Show(this, login, album.ftpAlbumRoot);
    });
    connect(at->BitBtn1, &QPushButton::clicked, this, [this] {
        const std::vector<std::string> items = QuickConfigurationDialog::Run(this);
        Run([this, &items] { ApplyQuickConfiguration(editor_, items); });
    });
    connect(at->seIndexThumbWidth, &QSpinBox::valueChanged, this,
            [this](int v) { Run([this, v] { editor_.SetIndexThumbnailSize(v); }); });
    connect(at->cbAIPTheme, &QComboBox::currentIndexChanged, this, [this](int index) {
        Run([this, index] { editor_.SetIndexTheme(index); });
        RebuildIndexThemePreview();
    });
    connect(at->SpeedButton4, &QPushButton::clicked, this,
            [this] { StartThemeEditor(tabAlbum->cbAIPTheme->currentIndex(), true); });

    wbWelcome->SetNavigationFilter([this](const QUrl& url) { return WelcomeLinkClick(url); });
}

}  // namespace pm::builder
