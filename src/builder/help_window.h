#pragma once
// HelpWindow: a modeless window browsing the help pages of the "help" folder. Each call of
// ShowHelp makes a window of its own, destroyed when it closes.
#include <QWidget>
#include <string>

class QComboBox;
class QToolButton;

namespace pm::gui {
class BrowserView;
}

namespace pm::builder {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows page of the help folder, "index.htm" when page is empty.
    void ShowPage(const std::string& page);

private:
    gui::BrowserView* browser_;
    QToolButton* closeButton_;
    QToolButton* homeButton_;
    QToolButton* backButton_;
    QToolButton* forwardButton_;
    QComboBox* pageList_;
};

// Opens a new help window on page (empty: the index page) and returns it.
HelpWindow* ShowHelp(const std::string& page, QWidget* parent = nullptr);

}  // namespace pm::builder
