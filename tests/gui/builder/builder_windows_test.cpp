// The album builder's smaller windows: the progress window, the entry dialogs, the error
// window, the hints dialog and the help window.
#include <QAudioDevice>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWebEngineView>

#include "builder/choose_directory_dialog.h"
#include "builder/error_window.h"
#include "builder/main_window.h"
#include "builder/meta_tag_dialog.h"
#include "builder/new_section_dialog.h"
#include "builder/progress_window.h"
#include "builder/qt_dialogs.h"
#include "builder/sound_effect_player.h"
#include "builder/splash_window.h"
#include "builder/tips_dialog.h"
#include "gui/browser_view.h"
#include "gui/error_handler.h"
#include "gui/help_window.h"
#include "platform/error.h"
#include "support_environment.h"

namespace fs = std::filesystem;
using namespace pm::builder;

namespace {

// Whether the window's client area is centred on its screen; a window manager's frame
// may shift it by half the title bar.
bool StandsInTheMiddleOfTheScreen(const QWidget* window) {
    // The client area, geometry(), is compared rather than the frame, so a centred frame leaves it
    // low by half the title bar: a 40-pixel bar gives a shift of y = 20. That is why the range
    // runs from -2 to 30 downwards, while sideways only two pixels of rounding pass.
    const QPoint centre = window->screen()->availableGeometry().center();
    const QPoint shift = window->geometry().center() - centre;
    return std::abs(shift.x()) <= 2 && shift.y() >= -2 && shift.y() <= 30;
}

// Saves a picture of the window once its browser has loaded its page (which has a title)
// and drawn it.
void ScreenshotAfterLoading(QWidget* window, pm::gui::BrowserView* browser, const char* name) {
    // A failed QVERIFY returns from this helper alone; the test is marked as failed, but its
    // caller carries on. Until a page has its own title the browser may report its address
    // instead, so a title beginning with "file:" counts as not loaded yet.
    QVERIFY(QTest::qWaitFor(
        [browser] {
            return !browser->page()->isLoading() && !browser->title().isEmpty() &&
                   !browser->title().startsWith("file:");
        },
        20000));
    // The end of loading does not mean the page is painted, so the event loop gets half a second
    // to draw it before the picture is taken.
    QTest::qWait(500);
    // Under X11 the picture is copied from the screen, which holds what was really composed there,
    // web content included. On other platforms grab() has the widget paint itself into a pixmap.
    const QPixmap shot =
        QGuiApplication::platformName() == "xcb" ? window->screen()->grabWindow(window->winId()) : window->grab();
    QVERIFY(shot.save(QString::fromStdString((pm::test::Environment().ArtifactDir() / name).string())));
}
}  // namespace

