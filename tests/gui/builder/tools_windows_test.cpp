// The Tools and Help windows of the album builder: which menu entries are on in which
// state, the rename wizard with its renaming, which runs while the window answers and
// stops half way on Cancel or an error, the e-mail link, and the update check against a
// web server on loopback, which the window waits for without freezing.
#include <QAccessible>
#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <semaphore>
#include <set>

#include "builder/main_window.h"
#include "builder/progress_window.h"
#include "builder/rename_wizard.h"
#include "builder/version_check_window.h"
#include "platform/error.h"
#include "platform/rename_no_replace.h"
#include "support/http_test_server.h"
#include "support/temp_folder.h"
#include "support_album.h"
#include "support_environment.h"
#include "support_main_window.h"
#include "support_modal.h"

namespace fs = std::filesystem;
using namespace pm::builder;
using pm::test::Child;

// Drives the album builder's rename, e-mail and update-check commands through their menu actions
// in a real main window. QtTest runs init before and cleanup after each test, so each gets a new
// window. A test sets up a WhenModal handler first, because triggering the action returns only
// when the modal window has closed. Renaming then goes on in a worker thread, which the tests wait
// for with WaitForPublishing. HeldRenaming joins the two threads: the worker stops at a chosen
// file until a handler of the progress bar, run on the window's thread, lets it go.
class ToolsWindowsTest : public QObject, pm::test::MainWindowFixture {
    Q_OBJECT

    bool On(const char* action) { return Child<QAction>(window.get(), action)->isEnabled(); }

    // The real renaming, with the worker held before the file at hold until the window's
    // thread lets it go, and made to fail there when fail is set. Shared with the worker,
    // so that it outlives a job a failed check leaves behind.
    struct HeldRenaming {
        // An index into the renamer's calls, counted from 0; -1 matches no call, so nothing is
        // held.
        int hold = -1;
        bool fail = false;
        std::atomic<int> calls{0};
        // Starts at zero, so the worker blocks at the held file. A release that comes before the
        // worker gets there is kept, and the wait then ends at once.
        std::binary_semaphore letGo{0};
        // Set on the worker's thread and checked by the test afterwards, since a failed check
        // inside the renamer could not end the test function.
        std::atomic<bool> waitedInVain{false};
    };
    std::shared_ptr<HeldRenaming> held;

    // Call this after the window is open and before the rename is triggered. Each call makes a new
    // HeldRenaming, so counts and permits of an earlier one do not carry over.
    void HoldRenaming(int hold, bool fail) {
        held = std::make_shared<HeldRenaming>();
        held->hold = hold;
        held->fail = fail;
        window->SetFileRenamer([h = held](const fs::path& from, const fs::path& to) {
            // fetch_add gives the count before this call, so with hold 20 it is the 21st call that
            // waits, when 20 files have been dealt with.
            if (h->calls.fetch_add(1) == h->hold) {
                // A bound only so that a broken window fails the test instead of hanging it.
                if (!h->letGo.try_acquire_for(std::chrono::minutes(1))) h->waitedInVain = true;
                // Thrown before the real renaming below, so the held file keeps its old name on
                // disk.
                if (h->fail) throw pm::Error("The disk is full.");
            }
            return pm::RenameNoReplace(from, to);
        });
    }

    // count photos "pic<i>.jpg" in a fresh folder, as one section "Summer".
    std::vector<std::string> StartAlbumOfPhotos(const fs::path& folder, int count) {
        // The temporary root lasts for the whole program and a data-driven test uses the same
        // folder for each row; files left by the row before would already hold the new names.
        fs::remove_all(folder);
        std::vector<std::string> photos;
        for (int i = 0; i < count; ++i) {
            const fs::path photo = folder / ("pic" + std::to_string(i) + ".jpg");
            // Each photo gets its own shade: even 120 photos only reach 0x1020A7, so the sum
            // changes the blue part alone.
            pm::test::WriteJpeg(photo, 8, 6, 0x102030 + i);
            photos.push_back(photo.string());
        }
        StartAlbumWithSection("Summer", photos);
        return photos;
    }

