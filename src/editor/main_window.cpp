#include "main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "about_box.h"
#include "area_tab.h"
#include "editor_dialogs.h"
#include "editor_pictures.h"
#include "gui/browser_view.h"
#include "gui/error_handler.h"
#include "help_window.h"
#include "platform/app_paths.h"

namespace pm::editor {

namespace {

constexpr int kLeftColumnWidth = 241;

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

}  // namespace

ThemeEditorWindow::ThemeEditorWindow(const std::vector<std::string>& arguments, EditorDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), editor_(*this) {
    if (!dialogs_) {
        ownDialogs_ = std::make_unique<WindowDialogs>();
        dialogs_ = ownDialogs_.get();
    }
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(FromUtf8(EditorCaption()));
    resize(780, 562);
    setMinimumSize(600, 535);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    BuildMenus();
    wbPreview_ = new gui::BrowserView(this);
    wbPreview_->setObjectName(QStringLiteral("wbPreview"));
    wbPreview_->setAccessibleName(QStringLiteral("Preview"));

    auto* centre = new QWidget(this);
    auto* layout = new QHBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(BuildLeftColumn());
    layout->addWidget(wbPreview_, 1);
    setCentralWidget(centre);
    statusBar()->setObjectName(QStringLiteral("sbMain"));

    gui::RunGuarded(this, [&] { editor_.Start(arguments); });
    LoadSettings();
}

ThemeEditorWindow::~ThemeEditorWindow() = default;

QAction* ThemeEditorWindow::MakeAction(const char* name, const QString& text, const QString& hint) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    return action;
}

void ThemeEditorWindow::BuildMenus() {
    actSave_ = MakeAction("actSave", QStringLiteral("Save"), QStringLiteral("save the current theme"));
    actSave_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actSave_->setIcon(EditorIcon(EditorPictureRole::Save));
    actLoad_ = MakeAction("actLoad", QStringLiteral("Load"), QStringLiteral("load a new theme"));
    actLoad_->setIcon(EditorIcon(EditorPictureRole::Load));
    actPreview_ = MakeAction("tbPreview", QStringLiteral("Preview"), QStringLiteral("preview the current theme"));
    actPreview_->setIcon(EditorIcon(EditorPictureRole::Preview));
    actMode_ =
        MakeAction("tbMode", QStringLiteral("Mode"), QStringLiteral("change between Index page and Album page view"));
    ShowModePicture();

    QAction* actNew = MakeAction("New1", QStringLiteral("New"), QStringLiteral("start a new theme"));
    QAction* actSaveAs =
        MakeAction("SaveAs1", QStringLiteral("Save As"), QStringLiteral("save the theme under a new name"));
    QAction* actExit = MakeAction("Exit1", QStringLiteral("Exit"), QStringLiteral("close the theme editor"));
    QAction* actHelp = MakeAction("Help2", QStringLiteral("Help"), QStringLiteral("show the help pages"));
    actHelp->setShortcut(QKeySequence(Qt::Key_F1));
    QAction* actAbout = MakeAction("About1", QStringLiteral("About"), QStringLiteral("about the theme editor"));
    actAbout->setShortcut(QKeySequence(Qt::Key_F10));

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    file->addAction(actNew);
    file->addSeparator();
    file->addAction(actLoad_);
    file->addAction(actSave_);
    file->addAction(actSaveAs);
    file->addSeparator();
    file->addAction(actExit);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    help->addAction(actHelp);
    help->addSeparator();
    help->addAction(actAbout);

    connect(actNew, &QAction::triggered, this, &ThemeEditorWindow::New1Click);
    connect(actLoad_, &QAction::triggered, this, &ThemeEditorWindow::Load1Click);
    connect(actSave_, &QAction::triggered, this, &ThemeEditorWindow::miSaveClick);
    connect(actSaveAs, &QAction::triggered, this, &ThemeEditorWindow::SaveAs1Click);
    connect(actExit, &QAction::triggered, this, &QWidget::close);
    connect(actHelp, &QAction::triggered, this, &ThemeEditorWindow::Help2Click);
    connect(actAbout, &QAction::triggered, this, &ThemeEditorWindow::About1Click);
    connect(actPreview_, &QAction::triggered, this, &ThemeEditorWindow::tbPreviewClick);
    connect(actMode_, &QAction::triggered, this, &ThemeEditorWindow::tbModeClick);
}

