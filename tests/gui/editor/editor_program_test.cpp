// The pelmedit program itself, started as the album builder starts it: with a catalogue
// index, with "-1" when nothing is selected, and with no argument.
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <memory>

#include "editor_gui_support.h"

namespace fs = std::filesystem;

class EditorProgramTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<pm::test::EditorTestApp> app_;

    // Starts pelmedit with arguments and waits until page exists; the program is then ended.
    static bool StartWritesPage(const QStringList& arguments, const fs::path& page) {
        QProcess program;
        program.setProgram(QStringLiteral(PELMEDIT_PROGRAM));
        program.setArguments(arguments);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start();
        if (!program.waitForStarted(10000)) return false;
        const bool written = QTest::qWaitFor([&] { return fs::exists(page); }, 30000);
        program.kill();
        program.waitForFinished(10000);
        return written;
    }

private slots:
    void init() { app_ = std::make_unique<pm::test::EditorTestApp>(); }
    void cleanup() { app_.reset(); }

    void anIndexOpensThatThemesPreview() {
        QVERIFY(StartWritesPage({"1"}, app_->Themes() / "Blue" / "preview.html"));
        QVERIFY(!fs::exists(app_->Path() / "pmtheme" / "preview.html"));
    }

    void minusOneOpensANewTheme() {
        QVERIFY(StartWritesPage({"-1"}, app_->Path() / "pmtheme" / "preview.html"));
        for (const char* folder : {"Autumn", "Blue", "Coral"})
            QVERIFY(!fs::exists(app_->Themes() / folder / "preview.html"));
    }

    void noArgumentOpensANewTheme() { QVERIFY(StartWritesPage({}, app_->Path() / "pmtheme" / "preview.html")); }
};

PM_WINDOW_TEST_MAIN(EditorProgramTest)
#include "editor_program_test.moc"
