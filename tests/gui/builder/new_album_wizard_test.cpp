// The new-album wizard: its pages and counter from the keyboard, the pictures of files and
// of a folder, the theme page with its preview, the sections one after another, and the
// album that "&Finish" makes, or nothing after "&Close".
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "builder/main_window.h"
#include "builder/new_album_wizard_dialog.h"
#include "builder/qt_dialogs.h"
#include "support_environment.h"
#include "support_main_window.h"
#include "support_modal.h"

namespace fs = std::filesystem;
using namespace pm::builder;
using pm::test::Child;

// The fixture brings the main window and the canned dialog answers that the tests set and read.
// QObject has to stay the first base, as moc demands.
class NewAlbumWizardTest : public QObject, pm::test::MainWindowFixture {
    Q_OBJECT
    fs::path folder;

    // The stack's index counts from 0, so one is added. This is the page shown, which can differ
    // from the counter's number: counters 5 and 6 both show page 5.
    static int Page(NewAlbumWizardDialog* w) { return Child<QStackedWidget>(w, "pcWizard")->currentIndex() + 1; }
    static QString Counter(NewAlbumWizardDialog* w) { return Child<QLabel>(w, "lPageCounter")->text(); }

private slots:
    // Runs once before the first test. The pictures are written with b before a, so the order a, b
    // expected later cannot come from the order of writing. c.jpg lies one folder deeper, to tell
    // a chosen file from the contents of a chosen folder.
    void initTestCase() {
        folder = pm::test::Environment().Root() / "wizard-photos";
        for (const char* name : {"b.jpg", "a.jpg", "sub/c.jpg"}) {
            fs::create_directories((folder / name).parent_path());
            pm::test::WriteJpeg(folder / name, 40, 30, 0x446688);
        }
    }
    // A window that does not open fails here, and Qt Test then skips the test function, so the
    // tests can use window without checking it.
    void init() { QVERIFY(OpenMainWindow({1000, 700})); }
    void cleanup() { CloseMainWindow(); }

    void thePagesFollowTheCounterThereAndBack() {
        QList<int> pages;
        QStringList counters;
        bool nextOffAtStart = false, backOffAtStart = false, nextOffWhenEmptied = false;
        // The steps are handed over before the action is triggered, because the trigger returns
        // only when the wizard has closed. What they see goes into the locals above and is checked
        // afterwards.
        pm::test::WhenModal<NewAlbumWizardDialog>([&](NewAlbumWizardDialog* w) {
            auto* next = Child<QPushButton>(w, "btnNext");
            auto* back = Child<QPushButton>(w, "btnBack");
            nextOffAtStart = !next->isEnabled();
            backOffAtStart = !back->isEnabled();
            counters << Counter(w);
            // A letter typed and removed again leaves the name empty, and Next has to go off
            // again, not just start off.
            QTest::keyClicks(Child<QLineEdit>(w, "eAlbumName"), "X");
            QTest::keyClick(Child<QLineEdit>(w, "eAlbumName"), Qt::Key_Backspace);
            nextOffWhenEmptied = !next->isEnabled();
            QTest::keyClicks(Child<QLineEdit>(w, "eAlbumName"), "Trips");
            // Starting at counter 1, five clicks lead to counter 6, while the pages go 2, 3, 4, 5,
            // 5: the last click moves the counter but not the stack.
            for (int i = 0; i < 5; ++i) {
                next->click();
                pages << Page(w);
                counters << Counter(w);
            }
            QVERIFY(!next->isEnabled());  // counter 6
            // The way back mirrors the way there: the first click goes from counter 6 to 5 and
            // still shows page 5, then come 4, 3, 2 and 1.
            for (int i = 0; i < 5; ++i) {
                back->click();
                pages << Page(w);
                counters << Counter(w);
            }
            QVERIFY(!back->isEnabled());
            QTest::keyClick(w, Qt::Key_Escape);
        });
        Child<QAction>(window.get(), "miNewAlbumWizard")->trigger();
        QVERIFY(nextOffAtStart && backOffAtStart && nextOffWhenEmptied);
        QCOMPARE(pages, (QList<int>{2, 3, 4, 5, 5, 5, 4, 3, 2, 1}));
        QCOMPARE(counters.first(), QStringLiteral("Page 1 of 6"));
        // Entry 0 is the text before the first click, so entry 5 belongs to the fifth click on
        // Next.
        QCOMPARE(counters[5], QStringLiteral("Page 6 of 6"));
        QCOMPARE(counters.last(), QStringLiteral("Page 1 of 6"));
        QVERIFY(!window->Editor().HasAlbum());  // "&Close" made nothing
    }

