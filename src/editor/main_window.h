#pragma once
// The theme editor's main window: the area tabs on the left, the preview on the right.
// The commands themselves are ThemeEditor's; the window shows their results and asks
// their questions.
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor_logic/theme_editor.h"
#include "gui/help_window.h"

class QAction;
class QTabWidget;

namespace pm::gui {
class BrowserView;
}

namespace pm::editor {

class AreaTab;
class EditorDialogs;

// The theme editor's help pages: its own page list and "editindex.htm" as the home page.
gui::HelpBook EditorHelpBook();

class ThemeEditorWindow : public QMainWindow, private ThemeEditorHost {
    Q_OBJECT
public:
    // arguments: the command line after the program name. dialogs answers the window's
    // questions; without one the real dialogs are shown.
    explicit ThemeEditorWindow(const std::vector<std::string>& arguments, EditorDialogs* dialogs = nullptr,
                               QWidget* parent = nullptr);
    ~ThemeEditorWindow() override;

    ThemeEditor& Editor() { return editor_; }
    // Area n: 1 Top, 2 Menu (Middle), 3 Thumbnail Display (Bottom).
    AreaTab* Area(int n) const { return areas_.at(static_cast<std::size_t>(n - 1)); }
    QTabWidget* Tabs() const { return tabs_; }
    gui::BrowserView* Preview() const { return preview_; }

    // The handlers of the commands, each showing an error that escapes it.
    void OnNewTheme();
    void OnLoadTheme();
    void OnSaveTheme();
    void OnSaveThemeAs();
    void OnPreviewTheme();
    void OnToggleMode();
    void OnHelp();
    void OnAbout();

    // The editor keeps no settings.
    void LoadSettings() {}
    void SaveSettings() {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool ConfirmFactoryOverwrite() override;
    int ChooseThemeToLoad(const std::vector<std::string>& names) override;
    SaveAsAnswer AskSaveAs() override;
    void ShowEditingValues(const ThemeEditingValues& values) override;
    void ShowCaption(const std::string& caption) override;
    void ShowPreview(const std::filesystem::path& page) override;

    // Runs a command after the controls' typed values are in, showing an error it throws.
    void RunCommand(const std::function<void()>& command);
    void BuildMenus();
    QWidget* BuildLeftColumn();
    void ShowModePicture();

    std::unique_ptr<EditorDialogs> ownDialogs_;
    EditorDialogs* dialogs_;
    ThemeEditor editor_;
    std::array<AreaTab*, 3> areas_{};
    QTabWidget* tabs_ = nullptr;
    gui::BrowserView* preview_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* loadAction_ = nullptr;
    QAction* previewAction_ = nullptr;
    QAction* modeAction_ = nullptr;
};

}  // namespace pm::editor
