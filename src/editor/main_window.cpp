/*
 * Connects the theme editor's logic to its widgets in both directions. Menu and tool bar actions
 * go through RunCommand, which first collects the text typed in the area tabs and then calls the
 * editor under an error guard. The editor answers through the ThemeEditorHost overrides, which
 * refresh the tabs, caption and preview or pass a question on to the dialogs object. The widgets
 * must therefore exist before the editor is started, and the constructor's order sees to that.
 */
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
#include "gui/action_factory.h"
#include "gui/browser_view.h"
#include "gui/error_handler.h"
#include "gui/help_window.h"
#include "gui/qt_text.h"
#include "platform/app_paths.h"

namespace pm::editor {

namespace {

constexpr int kLeftColumnWidth = 241;

}  // namespace

gui::HelpBook EditorHelpBook() { return {EditorHelpPages(), "editindex.htm"}; }

// The editor receives this window as its host before any widget exists. The steps below depend on
// each other: the dialogs are settled first because each area tab takes a reference to them, the
// actions are made before the left column puts them on its tool bar, and the tabs and preview are
// in place before Start, which may call back into the window.
ThemeEditorWindow::ThemeEditorWindow(const std::vector<std::string>& arguments, EditorDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), editor_(*this) {
    // ownDialogs_ stays empty when the caller supplies dialogs; the caller then keeps ownership
    // and must keep them alive as long as the window.
    if (!dialogs_) {
        ownDialogs_ = std::make_unique<WindowDialogs>();
        dialogs_ = ownDialogs_.get();
    }
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(gui::ToQString(EditorCaption()));
    resize(780, 562);
    setMinimumSize(600, 535);
    // Centres the window in the area left free by task bars. With 1920 x 1040 available at the
    // origin, the centre (959, 519) less the window's own centre (389, 280) puts it at (570, 239).
    // Without a screen the position is left to the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    BuildMenus();
    preview_ = new gui::BrowserView(this);
    preview_->setObjectName(QStringLiteral("wbPreview"));
    preview_->setAccessibleName(QStringLiteral("Preview"));

    auto* centre = new QWidget(this);
    auto* layout = new QHBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(BuildLeftColumn());
    layout->addWidget(preview_, 1);
    setCentralWidget(centre);
    statusBar()->setObjectName(QStringLiteral("sbMain"));

    // An error while opening the theme given on the command line is shown, and the window still
    // comes up.
    gui::RunGuarded(this, [&] { editor_.Start(arguments); });
    LoadSettings();
}

// Defined here because the header only declares EditorDialogs, and unique_ptr needs the complete
// type to delete it.
ThemeEditorWindow::~ThemeEditorWindow() = default;

// Makes the actions and the two menus. The four actions kept in members are also used by
// BuildLeftColumn for the tool bar; Preview and Mode appear only there, while the others made here
// need no member because the window owns them and nothing else refers to them.
void ThemeEditorWindow::BuildMenus() {
    saveAction_ = gui::MakeAction(this, QStringLiteral("Save"), "actSave", QStringLiteral("save the current theme"));
    saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAction_->setIcon(EditorIcon(EditorPictureRole::Save));
    loadAction_ = gui::MakeAction(this, QStringLiteral("Load"), "actLoad", QStringLiteral("load a new theme"));
    loadAction_->setIcon(EditorIcon(EditorPictureRole::Load));
    previewAction_ =
        gui::MakeAction(this, QStringLiteral("Preview"), "tbPreview", QStringLiteral("preview the current theme"));
    previewAction_->setIcon(EditorIcon(EditorPictureRole::Preview));
    modeAction_ = gui::MakeAction(this, QStringLiteral("Mode"), "tbMode",
                                  QStringLiteral("change between Index page and Album page view"));
    // Needs modeAction_, so it can run only after the action is made.
    ShowModePicture();

    QAction* newAction = gui::MakeAction(this, QStringLiteral("New"), "New1", QStringLiteral("start a new theme"));
    QAction* saveAsAction =
        gui::MakeAction(this, QStringLiteral("Save As"), "SaveAs1", QStringLiteral("save the theme under a new name"));
    QAction* exitAction =
        gui::MakeAction(this, QStringLiteral("Exit"), "Exit1", QStringLiteral("close the theme editor"));
    QAction* helpAction = gui::MakeAction(this, QStringLiteral("Help"), "Help2", QStringLiteral("show the help pages"));
    helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    QAction* aboutAction =
        gui::MakeAction(this, QStringLiteral("About"), "About1", QStringLiteral("about the theme editor"));
    aboutAction->setShortcut(QKeySequence(Qt::Key_F10));

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    file->addAction(newAction);
    file->addSeparator();
    file->addAction(loadAction_);
    file->addAction(saveAction_);
    file->addAction(saveAsAction);
    file->addSeparator();
    file->addAction(exitAction);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    help->addAction(helpAction);
    help->addSeparator();
    help->addAction(aboutAction);

    connect(newAction, &QAction::triggered, this, &ThemeEditorWindow::OnNewTheme);
    connect(loadAction_, &QAction::triggered, this, &ThemeEditorWindow::OnLoadTheme);
    connect(saveAction_, &QAction::triggered, this, &ThemeEditorWindow::OnSaveTheme);
    connect(saveAsAction, &QAction::triggered, this, &ThemeEditorWindow::OnSaveThemeAs);
    // Leaving through close() runs closeEvent, just as the window's own close button does.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    connect(helpAction, &QAction::triggered, this, &ThemeEditorWindow::OnHelp);
    connect(aboutAction, &QAction::triggered, this, &ThemeEditorWindow::OnAbout);
    connect(previewAction_, &QAction::triggered, this, &ThemeEditorWindow::OnPreviewTheme);
    connect(modeAction_, &QAction::triggered, this, &ThemeEditorWindow::OnToggleMode);
}

// Builds the tool bar and the area tabs and fills areas_, whose pointers are null until then.
// BuildMenus must have run, since the tool bar takes its four actions.
QWidget* ThemeEditorWindow::BuildLeftColumn() {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("pLeft"));
    column->setFixedWidth(kLeftColumnWidth);