    // A directory is listed in no particular order; a set lets the result be compared with the
    // expected names directly.
    static std::set<std::string> FilesIn(const fs::path& folder) {
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) files.insert(entry.path().string());
        return files;
    }

    // Types stem into the rename wizard and accepts it with Return. The text is selected first
    // because the wizard opens with the section's name filled in, and typing would otherwise add
    // to it. On return the wizard has closed, but the renaming may still be running.
    void RenameWithStem(const char* stem) {
        pm::test::WhenModal<RenameWizard>([stem](RenameWizard* wizard) {
            auto* edit = Child<QLineEdit>(wizard, "eStem");
            edit->selectAll();
            QTest::keyClicks(edit, stem);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        Child<QAction>(window.get(), "miRename")->trigger();
    }

    ProgressWindow* Progress() { return window->ProgressView(); }
    QProgressBar* ProgressBar() { return Child<QProgressBar>(Progress(), "pbPreview"); }

private slots:
    // The window is made active because the rename test presses Ctrl+R, and Qt gives shortcuts to
    // the active window.
    void init() { QVERIFY(OpenMainWindow({1000, 700}, true)); }
    void cleanup() {
        CloseMainWindow();
        // The update tests point this at a server that ends with the test function. Clearing it
        // here also covers a test that returned early on a failed check.
        unsetenv("PELMORA_WEBSITE");
    }

    void theMenuEntriesFollowTheStateTable() {
        const fs::path photo = pm::test::Environment().Root() / "state-photo.jpg";
        pm::test::WriteJpeg(photo, 40, 30, 0x336699);
        struct Row {
            const char* state;
            bool wizard, settings, browser, rename, email, website, version, about;
        };
        // A failed check inside the lambda leaves only the lambda, so the remaining states are
        // still tried and reported.
        auto check = [this](const Row& row) {
            const std::pair<const char*, bool> entries[] = {
                {"miNewAlbumWizard", row.wizard}, {"miSettings", row.settings}, {"miPictureBrowser", row.browser},
                {"miRename", row.rename},         {"miEmail", row.email},       {"miWebsite", row.website},
                {"miCheckVersion", row.version},  {"miAbout", row.about}};
            for (const auto& [name, on] : entries)
                QVERIFY2(On(name) == on, qPrintable(QString("%1 in %2").arg(name, row.state)));
        };
        check({"no album", true, true, false, false, false, true, true, true});
        StartAlbumWithSection("Summer", {photo.string()});
        check({"a section", true, true, true, true, true, true, true, true});
        // -1 is the album's root: the picture browser goes off there, while renaming stays on.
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
        // The contents are kept because names alone would not show that one photo had been written
        // over another.
        const std::string xBytes = pm::test::ReadText(x), takenBytes = pm::test::ReadText(taken);
        StartAlbumWithSection("Summer", {x.string(), y.string()});
        QString example, stemProblem, onDisk;
        bool okForSlash = true;
        pm::test::WhenModal<RenameWizard>([&](RenameWizard* wizard) {
            onDisk = Child<QLabel>(wizard, "lRenamedOnDisk")->text();
            auto* stem = Child<QLineEdit>(wizard, "eStem");
            auto* ok = Child<QPushButton>(wizard, "btnOK");
            QCOMPARE(stem->text(), QStringLiteral("Summer"));  // the section's name
            QVERIFY(Child<QRadioButton>(wizard, "rbDigits2")->isChecked());
            QTest::keyClick(stem, Qt::Key_A, Qt::ControlModifier);
            // A slash would turn the stem into a path, so the wizard has to refuse it and say why.
            QTest::keyClicks(stem, "a/b");
            okForSlash = ok->isEnabled();
            stemProblem = Child<QLabel>(wizard, "lStemProblem")->text();
            QTest::keyClick(stem, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(stem, Qt::Key_Delete);
            QVERIFY(!ok->isEnabled());  // no stem, no OK
            QTest::keyClicks(stem, "Trip");
            // Three digits are chosen only to read the example text; two are chosen again below,
            // since the expected files are numbered with two.
            Child<QRadioButton>(wizard, "rbDigits3")->click();
            example = Child<QLabel>(wizard, "lExample")->text();
            Child<QRadioButton>(wizard, "rbDigits2")->click();
            QVERIFY(ok->isEnabled());
            QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), *wizard, "rename_wizard.png"));
            QTest::keyClick(stem, Qt::Key_Return);
        });
        // Goes through the shortcut, unlike the other renames here, which trigger the menu action.
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QVERIFY(pm::test::WaitForPublishing(*window));
        QVERIFY(!okForSlash);
        QCOMPARE(onDisk, QStringLiteral("The photo files themselves are renamed on disk. Other albums that use them "
                                        "will no longer find them."));
        // Lets events still queued when the publishing ended be handled before the status bar is
        // read.
        QCoreApplication::processEvents();
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("1 of 2 pictures renamed; the others keep their names"));
        QVERIFY2(stemProblem.contains("/"), qPrintable(stemProblem));
        QCOMPARE(example, QStringLiteral("Trip_019.jpg"));
        // Numbers follow the position in the section. Picture 0 would become Trip_00.jpg, which is
        // taken, so it stays x.jpg; picture 1 still becomes Trip_01.jpg, not the next free number,
        // and its .jpeg ending becomes .jpg.
        const std::vector<std::string> want = {x.string(), (folder / "Trip_01.jpg").string()};
        // The names are held both in the view's list and in the album's section; the two must
        // agree after a rename.
        QCOMPARE(window->Editor().views.pictures, want);
        QCOMPARE(window->Editor().EditedAlbum().sections[0].pictures, want);
        QCOMPARE(pm::test::ReadText(x), xBytes);  // picture 0 kept its name: the new one was taken
        QCOMPARE(pm::test::ReadText(taken), takenBytes);
        QVERIFY(fs::exists(folder / "Trip_01.jpg") && !fs::exists(y));
        auto* list = Child<QListWidget>(window.get(), "lbPictureList");
        QCOMPARE(list->item(1)->text().toStdString(), want[1]);
        QVERIFY(window->Editor().EditedAlbum().modified);
        // Cancelling changes nothing.
        bool asked = false;
        pm::test::WhenModal<RenameWizard>([&asked](RenameWizard* wizard) {
            asked = true;
            QTest::keyClick(wizard, Qt::Key_Escape);
        });
        // From the menu: the offscreen platform may leave the hidden progress window active.
        Child<QAction>(window.get(), "miRename")->trigger();
        // Without this the unchanged list below would also pass if the wizard had never opened.
        QVERIFY(asked);
        QVERIFY(!window->Publishing());
        QCOMPARE(window->Editor().views.pictures, want);
    }

    void renamingManyPicturesRunsWhileTheWindowAnswersAndShowsEachFile() {
        // Enough pictures to need three digits: the names run from Tour_000.jpg to Tour_119.jpg
        // although the test picks no digit button.
        const int count = 120;
        const fs::path folder = pm::test::Environment().Root() / "rename-many";
        const std::vector<std::string> before = StartAlbumOfPhotos(folder, count);
        std::vector<std::string> after;
        for (int i = 0; i < count; ++i)
            after.push_back((folder / QString("Tour_%1.jpg").arg(i, 3, 10, QChar('0')).toStdString()).string());
        // Held at index 60, so files 0 to 59 have their new names when the worker stops.
        const int hold = count / 2;
        HoldRenaming(hold, false);
        // Each change of the bar is handled on the window's thread, after the status of the
        // file it counts; at the held file the worker waits for the window's answer.
        std::vector<std::pair<std::string, std::string>> shown;
        bool answeredMidway = false, commandsOff = false, grabbed = false;
        std::set<std::string> onDiskMidway;
        const QMetaObject::Connection onChange =
            connect(ProgressBar(), &QProgressBar::valueChanged, this, [&](int value) {
                // Leaves out changes outside the renaming and the bar's reset to 0, so that the
                // entries in shown match the files one to one.
                if (!window->Publishing() || value < 1) return;
                shown.emplace_back(Child<QLabel>(Progress(), "lPreviewText")->text().toStdString(),
                                   Child<QLabel>(Progress(), "lToText")->text().toStdString());
                // The 60th entry means files 0 to 59 are done, which is just when the worker comes
                // to the call with index 60.
                if (static_cast<int>(shown.size()) != hold) return;  // the bar counts the files done
                answeredMidway = true;
                commandsOff =
                    !On("miRename") && !On("miOpen") && !Child<QTreeWidget>(window.get(), "tvAlbum")->isEnabled();
                onDiskMidway = FilesIn(folder);
                grabbed = pm::test::SaveScreenshot(pm::test::Environment(), *Progress(), "progress_rename.png");
                // Released only after the folder was listed and the picture taken; earlier, the
                // worker would be renaming files during the listing.
                held->letGo.release();
            });
        // The handler holds references to local variables while the progress bar lives on until
        // cleanup. Declared after those variables, the guard disconnects before they are
        // destroyed, also on an early return.
        const auto disconnectAtEnd = qScopeGuard([onChange] { disconnect(onChange); });
        RenameWithStem("Tour");
        // The message may be evaluated even when the check passes, and back() on an empty vector
        // is undefined, hence the test for empty inside it.
        QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : dialogs.messages.back().c_str());
        QVERIFY(window->Publishing());  // the command is back while the files are being renamed
        QVERIFY(!On("miRename"));
        QVERIFY(pm::test::WaitForPublishing(*window));
        QVERIFY(!held->waitedInVain);
        QVERIFY(answeredMidway);
        QVERIFY(commandsOff);
        QVERIFY(grabbed);
        // Half way the first files have their new names and the rest their old ones.
        std::set<std::string> midway(after.begin(), after.begin() + hold);
        // The old names start with the held file itself, index 60, which the worker has not
        // renamed yet.
        midway.insert(before.begin() + hold, before.end());
        QVERIFY(onDiskMidway == midway);
        // Every file passed the window, in order, with its old and its new name.
        QCOMPARE(static_cast<int>(shown.size()), count - 1);  // the last step fills the bar no further
        for (int i = 0; i < count - 1; ++i)
            QCOMPARE(shown[static_cast<std::size_t>(i)],
                     std::make_pair(before[static_cast<std::size_t>(i)], after[static_cast<std::size_t>(i)]));
        QCOMPARE(Progress()->windowTitle(), QStringLiteral("Renaming Files"));
        QVERIFY(!Progress()->isVisible());
        QCOMPARE(window->Editor().EditedAlbum().sections[0].pictures, after);
        QCOMPARE(window->Editor().views.pictures, after);
        // Comparing the whole folder also shows that no old name and no stray file is left.
        QVERIFY(FilesIn(folder) == std::set<std::string>(after.begin(), after.end()));
        QCOMPARE(Child<QListWidget>(window.get(), "lbPictureList")->item(count - 1)->text().toStdString(),
                 after.back());
        QVERIFY(On("miRename"));
        QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : dialogs.messages.back().c_str());
    }

    void aRenameStoppedHalfWayListsTheFilesAsTheyAreOnDisk_data() {
        QTest::addColumn<bool>("fail");
        QTest::addColumn<int>("renamed");                // of 40, held at file 20
        QTest::newRow("Cancel pressed") << false << 21;  // the held file is done, the next not begun
        // The error comes before file 20 is renamed, so only files 0 to 19 have new names, one
        // fewer than with Cancel.
        QTest::newRow("an error") << true << 20;
    }
    void aRenameStoppedHalfWayListsTheFilesAsTheyAreOnDisk() {
        QFETCH(bool, fail);
        QFETCH(int, renamed);
        const int count = 40, hold = 20;
        const fs::path folder = pm::test::Environment().Root() / "rename-stopped";
        const std::vector<std::string> before = StartAlbumOfPhotos(folder, count);
        // Cleared so that the check for modified at the end can only be met by the rename.
        window->Editor().EditedAlbum().modified = false;
        HoldRenaming(hold, fail);
        bool pressed = false;
        int done = 0;
        const QMetaObject::Connection onChange =
            connect(ProgressBar(), &QProgressBar::valueChanged, this, [&](int value) {
                // done goes up only when the first two conditions let the change through; at the
                // 20th the worker is at, or about to reach, the held file.
                if (!window->Publishing() || value < 1 || ++done != hold) return;  // the bar counts the files done
                if (!fail) {
                    QTest::mouseClick(Child<QPushButton>(Progress(), "btCancel"), Qt::LeftButton);
                    pressed = true;
                }
                // Must follow the click on Cancel: a worker let go first could start on file 21
                // before the request to stop arrived.
                held->letGo.release();
            });
        const auto disconnectAtEnd = qScopeGuard([onChange] { disconnect(onChange); });
        RenameWithStem("Trip");
        QVERIFY(pm::test::WaitForPublishing(*window));
        QVERIFY(!held->waitedInVain);
        QCOMPARE(pressed, !fail);
        std::vector<std::string> want = before;
        // Two-digit numbers put together by hand: 7 gives Trip_07.jpg and 20 gives Trip_20.jpg.
        for (int i = 0; i < renamed; ++i)
            want[static_cast<std::size_t>(i)] =
                (folder / ("Trip_" + std::to_string(i / 10) + std::to_string(i % 10) + ".jpg")).string();
        QCOMPARE(window->Editor().EditedAlbum().sections[0].pictures, want);
        QCOMPARE(window->Editor().views.pictures, want);
        QVERIFY(FilesIn(folder) == std::set<std::string>(want.begin(), want.end()));
        auto* list = Child<QListWidget>(window.get(), "lbPictureList");
        QCOMPARE(list->count(), count);
        // Both sides of the border are checked: after Cancel, row 20 shows Trip_20.jpg and row 21
        // still pic21.jpg.
        QCOMPARE(list->item(renamed - 1)->text().toStdString(), want[static_cast<std::size_t>(renamed - 1)]);
        QCOMPARE(list->item(renamed)->text().toStdString(), before[static_cast<std::size_t>(renamed)]);
        QVERIFY(window->Editor().EditedAlbum().modified);
        QVERIFY(On("miRename"));
        if (fail) {
            // Told on the window's thread; the progress window keeps the last status beside it.
            QCOMPARE(dialogs.messages, std::vector<std::string>{"The disk is full."});
            QVERIFY(Progress()->isVisible());
            // The status still names the file the renamer threw on, by its old name.
            QCOMPARE(Child<QLabel>(Progress(), "lPreviewText")->text().toStdString(), before[std::size_t{hold}]);
        } else {
            QVERIFY(dialogs.messages.empty());
            QCOMPARE(window->statusBar()->currentMessage(), QString("Cancelled."));
            QVERIFY(!Progress()->isVisible());
        }
    }

    void theEmailCommandOpensTheMailLink() {
        // Triggering a disabled action does nothing, so an empty record shows that the entry is
        // off.
        Child<QAction>(window.get(), "miEmail")->trigger();
        QVERIFY(desktop.opened.empty());  // off without an album
        // An album without a section is enough for the mail command.
        window->OnNewAlbum();
        Child<QAction>(window.get(), "miEmail")->trigger();
        QCOMPARE(desktop.opened,
                 std::vector<std::string>{"mailto:someone@example.com?subject=My online web album&body="});
    }

    void theUpdateCheckShowsTheAnswerOfTheSite() {
        pm::test::HttpTestServer server;
        // The date is on the first line and the version on the second; the labels are expected
        // without the line ends.
        pm::test::WriteTextFile(server.Root() / "versions" / "pelmora.dat", "September 22nd 2005\r\nv1.30 beta\r\n");
        setenv("PELMORA_WEBSITE", server.Address().c_str(), 1);
        QString result, readResult, latest, installed;
        pm::test::WhenModal<VersionCheckWindow>([&](VersionCheckWindow* check) {
            // Keeps the event loop running while it waits, so the answer can arrive, and gives up
            // after a few seconds.
            QTRY_VERIFY(!check->Waiting());
            result = Child<QLabel>(check, "lResult")->text();
            // What a screen reader reads there.
            readResult =
                QAccessible::queryAccessibleInterface(Child<QLabel>(check, "lResult"))->text(QAccessible::Name);
            latest = Child<QLabel>(check, "lLatestVersion")->text();
            installed = Child<QLabel>(check, "lInstalledDate")->text();
            QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), *check, "version_check.png"));
            QTest::mouseClick(Child<QPushButton>(check, "btnClose"), Qt::LeftButton);
        });
        Child<QAction>(window.get(), "miCheckVersion")->trigger();
        // The site offers the same date as the installed one shown below, hence no new version.
        QCOMPARE(result, QStringLiteral("No new version is available!"));
        QCOMPARE(readResult, result);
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
        // The connection itself worked; an answer that cannot be used is reported with the same
        // words, naming the host without its port.
        QCOMPARE(result, QStringLiteral("Unable to connect to 127.0.0.1!"));
        QCOMPARE(latest, QStringLiteral("Error"));
    }

    void theWindowAnswersWhileTheSiteIsSilentAndCloseDropsTheAnswer() {
        pm::test::HttpTestServer silent(pm::test::HttpTestServer::Mode::Silent);
        setenv("PELMORA_WEBSITE", silent.Address().c_str(), 1);
        bool waited = false, answered = false;
        QString result;
        pm::test::WhenModal<VersionCheckWindow>([&](VersionCheckWindow* check) {
            // Connected before the wait below, so an answer during the wait would be noticed as
            // well as one after closing.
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
        // Gives an answer still queued after the window closed the chance to arrive; without this
        // the next check could pass too early.
        QCoreApplication::processEvents();
        QVERIFY(!answered);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

PM_WINDOW_TEST_MAIN(ToolsWindowsTest)

#include "tools_windows_test.moc"
