#pragma once
// "Save Theme As": the simple name (the theme's folder under "themes"), the description
// (its display name) and the author. "&Save" is enabled only while all three are filled
// in and the simple name can be a folder name; a line under the fields says why not.
#include <QDialog>

#include "editor_logic/theme_editor_host.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pm::editor {

class SaveThemeDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaveThemeDialog(QWidget* parent = nullptr);

    // The three texts after "&Save"; three empty texts when cancelled or closed.
    SaveAsAnswer Answer() const;
    static SaveAsAnswer Ask(QWidget* parent);

private:
    void CheckFields();

    QLineEdit* simpleNameEdit_;
    QLineEdit* descriptionEdit_;
    QLineEdit* authorEdit_;
    QLabel* problemLabel_;
    QPushButton* saveButton_;
};

}  // namespace pm::editor
