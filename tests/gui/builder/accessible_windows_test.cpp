// Every window the album builder opens, as a screen reader finds it: a window or dialog
// named by its caption, with no control in its accessible tree left without a name.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "album/album.h"
#include "builder/about_box.h"
#include "builder/build_local_wizard.h"
#include "builder/checklist_window.h"
#include "builder/choose_directory_dialog.h"
#include "builder/error_window.h"
#include "builder/ftp_test_window.h"
#include "builder/information_window.h"
#include "builder/main_window.h"
#include "builder/meta_tag_dialog.h"
#include "builder/new_album_wizard_dialog.h"
#include "builder/new_section_dialog.h"
#include "builder/picture_viewer.h"
#include "builder/progress_window.h"
#include "builder/qt_dialogs.h"
#include "builder/quick_configuration_dialog.h"
#include "builder/rename_wizard.h"
#include "builder/settings_dialog.h"
#include "builder/sound_effect_player.h"
#include "builder/splash_window.h"
#include "builder/tips_dialog.h"
#include "builder/version_check_window.h"
#include "common/accessible_tree.h"
#include "common/child_lookup.h"
#include "gui/help_window.h"
#include "support_album.h"
#include "support_environment.h"
#include "support_modal.h"

namespace fs = std::filesystem;
using namespace pm::builder;

using WindowMaker = std::function<QWidget*()>;
// Lets a maker travel through the data tables: addColumn and QFETCH need a type known to the
// meta-type system. The macro has to stand outside any namespace and before the first use of the
// type.
Q_DECLARE_METATYPE(WindowMaker)

namespace {

// One section with one picture path. The test does not create that file, so the album serves
// windows that work from the album's data.
pm::Album SmallAlbum() {
    pm::Album album;
    album.title = "Summer";
    pm::Section section;
    section.name = "Beach";
    section.pictures = {"/photos/a.jpg"};
    album.sections.push_back(section);
    return album;
}

pm::SettingsForm SomeSettings() {
    // Designated initialisers must keep the order in which SettingsForm declares its fields, so a
    // new field goes in at its declared place, not at the end.
    return {.showTips = true,
            .useDefaultFtp = false,
            .websiteUrl = "http://example.test",
            .ftpHost = "ftp.example.test",
            .username = "ann",
            .password = "secret",
            .homeUrl = "http://example.test/home",
            .ftpPassive = true,
            .ftpPortText = "21",
            .playSounds = true,
            .uploadCompleteSound = "/sounds/done.wav"};
}

}  // namespace

class AccessibleWindowsTest : public QObject {
    Q_OBJECT

    pm::test::ScriptedDialogs dialogs;
    // A member of the test object, so it outlives the settings dialog that a table row makes with
    // it.
    SoundEffectPlayer sound;

    // The label called name in window is read as read (waiting for it, as a value may come
    // from a worker), described by description and, unless caption is empty, labelled by
    // the label showing caption.
    static void ExpectReadAs(QWidget& window, const QString& name, const QString& read, const QString& caption,
                             const QString& description) {
        // A failed QVERIFY or QCOMPARE leaves just this helper. The failure is recorded, but the
        // calling test carries on with its next line, so callers must not count on having been
        // stopped.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(pm::test::Child<QLabel>(&window, name));
        QVERIFY(face);
        // QTRY_COMPARE keeps running the event loop until the text matches or its time is up,
        // which lets a worker's result arrive. The checks after it look once.
        QTRY_COMPARE(face->text(QAccessible::Name), read);
        QCOMPARE(face->text(QAccessible::Description), description);
        // Collects the names of all the labels tied to this one, since there can be more than one;
        // the caption has to be among them.
        QStringList labelledBy;
        for (const auto& [other, relation] : face->relations(QAccessible::Label))
            if (other) labelledBy << other->text(QAccessible::Name);
        // A group box around the label labels it too.
        if (!caption.isEmpty()) QVERIFY2(labelledBy.contains(caption), qPrintable(labelledBy.join(", ")));
    }

