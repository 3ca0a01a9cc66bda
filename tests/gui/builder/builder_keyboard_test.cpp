// The main window for people who use the keyboard or assistive technology: every control
// carries a name, every menu entry a caption, and the commands answer their keys only
// while they are available.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWebEngineView>
#include <deque>
#include <memory>

#include "builder/about_box.h"
#include "builder/main_window.h"
#include "builder/new_album_wizard_dialog.h"
#include "builder/picture_list_tab.h"
#include "builder/picture_list_view.h"
#include "builder/section_settings_tab.h"
#include "builder/theme_tab.h"
#include "gui/browser_view.h"
#include "gui/help_window.h"
#include "platform/product_info.h"
#include "support_environment.h"
#include "support_main_window.h"
#include "support_modal.h"

namespace {

// Tells whether a widget is an inner piece of a larger control, such as the line edit inside a
// spin box or the list of a combo box, so that only the outer control has to carry a name. The
// walk starts at the parent, so a combo box is not excluded by being one itself. Names starting
// with "qt_" are those Qt gives to its own helper widgets.
bool IsPartOfAnotherControl(const QWidget* w) {
    if (w->objectName().startsWith("qt_")) return true;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QWebEngineView*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// Widgets the user operates count as controls; labels, frames and plain containers do not. The
// casts also match derived classes, so a check box passes as a button and a tree or list widget as
// an item view.
bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QWebEngineView*>(w);
}
}  // namespace

// Every slot gets its own window, opened by init and closed by cleanup, so the slots do not depend
// on each other's albums. Questions, messages and started programs go through the fixture's
// dialogs and desktop objects: a test queues the answers first, then acts, then reads what was
// recorded. Checks for empty records or exact counts rely on those records being empty when a slot
// starts.
class BuilderKeyboardTest : public QObject, pm::test::MainWindowFixture {
    Q_OBJECT

private:
    // Sends the keys to the main window rather than to a particular field, then lets pending
    // events run, so that the caller's next check sees what the key caused.
    void Press(QKeySequence key) {
        QTest::keySequence(window.get(), key);
        QCoreApplication::processEvents();
    }

private slots:
    // Runs before every slot; if the window fails to open, Qt Test does not run that slot.
    void init() { QVERIFY(OpenMainWindow({}, true)); }
    void cleanup() { CloseMainWindow(); }

