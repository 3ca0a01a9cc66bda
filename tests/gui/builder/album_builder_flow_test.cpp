// The album builder's main flows, end to end on a real application folder: a new album,
// sections and pictures, the views and the model in step, previews, saving, reopening
// through the welcome page, and themes that appear while the window runs.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>

#include "album/album_file.h"
#include "builder/album_tab.h"
#include "builder/main_window.h"
#include "builder/picture_list_tab.h"
#include "builder/picture_list_view.h"
#include "builder/picture_preview.h"
#include "builder/progress_window.h"
#include "builder/section_settings_tab.h"
#include "builder/theme_tab.h"
#include "builder/themes_folder_watch.h"
#include "builder_logic/start_arguments.h"
#include "gui/browser_view.h"
#include "platform/file_io.h"
#include "support/ftp_test_server.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"
#include "support_environment.h"
#include "support_main_window.h"

namespace fs = std::filesystem;
using pm::builder::MainWindow;

namespace {

// Gives the entries in display order, so that comparing two results checks texts, count and order
// at once, and contains() or indexOf() can look for one theme.
QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// Makes the asynchronous runJavaScript call look synchronous: the callback fills the two locals
// while this function waits. If no answer comes in time, the result stays an invalid QVariant,
// which reads as false through toBool() and as an empty list through toList(), so callers need no
// separate timeout check.
QVariant RunJs(QWebEngineView* view, const QString& script) {
    QVariant result;
    bool done = false;
    // The pages' own scripts are off; the test's run in a world of their own.
    view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    // qWait keeps the event loop running, and the page's answer is delivered through that loop; a
    // plain sleep would block it. The limit is 200 rounds of 50 ms, about 10 seconds.
    for (int i = 0; i < 200 && !done; ++i) QTest::qWait(50);
    return result;
}

// Waits until the page shown has all its pictures loaded (none broken), so that its layout
// is final.
bool WaitForPictures(QWebEngineView* view) {
    // Asks the page again until it agrees, up to 200 times with 50 ms between the tries. A picture
    // that failed to load has a naturalWidth of 0, so it ends in false here after the last try. A
    // page without pictures passes as soon as it is complete, since every() holds for an empty
    // array.
    for (int i = 0; i < 200; ++i) {
        const QVariant done =
            RunJs(view,
                  "document.readyState === 'complete' && "
                  "Array.from(document.images).every(function(i){return i.complete && i.naturalWidth > 0;})");
        // An unanswered script gives an invalid value, which counts as "not yet" and leads to
        // another try.
        if (done.toBool()) return true;
        QTest::qWait(50);
    }
    return false;
}

// Whether a view has drawn anything but one flat colour (a page becomes visible a few
// frames after it has loaded).
bool HasDrawnSomething(QWidget* view) {
    // Compares every fourth pixel in both directions with the top left one and stops at the first
    // difference. The coarse grid keeps repeated polling cheap, at the price of overlooking a
    // detail that falls between the sampled points.
    const QImage image = view->grab().toImage();
    // A null image has no pixel (0, 0) to take as the reference, so it counts as nothing drawn and
    // the caller can poll again.
    if (image.isNull()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            if (image.pixel(x, y) != first) return true;
    return false;
}

}  // namespace

class AlbumBuilderFlowTest : public QObject, pm::test::MainWindowFixture {
    Q_OBJECT

private:
    // Root of the source pictures written in initTestCase. The album refers to them by full path,
    // so they have to stay in place for the whole run.
    fs::path photos;
    // Where the save slot puts the album. The later slots compare, reload, reopen and start with
    // this same file.
    fs::path albumFile;

    // Saves a picture of the window as a test artifact. Pending events are handled first, so that
    // repaints already queued get into the picture. QVERIFY returns from this helper alone: a
    // failed save marks the slot as failed, but the slot's remaining lines still run.
    void Screenshot(const char* name) {
        QCoreApplication::processEvents();
        const fs::path file = pm::test::Environment().ArtifactDir() / name;
        QVERIFY(window->grab().save(QString::fromStdString(file.string())));
    }

    // Asks the current window each time instead of keeping a reference, because
    // closeAndReopenThroughTheWelcomePage closes the window and opens it again.
    pm::AlbumEditor& Editor() { return window->Editor(); }

private slots:
    // Runs before the other slots. The trip folder is laid out to test adding a whole folder:
    // b.JPG has an upper-case extension and is written before a.jpg, c.jpg lies one level deeper,
    // and notes.txt has to be left out. With one.jpg and two.jpg that makes the five pictures
    // later slots count on.
    void initTestCase() {
        photos = pm::test::Environment().Root() / "photos";
        pm::test::WriteJpeg(photos / "one.jpg", 320, 240, 0x3366aa);
        pm::test::WriteJpeg(photos / "two.jpg", 240, 320, 0xaa6633);
        pm::test::WriteJpeg(photos / "trip" / "b.JPG", 300, 200, 0x22aa44);
        pm::test::WriteJpeg(photos / "trip" / "a.jpg", 200, 300, 0x9922aa);
        pm::test::WriteJpeg(photos / "trip" / "deeper" / "c.jpg", 256, 256, 0x888822);
        pm::test::WriteText(photos / "trip" / "notes.txt", "not a picture");
        albumFile = pm::test::Environment().AppDir() / "saves" / "holiday.pma";
        QVERIFY(OpenMainWindow({1000, 700}, true));
    }

