#pragma once
// The "Album" tab page: the album-wide settings on two inner tabs, "Index Page" and
// "Online Settings".
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace pm {
class AlbumEditor;
}
namespace pm::gui {
class BrowserView;
}

namespace pm::builder {

class AlbumTab : public QWidget {
    Q_OBJECT
public:
    explicit AlbumTab(QWidget* parent = nullptr);
    // Shows the album's fields, the absolute path and the index theme.
    void Load(const AlbumEditor& editor);

    QTabWidget* pcAlbum;
    // Index Page
    QLineEdit* eAlbumTitle;
    QSpinBox* seIndexThumbWidth;
    QComboBox* cbAIPTheme;
    QPushButton* SpeedButton4;
    gui::BrowserView* wbIndexTheme;
    // Online Settings
    QLineEdit* eWebsiteURL;
    QLineEdit* eFTPHost;
    QLineEdit* eAlbumRoot;
    QLineEdit* eAbsolutePath;
    QLineEdit* eUsername;
    QLineEdit* ePassword;
    QLineEdit* eHomeLink;
    QPushButton* sbASTestSettings;
    QPushButton* BitBtn1;
};

}  // namespace pm::builder
