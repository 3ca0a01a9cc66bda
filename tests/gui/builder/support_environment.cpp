/*
 * Builds the temporary world the window tests run in and answers the windows' questions from
 * queues the tests fill. PrepareWindowTestEnvironment makes the one environment, whose constructor
 * points the process's variables at folders under a temporary root; Environment hands it out and
 * ends the program when the first has not run. The other functions wait for the publishing command
 * or write small text and JPEG files.
 */
#include "support_environment.h"

#include "builder/main_window.h"
#include "support/shipped_app_folder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <system_error>

namespace pm::test {

namespace {

void SetEnv(const char* name, const std::filesystem::path& value) { setenv(name, value.c_str(), 1); }

}  // namespace

bool WaitForPublishing(builder::MainWindow& window) {
    return QTest::qWaitFor([&window] { return !window.Publishing(); }, 60000);
}

WindowTestEnvironment::WindowTestEnvironment() {
    namespace fs = std::filesystem;
    const fs::path root = root_.path().toStdString();
    for (const char* sub : {"config", "cache", "data", "runtime"}) fs::create_directories(root / sub);
    // The XDG rules want the runtime folder open to its owner alone; replace also drops the rights
    // the umask left to others.
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    SetEnv("XDG_CONFIG_HOME", root / "config");
    SetEnv("XDG_CACHE_HOME", root / "cache");
    SetEnv("XDG_DATA_HOME", root / "data");
    SetEnv("XDG_RUNTIME_DIR", root / "runtime");
    SetEnv("HOME", root);
    appDir_ = root / "app";
    CopyShippedAppDir(appDir_);
    SetEnv("PELMORA_APP_DIR", appDir_);
}

std::filesystem::path WindowTestEnvironment::ArtifactDir() const {
    const char* dir = std::getenv("PELMORA_TEST_ARTIFACTS");
    const std::filesystem::path path = dir && *dir ? std::filesystem::path(dir) : Root() / "artifacts";
    std::filesystem::create_directories(path);
    return path;
}

namespace {
WindowTestEnvironment* environment = nullptr;
}

void PrepareWindowTestEnvironment() {
    static WindowTestEnvironment made;
    environment = &made;
}

WindowTestEnvironment& Environment() {
    if (!environment) qFatal("PrepareWindowTestEnvironment has not run");
    return *environment;
}

bool ScriptedDialogs::Confirm(const std::string& text) {
    confirmations.push_back(text);
    if (confirmAnswers.empty()) return true;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

std::string ScriptedDialogs::AskNewSectionName(const NameRefusal& refusal) {
    // A refused name is used up and its reason kept, as if the user typed the next one. With "a/b"
    // refused and "Trip" accepted, "Trip" is returned; a queue that runs out gives an empty name.
    while (!sectionNames.empty()) {
        std::string name = sectionNames.front();
        sectionNames.pop_front();
        const std::string why = refusal ? refusal(name) : std::string();
        if (why.empty()) return name;
        refusals.push_back(why);
    }
    return {};
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    QFile file(QString::fromStdString(path.string()));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.data(), static_cast<qint64>(text.size()));
}

void WriteJpeg(const std::filesystem::path& path, int width, int height, unsigned rgb) {
    std::filesystem::create_directories(path.parent_path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    // White dots break up the plain colour; the remainder keeps the row inside the image, so at 40
    // by 30 column 35 gets its dot in row 5.
    for (int x = 0; x < width; x += 7) image.setPixel(x, x % height, 0xffffff);
    image.save(QString::fromStdString(path.string()), "JPEG", 90);
}

}  // namespace pm::test
