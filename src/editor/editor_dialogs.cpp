/*
 * Puts the editor's questions to the user by opening a dialog for each and handing back its
 * answer. The colour choice alone keeps something between calls, the colour last accepted.
 */
#include "editor_dialogs.h"

#include <QColorDialog>
#include <QMessageBox>

#include "load_theme_dialog.h"
#include "picture_file_dialog.h"
#include "save_theme_dialog.h"

namespace pm::editor {

WindowDialogs::WindowDialogs() = default;
WindowDialogs::~WindowDialogs() = default;

// No is the default button and only Yes gives true, so Escape or closing the box counts as a
// refusal.
bool WindowDialogs::ConfirmFactoryOverwrite(QWidget* parent) {
    return QMessageBox::warning(parent, QStringLiteral("Pelmedit"),
                                QStringLiteral("Are you sure you want to overwrite a factory installed theme?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

int WindowDialogs::ChooseThemeToLoad(QWidget* parent, const QStringList& names) {
    return LoadThemeDialog::Ask(parent, names);
}

SaveAsAnswer WindowDialogs::AskSaveAs(QWidget* parent) { return SaveThemeDialog::Ask(parent); }

std::optional<QColor> WindowDialogs::ChooseColour(QWidget* parent) {
    const QColor colour = QColorDialog::getColor(lastColour_, parent, QStringLiteral("Colour"));
    // A cancelled dialog returns an invalid colour, which must not replace the remembered one.
    if (!colour.isValid()) return std::nullopt;
    lastColour_ = colour;
    return colour;
}

std::optional<QString> WindowDialogs::ChoosePicture(QWidget* parent, const QString& startFolder) {
    return ChooseJpegPicture(parent, startFolder);
}

}  // namespace pm::editor
