// The preferences dialog: its pages and enabling rules, Enter saving and Escape closing
// it without storing, storing on "&Save" up to a port that is not a number, the sound buttons, and a
// port saved here used by the very next upload.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <filesystem>

#include "builder/main_window.h"
#include "builder/settings_dialog.h"
#include "builder/sound_effect_player.h"
#include "support/ftp_test_server.h"
#include "support_album.h"
#include "support_environment.h"
#include "support_modal.h"

namespace fs = std::filesystem;
using namespace pm::builder;
using pm::test::Child;

namespace {

// Keeps the path of each sound instead of playing it, so a test can compare exactly what was
// requested and needs no audio device.
class RecordingSound : public pm::SoundPlayer {
public:
    std::vector<std::string> played;
    void PlayWaveFile(const fs::path& file) override { played.push_back(file.string()); }
};

// The starting values matter to the tests: with useDefaultFtp and playSounds off, the upload edits
// and the sound buttons begin disabled, and the first click on either tick box enables them.
// Fields not named here, such as simultaneousTransfers, keep their defaults. Designated
// initializers must follow the order in which the struct declares its fields.
pm::SettingsForm SomeForm() {
    return {.showTips = true,
            .useDefaultFtp = false,
            .websiteUrl = "http://example.test",
            .ftpHost = "ftp.example.test",
            .username = "ann",
            .password = "secret",
            .homeUrl = "http://example.test/home",
            .connection = pm::ConnectionKind::Ftp,
            .ftpPassive = true,
            .ftpPortText = "21",
            .tlsCaFile = "",
            .playSounds = false,
            .uploadCompleteSound = "/sounds/done.wav"};
}

// Object names, looked up with Child. These are the edits that the tick box cbUseDefaultFTP
// enables and disables together.
const char* const kUploadEdits[] = {"eWebsiteURL", "eFTPHost", "eUsername", "ePassword", "eHomeURL"};
}  // namespace

// Qt Test runs the slots on one object, so the three members below carry over from slot to slot. A
// slot that reads one has to set or clear it first; helpPages is not cleared, and the slot that
// compares it expects a single entry from the whole run.
class SettingsDialogTest : public QObject {
    Q_OBJECT

    RecordingSound sound;
    std::vector<std::string> helpPages;
    std::string soundToChoose;

