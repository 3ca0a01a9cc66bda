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

    QComboBox* cbThemeList;
    QPushButton* SpeedButton3;
    gui::BrowserView* wbTheme;
};

// "edit theme" and its hint, shared by the Theme tab and the Index Page tab.
QPushButton* MakeEditThemeButton(QWidget* parent, const char* name);

}  // namespace pm::builder
