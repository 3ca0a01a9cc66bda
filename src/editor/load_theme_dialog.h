#pragma once
// "Load a Pelmora Theme": a pick-only list of the catalogue's theme names.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

namespace pm::editor {

class LoadThemeDialog : public QDialog {
    Q_OBJECT
public:
    LoadThemeDialog(const QStringList& names, QWidget* parent = nullptr);

    // The chosen catalogue index; -1 when cancelled, closed or the list is empty.
    int Answer() const;
    // Shows the dialog modally and gives its answer.
    static int Ask(QWidget* parent, const QStringList& names);

private:
    QComboBox* themeBox_;
};

}  // namespace pm::editor
