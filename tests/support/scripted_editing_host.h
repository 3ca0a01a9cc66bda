#pragma once
// An EditingHost that answers from a script and records what it was asked, and a fixture
// with an application folder of its own, for the tests of the editing operations.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "builder_logic/album_editing.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "support/temp_folder.h"

namespace pm::test {

class ScriptedHost : public EditingHost {
public:
    std::deque<bool> confirmAnswers;  // runs out: "No"
    std::vector<std::string> confirmations;
    std::vector<std::string> messages;
    std::vector<std::string> statusLines;
    std::deque<std::string> sectionNames;  // typed one after another while refused
    std::vector<std::string> refusals;     // what the new-section dialog said while open
    MetaTag metaTag;
    std::vector<std::string> pictures;
    std::string folder, indexPicture, albumToOpen, albumToSave;
    std::vector<std::filesystem::path> saveStartFolders;
    bool tipsOn = true;
    std::vector<std::pair<std::string, TipOccasion>> tips;
    int resets = 0;
    std::vector<std::string> missing;
    std::vector<std::string> remembered;  // file paths given to RememberAlbum
    int touched = 0;
    NewAlbumDefaults defaults;

    bool Confirm(const std::string& text) override {
        confirmations.push_back(text);
        if (confirmAnswers.empty()) return false;
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    void Inform(const std::string& text) override { messages.push_back(text); }
    void ShowStatus(const std::string& text) override { statusLines.push_back(text); }
    std::string AskNewSectionName(const NameRefusal& refusal) override {
        while (!sectionNames.empty()) {
            std::string name = sectionNames.front();
            sectionNames.pop_front();
            const std::string why = refusal ? refusal(name) : std::string();
            if (why.empty()) return name;
            refusals.push_back(why);
        }
        return {};
    }
    MetaTag AskMetaTag() override { return metaTag; }
    std::vector<std::string> ChoosePictures() override { return pictures; }
    std::string ChooseFolder() override { return folder; }
    std::string ChooseIndexPicture() override { return indexPicture; }
    std::string ChooseAlbumToOpen(const std::filesystem::path&) override { return albumToOpen; }
    std::string ChooseAlbumToSave(const std::filesystem::path& start) override {
        saveStartFolders.push_back(start);
        return albumToSave;
    }
    bool TipsWanted() override { return tipsOn; }
    void ShowTip(const std::string& page, TipOccasion occasion) override { tips.emplace_back(page, occasion); }
    void ResetTips() override { ++resets; }
    void ShowMissingPictures(const std::string&, const std::string&, const std::vector<std::string>& paths) override {
        missing = paths;
    }
    void RememberAlbum(const Album& album) override { remembered.push_back(album.filePath.string()); }
    void NoteAlbumTouched() override { ++touched; }
    NewAlbumDefaults NewAlbumWebsiteDefaults() override { return defaults; }
};

// A catalogue of themes with these names, in this order.
inline ThemeCatalogue Catalogue(const std::vector<std::string>& names) {
    std::vector<Theme> themes;
    for (const std::string& name : names) {
        Theme theme;
        theme.name = name;
        theme.folder = name;
        themes.push_back(theme);
    }
    return ThemeCatalogue(std::move(themes));
}

// An editor over a fresh application folder, with two themes and a new album open.
class EditingTest : public ::testing::Test {
protected:
    EditingTest() : clock(1135000000), editor(host, clock) {
        SetAppDir(app.path());
        editor.SetThemes(Catalogue({"Blue", "Green"}));
    }
    ~EditingTest() override { SetAppDir({}); }

    void StartAlbum() {
        editor.NewAlbum();
        host.tips.clear();
    }
    // Adds a section named name and returns its index.
    int AddSection(const std::string& name) {
        host.sectionNames.push_back(name);
        editor.AddSection();
        return editor.CurrentSectionIndex();
    }
    Section& SectionAt(int i) { return editor.EditedAlbum().sections.at(static_cast<std::size_t>(i)); }

    TempFolder app;
    FixedClock clock;
    ScriptedHost host;
    AlbumEditor editor;
};

}  // namespace pm::test