    void finishMakesEverySectionFromTheAnswers() {
        const std::string single = (folder / "sub" / "c.jpg").string();
        // The canned answers for the two picture buttons. They stay the same during the whole
        // wizard, so the second section gets the same single file as the first.
        dialogs.pictures = {single};
        dialogs.folder = folder.string() + "/";
        // Tips are switched on so that the empty tips list at the end means something: a finished
        // album with pictures shows none.
        window->Settings().showTips = true;
        // Both flags start with the value that fails, so a wizard that never opened cannot pass
        // the checks after the trigger.
        bool finishOffBeforeThemePage = true, sectionNameFocused = false;
        QString soFar, refusedText;
        pm::test::WhenModal<NewAlbumWizardDialog>([&](NewAlbumWizardDialog* w) {
            auto* finish = Child<QPushButton>(w, "btnFinish");
            auto* another = Child<QPushButton>(w, "btnAddSection");
            auto* next = Child<QPushButton>(w, "btnNext");
            auto* name = Child<QLineEdit>(w, "eSectionName");
            QTest::keyClicks(Child<QLineEdit>(w, "eAlbumName"), "Our Trips");
            QTest::keyClick(Child<QLineEdit>(w, "eAlbumName"), Qt::Key_Return);  // Enter goes on
            QCOMPARE(Page(w), 2);
            // This choice is what makes the button for another section appear on the theme page;
            // with the choice left as it is at the start, the button stays hidden.
            Child<QRadioButton>(w, "rbMoreSections")->click();
            next->click();
            sectionNameFocused = w->focusWidget() == name;
            QTest::keyClicks(name, "Rome 2!");  // only letters and digits
            // The blank and the exclamation mark are dropped while typing: "Rome 2!" becomes
            // "Rome2".
            QCOMPARE(name->text(), QStringLiteral("Rome2"));
            next->click();
            // Stores whether Finish is enabled, so the expected value is false, and the check
            // after the trigger negates it.
            finishOffBeforeThemePage = finish->isEnabled();
            Child<QPushButton>(w, "btnSelectFiles")->click();
            Child<QPushButton>(w, "btnSelectFolder")->click();
            auto* images = Child<QListWidget>(w, "lbImages");
            // One file chosen by itself plus a.jpg and b.jpg from the folder make 3. The folder's
            // subfolder is not searched, or c.jpg would turn up by that way too.
            QCOMPARE(images->count(), 3);
            QCOMPARE(images->item(0)->text(), QStringLiteral("c.jpg"));  // names shown, paths kept
            QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), *w, "new_album_wizard_pictures.png"));
            next->click();
            auto* themes = Child<QListWidget>(w, "lbThemes");
            // The two sections get rows 1 and 0, so with fewer than two themes their results could
            // not be told apart.
            QVERIFY(themes->count() >= 2);
            themes->setCurrentRow(1);
            QVERIFY(finish->isEnabled());
            QVERIFY(another->isVisible() && another->isEnabled());
            QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), *w, "new_album_wizard_theme.png"));

            // The second section: its own name page, an empty list, a name the first has refused.
            another->click();
            // A further section starts at its name page; the album's name and the choice of one or
            // more sections are not asked again.
            QCOMPARE(Page(w), 3);
            QCOMPARE(Counter(w), QStringLiteral("Page 3 of 6"));
            QCOMPARE(name->text(), QString());
            QVERIFY(w->focusWidget() == name);
            soFar = Child<QLabel>(w, "lSectionsSoFar")->text();
            // Differs from "Rome2" in case alone and is still refused, so section names are
            // compared without regard to case.
            QTest::keyClicks(name, "ROME2");
            QVERIFY(!next->isEnabled());
            refusedText = Child<QLabel>(w, "lNameRefused")->text();
            QVERIFY(Child<QLabel>(w, "lNameRefused")->isVisible());
            QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), *w, "new_album_wizard_second_section.png"));
            name->clear();
            QTest::keyClicks(name, "Oslo");
            QVERIFY(next->isEnabled());
            next->click();
            // The pictures of the first section must not carry over into the second.
            QCOMPARE(images->count(), 0);
            Child<QPushButton>(w, "btnSelectFiles")->click();
            next->click();
            themes->setCurrentRow(0);

            // Back from a third section's name page shows the second one again, as it was.
            another->click();
            // Going back drops the third section, which has no name yet. That is why the album
            // ends up with two sections and not three.
            Child<QPushButton>(w, "btnBack")->click();
            QCOMPARE(Page(w), 5);
            QCOMPARE(name->text(), QStringLiteral("Oslo"));
            QCOMPARE(images->count(), 1);
            QTest::keyClick(themes, Qt::Key_Return);  // Enter finishes on the theme page
        });
        Child<QAction>(window.get(), "miNewAlbumWizard")->trigger();
        QVERIFY(!finishOffBeforeThemePage);
        QVERIFY(sectionNameFocused);
        QCOMPARE(soFar, QStringLiteral("Sections so far: Rome2"));
        QCOMPARE(refusedText, QStringLiteral("The album already has a section called \"Rome2\". Choose another name."));
        const pm::Album& album = window->Editor().EditedAlbum();
        QVERIFY(window->Editor().HasAlbum());
        QCOMPARE(album.title, std::string("Our Trips"));
        QCOMPARE(album.sections.size(), std::size_t{2});
        QCOMPARE(album.sections[0].name, std::string("Rome2"));
        // The pictures keep the order in which they were added: the single file first, then the
        // folder's in order of name. The list showed bare names, but the album holds full paths.
        QCOMPARE(album.sections[0].pictures,
                 (std::vector<std::string>{single, (folder / "a.jpg").string(), (folder / "b.jpg").string()}));
        // Row 1 of the wizard's list is theme 1 of the window's themes, so both have to keep the
        // same order.
        QCOMPARE(album.sections[0].themeName, window->Themes().ThemeAt(1).name);
        QCOMPARE(album.sections[1].name, std::string("Oslo"));
        QCOMPARE(album.sections[1].pictures, std::vector<std::string>{single});
        QCOMPARE(album.sections[1].themeName, window->Themes().ThemeAt(0).name);
        // The first section is shown, and nothing is put in front of it.
        auto* root = Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0);
        QCOMPARE(root->childCount(), 2);
        QCOMPARE(Child<QTreeWidget>(window.get(), "tvAlbum")->currentItem(), root->child(0));
        // Three pictures belong to the first section; the second has one, so the count also shows
        // which section is on view.
        QCOMPARE(Child<QListWidget>(window.get(), "lbPictureList")->count(), 3);
        QVERIFY(dialogs.messages.empty());
        QVERIFY(dialogs.tips.empty());
        QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), *window, "new_album_wizard_album.png"));
    }

    void aSectionWithoutPicturesGetsOnlyTheHintAboutAddingThem() {
        window->Settings().showTips = true;
        bool anotherHidden = false;
        pm::test::WhenModal<NewAlbumWizardDialog>([&](NewAlbumWizardDialog* w) {
            QTest::keyClicks(Child<QLineEdit>(w, "eAlbumName"), "Bare");
            // Two clicks go from page 1 over the choice of sections, left as it is, to the name
            // page.
            for (int i = 0; i < 2; ++i) Child<QPushButton>(w, "btnNext")->click();
            QTest::keyClicks(Child<QLineEdit>(w, "eSectionName"), "Empty");
            // From the name page over the empty picture page to the theme page: pictures are not
            // required to go on.
            for (int i = 0; i < 2; ++i) Child<QPushButton>(w, "btnNext")->click();
            anotherHidden = !Child<QPushButton>(w, "btnAddSection")->isVisible();  // "1 section"
            Child<QPushButton>(w, "btnFinish")->click();
        });
        window->OnNewAlbumWizard();
        QVERIFY(anotherHidden);
        QCOMPARE(window->Editor().EditedAlbum().sections.size(), std::size_t{1});
        // The whole list is compared, so a second tip, or another one in its place, fails as well.
        QCOMPARE(dialogs.tips, std::vector<std::string>{"tip_add.htm"});
    }

    void theWizardsPictureChooserHasItsOwnFilter() {
        // The real dialogs are used here, not the fixture's canned answers, so that an actual file
        // dialog with its filter comes up.
        QtDialogs questions(nullptr, nullptr);
        QStringList filters;
        pm::test::WhenModal<QFileDialog>([&filters](QFileDialog* shown) {
            filters = shown->nameFilters();
            // Rejecting the dialog is what lets ChooseWizardPictures return, and it then returns
            // an empty list.
            shown->reject();
        });
        QVERIFY(questions.ChooseWizardPictures().empty());
        QCOMPARE(filters, QStringList{"JPEG Images (*.jpg *.jpeg)"});
    }

    void anOpenAlbumIsReplacedOnlyAfterTheQuestion() {
        window->OnNewAlbum();
        // Forgets what making the first album may have asked, so the comparison below sees the
        // wizard's question alone.
        dialogs.confirmations.clear();
        dialogs.confirmAnswers = {false};
        // Only prepares the steps; they run later, inside OnNewAlbumWizard. The inner lambda
        // copies both pointers because finishWith has returned by then.
        auto finishWith = [](const char* album, const char* section) {
            pm::test::WhenModal<NewAlbumWizardDialog>([album, section](NewAlbumWizardDialog* w) {
                QTest::keyClicks(Child<QLineEdit>(w, "eAlbumName"), album);
                Child<QPushButton>(w, "btnNext")->click();
                Child<QPushButton>(w, "btnNext")->click();
                QTest::keyClicks(Child<QLineEdit>(w, "eSectionName"), section);
                Child<QPushButton>(w, "btnNext")->click();
                Child<QPushButton>(w, "btnNext")->click();
                Child<QPushButton>(w, "btnFinish")->click();
            });
        };
        finishWith("Kept", "One");
        window->OnNewAlbumWizard();
        QCOMPARE(dialogs.confirmations, std::vector<std::string>{pm::kDropChangesQuestion});
        // The open album has no section while the wizard's would have had "One", so an empty list
        // shows that the answer "No" kept the old one.
        QVERIFY(window->Editor().EditedAlbum().sections.empty());  // the open album stayed
        finishWith("Made", "Two");
        window->OnNewAlbumWizard();  // the answers ran out: "Yes"
        QCOMPARE(window->Editor().EditedAlbum().sections.size(), std::size_t{1});
        QCOMPARE(window->Editor().EditedAlbum().title, std::string("Made"));
        QVERIFY(dialogs.messages.empty());
    }
};

PM_WINDOW_TEST_MAIN(NewAlbumWizardTest)

#include "new_album_wizard_test.moc"
