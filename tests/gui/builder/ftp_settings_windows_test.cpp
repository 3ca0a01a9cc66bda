// The windows behind the online settings' buttons: the connection test against a real
// FTP server on loopback, and the quick configuration.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "builder/ftp_test_window.h"
#include "builder/quick_configuration_dialog.h"
#include "support/ftp_test_server.h"
#include "support_environment.h"

namespace fs = std::filesystem;
using namespace pm::builder;
using pm::test::FtpTestServer;
using pm::test::FtpUser;

namespace {

// Pending events are handled first, so the picture shows the window after its last layout and
// paint. QVERIFY returns from this helper alone: a failed save marks the test as failed, but the
// caller runs on.
void Screenshot(QWidget& w, const char* name) {
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(QString::fromStdString((pm::test::Environment().ArtifactDir() / name).string())));
}

// Empty parts are skipped, so an empty log gives an empty list and a closing newline adds no line.
// The exact line counts in the tests rest on this.
QStringList LogLines(const FtpTestWindow& w) {
    return pm::test::Child<QPlainTextEdit>(&w, "mLog")->toPlainText().split('\n', Qt::SkipEmptyParts);
}

// Makes w the active window (a run starts then) and waits until the run's last line.
bool ActivateAndWaitFor(FtpTestWindow& w, const QString& lastLine, int runs) {
    w.show();
    w.raise();
    w.activateWindow();
    // Counts whole lines equal to lastLine over the entire log. Since the log is never cleared
    // between runs, runs is a total: to wait for a second run, pass 2. After 20 seconds the result
    // is false, and the callers then print the log as the failure text.
    return QTest::qWaitFor([&] { return LogLines(w).count(lastLine) >= runs; }, 20000);
}

}  // namespace

