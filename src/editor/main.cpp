// pelmedit, the theme editor: edits one theme of the themes folder at a time.
//   pelmedit [INDEX]   INDEX: the catalogue index of the theme to open; none opens a new theme.
#include <string>
#include <vector>

#include "editor_logic/theme_editing.h"
#include "gui/application.h"
#include "main_window.h"

int main(int argc, char** argv) {
    pm::gui::Application app(argc, argv);
    const std::string title = pm::EditorTitle();
    // Only the name: a display name would be appended to every window caption.
    pm::gui::Application::setApplicationName(QString::fromStdString(title));

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    pm::editor::ThemeEditorWindow window(arguments);
    window.show();
    return pm::gui::Application::exec();
}
