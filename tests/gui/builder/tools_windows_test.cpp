// The Tools and Help windows of the album builder: which menu entries are on in which
// state, the rename wizard with its renaming, the e-mail link, and the update check
// against a web server on loopback, which the window waits for without freezing.
#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>

#include "builder/main_window.h"
#include "builder/rename_wizard.h"
#include "builder/version_check_window.h"
#include "support/http_test_server.h"
#include "support/temp_folder.h"
#include "support_album.h"
#include "support_environment.h"
#include "support_modal.h"

namespace fs = std::filesystem;
using namespace pm::builder;
using pm::test::Child;

class ToolsWindowsTest : public QObject {
    Q_OBJECT

    pm::test::ScriptedDialogs dialogs;
    pm::test::RecordingDesktop desktop;
    std::unique_ptr<MainWindow> window;

    bool On(const char* action) { return Child<QAction>(window.get(), action)->isEnabled(); }

private slots:
    void init() {
        dialogs = {};
        window = std::make_unique<MainWindow>();
        window->SetDialogs(&dialogs);
        window->SetDesktopOpener(&desktop);
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() {
        window.reset();
        unsetenv("PELMORA_WEBSITE");
    }

    void theMenuEntriesFollowTheStateTable() {
        const fs::path photo = pm::test::Environment().Root() / "state-photo.jpg";
        pm::test::WriteJpeg(photo, 40, 30, 0x336699);
        struct Row {
            const char* state;
            bool wizard, settings, browser, rename, email, website, version, about;
        };
        auto check = [this](const Row& row) {
            const std::pair<const char*, bool> entries[] = {
                {"miNewAlbumWizard", row.wizard}, {"miSettings", row.settings}, {"miPictureBrowser", row.browser},
                {"miRename", row.rename},         {"miEmail", row.email},       {"miWebsite", row.website},
                {"miCheckVersion", row.version},  {"miAbout", row.about}};
            for (const auto& [name, on] : entries)
                QVERIFY2(On(name) == on, qPrintable(QString("%1 in %2").arg(name, row.state)));
        };
        check({"no album", true, true, false, false, false, true, true, true});
        pm::test::StartAlbumWithSection(*window, dialogs, "Summer", {photo.string()});
        check({"a section", true, true, true, true, true, true, true, true});
        window->OnTreeNodeClicked(-1);
        check({"the root", true, true, false, true, true, true, true, true});
        window->OnCloseAlbum();
        check({"closed", true, true, false, false, false, true, true, true});
    }

    void renameGivesTheSectionsPicturesNewNamesAndKeepsAPhotoInTheWay() {
        const fs::path folder = pm::test::Environment().Root() / "rename-photos";
        fs::remove_all(folder);
        const fs::path x = folder / "x.jpg", y = folder / "y.jpeg", taken = folder / "Trip_00.jpg";
        pm::test::WriteJpeg(x, 40, 30, 0x112233);
        pm::test::WriteJpeg(y, 40, 30, 0x445566);
        pm::test::WriteJpeg(taken, 40, 30, 0x778899);  // another photo already called Trip_00.jpg
        const std::string xBytes = pm::test::ReadText(x), takenBytes = pm::test::ReadText(taken);
        pm::test::StartAlbumWithSection(*window, dialogs, "Summer", {x.string(), y.string()});
        QString example, stemProblem;
        bool okForSlash = true;
        pm::test::WhenModal<RenameWizard>([&](RenameWizard* wizard) {
            auto* stem = Child<QLineEdit>(wizard, "eStem");
            auto* ok = Child<QPushButton>(wizard, "btnOK");
            QCOMPARE(stem->text(), QStringLiteral("Summer"));  // the section's name
            QVERIFY(Child<QRadioButton>(wizard, "rbDigits2")->isChecked());
            QTest::keyClick(stem, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(stem, "a/b");
            okForSlash = ok->isEnabled();
            stemProblem = Child<QLabel>(wizard, "lStemProblem")->text();
            QTest::keyClick(stem, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(stem, Qt::Key_Delete);
            QVERIFY(!ok->isEnabled());  // no stem, no OK
            QTest::keyClicks(stem, "Trip");
            Child<QRadioButton>(wizard, "rbDigits3")->click();
            example = Child<QLabel>(wizard, "lExample")->text();
            Child<QRadioButton>(wizard, "rbDigits2")->click();
            QVERIFY(ok->isEnabled());
            QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), *wizard, "rename_wizard.png"));
            QTest::keyClick(stem, Qt::Key_Return);
        });
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QVERIFY(!okForSlash);
        QVERIFY2(stemProblem.contains("/"), qPrintable(stemProblem));
        QCOMPARE(example, QStringLiteral("Trip_019.jpg"));
        const std::vector<std::string> want = {x.string(), (folder / "Trip_01.jpg").string()};
        QCOMPARE(window->Editor().views.pictures, want);
        QCOMPARE(window->Editor().EditedAlbum().sections[0].pictures, want);
        QCOMPARE(pm::test::ReadText(x), xBytes);  // picture 0 kept its name: the new one was taken
        QCOMPARE(pm::test::ReadText(taken), takenBytes);
        QVERIFY(fs::exists(folder / "Trip_01.jpg") && !fs::exists(y));
        auto* list = Child<QListWidget>(window.get(), "lbPictureList");
        QCOMPARE(list->item(1)->text().toStdString(), want[1]);
        QVERIFY(window->Editor().EditedAlbum().modified);
        // Cancelling changes nothing.
        pm::test::WhenModal<RenameWizard>([](RenameWizard* wizard) { QTest::keyClick(wizard, Qt::Key_Escape); });
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(window->Editor().views.pictures, want);
    }