    // Shows window (unless told not to), walks its tree and fails on what is not named.
    static void ExpectNamed(QWidget& window, bool show = true) {
        // Waiting until the window is exposed lets its layout and show handlers run before the
        // tree is walked.
        if (show) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        // All faults are gathered before the check, so one failure lists every unnamed control at
        // once, one to a line.
        const QStringList faults = pm::test::AccessibilityFaults(&window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private slots:
    // Tests the walk itself. The other tests pass when the list of faults is empty, which a walk
    // that finds nothing would also give, so here known faults are planted among controls that are
    // in order.
    void theWalkFindsWhatIsNotNamed() {
        QDialog probe;
        probe.setWindowTitle("Probe");
        auto* list = new QComboBox(&probe);
        list->setObjectName("cbChosenOnly");
        // The chosen item is the value of the box. It tells what is selected, not what is being
        // chosen, so it must not pass for a name.
        list->addItem("an item is no name");
        (new QSpinBox(&probe))->setObjectName("seBare");
        (new QLineEdit(&probe))->setObjectName("eBare");
        auto* label = new QLabel("&Stem", &probe);
        auto* labelled = new QLineEdit(&probe);
        labelled->setObjectName("eLabelled");
        // The buddy relation gives the edit its name from the label, so eLabelled must not turn up
        // among the faults.
        label->setBuddy(labelled);
        (new QPushButton(&probe))->setObjectName("bBare");
        // A value named after what it is hides the value; described, it is read.
        auto* hidden = new QLabel("Page 1 of 6", &probe);
        // The accessible name replaces the shown text, so a screen reader would say "Page counter"
        // and not which page it is. The walk has to report this even though the control has a
        // name.
        hidden->setObjectName("lHidden");
        hidden->setAccessibleName("Page counter");
        // Here the shown text stays the name and the description adds what it is, so this label is
        // in order.
        auto* described = new QLabel("Page 2 of 6", &probe);
        described->setAccessibleDescription("Page counter");
        (new QLabel("<b>Installed</b> &amp; &Latest", &probe))->setAccessibleName("Installed & Latest");
        auto* picture = new QLabel(&probe);
        picture->setPixmap(QPixmap(4, 4));
        // A label with a picture has no text that the name could hide, so naming it is right.
        picture->setAccessibleName("a picture is named");
        const QStringList faults = pm::test::AccessibilityFaults(&probe);
        // Five are the four controls without a name plus lHidden. The described label, the picture
        // and the formatted label, whose name equals its text without tags, entity and mnemonic,
        // must not add to the count.
        QCOMPARE(faults.size(), 5);
        // Looks for each object name with its own message, so that five faults of some other kind
        // could not pass. The size of 1 also rules out a control reported twice.
        for (const char* name : {"cbChosenOnly", "seBare", "eBare", "bBare"})
            QVERIFY2(faults.filter(QString("\"%1\": no name").arg(name)).size() == 1, name);
        QVERIFY2(faults.filter("\"lHidden\": named \"Page counter\", shows \"Page 1 of 6\"").size() == 1,
                 qPrintable(faults.join('\n')));
        // A window without a caption or name is found too.
        QWidget bare;
        QCOMPARE(pm::test::AccessibilityFaults(&bare).filter("the window has no name").size(), 1);
    }

    void theMainWindowWithAnAlbumOpen() {
        MainWindow window;
        // Set before anything is done in the window, so that its questions go to the scripted
        // answers and no real dialog holds up the test.
        window.SetDialogs(&dialogs);
        window.resize(1000, 700);
        // A real file is written because the size read from lSize below is compared with the size
        // on disk.
        const fs::path photo = pm::test::Environment().Root() / "named" / "a.jpg";
        pm::test::WriteJpeg(photo, 40, 30, 0x336699);
        pm::test::StartAlbumWithSection(window, dialogs, "Trip", {photo.string()});
        ExpectNamed(window);
        // The album holds the one picture added above, and the label beside the count must be tied
        // to it as its caption.
        ExpectReadAs(window, "lImages", "1", "Images", QString());
        ExpectReadAs(window, "lSize", QString::number(fs::file_size(photo)) + " bytes", "Size", QString());
        window.Editor().EditedAlbum().modified = false;
    }

    // The table holds makers, not windows. Qt Test fills all the rows before it runs the first, so
    // ready-made windows would all exist at once; this way each is built inside its own row and
    // destroyed at its end.
    void everyDialogAndSmallWindow_data() {
        QTest::addColumn<WindowMaker>("make");
        using Make = WindowMaker;
        // Written while the table is filled. The viewer's maker copies the path, because it runs
        // after this function has returned and its locals are gone.
        const fs::path photo = pm::test::Environment().Root() / "viewer" / "a.jpg";
        pm::test::WriteJpeg(photo, 64, 48, 0x884422);
        QTest::newRow("about") << Make([] { return new AboutBox([](const std::string&) {}); });
        QTest::newRow("build local copy") << Make([] {
            pm::LocalBuildRequest request;
            // Names and flags belong together by position, so both lists need the same length:
            // "Beach" is ticked and "Hills" is not.
            request.sectionNames = {"Beach", "Hills"};
            request.buildFlags = {true, false};
            request.location = "/earlier/";
            return new BuildLocalWizard(request, [] { return std::string(); });
        });
        QTest::newRow("checklist") << Make([] { return new ChecklistWindow(pm::AlbumChecklist(SmallAlbum(), true)); });
        QTest::newRow("choose directory") << Make([] { return new ChooseDirectoryDialog(true); });
        QTest::newRow("error list") << Make([] {
            auto* w = new ErrorWindow;
            w->Fill("Error while loading album...", "These are missing.", {"/a/one.jpg"});
            return w;
        });
        QTest::newRow("information") << Make([] {
            pm::Album album = SmallAlbum();
            return new InformationWindow(pm::GetAlbumInformation(album));
        });
        QTest::newRow("meta-tag") << Make([] { return new MetaTagDialog; });
        QTest::newRow("new album wizard") << Make([] {
            // The callbacks stand in for the file choosers and answer with nothing, so the wizard
            // can be built without opening another dialog.
            return new NewAlbumWizardDialog({.choosePictures = [] { return std::vector<std::string>(); },
                                             .chooseFolder = [] { return std::string(); },
                                             .themeNames = {"Blue"},
                                             .themePreview = [](int) { return fs::path(); }});
        });
        QTest::newRow("new section") << Make([] { return new NewSectionDialog; });
        QTest::newRow("picture viewer") << Make([photo] { return new PictureViewer({photo.string()}); });
        QTest::newRow("progress") << Make([] { return new ProgressWindow; });
        QTest::newRow("quick configuration") << Make([] { return new QuickConfigurationDialog; });
        QTest::newRow("rename wizard") << Make([] { return new RenameWizard("summer", 3); });
        // A second row for the same window, because without a stem it shows a problem text that
        // the first row does not bring up.
        QTest::newRow("rename wizard, no stem") << Make([] { return new RenameWizard("", 3); });
        QTest::newRow("settings") << Make([this] {
            return new SettingsDialog(
                SomeSettings(),
                {.sound = sound, .chooseSound = [] { return std::string(); }, .showHelp = [](const std::string&) {}});
        });
        QTest::newRow("splash") << Make([] { return new SplashWindow; });
        QTest::newRow("hints and tips") << Make([] { return new TipsDialog; });
        QTest::newRow("version check") << Make([] {
            // The check gives back an empty result at once, so this row needs no network.
            return new VersionCheckWindow("1.3", "01/01/2026",
                                          [](const pm::CancelFlag&) { return pm::VersionCheckResult{}; });
        });
        QTest::newRow("help") << Make([] { return pm::gui::ShowHelp(BuilderHelpBook(), {}); });
    }
    void everyDialogAndSmallWindow() {
        QFETCH(WindowMaker, make);
        std::unique_ptr<QWidget> window(make());
        // The unique_ptr owns the window. If the window also deleted itself on closing, it would
        // be destroyed twice, so that attribute is switched off for every row.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        ExpectNamed(*window);
    }

    // What a screen reader reads for a label that shows a value: the value itself, with the
    // caption it stands beside (the labelled-by relation) or a description of what it is.
    void valuesAreReadAsTheyShowAndSayWhatTheyAre_data() {
        // The values streamed into each row below have to follow the order of these columns: make,
        // label, read, caption, description. An empty caption skips the labelled-by check, and
        // such rows give a description instead.
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("description");
        using Make = WindowMaker;
        const fs::path photo = pm::test::Environment().Root() / "values" / "a.jpg";
        pm::test::WriteJpeg(photo, 64, 48, 0x224488);
        const Make wizard = [] {
            return new NewAlbumWizardDialog({.choosePictures = [] { return std::vector<std::string>(); },
                                             .chooseFolder = [] { return std::string(); },
                                             .themeNames = {"Blue"},
                                             .themePreview = [](int) { return fs::path(); }});
        };
        // Compares with a fixed text instead of a download. The date equals the installed one but
        // 1.4 is newer than 1.3, so the window reports a new version and shows "1.4". Three rows
        // below use this maker.
        const Make versionCheck = [] {
            return new VersionCheckWindow("1.3", "01/01/2026", [](const pm::CancelFlag&) {
                return pm::CompareWithVersionsFile("1.3", "01/01/2026", "01/01/2026\r\n1.4\r\n", "example.test");
            });
        };
        // The empty stem serves two rows: the example shrinks to "_19.jpg", with nothing before
        // the underscore, and the problem label asks for a stem.
        const Make rename = [] { return new RenameWizard("", 3); };
        QTest::newRow("wizard page") << wizard << "lPageCounter"
                                     << "Page 1 of 6" << QString() << "Page counter";
        QTest::newRow("version check result") << versionCheck << "lResult"
                                              << "A new version is available!" << QString() << "Result";
        QTest::newRow("latest version") << versionCheck << "lLatestVersion"
                                        << "1.4" << QString() << "Latest Available Version";
        QTest::newRow("installed date") << versionCheck << "lInstalledDate"
                                        << "01/01/2026" << QString() << "Installed Version Date";
        QTest::newRow("checklist explanation")
            << Make([] { return new ChecklistWindow(pm::AlbumChecklist(SmallAlbum(), true)); }) << "lExplanation"
            << QString(pm::kChecklistHint) << QString() << "Explanation";
        QTest::newRow("album title") << Make([] {
            pm::Album album = SmallAlbum();
            return new InformationWindow(pm::GetAlbumInformation(album));
        }) << "lAlbumTitle"
                                     << "Summer"
                                     << "Album Title" << QString();
        // The expected size is taken from the file while the table is filled, so the picture has
        // to be written before this row.
        QTest::newRow("picture size") << Make([photo] { return new PictureViewer({photo.string()}); }) << "lFileSize"
                                      << QString::number(fs::file_size(photo)) + " bytes"
                                      << "File Size:" << QString();
        // No progress has been reported to this new window, so the label still shows its starting
        // text.
        QTest::newRow("progress file") << Make([] { return new ProgressWindow; }) << "lPreviewText"
                                       << "...."
                                       << "File:" << QString();
        QTest::newRow("rename example") << rename << "lExample"
                                        << "_19.jpg"
                                        << "Example" << QString();
        QTest::newRow("rename problem") << rename << "lStemProblem"
                                        << "Type the stem of the new names." << QString() << "Stem problem";
    }
    // Reads one label per row from a newly built window, so rows that share a maker do not affect
    // each other.
    void valuesAreReadAsTheyShowAndSayWhatTheyAre() {
        QFETCH(WindowMaker, make);
        QFETCH(QString, label);
        QFETCH(QString, read);
        QFETCH(QString, caption);
        QFETCH(QString, description);
        std::unique_ptr<QWidget> window(make());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // ExpectReadAs does not show the window itself, unlike ExpectNamed, so it has to be shown
        // and exposed here first.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ExpectReadAs(*window, label, read, caption, description);
    }

    void theFtpTestWindow() {
        // Not shown: showing it starts the test against the server.
        FtpTestWindow window({.host = "ftp.example.test", .user = "ann", .password = "secret"}, "summer");
        // Passing false makes ExpectNamed walk the tree of the hidden window; leaving it out would
        // show the window.
        ExpectNamed(window, false);
    }

    void theQuestionsAndFileChoosers() {
        QtDialogs questions(nullptr, nullptr);
        const fs::path saves = pm::test::Environment().AppDir() / "saves";
        // Each entry opens one modal question. The call blocks in an event loop of its own until
        // the dialog closes, so the test can reach the dialog only through something arranged
        // beforehand.
        const std::pair<const char*, std::function<void()>> asks[] = {
            {"Confirm", [&questions] { questions.Confirm("Are you sure?"); }},
            {"Inform", [&questions] { questions.Inform("Saved."); }},
            {"ChoosePictures", [&questions] { questions.ChoosePictures(); }},
            {"ChooseIndexPicture", [&questions] { questions.ChooseIndexPicture(); }},
            {"ChooseAlbumToOpen", [&questions, saves] { questions.ChooseAlbumToOpen(saves); }},
            {"ChooseAlbumToSave", [&questions, saves] { questions.ChooseAlbumToSave(saves); }},
        };
        for (const auto& [name, ask] : asks) {
            // Declared anew for each question. The callback below refers to both variables, and
            // they are still there when it runs because ask() has not returned by then.
            QStringList faults;
            bool walked = false;
            // Has to be arranged before ask(), since it runs inside the event loop that ask()
            // starts.
            pm::test::WhenModal<QDialog>([&faults, &walked](QDialog* shown) {
                walked = true;
                faults = pm::test::AccessibilityFaults(shown);
                // Closes the question as if it were cancelled. Without this ask() would never
                // return and the test would hang.
                shown->reject();
            });
            ask();
            // Guards the next check: if no dialog had come up, faults would be empty and the
            // question would seem to be in order.
            QVERIFY2(walked, name);
            // Checked out here because a failed QVERIFY2 inside the callback would leave only the
            // callback and not the test.
            QVERIFY2(faults.isEmpty(), qPrintable(QString(name) + ": " + faults.join(QLatin1Char('\n'))));
        }
    }
};

// The class has Q_OBJECT in a .cpp file, so the .moc file included below must stay after it.
// Without that include the class's meta-object code is missing and the program does not link.
PM_WINDOW_TEST_MAIN(AccessibleWindowsTest)

#include "accessible_windows_test.moc"
