#pragma once
// The theme editor's commands over the theme being edited (CurrentTheme) and the editing
// values its window shows: start-up, LoadTheme, the preview and its mode, New, Load,
// Save, Save As and closing. Questions and results go through a ThemeEditorHost, so the
// commands run the same in the window and in tests.
#include <filesystem>
#include <string>
#include <vector>

#include "editor_logic/theme_editing.h"
#include "editor_logic/theme_editor_host.h"
#include "theme/theme_catalogue.h"
#include "theme/theme_data.h"

namespace pm {

enum class PreviewMode { Section, Index };

class ThemeEditor {
public:
    explicit ThemeEditor(ThemeEditorHost& host);

    // Start-up: the caption, the editor's own catalogue (scanned once, here), then the
    // theme the command line names, or a new theme (see ThemeIndexArgument).
    void Start(const std::vector<std::string>& arguments);

    // Opens catalogue entry index (a copy), shows its values and previews it. The pages of
    // the theme shown before stay where they are.
    void LoadTheme(int index);
    // Copies the editing values into CurrentTheme and writes its preview page of the
    // current mode, then shows it.
    void GeneratePreview();
    // Section page to index page and back, then GeneratePreview.
    void SwitchPreviewMode();

    // Drops the theme (deleting the shown saved theme's preview pages) for the new-theme
    // values. The caption stays as it was.
    void New();
    // Asks for a catalogue entry and opens it; cancelling changes nothing.
    void Load();
    // Writes CurrentTheme into its folder, after asking when it is a factory theme; an
    // unsaved theme goes through SaveAs.
    void Save();
    // Asks for a folder name, display name and author and writes the theme there.
    void SaveAs();
    // The window is closing: the shown saved theme's preview pages are deleted.
    void Close();

    const Theme& CurrentTheme() const { return current_; }
    // The values the controls show; the window writes the user's changes here.
    ThemeEditingValues& Values() { return values_; }
    const ThemeEditingValues& Values() const { return values_; }
    PreviewMode Mode() const { return mode_; }
    const std::string& Caption() const { return caption_; }
    // The editor's own catalogue, scanned at start-up and never again.
    const ThemeCatalogue& Catalogue() const { return catalogue_; }

    // Where the preview page of the current theme goes in the given mode.
    std::filesystem::path PreviewPagePath(PreviewMode mode) const;

private:
    void ShowTheme();
    void SetCaption(std::string caption);
    void DeleteShownPreviewPages() const;

    ThemeEditorHost& host_;
    Theme current_;
    ThemeEditingValues values_;
    PreviewMode mode_ = PreviewMode::Section;
    std::string caption_;
    ThemeCatalogue catalogue_;
};

}  // namespace pm
