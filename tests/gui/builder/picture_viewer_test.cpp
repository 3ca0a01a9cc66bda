// The picture viewer: moving through a section's pictures, the texts for each file, a
// missing and a damaged file, its placement kept between openings, and the ways the main
// window opens it.
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "builder/main_window.h"
#include "builder/picture_preview.h"
#include "builder/picture_viewer.h"
#include "builder_logic/settings.h"
#include "platform/clock.h"
#include "platform/text_format.h"
#include "support_album.h"
#include "support_environment.h"
#include "support_modal.h"

namespace fs = std::filesystem;
using namespace pm::builder;
using pm::test::Child;

namespace {

// Worked out at each call, so the environment is not asked for its root while static objects are
// still being set up.
fs::path Photos() { return pm::test::Environment().Root() / "viewer-photos"; }

}  // namespace

// The four paths are filled once in initTestCase, which Qt Test runs before the other slots, and
// are only read after that. The slots run in the order they stand here, and
// theViewerOpensWhereItWasLastClosed expects that no other size was saved before it.
class PictureViewerTest : public QObject {
    Q_OBJECT

    std::string big, small, missing, broken;

private slots:
    // gone.jpg gets a path but is never written, which is what makes it the missing file.
    // broken.jpg exists but holds plain text, so it fails when it is decoded and not when it is
    // looked up. The two real pictures lie on either side of the viewer's picture area in size, so
    // one is decoded reduced and the other whole.
    void initTestCase() {
        big = (Photos() / "big.jpg").string();
        small = (Photos() / "small.jpg").string();
        missing = (Photos() / "gone.jpg").string();
        broken = (Photos() / "broken.jpg").string();
        pm::test::WriteJpeg(big, 2400, 1800, 0x3366aa);
        pm::test::WriteJpeg(small, 120, 90, 0xaa6633);
        pm::test::WriteTextFile(broken, "this is no picture");
    }