    // The callbacks capture this and read the members when they are called, so a test can change
    // soundToChoose between two clicks on the same dialog. The sound player is passed by
    // reference, which is why the recorded paths can be read from the member afterwards.
    SettingsDialog::Services Services() {
        return {.sound = sound,
                .chooseSound = [this] { return soundToChoose; },
                .showHelp = [this](const std::string& page) { helpPages.push_back(page); }};
    }

private slots:
    void theNoticeStandsInFrontUntilAPageIsChosen() {
        SettingsDialog dialog(SomeForm(), Services());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));
        auto* list = Child<QListWidget>(&dialog, "lbPages");
        auto* pages = Child<QStackedWidget>(&dialog, "nbPages");
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(3)->text(), QStringLiteral("Sounds"));
        QCOMPARE(pages->currentWidget(), Child<QLabel>(&dialog, "lNotice"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        // A widget gets the keyboard focus only in an active window, so the focus check and the
        // key presses below depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), dialog, "settings_notice.png"));
        // Keyboard: the list has the focus; Down chooses "General", then on to "Upload".
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(pages->currentWidget(), Child<QLabel>(&dialog, "lNotice"));  // the focus chose nothing
        // This press must land on the page that holds eFTPHost, which is row 1; Up then goes back
        // to row 0, the page with cbShowTips.
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(pages->currentWidget()->isAncestorOf(Child<QLineEdit>(&dialog, "eFTPHost")));
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(pages->currentWidget()->isAncestorOf(Child<QCheckBox>(&dialog, "cbShowTips")));
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), dialog, "settings_upload.png"));
        // findChildren goes down through all levels, so controls on pages that are not in front
        // are checked too, and so is the line edit inside a spin box.
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            if (!(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QListWidget*>(w)))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            // The "&" that marks a shortcut is removed first, so a name made of nothing else
            // counts as empty. On failure the object name tells which control lacks its name.
            QVERIFY2(a && !a->text(QAccessible::Name).remove('&').trimmed().isEmpty(), qPrintable(w->objectName()));
        }
        // The user name is masked like the password. Masking changes just what is drawn; text()
        // still gives the real characters.
        QCOMPARE(Child<QLineEdit>(&dialog, "eUsername")->echoMode(), QLineEdit::Password);
        QCOMPARE(Child<QLineEdit>(&dialog, "ePassword")->echoMode(), QLineEdit::Password);
        list->setCurrentRow(3);
        QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), dialog, "settings_sounds.png"));
    }

    void theWebsiteEditsFollowTheirTickBoxAndKeepTheirTexts() {
        SettingsDialog dialog(SomeForm(), Services());
        dialog.show();
        Child<QListWidget>(&dialog, "lbPages")->setCurrentRow(1);
        auto* tick = Child<QCheckBox>(&dialog, "cbUseDefaultFTP");
        for (const char* name : kUploadEdits) QVERIFY(!Child<QLineEdit>(&dialog, name)->isEnabled());
        // click() acts like a user and sends the button's signals. The form starts with the box
        // off, so this first click turns it on and the second one, below, turns it off.
        tick->click();
        for (const char* name : kUploadEdits) {
            QVERIFY(Child<QLineEdit>(&dialog, name)->isEnabled());
            QCOMPARE(Child<QLineEdit>(&dialog, name)->palette().color(QPalette::Base), QColor(Qt::white));
        }
        tick->click();
        QVERIFY(!Child<QLineEdit>(&dialog, "eFTPHost")->isEnabled());
        // A disabled edit takes the colour of the window around it, so both the state and the look
        // have to change back.
        QCOMPARE(Child<QLineEdit>(&dialog, "eFTPHost")->palette().color(QPalette::Base),
                 dialog.palette().color(QPalette::Window));
        // Passive mode applies the same rule again (it leaves the edits as the tick says).
        Child<QListWidget>(&dialog, "lbPages")->setCurrentRow(2);
        Child<QCheckBox>(&dialog, "cbFTPPassive")->click();
        QVERIFY(!Child<QLineEdit>(&dialog, "eFTPHost")->isEnabled());
        // The edits are disabled at this point, yet their texts must still reach the form:
        // switching the tick box off may not lose what was entered. Passive mode went from true to
        // false with the one click above.
        const pm::SettingsForm form = dialog.Form();
        QCOMPARE(form.ftpHost, std::string("ftp.example.test"));
        QVERIFY(!form.useDefaultFtp);
        QVERIFY(!form.ftpPassive);
    }

    void theDefaultConnectionFollowsTheTickBoxAndTheTrustedCertificatesAreKept() {
        pm::SettingsForm start = SomeForm();
        // FtpTls is not the first entry, so the check of the text below cannot pass just because
        // the box stands at its initial row.
        start.connection = pm::ConnectionKind::FtpTls;
        start.tlsCaFile = "/etc/own-ca.pem";
        SettingsDialog dialog(start, Services());
        dialog.show();
        Child<QListWidget>(&dialog, "lbPages")->setCurrentRow(1);
        auto* box = Child<QComboBox>(&dialog, "cbConnection");
        QCOMPARE(box->currentText(), QString("FTP with TLS (explicit)"));
        QVERIFY(!box->isEnabled());
        Child<QCheckBox>(&dialog, "cbUseDefaultFTP")->click();
        QVERIFY(box->isEnabled());
        // The row decides the stored kind: row 2 has to come back as Sftp in the form.
        box->setCurrentIndex(2);
        Child<QListWidget>(&dialog, "lbPages")->setCurrentRow(2);
        QCOMPARE(Child<QLineEdit>(&dialog, "eTLSCAFile")->text(), QString("/etc/own-ca.pem"));
        Child<QLineEdit>(&dialog, "eTLSCAFile")->setText("/home/ann/host-ca.pem");
        const pm::SettingsForm form = dialog.Form();
        QCOMPARE(form.connection, pm::ConnectionKind::Sftp);
        QCOMPARE(form.tlsCaFile, std::string("/home/ann/host-ca.pem"));
    }

    void theSimultaneousTransfersAreShownWithThePortAndKeptWithinOneToEight() {
        pm::SettingsForm start = SomeForm();
        // 3 is neither of the two limits, so seeing it proves that the value came from the form
        // and was not cut to the range.
        start.simultaneousTransfers = 3;
        SettingsDialog dialog(start, Services());
        dialog.show();
        Child<QListWidget>(&dialog, "lbPages")->setCurrentRow(2);
        auto* transfers = Child<QSpinBox>(&dialog, "seSimultaneousTransfers");
        QVERIFY(transfers->isVisible());
        QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), dialog, "settings_connection.png"));
        QCOMPARE(transfers->value(), 3);
        QCOMPARE(transfers->minimum(), 1);
        QCOMPARE(transfers->maximum(), 8);
        // QSpinBox moves a value outside its range to the nearest limit, so 12 becomes 8, and the
        // form can receive no more than that from this box.
        transfers->setValue(12);
        QCOMPARE(dialog.Form().simultaneousTransfers, 8);
        transfers->setValue(1);
        QCOMPARE(dialog.Form().simultaneousTransfers, 1);
    }

    void theSoundButtonsBrowseAndPlayOnlyWhilePlaySoundsIsTicked() {
        SettingsDialog dialog(SomeForm(), Services());
        dialog.show();
        Child<QListWidget>(&dialog, "lbPages")->setCurrentRow(3);
        auto* browse = Child<QPushButton>(&dialog, "btnBrowseSound");
        auto* test = Child<QPushButton>(&dialog, "btnTestSound");
        QVERIFY(!browse->isEnabled() && !test->isEnabled() &&
                !Child<QLineEdit>(&dialog, "eUploadComplete")->isEnabled());
        // One click on the tick box must enable both buttons at once, without the dialog being
        // reopened.
        Child<QCheckBox>(&dialog, "cbPlaySounds")->click();
        QVERIFY(browse->isEnabled() && test->isEnabled());
        soundToChoose = "";
        QTest::mouseClick(browse, Qt::LeftButton);  // cancelled: the path stays
        QCOMPARE(Child<QLineEdit>(&dialog, "eUploadComplete")->text(), QStringLiteral("/sounds/done.wav"));
        // The path is looked up at the moment of the click, so the same button now yields a file
        // and the edit has to take it over unchanged.
        soundToChoose = (pm::test::Environment().AppDir() / "sounds" / "ding.wav").string();
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(Child<QLineEdit>(&dialog, "eUploadComplete")->text().toStdString(), soundToChoose);
        // Whatever was played so far is dropped, so the comparison covers the test button alone:
        // one click, one sound, and the path just chosen rather than the one the form began with.
        sound.played.clear();
        QTest::mouseClick(test, Qt::LeftButton);
        QCOMPARE(sound.played, std::vector<std::string>{soundToChoose});
        QTest::mouseClick(Child<QPushButton>(&dialog, "btnHelp"), Qt::LeftButton);
        QCOMPARE(helpPages, std::vector<std::string>{"preferences.htm"});
    }

    void theRealPlayerReturnsWithoutAnAudioOutput() {
        // A short valid WAV file: 8 kHz, 8 bit, mono, a tenth of a second.
        const fs::path wav = pm::test::Environment().Root() / "beep.wav";
        // In 8 bit WAV data the samples are unsigned and 0x80 is the middle, which means silence.
        // 800 samples at 8000 a second last 0.1 s.
        std::string data(800, '\x80');
        // Writes a number with its lowest byte first, as WAV files need it: le(8000, 4) gives the
        // bytes 40 1f 00 00 in hexadecimal.
        auto le = [](std::uint32_t v, int bytes) {
            std::string s;
            for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
            return s;
        };
        // The first size counts everything after itself: 4 bytes for "WAVE", 24 for the format
        // chunk, 8 for the head of the data chunk and the 800 samples, so 836. With one channel of
        // one byte per sample, the byte rate equals the sample rate, 8000. The pieces are joined
        // as std::string, so the zero bytes inside them are kept.
        pm::test::WriteTextFile(wav, "RIFF" + le(36 + 800, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                                         le(8000, 4) + le(8000, 4) + le(1, 2) + le(8, 2) + "data" + le(800, 4) + data);
        SoundEffectPlayer player;
        // The callbacks for choosing a sound and showing help are left empty, so this test must
        // not press those buttons.
        SettingsDialog::Services services{.sound = player, .chooseSound = {}, .showHelp = {}};
        pm::SettingsForm form = SomeForm();
        // Without this the test button would be disabled and the click would do nothing, so the
        // real player would not be reached.
        form.playSounds = true;
        form.uploadCompleteSound = wav.string();
        SettingsDialog dialog(form, services);
        dialog.show();
        Child<QListWidget>(&dialog, "lbPages")->setCurrentRow(3);
        QTest::mouseClick(Child<QPushButton>(&dialog, "btnTestSound"), Qt::LeftButton);  // returns
        QVERIFY(dialog.isVisible());
    }

    void theLocationBoxIsOnTheGeneralPageOnAtFirstAndReachesTheForm() {
        // Both starting values are tried, because a box that ignored the preferences, or a form
        // that ignored the box, could still pass with one of them.
        for (const bool on : {true, false}) {
            pm::Preferences preferences;
            QVERIFY(preferences.removeLocation);
            preferences.removeLocation = on;
            // Edit returns once the dialog has closed, so what is to happen inside it must be
            // arranged beforehand. The lambda runs later and therefore captures its value by copy.
            pm::test::WhenModal<SettingsDialog>([on](SettingsDialog* dialog) {
                Child<QListWidget>(dialog, "lbPages")->setCurrentRow(0);
                auto* box = Child<QCheckBox>(dialog, "cbRemoveLocation");
                QVERIFY(Child<QStackedWidget>(dialog, "nbPages")->currentWidget()->isAncestorOf(box));
                QCOMPARE(box->text(), QStringLiteral("Remove location from published photos"));
                QCOMPARE(box->isChecked(), on);
                if (on) QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), *dialog, "settings_general.png"));
                box->setFocus();
                // Space toggles the box that has the focus. Starting from true, the saved form
                // must hold false, and the other way round.
                QTest::keyClick(box, Qt::Key_Space);
                QTest::mouseClick(Child<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
            });
            const auto form = SettingsDialog::Edit(preferences, Services());
            QVERIFY(form.has_value());
            QCOMPARE(form->removeLocation, !on);
        }
    }

    void enterSavesAndEscapeCancels() {
        pm::Preferences preferences;
        preferences.ftpHost = "old.example.test";
        struct Case {
            Qt::Key key;
            const char* focus;  // the control that has the focus when the key is pressed
            // Whether Edit is expected to return a form. The focus matters for Return: in the host
            // edit or on btnSave it saves, while on btnCancel it presses that button. Escape
            // closes without a form even when btnSave has the focus.
            bool stored;
        } cases[] = {
            {Qt::Key_Return, "eFTPHost", true},   {Qt::Key_Enter, "eFTPHost", true},
            {Qt::Key_Escape, "eFTPHost", false},  {Qt::Key_Return, "btnSave", true},
            {Qt::Key_Return, "btnCancel", false}, {Qt::Key_Escape, "btnSave", false},
        };
        for (const Case& c : cases) {
            pm::test::WhenModal<SettingsDialog>([c](SettingsDialog* dialog) {
                Child<QListWidget>(dialog, "lbPages")->setCurrentRow(1);
                // The host edit takes typing only while it is enabled, so this click has to turn
                // the box on. It relies on default Preferences having it off.
                Child<QCheckBox>(dialog, "cbUseDefaultFTP")->click();
                auto* host = Child<QLineEdit>(dialog, "eFTPHost");
                host->setFocus();
                host->selectAll();
                QTest::keyClicks(host, "new.example.test");
                // Searched as a plain QWidget, because the table names a line edit in some cases
                // and a button in others.
                auto* focus = dialog->findChild<QWidget*>(c.focus);
                focus->setFocus();
                QTest::keyClick(focus, c.key);
            });
            const auto form = SettingsDialog::Edit(preferences, Services());
            QCOMPARE(form.has_value(), c.stored);
            // The form must hold the typed host; the old one would mean that the key closed the
            // dialog without taking over the edits.
            if (form) QCOMPARE(form->ftpHost, std::string("new.example.test"));
        }
    }

    // The settings are stored one after the other, and a port that is not a number ends the
    // storing there. With "21x" the host and the tick box are already stored, the port stays 21
    // and the sound setting, which comes later, keeps its old value. With "2121" all of them
    // arrive.
    void savingFromTheMainWindowStoresUpToABadPort() {
        pm::test::ScriptedDialogs dialogs;
        MainWindow window;
        window.SetDialogs(&dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Settings().ftpPort = 21;
        // Arranges the input for the next opening of the dialog, so it has to be called before
        // each trigger() of the menu action.
        auto answer = [](const QString& host, const QString& port) {
            pm::test::WhenModal<SettingsDialog>([host, port](SettingsDialog* dialog) {
                Child<QListWidget>(dialog, "lbPages")->setCurrentRow(1);
                // The first round already stores this box as ticked, so a plain click in the
                // second round would turn it off again.
                if (!Child<QCheckBox>(dialog, "cbUseDefaultFTP")->isChecked())
                    Child<QCheckBox>(dialog, "cbUseDefaultFTP")->click();
                Child<QLineEdit>(dialog, "eFTPHost")->setText(host);
                Child<QListWidget>(dialog, "lbPages")->setCurrentRow(2);
                Child<QLineEdit>(dialog, "eFTPPort")->setText(port);
                Child<QListWidget>(dialog, "lbPages")->setCurrentRow(3);
                // A plain click is enough here: the first round stops before the sounds are
                // stored, so both openings start with the box off and both clicks turn it on.
                Child<QCheckBox>(dialog, "cbPlaySounds")->click();
                QTest::mouseClick(Child<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
            });
        };
        answer("ftp.example.test", "21x");
        QAction* settings = Child<QAction>(&window, "miSettings");
        QVERIFY(settings->isEnabled());
        // The dialog is modal and trigger() comes back after it has closed, so the results can be
        // checked right away.
        settings->trigger();
        QCOMPARE(dialogs.messages, std::vector<std::string>{"'21x' is not a valid integer value"});
        QCOMPARE(window.Settings().ftpHost, std::string("ftp.example.test"));
        QVERIFY(window.Settings().useDefaultFtp);
        QCOMPARE(window.Settings().ftpPort, 21);
        QVERIFY(!window.Settings().playSounds);
        answer("ftp2.example.test", "2121");
        settings->trigger();
        QCOMPARE(window.Settings().ftpPort, 2121);
        QVERIFY(window.Settings().playSounds);
        QCOMPARE(window.Settings().ftpHost, std::string("ftp2.example.test"));
    }

    // The test server listens on a port of its own, and the album is given a host and a folder but
    // no port. The upload can therefore reach the server only if it takes the port from the
    // settings just saved, without a restart in between.
    void aPortSavedInTheDialogIsUsedByTheNextUpload() {
        pm::test::FtpTestServer server;
        fs::create_directories(server.Root() / "family");
        const fs::path picture = pm::test::Environment().Root() / "photos" / "one.jpg";
        pm::test::WriteJpeg(picture, 320, 240, 0x3366aa);
        pm::test::ScriptedDialogs dialogs;
        pm::test::RecordingDesktop desktop;
        pm::SilentSoundPlayer silent;
        MainWindow window;
        window.SetDialogs(&dialogs);
        window.SetDesktopOpener(&desktop);
        window.SetSoundPlayer(&silent);
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        pm::test::StartAlbumWithSection(window, dialogs, "Summer", {picture.string()});
        pm::test::TypeOnlineSettings(window, "http://example.test", "127.0.0.1", "family",
                                     pm::test::FtpTestServer::UserName(pm::test::FtpUser::Full),
                                     pm::test::FtpTestServer::Password(pm::test::FtpUser::Full));
        QVERIFY(Child<QAction>(&window, "actUploadSection")->isEnabled());
        // Confirms the starting point: before the dialog is used, the port is the usual 21 and not
        // the one of the test server.
        QCOMPARE(window.Settings().ftpPort, 21);
        const QString port = QString::number(server.Port());
        pm::test::WhenModal<SettingsDialog>([port](SettingsDialog* dialog) {
            Child<QListWidget>(dialog, "lbPages")->setCurrentRow(2);
            Child<QLineEdit>(dialog, "eFTPPort")->setText(port);
            QTest::mouseClick(Child<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
        });
        Child<QAction>(&window, "miSettings")->trigger();
        // The answer has to be in place before the upload starts, so that a question asked on the
        // way is answered with yes.
        dialogs.confirmAnswers = {true};
        window.OnUploadSection();
        // The upload goes on after OnUploadSection has returned, so the files on the server may be
        // checked only after this wait.
        QVERIFY(pm::test::WaitForPublishing(window));
        // The text is taken from the list only when there is one, since back() on an empty vector
        // is undefined.
        QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : dialogs.messages.back().c_str());
        QVERIFY(fs::exists(server.Root() / "family" / "Summer" / "index.html"));
        QVERIFY(fs::exists(server.Root() / "family" / "Summer" / "p0.jpg"));
        // Written to the preferences file only when the window closes.
        QVERIFY(pm::LoadSettings().settings.ftpPort != server.Port());
        // Closing is the step that writes the file, so the saved port can be read back only after
        // this line.
        window.close();
        QCOMPARE(pm::LoadSettings().settings.ftpPort, server.Port());
    }
};

PM_WINDOW_TEST_MAIN(SettingsDialogTest)

#include "settings_dialog_test.moc"
