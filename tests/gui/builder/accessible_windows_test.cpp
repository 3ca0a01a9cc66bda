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
#include "gui/help_window.h"
#include "support_album.h"
#include "support_environment.h"
#include "support_modal.h"

namespace fs = std::filesystem;
using namespace pm::builder;

using WindowMaker = std::function<QWidget*()>;
Q_DECLARE_METATYPE(WindowMaker)

namespace {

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
    SoundEffectPlayer sound;

    // Shows window (unless told not to), walks its tree and fails on what is not named.
    static void ExpectNamed(QWidget& window, bool show = true) {
        if (show) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        const QStringList faults = pm::test::AccessibilityFaults(&window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private slots:
    void theWalkFindsWhatIsNotNamed() {
        QDialog probe;
        probe.setWindowTitle("Probe");
        auto* list = new QComboBox(&probe);
        list->setObjectName("cbChosenOnly");
        list->addItem("an item is no name");
        (new QSpinBox(&probe))->setObjectName("seBare");
        (new QLineEdit(&probe))->setObjectName("eBare");
        auto* label = new QLabel("&Stem", &probe);
        auto* labelled = new QLineEdit(&probe);
        labelled->setObjectName("eLabelled");
        label->setBuddy(labelled);
        (new QPushButton(&probe))->setObjectName("bBare");
        const QStringList faults = pm::test::AccessibilityFaults(&probe);
        QCOMPARE(faults.size(), 4);
        for (const char* name : {"cbChosenOnly", "seBare", "eBare", "bBare"})
            QVERIFY2(faults.filter(QString("\"%1\": no name").arg(name)).size() == 1, name);
        // A window without a caption or name is found too.
        QWidget bare;
        QCOMPARE(pm::test::AccessibilityFaults(&bare).filter("the window has no name").size(), 1);
    }

    void theMainWindowWithAnAlbumOpen() {
        MainWindow window;
        window.SetDialogs(&dialogs);
        window.resize(1000, 700);
        const fs::path photo = pm::test::Environment().Root() / "named" / "a.jpg";
        pm::test::WriteJpeg(photo, 40, 30, 0x336699);
        pm::test::StartAlbumWithSection(window, dialogs, "Trip", {photo.string()});
        ExpectNamed(window);
        window.Editor().EditedAlbum().modified = false;
    }

    void everyDialogAndSmallWindow_data() {
        QTest::addColumn<WindowMaker>("make");
        using Make = WindowMaker;
        const fs::path photo = pm::test::Environment().Root() / "viewer" / "a.jpg";
        pm::test::WriteJpeg(photo, 64, 48, 0x884422);
        QTest::newRow("about") << Make([] { return new AboutBox([](const std::string&) {}); });
        QTest::newRow("build local copy") << Make([] {
            pm::LocalBuildRequest request;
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
        QTest::newRow("settings") << Make([this] {
            return new SettingsDialog(
                SomeSettings(),
                {.sound = sound, .chooseSound = [] { return std::string(); }, .showHelp = [](const std::string&) {}});
        });
        QTest::newRow("splash") << Make([] { return new SplashWindow; });
        QTest::newRow("hints and tips") << Make([] { return new TipsDialog; });
        QTest::newRow("version check") << Make([] {
            return new VersionCheckWindow("1.3", "01/01/2026",
                                          [](const pm::CancelFlag&) { return pm::VersionCheckResult{}; });
        });
        QTest::newRow("help") << Make([] { return pm::gui::ShowHelp(BuilderHelpBook(), {}); });
    }
    void everyDialogAndSmallWindow() {
        QFETCH(WindowMaker, make);
        std::unique_ptr<QWidget> window(make());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        ExpectNamed(*window);
    }

    void theFtpTestWindow() {
        // Not shown: showing it starts the test against the server.
        FtpTestWindow window({.host = "ftp.example.test", .user = "ann", .password = "secret"}, "summer");
        ExpectNamed(window, false);
    }

    void theQuestionsAndFileChoosers() {
        QtDialogs questions(nullptr, nullptr);
        const fs::path saves = pm::test::Environment().AppDir() / "saves";
        const std::pair<const char*, std::function<void()>> asks[] = {
            {"Confirm", [&questions] { questions.Confirm("Are you sure?"); }},
            {"Inform", [&questions] { questions.Inform("Saved."); }},
            {"ChoosePictures", [&questions] { questions.ChoosePictures(); }},
            {"ChooseIndexPicture", [&questions] { questions.ChooseIndexPicture(); }},
            {"ChooseAlbumToOpen", [&questions, saves] { questions.ChooseAlbumToOpen(saves); }},
            {"ChooseAlbumToSave", [&questions, saves] { questions.ChooseAlbumToSave(saves); }},
        };
        for (const auto& [name, ask] : asks) {
            QStringList faults;
            bool walked = false;
            pm::test::WhenModal<QDialog>([&faults, &walked](QDialog* shown) {
                walked = true;
                faults = pm::test::AccessibilityFaults(shown);
                shown->reject();
            });
            ask();
            QVERIFY2(walked, name);
            QVERIFY2(faults.isEmpty(), qPrintable(QString(name) + ": " + faults.join(QLatin1Char('\n'))));
        }
    }
};

PM_WINDOW_TEST_MAIN(AccessibleWindowsTest)

#include "accessible_windows_test.moc"
