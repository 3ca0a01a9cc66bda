// What a new user meets in the album builder's window: pictures that are no JPEG files
// marked in the list, no stale pages sent, where a build or an upload went, a message
// when no browser starts, and Open asking before unsaved changes go.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "album/album_file.h"
#include "builder/main_window.h"
#include "builder/new_section_dialog.h"
#include "builder/picture_list_view.h"
#include "builder/picture_preview.h"
#include "builder/settings_dialog.h"
#include "builder_logic/album_details_mail.h"
#include "builder_logic/welcome_page.h"
#include "platform/desktop.h"
#include "platform/file_address.h"
#include "platform/product_info.h"
#include "platform/shipped_files.h"
#include "support/ftp_test_server.h"
#include "support/temp_folder.h"
#include "support_environment.h"
#include "support_main_window.h"
#include "support_modal.h"

namespace fs = std::filesystem;
using pm::builder::MainWindow;

namespace {

// Gives bare names, not paths, and does not go into subfolders. A folder that does not exist makes
// directory_iterator throw.
std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

// The photos are written once and shared by the tests, while the window is opened and closed
// around each of them. Tests change the window, the album and the canned answers, but leave the
// shared photos as they are.
class NewcomerWindowsTest : public QObject, pm::test::MainWindowFixture {
    Q_OBJECT

private:
    fs::path photos;

    // Looked up at each call and not kept, because every test gets a new window and a stored
    // pointer would outlive its list.
    pm::builder::PictureListView* List() {
        return pm::test::Child<pm::builder::PictureListView>(window.get(), "lbPictureList");
    }
    void Screenshot(const char* name) {
        QCoreApplication::processEvents();
        QVERIFY(window->grab().save(QString::fromStdString((pm::test::Environment().ArtifactDir() / name).string())));
    }
    // Builds the path only and does not look whether the file is there. initTestCase writes the
    // numbers 0 to 29, so a section can have at most 30 real photos.
    std::string Photo(int i) const { return (photos / ("photo" + std::to_string(i) + ".jpg")).string(); }
    // A new album with one section "Summer" of count photos.
    void SectionOf(int count) {
        std::vector<std::string> pictures;
        pictures.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) pictures.push_back(Photo(i));
        StartAlbumWithSection("Summer", pictures);
    }
    QString StatusText() {
        // Handles waiting events first, so a message still on its way to the status bar is seen.
        QCoreApplication::processEvents();
        return window->statusBar()->currentMessage();
    }

private slots:
    void initTestCase() {
        photos = pm::test::Environment().Root() / "photos";
        // A step of 4 gives every photo its own colour. The last one adds 29 x 4 = 116, which
        // makes 0x336699 into 0x33670D.
        for (int i = 0; i < 30; ++i) pm::test::WriteJpeg(Photo(i), 64, 48, 0x336699u + static_cast<unsigned>(i) * 4);
        // Just the PNG signature under a .jpg name: the kind of a file has to be told from its
        // first bytes and not from its ending.
        pm::test::WriteTextFile(photos / "png.jpg", "\x89PNG\r\n\x1a\n");
        pm::test::WriteTextFile(photos / "notes.jpg", "bring the charger");
    }

    void init() { QVERIFY(OpenMainWindow({900, 640})); }
    void cleanup() { CloseMainWindow(); }