    void startsOnTheWelcomePageWithTheAlbumCommandsOff() {
        QCOMPARE(pm::test::Child<QTabWidget>(window.get(), "pcMain")->currentIndex(), int(pm::kTabWelcome));
        QVERIFY(pm::test::Child<QTabWidget>(window.get(), "pcMain")->isTabVisible(pm::kTabWelcome));
        QVERIFY(!pm::test::Child<QTabWidget>(window.get(), "pcMain")->isTabVisible(pm::kTabPictureList));
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actSaveAlbum")->isEnabled());
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actAddSection")->isEnabled());
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actPreviewAlbum")->isEnabled());
        QVERIFY(window->minimumWidth() == 787 && window->minimumHeight() == 598);
        QCOMPARE(window->windowTitle(), QString("Pelmora v1.30 beta / September 22nd 2005"));
        // Both theme lists list the shipped themes; the first section theme is selected.
        QVERIFY(pm::test::Child<QComboBox>(window.get(), "cbThemeList")->count() > 0);
        // The two lists must agree in texts and order. The count check before this one matters,
        // because two empty lists would be equal as well.
        QCOMPARE(Items(pm::test::Child<QComboBox>(window.get(), "cbThemeList")),
                 Items(pm::test::Child<QComboBox>(window.get(), "cbAIPTheme")));
        QCOMPARE(pm::test::Child<QComboBox>(window.get(), "cbThemeList")->currentIndex(), 0);
        // The page loads in the background, so address, title and pictures are polled in turn. The
        // screenshot comes last, when the pictures are known to be in.
        QTRY_VERIFY_WITH_TIMEOUT(pm::test::Child<pm::gui::BrowserView>(window.get(), "wbWelcome")->url().isLocalFile(),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(pm::test::Child<pm::gui::BrowserView>(window.get(), "wbWelcome")->title(),
                                  QString("intro page"), 20000);
        QVERIFY(WaitForPictures(pm::test::Child<pm::gui::BrowserView>(window.get(), "wbWelcome")));
        Screenshot("welcome.png");
    }

    void newAlbumSelectsTheRootAndShowsTheAlbumTab() {
        window->OnNewAlbum();
        // With no album open there is nothing to lose, so the command must not ask anything.
        QVERIFY(dialogs.confirmations.empty());
        // Compares the whole list, so it also proves that no other tip has appeared since the run
        // began.
        QCOMPARE(dialogs.tips, std::vector<std::string>{"tip_new.htm"});
        QVERIFY(pm::test::Child<QTabWidget>(window.get(), "pcMain")->isTabVisible(pm::kTabAlbum));
        QCOMPARE(pm::test::Child<QTabWidget>(window.get(), "pcMain")->currentIndex(), int(pm::kTabAlbum));
        QCOMPARE(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItemCount(), 1);
        QCOMPARE(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->currentItem(),
                 pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0));
        QCOMPARE(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0)->text(0),
                 QString("default album"));
        QVERIFY(pm::test::Child<QAction>(window.get(), "actSaveAlbum")->isEnabled());
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actDeleteSection")->isEnabled());
        QCOMPARE(pm::test::Child<QLabel>(window.get(), "sbModified")->text(), QString("Modified"));
        QCOMPARE(pm::test::Child<QLineEdit>(window.get(), "eAlbumTitle")->text(), QString("untitled"));
        QCOMPARE(pm::test::Child<QSpinBox>(window.get(), "seIndexThumbWidth")->value(), 150);
        QCOMPARE(pm::test::Child<QComboBox>(window.get(), "cbAIPTheme")->currentIndex(), 0);
        // The typed text goes after the existing "untitled". The model is compared straight away,
        // with no save and no change of focus in between, so the title has to follow the typing.
        // The save slot later expects the same "untitled trip" in the file.
        QTest::keyClicks(pm::test::Child<QLineEdit>(window.get(), "eAlbumTitle"), " trip");
        QCOMPARE(Editor().EditedAlbum().title, std::string("untitled trip"));
        QTRY_COMPARE_WITH_TIMEOUT(pm::test::Child<pm::gui::BrowserView>(window.get(), "wbIndexTheme")->title(),
                                  QString("Index Theme Preview"), 20000);
        QVERIFY(WaitForPictures(pm::test::Child<pm::gui::BrowserView>(window.get(), "wbIndexTheme")));
        Screenshot("album_root.png");
    }

    // Pictures come in by two routes, chosen one at a time and as a folder, and have to end up in
    // one list. The tree, the visible tabs and the enabled commands must follow the new section as
    // soon as it is added.
    void addSectionAndPicturesOneByOneAndAWholeFolder() {
        // The name has to be waiting before the command runs, because the command asks for it
        // while it is running.
        dialogs.sectionNames = {"Summer"};
        window->OnAddSection();
        QCOMPARE(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0)->childCount(), 1);
        QCOMPARE(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->currentItem()->text(0), QString("Summer"));
        QVERIFY(pm::test::Child<QTabWidget>(window.get(), "pcMain")->isTabVisible(pm::kTabPictureList));
        QVERIFY(!pm::test::Child<QTabWidget>(window.get(), "pcMain")->isTabVisible(pm::kTabAlbum));
        QVERIFY(pm::test::Child<QAction>(window.get(), "actDeleteSection")->isEnabled());
        QCOMPARE(dialogs.tips.back(), std::string("tip_add.htm"));

