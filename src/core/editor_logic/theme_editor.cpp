/*
 * Runs the editor's commands over current_, the theme that gets written to disk, and values_, the
 * settings the controls change. ShowTheme refreshes values_ from current_; GeneratePreview, Save
 * and SaveAs copy values_ back before they write. Start comes before the other commands, since it
 * scans the catalogue that Load and LoadTheme index into.
 */
#include "editor_logic/theme_editor.h"

#include <system_error>

#include "platform/error.h"
#include "theme/theme_catalogue.h"
#include "theme/theme_files.h"
#include "theme/theme_preview.h"

namespace pm {

ThemeEditor::ThemeEditor(ThemeEditorHost& host) : host_(host), current_(NewThemeValues()) {}

void ThemeEditor::Start(const std::vector<std::string>& arguments) {
    SetCaption(EditorCaption());
    catalogue_.Scan();
    const auto index = ThemeIndexArgument(arguments, catalogue_.ThemeCount());
    if (index)
        LoadTheme(*index);
    else
        New();
}

void ThemeEditor::LoadTheme(int index) {
    current_ = catalogue_.ThemeAt(index);
    SetCaption(EditorCaption(current_.name));
    // Must precede GeneratePreview, which copies values_ into current_: otherwise the settings of
    // the theme shown before would overwrite the one just loaded.
    ShowTheme();
    GeneratePreview();
}

void ThemeEditor::GeneratePreview() {
    GenerateThemeFromMenuData(values_, current_);
    if (mode_ == PreviewMode::Section)
        WriteThemePreview(current_);
    else
        WriteIndexThemePreview(current_);
    host_.ShowPreview(PreviewPagePath(mode_));
}

void ThemeEditor::SwitchPreviewMode() {
    mode_ = mode_ == PreviewMode::Section ? PreviewMode::Index : PreviewMode::Section;
    GeneratePreview();
}

void ThemeEditor::New() {
    // Done while current_ is still the old theme, because the page paths are derived from it.
    DeleteShownPreviewPages();
    current_ = NewThemeValues();
    ShowTheme();
    GeneratePreview();
}

void ThemeEditor::Load() {
    const int index = host_.ChooseThemeToLoad(catalogue_.Names());
    if (index < 0 || index >= catalogue_.ThemeCount()) return;
    LoadTheme(index);
}

void ThemeEditor::Save() {
    GenerateThemeFromMenuData(values_, current_);
    // Answering No leaves the files alone, but current_ has already taken the edited values.
    if (current_.factory == 1 && !host_.ConfirmFactoryOverwrite()) return;
    if (current_.folder != kUnsavedThemeFolder)
        WriteTheme(current_);
    else
        SaveAs();
}

void ThemeEditor::SaveAs() {
    const SaveAsAnswer answer = host_.AskSaveAs();
    // An empty folder name counts as cancelling, whatever the other two answers hold.
    if (answer.simpleName.empty()) return;
    GenerateThemeFromMenuData(values_, current_);
    Theme saved = current_;
    saved.name = answer.description;
    saved.author = answer.author;
    saved.folder = answer.simpleName;
    // The theme takes its new name and folder only once they hold it, so a folder that
    // cannot be made leaves the theme as it was.
    WriteTheme(saved);
    current_ = std::move(saved);
    SetCaption(EditorCaption(current_.name));
}

void ThemeEditor::Close() { DeleteShownPreviewPages(); }

std::filesystem::path ThemeEditor::PreviewPagePath(PreviewMode mode) const {
    return mode == PreviewMode::Section ? ThemePreviewPath(current_) : IndexThemePreviewPath(current_);
}

void ThemeEditor::ShowTheme() {
    values_ = BuildThemeMenu(current_);
    host_.ShowEditingValues(values_);
}

void ThemeEditor::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    host_.ShowCaption(caption_);
}

void ThemeEditor::DeleteShownPreviewPages() const {
    if (current_.folder == kUnsavedThemeFolder) return;
    // Both pages go, not just that of the current mode, since SwitchPreviewMode may have written
    // each of them.
    for (PreviewMode mode : {PreviewMode::Section, PreviewMode::Index}) {
        const std::filesystem::path page = PreviewPagePath(mode);
        std::error_code error;
        // remove returns false without an error when the page does not exist, so a mode that was
        // never previewed is no failure.
        if (!std::filesystem::remove(page, error) && error)
            throw Error("The preview page " + page.string() + " cannot be deleted: " + error.message() + ".");
    }
}

}  // namespace pm
