#pragma once
// The theme editor's about box: a borderless window with the logo, the version, the
// words "theme editor", a link to the product web site and a "&close" button.
#include <QDialog>

namespace pm::editor {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pm::editor
