// The main window's ways into the connection test, the quick configuration, the
// checklist and the information window, on a new album.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "builder/album_tab.h"
#include "builder/build_local_wizard.h"
#include "builder/checklist_window.h"
#include "builder/ftp_test_window.h"
#include "builder/information_window.h"
#include "builder/main_window.h"
#include "builder/quick_configuration_dialog.h"
#include "gui/browser_view.h"
#include "gui/error_handler.h"
#include "gui/startup.h"
#include "publish/sound_player.h"
#include "support/ftp_test_server.h"
#include "support_environment.h"

namespace fs = std::filesystem;
using pm::builder::MainWindow;

namespace {
pm::test::WindowTestEnvironment* environment = nullptr;

// Runs check on the modal window that the next action opens, then closes it.
template <typename Window>
void WhenOpened(const std::function<void(Window&)>& check) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!w) return;
        timer->stop();
        timer->deleteLater();
        check(*w);
        w->close();
    });
    timer->start(20);
}
}  // namespace

class AlbumReportWindowsFlowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> window;
    pm::test::ScriptedDialogs dialogs;
    pm::test::RecordingDesktop desktop;
    pm::SilentSoundPlayer sound;

private slots:
    void initTestCase() {
        window = std::make_unique<MainWindow>();
        window->SetDialogs(&dialogs);
        window->SetDesktopOpener(&desktop);
        window->SetSoundPlayer(&sound);
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(!window->miChecklist->isEnabled());  // no album yet
        QVERIFY(!window->actInformation->isEnabled());
        window->NewAlbumClick();
        QVERIFY(window->miChecklist->isEnabled());
        QVERIFY(window->actInformation->isEnabled());
    }

    void quickConfigurationFillsTheOnlineSettings() {
        pm::builder::AlbumTab* a = window->tabAlbum;
        window->tabAlbum->pcAlbum->setCurrentIndex(1);
        QVERIFY(a->BitBtn1->isEnabled());
        WhenOpened<pm::builder::QuickConfigurationDialog>([](pm::builder::QuickConfigurationDialog& d) {
            d.cbProvider->setCurrentIndex(1);
            QTest::keyClicks(d.eAccount, "jo");
            QTest::mouseClick(d.bOK, Qt::LeftButton);
        });
        QTest::mouseClick(a->BitBtn1, Qt::LeftButton);
        const pm::Album& album = window->Editor().EditedAlbum();
        QVERIFY(!album.websiteUrl.empty());
        QCOMPARE(a->eWebsiteURL->text().toStdString(), album.websiteUrl);
        QCOMPARE(a->eFTPHost->text().toStdString(), album.ftpHost);
        QCOMPARE(a->eUsername->text(), QString("jo"));
        QCOMPARE(a->eAbsolutePath->text().toStdString(), album.websiteUrl + "/");
        QVERIFY(a->ePassword->text().isEmpty());
        QVERIFY(!window->actUploadAlbum->isEnabled());  // album root and password still missing
    }

    void theConnectionTestUsesTheSettingsAndTheAlbumRoot() {
        pm::test::FtpTestServer server;
        fs::create_directories(server.Root() / "family");
        pm::builder::AlbumTab* a = window->tabAlbum;
        // Typed over what the quick configuration filled in.
        auto type = [](QLineEdit* edit, const std::string& text) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromStdString(text));
        };
        type(a->eFTPHost, "127.0.0.1");
        type(a->eAlbumRoot, "family");
        type(a->eUsername, pm::test::FtpTestServer::UserName(pm::test::FtpUser::Full));
        type(a->ePassword, pm::test::FtpTestServer::Password(pm::test::FtpUser::Full));
        window->Settings().ftpPort = server.Port();
        QStringList log;
        QString remoteDir;
        WhenOpened<pm::builder::FtpTestWindow>([&](pm::builder::FtpTestWindow& w) {
            (void)QTest::qWaitFor([&w] { return w.mLog->toPlainText().contains("Disconnected"); }, 20000);
            log = w.mLog->toPlainText().split('\n');
            remoteDir = w.lRemoteDir->text();
        });
        QTest::mouseClick(a->sbASTestSettings, Qt::LeftButton);
        QCOMPARE(remoteDir, QString("family"));
        QVERIFY2(log.value(0) == "Connected.", qPrintable(log.join(" / ")));
        QVERIFY2(log.last() == "Disconnected", qPrintable(log.join(" / ")));
        QVERIFY(fs::exists(server.Root() / "family" / "ftptest.bmp"));
    }

    void checklistAndInformationReportTheAlbumAsTheViewsShowIt() {
        window->tabAlbum->eAlbumTitle->selectAll();
        QTest::keyClicks(window->tabAlbum->eAlbumTitle, "Summer");
        window->miChecklist->trigger();
        auto* checklist = window->findChild<pm::builder::ChecklistWindow*>();
        QVERIFY(checklist);
        QVERIFY(checklist->isVisible());
        QVERIFY(!checklist->isModal());
        QCOMPARE(checklist->done[2], true);   // "Index Title"
        QCOMPARE(checklist->done[0], false);  // no sections
        QCOMPARE(checklist->done[6], true);   // the upload settings are complete now
        checklist->close();

        QString title;
        int rows = -1;
        WhenOpened<pm::builder::InformationWindow>([&](pm::builder::InformationWindow& w) {
            title = w.lAlbumTitle->text();
            rows = w.sgSections->rowCount();
        });
        window->actInformation->trigger();
        QCOMPARE(title, QString("Summer"));
        QCOMPARE(rows, 1);  // one empty row for an album without sections
    }

    void theWizardBuildsTheChosenSectionsIntoTheChosenFolder() {
        dialogs.sectionNames = {"Beach"};
        window->actAddSection->trigger();
        dialogs.sectionNames = {"Hills"};
        window->actAddSection->trigger();
        QCOMPARE(window->Editor().EditedAlbum().sections.size(), std::size_t{2});
        QVERIFY(window->miBuildLocalWizard->isEnabled());
        const fs::path copy = environment->Root() / "wizard copy";
        desktop.opened.clear();
        WhenOpened<pm::builder::BuildLocalWizard>([&copy](pm::builder::BuildLocalWizard& w) {
            QCOMPARE(w.clbSections->count(), 2);
            w.cbBuildIndex->setChecked(false);
            w.clbSections->item(1)->setCheckState(Qt::Unchecked);
            w.eLocation->setText(QString::fromStdString(copy.string()));
            QTest::mouseClick(w.bBuild, Qt::LeftButton);
        });
        window->miBuildLocalWizard->trigger();
        QVERIFY(fs::exists(copy / "autorun.inf"));
        QVERIFY(fs::exists(copy / "Beach" / "index.html"));
        QVERIFY(!fs::exists(copy / "Hills"));
        QVERIFY(!fs::exists(copy / "index.html"));  // the index page was not asked for
        QCOMPARE(desktop.opened, std::vector<std::string>{(copy / "index.html").string()});
    }

    void cleanupTestCase() {
        dialogs.confirmAnswers = {true, true, true};
        window.reset();
    }
};

int main(int argc, char** argv) {
    pm::test::WindowTestEnvironment env;
    environment = &env;
    pm::gui::PrepareStartup();
    pm::gui::RegisterPrivateSchemes();
    pm::gui::Application app(argc, argv);
    AlbumReportWindowsFlowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "album_report_windows_flow_test.moc"
