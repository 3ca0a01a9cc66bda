// The main window's ways into the connection test, the quick configuration, the
// checklist and the information window, on a new album.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "builder/album_tab.h"
#include "builder/build_local_wizard.h"
#include "builder/checklist_window.h"
#include "builder/ftp_test_window.h"
#include "builder/information_window.h"
#include "builder/main_window.h"
#include "builder/quick_configuration_dialog.h"
#include "gui/browser_view.h"
#include "platform/sound_player.h"
#include "support/ftp_test_server.h"
#include "support_environment.h"
#include "support_main_window.h"

namespace fs = std::filesystem;
using pm::builder::MainWindow;

namespace {

// Runs check on the modal window that the next action opens, then closes it.
template <typename Window>
void WhenOpened(const std::function<void(Window&)>& check) {
    // The timer is armed before the action because a modal window blocks its opener in a nested
    // event loop, and a timer still fires inside that loop. It has no parent and disposes of
    // itself once the window has been found.
    auto* timer = new QTimer;
    // The callback is copied into the lambda because WhenOpened returns long before the first
    // tick. Locals that a check captures by reference stay alive, since the opening statement does
    // not return until the window closes.
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
        // When there is no modal window yet, or one of another type, the timer keeps running and
        // looks again 20 ms later.
        if (!w) return;
        // Stopped before the check runs, because a check may spin the event loop itself, and
        // another tick would find the same window and run the check a second time.
        timer->stop();
        timer->deleteLater();
        check(*w);
        w->close();
    });
    timer->start(20);
}
}  // namespace

