// Every window the theme editor opens, as a screen reader finds it: a window or dialog
// named by its caption, with no control in its accessible tree left without a name.
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <memory>

#include "about_box.h"
#include "common/accessible_tree.h"
#include "editor_dialogs.h"
#include "editor_gui_support.h"
#include "gui/help_window.h"
#include "load_theme_dialog.h"
#include "main_window.h"
#include "save_theme_dialog.h"

// Puts the editor's windows on screen and runs pm::test::AccessibilityFaults over them, expecting
// an empty list. Windows that can be shown without blocking go through ExpectNamed, which waits
// until they are exposed and prints the faults found. The question and the choosers return only
// once closed, so the last test walks them from a timer that fires while they are open, then
// rejects them. Where an EditorTestApp is needed it is created first, so it is destroyed after the
// windows.
class EditorAccessibleTest : public QObject {
    Q_OBJECT

    static void ExpectNamed(QWidget& window) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList faults = pm::test::AccessibilityFaults(&window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private slots:
    void theMainWindow() {
        pm::test::EditorTestApp app;
        pm::test::ScriptedDialogs dialogs;
        pm::editor::ThemeEditorWindow window({}, &dialogs);
        ExpectNamed(window);
    }

    void theLoadAndSaveAsDialogs() {
        pm::editor::LoadThemeDialog load({"Autumn Leaves", "Blue Water"});
        ExpectNamed(load);
        // A list without themes shows no item, and must still be named.
        pm::editor::LoadThemeDialog empty({});
        ExpectNamed(empty);
        pm::editor::SaveThemeDialog save;
        ExpectNamed(save);
    }

    void theAboutBoxAndTheHelpWindow() {
        pm::test::EditorTestApp app;
        pm::editor::AboutBox about;
        ExpectNamed(about);
        std::unique_ptr<QWidget> help(pm::gui::ShowHelp(pm::editor::EditorHelpBook(), {}));
        // The unique_ptr owns the window; if closing deleted it as well, it would be deleted
        // twice.
        help->setAttribute(Qt::WA_DeleteOnClose, false);
        QTRY_COMPARE_WITH_TIMEOUT(help->windowTitle(), QStringLiteral("Theme Editor Help"), 15000);
        ExpectNamed(*help);
    }

    void theQuestionAndThePictureAndColourChoosers() {
        pm::test::EditorTestApp app;
        pm::editor::WindowDialogs dialogs;
        const QString textures = QString::fromStdString(app.Texture().parent_path().string());
        const std::pair<const char*, std::function<void()>> asks[] = {
            {"ConfirmFactoryOverwrite", [&dialogs] { dialogs.ConfirmFactoryOverwrite(nullptr); }},
            {"ChoosePicture", [&dialogs, textures] { dialogs.ChoosePicture(nullptr, textures); }},
            {"ChooseColour", [&dialogs] { dialogs.ChooseColour(nullptr); }},
        };
        for (const auto& [name, ask] : asks) {
            QStringList faults;
            bool walked = false;
            // Queued before ask(), which blocks until the dialog closes, so the timer fires inside
            // the dialog's own event loop. Both captured locals outlive that call.
            QTimer::singleShot(0, [&faults, &walked] {
                auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!shown) return;
                walked = true;
                faults = pm::test::AccessibilityFaults(shown);
                shown->reject();
            });
            ask();
            // If no modal dialog came up, faults would be empty too and the next check would pass.
            QVERIFY2(walked, name);
            QVERIFY2(faults.isEmpty(), qPrintable(QString(name) + ": " + faults.join(QLatin1Char('\n'))));
        }
    }
};

PM_WINDOW_TEST_MAIN(EditorAccessibleTest)
#include "editor_accessible_test.moc"
