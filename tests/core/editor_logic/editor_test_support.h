#pragma once
// An application folder with a few themes, and a host that answers the theme editor's
// questions as a test tells it and records what the editor shows.
#include <filesystem>
#include <string>
#include <vector>

#include "editor_logic/theme_editor_host.h"
#include "platform/app_paths.h"
#include "support/temp_folder.h"

namespace pm::test {

class EditorAppFolder {
public:
    // "themes" with Autumn (factory), Blue (with a picture) and Coral, in that order, and
    // the folders "pmtheme", "data" and "textures". The application folder points here
    // until the object goes.
    EditorAppFolder();
    ~EditorAppFolder();

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path Themes() const { return folder_ / "themes"; }
    std::filesystem::path ThemeFile(const std::string& folder) const { return Themes() / folder / "this.theme"; }

private:
    TempFolder folder_;
};

class RecordingEditorHost : public ThemeEditorHost {
public:
    bool ConfirmFactoryOverwrite() override {
        ++factoryQuestions;
        return answerFactoryYes;
    }
    int ChooseThemeToLoad(const std::vector<std::string>& names) override {
        loadNames = names;
        return loadAnswer;
    }
    SaveAsAnswer AskSaveAs() override {
        ++saveAsQuestions;
        return saveAsAnswer;
    }
    void ShowEditingValues(const ThemeEditingValues& values) override { shownValues.push_back(values); }
    void ShowCaption(const std::string& caption) override { captions.push_back(caption); }
    void ShowPreview(const std::filesystem::path& page) override { previews.push_back(page); }

    bool answerFactoryYes = false;
    int loadAnswer = -1;
    SaveAsAnswer saveAsAnswer;

    int factoryQuestions = 0;
    int saveAsQuestions = 0;
    std::vector<std::string> loadNames;
    std::vector<ThemeEditingValues> shownValues;
    std::vector<std::string> captions;
    std::vector<std::filesystem::path> previews;
};

}  // namespace pm::test
