// Files and folders dragged from a file manager onto the picture list of the album builder.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QUrl>
#include <memory>

#include "builder/main_window.h"
#include "builder/picture_list_view.h"
#include "support_environment.h"
#include "support_main_window.h"

namespace fs = std::filesystem;

namespace {

// Sends made-up drag and drop events to the picture list and checks what it accepts and what the
// album holds afterwards. FileDrag packs paths as local file URLs; DragEnter and Drop deliver such
// data and report whether the list accepted it. The data stays owned by the test and must outlive
// both calls, since the events just point to it. The photos are written once, while each test gets
// its own window with an empty section.
std::unique_ptr<QMimeData> FileDrag(const std::vector<fs::path>& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const fs::path& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p.string()));
    data->setUrls(urls);
    return data;
}

}  // namespace

// QObject has to stay the first base class, because moc requires it.
class PictureDropWindowTest : public QObject, pm::test::MainWindowFixture {
    Q_OBJECT

private:
    fs::path photos;

    // Looked up on each call, since init opens a window for each test and a stored pointer could
    // belong to an earlier one.
    pm::builder::PictureListView* List() {
        return pm::test::Child<pm::builder::PictureListView>(window.get(), "lbPictureList");
    }

    // Drags data over the middle of the list; true when the list takes it (a copy).
    bool DragEnter(const QMimeData* data) {
        // A scrolling item view receives its drag events through the viewport, so that is where
        // they are sent.
        QWidget* target = List()->viewport();
        const QPoint middle = target->rect().center();
        // Copy, move and link are all offered, so the list has to choose copy itself. An accepted
        // event with another action makes the result false.
        QDragEnterEvent enter(middle, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(middle, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        const bool taken = enter.isAccepted() && move.isAccepted();
        if (taken) {
            if (enter.dropAction() != Qt::CopyAction || move.dropAction() != Qt::CopyAction) return false;
        }
        return taken;
    }

    bool Drop(const QMimeData* data) {
        QWidget* target = List()->viewport();
        QDropEvent drop(QPointF(target->rect().center()), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        // Lets work queued by the drop run before the caller looks at the list.
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }

private slots:
    void initTestCase() {
        photos = pm::test::Environment().Root() / "photos";
        pm::test::WriteJpeg(photos / "one.jpg", 320, 240, 0x3366aa);
        // The folder tests three things: an upper-case extension, names written out of
        // alphabetical order, and a picture one folder further down.
        pm::test::WriteJpeg(photos / "trip" / "b.JPG", 300, 200, 0x22aa44);
        pm::test::WriteJpeg(photos / "trip" / "a.jpg", 200, 300, 0x9922aa);
        pm::test::WriteJpeg(photos / "trip" / "deeper" / "c.jpg", 256, 256, 0x888822);
        pm::test::WriteTextFile(photos / "notes.txt", "not a picture");
    }

    void init() {
        QVERIFY(OpenMainWindow());
        StartAlbumWithSection("Trip", {});
        // Clears what setting up the album may have left behind, so that a modified flag or a tip
        // seen later comes from the drop.
        window->Editor().EditedAlbum().modified = false;
        dialogs.tips.clear();
        QVERIFY(List()->isVisible());
        // Events sent directly reach the viewport whether or not it accepts drops, so that setting
        // needs its own check.
        QVERIFY(List()->viewport()->acceptDrops());
    }

    void cleanup() { CloseMainWindow(); }

    void picturesAndFoldersAreAddedInTheDropsOrder() {
        const auto data = FileDrag({photos / "trip", photos / "notes.txt", photos / "one.jpg"});
        QVERIFY(DragEnter(data.get()));
        QVERIFY(Drop(data.get()));
        // The folder is opened out at its place in the drop: a.jpg, b.JPG, then deeper/c.jpg. The
        // text file adds nothing and one.jpg follows, which makes four.
        const QStringList expected = {
            QString::fromStdString((photos / "trip" / "a.jpg").string()),
            QString::fromStdString((photos / "trip" / "b.JPG").string()),
            QString::fromStdString((photos / "trip" / "deeper" / "c.jpg").string()),
            QString::fromStdString((photos / "one.jpg").string()),
        };
        QStringList shown;
        for (int i = 0; i < List()->count(); ++i) shown << List()->item(i)->text();
        QCOMPARE(shown, expected);
        QCOMPARE(pm::test::Child<QLabel>(window.get(), "lImages")->text(), QString("4"));
        QVERIFY(window->Editor().EditedAlbum().modified);
        QVERIFY(!pm::test::Child<QLabel>(window.get(), "sbModified")->text().isEmpty());
        // One tip for the whole drop, not one for each of the four pictures.
        QCOMPARE(dialogs.tips, std::vector<std::string>{"tip_addedimages.htm"});
        // The file left out is named where the user looks after a drop.
        QCoreApplication::processEvents();
        QCOMPARE(window->statusBar()->currentMessage(), QString("notes.txt is not a JPEG picture and was not added"));
    }

    // The numbers select the case in the switch of the test below; each row runs between its own
    // init and cleanup.
    void anythingElseIsRefused_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("text") << 0;
        QTest::newRow("a web address") << 1;
        QTest::newRow("a file that is not a picture") << 2;
        QTest::newRow("a picture with a web address") << 3;
    }

    void anythingElseIsRefused() {
        QFETCH(int, kind);
        auto data = std::make_unique<QMimeData>();
        const QUrl picture = QUrl::fromLocalFile(QString::fromStdString((photos / "one.jpg").string()));
        const QUrl web("https://example.org/photo.jpg");
        switch (kind) {
            // The path names a real picture, but it comes as plain text and not as a URL, so it is
            // refused.
            case 0: data->setText(QString::fromStdString((photos / "one.jpg").string())); break;
            case 1: data->setUrls({web}); break;
            case 2:
                data->setUrls({QUrl::fromLocalFile(QString::fromStdString((photos / "notes.txt").string()))});
                break;
            // One web address refuses the whole drag, the local picture included, whereas a text
            // file beside pictures is merely left out.
            default: data->setUrls({picture, web}); break;
        }
        QVERIFY(!DragEnter(data.get()));
        // The drop is sent although the drag was refused, so the drop has to make the same check
        // itself.
        QVERIFY(!Drop(data.get()));
        QCOMPARE(List()->count(), 0);
        QVERIFY(!window->Editor().EditedAlbum().modified);
        QVERIFY(dialogs.tips.empty());
    }
};

PM_WINDOW_TEST_MAIN(PictureDropWindowTest)

#include "picture_drop_window_test.moc"
