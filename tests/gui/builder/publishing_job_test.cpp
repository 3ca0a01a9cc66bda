// Publishing runs off the window's thread: the window answers while a build runs, its
// progress window is drawn meanwhile, and Cancel stops an upload at the next file. The
// work runs on a copy of the album: the window's album takes the run's stamps at its end,
// and closing or destroying the window stops the work first.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "album/album_file.h"
#include "builder/main_window.h"
#include "builder/progress_window.h"
#include "builder/qt_dialogs.h"
#include "builder/queued_progress.h"
#include "builder_logic/start_arguments.h"
#include "platform/file_io.h"
#include "site/staging_folder.h"
#include "support/ftp_test_server.h"
#include "support/jpeg_fixture.h"
#include "support_environment.h"
#include "support_main_window.h"

namespace fs = std::filesystem;
using pm::builder::MainWindow;
using pm::builder::ProgressWindow;

namespace {

constexpr const char* kEarlierStamp = "12/21/2005 14:03:07";

// Whether the part of image inside area holds a pixel of about colour.
bool HoldsColour(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                48)
                return true;
        }
    return false;
}

// Whether the part of image inside area holds dark pixels: drawn text.
bool HoldsText(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) return true;
    return false;
}

// Counts the key presses that reach a window, and how many came while it was publishing.
class KeyPressCounter : public QObject {
public:
    explicit KeyPressCounter(MainWindow& window) : window_(window) { window.installEventFilter(this); }
    int whilePublishing = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && window_.Publishing()) ++whilePublishing;
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow& window_;
};

// The scripted answers, but messages in the program's own message box.
class RealMessageDialogs : public pm::test::ScriptedDialogs {
public:
    explicit RealMessageDialogs(QWidget* parent) : real_(parent, nullptr) {}
    void Inform(const std::string& text) override {
        messages.push_back(text);
        real_.Inform(text);
    }

private:
    pm::builder::QtDialogs real_;
};

}  // namespace

class PublishingJobTest : public QObject, pm::test::MainWindowFixture {
    Q_OBJECT

private:
    // Opens an album of one section "Trip" with count copies of one photo, online settings
    // for a server on port, and an earlier upload stamp.
    // A patterned photo costs its decode what a real one does; a plain one next to nothing.
    void OpenAlbum(const std::string& name, int count, int port, bool patterned = false) {
        const fs::path folder = pm::test::Environment().Root() / name;
        if (patterned) {
            fs::create_directories(folder);
            pm::test::WriteJpeg(folder / "photo.jpg", pm::test::PatternPicture(1600, 1200));
        } else {
            pm::test::WriteJpeg(folder / "photo.jpg", 1600, 1200, 0x3366aa);
        }
        pm::Album album;
        album.name = name;
        album.websiteUrl = "http://example.test";
        album.ftpHost = "127.0.0.1";
        album.ftpAlbumRoot = "family";
        album.ftpUsername = pm::test::FtpTestServer::UserName(pm::test::FtpUser::Full);
        album.ftpPassword = pm::test::FtpTestServer::Password(pm::test::FtpUser::Full);
        album.indexThemeName = window->Themes().Names().front();
        pm::Section section;
        section.name = "Trip";
        section.themeName = album.indexThemeName;
        section.thumbnailWidth = 100;
        section.lastUploaded = kEarlierStamp;
        for (int i = 0; i < count; ++i) {
            const fs::path copy = folder / ("photo" + std::to_string(i) + ".jpg");
            fs::copy_file(folder / "photo.jpg", copy, fs::copy_options::overwrite_existing);
            section.pictures.push_back(copy.string());
        }
        section.itemForIndex = section.pictures.front();
        album.sections.push_back(section);
        const fs::path file = folder / (name + ".pma");
        pm::SaveAlbum(album, file);
        window->OpenAtStart(pm::ReadStartArguments({file.string()}));
        QVERIFY(window->Editor().HasAlbum());
        window->OnTreeNodeClicked(0);
        window->Settings().ftpPort = port;
        // One file at a time: the tests watch the one on its way, which the progress shows.
        window->Settings().simultaneousTransfers = 1;
        QCOMPARE(window->Editor().EditedAlbum().sections.at(0).lastUploaded, std::string(kEarlierStamp));
    }

    ProgressWindow* Progress() { return window->ProgressView(); }
    QString FileText() { return pm::test::Child<QLabel>(Progress(), "lPreviewText")->text(); }