    // One walk through three pictures, where each step starts from the state the last one left: 1,
    // 2, 3 with the mouse, back to 2 by keyboard, then to 3 through the list. Changing the order
    // of the pictures or of the steps changes every caption after it.
    void nextAndPreviousMoveTheCaptionAndTheButtonsButNotTheList() {
        PictureViewer viewer({big, small, missing});
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.activateWindow();  // the mnemonics below need an active window
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        auto* previous = Child<QPushButton>(&viewer, "btnPrevious");
        auto* next = Child<QPushButton>(&viewer, "btnNext");
        auto* list = Child<QComboBox>(&viewer, "cbPictures");
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Image Viewer [1 of 3]"));
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentIndex(), 0);
        // The expected text is made from the file on disk, because the number of bytes depends on
        // the JPEG encoder.
        QCOMPARE(Child<QLabel>(&viewer, "lFileSize")->text().toStdString(), pm::SizeText(fs::file_size(big)));
        // Four dots stand for a file that could not be read, as the third picture shows below, so
        // any other text means a date was found.
        QVERIFY(Child<QLabel>(&viewer, "lFileDate")->text() != "....");
        // A large photo is decoded at a fraction that still covers the picture area.
        QVERIFY2(viewer.DecodeDenominator() >= 2, qPrintable(QString::number(viewer.DecodeDenominator())));
        QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), viewer, "picture_viewer.png"));

        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Image Viewer [2 of 3]"));
        QVERIFY(previous->isEnabled() && next->isEnabled());
        QCOMPARE(viewer.DecodeDenominator(), 1);  // smaller than the area: decoded whole
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Image Viewer [3 of 3]"));
        QVERIFY(!next->isEnabled());
        QVERIFY(previous->isEnabled());
        // A missing file: the placeholder and dots.
        QCOMPARE(Child<QLabel>(&viewer, "lFileSize")->text(), QStringLiteral("...."));
        QCOMPARE(Child<QLabel>(&viewer, "lFileDate")->text(), QStringLiteral("...."));
        QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), viewer, "picture_viewer_missing.png"));
        QCOMPARE(list->currentIndex(), 0);                               // the list kept the entry last chosen there
        QTest::keySequence(&viewer, QKeySequence(Qt::ALT | Qt::Key_P));  // "&Previous" from the keyboard
        QTRY_COMPARE(viewer.windowTitle(), QStringLiteral("Image Viewer [2 of 3]"));
        list->setFocus();
        // End takes the list from index 0 to 2 while the viewer stands at the second picture, so
        // the caption can only reach 3 of 3 by following the list.
        QTest::keyClick(list, Qt::Key_End);  // choosing in the list moves the viewer there
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Image Viewer [3 of 3]"));
        viewer.close();
    }

    void onePictureHasNeitherButton() {
        // Never shown: the caption and the state of the buttons must be ready when the constructor
        // returns.
        PictureViewer viewer({small});
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Image Viewer [1 of 1]"));
        QVERIFY(!Child<QPushButton>(&viewer, "btnPrevious")->isEnabled());
        QVERIFY(!Child<QPushButton>(&viewer, "btnNext")->isEnabled());
    }

    void aDamagedFileIsReportedAndTheViewerStaysOpen() {
        PictureViewer viewer({small, broken});
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QString shown;
        // Set up before the click, since a modal box can hold up the code that opens it until
        // somebody answers.
        pm::test::WhenModal<QMessageBox>([&shown](QMessageBox* box) {
            shown = box->text();
            box->accept();
        });
        QTest::mouseClick(Child<QPushButton>(&viewer, "btnNext"), Qt::LeftButton);
        // Waits, because the box may also come after the click has returned; shown stays empty
        // until then.
        QTRY_VERIFY(!shown.isEmpty());
        QVERIFY2(shown.contains(QString::fromStdString(broken)), qPrintable(shown));
        QVERIFY(viewer.isVisible());
        // The viewer does move on to the picture it cannot show, so the caption counts it and
        // Previous leads back to the good one.
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Image Viewer [2 of 2]"));
        QVERIFY(Child<QPushButton>(&viewer, "btnPrevious")->isEnabled());
        viewer.close();
        // When it is the first picture, the viewer does not open.
        QVERIFY_THROWS_EXCEPTION(std::exception, PictureViewer({broken, small}));
    }

    void theViewerOpensWhereItWasLastClosed() {
        pm::test::WhenModal<PictureViewer>([](PictureViewer* viewer) {
            QCOMPARE(viewer->geometry().size(), QSize(714, 500));  // the first time: the defaults
            // A size other than the default 714 by 500, or a second opening that ignored the saved
            // one would pass unnoticed.
            viewer->setGeometry(120, 90, 640, 480);
            QTest::keyClick(viewer, Qt::Key_Escape);
        });
        PictureViewer::Open({small});
        // Read as soon as Open returns: closing the viewer must already have saved its placement
        // by then.
        const pm::WindowPlacement kept = pm::LoadPicViewPlacement();
        QCOMPARE(kept.width, 640);
        QCOMPARE(kept.height, 480);
        // A default QSize is invalid (-1 by -1), so the last comparison also fails if the second
        // viewer never appears. Only the size is compared, not the position 120, 90.
        QSize reopened;
        pm::test::WhenModal<PictureViewer>([&reopened](PictureViewer* viewer) {
            reopened = viewer->geometry().size();
            viewer->reject();
        });
        PictureViewer::Open({small});
        QCOMPARE(reopened, QSize(640, 480));
    }

    void movingThroughLargePhotosIsQuick() {
        std::vector<std::string> photos;
        for (int i = 0; i < 4; ++i) {
            photos.push_back((Photos() / ("twelve" + std::to_string(i) + ".jpg")).string());
            // The last argument grows by 0x101010 a file, from 0x224466 to 0x527496, without a
            // carry between its bytes, so each photo gets a value of its own.
            pm::test::WriteJpeg(photos.back(), 4000, 3000, 0x224466u + static_cast<unsigned>(i) * 0x101010u);
        }
        PictureViewer viewer(photos);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        // Started after the constructor has loaded the first photo, so only the three moves below
        // are timed; that is why the total is divided by 3.
        QElapsedTimer clock;
        clock.start();
        for (int i = 1; i < 4; ++i) QTest::mouseClick(Child<QPushButton>(&viewer, "btnNext"), Qt::LeftButton);
        // Reported, not asserted: the measure of speed lives in the benchmarks.
        qInfo("12-megapixel photos: %lld ms each, decoded at 1/%d", static_cast<long long>(clock.elapsed() / 3),
              viewer.DecodeDenominator());
        // Read after the last move, so it belongs to the fourth photo. At a quarter, 4000 by 3000
        // is still 1000 by 750, more than the whole default window of 714 by 500.
        QVERIFY(viewer.DecodeDenominator() >= 4);
    }

    void theMainWindowOpensItFromTheMenuTheListAndThePreview() {
        // Declared before the window, so it is destroyed after it: the window works with this
        // object through a pointer.
        pm::test::ScriptedDialogs dialogs;
        MainWindow window;
        window.SetDialogs(&dialogs);
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The Ctrl+P shortcut below reaches its action only in an active window.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QAction* browser = Child<QAction>(&window, "miPictureBrowser");
        QAction* context = Child<QAction>(&window, "miImageViewer");
        QVERIFY(!browser->isEnabled());  // no album
        pm::test::StartAlbumWithSection(window, dialogs, "Summer", {});
        QVERIFY(!browser->isEnabled() && !context->isEnabled());  // a section without pictures
        dialogs.pictures = {small, big};
        QTest::mouseClick(Child<QPushButton>(&window, "sbPLAddPictures"), Qt::LeftButton);
        QVERIFY(browser->isEnabled() && context->isEnabled());
        int opened = 0;
        std::vector<std::string> seen;
        // Has to be called before each way of opening: the viewer is modal, so the triggering call
        // returns only once this callback has closed it. That is also why opened can be compared
        // straight afterwards, without waiting.
        auto expectViewer = [&] {
            pm::test::WhenModal<PictureViewer>([&](PictureViewer* viewer) {
                ++opened;
                seen = viewer->State().Pictures();
                QTest::keyClick(viewer, Qt::Key_Escape);
            });
        };
        expectViewer();
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(opened, 1);
        // The viewer gets the whole section in the order the pictures were added, not just the
        // selected one.
        QCOMPARE(seen, (std::vector<std::string>{small, big}));
        expectViewer();
        context->trigger();
        QCOMPARE(opened, 2);
        expectViewer();
        auto* preview = Child<PicturePreview>(&window, "iPicturePreview");
        QTest::mouseClick(preview, Qt::LeftButton);
        QCOMPARE(opened, 3);
        QCOMPARE(preview->toolTip(), QStringLiteral("click here to view the image gallery"));
        // A damaged first picture: the message, and no viewer.
        dialogs.pictures = {broken};
        // The section is emptied first so that the damaged file becomes its first picture, the
        // case in which the viewer's constructor throws.
        QTest::mouseClick(Child<QPushButton>(&window, "sbPLRemoveAll"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(&window, "sbPLAddPictures"), Qt::LeftButton);
        // Drops whatever the steps before may have reported, so the single message counted below
        // comes from this command.
        dialogs.messages.clear();
        browser->trigger();
        // No callback is waiting this time; the count stays at 3 because the failure ends in a
        // message through the dialogs.
        QCOMPARE(opened, 3);
        QCOMPARE(dialogs.messages.size(), std::size_t{1});
        QVERIFY(dialogs.messages[0].find(broken) != std::string::npos);
        // The album root shows no pictures: the commands are off.
        window.OnTreeNodeClicked(-1);
        QVERIFY(!browser->isEnabled());
    }
};

PM_WINDOW_TEST_MAIN(PictureViewerTest)

#include "picture_viewer_test.moc"
