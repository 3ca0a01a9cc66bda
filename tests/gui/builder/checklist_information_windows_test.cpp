// The album checklist and the album information window.
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "album/album.h"
#include "builder/checklist_window.h"
#include "builder/information_window.h"
#include "support_environment.h"

using namespace pm::builder;

namespace {

// Items count from 0 and the number is part of the object name: item 2 has the picture iStatus2
// and the label lItem2.
QLabel* StatusPicture(const ChecklistWindow& w, int item) {
    return pm::test::Child<QLabel>(&w, QStringLiteral("iStatus%1").arg(item));
}
QLabel* ItemLabel(const ChecklistWindow& w, int item) {
    return pm::test::Child<QLabel>(&w, QStringLiteral("lItem%1").arg(item));
}

// Handles waiting events first, so that pending layout and text changes are in the picture.
void Screenshot(QWidget& w, const char* name) {
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(QString::fromStdString((pm::test::Environment().ArtifactDir() / name).string())));
}

// An album with two sections of two pictures each, which gives the four images that the
// information window has to count. The sections differ only in their names and captions and in the
// index picture, which the second one lacks.
pm::Album TwoSectionAlbum() {
    pm::Album album;
    album.title = "Summer";
    album.filePath = "/albums/summer.pma";
    for (const char* name : {"Beach", "Hills"}) {
        pm::Section section;
        section.name = name;
        section.caption = std::string("The ") + name;
        section.themeName = "Blue";
        section.itemForIndex = "/photos/a.jpg";
        section.pictures = {"/photos/a.jpg", "/photos/b.jpg"};
        section.fileSize = 2048;
        section.created = "01/08/2026";
        section.lastUploaded = "n/a";
        album.sections.push_back(section);
    }
    album.sections[1].itemForIndex.clear();  // one section without an index picture
    return album;
}

}  // namespace

