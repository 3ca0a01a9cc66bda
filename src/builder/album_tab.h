#pragma once
// The "Album" tab page: the album-wide settings on two inner tabs, "Index Page" and
// "Online Settings".
#include <QWidget>

class QCheckBox;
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

    // The controls the main window connects to the album's editing steps.
    QLineEdit* TitleEdit() const { return titleEdit_; }
    QSpinBox* ThumbnailWidthBox() const { return thumbnailWidthBox_; }
    QComboBox* IndexThemeBox() const { return indexThemeBox_; }
    QPushButton* EditThemeButton() const { return editThemeButton_; }
    gui::BrowserView* IndexThemePreview() const { return indexThemePreview_; }
    QLineEdit* WebsiteUrlEdit() const { return websiteUrlEdit_; }
    QLineEdit* FtpHostEdit() const { return ftpHostEdit_; }
    // "FTP", "FTP with TLS (explicit)", "SFTP", "WebDAV (HTTPS)", in the order of ConnectionKind.
    QComboBox* ConnectionBox() const { return connectionBox_; }
    QLineEdit* AlbumRootEdit() const { return albumRootEdit_; }
    QLineEdit* AbsolutePathEdit() const { return absolutePathEdit_; }
    QLineEdit* UserNameEdit() const { return userNameEdit_; }
    QLineEdit* PasswordEdit() const { return passwordEdit_; }
    QLineEdit* HomeLinkEdit() const { return homeLinkEdit_; }
    QCheckBox* SendChangedOnlyBox() const { return sendChangedOnlyBox_; }
    QComboBox* PageStyleBox() const { return pageStyleBox_; }
    QCheckBox* RemoveStaleFilesBox() const { return removeStaleFilesBox_; }
    // The server's port; 0 shows as the connection's usual one.
    QSpinBox* PortBox() const { return portBox_; }
    QPushButton* TestSettingsButton() const { return testSettingsButton_; }
    QPushButton* QuickConfigurationButton() const { return quickConfigurationButton_; }

private:
    QTabWidget* pages_;
    // Index Page
    QLineEdit* titleEdit_;
    QSpinBox* thumbnailWidthBox_;
    QComboBox* indexThemeBox_;
    QPushButton* editThemeButton_;
    gui::BrowserView* indexThemePreview_;
    // Online Settings
    QLineEdit* websiteUrlEdit_;
    QLineEdit* ftpHostEdit_;
    QComboBox* connectionBox_;
    QLineEdit* albumRootEdit_;
    QLineEdit* absolutePathEdit_;
    QLineEdit* userNameEdit_;
    QLineEdit* passwordEdit_;
    QLineEdit* homeLinkEdit_;
    QCheckBox* sendChangedOnlyBox_;
    QComboBox* pageStyleBox_;
    QCheckBox* removeStaleFilesBox_;
    QSpinBox* portBox_;
    QPushButton* testSettingsButton_;
    QPushButton* quickConfigurationButton_;
};

}  // namespace pm::builder
