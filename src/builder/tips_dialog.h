#pragma once
// The "Hints and Tips" dialog: one hint page of "data/tips", a "don't show tips again"
// box and "&Close".
#include <QDialog>
#include <string>

class QCheckBox;

namespace pm::gui {
class BrowserView;
}

namespace pm::builder {

class TipsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TipsDialog(QWidget* parent = nullptr);
    void ShowPage(const std::string& page);
    // Shows page modally; true when the user ticked "don't show tips again".
    static bool Run(QWidget* parent, const std::string& page);

private:
    gui::BrowserView* browser_;
    QCheckBox* dontShowBox_;
};

}  // namespace pm::builder