        dialogs.pictures = {(photos / "one.jpg").string()};
        QTest::mouseClick(pm::test::Child<QPushButton>(window.get(), "sbPLAddPictures"), Qt::LeftButton);
        dialogs.pictures = {(photos / "two.jpg").string()};
        QTest::mouseClick(pm::test::Child<QPushButton>(window.get(), "sbPLAddPictures"), Qt::LeftButton);
        // The folder is given with a trailing slash. The paths expected below have single slashes,
        // so joining folder and file name must not double it.
        dialogs.folder = (photos / "trip").string() + "/";
        QTest::mouseClick(pm::test::Child<QPushButton>(window.get(), "sbPLAddDirectory"), Qt::LeftButton);
        // Single pictures keep the order in which they were added. The folder's own follow sorted,
        // a.jpg before b.JPG although they were written the other way round, then the one from the
        // deeper folder; notes.txt is missing.
        const std::vector<std::string> expected = {
            (photos / "one.jpg").string(), (photos / "two.jpg").string(), (photos / "trip" / "a.jpg").string(),
            (photos / "trip" / "b.JPG").string(), (photos / "trip" / "deeper" / "c.jpg").string()};
        QCOMPARE(Editor().views.pictures, expected);
        pm::builder::PictureListView* list =
            pm::test::Child<pm::builder::PictureListView>(window.get(), "lbPictureList");
        // The list widget is checked apart from the editor's list above: five rows, with row 3
        // holding the same path as expected[3], so the numbering agrees between view and model.
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->item(3)->text(), QString::fromStdString(expected[3]));
        QCOMPARE(pm::test::Child<QLabel>(window.get(), "lImages")->text(), QString("5"));
        QVERIFY(pm::test::Child<QLabel>(window.get(), "lSize")->text().endsWith("K"));
        // The tip after adding pictures shows once a run.
        QCOMPARE(std::count(dialogs.tips.begin(), dialogs.tips.end(), "tip_addedimages.htm"), 1);
    }

    // Follows a section's values from the fields into the album and back. Leaving the section has
    // to store what the fields hold, and returning has to fill them again from the album, without
    // either step marking the album as changed.
    void editedFieldsSurviveSwitchingToTheRootAndBack() {
        QWidget* s = window.get();
        pm::test::Child<QTabWidget>(window.get(), "pcMain")->setCurrentIndex(pm::kTabSection);
        pm::test::Child<QLineEdit>(s, "eCaption")->setFocus();
        QTest::keyClicks(pm::test::Child<QLineEdit>(s, "eCaption"), "Summer by the sea");
        pm::test::Child<QSpinBox>(s, "seAcross")->setValue(4);
        pm::test::Child<QLineEdit>(s, "eResizeWidth")->setText("1024");
        pm::test::Child<QCheckBox>(s, "cbPageHeader")->setChecked(true);
        // Four across has to give 4 * 200 + 6, so the label must read 806 as soon as the spin box
        // changes.
        QCOMPARE(pm::test::Child<QLabel>(window.get(), "lRowWidth")->text(), QString::number(4 * 200 + 6));
        QVERIFY(Editor().EditedAlbum().modified);

        // Loading a section's values into the views is not a change.
        Editor().EditedAlbum().modified = false;
        // The argument -1 stands for the album root. The flag was cleared by hand just before, so
        // if it is set after this call, the switch itself must have set it.
        window->OnTreeNodeClicked(-1);
        QCOMPARE(pm::test::Child<QTabWidget>(window.get(), "pcMain")->currentIndex(), int(pm::kTabAlbum));
        QVERIFY(!Editor().EditedAlbum().modified);
        QCOMPARE(pm::test::Child<QLabel>(window.get(), "sbModified")->text(), QString());
        // A reference into the album's sections. It stays good because nothing below adds or
        // removes a section.
        const pm::Section& stored = Editor().EditedAlbum().sections.at(0);
        QCOMPARE(stored.caption, std::string("Summer by the sea"));
        QCOMPARE(stored.thumbnailsAcrossPage, 4);
        QCOMPARE(stored.resizeWidth, 1024);
        QVERIFY(stored.showPageHeader);
        QCOMPARE(stored.pictures.size(), std::size_t{5});
        // The section remembers the tab that was open when it was left. Coming back further down
        // has to open that same tab.
        QCOMPARE(stored.lastTab, int(pm::kTabSection));

        pm::test::Child<QLineEdit>(s, "eCaption")->setText("typed while hidden");  // no signal: not the user's typing
        // Selecting the section in the tree loads it. The stored caption must replace the text put
        // into the hidden field; otherwise the fields of one node could leak into another.
        pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")
            ->setCurrentItem(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0)->child(0));
        QVERIFY(!Editor().EditedAlbum().modified);
        QCOMPARE(pm::test::Child<QLineEdit>(s, "eCaption")->text(), QString("Summer by the sea"));
        QCOMPARE(pm::test::Child<QSpinBox>(s, "seAcross")->value(), 4);
        QCOMPARE(pm::test::Child<QLineEdit>(s, "eResizeWidth")->text(), QString("1024"));
        QVERIFY(pm::test::Child<QCheckBox>(s, "cbPageHeader")->isChecked());
        QCOMPARE(pm::test::Child<QTabWidget>(window.get(), "pcMain")->currentIndex(), int(pm::kTabSection));
        Screenshot("section_details.png");
        pm::test::Child<QTabWidget>(s, "pcSection")->setCurrentIndex(1);
        Screenshot("section_thumbnails.png");
        pm::test::Child<QTabWidget>(s, "pcSection")->setCurrentIndex(0);
    }

    void indexPictureIsSetFromTheListAndMarked() {
        pm::test::Child<QTabWidget>(window.get(), "pcMain")->setCurrentIndex(pm::kTabPictureList);
        pm::builder::PictureListView* list =
            pm::test::Child<pm::builder::PictureListView>(window.get(), "lbPictureList");
        // No row has been clicked yet, so there is no picture the button could apply to.
        QVERIFY(!pm::test::Child<QPushButton>(window.get(), "sbPLIndexImage")->isEnabled());
        const QRect row = list->visualItemRect(list->item(1));
        // The click goes to the viewport because item rectangles are given in its coordinates and
        // the viewport is the widget that receives the mouse in an item view.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(Editor().views.highlightedPicture, 1);
        QVERIFY(pm::test::Child<QPushButton>(window.get(), "sbPLIndexImage")->isEnabled());
        QVERIFY(pm::test::Child<pm::builder::PicturePreview>(window.get(), "iPicturePreview")->HasPicture());
        // Highlighting a row came first, so with the flag cleared here the check further down
        // shows that choosing the index picture changes the album.
        Editor().EditedAlbum().modified = false;
        QTest::mouseClick(pm::test::Child<QPushButton>(window.get(), "sbPLIndexImage"), Qt::LeftButton);
        QCOMPARE(Editor().views.itemForIndex, (photos / "two.jpg").string());
        QCOMPARE(list->IndexPicture(), (photos / "two.jpg").string());
        QCOMPARE(pm::test::Child<QLineEdit>(window.get(), "eIndexImage")->text(),
                 QString::fromStdString((photos / "two.jpg").string()));
        QVERIFY(pm::test::Child<pm::builder::PicturePreview>(window.get(), "iIndexPreview")->HasPicture());
        QVERIFY(Editor().EditedAlbum().modified);
        // The marked row is drawn in dark red.
        const QImage drawn = list->viewport()->grab(list->visualItemRect(list->item(1))).toImage();
        const QImage other = list->viewport()->grab(list->visualItemRect(list->item(2))).toImage();
        // Looks at every pixel for an exact match, because the marked row shows the colour in thin
        // text strokes that a coarse sample could miss.
        auto hasColour = [](const QImage& image, QColor colour) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == colour) return true;
            return false;
        };
        // Moves the selection off row 1 before grabbing it again, so that the row is drawn in its
        // own colour and not as a selected one. Row 2 was grabbed before this line, while
        // unselected, and serves as the row that must not have the colour.
        list->setCurrentRow(2);
        const QImage redrawn = list->viewport()->grab(list->visualItemRect(list->item(1))).toImage();
        QVERIFY(hasColour(redrawn, pm::builder::PictureListView::IndexColour()));
        QVERIFY(!hasColour(other, pm::builder::PictureListView::IndexColour()));
        Q_UNUSED(drawn);
        Screenshot("section.png");
        pm::test::Child<QTabWidget>(window.get(), "pcMain")->setCurrentIndex(pm::kTabTheme);
        QTRY_COMPARE_WITH_TIMEOUT(pm::test::Child<pm::gui::BrowserView>(window.get(), "wbTheme")->title(),
                                  QString("Theme Preview"), 20000);
        QVERIFY(WaitForPictures(pm::test::Child<pm::gui::BrowserView>(window.get(), "wbTheme")));
        // The wait for visible drawing applies to the X11 platform plugin alone. Elsewhere the
        // title and the loaded pictures are the proof that the preview is there.
        if (QGuiApplication::platformName() == "xcb")
            QTRY_VERIFY_WITH_TIMEOUT(HasDrawnSomething(pm::test::Child<pm::gui::BrowserView>(window.get(), "wbTheme")),
                                     20000);
        Screenshot("section_theme.png");
        pm::test::Child<QTabWidget>(window.get(), "pcMain")->setCurrentIndex(pm::kTabPictureList);
    }

    // Previews the section three times: first everything is made, then the thumbnails are reused,
    // then a new width forces them to be made again. A deleted thumbnail shows which of the two
    // happened.
    void previewSectionWritesThePagesAndMakesTheThumbnailsOnce() {
        // Emptied so that the comparison below sees what this preview opened and nothing from
        // before.
        desktop.opened.clear();
        window->OnPreviewSection();
        // The command returns while the work may still be going on, so the files, messages and
        // progress window are looked at after this wait.
        QVERIFY(pm::test::WaitForPublishing(*window));
        // The inner condition keeps back() from being called on an empty list, since the macro may
        // evaluate its message even when the check holds.
        QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : dialogs.messages.back().c_str());
        const fs::path folder = pm::test::Environment().AppDir() / "preview" / "Summer";
        QVERIFY(fs::exists(folder / "index.html"));
        // Thumbnails are named after the picture's position, from 0-t.jpg to 4-t.jpg for five
        // pictures.
        for (int i = 0; i < 5; ++i) QVERIFY(fs::exists(folder / (std::to_string(i) + "-t.jpg")));
        QCOMPARE(desktop.opened, std::vector<std::string>{(folder / "index.html").string()});
        QCOMPARE(dialogs.tips.back(), std::string("tip_checklist.htm"));
        QVERIFY(!window->ProgressView()->isVisible());
        // This flag being clear is what lets the second preview below skip the thumbnails.
        QVERIFY(!Editor().EditedAlbum().sections.at(0).thumbnailsStale);

        // A second preview reuses the thumbnails: one taken away stays away.
        fs::remove(folder / "3-t.jpg");
        const std::size_t tipsBefore = dialogs.tips.size();
        window->OnPreviewSection();
        QVERIFY(pm::test::WaitForPublishing(*window));
        QVERIFY(!fs::exists(folder / "3-t.jpg"));
        QCOMPARE(dialogs.tips.size(), tipsBefore);  // the checklist tip shows once a run
        // Changing the thumbnail width makes them again.
        pm::test::Child<QTabWidget>(window.get(), "pcMain")->setCurrentIndex(pm::kTabSection);
        // The width stays at 150 from here on; the save slot expects that number in the album
        // file.
        pm::test::Child<QSpinBox>(window.get(), "seThumbWidth")->setValue(150);
        window->OnPreviewSection();
        QVERIFY(pm::test::WaitForPublishing(*window));
        QVERIFY(fs::exists(folder / "3-t.jpg"));
    }

    // Switches the page style, checks the section's output and switches back. The style belongs to
    // the album, so it is set with the root selected, while the preview needs the section
    // selected; hence the moves through the tree.
    void modernPagesChosenOnTheAlbumTabMakeAPagePerPicture() {
        window->OnTreeNodeClicked(-1);
        auto* style = pm::test::Child<QComboBox>(window.get(), "cbPageStyle");
        QCOMPARE(style->currentText(), QString("Classic"));
        style->setCurrentIndex(1);
        QCOMPARE(Editor().EditedAlbum().pageStyle, pm::PageStyle::Modern);
        QVERIFY(Editor().EditedAlbum().modified);
        auto* tree = pm::test::Child<QTreeWidget>(window.get(), "tvAlbum");
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        window->OnPreviewSection();
        QVERIFY(pm::test::WaitForPublishing(*window));
        const fs::path folder = pm::test::Environment().AppDir() / "preview" / "Summer";
        // Checking v0.html and v4.html covers the first and the last of the five pictures.
        for (const char* name : {"v0.html", "v4.html", "d0.jpg", "modern.css", "modern.js"})
            QVERIFY2(fs::exists(folder / name), name);
        QVERIFY(pm::test::ReadText(folder / "index.html").starts_with("<!DOCTYPE html>"));
        // Back to the pages every album had, for the steps after this one.
        window->OnTreeNodeClicked(-1);
        // Puts the classic style back, and the next line selects the section again, because the
        // following slots work on the section's fields.
        style->setCurrentIndex(0);
        QCOMPARE(Editor().EditedAlbum().pageStyle, pm::PageStyle::Classic);
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    }

    void aFailedBuildShowsItsErrorAndKeepsTheProgressWindowWithItsLastStatus() {
        // A picture that cannot be decoded, while the thumbnails must be made again, stops
        // the build midway (its header is whole, so the check before the build lets it by).
        const fs::path picture = Editor().EditedAlbum().sections.at(0).pictures.at(0);
        const fs::path away = pm::test::Environment().Root() / "picture-away.jpg";
        // The real picture is moved aside and the damaged one takes its exact path, so the album
        // itself needs no change.
        fs::rename(picture, away);
        pm::test::WriteJpegCutInItsData(picture, pm::test::PatternPicture(64, 48));
        pm::test::Child<QTabWidget>(window.get(), "pcMain")->setCurrentIndex(pm::kTabSection);
        const int width = pm::test::Child<QSpinBox>(window.get(), "seThumbWidth")->value();
        // A different width, here 150 + 10 = 160, makes the thumbnails out of date. Without it the
        // build would reuse them and never decode the damaged picture.
        pm::test::Child<QSpinBox>(window.get(), "seThumbWidth")->setValue(width + 10);
        dialogs.messages.clear();
        window->OnPreviewAlbum();
        QVERIFY(pm::test::WaitForPublishing(*window));
        // Picture and width are put back before the results are compared: a failing check leaves
        // the slot at once, and the later slots need both as they were.
        fs::rename(away, picture);  // replaces the cut one
        pm::test::Child<QSpinBox>(window.get(), "seThumbWidth")->setValue(width);
        // Exactly one message, and it has to name the picture's path, so that the user can tell
        // which file stopped the build.
        QCOMPARE(dialogs.messages.size(), std::size_t{1});
        QVERIFY2(dialogs.messages.back().find(picture.string()) != std::string::npos, dialogs.messages.back().c_str());
        pm::builder::ProgressWindow* progress = window->ProgressView();
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->windowTitle(), QString("Building Section... [Summer]"));
        QCOMPARE(pm::test::Child<QLabel>(progress, "lPreviewText")->text(), QString("Generating Thumbnail images..."));
        // The build has ended, so there is nothing left to cancel, while the main window must be
        // usable again although the progress window stays open.
        QVERIFY(!pm::test::Child<QPushButton>(progress, "btCancel")->isEnabled());
        QVERIFY(window->isEnabled() && pm::test::Child<QAction>(window.get(), "actPreviewAlbum")->isEnabled());
        // The next operation closes it when it is done.
        window->OnPreviewSection();
        QVERIFY(pm::test::WaitForPublishing(*window));
        QVERIFY(!progress->isVisible());
        // The upload slot expects an empty message list, so the error provoked here must not stay
        // behind.
        dialogs.messages.clear();
    }

    // Fills in the online settings field by field, checking when each upload command becomes
    // available, then sends the section to a local FTP server three times: in full, in full again
    // while the changed-files record is built, and finally with nothing to send.
    void onlineSettingsSwitchUploadingOnAndUploadSectionSendsIt() {
        // The server lives as long as this slot, so all three uploads have to finish inside it.
        pm::test::FtpTestServer server;
        fs::create_directories(server.Root() / "family");
        window->OnTreeNodeClicked(-1);
        pm::test::Child<QTabWidget>(window.get(), "pcAlbum")->setCurrentIndex(1);
        QWidget* a = window.get();
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actUploadSection")->isEnabled());
        pm::test::Child<QLineEdit>(a, "eWebsiteURL")->setFocus();
        QTest::keyClicks(pm::test::Child<QLineEdit>(a, "eWebsiteURL"), "http://example.test/");
        pm::test::Child<QLineEdit>(a, "eFTPHost")->setFocus();  // leaving the field strips the slash
        QCOMPARE(pm::test::Child<QLineEdit>(a, "eWebsiteURL")->text(), QString("http://example.test"));
        QTest::keyClicks(pm::test::Child<QLineEdit>(a, "eFTPHost"), "127.0.0.1");
        pm::test::Child<QLineEdit>(a, "eAlbumRoot")->setFocus();
        QTest::keyClicks(pm::test::Child<QLineEdit>(a, "eAlbumRoot"), "family");
        QCOMPARE(pm::test::Child<QLineEdit>(a, "eAbsolutePath")->text(), QString("http://example.test/family"));
        pm::test::Child<QLineEdit>(a, "eUsername")->setFocus();
        QTest::keyClicks(pm::test::Child<QLineEdit>(a, "eUsername"),
                         QString::fromStdString(pm::test::FtpTestServer::UserName(pm::test::FtpUser::Full)));
        // Address, host, folder and user name are filled in, but without the password uploading
        // the album must stay off.
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actUploadAlbum")->isEnabled());
        pm::test::Child<QLineEdit>(a, "ePassword")->setFocus();
        QTest::keyClicks(pm::test::Child<QLineEdit>(a, "ePassword"),
                         QString::fromStdString(pm::test::FtpTestServer::Password(pm::test::FtpUser::Full)));
        QCOMPARE(pm::test::Child<QLineEdit>(a, "ePassword")->echoMode(), QLineEdit::Password);
        QVERIFY(pm::test::Child<QAction>(window.get(), "actUploadAlbum")->isEnabled());
        QVERIFY(
            !pm::test::Child<QAction>(window.get(), "actUploadSection")->isEnabled());  // the album root is selected
        Screenshot("online_settings.png");

        pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")
            ->setCurrentItem(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0)->child(0));
        QVERIFY(pm::test::Child<QAction>(window.get(), "actUploadSection")->isEnabled());
        // The test server has its own port, so it has to be passed on before the first upload.
        window->Settings().ftpPort = server.Port();
        desktop.opened.clear();
        // Answers the confirmation that the upload asks for. The local helper below supplies the
        // answer anew for each upload it starts.
        dialogs.confirmAnswers = {true};
        window->OnUploadSection();
        QVERIFY(pm::test::WaitForPublishing(*window));
        QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : dialogs.messages.back().c_str());
        QCOMPARE(dialogs.confirmations.back(), std::string("Upload the current section [Summer]\n\nAre you sure?"));
        // The server's folder is read directly from disk, which shows that the files arrived and
        // not merely that the client reported success.
        const fs::path sent = server.Root() / "family" / "Summer";
        QVERIFY(fs::exists(sent / "index.html"));
        QVERIFY(fs::exists(sent / "p4.jpg"));
        QVERIFY(fs::exists(sent / "4-t.jpg"));
        QCOMPARE(desktop.opened, std::vector<std::string>{"http://example.test/Summer/index.html"});
        QVERIFY(!window->ProgressView()->isVisible());
        QVERIFY(!Editor().EditedAlbum().sections.at(0).lastUploaded.empty());

        // "Send only changed files": the first upload with it has no record and sends
        // everything, the next one nothing.
        window->OnTreeNodeClicked(-1);
        pm::test::Child<QTabWidget>(window.get(), "pcAlbum")->setCurrentIndex(1);
        auto* changedOnly = pm::test::Child<QCheckBox>(a, "cbSendChangedOnly");
        QCOMPARE(changedOnly->text(), QString("Send only changed files"));
        QVERIFY(!changedOnly->isChecked());
        // A real click, unlike setting the check box's state from code, goes through the same path
        // as the user's, and the album must be marked as changed.
        changedOnly->click();
        QVERIFY(Editor().EditedAlbum().sendChangedOnly);
        QVERIFY(Editor().EditedAlbum().modified);
        pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")
            ->setCurrentItem(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0)->child(0));
        // Uploads the section and counts the files sent, by counting the STOR commands the server
        // logged since the call began. The log's length before the upload is the mark from which
        // to read. A run that does not finish gives -1, which cannot be mistaken for the 0
        // expected when nothing has changed.
        auto storedDuringUpload = [&] {
            const std::size_t before = server.LogText().size();
            dialogs.confirmAnswers = {true};
            window->OnUploadSection();
            if (!pm::test::WaitForPublishing(*window)) return -1;
            std::istringstream lines(server.LogText().substr(before));
            int stored = 0;
            for (std::string line; std::getline(lines, line);) stored += line.find(" STOR ") != std::string::npos;
            return stored;
        };
        // The first upload left the complete set in this folder, so its number of entries is what
        // a full upload has to send.
        const int sectionFiles = static_cast<int>(std::distance(fs::directory_iterator(sent), {}));
        // Handles pending events before reading, so that a message still on its way to the status
        // bar is seen.
        auto status = [&] {
            QCoreApplication::processEvents();
            return window->statusBar()->currentMessage();
        };
        QCOMPARE(storedDuringUpload(), sectionFiles);
        QCOMPARE(status(), QString("Uploaded to 127.0.0.1"));
        // The run just before made the record, and nothing was edited since, so not a single file
        // may be sent.
        QCOMPARE(storedDuringUpload(), 0);
        // The run says that it sent nothing, not that it uploaded.
        QCOMPARE(status(), QString("Nothing had changed since the last upload to 127.0.0.1; nothing was sent."));
        QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : dialogs.messages.back().c_str());
    }

    void saveWritesTheAlbumAndClearsModified() {
        dialogs.albumToSave = albumFile.string();
        window->OnSaveAlbum();
        QVERIFY(fs::exists(albumFile));
        QVERIFY(!Editor().EditedAlbum().modified);
        QCOMPARE(pm::test::Child<QLabel>(window.get(), "sbModified")->text(), QString());
        // The root node now carries the file's name without its extension, in place of "default
        // album"; the album's title is a separate value and stays "untitled trip".
        QCOMPARE(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0)->text(0), QString("holiday"));
        // Reads the file back through the loader rather than asking the window, so the values
        // compared are those really on disk. They come from several earlier slots: the title, the
        // caption, the index picture, the width and the upload option.
        const pm::LoadedAlbum back = pm::LoadAlbum(albumFile);
        QCOMPARE(back.album.title, std::string("untitled trip"));
        QCOMPARE(back.album.sections.at(0).caption, std::string("Summer by the sea"));
        QCOMPARE(back.album.sections.at(0).itemForIndex, (photos / "two.jpg").string());
        QCOMPARE(back.album.sections.at(0).thumbnailWidth, 150);
        QVERIFY(back.album.sendChangedOnly);
    }

    // Puts text into a number field and shows that both ways of taking over the fields, saving and
    // changing the selection, stop at it. Neither the file nor the selection may change, and the
    // typed text must remain for the user to correct.
    void aCommitFailureStopsSaveAndLeavesTheFileAsItWas() {
        const std::string before = pm::test::ReadText(albumFile);
        pm::test::Child<QTabWidget>(window.get(), "pcMain")->setCurrentIndex(pm::kTabSection);
        // Adds a valid edit next to the invalid one. It must not reach the file on the failed
        // save, but the reopening slot expects the caption to end in " again" after the second
        // save.
        QTest::keyClicks(pm::test::Child<QLineEdit>(window.get(), "eCaption"), " again");
        pm::test::Child<QLineEdit>(window.get(), "eResizeHeight")->setText("abc");
        dialogs.messages.clear();
        window->OnSaveAlbum();
        QCOMPARE(dialogs.messages, std::vector<std::string>{"'abc' is not a valid integer value"});
        // Compares the complete text of the file, so even a partial write would show.
        QCOMPARE(pm::test::ReadText(albumFile), before);
        QVERIFY(Editor().EditedAlbum().modified);
        QCOMPARE(pm::test::Child<QLineEdit>(window.get(), "eResizeHeight")->text(),
                 QString("abc"));  // the views keep what was typed
        // Nor does the switch to the album root happen: the section stays selected.
        QTreeWidgetItem* section = pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->currentItem();
        pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")
            ->setCurrentItem(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0));
        // The refused switch reports the problem a second time, and the two checks after it show
        // that tree and tabs are back on the section.
        QCOMPARE(dialogs.messages.size(), std::size_t{2});
        QCOMPARE(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->currentItem(), section);
        QCOMPARE(pm::test::Child<QTabWidget>(window.get(), "pcMain")->currentIndex(), int(pm::kTabSection));
        // Put right, the save goes through.
        pm::test::Child<QLineEdit>(window.get(), "eResizeHeight")->setText("480");
        window->OnSaveAlbum();
        QVERIFY(!Editor().EditedAlbum().modified);
        QCOMPARE(pm::LoadAlbum(albumFile).album.sections.at(0).resizeHeight, 480);
    }

    void aThemeFolderAddedWhileRunningAppearsInBothLists() {
        // The selections are remembered by text, because a new entry at the top moves each older
        // one down by a row and the index would then point to another theme.
        const QString selectedSection = pm::test::Child<QComboBox>(window.get(), "cbThemeList")->currentText();
        const QString selectedIndex = pm::test::Child<QComboBox>(window.get(), "cbAIPTheme")->currentText();
        // The spy has to exist before the folder is made, or the signal could be missed.
        QSignalSpy rescans(window->ThemesWatch(), &pm::builder::ThemesFolderWatch::changed);
        const fs::path theme = pm::test::Environment().AppDir() / "themes" / "AaaNewTheme";
        fs::create_directories(theme);
        pm::test::WriteText(theme / "this.theme", "[Main]\r\nName=Added While Running\r\n[Top]\r\nColour=112233\r\n");
        QVERIFY(rescans.wait(10000));
        // The lists are polled after the signal, which allows for their being filled later than it
        // arrives.
        QTRY_VERIFY_WITH_TIMEOUT(
            Items(pm::test::Child<QComboBox>(window.get(), "cbThemeList")).contains("Added While Running"), 10000);
        QVERIFY(Items(pm::test::Child<QComboBox>(window.get(), "cbAIPTheme")).contains("Added While Running"));
        QCOMPARE(Items(pm::test::Child<QComboBox>(window.get(), "cbThemeList")).indexOf("Added While Running"),
                 0);  // name order
        QCOMPARE(pm::test::Child<QComboBox>(window.get(), "cbThemeList")->currentText(), selectedSection);
        QCOMPARE(pm::test::Child<QComboBox>(window.get(), "cbAIPTheme")->currentText(), selectedIndex);
        // The watch is re-armed: the new folder itself is watched now.
        QVERIFY(window->ThemesWatch()->WatchedFolders().contains(QString::fromStdString(theme.string())));
    }

    void closeAndReopenThroughTheWelcomePage() {
        window->OnCloseAlbum();
        // The last save left nothing unsaved, so the question about losing changes must not have
        // been asked. The list still holds the upload questions of an earlier slot, which is why
        // its last entry is compared instead of requiring it to be empty.
        QVERIFY(dialogs.confirmations.empty() ||
                dialogs.confirmations.back() != "Are you sure?\n\nYour changes will not be saved!");
        QCOMPARE(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItemCount(), 0);
        QCOMPARE(pm::test::Child<QTabWidget>(window.get(), "pcMain")->currentIndex(), int(pm::kTabWelcome));
        QVERIFY(!pm::test::Child<QAction>(window.get(), "actSaveAlbum")->isEnabled());
        // The welcome page lists the album from the next start on.
        CloseMainWindow();
        // Opens a new window on the same application folder, so whatever it knows about the album
        // comes from disk.
        QVERIFY(OpenMainWindow({1000, 700}, true));
        const std::string page = pm::test::ReadText(pm::test::Environment().AppDir() / "data" / "intro" / "index.htm");
        QVERIFY(page.find("holiday.pma") != std::string::npos);
        QTRY_COMPARE_WITH_TIMEOUT(pm::test::Child<pm::gui::BrowserView>(window.get(), "wbWelcome")->title(),
                                  QString("intro page"), 20000);
        QVERIFY(WaitForPictures(pm::test::Child<pm::gui::BrowserView>(window.get(), "wbWelcome")));
        Screenshot("welcome_with_album.png");
        // Finds the first link whose address starts with PM: and returns its centre. A link at
        // left 100, top 40, 60 wide and 20 high gives (130, 50).
        const QVariant box = RunJs(pm::test::Child<pm::gui::BrowserView>(window.get(), "wbWelcome"),
                                   "(function(){var a=document.querySelector('a[href^=\"PM:\"]');"
                                   "var r=a.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()");
        const QVariantList xy = box.toList();
        // If the script found no link or gave no answer, the list is empty and the slot ends here,
        // before the two values are read.
        QCOMPARE(xy.size(), 2);
        const QPoint where(static_cast<int>(xy[0].toDouble()), static_cast<int>(xy[1].toDouble()));
        // The web view passes its input to an inner widget, its focus proxy; a click sent to the
        // view itself would not reach the page.
        QTest::mouseClick(pm::test::Child<pm::gui::BrowserView>(window.get(), "wbWelcome")->focusProxy(),
                          Qt::LeftButton, {}, where);
        // The link is handled by the event loop after the click returns, so the album is waited
        // for.
        QTRY_VERIFY_WITH_TIMEOUT(Editor().HasAlbum(), 10000);
        QCOMPARE(Editor().EditedAlbum().filePath, albumFile);
        QCOMPARE(pm::test::Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0)->child(0)->text(0),
                 QString("Summer"));
        QCOMPARE(pm::test::Child<QLineEdit>(window.get(), "eCaption")->text(), QString("Summer by the sea again"));
        // A freshly opened album starts on the picture list, although the section's own tab was in
        // front when the album was saved.
        QCOMPARE(pm::test::Child<QTabWidget>(window.get(), "pcMain")->currentIndex(), int(pm::kTabPictureList));
        QVERIFY(!Editor().EditedAlbum().modified);
        QVERIFY(dialogs.errorLists.empty());
        Screenshot("reopened.png");
    }

    void opensTheAlbumItWasStartedWith() {
        window->OnCloseAlbum();
        window->OpenAtStart(pm::ReadStartArguments({albumFile.string()}));
        QTRY_VERIFY_WITH_TIMEOUT(Editor().HasAlbum(), 10000);
        QCOMPARE(Editor().EditedAlbum().filePath, albumFile);
        QCOMPARE(pm::test::Child<QTabWidget>(window.get(), "pcMain")->currentIndex(), int(pm::kTabPictureList));

        // Two files: a message, and the welcome tab stays.
        window->OnCloseAlbum();
        const std::size_t before = dialogs.messages.size();
        // The same path given twice still counts as two files. The message is expected to add
        // exactly one to those recorded before, and no album may be opened.
        window->OpenAtStart(pm::ReadStartArguments({albumFile.string(), albumFile.string()}));
        QCOMPARE(dialogs.messages.size(), before + 1);
        QVERIFY(dialogs.messages.back().find("one album at a time") != std::string::npos);
        QVERIFY(!Editor().HasAlbum());
        QCOMPARE(pm::test::Child<QTabWidget>(window.get(), "pcMain")->currentIndex(), int(pm::kTabWelcome));
    }

    // Qt Test calls this after the last slot, even when slots have failed, so the window is closed
    // in either case.
    void cleanupTestCase() { CloseMainWindow(); }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// after it, at the end; without that the slots could not be found and the program would not link.
PM_WINDOW_TEST_MAIN(AlbumBuilderFlowTest)

#include "album_builder_flow_test.moc"