// Each private slot is a test of its own with its own server or dialog, so no state passes from
// one to the next. The class is declared in a .cpp file, which is why the moc output is included
// at the end.
class FtpSettingsWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void theTestShowsTheLoginAndLogsEachStepOfASuccessfulRun() {
        FtpTestServer server;
        // The run changes into this folder, so it has to exist on the server before the window is
        // activated.
        fs::create_directory(server.Root() / "family");
        FtpTestWindow w(server.Login(FtpUser::Full), "family");
        QCOMPARE(w.windowTitle(), QString("FTP Test"));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lHost")->text(), QString("127.0.0.1"));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lUsername")->text(), QString("full"));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lPassword")->text(), QString("*********"));  // "full-pass"
        QCOMPARE(pm::test::Child<QLabel>(&w, "lRemoteDir")->text(), QString("family"));
        // Building the window starts nothing; the log stays empty until the window becomes active.
        QVERIFY(pm::test::Child<QPlainTextEdit>(&w, "mLog")->toPlainText().isEmpty());

        QVERIFY2(ActivateAndWaitFor(w, "Disconnected", 1),
                 qPrintable(pm::test::Child<QPlainTextEdit>(&w, "mLog")->toPlainText()));
        // The whole list is compared, so an extra, missing or reordered step fails here. The test
        // file is deleted before the connection ends.
        QCOMPARE(LogLines(w), (QStringList{"Connected.", "Changed RemoteDir to family", "Listing the folder...",
                                           "Uploading file \"ftptest.bmp\"...", "Deleting file \"ftptest.bmp\"...",
                                           "Disconnected"}));
        // Looks at the server's disk, because the "Deleting" line alone would not prove that the
        // file is gone.
        QVERIFY(fs::is_empty(server.Root() / "family"));
        Screenshot(w, "ftp_test.png");

        // Coming back to the window runs the test again, appending to the log.
        QWidget other;
        // A run starts when the window becomes active, so another window must really take the
        // activation first. Without the wait below, w might still be active and its next
        // activation would change nothing.
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY2(ActivateAndWaitFor(w, "Disconnected", 2),
                 qPrintable(pm::test::Child<QPlainTextEdit>(&w, "mLog")->toPlainText()));
        // Two runs of six lines each: 2 x 6 = 12. A log cleared at the start of a run would hold
        // 6.
        QCOMPARE(LogLines(w).size(), 12);
    }

    // The server accepts the login data's address but holds back its greeting, so the run stays in
    // its first wait until Cancel ends it.
    void aSilentServerLeavesTheWindowLiveAndCancelStopsTheTest() {
        FtpTestServer server({.silence = pm::test::FtpSilence::Greeting});
        FtpTestWindow w(server.Login(FtpUser::Full), "family");
        auto* cancel = pm::test::Child<QPushButton>(&w, "bCancel");
        QVERIFY(!cancel->isEnabled());
        w.show();
        w.raise();
        w.activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return w.Running(); }, 5000));
        // The window answers while the server keeps it waiting.
        QTest::qWait(300);
        // The 300 ms wait above turned the event loop while the run was going on, so the run does
        // not hold up the window's thread.
        QVERIFY(w.Running());
        QVERIFY(cancel->isEnabled());
        QTest::mouseClick(cancel, Qt::LeftButton);
        // The click asks for the stop and the run ends a little later, so the end is waited for.
        // The log is put into the failure text.
        QVERIFY2(QTest::qWaitFor([&] { return !w.Running(); }, 5000), qPrintable(LogLines(w).join('\n')));
        QCOMPARE(LogLines(w).last(), QString("Cancelled."));
        QVERIFY(!cancel->isEnabled());
    }

    void aWrongPasswordIsLoggedWithTheServersRefusal() {
        FtpTestServer server;
        pm::FtpLogin login = server.Login(FtpUser::Full);
        // Host, port and user name stay valid, so the run gets as far as the login and fails
        // there.
        login.password = "wrong";
        FtpTestWindow w(login, "");
        // A failed run ends with this line. "Disconnected" would be the wrong one to wait for,
        // since it comes second of the four.
        QVERIFY2(ActivateAndWaitFor(w, "Could not connect.", 1),
                 qPrintable(pm::test::Child<QPlainTextEdit>(&w, "mLog")->toPlainText()));
        const QStringList lines = LogLines(w);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QString("Connected."));
        QCOMPARE(lines[1], QString("Disconnected"));
        // 530 is the FTP reply for a login that was not accepted. Only the mark and the code are
        // checked, so the server may word the rest as it likes.
        QVERIFY2(lines[2].startsWith("!! ") && lines[2].contains("530"), qPrintable(lines[2]));
        QCOMPARE(lines[3], QString("Could not connect."));
    }

    void aRefusedTestFileIsShownByTheErrorHandlerOnceAndTheWindowStaysOpen() {
        FtpTestServer server;
        FtpTestWindow w(server.Login(FtpUser::NoWrite), "");
        QStringList shown;
        QTimer closer;
        // The timer also fires inside a message box's own event loop, where the test function
        // itself cannot go on. It keeps running to the end of the test, so a second box would be
        // recorded too and the count of 1 below would fail.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                box->accept();
            }
        });
        closer.start(50);
        QVERIFY2(ActivateAndWaitFor(w, "Disconnected", 1),
                 qPrintable(pm::test::Child<QPlainTextEdit>(&w, "mLog")->toPlainText()));
        // The box is waited for apart from the log's last line, so the test does not depend on
        // which of them comes first.
        QVERIFY(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 20000));
        // The window is active again after the box; that starts no second run.
        QTest::qWait(300);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains("ftptest.bmp"), qPrintable(shown[0]));
        const QStringList lines = LogLines(w);
        QCOMPARE(lines.count("Uploading file \"ftptest.bmp\"..."), 1);
        QCOMPARE(lines.last(), QString("Disconnected"));
        // The remote folder is empty here, so the line ends in a blank. LogLines splits at
        // newlines and does not trim, which keeps that blank.
        QVERIFY(lines.contains("Changed RemoteDir to "));
        QVERIFY(w.isVisible());
        QVERIFY(!fs::exists(server.Root() / "ftptest.bmp"));
    }

    void quickConfigurationNeedsAProviderAndAnAccount() {
        QuickConfigurationDialog d;
        QCOMPARE(d.windowTitle(), QString("Quick Configuration"));
        QCOMPARE(pm::test::Child<QComboBox>(&d, "cbProvider")->count(), 2);
        QCOMPARE(pm::test::Child<QComboBox>(&d, "cbProvider")->itemText(0), QString("AOL"));
        QCOMPARE(pm::test::Child<QComboBox>(&d, "cbProvider")->itemText(1), QString("GeoCities"));
        // No provider is chosen at the start, so the user has to pick one before OK can be
        // enabled.
        QCOMPARE(pm::test::Child<QComboBox>(&d, "cbProvider")->currentIndex(), -1);
        QVERIFY(!pm::test::Child<QPushButton>(&d, "bOK")->isEnabled());
        QTest::keyClicks(pm::test::Child<QLineEdit>(&d, "eAccount"), "jo");
        QVERIFY(!pm::test::Child<QPushButton>(&d, "bOK")->isEnabled());  // no provider yet
        pm::test::Child<QComboBox>(&d, "cbProvider")->setCurrentIndex(1);
        QVERIFY(pm::test::Child<QPushButton>(&d, "bOK")->isEnabled());
        // Emptying the account takes OK away again although a provider is chosen: both conditions
        // are checked anew after a change.
        pm::test::Child<QLineEdit>(&d, "eAccount")->clear();
        QVERIFY(!pm::test::Child<QPushButton>(&d, "bOK")->isEnabled());
        QTest::keyClicks(pm::test::Child<QLineEdit>(&d, "eAccount"), "jo");
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        Screenshot(d, "quick_configuration.png");
        const std::vector<std::string> items = d.Items();
        QCOMPARE(items.size(), std::size_t{6});
        // The fourth text repeats the first, so a change to one of them has to be made to the
        // other as well.
        QCOMPARE(items[3], items[0]);
        QCOMPARE(items[4], std::string("jo"));
        QVERIFY(items[5].empty());  // GeoCities: the password is still to be typed
    }

    void quickConfigurationGivesNothingOnCancelAndSixTextsOnOk() {
        // Cancel gives an empty vector, OK the full six texts; a caller can tell the two apart by
        // the size.
        struct Case {
            bool ok;
            std::size_t count;
        } cases[] = {{false, 0}, {true, 6}};
        for (const auto& c : cases) {
            // Run does not return until the dialog closes, so the clicks are queued before it and
            // happen in the dialog's event loop. Taking c by reference is fine, because Run is
            // over before the loop moves on.
            QTimer::singleShot(0, [&c] {
                auto* d = qobject_cast<QuickConfigurationDialog*>(QApplication::activeModalWidget());
                QVERIFY(d);
                pm::test::Child<QComboBox>(d, "cbProvider")->setCurrentIndex(0);
                QTest::keyClicks(pm::test::Child<QLineEdit>(d, "eAccount"), "jo");
                QTest::mouseClick(
                    c.ok ? pm::test::Child<QPushButton>(d, "bOK") : pm::test::Child<QPushButton>(d, "bCancel"),
                    Qt::LeftButton);
            });
            const std::vector<std::string> items = QuickConfigurationDialog::Run(nullptr);
            QCOMPARE(items.size(), c.count);
            // With AOL the fifth text is "anonymous" and not the typed "jo", unlike GeoCities in
            // the test above, where the account itself stands there.
            if (c.ok) QCOMPARE(items[4], std::string("anonymous"));
        }
    }
};

PM_WINDOW_TEST_MAIN(FtpSettingsWindowsTest)

#include "ftp_settings_windows_test.moc"
