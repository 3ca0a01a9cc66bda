/*
 * Builds the surroundings in which the editor's windows are tested: process-wide environment
 * variables, then a temporary application folder filled with themes, pictures and help pages. The
 * environment step has to come first, because Qt and its web engine read those variables as they
 * start. Its folders last for the whole run, while an EditorTestApp's folder goes with the object.
 * PELMORA_APP_DIR is the one link between that folder and the editor, so two such objects should
 * not be alive at once.
 */
#include "editor_gui_support.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <fstream>

namespace pm::test {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the "\r\n" in the theme texts as written; text mode on Windows would turn it
// into "\r\r\n".
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void SetIfUnset(const char* name, const char* value) {
    // An empty variable counts as unset, while a value such as QT_QPA_PLATFORM=xcb from the caller
    // stays.
    if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

// Folders that must outlive every test of the run.
QTemporaryDir& RunFolder() {
    // Created on the first call and removed when the program exits, so no single test can take the
    // folders away.
    static QTemporaryDir folder;
    return folder;
}

}  // namespace

void PrepareWindowTestEnvironment() {
    SetIfUnset("QT_QPA_PLATFORM", "offscreen");
    SetIfUnset("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    SetIfUnset("QT_LOGGING_RULES", "qt.webenginecontext.info=false");
    const QString run = RunFolder().path();
    for (const char* name : {"runtime", "cache", "config"}) QDir(run).mkpath(QString::fromLatin1(name));
    // The runtime folder must belong to its owner alone (mode 0700), as the XDG rules demand.
    QFile::setPermissions(run + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Unlike the settings above, these replace the caller's values, so a user's own cache and
    // configuration stay out of the tests.
    qputenv("XDG_RUNTIME_DIR", (run + "/runtime").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (run + "/cache").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (run + "/config").toLocal8Bit());
}

EditorTestApp::EditorTestApp() {
    const fs::path root = Path();
    const fs::path themes = root / "themes";
    // The size 99 lies above the editor's maximum of 72 on purpose.
    WriteFile(themes / "Autumn" / "this.theme",
              "[Main]\r\nName=Autumn Leaves\r\nFactory=1\r\n"
              "[Top]\r\nColour=FF8000\r\nFontColour=000066\r\nFontSize=30\r\nHoverColour=FFFFFF\r\nGraphic=\r\n"
              "[Middle]\r\nColour=AAAAFF\r\nFontColour=000066\r\nFontSize=99\r\nHoverColour=FFFFFF\r\n"
              "[Bottom]\r\nColour=FFFFEE\r\nFontColour=000000\r\nFontSize=12\r\nHoverColour=666666\r\n");
    WriteJpeg(themes / "Blue" / "i1.jpg", QColor(0x33, 0x66, 0xCC));
    // The top picture exists, but gone.jpg is never created, which gives the tests a missing
    // picture.
    WriteFile(themes / "Blue" / "this.theme",
              "[Main]\r\nName=Blue Water\r\n[Top]\r\nColour=0000FF\r\nFontColour=FFFFFF\r\nGraphic=" +
                  (themes / "Blue" / "i1.jpg").string() +
                  "\r\n[Bottom]\r\nGraphic=" + (root / "textures" / "gone.jpg").string() + "\r\n");
    // With only a bottom colour given, everything else in Coral comes from the editor's fallback
    // values.
    WriteFile(themes / "Coral" / "this.theme", "[Main]\r\nName=Coral\r\n[Bottom]\r\nColour=FF7F50\r\n");
    WriteJpeg(root / "textures" / "stone.jpg", QColor(0x88, 0x88, 0x80), 120, 90);
    for (int n = 1; n <= 3; ++n)
        WriteJpeg(root / "data" / ("itp" + std::to_string(n) + ".jpg"), QColor(40 * n, 90, 60));
    fs::create_directories(root / "pmtheme");
    WriteFile(root / "help" / "editindex.htm",
              "<html><head><title>Theme Editor Help</title></head><body>"
              "<a id=\"next\" href=\"pelmedit/overview.htm\">Overview</a></body></html>");
    WriteFile(root / "help" / "pelmedit" / "overview.htm",
              "<html><head><title>Overview</title></head><body>Overview</body></html>");
    WriteFile(root / "help" / "pelmedit" / "layout.htm",
              "<html><head><title>Layout</title></head><body>Layout</body></html>");
    WriteFile(root / "help" / "index.htm", "<html><head><title>Pelmora Help</title></head><body></body></html>");
    qputenv("PELMORA_APP_DIR", QByteArray::fromStdString(root.string()));
}

EditorTestApp::~EditorTestApp() { qunsetenv("PELMORA_APP_DIR"); }

fs::path EditorTestApp::Path() const { return fs::path(folder_.path().toStdString()); }

void WriteJpeg(const fs::path& path, const QColor& colour, int width, int height) {
    fs::create_directories(path.parent_path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QString::fromStdString(path.string()), "JPG", 90);
}

QString FileText(const fs::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace pm::test
