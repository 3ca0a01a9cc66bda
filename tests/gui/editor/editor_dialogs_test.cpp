// The theme editor's small windows: the Load and Save As dialogs, the help window and the
// about box.
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "about_box.h"
#include "editor_gui_support.h"
#include "gui/browser_view.h"
#include "gui/help_window.h"
#include "load_theme_dialog.h"
#include "main_window.h"
#include "picture_file_dialog.h"
#include "save_theme_dialog.h"
#include "support/shipped_app_folder.h"

using pm::editor::AboutBox;
using pm::editor::LoadThemeDialog;
using pm::editor::SaveThemeDialog;
using pm::gui::HelpWindow;

namespace {

// Runs work once the modal dialog of this type is up, then lets exec() return.
template <typename Dialog>
void WhenShown(const std::function<void(Dialog*)>& work) {
    // Must be called before exec(): the timer fires only once an event loop runs, which is then
    // the dialog's own. The work is copied into the timer's callback because this function has
    // returned by that time. Dialogs that are built but not shown are passed over by the
    // visibility check.
    QTimer::singleShot(0, [work] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) {
                work(dialog);
                return;
            }
        QFAIL("the dialog did not open");
    });
}

QString Artefacts() {
    // The folder for the pictures comes from the environment, or is the temporary folder when the
    // variable is not set. It is created with its parents, and one that already exists is no
    // error.
    const QString folder = qEnvironmentVariable("PELMORA_ARTEFACT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

// Drives each dialog through its real controls, found by object name. A modal dialog blocks its
// caller, so its test first queues the clicks with WhenShown and then calls Ask, exec or the
// chooser, whose answer it compares. Windows that are not modal are built directly and read, or
// waited for with the QTRY macros.
class EditorDialogsTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that a test can drop it early, as the one for the shipped help pages
    // does.
    std::unique_ptr<pm::test::EditorTestApp> app_;

private slots:
    // Qt Test calls init and cleanup around every row of a data-driven test as well, so no row
    // sees folders left by the one before.
    void init() { app_ = std::make_unique<pm::test::EditorTestApp>(); }
    void cleanup() { app_.reset(); }

    void loadDialogListsTheNamesWithTheFirstSelected() {
        LoadThemeDialog dialog({"Autumn Leaves", "Blue Water", "Coral"});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Load a Pelmora Theme"));
        auto* list = dialog.findChild<QComboBox*>("cbTheme");
        QVERIFY(list);
        QVERIFY(!list->isEditable());
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(dialog.size(), QSize(375, 90));
    }

    // The answer is the position in the list given to Ask, counted from 0. The cancel row picks
    // the third theme first, so it shows that a choice made before Cancel is dropped and -1 comes
    // back instead of 2.
    void loadDialogAnswers_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("pick");
        QTest::addColumn<int>("answer");
        QTest::newRow("ok on the first") << "bOK" << 0 << 0;
        QTest::newRow("ok on the third") << "bOK" << 2 << 2;
        QTest::newRow("cancel") << "bCancel" << 2 << -1;
    }
    void loadDialogAnswers() {
        QFETCH(QString, button);
        QFETCH(int, pick);
        QFETCH(int, answer);
        // Queued before Ask, which does not return until one of the buttons has closed the dialog.
        WhenShown<LoadThemeDialog>([button, pick](LoadThemeDialog* dialog) {
            dialog->findChild<QComboBox*>("cbTheme")->setCurrentIndex(pick);
            dialog->findChild<QPushButton*>(button)->click();
        });
        QCOMPARE(LoadThemeDialog::Ask(nullptr, {"Autumn Leaves", "Blue Water", "Coral"}), answer);
    }

    // With no entry there is nothing to select, so even OK gives -1, the same answer as Cancel. A
    // caller therefore needs just one check before it uses the answer as an index.
    void loadDialogOnAnEmptyCatalogueAnswersMinusOne() {
        WhenShown<LoadThemeDialog>([](LoadThemeDialog* dialog) { dialog->findChild<QPushButton*>("bOK")->click(); });
        QCOMPARE(LoadThemeDialog::Ask(nullptr, {}), -1);
    }

    // The two results are separate: a missing text disables Save without any message, while a
    // simple name that cannot be a folder name disables Save and also shows the problem.
    void saveIsEnabledOnlyForThreeFieldsAndAFolderName_data() {
        QTest::addColumn<QString>("simpleName");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("author");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("problemShown");
        QTest::newRow("all three") << "Sky"
                                   << "Blue Sky"
                                   << "Ann" << true << false;
        QTest::newRow("no author") << "Sky"
                                   << "Blue Sky"
                                   << "" << false << false;
        QTest::newRow("no description") << "Sky"
                                        << ""
                                        << "Ann" << false << false;
        QTest::newRow("no simple name") << ""
                                        << "Blue Sky"
                                        << "Ann" << false << false;
        // "." and ".." are refused only as whole names; the ".hidden" row below shows that a
        // leading dot alone is accepted.
        QTest::newRow("dot") << "."
                             << "Blue Sky"
                             << "Ann" << false << true;
        QTest::newRow("dot dot") << ".."
                                 << "Blue Sky"
                                 << "Ann" << false << true;
        QTest::newRow("slash") << "a/b"
                               << "Blue Sky"
                               << "Ann" << false << true;
        QTest::newRow("backslash") << "a\\b"
                                   << "Blue Sky"
                                   << "Ann" << false << true;
        QTest::newRow("colon") << "a:b"
                               << "Blue Sky"
                               << "Ann" << false << true;
        QTest::newRow("star") << "a*"
                              << "Blue Sky"
                              << "Ann" << false << true;
        QTest::newRow("leading dot") << ".hidden"
                                     << "Blue Sky"
                                     << "Ann" << true << false;
        // A colon is refused in a new name, as in "a:b", but this name matches a folder that the
        // test creates, so it is accepted. "Dune: Grey" has the same form and no folder, so it is
        // refused.
        QTest::newRow("a folder already there") << "Dune: Gold"
                                                << "Blue Sky"
                                                << "Ann" << true << false;
        QTest::newRow("a new folder like it") << "Dune: Grey"
                                              << "Blue Sky"
                                              << "Ann" << false << true;
    }
    void saveIsEnabledOnlyForThreeFieldsAndAFolderName() {
        QFETCH(QString, simpleName);
        QFETCH(QString, description);
        QFETCH(QString, author);
        QFETCH(bool, enabled);
        QFETCH(bool, problemShown);
        // A theme folder made by hand, with a name the rule for new folders refuses.
        std::filesystem::create_directory(app_->Themes() / "Dune: Gold");
        // Built after the folder is made, so the existing name is there to be found however early
        // the dialog looks for it.
        SaveThemeDialog dialog;
        auto* save = dialog.findChild<QPushButton*>("bSave");
        // All fields are still empty, so Save has to start out disabled.
        QVERIFY(!save->isEnabled());
        // Typed one character at a time, as a person would.
        QTest::keyClicks(dialog.findChild<QLineEdit*>("eSimpleName"), simpleName);
        // By now the simple name has passed through all its shorter forms. For "Dune: Gold" these
        // include "Dune: Gol", which has a colon and matches no folder, so a message shown on the
        // way must be gone again at the end.
        QTest::keyClicks(dialog.findChild<QLineEdit*>("eDescription"), description);
        QTest::keyClicks(dialog.findChild<QLineEdit*>("eAuthor"), author);
        QCOMPARE(save->isEnabled(), enabled);
        QCOMPARE(!dialog.findChild<QLabel*>("lProblem")->text().isEmpty(), problemShown);
    }

    // Ask has no separate sign for Cancel: it answers with three empty texts. That cannot be
    // confused with a real answer, because Save stays disabled while a field is empty.
    void saveDialogAnswersTheThreeTextsOrNothing() {
        WhenShown<SaveThemeDialog>([](SaveThemeDialog* dialog) {
            dialog->findChild<QLineEdit*>("eSimpleName")->setText("Sky");
            dialog->findChild<QLineEdit*>("eDescription")->setText("Blue Sky");
            dialog->findChild<QLineEdit*>("eAuthor")->setText("Ann");
            dialog->findChild<QPushButton*>("bSave")->click();
        });
        const pm::SaveAsAnswer saved = SaveThemeDialog::Ask(nullptr);
        QCOMPARE(saved.simpleName, std::string("Sky"));
        QCOMPARE(saved.description, std::string("Blue Sky"));
        QCOMPARE(saved.author, std::string("Ann"));

        WhenShown<SaveThemeDialog>([](SaveThemeDialog* dialog) {
            // One field is filled before Cancel, so an answer that still held typed text would be
            // noticed.
            dialog->findChild<QLineEdit*>("eSimpleName")->setText("Sky");
            dialog->findChild<QPushButton*>("bCancel")->click();
        });
        const pm::SaveAsAnswer cancelled = SaveThemeDialog::Ask(nullptr);
        QVERIFY(cancelled.simpleName.empty() && cancelled.description.empty() && cancelled.author.empty());
    }

    void saveDialogFieldsAreNamed() {
        SaveThemeDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Save Theme As"));
        QCOMPARE(dialog.size(), QSize(345, 150));
        const char* names[][2] = {
            {"eSimpleName", "Simple name"}, {"eDescription", "Description"}, {"eAuthor", "Author"}};
        for (const auto& name : names) {
            QWidget* field = dialog.findChild<QLineEdit*>(name[0]);
            // Asks the accessibility interface, as a screen reader would, so a field that has only
            // its object name does not pass.
            QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name),
                     QString::fromLatin1(name[1]));
        }
    }

    // Follows one trip through the help: the index, the Layout page, back to the index, then
    // close. Pages load asynchronously and the window takes its title from them, so each step
    // waits for the title before the next one starts.
    void helpWindowShowsTheIndexAndFollowsThePageList() {
        HelpWindow* help = pm::gui::ShowHelp(pm::editor::EditorHelpBook(), {});
        // Becomes null when the window is destroyed, which the plain pointer cannot show.
        QPointer<HelpWindow> alive(help);
        QCOMPARE(help->windowTitle(), QStringLiteral("x"));
        QTRY_COMPARE_WITH_TIMEOUT(help->windowTitle(), QStringLiteral("Theme Editor Help"), 15000);
        QComboBox* pageList = pm::test::Child<QComboBox>(help, "cbNavigate");
        QCOMPARE(pageList->itemText(0), QStringLiteral("-- Navigate --"));
        QStringList items;
        for (int i = 0; i < pageList->count(); ++i) items << pageList->itemText(i);
        QCOMPARE(items, (QStringList{"-- Navigate --", "Overview", "Main", "Layout", "Pelmora Home"}));
        auto* back = help->findChild<QToolButton*>("back");
        // The index is the first page, so there is nothing to go back to yet.
        QVERIFY(!back->isEnabled());

        pageList->setCurrentIndex(3);
        // Qt emits activated only when a person picks an entry, not for setCurrentIndex, so the
        // test has to emit it itself. Entry 3 is "Layout", as entry 0 is the "-- Navigate --"
        // prompt.
        emit pageList->activated(3);
        QTRY_COMPARE_WITH_TIMEOUT(help->windowTitle(), QStringLiteral("Layout"), 15000);
        // Waited for separately, because the button's state may follow later than the title.
        QTRY_VERIFY_WITH_TIMEOUT(back->isEnabled(), 15000);
        back->click();
        QTRY_COMPARE_WITH_TIMEOUT(help->windowTitle(), QStringLiteral("Theme Editor Help"), 15000);
        help->findChild<QToolButton*>("close")->click();
        // The window is destroyed after the click, not necessarily during it, so events must run
        // until the pointer clears. From here on help must not be used.
        QTRY_VERIFY(alive.isNull());
    }

    // Runs the chooser twice: the first run accepts a picture and must return its path, the second
    // is rejected and must return no value, not an empty path.
    void pictureChooserStartsInTexturesAndPreviewsTheSelection() {
        const QString textures = QString::fromStdString((app_->Path() / "textures").string());
        const QString stone = QString::fromStdString(app_->Texture().string());
        bool previewed = false;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            // Canonical paths resolve symbolic links, so a temporary folder reached through a link
            // still compares equal.
            QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(textures).canonicalPath());
            QVERIFY(dialog->nameFilters().join(";").contains(QStringLiteral("JPEG Image File (*.jpg)")));
            auto* preview = dialog->findChild<QLabel*>("iPreview");
            QVERIFY(preview);
            dialog->selectFile(stone);
            // Emitted by hand so that the preview does not depend on whether selectFile reports
            // the change. The pixmap is read on the next line, so the preview must be filled
            // within this call.
            emit dialog->currentChanged(stone);
            previewed = !preview->pixmap().isNull();
            QVERIFY(dialog->grab().save(Artefacts() + "/pelmedit-choose-picture.png"));
            // QFileDialog makes accept() protected, while QDialog has it public. The call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        const std::optional<QString> chosen = pm::editor::ChooseJpegPicture(nullptr, textures);
        // The flag was set inside the modal call above, which has returned by now; it also proves
        // that the queued work got as far as the preview.
        QVERIFY(previewed);
        QVERIFY(chosen.has_value());
        QCOMPARE(QFileInfo(*chosen).canonicalFilePath(), QFileInfo(stone).canonicalFilePath());

        WhenShown<QFileDialog>([](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        QVERIFY(!pm::editor::ChooseJpegPicture(nullptr, textures).has_value());
    }

    void helpWindowOpensEveryShippedPage() {
        // The test folder made by init is given up before the variable is pointed at the shipped
        // one. Cleanup later resets an empty pointer, which does nothing.
        app_.reset();
        qputenv("PELMORA_APP_DIR", QByteArray::fromStdString(pm::test::ShippedAppDir().string()));
        QPointer<HelpWindow> help = pm::gui::ShowHelp(pm::editor::EditorHelpBook(), {});
        QVERIFY(QTest::qWaitForWindowExposed(help.data()));
        QComboBox* pageList = pm::test::Child<QComboBox>(help, "cbNavigate");
        QTRY_COMPARE_WITH_TIMEOUT(help->windowTitle(), QStringLiteral("Theme Editor Index"), 15000);
        // In the order of the page list without its prompt: entry 1 belongs to titles[0], entry 4
        // to titles[3].
        const QString titles[] = {"Theme Editor Overview", "Theme Editor Index", "Theme Editor Layout", "Pelmora Help"};
        // Starts at 1 to skip the prompt. No two pages visited in a row share a title: Index,
        // Overview, Index, Layout, Pelmora Help. A wait therefore cannot succeed on the page that
        // was open before.
        for (int item = 1; item <= 4; ++item) {
            pageList->setCurrentIndex(item);
            emit pageList->activated(item);
            QTRY_COMPARE_WITH_TIMEOUT(help->windowTitle(), titles[item - 1], 15000);
        }
        help->GoHome();
        QTRY_COMPARE_WITH_TIMEOUT(help->windowTitle(), QStringLiteral("Theme Editor Index"), 15000);
        QTest::qWait(500);  // lets the page reach the screen for the picture
        // Under X11 the picture is taken from the screen itself, so the page must already be
        // painted there; on other platforms the widget renders itself into the pixmap.
        QPixmap shot = QGuiApplication::platformName() == QLatin1String("xcb")
                           ? help->screen()->grabWindow(help->winId())
                           : help->grab();
        QVERIFY(shot.save(Artefacts() + "/pelmedit-help.png"));
        help->close();
        // The window deletes itself after closing, and the QPointer turns null only once events
        // have run.
        QTRY_VERIFY(help.isNull());
        qunsetenv("PELMORA_APP_DIR");
    }

    void aboutBoxShowsTheVersionAndCloses() {
        AboutBox about;
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(about.size(), QSize(515, 234));
        QCOMPARE(about.findChild<QLabel*>("lVersion")->text(), QStringLiteral("v1.2 beta"));
        QCOMPARE(about.findChild<QLabel*>("lThemeEditor")->text(), QStringLiteral("theme editor"));
        QVERIFY(about.findChild<QLabel*>("lWebSite")->text().contains(QStringLiteral("http://")));
        // Queued before exec() blocks; the box counts closing by this button as Accepted, not
        // Rejected.
        WhenShown<AboutBox>([](AboutBox* box) { box->findChild<QPushButton*>("bClose")->click(); });
        QCOMPARE(about.exec(), int(QDialog::Accepted));
    }

    void screenshotsOfTheDialogs() {
        const QString folder = Artefacts();
        SaveThemeDialog save;
        // The slash makes this name invalid on purpose, so the picture shows the dialog with its
        // problem message.
        save.findChild<QLineEdit*>("eSimpleName")->setText("my/theme");
        save.findChild<QLineEdit*>("eDescription")->setText("My Theme");
        save.findChild<QLineEdit*>("eAuthor")->setText("Ann");
        LoadThemeDialog load({"Autumn Leaves", "Blue Water", "Coral"});
        AboutBox about;
        const std::pair<QWidget*, const char*> shots[] = {
            {&save, "pelmedit-save-as.png"}, {&load, "pelmedit-load.png"}, {&about, "pelmedit-about.png"}};
        // One window at a time: each is shown, waited for until it is exposed, saved and hidden
        // before the next, so they do not cover one another.
        for (const auto& [window, name] : shots) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY(window->grab().save(folder + "/" + name));
            window->hide();
        }
    }
};

PM_WINDOW_TEST_MAIN(EditorDialogsTest)
#include "editor_dialogs_test.moc"
