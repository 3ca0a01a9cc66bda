// Captions in the windows: the picture list shows each picture's caption and edits the
// highlighted one's, "Sort by Date Taken" reorders the list, and the picture viewer shows
// the caption and the date taken under the file's details.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "builder/main_window.h"
#include "builder/picture_list_view.h"
#include "builder/picture_viewer.h"
#include "metadata/date_taken.h"
#include "support/tagged_photo.h"
#include "support_album.h"
#include "support_environment.h"
#include "support_modal.h"

namespace fs = std::filesystem;
using namespace pm::builder;
using pm::test::Child;

namespace {

// Runs a main window and a picture viewer over three small JPEGs and compares the captions and
// dates they show with the tags written into the files. The setup writes and tags the photos once
// and keeps their paths in evening, morning and undated, which both tests then read. One test
// follows captions through the list, the edit field and the sort; the other steps a viewer through
// the pictures with its Next button.
fs::path Photos() { return pm::test::Environment().Root() / "caption-photos"; }

// The caption is read from the item's own data role because the item's text holds the picture's
// path. The row must exist, as the item is used without a null check; the test compares the count
// first.
QString CaptionShown(PictureListView* list, int row) {
    return list->item(row)->data(PictureListView::kCaptionRole).toString();
}

}  // namespace

class PictureCaptionsWindowTest : public QObject {
    Q_OBJECT

    std::string evening, morning, undated;

private slots:
    void initTestCase() {
        // The names run a, b, c while the dates put b before a, so a sort by name cannot pass for
        // a sort by date.
        evening = (Photos() / "a-evening.jpg").string();
        morning = (Photos() / "b-morning.jpg").string();
        undated = (Photos() / "c-undated.jpg").string();
        pm::test::WriteJpeg(evening, 640, 480, 0xcc6633);
        pm::test::WriteJpeg(morning, 640, 480, 0x3399cc);
        pm::test::WriteJpeg(undated, 480, 640, 0x66aa44);
        // One caption goes into an IPTC tag and the other into an XMP tag, so the list has to read
        // both kinds. The third photo gets neither caption nor date.
        const std::pair<std::string, std::vector<std::string>> tags[] = {
            {evening, {"-IPTC:Caption-Abstract=Boats coming home", "-EXIF:DateTimeOriginal=2024:05:06 19:40:00"}},
            {morning, {"-XMP-dc:Description=Fog over the harbour", "-EXIF:DateTimeOriginal=2024:05:06 07:15:30"}},
            {undated, {}},
        };
        // An empty string means the tagging worked. A failed check here makes Qt Test skip the
        // tests, which would otherwise compare against untagged photos.
        for (const auto& [photo, list] : tags) {
            const std::string problem = pm::test::RunExiftool(photo, list);
            QVERIFY2(problem.empty(), problem.c_str());
        }
    }

    void thePictureListShowsAndEditsCaptionsAndSortsByDateTaken() {
        pm::test::ScriptedDialogs dialogs;
        MainWindow window;
        window.SetDialogs(&dialogs);
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        pm::test::StartAlbumWithSection(window, dialogs, "Harbour", {evening, morning, undated});
        auto* list = Child<PictureListView>(&window, "lbPictureList");
        auto* edit = Child<QLineEdit>(&window, "ePictureCaption");
        QCOMPARE(list->count(), 3);
        QCOMPARE(CaptionShown(list, 0), QStringLiteral("Boats coming home"));
        QCOMPARE(CaptionShown(list, 1), QStringLiteral("Fog over the harbour"));
        QCOMPARE(CaptionShown(list, 2), QString());
        QVERIFY(!edit->isEnabled());  // nothing highlighted

        list->setCurrentRow(2);
        QVERIFY(edit->isEnabled());
        QCOMPARE(edit->text(), QString());
        // No Enter is pressed and the focus is not moved, so the row has to take the text as it is
        // typed, without losing the highlight.
        QTest::keyClicks(edit, "Nets drying");
        QCOMPARE(CaptionShown(list, 2), QStringLiteral("Nets drying"));
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(Child<QLabel>(&window, "sbModified")->text(), QStringLiteral("Modified"));
        // This also decides which picture the sort has to keep highlighted: the evening one, at
        // row 0 now and at row 1 afterwards.
        list->setCurrentRow(0);
        QCOMPARE(edit->text(), QStringLiteral("Boats coming home"));

        QAction* sort = Child<QAction>(&window, "miSortByDateTaken");
        QVERIFY(list->actions().contains(sort));
        QVERIFY(sort->isEnabled());
        sort->trigger();
        // 07:15:30 comes before 19:40:00 on the same day, so morning moves up to row 0 and evening
        // down to row 1. The picture without a date goes last.
        QCOMPARE(list->item(0)->text().toStdString(), morning);
        QCOMPARE(list->item(1)->text().toStdString(), evening);
        QCOMPARE(list->item(2)->text().toStdString(), undated);
        QCOMPARE(CaptionShown(list, 2), QStringLiteral("Nets drying"));
        QCOMPARE(list->currentRow(), 1);  // the highlighted picture, where it went
        QCOMPARE(edit->text(), QStringLiteral("Boats coming home"));
        QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), window, "picture_list_captions.png"));
    }

    void theViewerShowsTheCaptionAndTheDateTaken() {
        // Three pictures but one caption: the list of captions may be shorter, and the second
        // picture then shows an empty one. The third path names a file that the setup does not
        // write.
        PictureViewer viewer({morning, undated, (Photos() / "gone.jpg").string()}, {"Fog over the harbour"});
        viewer.resize(714, 500);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        auto* caption = Child<QLabel>(&viewer, "lCaption");
        auto* taken = Child<QLabel>(&viewer, "lDateTaken");
        QCOMPARE(caption->text(), QStringLiteral("Fog over the harbour"));
        // The expected text comes from the program's own formatter, so this checks which date is
        // shown and not how it is written.
        QCOMPARE(taken->text().toStdString(), pm::DateTakenText({2024, 5, 6, 7, 15, 30}));
        QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), viewer, "picture_viewer_caption.png"));
        auto* next = Child<QPushButton>(&viewer, "btnNext");
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(caption->text(), QString());
        QCOMPARE(taken->text(), QString());  // the photo says no date
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(taken->text(), QStringLiteral("...."));  // no file at all
    }
};

PM_WINDOW_TEST_MAIN(PictureCaptionsWindowTest)

#include "picture_captions_window_test.moc"