    void theEmailCommandOpensTheMailLink() {
        Child<QAction>(window.get(), "miEmail")->trigger();
        QVERIFY(desktop.opened.empty());  // off without an album
        window->OnNewAlbum();
        Child<QAction>(window.get(), "miEmail")->trigger();
        QCOMPARE(desktop.opened,
                 std::vector<std::string>{"mailto:someone@example.com?subject=My online web album&body="});
    }

    void theUpdateCheckShowsTheAnswerOfTheSite() {
        pm::test::HttpTestServer server;
        pm::test::WriteTextFile(server.Root() / "versions" / "pelmora.dat", "September 22nd 2005\r\nv1.30 beta\r\n");
        setenv("PELMORA_WEBSITE", server.Address().c_str(), 1);
        QString result, latest, installed;
        pm::test::WhenModal<VersionCheckWindow>([&](VersionCheckWindow* check) {
            QTRY_VERIFY(!check->Waiting());
            result = Child<QLabel>(check, "lResult")->text();
            latest = Child<QLabel>(check, "lLatestVersion")->text();
            installed = Child<QLabel>(check, "lInstalledDate")->text();
            QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), *check, "version_check.png"));
            QTest::mouseClick(Child<QPushButton>(check, "btnClose"), Qt::LeftButton);
        });
        Child<QAction>(window.get(), "miCheckVersion")->trigger();
        QCOMPARE(result, QStringLiteral("No new version is available!"));
        QCOMPARE(latest, QStringLiteral("v1.30 beta"));
        QCOMPARE(installed, QStringLiteral("September 22nd 2005"));
        // A file of one line: the failure.
        pm::test::WriteTextFile(server.Root() / "versions" / "pelmora.dat", "September 22nd 2005\r\n");
        pm::test::WhenModal<VersionCheckWindow>([&](VersionCheckWindow* check) {
            QTRY_VERIFY(!check->Waiting());
            result = Child<QLabel>(check, "lResult")->text();
            latest = Child<QLabel>(check, "lLatestDate")->text();
            check->reject();
        });
        Child<QAction>(window.get(), "miCheckVersion")->trigger();
        QCOMPARE(result, QStringLiteral("Unable to connect to 127.0.0.1!"));
        QCOMPARE(latest, QStringLiteral("Error"));
    }

    void theWindowAnswersWhileTheSiteIsSilentAndCloseDropsTheAnswer() {
        pm::test::HttpTestServer silent(pm::test::HttpTestServer::Mode::Silent);
        setenv("PELMORA_WEBSITE", silent.Address().c_str(), 1);
        bool waited = false, answered = false;
        QString result;
        pm::test::WhenModal<VersionCheckWindow>([&](VersionCheckWindow* check) {
            connect(check, &VersionCheckWindow::answered, [&answered] { answered = true; });
            // The window's own thread runs: timers fire and the texts can be read.
            QTest::qWait(300);
            waited = check->Waiting();
            result = Child<QLabel>(check, "lResult")->text();
            QTest::keyClick(Child<QPushButton>(check, "btnClose"), Qt::Key_Space);
        });
        Child<QAction>(window.get(), "miCheckVersion")->trigger();
        QVERIFY(waited);
        QCOMPARE(result, QStringLiteral("...."));
        QCoreApplication::processEvents();
        QVERIFY(!answered);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

PM_WINDOW_TEST_MAIN(ToolsWindowsTest)

#include "tools_windows_test.moc"
