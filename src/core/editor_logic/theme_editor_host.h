#pragma once
// What the theme editor's commands ask of its window: questions, choices and the places
// where the results are shown. The window answers with dialogs; tests answer directly.
#include <filesystem>
#include <string>
#include <vector>

#include "editor_logic/theme_editing.h"

namespace pm {

// The answer of the Save As dialog; all three empty when it was cancelled.
struct SaveAsAnswer {
    std::string simpleName;   // becomes the theme's Folder
    std::string description;  // becomes the theme's Name
    std::string author;
};

class ThemeEditorHost {
public:
    virtual ~ThemeEditorHost() = default;

    // "Are you sure you want to overwrite a factory installed theme?" with Yes and No;
    // true only for Yes.
    virtual bool ConfirmFactoryOverwrite() = 0;
    // The Load dialog over the catalogue's theme names: the chosen index, -1 when cancelled.
    virtual int ChooseThemeToLoad(const std::vector<std::string>& names) = 0;
    // The Save As dialog.
    virtual SaveAsAnswer AskSaveAs() = 0;

    // The editing values were set from the theme: the controls show them now.
    virtual void ShowEditingValues(const ThemeEditingValues& values) = 0;
    virtual void ShowCaption(const std::string& caption) = 0;
    // The preview page was written: the browser goes to it.
    virtual void ShowPreview(const std::filesystem::path& page) = 0;
};

}  // namespace pm
