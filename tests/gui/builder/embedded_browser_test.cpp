// The embedded browser of both programs shows local pages only as pages: no page script
// runs, and nothing on it reaches the network. Each case beside a plain web view, which
// does run the script and does fetch the picture, so that the case can fail.
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <memory>

#include "gui/browser_view.h"
#include "support_environment.h"

namespace fs = std::filesystem;

namespace {

// Shows page in view and waits until it has loaded and had time to run what it carries.
bool ShowAndSettle(QWebEngineView* view, const fs::path& page) {
    // The spy is set up before the address, so the signal cannot arrive unnoticed. A load that
    // fails sends it too: false here means only that no load ended within 20 seconds.
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    view->setUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    if (!loaded.wait(20000)) return false;
    // Scripts and pictures may still be at work when the load is reported, so they get a moment to
    // take effect.
    QTest::qWait(300);
    return true;
}

}  // namespace

// Each test that expects nothing to happen runs the same page in a plain QWebEngineView as well.
// Without that, a broken page or a deaf server would look just like a browser that holds back.
class EmbeddedBrowserTest : public QObject {
    Q_OBJECT

private slots:
    // The script's only effect is a new title, so the title tells whether it ran.
    void aPagesScriptDoesNotRun() {
        const fs::path page = pm::test::Environment().Root() / "scripted" / "index.html";
        pm::test::WriteTextFile(page,
                                "<html><head><title>Before</title></head><body>"
                                "<script>document.title = 'Changed by the page';</script></body></html>");
        pm::gui::BrowserView browser;
        QVERIFY(ShowAndSettle(&browser, page));
        QCOMPARE(browser.title(), QString("Before"));

        QWebEngineView plain;
        QVERIFY(ShowAndSettle(&plain, page));
        QTRY_COMPARE_WITH_TIMEOUT(plain.title(), QString("Changed by the page"), 10000);
    }

    void aPictureOnAnotherHostIsNotFetched() {
        QTcpServer server;
        // Without a port number the system picks a free one, which the page's address then takes
        // from serverPort().
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int connections = 0;
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            // One signal can stand for several waiting connections, so the loop takes them all.
            // Each is counted and closed without an answer, because only the attempt matters.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++connections;
                socket->close();
            }
        });
        const fs::path page = pm::test::Environment().Root() / "remote" / "index.html";
        pm::test::WriteTextFile(page,
                                "<html><head><title>Remote picture</title></head><body>"
                                "<img src=\"http://127.0.0.1:" +
                                    std::to_string(server.serverPort()) + "/p.png\"></body></html>");
        pm::gui::BrowserView browser;
        QVERIFY(ShowAndSettle(&browser, page));
        // Nor does the view go to a remote page itself.
        const QUrl remotePage(QStringLiteral("http://127.0.0.1:%1/page.html").arg(server.serverPort()));
        // A refused address still has to end with loadFinished; the result of the load is not
        // looked at.
        QSignalSpy loaded(&browser, &QWebEngineView::loadFinished);
        browser.setUrl(remotePage);
        QVERIFY(loaded.wait(20000));
        // Leaves time for a late request to reach the server. Connections are counted only while
        // events are handled, so a zero without this wait would prove little.
        QTest::qWait(500);
        QCOMPARE(connections, 0);

        QWebEngineView plain;
        plain.setUrl(remotePage);
        QTRY_VERIFY_WITH_TIMEOUT(connections > 0, 10000);
        // Loading the remote page has already raised the count. Keeping it here lets the last
        // check see the connection made for the picture.
        const int afterPage = connections;
        // Qt by default keeps local pages from reaching remote addresses, so the plain view has to
        // be allowed to before it can fetch the picture.
        plain.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        QVERIFY(ShowAndSettle(&plain, page));
        QTRY_VERIFY_WITH_TIMEOUT(connections > afterPage, 10000);
    }

    // Holding back the network must not take away local pictures, neither by a relative name nor
    // by a file address in another folder.
    void aPictureBesideThePageAndOneElsewhereStillShow() {
        const fs::path root = pm::test::Environment().Root() / "pictures";
        pm::test::WriteJpeg(root / "page" / "near.jpg", 40, 30, 0xcc2222);
        pm::test::WriteJpeg(root / "elsewhere" / "far.jpg", 40, 30, 0x2222cc);
        const fs::path page = root / "page" / "index.html";
        pm::test::WriteTextFile(page,
                                "<html><head><title>Pictures</title></head><body style=\"margin:0\">"
                                "<img src=\"near.jpg\" width=\"40\" height=\"30\"><br>"
                                "<img src=\"file://" +
                                    (root / "elsewhere" / "far.jpg").string() +
                                    "\" width=\"40\" height=\"30\"></body></html>");
        pm::gui::BrowserView browser;
        browser.resize(200, 120);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QVERIFY(ShowAndSettle(&browser, page));
        // The load itself is checked on every platform; only the colours need a real display.
        if (QGuiApplication::platformName() != "xcb") QSKIP("the page is drawn only on a display");
        // Both pictures drawn: their colours at their places.
        auto colourAt = [&browser](int x, int y) { return QColor(browser.grab().toImage().pixel(x, y)); };
        // The first picture covers 40 by 30 pixels from the corner, so (20, 15) is its middle. The
        // second begins a little below 30, which puts y = 50 inside it. JPEG shifts colours
        // slightly, so limits are used: a red of 0xcc is 204, above 150, and a blue of 0x22 is 34,
        // below 100.
        QTRY_VERIFY_WITH_TIMEOUT(colourAt(20, 15).red() > 150 && colourAt(20, 15).blue() < 100, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(colourAt(20, 50).blue() > 150 && colourAt(20, 50).red() < 100, 10000);
    }
};

PM_WINDOW_TEST_MAIN(EmbeddedBrowserTest)

#include "embedded_browser_test.moc"