    void picturesThatAreNoJpegFilesAreAddedAndMarked() {
        SectionOf(1);
        dialogs.pictures = {(photos / "png.jpg").string(), (photos / "notes.jpg").string(),
                            (photos / "gone.jpg").string()};
        pm::test::Child<QPushButton>(window.get(), "sbPLAddPictures")->click();
        // The one good photo and the three bad ones: a file that is no JPEG, or is missing, is
        // marked but not left out.
        QCOMPARE(List()->count(), 4);
        // A proper picture has no tool tip, so a tool tip in this list always stands for a
        // problem.
        QCOMPARE(List()->item(0)->toolTip(), QString());
        QCOMPARE(List()->item(1)->toolTip(),
                 QString::fromStdString((photos / "png.jpg").string() + " is a PNG picture, not a JPEG file"));
        QCOMPARE(List()->item(2)->toolTip(),
                 QString::fromStdString((photos / "notes.jpg").string() + " is not a picture"));
        QCOMPARE(List()->item(3)->toolTip(),
                 QString::fromStdString((photos / "gone.jpg").string() + " cannot be found"));
        // The name comes first, then its folder.
        QCOMPARE(List()->item(0)->data(Qt::AccessibleTextRole).toString(),
                 QString::fromStdString("photo0.jpg in " + photos.string()));
        Screenshot("picture_list_marks.png");

        // A build names all three before it writes anything.
        const fs::path preview = pm::test::Environment().AppDir() / "preview" / "Summer";
        // Removes what an earlier build may have left, or the check that nothing was written could
        // not be trusted.
        fs::remove_all(preview);
        window->OnPreviewSection();
        // The build goes on after OnPreviewSection has returned, so its end has to be waited for
        // before the messages are read.
        QVERIFY(pm::test::WaitForPublishing(*window));
        // All bad files are collected into one message. A build that stopped at the first one
        // would name png.jpg and leave the other two for later tries.
        QCOMPARE(dialogs.messages.size(), std::size_t{1});
        const std::string& message = dialogs.messages.back();
        for (const char* name : {"png.jpg", "notes.jpg", "gone.jpg"})
            QVERIFY2(message.find((photos / name).string()) != std::string::npos, message.c_str());
        QVERIFY(!fs::exists(preview));
        // A refused build must not open a browser on a page that was never made.
        QVERIFY(desktop.opened.empty());
    }

    void anUploadSendsNoPageOfALongerEarlierBuild() {
        pm::test::FtpTestServer server;
        fs::create_directories(server.Root() / "family");
        // Thirty photos at ten a page give three pages: index.html, p2.html and p3.html.
        SectionOf(30);
        pm::Album& album = window->Editor().EditedAlbum();
        album.websiteUrl = "http://example.test/family";
        album.ftpHost = "127.0.0.1";
        album.ftpAlbumRoot = "family";
        album.ftpUsername = pm::test::FtpTestServer::UserName(pm::test::FtpUser::Full);
        album.ftpPassword = pm::test::FtpTestServer::Password(pm::test::FtpUser::Full);
        // The port comes from the program's settings while host, folder and login come from the
        // album, so both have to be set to reach the test server.
        window->Settings().ftpPort = server.Port();
        auto* perPage = pm::test::Child<QSpinBox>(window.get(), "seMaxPerPage");
        perPage->setValue(10);
        window->OnUploadSection();
        QVERIFY(pm::test::WaitForPublishing(*window));
        // The condition inside the text is needed: the text may be worked out even when the check
        // passes, and back() on an empty vector is undefined.
        QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : dialogs.messages.back().c_str());
        const fs::path sent = server.Root() / "family" / "Summer";
        QVERIFY(fs::exists(sent / "p3.html"));
        QCOMPARE(StatusText(), QString("Uploaded to 127.0.0.1"));