// Both windows are given data worked out from an album beforehand, so these tests check the whole
// way from the album to the labels and cells on the screen.
class ChecklistInformationWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Each item has a picture for its state and a label; the mouse over either of them shows that
    // item's explanation, and anywhere else the general hint returns.
    void theChecklistMarksEachItemAndExplainsTheOneUnderTheMouse() {
        const pm::Album album = TwoSectionAlbum();
        ChecklistWindow w(pm::AlbumChecklist(album, true));
        QCOMPARE(w.windowTitle(), QString("Album Checklist"));
        QStringList labels;
        for (int i = 0; i < 7; ++i) labels << ItemLabel(w, i)->text();
        QCOMPARE(labels, (QStringList{"Index Images", "Index Theme", "Index Title", "Section Titles",
                                      "Section Descriptions", "Section Themes", "Upload Settings"}));
        // Item 0 is false because the second section has no index picture: one section without it
        // is enough. Item 0 then serves as the sample of a picture for something not done, so the
        // others have to match it exactly when they are false too.
        const std::array<bool, 7> expected{false, true, true, true, false, true, false};
        for (int i = 0; i < 7; ++i) {
            QVERIFY(!StatusPicture(w, i)->pixmap().isNull());
            QCOMPARE(StatusPicture(w, i)->accessibleName().endsWith(": not done"), !expected[i]);
            // Done and not done items show different pictures.
            QCOMPARE(StatusPicture(w, i)->pixmap().toImage() == StatusPicture(w, 0)->pixmap().toImage(),
                     expected[i] == expected[0]);
        }
        QCOMPARE(pm::test::Child<QPushButton>(&w, "bOK")->text(), QString("&OK"));
        const QString hint =
            "move your mouse over each checklist item for more information. A red circle "
            "indicates that this item hasn't been completed";
        QCOMPARE(pm::test::Child<QLabel>(&w, "lExplanation")->text(), hint);

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The move reaches the label through the event loop, so the text is waited for. The second
        // move goes to a status picture, to show that it answers like a label.
        QTest::mouseMove(ItemLabel(w, 2));
        QTRY_COMPARE(pm::test::Child<QLabel>(&w, "lExplanation")->text(),
                     QString("the title for the index page appears at the very top of the page"));
        QTest::mouseMove(StatusPicture(w, 5));
        QTRY_COMPARE(pm::test::Child<QLabel>(&w, "lExplanation")->text(),
                     QString("each section within the album can have a seperate appearance, decided by its theme"));
        // Over the window, over no item.
        QMouseEvent move(QEvent::MouseMove, QPointF(w.width() - 5, w.height() - 5),
                         QPointF(w.width() - 5, w.height() - 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // This event is handed straight to the window, 5 pixels in from its lower right corner. It
        // is handled before sendEvent returns, so the text can be compared at once.
        QApplication::sendEvent(&w, &move);
        QCOMPARE(pm::test::Child<QLabel>(&w, "lExplanation")->text(), hint);
        Screenshot(w, "checklist.png");
        QTest::mouseClick(pm::test::Child<QPushButton>(&w, "bOK"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void theInformationWindowListsEverySectionAndTheTotals() {
        pm::Album album = TwoSectionAlbum();
        InformationWindow w(pm::GetAlbumInformation(album));
        QCOMPARE(w.windowTitle(), QString("Info"));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lAlbumTitle")->text(), QString("Summer"));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lFileName")->text(), QString("/albums/summer.pma"));
        // Only the end of the text is compared, which leaves the way the size is written open. If
        // the check fails, the whole text is printed.
        QVERIFY2(pm::test::Child<QLabel>(&w, "lAlbumSize")->text().endsWith(" [4 images]"),
                 qPrintable(pm::test::Child<QLabel>(&w, "lAlbumSize")->text()));
        QTableWidget* grid = pm::test::Child<QTableWidget>(&w, "sgSections");
        QCOMPARE(grid->columnCount(), 5);
        QStringList headers;
        for (int c = 0; c < 5; ++c) headers << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"Name", "Images", "Size", "Created", "Uploaded"}));
        // The listed widths; a column widens only where one of its cells would be cut.
        const int widths[] = {166, 63, 64, 64, 64};
        // Text widths depend on the fonts of the machine, so the test measures the cells with the
        // grid's own font.
        const QFontMetrics metrics(grid->font());
        for (int c = 0; c < 5; ++c) {
            int widest = 0;
            for (int r = 0; r < grid->rowCount(); ++r) {
                widest = std::max(widest, metrics.horizontalAdvance(grid->item(r, c)->text()));
                // A cell's text has to be narrower than its column, or it would be cut.
                QVERIFY(grid->columnWidth(c) > metrics.horizontalAdvance(grid->item(r, c)->text()));
            }
            // The 12 pixels leave room for cell margins. In column 1 a text of 40 pixels gives 52,
            // below 63, so the usual width is demanded; a text of 55 gives 67 and the column may
            // be wider.
            if (widest + 12 < widths[c]) QCOMPARE(grid->columnWidth(c), widths[c]);
        }
        QCOMPARE(grid->columnWidth(0), widths[0]);  // short names keep the usual width
        QCOMPARE(grid->columnWidth(4), widths[4]);  // "n/a" is short; the header does not widen it
        QCOMPARE(grid->rowCount(), 2);
        // Rows follow the order of the sections in the album, so row 1 is the second section.
        QCOMPARE(grid->item(1, 0)->text(), QString("Hills"));
        QCOMPARE(grid->item(1, 1)->text(), QString("2"));
        QCOMPARE(grid->item(1, 3)->text(), QString("01/08/2026"));
        QCOMPARE(grid->item(1, 4)->text(), QString("n/a"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Screenshot(w, "information.png");
    }

    // The grid keeps a single blank row when there is nothing to list, and a fixed text takes the
    // place of the empty file path.
    void anAlbumWithoutSectionsShowsOneEmptyRowAndNoFileName() {
        pm::Album album;
        album.title = "untitled";
        InformationWindow w(pm::GetAlbumInformation(album));
        QCOMPARE(pm::test::Child<QLabel>(&w, "lFileName")->text(), QString("not yet saved"));
        QCOMPARE(pm::test::Child<QTableWidget>(&w, "sgSections")->rowCount(), 1);
        // item() returns null for a cell that was never filled, so the blank row needs a real item
        // with an empty text in each of its five columns.
        for (int c = 0; c < 5; ++c)
            QVERIFY(pm::test::Child<QTableWidget>(&w, "sgSections")->item(0, c)->text().isEmpty());
    }
};

PM_WINDOW_TEST_MAIN(ChecklistInformationWindowsTest)

#include "checklist_information_windows_test.moc"
