// The secure connections in the windows: the "Connection" of the online settings, and the
// connection test of an SFTP server whose host key is not known yet.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "builder/ftp_test_window.h"
#include "builder/main_window.h"
#include "support/sftp_test_server.h"
#include "support_environment.h"

namespace fs = std::filesystem;
using namespace pm::builder;

namespace {

// Blank lines are dropped, so last() is the last real message even when the log text ends with a
// line break. On an empty log the list is empty and last() must not be called; the test below
// first waits until a known line is there.
QStringList LogLines(const FtpTestWindow& w) {
    return pm::test::Child<QPlainTextEdit>(&w, "mLog")->toPlainText().split('\n', Qt::SkipEmptyParts);
}

}  // namespace

class SecureConnectionWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void theOnlineSettingsChooseTheConnection() {
        // The helpers stand before the window because it is handed their addresses: locals are
        // destroyed in reverse order, so the window goes first.
        pm::test::ScriptedDialogs dialogs;
        pm::test::RecordingDesktop desktop;
        pm::SilentSoundPlayer sound;
        MainWindow window;
        window.SetDialogs(&dialogs);
        window.SetDesktopOpener(&desktop);
        window.SetSoundPlayer(&sound);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.OnNewAlbum();
        window.OnTreeNodeClicked(-1);
        pm::test::Child<QTabWidget>(&window, "pcAlbum")->setCurrentIndex(1);
        auto* box = pm::test::Child<QComboBox>(&window, "cbConnection");
        QVERIFY(box->isVisible());
        QCOMPARE(box->count(), 4);
        QCOMPARE(box->itemText(0), QString("FTP"));
        QCOMPARE(box->itemText(1), QString("FTP with TLS (explicit)"));
        QCOMPARE(box->itemText(2), QString("SFTP"));
        QCOMPARE(box->itemText(3), QString("WebDAV (HTTPS)"));
        QCOMPARE(box->currentIndex(), 0);
        // Making the album may already have set the flag. Cleared here, it can be true further
        // down just because the key presses changed the connection.
        window.Editor().EditedAlbum().modified = false;

        box->setFocus();
        // Two presses lead from index 0 over index 1 to index 2, SFTP. Key presses take the route
        // of a real user, so the test also covers the step from the box to the album.
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(window.Editor().EditedAlbum().connection, pm::ConnectionKind::Sftp);
        QVERIFY(window.Editor().EditedAlbum().modified);
        QVERIFY(pm::test::Child<QWidget>(&window, "eFTPHost")->isVisible());
        // The port: "usual" until one is typed.
        auto* port = pm::test::Child<QSpinBox>(&window, "sePort");
        QCOMPARE(port->text(), QString("usual"));
        // Selecting the text first lets the typed digits replace "usual" instead of being added to
        // it.
        port->selectAll();
        QTest::keyClicks(port, "2222");
        QCOMPARE(window.Editor().EditedAlbum().ftpPort, 2222);
        QVERIFY(window.grab().save(QString::fromStdString(
            (pm::test::Environment().ArtifactDir() / "online_settings_connection.png").string())));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(window.Editor().EditedAlbum().connection, pm::ConnectionKind::WebDav);
        QCOMPARE(box->currentText(), QString("WebDAV (HTTPS)"));
        QVERIFY(window.grab().save(
            QString::fromStdString((pm::test::Environment().ArtifactDir() / "online_settings_webdav.png").string())));

        // An album read with another connection shows it.
        window.Editor().EditedAlbum().connection = pm::ConnectionKind::FtpTls;
        // Writing the field directly does not pass through the box, which still stands at WebDAV.
        // Clicking the node again has to load the album into the controls; FtpTls is entry 1.
        window.OnTreeNodeClicked(-1);
        QCOMPARE(box->currentIndex(), 1);
    }

    void anUnknownHostKeyIsShownAndCanBeAccepted() {
        pm::test::SftpTestServer server;
        // The folder must exist before the window opens, since the run starts without a click and
        // works in it.
        fs::create_directory(server.Root() / "family");
        FtpTestWindow w(server.Login(), "family");
        auto* key = pm::test::Child<QLabel>(&w, "lHostKey");
        auto* accept = pm::test::Child<QPushButton>(&w, "sbAcceptHostKey");
        w.show();
        w.raise();
        w.activateWindow();
        // The log line comes before the end of the run, which is what shows the key.
        QVERIFY2(QTest::qWaitFor([&] { return LogLines(w).contains("Could not connect.") && key->isVisible(); }, 20000),
                 qPrintable(LogLines(w).join('\n')));
        QVERIFY(accept->isVisible());
        // The expected fingerprint comes from the running server, so the label has to show the key
        // that this server really offers.
        QVERIFY2(key->text().contains(QString::fromStdString(server.HostKeyFingerprint())), qPrintable(key->text()));
        QVERIFY(key->text().contains("ssh-ed25519"));
        // Nothing may be sent before the user has accepted the key.
        QVERIFY(!fs::exists(server.Root() / "family" / "ftptest.bmp"));
        QVERIFY(w.grab().save(
            QString::fromStdString((pm::test::Environment().ArtifactDir() / "ftp_test_host_key.png").string())));

        // Accepting has to start a new run by itself: no other button is pressed before the upload
        // line is awaited.
        QTest::mouseClick(accept, Qt::LeftButton);
        QVERIFY2(QTest::qWaitFor([&] { return LogLines(w).contains("Uploading file \"ftptest.bmp\"..."); }, 20000),
                 qPrintable(LogLines(w).join('\n')));
        // The whole file is compared, so a second entry or a missing line end would fail as well.
        QCOMPARE(pm::test::ReadText(server.ClientSshFolder() / "known_hosts"), server.HostKeyLine() + "\n");
        QVERIFY2(QTest::qWaitFor([&] { return LogLines(w).last() == "Disconnected"; }, 20000),
                 qPrintable(LogLines(w).join('\n')));
        QVERIFY(LogLines(w).contains("Deleting file \"ftptest.bmp\"..."));
        // The run removes its own test picture, which leaves the folder as empty as it was made.
        QVERIFY(fs::is_empty(server.Root() / "family"));
        QVERIFY(!key->isVisible());
        QVERIFY(!accept->isVisible());
        QCOMPARE(LogLines(w).last(), QString("Disconnected"));
    }
};

PM_WINDOW_TEST_MAIN(SecureConnectionWindowsTest)

#include "secure_connection_windows_test.moc"