        // Thirty a page: the thumbnails stay current, the pages of the first run are gone.
        perPage->setValue(30);
        // Empties the server's folder but leaves the local preview folder alone. Whatever is on
        // the server afterwards came with the second upload, including any old page still lying in
        // the preview folder.
        fs::remove_all(sent);
        fs::create_directories(sent);
        window->OnUploadSection();
        QVERIFY(pm::test::WaitForPublishing(*window));
        QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : dialogs.messages.back().c_str());
        const auto names = FileNames(sent);
        QVERIFY(names.contains("index.html"));
        // Thumbnails are numbered from 0, so 29-t.jpg belongs to the last of the 30 photos. They
        // are sent again although the second build had no need to change them.
        QVERIFY(names.contains("29-t.jpg"));
        QVERIFY(!names.contains("p2.html"));
        QVERIFY(!names.contains("p3.html"));
        const fs::path staged = pm::test::Environment().AppDir() / "preview" / "Summer";
        // The old page has to go from the local folder as well, or it would stay there for a later
        // upload.
        QVERIFY(!fs::exists(staged / "p2.html"));
    }

    void aLocalBuildTellsWhereTheSiteIs() {
        SectionOf(2);
        // An item view gets its mouse events at the viewport, so the click goes there, to the
        // middle of the first item. It selects the photo that the button in the next line makes
        // the index image.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(List()->item(0)).center());
        QTest::mouseClick(pm::test::Child<QPushButton>(window.get(), "sbPLIndexImage"), Qt::LeftButton);
        const fs::path site = pm::test::Environment().Root() / "site";
        dialogs.folder = site.string() + "/";
        window->OnBuildLocalAutomatic();
        QVERIFY(pm::test::WaitForPublishing(*window));
        QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : dialogs.messages.back().c_str());
        QVERIFY(fs::exists(site / "index.html"));
        const QString text = StatusText();
        // The message gives the folder first and the start page further on. Both are checked as
        // full paths, since the user has to find the site by them.
        QVERIFY2(text.startsWith("Album built in " + QString::fromStdString(site.string())), qPrintable(text));
        QVERIFY2(text.contains(QString::fromStdString((site / "index.html").string())), qPrintable(text));
        Screenshot("status_album_built.png");
    }

    // Qt Test runs the test of the same name once for each row, with a new window each time.
    void nothingToOpenWithGivesAMessageWithTheAddress_data() {
        QTest::addColumn<bool>("mail");
        QTest::newRow("the web site, no browser") << false;
        QTest::newRow("the e-mail, no mail program") << true;
    }

    void nothingToOpenWithGivesAMessageWithTheAddress() {
        QFETCH(bool, mail);
        // An opener that finds nothing to open with, first on the path.
        const fs::path bin = pm::test::Environment().Root() / "bin";
        pm::test::WriteTextFile(bin / "xdg-open", "#!/bin/sh\nexit 3\n");
        // Without the right to execute, the search along the path would pass this file over and
        // find the system's own xdg-open.
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        // Copied into a string because setenv may make the pointer from getenv invalid. An unset
        // PATH becomes an empty string, since a null pointer must not go into std::string.
        const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
        // Takes away the fixture's opener, which only records what it is given, so that the
        // program's own way over xdg-open is used.
        window->SetDesktopOpener(nullptr);
        if (mail) {
            // The mail is about an album, so this row needs one with a web address. The other row
            // opens the product's web site and needs no album.
            SectionOf(1);
            window->Editor().EditedAlbum().websiteUrl = "http://example.test/family";
            window->OnEmailDetails();
        } else {
            window->OnOpenWebsite();
        }
        // The failure is known only when the started program has ended, which happens after the
        // call returns, so the message is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!dialogs.messages.empty(), 20000);
        ::setenv("PATH", path.c_str(), 1);
        // The mail row expects the address of the album's start page: the website address with
        // "/index.html" added.
        QCOMPARE(dialogs.messages.back(), mail ? pm::NoMailProgramMessage("http://example.test/family/index.html")
                                               : pm::NoBrowserMessage(std::string(pm::kProductWebSite)));
        if (mail) {
            QVERIFY(dialogs.messages.back().find("No mail program could be started") == 0);
            // The two messages must not be mixed up: somebody without a mail program is not helped
            // by a hint about browsers.
            QVERIFY(dialogs.messages.back().find("browser") == std::string::npos);
        }
    }

    void openAsksBeforeUnsavedChangesGo() {
        pm::test::TempFolder dir;
        // The stored album has a section "Stored" and the open one "Summer", so the first
        // section's name tells which of them is open.
        pm::Album stored = pm::NewAlbum("Green", nullptr);
        pm::Section other;
        other.name = "Stored";
        stored.sections = {other};
        pm::SaveAlbum(stored, dir / "stored.pma");
        SectionOf(1);
        // A condition for the rest: without unsaved changes there would be no reason to ask.
        QVERIFY(window->Editor().EditedAlbum().modified);
        dialogs.albumToOpen = (dir / "stored.pma").string();
        dialogs.confirmations.clear();
        dialogs.confirmAnswers = {false};
        window->OnOpenAlbum();
        // What Close asks: what is at stake, not only "Are you sure?".
        QCOMPARE(dialogs.confirmations, std::vector<std::string>{"Are you sure?\n\nYour changes will not be saved!"});
        // After "No" the open album is still there, untouched by the file that was chosen.
        QCOMPARE(window->Editor().EditedAlbum().sections.at(0).name, std::string("Summer"));
        dialogs.confirmAnswers = {true};
        window->OnOpenAlbum();
        QCOMPARE(window->Editor().EditedAlbum().sections.at(0).name, std::string("Stored"));
    }

    void aClosedAlbumIsListedUnderLastOpenedAlbumsAtOnce() {
        pm::test::TempFolder dir;
        pm::Album stored = pm::NewAlbum("Green", nullptr);
        stored.title = "Harbour";
        pm::Section only;
        only.name = "Boats";
        stored.sections = {only};
        pm::SaveAlbum(stored, dir / "harbour.pma");
        // The form in which the welcome page links to an album: the prefix "PM:" and then the
        // file's address as a URL.
        const std::string link = "PM:" + pm::PathToFileURL(dir / "harbour.pma");
        // The link must be missing at first, or finding it after the close would prove nothing.
        QVERIFY(pm::test::ReadText(pm::WelcomePagePath()).find(link) == std::string::npos);
        dialogs.albumToOpen = (dir / "harbour.pma").string();
        window->OnOpenAlbum();
        QCOMPARE(window->Editor().EditedAlbum().title, std::string("Harbour"));
        // The page is read again right after this call, with no restart and no second album in
        // between, so closing has to bring the file up to date itself.
        window->OnCloseAlbum();
        QVERIFY(!window->Editor().HasAlbum());
        const std::string page = pm::test::ReadText(pm::WelcomePagePath());
        QVERIFY(page.find(link) != std::string::npos);
        QVERIFY(page.find(">Harbour</a>") != std::string::npos);
    }

    void anAlbumThatCannotBeOpenedSaysWhy() {
        pm::test::TempFolder dir;
        pm::Album capitals = pm::NewAlbum("Green", nullptr);
        // A real album written by SaveAlbum, but with its ending in capitals. The second file is
        // the opposite case: the right ending with plain text inside.
        pm::SaveAlbum(capitals, dir / "TRIP.PMA");
        pm::test::WriteTextFile(dir / "notes.pma", "bring the charger\n");
        SectionOf(1);
        // With no unsaved changes there is no question before opening, so the canned answers play
        // no part here.
        window->Editor().EditedAlbum().modified = false;
        for (const char* name : {"TRIP.PMA", "notes.pma"}) {
            // Cleared for each file, so the size of 1 below counts this file's message alone.
            dialogs.messages.clear();
            dialogs.albumToOpen = (dir / name).string();
            window->OnOpenAlbum();
            QCOMPARE(dialogs.messages.size(), std::size_t{1});
            // A bare "Error" is not enough: the message has to name the file, so that the user
            // knows which one was meant.
            QVERIFY2(dialogs.messages[0] != "Error" && dialogs.messages[0].find(name) != std::string::npos,
                     dialogs.messages[0].c_str());
            // A failed open must leave the album that was open in place, for both files.
            QCOMPARE(window->Editor().EditedAlbum().sections.at(0).name, std::string("Summer"));
        }
    }

    void aSizeThatIsNotANumberIsFoundBeforeALocalBuildWrites() {
        SectionOf(1);
        pm::test::Child<QLineEdit>(window.get(), "eResizeWidth")->setText("abc");
        const fs::path site = pm::test::Environment().Root() / "unwritten-site";
        dialogs.folder = site.string() + "/";
        window->OnBuildLocalAutomatic();
        // The size is checked before the work starts, so there is nothing to wait for here: the
        // message is already there when the call returns.
        QVERIFY(!window->Publishing());
        QCOMPARE(dialogs.messages, std::vector<std::string>{"'abc' is not a valid integer value"});
        // The folder was never made, so its absence shows that the check came before the first
        // write.
        QVERIFY(!fs::exists(site));
        pm::test::Child<QLineEdit>(window.get(), "eResizeWidth")->setText("800");
    }

    void thePerPageBoxTakesTypedDigitsAndBackspace() {
        SectionOf(3);
        // The box sits on this tab, and a widget on a hidden tab cannot take the keyboard focus.
        pm::test::Child<QTabWidget>(window.get(), "pcMain")->setCurrentIndex(pm::kTabSection);
        auto* perPage = pm::test::Child<QSpinBox>(window.get(), "seMaxPerPage");
        perPage->setFocus();
        // Selects the old number, so the typed digits replace it instead of being added to it.
        perPage->selectAll();
        QTest::keyClicks(perPage, "35");
        QCOMPARE(perPage->value(), 35);
        QTest::keyClick(perPage, Qt::Key_Backspace);
        QCOMPARE(perPage->text(), QString("3"));
        // Takes away the last digit too, so the box must put up with being empty for a moment
        // before "12" is typed. A box that filled itself with its minimum would end up with other
        // digits.
        QTest::keyClick(perPage, Qt::Key_Backspace);
        QTest::keyClicks(perPage, "12");
        QCOMPARE(perPage->text(), QString("12"));
        // Leaving the box with Tab completes the entry; after that the editor's own value has to
        // be 12, not just the text shown.
        QTest::keyClick(perPage, Qt::Key_Tab);
        QCOMPARE(window->Editor().views.thumbnailsPerPage, 12);
    }

    void theHelpOpenedFromSettingsCanBeUsedWhileSettingsIsOpen() {
        // Starts as false, so a dialog that never opened, or a step that gave up early, fails the
        // check at the end.
        bool ownedByTheDialog = false;
        pm::test::WhenModal<pm::builder::SettingsDialog>([&](pm::builder::SettingsDialog* d) {
            QTest::mouseClick(pm::test::Child<QPushButton>(d, "btnHelp"), Qt::LeftButton);
            QWidget* help = nullptr;
            // The help is a top-level window even though it has a parent, so it is searched for
            // among the windows of the application by its object name.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "frmHelp" && top->isVisible()) help = top;
            QVERIFY(help);
            QVERIFY(QTest::qWaitForWindowExposed(help));
            // A modal dialog blocks every window but its own: the help window must be one.
            ownedByTheDialog = help->parentWidget() == d;
            // The help is closed first and then the dialog; rejecting the dialog is what lets
            // OnSettings return.
            help->close();
            d->reject();
        });
        window->OnSettings();
        QVERIFY(ownedByTheDialog);
    }

    void hintsMasksAndThePlaceholderAreAsTheWindowsList() {
        SectionOf(1);
        // The hints show in the status bar as the mouse comes over them.
        QCOMPARE(pm::test::Child<QAction>(window.get(), "miPictureBrowser")->statusTip(),
                 QString("open the image browser for this section"));
        auto* preview = pm::test::Child<pm::builder::PicturePreview>(window.get(), "iPicturePreview");
        // Moves the mouse to the window's left edge first, so that the next move really enters the
        // preview. If the mouse were already over it, no hint would be shown.
        QTest::mouseMove(window.get(), QPoint(2, window->height() / 2));
        QTest::mouseMove(preview);
        QTRY_COMPARE(window->statusBar()->currentMessage(), QString("click here to view the image gallery"));
        // Passwords, and the preferences' user name, are masked with "*".
        window->OnTreeNodeClicked(-1);
        // Collects the main window's password field and two fields of the settings, so one loop
        // can hold them all to the same rule.
        std::vector<QLineEdit*> masked{pm::test::Child<QLineEdit>(window.get(), "ePassword")};
        pm::builder::SettingsDialog settings(pm::SettingsForm{}, {.sound = sound, .chooseSound = {}, .showHelp = {}});
        for (const char* name : {"eUsername", "ePassword"})
            masked.push_back(pm::test::Child<QLineEdit>(&settings, name));
        for (QLineEdit* edit : masked) {
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            // The echo mode alone hides the text but leaves the mask character to the style, which
            // often draws a dot. The style is therefore asked for this very field.
            QCOMPARE(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), int('*'));
        }
        // The viewer's placeholder keeps both lines of its text inside the picture.
        const QImage placeholder(QString::fromStdString(pm::ShippedPath(pm::kBigNoImagePicture).string()));
        // Checked before the pixels are read: the columns up to 639 below lie inside the picture
        // only at this size, and a picture that failed to load has size 0 x 0.
        QCOMPARE(placeholder.size(), QSize(640, 480));
        int inkAtTheEdges = 0;
        // Looks at four columns on the left and four on the right over all 480 rows, 3840 pixels
        // in all. A pixel darker than grey 160 counts as ink and adds 1, so text that runs out of
        // the picture at the sides gives a sum above 0.
        for (int y = 0; y < placeholder.height(); ++y)
            for (int x : {0, 1, 2, 3, 636, 637, 638, 639}) inkAtTheEdges += qGray(placeholder.pixel(x, y)) < 160;
        QCOMPARE(inkAtTheEdges, 0);
    }

    void theTrustedCertificatesFieldHasABrowseButton() {
        // The file chooser is passed in as a function, so the click gets a fixed path back and no
        // file dialog opens.
        pm::builder::SettingsDialog settings(
            pm::SettingsForm{}, {.sound = sound, .chooseSound = {}, .showHelp = {}, .chooseCertificates = [] {
                                     return "certificates/host-ca.pem";
                                 }});
        settings.show();
        // The button is on this page of the settings, so it becomes visible only when the page is
        // chosen.
        pm::test::Child<QListWidget>(&settings, "lbPages")->setCurrentRow(2);
        auto* browse = pm::test::Child<QPushButton>(&settings, "btnBrowseTLSCAFile");
        QVERIFY(browse->isVisible());
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(pm::test::Child<QLineEdit>(&settings, "eTLSCAFile")->text(), QString("certificates/host-ca.pem"));
        // The path has to reach the form's data as well as the field, since Form() is what a
        // caller reads from the dialog.
        QCOMPARE(settings.Form().tlsCaFile, std::string("certificates/host-ca.pem"));
    }

    void addSectionKeepsATakenNameInTheOpenDialog() {
        // Tips are switched off because the fixture's canned dialogs, which would just record
        // them, are taken away in the next line.
        window->Settings().showTips = false;
        window->SetDialogs(nullptr);  // the real new-section dialog
        window->OnNewAlbum();
        QString refusal, kept;
        bool stayedOpen = false;
        // Each of these steps serves one dialog, so the second call of OnAddSection gets steps of
        // its own.
        pm::test::WhenModal<pm::builder::NewSectionDialog>([](pm::builder::NewSectionDialog* d) {
            QTest::keyClicks(pm::test::Child<QLineEdit>(d, "eSectionName"), "Summer");
            QTest::keyClick(pm::test::Child<QLineEdit>(d, "eSectionName"), Qt::Key_Return);
        });
        window->OnAddSection();
        pm::test::WhenModal<pm::builder::NewSectionDialog>([&](pm::builder::NewSectionDialog* d) {
            auto* name = pm::test::Child<QLineEdit>(d, "eSectionName");
            // The name differs from "Summer" in case alone, and it is typed into an empty field,
            // so Enter has to be refused by the comparison of names.
            QTest::keyClicks(name, "SUMMER");
            QTest::keyClick(name, Qt::Key_Return);
            // Both parts are needed: the dialog must still be on view, and no separate message box
            // may have opened in front of it.
            stayedOpen = d->isVisible() && QApplication::activeModalWidget() == d;
            kept = name->text();
            refusal = pm::test::Child<QLabel>(d, "lNameRefused")->text();
            QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), *d, "add_section_name_taken.png"));
            // The refused text is still in the field, so it is selected first and the new name
            // replaces it.
            name->selectAll();
            QTest::keyClicks(name, "Winter");
            QTest::keyClick(name, Qt::Key_Return);
        });
        window->OnAddSection();
        // Puts the canned dialogs back before the window is closed in cleanup, so that a question
        // asked there does not wait for a user.
        window->SetDialogs(&dialogs);
        QVERIFY(stayedOpen);
        QCOMPARE(kept, QStringLiteral("SUMMER"));
        // The message quotes the name as the album has it, "Summer", and not as it was typed.
        QCOMPARE(refusal, QStringLiteral("The album already has a section called \"Summer\". Choose another name."));
        const auto& sections = window->Editor().EditedAlbum().sections;
        // "Summer" and "Winter" make two: the refused try added no section.
        QCOMPARE(sections.size(), std::size_t{2});
        QCOMPARE(sections[1].name, std::string("Winter"));
    }
};

PM_WINDOW_TEST_MAIN(NewcomerWindowsTest)

#include "newcomer_windows_test.moc"
