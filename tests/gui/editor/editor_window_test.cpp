// The theme editor's main window: start-up with and without a theme, the area controls,
// the commands through the menu and tool bar, and closing.
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <fstream>
#include <memory>

#include "area_tab.h"
#include "colour_swatch.h"
#include "editor_gui_support.h"
#include "font_size_box.h"
#include "gui/browser_view.h"
#include "main_window.h"
#include "platform/error.h"
#include "platform/ini_file.h"

using pm::editor::ThemeEditorWindow;
namespace fs = std::filesystem;

namespace {

// Goes through the narrow string, which QString::fromStdString reads as UTF-8.
QString Path(const fs::path& path) { return QString::fromStdString(path.string()); }

// The whole title while a new theme is open. For a saved theme, four blanks and the name in
// brackets follow, as in "    [Blue Water]", so the tests append or match exactly that.
const char* const kBaseCaption = "Pelmedit v1.2 beta / March 12th 2005";

}  // namespace

// Qt Test runs init, one test slot and cleanup in turn, and does so again for each data row, so a
// test may change themes and answers freely. Areas are numbered 1 to 3: the tabs "Top", "Menu" and
// "Thumbnail Display", kept in the theme file's sections Top, Middle and Bottom. Tab 0 is "Main",
// so an area's number is also its tab's index.
class EditorWindowTest : public QObject {
    Q_OBJECT

private:
    // Has to outlive the windows, which read and write below this folder. Each window is a local
    // of its test and so is gone before cleanup runs.
    std::unique_ptr<pm::test::EditorTestApp> app_;
    // Windows are given this object's address, so it must outlive them too; as a member it does.
    pm::test::ScriptedDialogs dialogs_;

    // The arguments are the program's without its own name, so {"1"} stands for "pelmedit 1".
    // Building the window is enough to pick the theme and write its preview page; show() is needed
    // only where focus, closing or the screen matters.
    std::unique_ptr<ThemeEditorWindow> Open(const std::vector<std::string>& arguments) {
        return std::make_unique<ThemeEditorWindow>(arguments, &dialogs_);
    }

    // Waits until the preview shows page (it may have shown it already).
    static bool PreviewShows(ThemeEditorWindow& window, const fs::path& page) {
        // The view reports its address as a URL, so the file path has to become a file URL before
        // the two can be compared.
        const QUrl wanted = QUrl::fromLocalFile(Path(page));
        // The spy is connected before the address is first looked at, so a load that ends in
        // between is still recorded.
        QSignalSpy finished(window.Preview(), &QWebEngineView::loadFinished);
        // Up to 50 waits of 200 ms give about 10 seconds. A finished load ends a wait early, but
        // it may belong to an earlier page, so the address decides and not the signal.
        for (int i = 0; i < 50 && window.Preview()->url() != wanted; ++i) finished.wait(200);
        if (window.Preview()->url() != wanted) return false;
        return true;
    }

    // Searches by object name at any depth below the window and gives null when no action has that
    // name, so the names used in the tests must match the window's exactly.
    static QAction* Action(ThemeEditorWindow& window, const char* name) {
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }

    static QString AccessibleName(QWidget* widget) {
        // The name is asked for through Qt's accessibility layer, as a screen reader would get it.
        // A widget without an interface gives an empty string, so the comparison fails instead of
        // the test crashing.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QString();
    }

private slots:
    void init() {
        // Must come before any window is opened, since the object names the application folder in
        // the environment.
        app_ = std::make_unique<pm::test::EditorTestApp>();
        // Back to the defaults: no to the factory question, -1 for the theme to load, no colour or
        // picture, counters at 0. Without this a count such as "one question" would include those
        // of earlier tests.
        dialogs_ = {};
    }
    // Also runs after a failed check, so the temporary folder does not stay for the next test.
    void cleanup() { app_.reset(); }