// QTest runs each private slot as a test, in the order of declaration. Where a call blocks in a
// modal dialog, the test first queues a zero timer; it fires inside the dialog's own event loop,
// checks the dialog and closes it. Without that timer the call would wait for a user for ever.
class BuilderWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void anErrorIsShownWithItsTextAndTheWindowStaysUsable() {
        QStringList shown;
        // QVERIFY leaves only this lambda when it fails, so a modal window that is not a message
        // box would stay open and keep the blocked call waiting.
        auto closeTheBox = [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown << box->text();
            box->accept();
        };
        // Queued before RunGuarded(), which returns only once the box it shows has been closed.
        QTimer::singleShot(0, closeTheBox);
        // The result tells whether the function ran through: false after the thrown error, true
        // for the empty function. No timer is queued for the second call, as no box may appear
        // there.
        QVERIFY(!pm::gui::RunGuarded(nullptr, [] { throw pm::Error("The disk is full."); }));
        QVERIFY(pm::gui::RunGuarded(nullptr, [] {}));
        // An error escaping a button's handler reaches the application's handler.
        QPushButton button("go");
        // Only the first click throws. The second must still reach the handler, so a count of 2
        // shows that the button goes on working after the error.
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&clicks] {
            if (++clicks == 1) throw pm::Error("Cannot write the page.");
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTimer::singleShot(0, closeTheBox);
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        // The texts are gathered in the order of the boxes, so this also proves that there were
        // exactly two of them.
        QCOMPARE(shown, (QStringList{"The disk is full.", "Cannot write the page."}));
    }

    void aWindowThatWaitsForTheUserShowsTheNormalPointerWhileSaveShowsTheWaitCursor() {
        QtDialogs dialogs(nullptr, nullptr);
        // Each entry opens a modal dialog and blocks until it is closed; the name only labels a
        // failure in QVERIFY2.
        const std::pair<const char*, std::function<void()>> asks[] = {
            {"Confirm", [&dialogs] { dialogs.Confirm("Are you sure?"); }},
            {"Inform", [&dialogs] { dialogs.Inform("The disk is full."); }},
            {"ChooseAlbumToSave",
             [&dialogs] { dialogs.ChooseAlbumToSave(pm::test::Environment().AppDir() / "saves"); }},
        };
        // Stands in for a running operation that has pushed the wait cursor before it has to ask
        // the user something.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        for (const auto& [name, ask] : asks) {
            // -1 is no cursor shape, so the check below fails if the timer never saw a dialog.
            // Zero would not do, since Qt::ArrowCursor is 0.
            int shapeWhileOpen = -1;
            QTimer::singleShot(0, [&shapeWhileOpen] {
                QWidget* open = QApplication::activeModalWidget();
                QVERIFY(open);
                // Must be read while the dialog is open; once the call has returned, the wait
                // cursor is expected back.
                shapeWhileOpen = QGuiApplication::overrideCursor()->shape();
                open->close();
            });
            ask();
            QVERIFY2(shapeWhileOpen == Qt::ArrowCursor, name);
            // Override cursors form a stack, so whatever the dialog pushed must be popped again to
            // bring the wait cursor back to the top.
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // One restore matches the single push above. If a dialog had left a cursor behind, the
        // stack would not be empty now.
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
        // Without a wait cursor nothing is pushed.
        QTimer::singleShot(0, [] {
            QVERIFY(!QGuiApplication::overrideCursor());
            QApplication::activeModalWidget()->close();
        });
        dialogs.Inform("Saved.");
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void splashClosesItselfAfterItsTime() {
        // Made with new because WA_DeleteOnClose has Qt delete the window when it closes; an
        // object on the stack would be destroyed twice.
        auto* splash = new SplashWindow;
        splash->setAttribute(Qt::WA_DeleteOnClose);
        QCOMPARE(splash->size(), QSize(340, 107));
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        splash->show();
        // A QPointer turns null when its object is destroyed, so it can be asked afterwards,
        // unlike the raw pointer.
        QPointer<SplashWindow> alive(splash);
        QSignalSpy finished(splash, &SplashWindow::finished);
        // The wait runs the event loop in which the splash's time passes; the 5000 ms on top allow
        // for a slow machine.
        QVERIFY(finished.wait(SplashWindow::kShowMs + 5000));
        // Deleting on close goes through a posted DeferredDelete event. Delivering it here makes
        // the destruction certain before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive.isNull());
    }

    void waveDurationComesFromTheHeader() {
        const fs::path wav = pm::test::Environment().Root() / "done.wav";
        // 16-bit mono at 8000 Hz: 16000 bytes a second; 8000 bytes of samples last 500 ms.
        std::string header = "RIFF";
        // Writes the lowest byte first, as RIFF files want it: 8000 is 0x1F40 and becomes 40 1F 00
        // 00. The braces make a string of exactly these characters, so zero bytes are kept.
        auto le32 = [](std::uint32_t v) {
            return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
        };
        auto le16 = [](std::uint16_t v) { return std::string{char(v & 0xff), char((v >> 8) & 0xff)}; };
        // The fmt chunk has 16 bytes: PCM (1), one channel, 8000 samples a second, 16000 bytes a
        // second, 2 bytes a sample frame and 16 bits a sample. A LIST chunk stands between it and
        // the data, so a reader that expects the samples at a fixed offset would fail; chunks have
        // to be stepped over by their sizes.
        header += le32(36 + 8000) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(16000) +
                  le16(2) + le16(16) + "LIST" + le32(4) + "INFO" + "data" + le32(8000);
        pm::test::WriteTextFile(wav, header + std::string(8000, '\0'));
        QCOMPARE(WaveDurationMs(wav), 500);
        // A file that is no wave file and a file that does not exist both give a duration of 0
        // instead of an error.
        pm::test::WriteTextFile(pm::test::Environment().Root() / "not.wav", "just text, not a sound");
        QCOMPARE(WaveDurationMs(pm::test::Environment().Root() / "not.wav"), 0);
        QCOMPARE(WaveDurationMs(pm::test::Environment().Root() / "missing.wav"), 0);
        // Playing returns, with or without an audio output; with one, while the sound still
        // plays, so that the window answers the user meanwhile.
        SoundEffectPlayer player;
        player.PlayWaveFile(wav);
        // Called straight after the start of a 500 ms sound, so Playing() must still be true where
        // there is an audio output, and false where there is none.
        QCOMPARE(player.Playing(), !QMediaDevices::audioOutputs().isEmpty());
        // QTRY keeps the event loop running while it polls. Without an output the condition holds
        // at once.
        QTRY_VERIFY_WITH_TIMEOUT(!player.Playing(), 10000);
        player.PlayWaveFile(pm::test::Environment().Root() / "missing.wav");
        QVERIFY(!player.Playing());
    }

    void progressWindowStartsWithItsTextsAndFullLayout() {
        ProgressWindow w;
        QCOMPARE(w.windowTitle(), QString("Preview Status"));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lPreviewText")->text(), QString("...."));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lToText")->text(), QString("...."));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lCurrentProcess")->text(), QString("Current Process"));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lCurrentFile")->text(), QString("Current File"));
        QCOMPARE(w.size(), QSize(465, 150));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void setBarLabelsChoosesTheLayoutOrKeepsIt() {
        ProgressWindow w;
        using pm::ProgressLayout;
        // The order of the cases matters, since Unchanged takes over the layout of the case before
        // it: P2 stays compact after P1, and P4 stays full after P3.
        struct Case {
            ProgressLayout layout;
            const char* caption;
            bool compact;
        };
        const Case cases[] = {{ProgressLayout::Compact, "P1", true},
                              {ProgressLayout::Unchanged, "P2", true},
                              {ProgressLayout::Full, "P3", false},
                              {ProgressLayout::Unchanged, "P4", false}};
        for (const Case& c : cases) {
            // The empty second text must blank the file caption rather than leave the former one.
            w.SetBarLabels(c.caption, "", c.layout);
            QCOMPARE(pm::test::Child<QLabel>(&w, "lCurrentProcess")->text(), QString(c.caption));
            QCOMPARE(pm::test::Child<QLabel>(&w, "lCurrentFile")->text(), QString());
            QCOMPARE(w.IsCompact(), c.compact);
            QCOMPARE(w.height() < ProgressWindow::kFullClientHeight, c.compact);
        }
        w.UseCompactLayout();
        QCOMPARE(w.height(), ProgressWindow::kCompactClientHeight);
        // Compact keeps the two text lines and the overall caption, and cuts off the bars.
        QVERIFY(pm::test::Child<QLabel>(&w, "lCurrentProcess")->geometry().bottom() < w.height());
        // Compact only shortens the window and leaves the bars where they are. bottom() is the
        // last row of a widget and the last visible row is height() - 1, so a bottom at or beyond
        // height() is cut off.
        QVERIFY(pm::test::Child<QProgressBar>(&w, "pbPreview")->geometry().bottom() >= w.height());
        w.UseFullLayout();
        QCOMPARE(w.height(), ProgressWindow::kFullClientHeight);
    }

    void showStatusSetsAndBlanksTheLines() {
        ProgressWindow w;
        w.ShowStatus("Uploading Images", "/p/a.jpg", "host/root/Trip/p0.jpg");
        QCOMPARE(w.windowTitle(), QString("Uploading Images"));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lPreviewText")->text(), QString("/p/a.jpg"));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lToText")->text(), QString("host/root/Trip/p0.jpg"));
        // Empty texts clear both lines, so no path from the former step stays on show beside the
        // new title.
        w.ShowStatus("Connecting to host...", "", "");
        QCOMPARE(pm::test::Child<QLabel>(&w, "lPreviewText")->text(), QString());
        QCOMPARE(pm::test::Child<QLabel>(&w, "lToText")->text(), QString());
        // Changes only the first line; the title set by ShowStatus() has to survive, as checked
        // below.
        w.SetFileText("Generating pages...");
        QCOMPARE(pm::test::Child<QLabel>(&w, "lPreviewText")->text(), QString("Generating pages..."));
        QCOMPARE(w.windowTitle(), QString("Connecting to host..."));
    }

    void showingResetsBothBarsOnlyWhenItBecomesVisible() {
        ProgressWindow w;
        // Positions are set while the window is hidden, so that there is something for Show() to
        // reset.
        w.SetOverallMaximum(10);
        w.SetOverallPosition(7);
        w.SetCurrentFileMaximum(100);
        w.SetCurrentFilePosition(50);
        w.Show();
        QVERIFY(w.isVisible());
        QCOMPARE(w.PreviewPosition(), 0);
        QCOMPARE(w.ThisFilePosition(), 0);
        QCOMPARE(pm::test::Child<QProgressBar>(&w, "pbPreview")->value(), 0);
        // The position is 5 of 10, so the bar stands at half of its own maximum. The bar's scale
        // is kept apart from the caller's numbers, which PreviewPosition() gives back unchanged.
        w.SetOverallPosition(5);
        QCOMPARE(pm::test::Child<QProgressBar>(&w, "pbPreview")->value(),
                 pm::test::Child<QProgressBar>(&w, "pbPreview")->maximum() / 2);
        w.Show();  // already visible: the bars stay
        QCOMPARE(w.PreviewPosition(), 5);
        w.Close();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.PreviewPosition(), 5);  // everything stays for the next operation
    }

    void aBarWithoutMaximumIsFullOncePositionsArrive() {
        ProgressWindow w;
        // A maximum of 0 means that the size is unknown. The bar starts empty and is full as soon
        // as any work is reported, with no division by the zero maximum.
        w.WorkBegin(0);
        QCOMPARE(w.ThisFileMaximum(), 0);
        QCOMPARE(pm::test::Child<QProgressBar>(&w, "pbThisFile")->value(), 0);
        w.Work(4096);
        QCOMPARE(pm::test::Child<QProgressBar>(&w, "pbThisFile")->value(),
                 pm::test::Child<QProgressBar>(&w, "pbThisFile")->maximum());
        w.SetOverallMaximum(3);
        // A position beyond the maximum, 9 of 3, shows as a full bar.
        w.SetOverallPosition(9);
        QCOMPARE(pm::test::Child<QProgressBar>(&w, "pbPreview")->value(),
                 pm::test::Child<QProgressBar>(&w, "pbPreview")->maximum());
        // A new file empties the bar again; 250 of 1000 then fills a quarter of it.
        w.WorkBegin(1000);
        QCOMPARE(pm::test::Child<QProgressBar>(&w, "pbThisFile")->value(), 0);
        w.Work(250);
        QCOMPARE(pm::test::Child<QProgressBar>(&w, "pbThisFile")->value(),
                 pm::test::Child<QProgressBar>(&w, "pbThisFile")->maximum() / 4);
    }

    void newSectionDialogAcceptsOnlyLettersAndDigits() {
        NewSectionDialog d;
        QCOMPARE(d.windowTitle(), QString("Add a new section"));
        QCOMPARE(pm::test::Child<QLineEdit>(&d, "eSectionName")->cursorPosition(), 0);
        // Typed key by key, so that each character passes the field's filter. The space, the
        // hyphen, the underscore and the exclamation mark are dropped, which leaves 11 characters.
        QTest::keyClicks(pm::test::Child<QLineEdit>(&d, "eSectionName"), "Sum mer-2005_!x");
        QCOMPARE(pm::test::Child<QLineEdit>(&d, "eSectionName")->text(), QString("Summer2005x"));
        // 11 characters are there already, so of these 26 letters only the first 13 fit within the
        // limit of 24.
        QTest::keyClicks(pm::test::Child<QLineEdit>(&d, "eSectionName"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QCOMPARE(pm::test::Child<QLineEdit>(&d, "eSectionName")->text().size(), 24);
        pm::test::Child<QLineEdit>(&d, "eSectionName")->clear();
        QCOMPARE(d.Result(), std::string());
    }

    void newSectionDialogGivesNothingWhenCancelled() {
        // The name is typed before the dialog is rejected, so the empty result comes from the
        // cancelling and not from an empty field. A caller cannot tell the two apart, as Result()
        // is empty for an empty field too.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<NewSectionDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QTest::keyClicks(pm::test::Child<QLineEdit>(d, "eSectionName"), "Trip");
            d->reject();
        });
        QCOMPARE(NewSectionDialog::Ask(nullptr), std::string());
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<NewSectionDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QTest::keyClicks(pm::test::Child<QLineEdit>(d, "eSectionName"), "Trip");
            QTest::keyClick(pm::test::Child<QLineEdit>(d, "eSectionName"),
                            Qt::Key_Return);  // "&OK" is the default button
        });
        QCOMPARE(NewSectionDialog::Ask(nullptr), std::string("Trip"));
    }

    void metaTagDialogReturnsANameTypedByHand() {
        MetaTagDialog d;
        QCOMPARE(d.windowTitle(), QString("Add meta-tag"));
        QCOMPARE(pm::test::Child<QComboBox>(&d, "cbMetaName")->count(), 4);
        QCOMPARE(pm::test::Child<QComboBox>(&d, "cbMetaName")->itemText(3), QString("ROBOTS"));
        // Set in the combo box's edit field and not among its four items, so the result must come
        // from the text and not from the chosen index.
        pm::test::Child<QComboBox>(&d, "cbMetaName")->lineEdit()->setText("GENERATOR");
        QTest::keyClicks(pm::test::Child<QLineEdit>(&d, "eMetaContent"), "pelmora");
        const pm::MetaTag tag = d.Result();
        QCOMPARE(tag.name, std::string("GENERATOR"));
        QCOMPARE(tag.content, std::string("pelmora"));
        // Closing the dialog counts as cancelling and gives a tag whose name and content are both
        // empty.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        const pm::MetaTag cancelled = MetaTagDialog::Ask(nullptr);
        QVERIFY(cancelled.name.empty() && cancelled.content.empty());
    }

    void chooseDirectoryGivesTheFolderWithOneTrailingSlash() {
        const fs::path base = pm::test::Environment().Root() / "choose";
        fs::create_directories(base / "Holiday");
        ChooseDirectoryDialog d(false);
        QCOMPARE(d.windowTitle(), QString("Choose Directory"));
        // isHidden() tells whether the button itself was hidden. isVisible() would be false for
        // every child here, because the dialog is never shown.
        QVERIFY(pm::test::Child<QPushButton>(&d, "bNewDirectory")->isHidden());
        d.SelectFolder(QString::fromStdString((base / "Holiday").string()));
        QCOMPARE(d.SelectedFolder(), (base / "Holiday").string() + "/");
        // The root already ends in a slash, so none may be added: "/" and not "//".
        d.SelectFolder("/");
        QCOMPARE(d.SelectedFolder(), std::string("/"));
    }

    void chooseDirectoryStartsAtTheGivenFolderWithTheLineInStep() {
        const fs::path start = pm::test::Environment().Root() / "photos of" / "summer";
        fs::create_directories(start / "beach");
        ChooseDirectoryDialog d(false, nullptr, QString::fromStdString(start.string()));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.SelectedFolder(), start.string() + "/");
        auto* line = pm::test::Child<QComboBox>(&d, "dcbDrive");
        QCOMPARE(line->currentText(), QString::fromStdString(start.string() + "/"));
        // The selected folder is shown, however deep it lies.
        auto* tree = pm::test::Child<QTreeView>(&d, "dtvFolders");
        // QFileSystemModel reads folders in the background, and rows move as entries arrive, so
        // the scrolling to the selected folder may need some turns of the event loop.
        QTRY_VERIFY(tree->viewport()->rect().intersects(tree->visualRect(tree->currentIndex())));
        QVERIFY(!tree->visualRect(tree->currentIndex()).isEmpty());
        d.SelectFolder(QString::fromStdString((start / "beach").string()));
        QCOMPARE(line->currentText(), QString::fromStdString((start / "beach").string() + "/"));
        // The tree stays rooted at the top.
        QCOMPARE(qobject_cast<QFileSystemModel*>(tree->model())->filePath(tree->rootIndex()), QString("/"));
        // A folder typed into the line is gone to.
        line->setEditText(QString::fromStdString(start.string()));
        QTest::keyClick(line->lineEdit(), Qt::Key_Return);
        QCOMPARE(d.SelectedFolder(), start.string() + "/");
    }

    void aFolderTypedIntoTheLineIsTheOneChosenAlsoWhenItIsNew() {
        const fs::path home = pm::test::Environment().Root() / "typed";
        fs::create_directories(home / "Existing");
        // The cases are a full path that does not exist, a relative name that is taken from the
        // selected folder, an existing path whose slash must not be doubled, and an empty line
        // that falls back to the selected folder.
        struct Case {
            QString typed;
            std::string chosen;
        } cases[] = {
            {QString::fromStdString((home / "MyAlbum").string()), (home / "MyAlbum").string() + "/"},
            {"Relative Album", (home / "Relative Album").string() + "/"},
            {QString::fromStdString((home / "Existing").string() + "/"), (home / "Existing").string() + "/"},
            {"", home.string() + "/"},
        };
        for (const Case& c : cases) {
            ChooseDirectoryDialog d(false, nullptr, QString::fromStdString(home.string()));
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(d.SelectedFolder(), home.string() + "/");
            auto* line = pm::test::Child<QComboBox>(&d, "dcbDrive");
            line->setEditText(c.typed);
            // The user presses OK without going to the folder first.
            QCOMPARE(d.ChosenFolder(), c.chosen);
            // ChosenFolder() only works out the answer; the selection in the tree stays where it
            // was.
            QCOMPARE(d.SelectedFolder(), home.string() + "/");
        }
        QVERIFY2(!fs::exists(home / "MyAlbum"), "choosing makes no folder: the build does");
    }

    void newDirectoryMakesTheFolderUnderTheSelectedOne() {
        // A folder of this test's own, since the check for an empty name needs it to hold nothing.
        const fs::path base = pm::test::Environment().Root() / "made";
        fs::create_directories(base);
        ChooseDirectoryDialog d(true);
        QVERIFY(!pm::test::Child<QPushButton>(&d, "bNewDirectory")->isHidden());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.resize(500, 400);
        QTRY_COMPARE(d.width(), 500);
        // right() is the last column inside the button, hence the + 1. The button's edge keeps 120
        // pixels from the dialog's right side: 500 - 120 = 380.
        QCOMPARE(pm::test::Child<QPushButton>(&d, "bNewDirectory")->geometry().right() + 1, 500 - 120);
        d.SelectFolder(QString::fromStdString(base.string()));
        // An empty name makes nothing, so the folder is still empty afterwards.
        d.MakeDirectory("");
        QVERIFY(fs::is_empty(base));
        d.MakeDirectory("Pictures");
        QVERIFY(fs::is_directory(base / "Pictures"));
        // The new folder also becomes the selected one, possibly only after the tree has taken
        // notice of it, hence the repeated check.
        QTRY_COMPARE(d.SelectedFolder(), (base / "Pictures").string() + "/");
    }

    void errorWindowListsOneTextALine() {
        ErrorWindow w;
        w.Fill("Error while loading album...", "These are missing.", {"/a/one.jpg", "/b/two.jpg"});
        QCOMPARE(w.windowTitle(), QString("Error while loading album..."));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lMessage")->text(), QString("These are missing."));
        QCOMPARE(pm::test::Child<QPlainTextEdit>(&w, "mList")->toPlainText(), QString("/a/one.jpg\n/b/two.jpg"));
        QVERIFY(pm::test::Child<QPlainTextEdit>(&w, "mList")->isReadOnly());
        // Searched by type alone, so this finds the first push button in the window. The ampersand
        // in its text marks the shortcut letter.
        QPushButton* ok = w.findChild<QPushButton*>();
        QVERIFY(ok);
        QCOMPARE(ok->text(), QString("&OK"));
    }

    void tipsDialogReportsTheBoxTicked() {
        // Its owner stands near the screen's corner; the dialog still stands in the middle.
        QWidget owner;
        owner.setGeometry(50, 50, 600, 400);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        for (const bool tick : {false, true}) {
            // Queued anew in each round, because a single-shot timer serves only one dialog.
            QTimer::singleShot(0, [tick] {
                auto* d = qobject_cast<TipsDialog*>(QApplication::activeModalWidget());
                QVERIFY(d);
                QCOMPARE(d->windowTitle(), QString("Hints and Tips"));
                QCOMPARE(d->size(), QSize(497, 256));
                // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
                QCOMPARE(d->minimumSize(), d->maximumSize());
                QVERIFY(StandsInTheMiddleOfTheScreen(d));
                // One picture is enough, so only the first round waits for the page; the wait runs
                // inside the dialog's event loop while Run() is still blocked.
                if (!tick) ScreenshotAfterLoading(d, pm::test::Child<pm::gui::BrowserView>(d, "wbTips"), "tips.png");
                pm::test::Child<QCheckBox>(d, "cbDontShow")->setChecked(tick);
                // Escape closes the dialog, and yet the tick is reported: Run() answers with the
                // state of the box, however the dialog was left.
                QTest::keyClick(d, Qt::Key_Escape);
            });
            QCOMPARE(TipsDialog::Run(&owner, "tip_new.htm"), tick);
        }
    }

    void helpWindowFollowsThePagesTitleAndHistory() {
        const fs::path help = pm::test::Environment().AppDir() / "help";
        // The pages must be in place before ShowHelp() is called, since the window starts loading
        // at once. Their different titles show which page is open.
        fs::create_directories(help);
        pm::test::WriteTextFile(help / "index.htm",
                                "<html><head><title>Help Index</title></head><body>i</body></html>");
        pm::test::WriteTextFile(help / "overview.htm",
                                "<html><head><title>Overview Page</title></head><body>o</body></html>");
        // Without a page name the index is opened, as the title below shows.
        pm::gui::HelpWindow* w = pm::gui::ShowHelp(BuilderHelpBook(), {});
        // A dialog's border around a client area of 782 x 553, in the middle of the screen.
        QCOMPARE(w->size(), QSize(782, 553));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(StandsInTheMiddleOfTheScreen(w));
        QTRY_COMPARE_WITH_TIMEOUT(w->windowTitle(), QString("Help Index"), 20000);
        QVERIFY(!pm::test::Child<QToolButton>(w, "back")->isEnabled());
        QCOMPARE(pm::test::Child<QComboBox>(w, "cbNavigate")->itemText(0), QString("-- Navigate --"));
        // The placeholder and 14 topics.
        QCOMPARE(pm::test::Child<QComboBox>(w, "cbNavigate")->count(), 15);
        QCOMPARE(pm::test::Child<QToolButton>(w, "back")->toolTip(), QString("previous page"));
        const int overview = pm::test::Child<QComboBox>(w, "cbNavigate")->findText("Overview");
        // findText() gives -1 for a missing text, and 0 is the placeholder, so only an index above
        // 0 is a topic.
        QVERIFY(overview > 0);
        pm::test::Child<QComboBox>(w, "cbNavigate")->setCurrentIndex(overview);
        // setCurrentIndex() does not emit activated(), which is kept for a choice made by the
        // user, so the test emits it itself.
        emit pm::test::Child<QComboBox>(w, "cbNavigate")->activated(overview);
        QTRY_COMPARE_WITH_TIMEOUT(w->windowTitle(), QString("Overview Page"), 20000);
        // The buttons follow the browser's history, which may change a little after the title,
        // hence the waiting.
        QTRY_VERIFY_WITH_TIMEOUT(pm::test::Child<QToolButton>(w, "back")->isEnabled(), 10000);
        QVERIFY(!pm::test::Child<QToolButton>(w, "forward")->isEnabled());
        QTest::mouseClick(pm::test::Child<QToolButton>(w, "back"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w->windowTitle(), QString("Help Index"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(pm::test::Child<QToolButton>(w, "forward")->isEnabled(), 10000);
        // Each call makes a window of its own.
        pm::gui::HelpWindow* second = pm::gui::ShowHelp(BuilderHelpBook(), "overview.htm");
        QVERIFY(second != w);
        // Taken before the close button is clicked; from then on w may point to a destroyed window
        // and must not be used.
        QPointer<pm::gui::HelpWindow> first(w);
        QTest::mouseClick(pm::test::Child<QToolButton>(w, "close"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());  // closing destroys it
        // The second window has no owner here to delete it, so it is closed and its deletion
        // delivered before the test ends.
        second->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The class is declared in a .cpp file, so the .moc file included below must supply its
// meta-object code; through it QTest finds the slots to run.
PM_WINDOW_TEST_MAIN(BuilderWindowsTest)

#include "builder_windows_test.moc"