QWidget* ThemeEditorWindow::BuildLeftColumn() {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("pLeft"));
    column->setFixedWidth(kLeftColumnWidth);

    auto* bar = new QToolBar(column);
    bar->setObjectName(QStringLiteral("tbMain"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    for (QAction* action : {actSave_, actLoad_, actPreview_, actMode_}) {
        bar->addAction(action);
        // Tool bar buttons are left out of the Tab chain unless asked: the editor must
        // work from the keyboard alone.
        if (QWidget* button = bar->widgetForAction(action)) {
            button->setFocusPolicy(Qt::TabFocus);
            button->setAccessibleName(action->text());
        }
    }

    tabs_ = new QTabWidget(column);
    tabs_->setObjectName(QStringLiteral("pcAreas"));
    // All four tabs must fit the narrow column side by side, with no scroll arrows
    // hiding the first.
    tabs_->setUsesScrollButtons(false);
    tabs_->tabBar()->setElideMode(Qt::ElideNone);
    tabs_->tabBar()->setExpanding(false);
    tabs_->setStyleSheet(
        QStringLiteral("QTabBar::tab { padding: 3px 4px; margin-right: 1px; border: 1px solid palette(mid);"
                       " border-bottom: none; border-top-left-radius: 3px; border-top-right-radius: 3px;"
                       " background: palette(button); }"
                       "QTabBar::tab:selected { background: palette(base); }"
                       "QTabBar::tab:!selected { margin-top: 2px; }"));
    auto* mainTab = new QWidget(tabs_);
    auto* mainLayout = new QVBoxLayout(mainTab);
    mainLayout->addWidget(new QLabel(QStringLiteral("nothing in here yet!"), mainTab));
    mainLayout->addStretch();
    tabs_->addTab(mainTab, QStringLiteral("Main"));

    const QString textures = QString::fromStdString((AppDir() / "textures").string());
    const AreaControlNames names[3] = {
        {QStringLiteral("Top"), QStringLiteral("Top"), QStringLiteral("SpeedButton3"), QStringLiteral("SpeedButton4")},
        {QStringLiteral("Menu"), QStringLiteral("Menu"), QStringLiteral("sbMenuBkgdImage"),
         QStringLiteral("SpeedButton2")},
        {QStringLiteral("Thumbnail Display"), QStringLiteral("Main"), QStringLiteral("SpeedButton5"),
         QStringLiteral("SpeedButton6")},
    };
    for (int n = 1; n <= 3; ++n) {
        const AreaControlNames& area = names[n - 1];
        auto* tab = new AreaTab(area, editor_.Values().Area(n), *dialogs_, textures, tabs_);
        areas_[static_cast<std::size_t>(n - 1)] = tab;
        tabs_->addTab(tab, area.area);
    }
    tabs_->setCurrentIndex(3);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(2, 2, 0, 2);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(tabs_, 1);
    return column;
}

void ThemeEditorWindow::ShowModePicture() {
    actMode_->setIcon(EditorIcon(editor_.Mode() == PreviewMode::Section ? EditorPictureRole::ModeSection
                                                                        : EditorPictureRole::ModeIndex));
}

void ThemeEditorWindow::RunCommand(const std::function<void()>& command) {
    for (AreaTab* area : areas_) area->CommitTypedValues();
    gui::RunGuarded(this, command);
}

void ThemeEditorWindow::New1Click() {
    RunCommand([this] { editor_.New(); });
}
void ThemeEditorWindow::Load1Click() {
    RunCommand([this] { editor_.Load(); });
}
void ThemeEditorWindow::miSaveClick() {
    RunCommand([this] { editor_.Save(); });
}
void ThemeEditorWindow::SaveAs1Click() {
    RunCommand([this] { editor_.SaveAs(); });
}
void ThemeEditorWindow::tbPreviewClick() {
    RunCommand([this] { editor_.GeneratePreview(); });
}

void ThemeEditorWindow::tbModeClick() {
    RunCommand([this] { editor_.SwitchPreviewMode(); });
    ShowModePicture();
}

void ThemeEditorWindow::Help2Click() {
    auto* help = new HelpWindow(this);
    help->move(geometry().center() - help->rect().center());
    help->show();
}

void ThemeEditorWindow::About1Click() {
    AboutBox about(this);
    about.exec();
}

void ThemeEditorWindow::closeEvent(QCloseEvent* event) {
    gui::RunGuarded(this, [this] { editor_.Close(); });
    SaveSettings();
    QMainWindow::closeEvent(event);
}

bool ThemeEditorWindow::ConfirmFactoryOverwrite() { return dialogs_->ConfirmFactoryOverwrite(this); }

int ThemeEditorWindow::ChooseThemeToLoad(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names) list << FromUtf8(name);
    return dialogs_->ChooseThemeToLoad(this, list);
}

SaveAsAnswer ThemeEditorWindow::AskSaveAs() { return dialogs_->AskSaveAs(this); }

void ThemeEditorWindow::ShowEditingValues(const ThemeEditingValues&) {
    for (AreaTab* area : areas_) area->Show();
}

void ThemeEditorWindow::ShowCaption(const std::string& caption) { setWindowTitle(FromUtf8(caption)); }

void ThemeEditorWindow::ShowPreview(const std::filesystem::path& page) { wbPreview_->ShowFile(page); }

}  // namespace pm::editor