    // The indexes follow the order of the themes in the application folder.
    void startsWithEachIndexOnThatTheme_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Autumn"
                           << "Autumn Leaves";
        QTest::newRow("1") << 1 << "Blue"
                           << "Blue Water";
        QTest::newRow("2") << 2 << "Coral"
                           << "Coral";
    }
    void startsWithEachIndexOnThatTheme() {
        QFETCH(int, index);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        auto window = Open({std::to_string(index)});
        // For index 1 this expects the base caption followed by "    [Blue Water]": the theme's
        // name, not its folder "Blue".
        QCOMPARE(window->windowTitle(), QString::fromLatin1(kBaseCaption) + "    [" + name + "]");
        const fs::path page = app_->Themes() / folder.toStdString() / "preview.html";
        QVERIFY(fs::exists(page));
        QVERIFY(PreviewShows(*window, page));
        // A saved theme is previewed in its own folder; "pmtheme" is where a new theme's page
        // goes.
        QVERIFY(!fs::exists(app_->Path() / "pmtheme" / "preview.html"));
        QCOMPARE(window->Editor().CurrentTheme().folder, folder.toStdString());
    }

    void startsWithoutArgumentOnANewTheme() {
        auto window = Open({});
        QCOMPARE(window->windowTitle(), QString::fromLatin1(kBaseCaption));
        QCOMPARE(window->Tabs()->tabText(window->Tabs()->currentIndex()), QStringLiteral("Thumbnail Display"));
        QStringList tabs;
        for (int i = 0; i < window->Tabs()->count(); ++i) tabs << window->Tabs()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Main", "Top", "Menu", "Thumbnail Display"}));
        // These are a new theme's starting values. Later tests use the 30 of area 1 to tell that
        // New has taken effect.
        QCOMPARE(window->Area(1)->fontSizeBox()->value(), 30);
        QCOMPARE(window->Area(2)->fontSizeBox()->value(), 12);
        QCOMPARE(window->Area(1)->backgroundSwatch()->colour(), QColor(0xAA, 0xAA, 0xAA));
        QCOMPARE(window->Area(2)->backgroundSwatch()->colour(), QColor(0xAA, 0xAA, 0xFF));
        QCOMPARE(window->Area(3)->fontColourSwatch()->colour(), QColor(0x00, 0x00, 0x66));
        QCOMPARE(window->Area(3)->highlightSwatch()->colour(), QColor(0, 0, 0));
        QCOMPARE(window->Area(1)->imageLabel()->text(), QStringLiteral("no image"));
        const fs::path page = app_->Path() / "pmtheme" / "preview.html";
        QVERIFY(fs::exists(page));
        QVERIFY(PreviewShows(*window, page));
    }

    // With three themes the valid indexes are 0 to 2, so 3 is the first one past the end. "Blue"
    // is an existing folder, which shows that a folder's name is not accepted in place of an
    // index.
    void anArgumentThatIsNoIndexOpensANewTheme_data() {
        QTest::addColumn<QString>("argument");
        QTest::newRow("minus one") << "-1";
        QTest::newRow("past the end") << "3";
        QTest::newRow("not a number") << "Blue";
    }
    void anArgumentThatIsNoIndexOpensANewTheme() {
        QFETCH(QString, argument);
        auto window = Open({argument.toStdString()});
        QCOMPARE(window->windowTitle(), QString::fromLatin1(kBaseCaption));
        // The new theme does have a name, but the caption leaves it out.
        QCOMPARE(window->Editor().CurrentTheme().name, std::string("default"));
        QVERIFY(fs::exists(app_->Path() / "pmtheme" / "preview.html"));
    }

    // The box holds 1 to 72, so a larger size in the theme file is cut to 72 on loading. Saving
    // then writes the 72, as the factory theme test checks.
    void aFontSizeOf99ShowsAs72() {
        auto window = Open({"0"});
        QCOMPARE(window->Area(2)->fontSizeBox()->value(), 72);
        QCOMPARE(window->Area(2)->fontSizeBox()->maximum(), 72);
        QCOMPARE(window->Area(2)->fontSizeBox()->minimum(), 1);
    }

    void aSwatchTakesTheChosenColourAndSavesItRedFirst() {
        auto window = Open({"2"});
        pm::editor::ColourSwatch* swatch = window->Area(1)->backgroundSwatch();
        dialogs_.colourAnswer = QColor(255, 128, 0);
        // Only the left button may open the colour dialog, so the count must still be 0 here.
        QTest::mouseClick(swatch, Qt::RightButton);
        QCOMPARE(dialogs_.colourQuestions, 0);
        QTest::mousePress(swatch, Qt::LeftButton);
        QTest::mouseRelease(swatch, Qt::LeftButton);
        // Press and release together ask once; a swatch that reacted to both would count 2.
        QCOMPARE(dialogs_.colourQuestions, 1);
        QCOMPARE(swatch->colour(), QColor(255, 128, 0));
        // Nothing reaches the theme before a preview or save.
        QCOMPARE(window->Editor().CurrentTheme().top.colour, std::string("FFFFFF"));
        window->OnSaveTheme();
        // 255, 128, 0 becomes FF, 80, 00 in that order. Blue first would give 0080FF.
        QCOMPARE(pm::IniFile::Load(app_->ThemeFile("Coral")).ReadString("Top", "Colour", ""), std::string("FF8000"));

        // No answer stands for a cancelled dialog, which must leave the swatch as it was.
        dialogs_.colourAnswer.reset();
        QTest::mousePress(swatch, Qt::LeftButton);
        QCOMPARE(swatch->colour(), QColor(255, 128, 0));
    }

    // The reading side of the test above: swapped channels would show 0, 128, 255 here.
    void aThemeColourShowsAsTheSameSwatchColour() {
        auto window = Open({"0"});
        QCOMPARE(window->Area(1)->backgroundSwatch()->colour(), QColor(255, 128, 0));
    }

    void aTypedSizeThatIsNotANumberCountsAsOne() {
        auto window = Open({});
        window->show();
        // The window has to be on the screen before a control in it can take the focus.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QSpinBox* size = window->Area(3)->fontSizeBox();
        // The box is on area 3's tab, and a control on a hidden tab cannot take the focus.
        window->Tabs()->setCurrentIndex(3);
        size->setFocus();
        size->selectAll();
        // A plain QSpinBox refuses letters and keeps its old number; this box has to accept them
        // and turn them into 1.
        QTest::keyClicks(size, "ab");
        // Return ends the typing, which is when the box settles on a value.
        QTest::keyClick(size, Qt::Key_Return);
        QCOMPARE(size->value(), 1);
        // Checked besides the box, because the editor holds its own copy of the values and that is
        // what gets previewed and saved.
        QCOMPARE(window->Editor().Values().Area(3).fontSize, 1);
        size->selectAll();
        QTest::keyClicks(size, "20");
        QTest::keyClick(size, Qt::Key_Return);
        QCOMPARE(window->Editor().Values().Area(3).fontSize, 20);
    }

    void aSizeStillBeingTypedReachesThePreview() {
        auto window = Open({"2"});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QSpinBox* size = window->Area(1)->fontSizeBox();
        window->Tabs()->setCurrentIndex(1);
        size->setFocus();
        size->selectAll();
        // No Return follows, so the box still holds unfinished text when the preview is asked for.
        QTest::keyClicks(size, "xy");
        // The tool bar takes no focus from the box, so typing has not ended.
        Action(*window, "tbPreview")->trigger();
        // The preview has to take in the unfinished text first: "xy" is no number and counts as 1.
        QCOMPARE(window->Editor().CurrentTheme().top.fontSize, std::string("1"));
        size->selectAll();
        QTest::keyClicks(size, "27");
        Action(*window, "actSave")->trigger();
        // The same for saving: 27 was never confirmed with Return, yet it must be in the file.
        QCOMPARE(pm::IniFile::Load(app_->ThemeFile("Coral")).ReadString("Top", "FontSize", ""), std::string("27"));
    }

    void aPictureChosenAnywhereStaysTheAreasPicture() {
        auto window = Open({"2"});
        const fs::path elsewhere = app_->Path() / "elsewhere" / "mine.jpg";
        pm::test::WriteJpeg(elsewhere, QColor(200, 10, 10));
        dialogs_.pictureAnswer = Path(elsewhere);
        // The choose button of area 1; SpeedButton4 below is its clear button.
        window->findChild<QToolButton*>("SpeedButton3")->click();
        QCOMPARE(dialogs_.pictureStartFolder, Path(app_->Path() / "textures"));
        QCOMPARE(window->Area(1)->imageLabel()->text(), QStringLiteral("mine.jpg"));
        QVERIFY(!window->Area(1)->pictureBox()->pixmap().isNull());
        window->OnSaveTheme();
        // Saving copies the picture into the theme's folder under the area's number, i1 for area
        // 1, and the theme file names that copy.
        const fs::path copy = app_->Themes() / "Coral" / "i1.jpg";
        QVERIFY(fs::exists(copy));
        QCOMPARE(pm::IniFile::Load(app_->ThemeFile("Coral")).ReadString("Top", "Graphic", ""), copy.string());
        // The editor goes on using the path that was chosen, not the copy, so the label still
        // reads "mine.jpg" after the save.
        QCOMPARE(window->Editor().Values().Area(1).picturePath, elsewhere.string());
        QCOMPARE(window->Area(1)->imageLabel()->text(), QStringLiteral("mine.jpg"));

        window->findChild<QToolButton*>("SpeedButton4")->click();
        QCOMPARE(window->Area(1)->imageLabel()->text(), QStringLiteral("no image"));
        QVERIFY(window->Area(1)->pictureBox()->pixmap().isNull());
        QVERIFY(window->Editor().Values().Area(1).picturePath.empty());
    }

    void aChosenFileThatIsNoPictureIsAnErrorAndChangesNothing() {
        auto window = Open({"1"});
        const fs::path broken = app_->Path() / "textures" / "broken.jpg";
        {
            // The braces close the stream before the file is read, so its text is on the disk by
            // then.
            std::ofstream out(broken, std::ios::binary);
            out << "not a picture";
        }
        dialogs_.pictureAnswer = Path(broken);
        // Called directly and not through a click, since Qt does not support exceptions passing
        // through its signal and event handling.
        QVERIFY_THROWS_EXCEPTION(pm::Error, window->Area(1)->ChoosePicture());
        // The picture Blue had before must survive in the label and in the values alike.
        QCOMPARE(window->Area(1)->imageLabel()->text(), QStringLiteral("i1.jpg"));
        QCOMPARE(window->Editor().Values().Area(1).picturePath, (app_->Themes() / "Blue" / "i1.jpg").string());
    }

    void aMissingPictureKeepsItsPathAndNameWithAnEmptyBox() {
        auto window = Open({"1"});
        QCOMPARE(window->Area(1)->imageLabel()->text(), QStringLiteral("i1.jpg"));
        QVERIFY(!window->Area(1)->pictureBox()->pixmap().isNull());
        // Blue names a picture for area 3 that is not on the disk. The path is kept, so saving or
        // looking at the theme does not silently lose the setting.
        QCOMPARE(window->Area(3)->imageLabel()->text(), QStringLiteral("gone.jpg"));
        QVERIFY(window->Area(3)->pictureBox()->pixmap().isNull());
        QCOMPARE(window->Editor().Values().Area(3).picturePath, (app_->Path() / "textures" / "gone.jpg").string());
    }

    void saveOnAFactoryThemeAsksAndNoWritesNothing() {
        auto window = Open({"0"});
        const QString before = pm::test::FileText(app_->ThemeFile("Autumn"));
        dialogs_.factoryAnswer = false;
        Action(*window, "actSave")->trigger();
        QCOMPARE(dialogs_.factoryQuestions, 1);
        // The whole text is compared, so even a rewritten file with one changed key would show.
        QCOMPARE(pm::test::FileText(app_->ThemeFile("Autumn")), before);
        QVERIFY(!fs::exists(app_->Themes() / "Autumn" / "i1.jpg"));

        dialogs_.factoryAnswer = true;
        Action(*window, "actSave")->trigger();
        QCOMPARE(dialogs_.factoryQuestions, 2);
        const pm::IniFile saved = pm::IniFile::Load(app_->ThemeFile("Autumn"));
        // Shows that the second save did write: the size is now the 72 the box had made of the
        // larger one.
        QCOMPARE(saved.ReadString("Middle", "FontSize", ""), std::string("72"));
        // The theme stays a factory theme after being overwritten, so the next save asks again.
        QCOMPARE(saved.ReadInteger("Main", "Factory", 0), 1);
    }

    void saveAsSkyWritesNameLocationAndAuthor() {
        auto window = Open({});
        // Folder, name and author, in this order; the checks below find them under Location, Name
        // and Author.
        dialogs_.saveAsAnswer = {"Sky", "Blue Sky", "Ann"};
        Action(*window, "SaveAs1")->trigger();
        const pm::IniFile saved = pm::IniFile::Load(app_->ThemeFile("Sky"));
        QCOMPARE(saved.ReadString("Main", "Name", ""), std::string("Blue Sky"));
        QCOMPARE(saved.ReadString("Main", "Location", ""), std::string("Sky"));
        QCOMPARE(saved.ReadString("Main", "Author", ""), std::string("Ann"));
        QVERIFY(window->windowTitle().endsWith(QStringLiteral("    [Blue Sky]")));
    }

    void saveOnANewThemeGoesThroughSaveAs() {
        auto window = Open({});
        dialogs_.saveAsAnswer = {"Sky", "Blue Sky", "Ann"};
        Action(*window, "actSave")->trigger();
        // A new theme has no folder to save into, so Save has to ask for one, and the factory
        // question does not arise.
        QCOMPARE(dialogs_.saveAsQuestions, 1);
        QCOMPARE(dialogs_.factoryQuestions, 0);
        QVERIFY(fs::exists(app_->ThemeFile("Sky")));
    }

    void saveAsOverAnExistingFolderReplacesItsKeysAndPictures() {
        auto window = Open({"2"});
        dialogs_.pictureAnswer = Path(app_->Texture());
        window->findChild<QToolButton*>("SpeedButton3")->click();
        // The target is Blue's folder, while the theme being edited is Coral, so what the file
        // holds afterwards shows which of the two won.
        dialogs_.saveAsAnswer = {"Blue", "Stone", "Bo"};
        Action(*window, "SaveAs1")->trigger();
        const pm::IniFile saved = pm::IniFile::Load(app_->ThemeFile("Blue"));
        QCOMPARE(saved.ReadString("Main", "Name", ""), std::string("Stone"));
        // This and the next colour come from Coral, so the keys of Blue were replaced and not
        // merely the name.
        QCOMPARE(saved.ReadString("Top", "Colour", ""), std::string("FFFFFF"));
        QCOMPARE(saved.ReadString("Bottom", "Colour", ""), std::string("FF7F50"));
        // The size tells the chosen texture from the picture that was in Blue under the same file
        // name.
        QCOMPARE(QImage(Path(app_->Themes() / "Blue" / "i1.jpg")).size(), QSize(120, 90));
        QVERIFY(window->windowTitle().endsWith(QStringLiteral("    [Stone]")));
    }

    void newAfterLoadKeepsTheLoadedCaption() {
        auto window = Open({});
        // The answer is a position in the list of names, so 1 picks "Blue Water".
        dialogs_.loadAnswer = 1;
        Action(*window, "actLoad")->trigger();
        QCOMPARE(dialogs_.loadNames, (QStringList{"Autumn Leaves", "Blue Water", "Coral"}));
        QVERIFY(window->windowTitle().endsWith(QStringLiteral("    [Blue Water]")));
        QVERIFY(fs::exists(app_->Themes() / "Blue" / "preview.html"));
        Action(*window, "New1")->trigger();
        // New resets the values and the preview but leaves the caption of the theme loaded before.
        QVERIFY(window->windowTitle().endsWith(QStringLiteral("    [Blue Water]")));
        QCOMPARE(window->Area(1)->fontSizeBox()->value(), 30);
        QCOMPARE(window->Area(1)->imageLabel()->text(), QStringLiteral("no image"));
        // Leaving a saved theme removes the preview page written into its folder.
        QVERIFY(!fs::exists(app_->Themes() / "Blue" / "preview.html"));
        QVERIFY(PreviewShows(*window, app_->Path() / "pmtheme" / "preview.html"));
    }

    void modeTwiceReturnsToTheSectionPreview() {
        auto window = Open({"2"});
        const fs::path section = app_->Themes() / "Coral" / "preview.html";
        const fs::path index = app_->Themes() / "Coral" / "indexpreview.html";
        // Icons cannot be compared with each other, so each is drawn at 24 by 24 and compared
        // pixel by pixel.
        const auto picture = [&] { return Action(*window, "tbMode")->icon().pixmap(24, 24).toImage(); };
        const QImage sectionPicture = picture();
        Action(*window, "tbMode")->trigger();
        QVERIFY(fs::exists(index));
        QVERIFY(PreviewShows(*window, index));
        QVERIFY(picture() != sectionPicture);
        // The page is still there from the start. Removing it makes its existence after the second
        // switch prove that it was written again.
        fs::remove(section);
        Action(*window, "tbMode")->trigger();
        QVERIFY(fs::exists(section));
        QVERIFY(PreviewShows(*window, section));
        QCOMPARE(picture(), sectionPicture);
    }

    void closingDeletesTheShownSavedThemesPages() {
        auto window = Open({"2"});
        // Writes the index page as well, so closing has two pages to remove.
        Action(*window, "tbMode")->trigger();
        window->show();
        window->close();
        QVERIFY(!fs::exists(app_->Themes() / "Coral" / "preview.html"));
        QVERIFY(!fs::exists(app_->Themes() / "Coral" / "indexpreview.html"));

        auto fresh = Open({});
        fresh->show();
        fresh->close();
        // Only a saved theme's folder is tidied; the page of a new theme stays in "pmtheme".
        QVERIFY(fs::exists(app_->Path() / "pmtheme" / "preview.html"));
    }

    void menusHoldTheCommandsWithTheirKeys() {
        auto window = Open({});
        QStringList menus;
        for (QAction* menu : window->menuBar()->actions()) menus << menu->text();
        QCOMPARE(menus, (QStringList{"&File", "&Help"}));
        QStringList file;
        // Separators have no text of their own, so they are listed as "-" to have their places
        // checked too.
        for (QAction* item : window->menuBar()->actions().at(0)->menu()->actions())
            file << (item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(file, (QStringList{"New", "-", "Load", "Save", "Save As", "-", "Exit"}));
        QStringList help;
        for (QAction* item : window->menuBar()->actions().at(1)->menu()->actions())
            help << (item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(help, (QStringList{"Help", "-", "About"}));
        QCOMPARE(Action(*window, "actSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(Action(*window, "Help2")->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(Action(*window, "About1")->shortcut(), QKeySequence(Qt::Key_F10));
        QCOMPARE(Action(*window, "actSave")->statusTip(), QStringLiteral("save the current theme"));
        QCOMPARE(Action(*window, "tbMode")->statusTip(),
                 QStringLiteral("change between Index page and Album page view"));
        QCOMPARE(window->size(), QSize(780, 562));
        QCOMPARE(window->minimumSize(), QSize(600, 535));
    }

    void everyControlIsNamedForAssistiveTechnology() {
        auto window = Open({});
        const QString areas[] = {"Top", "Menu", "Thumbnail Display"};
        for (int n = 1; n <= 3; ++n) {
            pm::editor::AreaTab* area = window->Area(n);
            const QString& name = areas[n - 1];
            QCOMPARE(AccessibleName(area->fontSizeBox()), name + " Font Size");
            QCOMPARE(AccessibleName(area->fontColourSwatch()), name + " Font Colour");
            QCOMPARE(AccessibleName(area->highlightSwatch()), name + " Highlight Colour");
            QCOMPARE(AccessibleName(area->backgroundSwatch()), name + " Background Colour");
            // The picture's name is read as it shows; the description says what it is.
            QCOMPARE(AccessibleName(area->imageLabel()), area->imageLabel()->text());
            QCOMPARE(QAccessible::queryAccessibleInterface(area->imageLabel())->text(QAccessible::Description),
                     name + " Background Image");
            const QList<QToolButton*> buttons = area->findChildren<QToolButton*>();
            QStringList buttonNames;
            for (QToolButton* button : buttons) buttonNames << AccessibleName(button);
            // On failure the message lists the names that were found.
            QVERIFY2(buttonNames.contains(name + " Choose Image"), qPrintable(buttonNames.join(", ")));
            QVERIFY2(buttonNames.contains(name + " Clear Image"), qPrintable(buttonNames.join(", ")));
            // The swatch is a control of the editor's own, so it has to tell assistive technology
            // that it acts as a button.
            QCOMPARE(QAccessible::queryAccessibleInterface(area->fontColourSwatch())->role(), QAccessible::Button);
        }
        for (const char* caption : {"Save", "Load", "Preview", "Mode"}) {
            bool found = false;
            for (QToolButton* button : window->findChildren<QToolButton*>())
                if (AccessibleName(button) == QLatin1String(caption)) {
                    found = true;
                    // Buttons a QToolBar makes for its actions take no focus by default, so the
                    // policy must be set for Tab to reach them.
                    QVERIFY(button->focusPolicy() & Qt::TabFocus);
                }
            QVERIFY2(found, caption);
        }
    }

    void theEditorWorksFromTheKeyboard() {
        auto window = Open({"2"});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        // Only the active window has a focus widget, which the Tab check at the end depends on.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        pm::editor::ColourSwatch* swatch = window->Area(3)->highlightSwatch();
        QVERIFY(swatch->focusPolicy() & Qt::TabFocus);
        // No tab is chosen first, so area 3's tab has to be the one showing at the start.
        swatch->setFocus(Qt::TabFocusReason);
        dialogs_.colourAnswer = QColor(1, 2, 3);
        // Space and Return must each open the dialog, hence the counts 1 and then 2.
        QTest::keyClick(swatch, Qt::Key_Space);
        QCOMPARE(dialogs_.colourQuestions, 1);
        QTest::keyClick(swatch, Qt::Key_Return);
        QCOMPARE(dialogs_.colourQuestions, 2);
        // Ctrl+S saves from anywhere in the window.
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        // Area 3's highlight is the key HoverColour in Bottom. 1, 2, 3 becomes 010203, each part
        // padded to two digits.
        QCOMPARE(pm::IniFile::Load(app_->ThemeFile("Coral")).ReadString("Bottom", "HoverColour", ""),
                 std::string("010203"));
        // Tab walks from the swatch to the next control of its tab.
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != before);
    }

    void screenshotOfTheEditor() {
        auto window = Open({"1"});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(PreviewShows(*window, app_->Themes() / "Blue" / "preview.html"));
        window->Tabs()->setCurrentIndex(1);
        // Give the web engine's compositor a moment to put the page on the screen.
        QTest::qWait(1500);
        // The picture goes to the folder named in the environment, or to the temporary folder when
        // the variable is not set.
        const QString folder = qEnvironmentVariable("PELMORA_ARTEFACT_DIR", QDir::tempPath());
        QDir().mkpath(folder);
        QPixmap shot;
        // On X11 the picture is taken from the screen and so holds what the compositor put there;
        // on other platforms the window draws itself into it.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            shot = window->screen()->grabWindow(window->winId());
        else
            shot = window->grab();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(folder + "/pelmedit-main.png"));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so moc's output is included at the end, after the
// class it refers to.
PM_WINDOW_TEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
