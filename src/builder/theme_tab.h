#pragma once
// The "Theme" tab page: the section theme list, "edit theme" and the theme's preview.
#include <QWidget>

class QComboBox;
class QPushButton;

namespace pm::gui {
class BrowserView;
}

namespace pm::builder {

class ThemeTab : public QWidget {
    Q_OBJECT
public:
    explicit ThemeTab(QWidget* parent = nullptr);

    QComboBox* ThemeBox() const { return themeBox_; }
    QPushButton* EditThemeButton() const { return editThemeButton_; }
    gui::BrowserView* ThemePreview() const { return themePreview_; }

private:
    QComboBox* themeBox_;
    QPushButton* editThemeButton_;
    gui::BrowserView* themePreview_;
};

// "edit theme" and its hint, shared by the Theme tab and the Index Page tab.
QPushButton* MakeEditThemeButton(QWidget* parent, const char* name);

}  // namespace pm::builder
