#pragma once
// The help window of both programs: a modeless window browsing the HTML pages of the
// application folder's "help" folder under a tool bar (close, home, back, forward and a
// page list). Each program hands in its own page list and home page. Every use makes a
// window of its own, which frees itself when it closes.
#include <QWidget>
#include <string>
#include <vector>

#include "platform/shipped_files.h"

class QComboBox;
class QToolButton;

namespace pm::gui {

class BrowserView;

// What one program's help window offers; files relative to "help".
struct HelpBook {
    const std::vector<HelpPageEntry>& pages;  // the page list after its "-- Navigate --" entry
    std::string homePage;                     // what "home" and an empty page show
};

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The client area, tool bar included.
    static constexpr int kClientWidth = 782;
    static constexpr int kClientHeight = 553;

    explicit HelpWindow(HelpBook book, QWidget* parent = nullptr);

    // Shows page of the help folder; the home page when page is empty.
    void ShowPage(const std::string& page);
    void GoHome() { ShowPage({}); }

private:
    void OnPageChosen(int index);

    HelpBook book_;
    BrowserView* browser_;
    QComboBox* pageList_;
    QToolButton* backButton_;
    QToolButton* forwardButton_;
};

// Opens a new help window, centred on the screen, on page (empty: the home page).
HelpWindow* ShowHelp(HelpBook book, const std::string& page, QWidget* parent = nullptr);

}  // namespace pm::gui