    void everyControlAndMenuEntryIsNamed() {
        // The name is queued before OnAddSection, which takes it from the dialogs object.
        dialogs.sectionNames = {"Trip"};
        window->OnNewAlbum();
        window->OnAddSection();
        QStringList unnamed;
        // findChildren also returns hidden widgets, so controls on tabs that are not showing are
        // checked too.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!IsControl(w) || IsPartOfAnotherControl(w)) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            // A name made only of blanks counts as missing. Offenders are collected rather than
            // failed one by one, so a single run lists all of them by class and object name.
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << QString("%1 %2").arg(w->metaObject()->className(), w->objectName());
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        for (QAction* a : window->findChildren<QAction*>())
            if (!a->isSeparator() && !qobject_cast<QMenu*>(a->parent())) QVERIFY(!a->text().isEmpty());
        for (QAction* a : pm::test::Child<QToolBar>(window.get(), "tbMain")->actions()) {
            if (a->isSeparator()) continue;
            // The tool bar creates this button itself, so its spoken name has to be checked on the
            // button and not only on the action.
            QWidget* button = pm::test::Child<QToolBar>(window.get(), "tbMain")->widgetForAction(a);
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), a->text());
            // Testing the bit also accepts wider policies such as StrongFocus, which include Tab.
            QVERIFY(button->focusPolicy() & Qt::TabFocus);
        }
    }

    void withoutAnAlbumTheAlbumKeysDoNothing() {
        for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::Key_F7),
                                        QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F9), QKeySequence(Qt::Key_F11),
                                        QKeySequence(Qt::CTRL | Qt::Key_I), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
            Press(key);
        // A command that ran without an album would leave a trace in at least one of these places:
        // an album, a question, a tip, a message or an opened page.
        QVERIFY(!window->Editor().HasAlbum());
        QVERIFY(dialogs.confirmations.empty());
        QVERIFY(dialogs.tips.empty());
        QVERIFY(dialogs.messages.empty());
        QVERIFY(desktop.opened.empty());
    }

    void theAlbumCommandsAnswerTheirKeys() {
        window->OnNewAlbum();
        dialogs.sectionNames = {"Trip"};
        Press(QKeySequence(Qt::CTRL | Qt::Key_Equal));
        QCOMPARE(window->Editor().EditedAlbum().sections.size(), std::size_t{1});
        // The album has no file yet, so Ctrl+S needs a file name from the dialogs object.
        dialogs.albumToSave = (pm::test::Environment().AppDir() / "saves" / "keys.pma").string();
        Press(QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY(std::filesystem::exists(dialogs.albumToSave));
        QVERIFY(!window->Editor().EditedAlbum().modified);
        // F11 previews the album; F10 belongs to About, so it does not preview the section.
        window->Editor().views.itemForIndex.clear();
        bool aboutShown = false;
        // Set up before F10 is pressed, because the About box is modal and the key press returns
        // only once Escape has closed it.
        pm::test::WhenModal<pm::builder::AboutBox>([&aboutShown](pm::builder::AboutBox* box) {
            aboutShown = true;
            QTest::keyClick(box, Qt::Key_Escape);
        });
        Press(QKeySequence(Qt::Key_F10));
        QVERIFY(aboutShown);
        // Still empty after F10, which shows that the key opened the About box and did not preview
        // a page as well.
        QVERIFY(desktop.opened.empty());
        window->activateWindow();  // the closed box hands the keys back to the main window
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // F7 with incomplete online settings is not available.
        Press(QKeySequence(Qt::Key_F7));
        QVERIFY(dialogs.confirmations.empty());
        // Ctrl+E starts the theme editor without an argument; "edit theme" passes the index.
        Press(QKeySequence(Qt::CTRL | Qt::Key_E));
        // A started program is recorded as a list with its path first and its arguments after it,
        // so a list of one element means that no argument was passed.
        QCOMPARE(desktop.started.size(), std::size_t{1});
        QCOMPARE(desktop.started[0],
                 std::vector<std::string>{(pm::test::Environment().AppDir() / "pelmedit").string()});
        pm::test::Child<QTabWidget>(window.get(), "pcMain")->setCurrentIndex(pm::kTabTheme);
        // Theme index 2 has to arrive as the argument "2", behind the program's path.
        pm::test::Child<QComboBox>(window.get(), "cbThemeList")->setCurrentIndex(2);
        QTest::mouseClick(pm::test::Child<QPushButton>(window.get(), "SpeedButton3"), Qt::LeftButton);
        QCOMPARE(desktop.started.back(),
                 (std::vector<std::string>{(pm::test::Environment().AppDir() / "pelmedit").string(), "2"}));
        // With nothing selected the combo box reports -1, and that number is passed on as it is.
        pm::test::Child<QComboBox>(window.get(), "cbThemeList")->setCurrentIndex(-1);
        QTest::mouseClick(pm::test::Child<QPushButton>(window.get(), "SpeedButton3"), Qt::LeftButton);
        QCOMPARE(desktop.started.back().back(), std::string("-1"));
    }

    void deleteInThePictureListRemovesTheHighlightedPicture() {
        window->OnNewAlbum();
        dialogs.sectionNames = {"Trip"};
        window->OnAddSection();
        dialogs.pictures = {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"};
        window->Editor().AddPictures();
        window->OnTreeNodeClicked(0);
        pm::builder::PictureListView* list =
            pm::test::Child<pm::builder::PictureListView>(window.get(), "lbPictureList");
        QCOMPARE(list->count(), 3);
        list->setFocus();
        // Row 1 is b.jpg, so Delete must leave a.jpg and c.jpg. The editor's list and the widget
        // are both checked, since either could be updated without the other.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(window->Editor().views.pictures, (std::vector<std::string>{"/p/a.jpg", "/p/c.jpg"}));
        QCOMPARE(list->count(), 2);
        // Ctrl+Up and Ctrl+Down move the highlighted picture.
        list->setCurrentRow(1);
        // Row 1 now holds c.jpg. Ctrl+Up swaps it with a.jpg, giving c, a, and the highlight
        // follows it to row 0. That is why Ctrl+Down can move it back to a, c without a new
        // selection.
        QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(window->Editor().views.pictures, (std::vector<std::string>{"/p/c.jpg", "/p/a.jpg"}));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->item(0)->text(), QString("/p/c.jpg"));
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(window->Editor().views.pictures, (std::vector<std::string>{"/p/a.jpg", "/p/c.jpg"}));
        // Delete elsewhere, in an edit, is the edit's own.
        pm::test::Child<QTabWidget>(window.get(), "pcMain")->setCurrentIndex(pm::kTabSection);
        pm::test::Child<QLineEdit>(window.get(), "eCaption")->setFocus();
        QTest::keyClicks(pm::test::Child<QLineEdit>(window.get(), "eCaption"), "ab");
        // Home puts the cursor before the "a", so Delete removes that letter and leaves "b". The
        // unchanged count of two pictures then shows that the key did not reach the picture list
        // as well.
        QTest::keyClick(pm::test::Child<QLineEdit>(window.get(), "eCaption"), Qt::Key_Home);
        QTest::keyClick(pm::test::Child<QLineEdit>(window.get(), "eCaption"), Qt::Key_Delete);
        QCOMPARE(pm::test::Child<QLineEdit>(window.get(), "eCaption")->text(), QString("b"));
        QCOMPARE(window->Editor().views.pictures.size(), std::size_t{2});
    }

    void f1OpensAHelpWindowEachTimeAndF2ThePageOfTheTabShown() {
        Press(QKeySequence(Qt::Key_F1));
        QApplication::setActiveWindow(window.get());  // the help window took the focus
        // Activation is granted by the window system and may arrive late, so it is awaited. A key
        // pressed too early would not go to the main window.
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        Press(QKeySequence(Qt::Key_F1));
        QList<pm::gui::HelpWindow*> windows = window->findChildren<pm::gui::HelpWindow*>();
        // Two presses give two windows: F1 does not reuse the one already open.
        QCOMPARE(windows.size(), 2);
        QVERIFY(pm::test::Child<pm::gui::BrowserView>(windows[0], "wbHelp")
                    ->url()
                    .toLocalFile()
                    .endsWith("/help/index.htm"));
        window->OnNewAlbum();  // the Album tab
        QApplication::setActiveWindow(window.get());
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        Press(QKeySequence(Qt::Key_F2));
        windows = window->findChildren<pm::gui::HelpWindow*>();
        QCOMPARE(windows.size(), 3);
        // The windows are listed in the order they were created, so the last one is the window F2
        // opened.
        pm::gui::BrowserView* page = pm::test::Child<pm::gui::BrowserView>(windows.back(), "wbHelp");
        QTRY_VERIFY_WITH_TIMEOUT(!page->page()->isLoading() && windows.back()->windowTitle() != "x", 20000);
        // A page that has finished loading may not have been painted yet; the pause gives it time
        // to appear before the picture is taken.
        QTest::qWait(500);
        // On xcb the pixels are read from the screen as the user sees them; on other platforms the
        // window is rendered into a pixmap instead.
        const QPixmap shot = QGuiApplication::platformName() == "xcb"
                                 ? windows.back()->screen()->grabWindow(windows.back()->winId())
                                 : windows.back()->grab();
        QVERIFY(shot.save(QString::fromStdString((pm::test::Environment().ArtifactDir() / "help.png").string())));
        QVERIFY(pm::test::Child<pm::gui::BrowserView>(windows.back(), "wbHelp")
                    ->url()
                    .toLocalFile()
                    .endsWith("/help/settings2.htm"));
        for (pm::gui::HelpWindow* w : windows) w->close();
        // Carries out deletions that closing has postponed now, instead of leaving them to a later
        // pass of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void deleteSectionAsksAndLeavesTheSectionTabsUntilTheRootIsClicked() {
        window->OnNewAlbum();
        dialogs.sectionNames = {"One"};
        window->OnAddSection();
        dialogs.confirmAnswers = {true};
        // Clicks the button the tool bar made for the action, so the way from button to command is
        // covered as well. The single queued "yes" answers the question checked below.
        QTest::mouseClick(pm::test::Child<QToolBar>(window.get(), "tbMain")
                              ->widgetForAction(pm::test::Child<QAction>(window.get(), "actDeleteSection")),
                          Qt::LeftButton);
        QCOMPARE(dialogs.confirmations.back(), std::string("Delete this section, One ?\n\nAre you sure?"));
        QCOMPARE(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0)->childCount(), 0);
        // The section is gone from the tree, yet its tabs stay until another node is selected,
        // while the delete command is already disabled.
        QVERIFY(pm::test::Child<QTabWidget>(window.get(), "pcMain")->isTabVisible(pm::kTabPictureList));
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actDeleteSection")->isEnabled());
        QVERIFY(window->Editor().EditedAlbum().modified);
        // The selection is cleared first because a tree reports only changes of its current item.
        // If the root were already current, selecting it again would send no signal and the tabs
        // would not switch.
        pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->setCurrentItem(nullptr);
        pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")
            ->setCurrentItem(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0));
        QVERIFY(pm::test::Child<QTabWidget>(window.get(), "pcMain")->isTabVisible(pm::kTabAlbum));
        QVERIFY(!pm::test::Child<QTabWidget>(window.get(), "pcMain")->isTabVisible(pm::kTabPictureList));
    }

    void theMenusHoldTheCommandsInOrderWithTheirKeys() {
        // Turns a menu into a list of captions, with "-" for a separator and the title for a
        // submenu, so that one comparison covers both the entries and their order.
        auto entries = [](const QMenu* menu) {
            QStringList texts;
            for (const QAction* a : menu->actions())
                texts << (a->isSeparator() ? QString("-") : a->menu() ? a->menu()->title() : a->text());
            return texts;
        };
        QStringList titles;
        QList<QStringList> menus;
        for (const QAction* a : window->menuBar()->actions()) {
            // The menu bar marks its access keys with "&", which is removed here so that "&File"
            // compares as "File".
            titles << QString(a->text()).remove('&');
            menus << entries(a->menu());
        }
        QCOMPARE(titles, (QStringList{"File", "Edit", "View", "Generate", "Tools", "Help"}));
        QCOMPARE(menus[0],
                 (QStringList{"Open", "New Album", "New Album Wizard", "Close", "-", "Save As", "Save", "-", "Exit"}));
        QCOMPARE(menus[1], (QStringList{"Settings"}));
        QCOMPARE(menus[2], (QStringList{"Checklist", "Picture Browser"}));
        QCOMPARE(menus[3], (QStringList{"Upload", "Build local album image"}));
        QCOMPARE(menus[4], (QStringList{"Rename", "Theme Editor", "Email this album's details"}));
        QCOMPARE(menus[5],
                 (QStringList{"Help", "Context Help", "Pelmora Website", "Check for new version", "-", "About"}));

        // Every key of the command table, on the command that owns it, and on no other.
        const std::pair<QAction*, QKeySequence> keys[] = {
            {pm::test::Child<QAction>(window.get(), "miSaveAs"), QKeySequence(Qt::ALT | Qt::Key_S)},
            {pm::test::Child<QAction>(window.get(), "miSave"), QKeySequence(Qt::CTRL | Qt::Key_S)},
            {pm::test::Child<QAction>(window.get(), "miChecklist"), QKeySequence(Qt::CTRL | Qt::Key_L)},
            {pm::test::Child<QAction>(window.get(), "miPictureBrowser"), QKeySequence(Qt::CTRL | Qt::Key_P)},
            {pm::test::Child<QAction>(window.get(), "miRename"), QKeySequence(Qt::CTRL | Qt::Key_R)},
            {pm::test::Child<QAction>(window.get(), "hemeEditor1"), QKeySequence(Qt::CTRL | Qt::Key_E)},
            {pm::test::Child<QAction>(window.get(), "miHelp"), QKeySequence(Qt::Key_F1)},
            {pm::test::Child<QAction>(window.get(), "miContextHelp"), QKeySequence(Qt::Key_F2)},
            {pm::test::Child<QAction>(window.get(), "miAbout"), QKeySequence(Qt::Key_F10)},
            {pm::test::Child<QAction>(window.get(), "actAddSection"), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
            {pm::test::Child<QAction>(window.get(), "actUploadSection"), QKeySequence(Qt::Key_F7)},
            {pm::test::Child<QAction>(window.get(), "actUploadAlbum"), QKeySequence(Qt::Key_F8)},
            {pm::test::Child<QAction>(window.get(), "actPreviewIndex"), QKeySequence(Qt::Key_F9)},
            {pm::test::Child<QAction>(window.get(), "actPreviewAlbum"), QKeySequence(Qt::Key_F11)},
            {pm::test::Child<QAction>(window.get(), "actInformation"), QKeySequence(Qt::CTRL | Qt::Key_I)},
            {pm::test::Child<QAction>(window.get(), "actPreviewSection"), QKeySequence()},
            {pm::test::Child<QAction>(window.get(), "actSaveAlbum"), QKeySequence()},
        };
        for (const auto& [action, key] : keys) {
            // Checked for every row, including those with an empty sequence, which state that the
            // action has no key of its own. For example, Ctrl+S belongs to miSave and not to
            // actSaveAlbum.
            QCOMPARE(action->shortcut(), key);
            // Many actions have no shortcut, so looking for duplicates of an empty one would fail
            // at once.
            if (key.isEmpty()) continue;
            // Qt treats a key shared by two active shortcuts as ambiguous and triggers neither
            // action, so one duplicate would silence both commands.
            for (const QAction* other : window->findChildren<QAction*>())
                if (other != action) QVERIFY2(other->shortcut() != key, qPrintable(other->text()));
        }
    }

    void atTheSmallestSizeEveryToolBarKeyStillWorks() {
        window->resize(window->minimumSize());
        // The window system may apply the new size later, so it is awaited before the layout is
        // measured.
        QTRY_COMPARE(window->size(), window->minimumSize());
        // Every tool bar button fits: none is left behind the tool bar's extension.
        for (QAction* action : pm::test::Child<QToolBar>(window.get(), "tbMain")->actions()) {
            if (action->isSeparator()) continue;
            QWidget* button = pm::test::Child<QToolBar>(window.get(), "tbMain")->widgetForAction(action);
            QVERIFY(button);
            QTRY_VERIFY2(button->isVisible(), qPrintable(action->text()));
            // Both rectangles are in the tool bar's coordinates. In a bar 800 wide, a button at
            // 780 that is 40 wide would end at 820 and fail, even though it reports itself as
            // visible.
            QVERIFY2(pm::test::Child<QToolBar>(window.get(), "tbMain")->rect().contains(button->geometry()),
                     qPrintable(action->text()));
        }
        window->OnNewAlbum();
        dialogs.sectionNames = {"Small"};
        Press(QKeySequence(Qt::CTRL | Qt::Key_Equal));
        QCOMPARE(window->Editor().EditedAlbum().sections.size(), std::size_t{1});
        const std::string picture = (pm::test::Environment().AppDir() / "data" / "itp1.jpg").string();
        pm::test::Child<QLineEdit>(window.get(), "eIndexImage")->setText(QString::fromStdString(picture));
        Press(QKeySequence(Qt::Key_F11));
        // Publishing continues after the key press has returned, so neither messages nor opened
        // pages are final before this.
        QVERIFY(pm::test::WaitForPublishing(*window));
        QVERIFY(dialogs.messages.empty());
        QCOMPARE(desktop.opened.size(), std::size_t{1});
        QVERIFY(desktop.opened[0].ends_with("index.html"));
        QApplication::setActiveWindow(window.get());  // the progress window had the focus
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        Press(QKeySequence(Qt::Key_F9));
        QVERIFY(pm::test::WaitForPublishing(*window));
        // The list still holds the album preview, so a count of two means that F9 opened exactly
        // one more page.
        QCOMPARE(desktop.opened.size(), std::size_t{2});
        // The path was put only into the field, so finding it in the section shows that the form's
        // contents were taken over into the album.
        QCOMPARE(window->Editor().EditedAlbum().sections[0].itemForIndex, picture);
    }

    void saveFromTheFileMenuAndTheButtonAreOneCommand() {
        QVERIFY(!pm::test::Child<QAction>(window.get(), "miSave")->isEnabled());
        window->OnNewAlbum();
        QVERIFY(pm::test::Child<QAction>(window.get(), "miSave")->isEnabled());
        QCOMPARE(pm::test::Child<QAction>(window.get(), "actSaveAlbum")->text(), QString("Save Album"));
        dialogs.albumToSave = (pm::test::Environment().AppDir() / "saves" / "menu.pma").string();
        pm::test::Child<QAction>(window.get(), "miSave")->trigger();
        QVERIFY(std::filesystem::exists(dialogs.albumToSave));
        QVERIFY(!window->Editor().EditedAlbum().modified);
        // The album was saved just above and is unmodified, so closing it needs no queued answer.
        window->OnCloseAlbum();
        // Both actions are checked because they are separate objects for one command and have to
        // be disabled together.
        QVERIFY(!pm::test::Child<QAction>(window.get(), "miSave")->isEnabled());
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actSaveAlbum")->isEnabled());
    }

    void websiteOpensTheProductsSiteInTheBrowser() {
        pm::test::Child<QAction>(window.get(), "miWebsite")->trigger();
        QCOMPARE(desktop.opened, std::vector<std::string>{std::string(pm::kProductWebSite)});
    }

    void exitAsksOnlyWhenTheAlbumIsModified() {
        window->OnNewAlbum();
        // The queued "no" refuses the exit. A new album already counts as modified, so the
        // question is asked without any edit.
        dialogs.confirmAnswers = {false};
        window->OnExit();
        QCOMPARE(dialogs.confirmations, std::vector<std::string>{"Really Exit?\n\nYour changes will not be saved!"});
        QVERIFY(window->isVisible());
        window->Editor().EditedAlbum().modified = false;
        window->OnExit();
        // The count is still one from the first attempt, so the second exit asked nothing.
        QCOMPARE(dialogs.confirmations.size(), std::size_t{1});
        QVERIFY(!window->isVisible());
        // Closing wrote the preferences and the recent-albums list.
        QVERIFY(std::filesystem::exists(pm::test::Environment().Root() / "config" / "pelmora" / "pelmora.ini"));
        QVERIFY(std::filesystem::exists(pm::test::Environment().AppDir() / "data" / "history.data"));
    }

    void closingThroughTheTitleBarAsksAsExitDoes() {
        struct Case {
            bool modified;
            std::deque<bool> answers;
            bool closes;
            std::size_t questions;
        } cases[] = {{true, {false}, false, 1}, {true, {true}, true, 1}, {false, {}, true, 0}};
        for (const Case& c : cases) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            window->OnNewAlbum();
            // Set after OnNewAlbum, because a new album starts out as modified and would override
            // the case.
            window->Editor().EditedAlbum().modified = c.modified;
            // Cleared after OnNewAlbum as well, so that a question about replacing the previous
            // case's album is not counted as one about closing.
            dialogs.confirmations.clear();
            dialogs.confirmAnswers = c.answers;
            // What the title bar's close button, or the window manager, sends.
            QCloseEvent event;
            // Sending the event directly runs only the window's close handler. A close event
            // starts out accepted, so a refusal shows only if the handler ignores it.
            QCoreApplication::sendEvent(window.get(), &event);
            QCOMPARE(event.isAccepted(), c.closes);
            QCOMPARE(dialogs.confirmations.size(), c.questions);
            if (c.questions > 0)
                QCOMPARE(dialogs.confirmations.front(), std::string("Really Exit?\n\nYour changes will not be saved!"));
            // The album is still there even when the close is accepted: closing the window does
            // not close the album.
            QVERIFY(window->Editor().HasAlbum());
        }
    }

    void closeAsksOnlyWhenTheAlbumIsModified() {
        window->OnNewAlbum();
        // Only one answer is queued, for the first attempt. The second follows after the modified
        // flag is cleared, and the count of one shows that it asked nothing.
        dialogs.confirmAnswers = {false};
        window->OnCloseAlbum();
        QVERIFY(window->Editor().HasAlbum());
        QCOMPARE(dialogs.confirmations.back(), std::string("Are you sure?\n\nYour changes will not be saved!"));
        window->Editor().EditedAlbum().modified = false;
        window->OnCloseAlbum();
        QVERIFY(!window->Editor().HasAlbum());
        QCOMPARE(dialogs.confirmations.size(), std::size_t{1});
        QVERIFY(pm::test::Child<QTabWidget>(window.get(), "pcMain")->isTabVisible(pm::kTabWelcome));
    }

    void theWizardLinkOpensTheWizard() {
        bool shown = false;
        // Registered before the link is clicked, since the wizard is modal and the click handler
        // returns only after it has closed.
        pm::test::WhenModal<pm::builder::NewAlbumWizardDialog>([&shown](pm::builder::NewAlbumWizardDialog* wizard) {
            shown = true;
            QTest::keyClick(wizard, Qt::Key_Escape);  // "&Close": nothing is made
        });
        QVERIFY(!window->OnWelcomeLinkClicked(QUrl("nw:")));
        QVERIFY(shown);
        QVERIFY(!window->Editor().HasAlbum());
        window->OnNewAlbum();
        // The handler returns false for the "nw:" and "pm:" links, which it acts on itself, and
        // true for the ordinary local page below. A missing album file leads to a message and
        // still returns false.
        QVERIFY(!window->OnWelcomeLinkClicked(QUrl("pm:file:///nowhere/gone.pma")));
        QCOMPARE(dialogs.messages.size(), std::size_t{1});
        // Only the start of the message is compared, so the text after it may vary.
        QVERIFY(dialogs.messages[0].find("Cannot find Pelmora Album:") == 0);
        QVERIFY(window->OnWelcomeLinkClicked(QUrl::fromLocalFile("/x/samples.htm")));
    }
};

PM_WINDOW_TEST_MAIN(BuilderKeyboardTest)

#include "builder_keyboard_test.moc"