    void Screenshot(QWidget* widget, const char* name) {
        const fs::path file = pm::test::Environment().ArtifactDir() / name;
        QVERIFY(widget->grab().save(QString::fromStdString(file.string())));
    }

private slots:
    void init() { QVERIFY(OpenMainWindow({1000, 700})); }
    void cleanup() { CloseMainWindow(); }

    void theWindowsAlbumIsUntouchedWhileAnUploadRunsAndTakesItsStampsAtTheEnd() {
        pm::test::FtpServerOptions options;
        options.storDelayMs = 400;  // time to look at the album while a file is on its way
        pm::test::FtpTestServer server(options);
        fs::create_directories(server.Root() / "family");
        OpenAlbum("stamped", 2, server.Port());
        const pm::Section& section = window->Editor().EditedAlbum().sections.at(0);
        QVERIFY(section.thumbnailsStale);

        dialogs.confirmAnswers = {true};
        window->OnUploadSection();
        // The first thumbnail is being sent: the run has made the thumbnails and stamped
        // the section, in its own copy.
        QTRY_COMPARE_WITH_TIMEOUT(FileText(), QString("0-t.jpg"), 20000);
        QVERIFY(window->Publishing());
        QCOMPARE(section.lastUploaded, std::string(kEarlierStamp));
        QVERIFY(section.thumbnailsStale);
        QVERIFY(pm::test::WaitForPublishing(*window));

        QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : dialogs.messages.back().c_str());
        QVERIFY(fs::exists(server.Root() / "family" / "Trip" / "p1.jpg"));
        QVERIFY(section.lastUploaded != kEarlierStamp);
        QVERIFY(!section.lastUploaded.empty());
        QVERIFY(!section.thumbnailsStale);
    }

    void eachSectionAnAlbumRunSwitchesToIsShownAndBuiltAsTheWindowShowsIt() {
        OpenAlbum("switched", 2, pm::test::ClosedLoopbackPort());
        pm::Album& album = window->Editor().EditedAlbum();
        pm::Section stored = album.sections.at(0);
        stored.name = "Stored";
        stored.pictures.push_back(stored.pictures.front());
        stored.thumbnailsPerPage = 0;  // shown as 1
        stored.themeName = "Gone";     // shown as the theme the list shows
        stored.thumbnailsStale = true;
        album.sections.push_back(stored);
        // The section the tree shows as each one's build is told.
        QStringList shownWhileBuilding;
        auto* tree = pm::test::Child<QTreeWidget>(window.get(), "tvAlbum");
        const QMetaObject::Connection onSwitch =
            connect(Progress(), &QWidget::windowTitleChanged, this, [&](const QString& title) {
                if (window->Publishing() && title.startsWith("Building Section") && tree->currentItem())
                    shownWhileBuilding << title + " " + tree->currentItem()->text(0);
            });
        window->OnPreviewAlbum();
        QVERIFY(pm::test::WaitForPublishing(*window));
        disconnect(onSwitch);

        QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : dialogs.messages.back().c_str());
        QCOMPARE(shownWhileBuilding,
                 QStringList({"Building Section... [Trip] Trip", "Building Section... [Stored] Stored"}));
        const fs::path preview = pm::test::Environment().AppDir() / "preview" / "Stored";
        QVERIFY(fs::exists(preview / "p3.html"));  // one picture a page
        const pm::Section& built = album.sections.at(1);
        QCOMPARE(built.thumbnailsPerPage, 1);
        QCOMPARE(built.themeName, window->Themes().Names().front());
        QVERIFY(!built.thumbnailsStale);
        QVERIFY(!album.sections.at(0).thumbnailsStale);
        QCOMPARE(window->Editor().CurrentSectionIndex(), 1);
    }

    void closingTheWindowDuringAnUploadStopsItAndClosesOnceItHasEnded() {
        pm::test::FtpServerOptions options;
        options.storDelayMs = 1500;
        pm::test::FtpTestServer server(options);
        fs::create_directories(server.Root() / "family");
        OpenAlbum("closing", 3, server.Port());
        dialogs.confirmAnswers = {true};
        window->OnUploadSection();
        QTRY_COMPARE_WITH_TIMEOUT(FileText(), QString("0-t.jpg"), 20000);

        QSignalSpy ended(window.get(), &MainWindow::publishingFinished);
        QVERIFY(!window->close());  // not yet: the work is asked to stop first
        QVERIFY(window->isVisible());
        QVERIFY(window->Publishing());
        QVERIFY(ended.wait(20000));
        QVERIFY(!window->isVisible());  // closed as soon as the work had ended
        QVERIFY(!Progress()->isVisible());

        // Ended as a cancelled run ends: nothing stamped, nothing sent after the file on its way.
        const pm::Section& section = window->Editor().EditedAlbum().sections.at(0);
        QCOMPARE(section.lastUploaded, std::string(kEarlierStamp));
        QVERIFY(section.thumbnailsStale);
        const fs::path sent = server.Root() / "family" / "Trip";
        QVERIFY(fs::exists(sent / "0-t.jpg"));
        QVERIFY(!fs::exists(sent / "1-t.jpg"));
        QTRY_VERIFY_WITH_TIMEOUT(server.LogText().find("FTP session closed") != std::string::npos, 5000);
        QVERIFY(dialogs.messages.empty());
    }

    void destroyingTheWindowDuringAnUploadStopsTheWorkWithoutRunningEvents() {
        pm::test::FtpServerOptions options;
        options.storDelayMs = 1500;
        pm::test::FtpTestServer server(options);
        fs::create_directories(server.Root() / "family");
        OpenAlbum("destroyed", 3, server.Port());
        dialogs.confirmAnswers = {true};
        window->OnUploadSection();
        QTRY_COMPARE_WITH_TIMEOUT(FileText(), QString("0-t.jpg"), 20000);

        bool eventRan = false;
        QMetaObject::invokeMethod(
            this, [&eventRan] { eventRan = true; }, Qt::QueuedConnection);
        window.reset();  // returns once the work has stopped
        QVERIFY(!eventRan);
        const fs::path sent = server.Root() / "family" / "Trip";
        QVERIFY(fs::exists(sent / "0-t.jpg"));
        QVERIFY(!fs::exists(sent / "1-t.jpg"));
        QTRY_VERIFY_WITH_TIMEOUT(server.LogText().find("FTP session closed") != std::string::npos, 5000);
        QCoreApplication::processEvents();
        QVERIFY(eventRan);
    }

    void aMissingAlbumRootIsMadeWhenTheUserSaysYes() {
        for (const bool yes : {false, true}) {
            pm::test::FtpTestServer server;  // a fresh web space: no "family" folder
            OpenAlbum(yes ? "fresh-yes" : "fresh-no", 1, server.Port());
            dialogs = {};
            dialogs.confirmAnswers = {true, yes};  // the upload, then the folder
            window->OnUploadSection();
            QVERIFY(pm::test::WaitForPublishing(*window));
            QCOMPARE(dialogs.confirmations.size(), std::size_t{2});
            QCOMPARE(dialogs.confirmations[1],
                     std::string("The folder family does not exist on 127.0.0.1. Create it?"));
            QCOMPARE(fs::exists(server.Root() / "family" / "Trip" / "index.html"), yes);
            if (!yes) {
                QCOMPARE(dialogs.messages.size(), std::size_t{1});
                QVERIFY2(dialogs.messages[0].find("Create the folder on your web space first") != std::string::npos,
                         dialogs.messages[0].c_str());
            }
        }
    }

    void cancelInTheMiddleOfASectionUploadStopsAtTheNextFile() {
        pm::test::FtpServerOptions options;
        options.storDelayMs = 1500;  // each file takes that long: time to press Cancel
        pm::test::FtpTestServer server(options);
        fs::create_directories(server.Root() / "family");
        OpenAlbum("cancelled", 3, server.Port());

        dialogs.confirmAnswers = {true};
        window->OnUploadSection();
        QVERIFY(window->Publishing());
        // While it runs every album command is off and the window itself answers.
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actUploadSection")->isEnabled());
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actSaveAlbum")->isEnabled());
        QVERIFY(!pm::test::Child<QAction>(window.get(), "miOpen")->isEnabled());
        QVERIFY(!pm::test::Child<QAction>(window.get(), "miSettings")->isEnabled());
        QVERIFY(!pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(FileText(), QString("0-t.jpg"), 20000);
        QVERIFY(Progress()->isVisible());
        auto* cancel = pm::test::Child<QPushButton>(Progress(), "btCancel");
        QVERIFY(cancel->isEnabled() && cancel->isVisible());
        Screenshot(Progress(), "progress_upload_cancel.png");
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!cancel->isEnabled());  // pressed once
        QVERIFY(pm::test::WaitForPublishing(*window));

        // The status says what the stop left on the server: a thumbnail, none of the pictures.
        QCOMPARE(window->statusBar()->currentMessage(),
                 QString("Cancelled. The section Trip on 127.0.0.1 is incomplete: 0 of 3 pictures sent. Upload it "
                         "again to finish."));
        QVERIFY(dialogs.messages.empty());
        QVERIFY(!Progress()->isVisible());
        const pm::Section& section = window->Editor().EditedAlbum().sections.at(0);
        QCOMPARE(section.lastUploaded, std::string(kEarlierStamp));  // nothing stamped as uploaded
        // The file on its way when Cancel was pressed arrived; nothing after it was sent.
        const fs::path sent = server.Root() / "family" / "Trip";
        QVERIFY(fs::exists(sent / "0-t.jpg"));
        QVERIFY(!fs::exists(sent / "1-t.jpg"));
        QVERIFY(!fs::exists(sent / "p0.jpg"));
        // The connection was closed, and the staging folder emptied.
        QTRY_VERIFY_WITH_TIMEOUT(server.LogText().find("FTP session closed") != std::string::npos, 5000);
        QVERIFY(pm::PlainFiles(pm::test::Environment().AppDir() / "preview" / "Trip").empty());
        QVERIFY(section.thumbnailsStale);
        QVERIFY(desktop.opened.empty());
        // The window is usable again.
        QVERIFY(pm::test::Child<QAction>(window.get(), "actUploadSection")->isEnabled());
        QVERIFY(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->isEnabled());
        for (const char* name : {"miOpen", "miSettings", "miRemovePicture"})
            QVERIFY2(pm::test::Child<QAction>(window.get(), name)->isEnabled(), name);
    }

    void cancelDuringTheThumbnailsOfALocalBuildStopsIt() {
        OpenAlbum("stopped", 200, pm::test::ClosedLoopbackPort());
        const fs::path target = pm::test::Environment().Root() / "stopped copy";
        dialogs.folder = target.string() + "/";
        // Cancel as soon as the thumbnails are on their way, as a user presses it.
        // Every change of the bar passes on the window's thread, so the press does not depend
        // on a timer tick falling inside the thumbnails, however quickly they go.
        bool pressed = false;
        const QMetaObject::Connection pressOnChange =
            connect(pm::test::Child<QProgressBar>(Progress(), "pbPreview"), &QProgressBar::valueChanged, this, [&] {
                if (pressed || !window->Publishing() || FileText() != "Generating Thumbnail images...") return;
                pressed = true;
                QTest::mouseClick(pm::test::Child<QPushButton>(Progress(), "btCancel"), Qt::LeftButton);
            });
        window->OnBuildLocalAutomatic();
        QVERIFY(pm::test::WaitForPublishing(*window));
        disconnect(pressOnChange);

        QVERIFY(pressed);
        QCOMPARE(window->statusBar()->currentMessage(), QString("Cancelled."));
        QVERIFY(dialogs.messages.empty());
        QVERIFY(!Progress()->isVisible());
        QVERIFY(desktop.opened.empty());
        QVERIFY(!fs::exists(target / "autorun.inf"));
        QVERIFY(!fs::exists(target / "index.html"));
        QVERIFY(!fs::exists(target / "Trip" / "p199.jpg"));
        QCOMPARE(window->Editor().EditedAlbum().sections.at(0).lastUploaded, std::string(kEarlierStamp));
    }

    void theWindowAnswersAndTheProgressWindowIsDrawnWhileA200PictureBuildRuns() {
        // Photos that take their time, so that the build lasts a while however fast its pool.
        OpenAlbum("large", 200, pm::test::ClosedLoopbackPort(), true);
        const fs::path target = pm::test::Environment().Root() / "large copy";
        dialogs.folder = target.string() + "/";

        int ticksWhileBuilding = 0;
        QElapsedTimer clock;
        qint64 lastTick = 0, longestGap = 0;
        QImage drawn;
        QImage onScreen;
        QTimer timer;
        timer.setInterval(20);
        // Every change of the bar passes here on the window's thread, so the grab does not
        // depend on a timer tick falling inside the thumbnails, however quickly they go.
        auto* progressBar = pm::test::Child<QProgressBar>(Progress(), "pbPreview");
        const auto thumbnailsUnderway = [&] {
            return Progress()->isVisible() && FileText() == "Generating Thumbnail images..." &&
                   progressBar->value() >= progressBar->maximum() / 10;  // a tenth filled: wide enough to see
        };
        const QMetaObject::Connection grabOnChange = connect(progressBar, &QProgressBar::valueChanged, this, [&] {
            if (drawn.isNull() && thumbnailsUnderway()) drawn = Progress()->grab().toImage();
        });
        connect(&timer, &QTimer::timeout, this, [&] {
            if (!window->Publishing()) return;
            ++ticksWhileBuilding;
            longestGap = std::max(longestGap, clock.elapsed() - lastTick);
            lastTick = clock.elapsed();
            // The screen holds a repaint only once the window's thread has been back to its
            // event loop; a tick that still falls inside the thumbnails takes it.
            if (QGuiApplication::platformName() == "xcb" && onScreen.isNull() && thumbnailsUnderway())
                onScreen = Progress()->screen()->grabWindow(Progress()->winId()).toImage();
        });
        timer.start();
        KeyPressCounter keys(*window);
        clock.start();
        window->OnBuildLocalAutomatic();
        QVERIFY(window->Publishing());
        // Input that comes while the build runs is taken at once, not after it.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::postEvent(window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
        QVERIFY(pm::test::WaitForPublishing(*window));
        timer.stop();
        disconnect(grabOnChange);
        QCOMPARE(keys.whilePublishing, 3);

        QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : dialogs.messages.back().c_str());
        QVERIFY(fs::exists(target / "Trip" / "p199.jpg"));
        QVERIFY(fs::exists(target / "autorun.inf"));
        QCOMPARE(desktop.opened.size(), std::size_t{1});
        QVERIFY2(ticksWhileBuilding >= 5, qPrintable(QString::number(ticksWhileBuilding)));
        // Figures for a reader, not checked: how often the window's thread was free.
        qInfo("build of 200 pictures: %lld ms; the window's 20 ms timer ran %d times, at most %lld ms apart",
              clock.elapsed(), ticksWhileBuilding, longestGap);

        // Grabbed in the middle of the thumbnails: the "File:" text and a part-filled bar.
        QVERIFY(!drawn.isNull());
        const qreal ratio = drawn.devicePixelRatio();
        const auto scaled = [ratio](QRect r) { return QRect((r.topLeft() * ratio), r.size() * ratio); };
        const auto* fileText = pm::test::Child<QLabel>(Progress(), "lPreviewText");
        const auto* bar = pm::test::Child<QProgressBar>(Progress(), "pbPreview");
        // Dark text on the white of the window, and the bar's colour.
        QVERIFY(HoldsText(drawn, scaled(fileText->geometry())));
        QVERIFY(HoldsColour(drawn, scaled(fileText->geometry()), Qt::white));
        const QColor highlight = bar->palette().color(QPalette::Highlight);
        QVERIFY(HoldsColour(drawn, scaled(bar->geometry()), highlight));
        const fs::path artifacts = pm::test::Environment().ArtifactDir();
        QVERIFY(drawn.save(QString::fromStdString((artifacts / "progress_during_build.png").string())));
        if (!onScreen.isNull()) {
            // What the screen showed, not only what the window would draw.
            QVERIFY(onScreen.save(QString::fromStdString((artifacts / "progress_on_screen.png").string())));
            QVERIFY(HoldsText(onScreen, scaled(fileText->geometry())));
            QVERIFY(HoldsColour(onScreen, scaled(fileText->geometry()), Qt::white));
            QVERIFY(HoldsColour(onScreen, scaled(bar->geometry()), highlight));
        }
    }

    void anOperationStoppedByAnErrorKeepsTheProgressWindowWithItsLastStatus_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stamped");  // a send that failed still records the run
        QTest::newRow("local build into a folder that cannot be made") << "local build"
                                                                       << "Generating Local Album"
                                                                       << "Cannot create the folder" << false;
        QTest::newRow("section upload to a server that refuses the connection") << "upload"
                                                                                << "Connecting to 127.0.0.1..."
                                                                                << "127.0.0.1" << true;
    }

    void anOperationStoppedByAnErrorKeepsTheProgressWindowWithItsLastStatus() {
        QFETCH(QString, operation);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        QFETCH(bool, stamped);
        OpenAlbum("failing", 2, pm::test::ClosedLoopbackPort());
        // A regular file where a folder above the location should be.
        const fs::path blocker = pm::test::Environment().Root() / "not a folder";
        pm::WriteFileAtomic(blocker, "x");
        dialogs.folder = (blocker / "copy").string() + "/";
        dialogs.confirmAnswers = {true};
        if (operation == "local build")
            window->OnBuildLocalAutomatic();
        else
            window->OnUploadSection();
        QVERIFY(pm::test::WaitForPublishing(*window));

        QCOMPARE(dialogs.messages.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(dialogs.messages[0]).contains(message), dialogs.messages[0].c_str());
        QVERIFY(Progress()->isVisible());
        QCOMPARE(Progress()->windowTitle(), caption);
        QVERIFY(!pm::test::Child<QPushButton>(Progress(), "btCancel")->isEnabled());
        QVERIFY(desktop.opened.empty());
        QCOMPARE(window->Editor().EditedAlbum().sections.at(0).lastUploaded != kEarlierStamp, stamped);
        // The window is usable again; the user closes the progress window.
        QVERIFY(pm::test::Child<QAction>(window.get(), "actUploadSection")->isEnabled());
        QVERIFY(pm::test::Child<QAction>(window.get(), "miRemovePicture")->isEnabled());
        QVERIFY(Progress()->close());
        QVERIFY(!Progress()->isVisible());
    }

    void statusesTheWindowHasNotShownYetAreReplacedByTheNextOneInOrder() {
        // A burst of statuses (pictures made ahead are collected at once) costs the window
        // one repaint, not one each; what comes between them is never passed over.
        pm::builder::ProgressWindow shown;
        shown.Show();
        pm::builder::QueuedProgress progress(&shown);
        QStringList captions;
        QList<int> barAtCaption;
        const auto* bar = pm::test::Child<QProgressBar>(&shown, "pbPreview");
        connect(&shown, &QWidget::windowTitleChanged, this, [&](const QString& title) {
            captions << title;
            barAtCaption << bar->value();
        });
        progress.SetOverallMaximum(10);
        progress.ShowStatus("A", "a.jpg", "");
        progress.ShowStatus("B", "b.jpg", "");
        progress.SetOverallPosition(3);
        progress.ShowStatus("C", "c.jpg", "");
        progress.ShowStatus("D", "d.jpg", "to d");
        QCoreApplication::processEvents();
        progress.ShowStatus("E", "e.jpg", "");
        QCoreApplication::processEvents();
        progress.ShowStatus("F", "f.jpg", "");
        QCoreApplication::processEvents();
        QCOMPARE(captions, QStringList({"B", "D", "E", "F"}));
        const int atThree = bar->value();  // the bar's own scale
        QVERIFY(atThree > 0);
        QCOMPARE(barAtCaption, QList<int>({0, atThree, atThree, atThree}));
        QCOMPARE(pm::test::Child<QLabel>(&shown, "lPreviewText")->text(), QString("f.jpg"));
    }

    void theErrorMessageIsModalOverTheMainWindowAndTheProgressWindowStaysBesideIt() {
        RealMessageDialogs real(window.get());
        window->SetDialogs(&real);
        OpenAlbum("message", 2, pm::test::ClosedLoopbackPort());
        const fs::path blocker = pm::test::Environment().Root() / "also not a folder";
        pm::WriteFileAtomic(blocker, "x");
        real.folder = (blocker / "copy").string() + "/";

        bool seen = false, modal = false, overMain = false, progressShown = false, progressAbove = true;
        int ticksSeen = 0;
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (!seen) {
                seen = true;
                modal = box->isModal();
                overMain = box->parentWidget() == window.get();
                progressShown = Progress()->isVisible();
                progressAbove = Progress()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
            }
            // A few ticks later, once the windows have drawn themselves, the picture.
            if (++ticksSeen < 10) return;
            Screenshot(box, "progress_error_message.png");
            if (QGuiApplication::platformName() == "xcb") {
                // The whole screen: the main window, the message over it, the progress window.
                const fs::path file = pm::test::Environment().ArtifactDir() / "progress_error_screen.png";
                QVERIFY(box->screen()->grabWindow(0).save(QString::fromStdString(file.string())));
            }
            box->accept();
        });
        watch.start();
        window->OnBuildLocalAutomatic();
        QVERIFY(pm::test::WaitForPublishing(*window));
        QTRY_VERIFY_WITH_TIMEOUT(seen, 20000);
        watch.stop();
        window->SetDialogs(&dialogs);

        QCOMPARE(real.messages.size(), std::size_t{1});
        QVERIFY(modal && overMain);
        QVERIFY(progressShown);
        QVERIFY(!progressAbove);  // it could otherwise cover the message
        QVERIFY(Progress()->isVisible());
        QVERIFY(Progress()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        Screenshot(Progress(), "progress_after_error.png");
    }
};

PM_WINDOW_TEST_MAIN(PublishingJobTest)

#include "publishing_job_test.moc"
