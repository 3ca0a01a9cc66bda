#pragma once
// The questions and choices of the theme editor's window. WindowDialogs shows the real
// dialogs; tests put answers of their own in its place.
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

#include "editor_logic/theme_editor_host.h"

class QColorDialog;
class QWidget;

namespace pm::editor {

class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;
    virtual bool ConfirmFactoryOverwrite(QWidget* parent) = 0;
    virtual int ChooseThemeToLoad(QWidget* parent, const QStringList& names) = 0;
    virtual SaveAsAnswer AskSaveAs(QWidget* parent) = 0;
    // nullopt when cancelled.
    virtual std::optional<QColor> ChooseColour(QWidget* parent) = 0;
    // The full path of the chosen JPEG file; nullopt when cancelled.
    virtual std::optional<QString> ChoosePicture(QWidget* parent, const QString& startFolder) = 0;
};

class WindowDialogs : public EditorDialogs {
public:
    WindowDialogs();
    ~WindowDialogs() override;
    bool ConfirmFactoryOverwrite(QWidget* parent) override;
    int ChooseThemeToLoad(QWidget* parent, const QStringList& names) override;
    SaveAsAnswer AskSaveAs(QWidget* parent) override;
    std::optional<QColor> ChooseColour(QWidget* parent) override;
    std::optional<QString> ChoosePicture(QWidget* parent, const QString& startFolder) override;

private:
    // The colour dialog starts with the colour last chosen in it, not the swatch's.
    QColor lastColour_{Qt::white};
};

}  // namespace pm::editor
