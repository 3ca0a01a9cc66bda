// The new-album wizard: its pages and counter from the keyboard, the pictures of files and
// of a folder, the theme page with its preview, and the album that "&Finish" makes, or
// nothing after "&Close".
#include <QAction>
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
#include "support_environment.h"
#include "support_main_window.h"
#include "support_modal.h"

namespace fs = std::filesystem;
using namespace pm::builder;
using pm::test::Child;

class NewAlbumWizardTest : public QObject, pm::test::MainWindowFixture {
    Q_OBJECT
    fs::path folder;

    static int Page(NewAlbumWizardDialog* w) { return Child<QStackedWidget>(w, "pcWizard")->currentIndex() + 1; }
    static QString Counter(NewAlbumWizardDialog* w) { return Child<QLabel>(w, "lPageCounter")->text(); }

private slots:
    void initTestCase() {
        folder = pm::test::Environment().Root() / "wizard-photos";
        for (const char* name : {"b.jpg", "a.jpg", "sub/c.jpg"}) {
            fs::create_directories((folder / name).parent_path());
            pm::test::WriteJpeg(folder / name, 40, 30, 0x446688);
        }
    }
    void init() { QVERIFY(OpenMainWindow({1000, 700})); }
    void cleanup() { CloseMainWindow(); }

    void thePagesFollowTheCounterThereAndBack() {
        QList<int> pages;
        QStringList counters;
        bool nextOffAtStart = false, backOffAtStart = false, nextOffWhenEmptied = false;
        pm::test::WhenModal<NewAlbumWizardDialog>([&](NewAlbumWizardDialog* w) {
            auto* next = Child<QPushButton>(w, "btnNext");
            auto* back = Child<QPushButton>(w, "btnBack");
            nextOffAtStart = !next->isEnabled();
            backOffAtStart = !back->isEnabled();
            counters << Counter(w);
            QTest::keyClicks(Child<QLineEdit>(w, "eAlbumName"), "X");
            QTest::keyClick(Child<QLineEdit>(w, "eAlbumName"), Qt::Key_Backspace);
            nextOffWhenEmptied = !next->isEnabled();
            QTest::keyClicks(Child<QLineEdit>(w, "eAlbumName"), "Trips");
            for (int i = 0; i < 5; ++i) {
                next->click();
                pages << Page(w);
                counters << Counter(w);
            }
            QVERIFY(!next->isEnabled());  // counter 6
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
        QCOMPARE(counters[5], QStringLiteral("Page 6 of 6"));
        QCOMPARE(counters.last(), QStringLiteral("Page 1 of 6"));
        QVERIFY(!window->Editor().HasAlbum());  // "&Close" made nothing
    }

    void finishMakesTheAlbumFromTheAnswers() {
        const std::string single = (folder / "sub" / "c.jpg").string();
        dialogs.pictures = {single};
        dialogs.folder = folder.string() + "/";
        int themeRow = -1;
        bool finishOffBeforeThemePage = true, sectionNameFocused = false;
        pm::test::WhenModal<NewAlbumWizardDialog>([&](NewAlbumWizardDialog* w) {
            auto* finish = Child<QPushButton>(w, "btnFinish");
            QTest::keyClicks(Child<QLineEdit>(w, "eAlbumName"), "Our Trips");
            QTest::keyClick(Child<QLineEdit>(w, "eAlbumName"), Qt::Key_Return);  // Enter goes on
            QCOMPARE(Page(w), 2);
            Child<QRadioButton>(w, "rbMoreSections")->click();
            Child<QPushButton>(w, "btnNext")->click();
            sectionNameFocused = w->focusWidget() == Child<QLineEdit>(w, "eSectionName");
            QTest::keyClicks(Child<QLineEdit>(w, "eSectionName"), "Rome 2!");  // only letters and digits
            QCOMPARE(Child<QLineEdit>(w, "eSectionName")->text(), QStringLiteral("Rome2"));
            Child<QPushButton>(w, "btnNext")->click();
            finishOffBeforeThemePage = finish->isEnabled();
            Child<QPushButton>(w, "btnSelectFiles")->click();
            Child<QPushButton>(w, "btnSelectFolder")->click();
            auto* images = Child<QListWidget>(w, "lbImages");
            QCOMPARE(images->count(), 3);
            QCOMPARE(images->item(0)->text(), QStringLiteral("c.jpg"));  // names shown, paths kept
            QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), *w, "new_album_wizard_pictures.png"));
            Child<QPushButton>(w, "btnNext")->click();
            auto* themes = Child<QListWidget>(w, "lbThemes");
            QVERIFY(themes->count() >= 2);
            themes->setCurrentRow(1);
            themeRow = 1;
            QVERIFY(finish->isEnabled());
            QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), *w, "new_album_wizard_theme.png"));
            QTest::keyClick(themes, Qt::Key_Return);  // Enter finishes on the theme page
        });
        Child<QAction>(window.get(), "miNewAlbumWizard")->trigger();
        QVERIFY(!finishOffBeforeThemePage);
        QVERIFY(sectionNameFocused);
        const pm::Album& album = window->Editor().EditedAlbum();
        QVERIFY(window->Editor().HasAlbum());
        QCOMPARE(album.title, std::string("Our Trips"));
        QCOMPARE(album.sections.size(), std::size_t{1});
        QCOMPARE(album.sections[0].name, std::string("Rome2"));
        QCOMPARE(album.sections[0].pictures,
                 (std::vector<std::string>{single, (folder / "a.jpg").string(), (folder / "b.jpg").string()}));
        QCOMPARE(album.sections[0].themeName, window->Themes().ThemeAt(themeRow).name);
        QCOMPARE(Child<QListWidget>(window.get(), "lbPictureList")->count(), 3);
        QCOMPARE(Child<QTreeWidget>(window.get(), "tvAlbum")->topLevelItem(0)->child(0)->text(0),
                 QStringLiteral("Rome2"));
        // "2 or more sections": the hint about Add Section.
        QCOMPARE(dialogs.messages.size(), std::size_t{1});
        QVERIFY(dialogs.messages[0].find("Add Section") != std::string::npos);
    }

    void anOpenAlbumIsReplacedOnlyAfterTheQuestion() {
        window->OnNewAlbum();
        dialogs.confirmations.clear();
        dialogs.confirmAnswers = {false};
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
        QCOMPARE(dialogs.confirmations, std::vector<std::string>{"Are you sure?"});
        QVERIFY(window->Editor().EditedAlbum().sections.empty());  // the open album stayed
        finishWith("Made", "Two");
        window->OnNewAlbumWizard();  // the answers ran out: "Yes"
        QCOMPARE(window->Editor().EditedAlbum().sections.size(), std::size_t{1});
        QCOMPARE(window->Editor().EditedAlbum().title, std::string("Made"));
        QVERIFY(dialogs.messages.empty());  // one section: no hint
    }
};

PM_WINDOW_TEST_MAIN(NewAlbumWizardTest)

#include "new_album_wizard_test.moc"
