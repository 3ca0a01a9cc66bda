#pragma once
// The theme editor's help window: the help pages in an embedded browser under a tool
// bar (close, home, back, forward and a page list). Each use opens a new one, which
// frees itself when closed.
#include <QWidget>

class QComboBox;
class QToolButton;

namespace pm::gui {
class BrowserView;
}

namespace pm::editor {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    gui::BrowserView* Browser() const { return browser_; }
    QComboBox* PageList() const { return pageList_; }
    // Goes to the help index, application folder + "help/editindex.htm".
    void GoHome();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnPageChosen(int index);

    gui::BrowserView* browser_;
    QComboBox* pageList_;
    QToolButton* back_;
    QToolButton* forward_;
};

}  // namespace pm::editor