// Qt Test runs the private slots in the order they are declared, and here they share one window
// and one album from initTestCase to cleanupTestCase. Each slot builds on what the earlier ones
// left: settings are filled in, typed over, reported as complete, and then sections are added.
// Reordering the slots or running one alone changes what it finds.
class AlbumReportWindowsFlowTest : public QObject, pm::test::MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(OpenMainWindow({1000, 700}));
        QVERIFY(!pm::test::Child<QAction>(window.get(), "miChecklist")->isEnabled());  // no album yet
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actInformation")->isEnabled());
        window->OnNewAlbum();
        QVERIFY(pm::test::Child<QAction>(window.get(), "miChecklist")->isEnabled());
        QVERIFY(pm::test::Child<QAction>(window.get(), "actInformation")->isEnabled());
    }

    void quickConfigurationFillsTheOnlineSettings() {
        QWidget* a = window.get();
        pm::test::Child<QTabWidget>(window.get(), "pcAlbum")->setCurrentIndex(1);
        QVERIFY(pm::test::Child<QPushButton>(a, "BitBtn1")->isEnabled());
        // Registered before BitBtn1 is clicked, because that click returns only after the dialog
        // has closed.
        WhenOpened<pm::builder::QuickConfigurationDialog>([](pm::builder::QuickConfigurationDialog& d) {
            pm::test::Child<QComboBox>(&d, "cbProvider")->setCurrentIndex(1);
            QTest::keyClicks(pm::test::Child<QLineEdit>(&d, "eAccount"), "jo");
            QTest::mouseClick(pm::test::Child<QPushButton>(&d, "bOK"), Qt::LeftButton);
        });
        QTest::mouseClick(pm::test::Child<QPushButton>(a, "BitBtn1"), Qt::LeftButton);
        // The fields are compared with the album itself, so the slot shows that the dialog's
        // result reached both the model and the form, without fixing the provider's values here.
        const pm::Album& album = window->Editor().EditedAlbum();
        QVERIFY(!album.websiteUrl.empty());
        QCOMPARE(pm::test::Child<QLineEdit>(a, "eWebsiteURL")->text().toStdString(), album.websiteUrl);
        QCOMPARE(pm::test::Child<QLineEdit>(a, "eFTPHost")->text().toStdString(), album.ftpHost);
        QCOMPARE(pm::test::Child<QLineEdit>(a, "eUsername")->text(), QString("jo"));
        QCOMPARE(pm::test::Child<QLineEdit>(a, "eAbsolutePath")->text().toStdString(), album.websiteUrl + "/");
        QVERIFY(pm::test::Child<QLineEdit>(a, "ePassword")->text().isEmpty());
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actUploadAlbum")
                     ->isEnabled());  // album root and password still missing
    }

    void theConnectionTestUsesTheSettingsAndTheAlbumRoot() {
        pm::test::FtpTestServer server;
        fs::create_directories(server.Root() / "family");
        QWidget* a = window.get();
        // Typed over what the quick configuration filled in.
        auto type = [](QLineEdit* edit, const std::string& text) {
            // Selecting everything makes the first keystroke replace the old text. Without it the
            // new text would be added to a value such as the "jo" typed earlier.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromStdString(text));
        };
        type(pm::test::Child<QLineEdit>(a, "eFTPHost"), "127.0.0.1");
        type(pm::test::Child<QLineEdit>(a, "eAlbumRoot"), "family");
        type(pm::test::Child<QLineEdit>(a, "eUsername"), pm::test::FtpTestServer::UserName(pm::test::FtpUser::Full));
        type(pm::test::Child<QLineEdit>(a, "ePassword"), pm::test::FtpTestServer::Password(pm::test::FtpUser::Full));
        // The port comes from the running server, so it is known only now and has to be set before
        // the test button is clicked.
        window->Settings().ftpPort = server.Port();
        QStringList log;
        QString remoteDir;
        WhenOpened<pm::builder::FtpTestWindow>([&](pm::builder::FtpTestWindow& w) {
            (void)QTest::qWaitFor(
                [&w] { return pm::test::Child<QPlainTextEdit>(&w, "mLog")->toPlainText().contains("Disconnected"); },
                20000);
            // The wait's result is dropped on purpose: after a 20 second timeout the log is still
            // copied, and the check of its last line fails with the whole log in the message. Both
            // texts are copied here because the window is closed as soon as this check returns.
            log = pm::test::Child<QPlainTextEdit>(&w, "mLog")->toPlainText().split('\n');
            remoteDir = pm::test::Child<QLabel>(&w, "lRemoteDir")->text();
        });
        QTest::mouseClick(pm::test::Child<QPushButton>(a, "sbASTestSettings"), Qt::LeftButton);
        QCOMPARE(remoteDir, QString("family"));
        QVERIFY2(log.value(0) == "Connected.", qPrintable(log.join(" / ")));
        QVERIFY2(log.last() == "Disconnected", qPrintable(log.join(" / ")));
        QVERIFY2(log.contains("Deleting file \"ftptest.bmp\"..."), qPrintable(log.join(" / ")));
    }

    void checklistAndInformationReportTheAlbumAsTheViewsShowIt() {
        pm::test::Child<QLineEdit>(window.get(), "eAlbumTitle")->selectAll();
        QTest::keyClicks(pm::test::Child<QLineEdit>(window.get(), "eAlbumTitle"), "Summer");
        pm::test::Child<QAction>(window.get(), "miChecklist")->trigger();
        auto* checklist = window->findChild<pm::builder::ChecklistWindow*>();
        QVERIFY(checklist);
        QVERIFY(checklist->isVisible());
        QVERIFY(!checklist->isModal());
        // The state is read from the label's accessible name, so item 2 looks up "iStatus2" and
        // counts as done when that name ends in ": done".
        auto done = [checklist](int item) {
            return pm::test::Child<QLabel>(checklist, QStringLiteral("iStatus%1").arg(item))
                ->accessibleName()
                .endsWith(": done");
        };
        QCOMPARE(done(2), true);   // "Index Title"
        QCOMPARE(done(0), false);  // no sections
        QCOMPARE(done(6), true);   // the upload settings are complete now
        checklist->close();

        QString title;
        // A row count is never negative, so -1 surviving to the comparison means the check did not
        // run.
        int rows = -1;
        WhenOpened<pm::builder::InformationWindow>([&](pm::builder::InformationWindow& w) {
            title = pm::test::Child<QLabel>(&w, "lAlbumTitle")->text();
            rows = pm::test::Child<QTableWidget>(&w, "sgSections")->rowCount();
        });
        pm::test::Child<QAction>(window.get(), "actInformation")->trigger();
        QCOMPARE(title, QString("Summer"));
        QCOMPARE(rows, 1);  // one empty row for an album without sections
    }

    void theWizardBuildsTheChosenSectionsIntoTheChosenFolder() {
        dialogs.sectionNames = {"Beach"};
        pm::test::Child<QAction>(window.get(), "actAddSection")->trigger();
        dialogs.sectionNames = {"Hills"};
        pm::test::Child<QAction>(window.get(), "actAddSection")->trigger();
        QCOMPARE(window->Editor().EditedAlbum().sections.size(), std::size_t{2});
        QVERIFY(pm::test::Child<QAction>(window.get(), "miBuildLocalWizard")->isEnabled());
        const fs::path copy = pm::test::Environment().Root() / "wizard copy";
        // Cleared so that the comparison at the end sees only what the wizard's build opened.
        desktop.opened.clear();
        WhenOpened<pm::builder::BuildLocalWizard>([&copy](pm::builder::BuildLocalWizard& w) {
            // A failing comparison returns from this lambda only. WhenOpened then closes the
            // wizard, and the slot goes on to its later checks.
            QCOMPARE(pm::test::Child<QListWidget>(&w, "clbSections")->count(), 2);
            pm::test::Child<QCheckBox>(&w, "cbBuildIndex")->setChecked(false);
            // Row 1 is "Hills", the second section added, so only "Beach" should get a folder.
            pm::test::Child<QListWidget>(&w, "clbSections")->item(1)->setCheckState(Qt::Unchecked);
            pm::test::Child<QLineEdit>(&w, "eLocation")->setText(QString::fromStdString(copy.string()));
            QTest::mouseClick(pm::test::Child<QPushButton>(&w, "bBuild"), Qt::LeftButton);
        });
        pm::test::Child<QAction>(window.get(), "miBuildLocalWizard")->trigger();
        // The build goes on after the wizard has closed, so the folder is examined only once
        // publishing has finished.
        QVERIFY(pm::test::WaitForPublishing(*window));
        QVERIFY(fs::exists(copy / "autorun.inf"));
        QVERIFY(fs::exists(copy / "Beach" / "index.html"));
        QVERIFY(!fs::exists(copy / "Hills"));
        QVERIFY(!fs::exists(copy / "index.html"));  // the index page was not asked for
        QCOMPARE(desktop.opened, std::vector<std::string>{(copy / "index.html").string()});
    }

    void cleanupTestCase() {
        // Answers are queued before the window is destroyed, so they are in place for questions
        // asked on the way out.
        dialogs.confirmAnswers = {true, true, true};
        window.reset();
    }
};

PM_WINDOW_TEST_MAIN(AlbumReportWindowsFlowTest)

#include "album_report_windows_flow_test.moc"
