#pragma once
// The world a window test runs in: fresh XDG folders, a copy of the built application
// folder as PELMORA_APP_DIR, and the answers to every question the windows ask.
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "builder/dialogs.h"
#include "common/child_lookup.h"
#include "common/window_test_main.h"
#include "platform/desktop.h"
#include "platform/sound_player.h"

namespace pm::builder {
class MainWindow;
}

namespace pm::test {

// Waits, as a user waits for the progress window, until the publishing command started on
// window has ended (a minute at most); false when it has not.
bool WaitForPublishing(builder::MainWindow& window);

// Made before the application object (PrepareWindowTestEnvironment): sets the environment
// the programs read.
class WindowTestEnvironment {
public:
    WindowTestEnvironment();
    std::filesystem::path AppDir() const { return appDir_; }
    std::filesystem::path Root() const { return root_.path().toStdString(); }
    // Where screenshots go: PELMORA_TEST_ARTIFACTS, else a folder under the temporary root.
    std::filesystem::path ArtifactDir() const;

private:
    QTemporaryDir root_;
    std::filesystem::path appDir_;
};

// The environment of this test program, made by PrepareWindowTestEnvironment.
WindowTestEnvironment& Environment();

class ScriptedDialogs : public builder::Dialogs {
public:
    std::deque<bool> confirmAnswers;  // runs out: "Yes"
    std::vector<std::string> confirmations, messages, tips, errorLists;
    std::deque<std::string> sectionNames;  // typed one after another while refused
    std::vector<std::string> refusals;     // what the new-section dialog said while open
    MetaTag metaTag;
    std::vector<std::string> pictures;
    std::string folder, indexPicture, albumToOpen, albumToSave;
    bool tickDontShowAgain = false;

    bool Confirm(const std::string& text) override;
    void Inform(const std::string& text) override { messages.push_back(text); }
    std::string AskNewSectionName(const NameRefusal& refusal) override;
    MetaTag AskMetaTag() override { return metaTag; }
    std::vector<std::string> ChoosePictures() override { return pictures; }
    std::vector<std::string> ChooseWizardPictures() override { return pictures; }
    std::string ChooseFolder(bool) override { return folder; }
    std::string ChooseIndexPicture() override { return indexPicture; }
    std::string ChooseAlbumToOpen(const std::filesystem::path&) override { return albumToOpen; }
    std::string ChooseAlbumToSave(const std::filesystem::path&) override { return albumToSave; }
    bool ShowTipPage(const std::string& page) override {
        tips.push_back(page);
        return tickDontShowAgain;
    }
    void ShowErrorList(const std::string& caption, const std::string&, const std::vector<std::string>& list) override {
        errorLists.push_back(caption + ": " + std::to_string(list.size()));
    }
};

// Records what would be opened or started instead of starting a browser or the editor.
class RecordingDesktop : public DesktopOpener {
public:
    std::vector<std::string> opened;
    std::vector<std::vector<std::string>> started;
    void Open(const std::string& target) override { opened.push_back(target); }
    void Start(const std::filesystem::path& program, const std::vector<std::string>& args) override {
        std::vector<std::string> call{program.string()};
        call.insert(call.end(), args.begin(), args.end());
        started.push_back(call);
    }
};

// Writes text to a file, making its folders.
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

// Writes a real JPEG of the given size and colour.
void WriteJpeg(const std::filesystem::path& path, int width, int height, unsigned rgb);

}  // namespace pm::test