    auto* bar = new QToolBar(column);
    bar->setObjectName(QStringLiteral("tbMain"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    // The same QAction objects serve menu and tool bar, so a change to an action, such as a new
    // Mode picture, shows wherever it appears.
    for (QAction* action : {saveAction_, loadAction_, previewAction_, modeAction_}) {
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
    // Captions are shown whole rather than shortened with dots; the tight padding in the style
    // sheet makes room for them.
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
    // The rows follow the area numbers: row 0 is area 1, row 1 area 2 and row 2 area 3. Reordering
    // them would pair a tab with another area's values.
    const AreaControlNames names[3] = {
        {QStringLiteral("Top"), QStringLiteral("Top"), QStringLiteral("SpeedButton3"), QStringLiteral("SpeedButton4")},
        {QStringLiteral("Menu"), QStringLiteral("Menu"), QStringLiteral("sbMenuBkgdImage"),
         QStringLiteral("SpeedButton2")},
        {QStringLiteral("Thumbnail Display"), QStringLiteral("Main"), QStringLiteral("SpeedButton5"),
         QStringLiteral("SpeedButton6")},
    };
    // Area n uses names[n - 1] and areas_[n - 1] but lands on tab n, because the Main tab already
    // holds tab 0. Area 3 thus takes names[2], areas_[2] and tab 3. The area's values are passed
    // to the tab only here; later refreshes just call Show().
    for (int n = 1; n <= 3; ++n) {
        const AreaControlNames& area = names[n - 1];
        auto* tab = new AreaTab(area, editor_.Values().Area(n), *dialogs_, textures, tabs_);
        areas_[static_cast<std::size_t>(n - 1)] = tab;
        tabs_->addTab(tab, area.area);
    }
    // Tab 3 is Thumbnail Display, so the window opens on that area.
    tabs_->setCurrentIndex(3);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(2, 2, 0, 2);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(tabs_, 1);
    return column;
}

// The picture is read from the editor's current mode rather than tracked here, so it must be
// refreshed after each mode change.
void ThemeEditorWindow::ShowModePicture() {
    modeAction_->setIcon(EditorIcon(editor_.Mode() == PreviewMode::Section ? EditorPictureRole::ModeSection
                                                                           : EditorPictureRole::ModeIndex));
}

// A shortcut such as Ctrl+S fires while the focus is still in a field, so a value being typed
// there may not have been taken over yet. Committing all three areas first lets the command work
// on what the user sees.
void ThemeEditorWindow::RunCommand(const std::function<void()>& command) {
    for (AreaTab* area : areas_) area->CommitTypedValues();
    gui::RunGuarded(this, command);
}

void ThemeEditorWindow::OnNewTheme() {
    RunCommand([this] { editor_.New(); });
}
void ThemeEditorWindow::OnLoadTheme() {
    RunCommand([this] { editor_.Load(); });
}
void ThemeEditorWindow::OnSaveTheme() {
    RunCommand([this] { editor_.Save(); });
}
void ThemeEditorWindow::OnSaveThemeAs() {
    RunCommand([this] { editor_.SaveAs(); });
}
void ThemeEditorWindow::OnPreviewTheme() {
    RunCommand([this] { editor_.GeneratePreview(); });
}

void ThemeEditorWindow::OnToggleMode() {
    RunCommand([this] { editor_.SwitchPreviewMode(); });
    // Runs after the command has finished, so the picture shows the mode the editor actually ended
    // up in.
    ShowModePicture();
}

// Help and About do not touch the theme, so they bypass RunCommand and leave half-typed values
// alone.
void ThemeEditorWindow::OnHelp() { gui::ShowHelp(EditorHelpBook(), {}, this); }

void ThemeEditorWindow::OnAbout() {
    AboutBox about(this);
    about.exec();
}

// An error from Close() is shown but does not keep the window open; the event is still passed on
// to the base class.
void ThemeEditorWindow::closeEvent(QCloseEvent* event) {
    gui::RunGuarded(this, [this] { editor_.Close(); });
    SaveSettings();
    QMainWindow::closeEvent(event);
}

bool ThemeEditorWindow::ConfirmFactoryOverwrite() { return dialogs_->ConfirmFactoryOverwrite(this); }

// The list keeps the order of names, so the row the user picks can be returned as the index the
// editor expects.
int ThemeEditorWindow::ChooseThemeToLoad(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names) list << gui::ToQString(name);
    return dialogs_->ChooseThemeToLoad(this, list);
}

SaveAsAnswer ThemeEditorWindow::AskSaveAs() { return dialogs_->AskSaveAs(this); }

// The argument is unused: each tab was given its area's values when it was built and redraws from
// there.
void ThemeEditorWindow::ShowEditingValues(const ThemeEditingValues&) {
    for (AreaTab* area : areas_) area->Show();
}

void ThemeEditorWindow::ShowCaption(const std::string& caption) { setWindowTitle(gui::ToQString(caption)); }

void ThemeEditorWindow::ShowPreview(const std::filesystem::path& page) { preview_->ShowFile(page); }

}  // namespace pm::editor
