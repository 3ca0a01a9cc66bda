/*
 * Builds a tab with two inner pages of album settings, one for the index page and one for the
 * upload, and shows an album's values in them. The constructor makes the widgets once, with no
 * album at hand; Load then copies the values from an AlbumEditor into them and may run again for
 * another album or after a change. Data flows one way here: the editor is const in Load, and edits
 * made in the widgets are not written back by this code. The combo boxes carry bare row numbers,
 * so the order in which their items are added is part of the contract with Load.
 */
#include "album_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "builder_logic/album_editing.h"
#include "gui/browser_view.h"
#include "gui/masked_edit.h"
#include "gui/widget_sync.h"
#include "theme_tab.h"

namespace pm::builder {

namespace {

// The parent owns the returned edit, so callers keep a plain pointer. Without a hint, neither tool
// tip nor status tip is set.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& hint = {}) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (!hint.isEmpty()) {
        edit->setToolTip(hint);
        edit->setStatusTip(hint);
    }
    return edit;
}

// The field must already have its page as parent, because the label takes the same one. That lets
// the form be filled before it is installed on the page. The caption also becomes the accessible
// name, so a field is announced by the text beside it.
void AddRow(QFormLayout* form, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    field->setAccessibleName(caption);
    form->addRow(label, field);
}

}  // namespace

AlbumTab::AlbumTab(QWidget* parent) : QWidget(parent) {
    pages_ = new QTabWidget(this);
    pages_->setObjectName("pcAlbum");

    auto* index = new QWidget;
    titleEdit_ = MakeEdit(index, "eAlbumTitle");
    thumbnailWidthBox_ = new QSpinBox(index);
    thumbnailWidthBox_->setObjectName("seIndexThumbWidth");
    // A spin box pulls a value outside its range to the nearer end, so an album with a size beyond
    // these limits shows the limit instead.
    thumbnailWidthBox_->setRange(kIndexThumbnailSizeRange.low, kIndexThumbnailSizeRange.high);
    indexThemeBox_ = new QComboBox(index);
    indexThemeBox_->setObjectName("cbAIPTheme");
    indexThemeBox_->setMinimumWidth(220);
    editThemeButton_ = MakeEditThemeButton(index, "SpeedButton4");
    indexThemePreview_ = new gui::BrowserView(index);
    indexThemePreview_->setObjectName("wbIndexTheme");
    indexThemePreview_->setAccessibleName(tr("Index theme preview"));
    pageStyleBox_ = new QComboBox(index);
    pageStyleBox_->setObjectName("cbPageStyle");
    // Row 0 is Classic and row 1 Modern; Load selects by these numbers, so a new style belongs
    // after them.
    pageStyleBox_->addItem(tr("Classic"));
    pageStyleBox_->addItem(tr("Modern"));
    const QString styleHint =
        tr("Classic: the album's pages as they have always been. Modern: pages that fit phones "
           "and sharp screens, with a page for each picture.");
    pageStyleBox_->setToolTip(styleHint);
    pageStyleBox_->setStatusTip(styleHint);
    auto* indexForm = new QFormLayout;
    AddRow(indexForm, tr("Album Title"), titleEdit_);
    AddRow(indexForm, tr("Page style"), pageStyleBox_);
    AddRow(indexForm, tr("Thumbnail width (pixels)"), thumbnailWidthBox_);
    // The theme list and its edit button share one form field, so they sit in a container; its
    // margins are zero to keep the list in line with the fields of the other rows.
    auto* themeRow = new QWidget(index);
    auto* themeLayout = new QHBoxLayout(themeRow);
    themeLayout->setContentsMargins(0, 0, 0, 0);
    themeLayout->addWidget(indexThemeBox_);
    themeLayout->addWidget(editThemeButton_);
    themeLayout->addStretch();
    // AddRow would tie the label and the accessible name to the container, which takes no input.
    // Here both go to the combo box itself.
    auto* themeLabel = new QLabel(tr("Available Themes"), index);
    themeLabel->setBuddy(indexThemeBox_);
    indexThemeBox_->setAccessibleName(themeLabel->text());
    indexForm->addRow(themeLabel, themeRow);
    auto* indexLayout = new QVBoxLayout(index);
    indexLayout->addLayout(indexForm);
    // The preview alone has a stretch factor, so it takes the height left over by the form.
    indexLayout->addWidget(indexThemePreview_, 1);
    pages_->addTab(index, tr("Index Page"));

    auto* online = new QWidget;
    auto* note = new QLabel(tr("NB: These settings are for the entire album"), online);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    // Made before the edits because Qt's default Tab order follows creation: the buttons at the
    // top of the page get the focus before the fields below them.
    testSettingsButton_ = new QPushButton(tr("test these settings"), online);
    testSettingsButton_->setObjectName("sbASTestSettings");
    quickConfigurationButton_ = new QPushButton(tr("auto configure"), online);
    quickConfigurationButton_->setObjectName("BitBtn1");
    websiteUrlEdit_ = MakeEdit(online, "eWebsiteURL", tr("the address of your website (i.e. http://www.example.com)"));
    ftpHostEdit_ = MakeEdit(online, "eFTPHost", tr("the FTP server of your website (i.e. ftp.example.com)"));
    connectionBox_ = new QComboBox(online);
    connectionBox_->setObjectName("cbConnection");
    // Rows follow the order of the captions, and Load uses the album's connection value as the
    // row, so captions and enumerators must stay in step. The size is passed along because a
    // string_view need not end in a null.
    for (const std::string_view caption : kConnectionCaptions)
        connectionBox_->addItem(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    connectionBox_->setToolTip(
        tr("how the album travels to your website: FTP sends the password in clear; FTP with TLS, SFTP and "
           "WebDAV (HTTPS) encrypt it, where your host offers them"));
    portBox_ = new QSpinBox(online);
    portBox_->setObjectName("sePort");
    // 0 stands for no port of the album's own. A spin box shows its special text at its minimum,
    // so 0 reads "usual" while 21 reads "21"; raising the minimum would tie that text to a real
    // port.
    portBox_->setRange(0, 65535);
    portBox_->setSpecialValueText(tr("usual"));
    portBox_->setToolTip(
        tr("the port of the server, when your host names one; \"usual\" takes the port of Settings for FTP and "
           "FTP with TLS, 22 for SFTP and 443 for WebDAV"));
    albumRootEdit_ = MakeEdit(online, "eAlbumRoot", tr("the location of the album on your website (i.e. family)"));
    absolutePathEdit_ =
        MakeEdit(online, "eAbsolutePath",
                 tr("this is the address you would give to other people to allow them to access your album"));
    userNameEdit_ = MakeEdit(online, "eUsername");
    passwordEdit_ =
        MakeEdit(online, "ePassword", tr("this is the password that is required to access the 'ftp host above'"));
    gui::MaskWithStars(passwordEdit_);
    passwordEdit_->setStyleSheet("lineedit-password-character: 42;");  // masked with "*"
    homeLinkEdit_ = MakeEdit(online, "eHomeLink", tr("enter an address here for the Home link on the album pages"));
    sendChangedOnlyBox_ = new QCheckBox(tr("Send only changed files"), online);
    sendChangedOnlyBox_->setObjectName("cbSendChangedOnly");
    const QString changedHint =
        tr("an upload sends only the files that differ from what was last sent from this computer");
    sendChangedOnlyBox_->setToolTip(changedHint);
    sendChangedOnlyBox_->setStatusTip(changedHint);
    removeStaleFilesBox_ = new QCheckBox(tr("Remove files the album no longer has"), online);
    removeStaleFilesBox_->setObjectName("cbRemoveStaleFiles");
    const QString staleHint =
        tr("after an upload, the files sent before from this computer that the album no longer makes are deleted "
           "on the server; no other file is touched");
    removeStaleFilesBox_->setToolTip(staleHint);
    removeStaleFilesBox_->setStatusTip(staleHint);
    auto* heading = new QHBoxLayout;
    heading->addWidget(note);
    heading->addStretch();
    heading->addWidget(testSettingsButton_);
    heading->addWidget(quickConfigurationButton_);
    auto* onlineForm = new QFormLayout;
    AddRow(onlineForm, tr("Website URL"), websiteUrlEdit_);
    AddRow(onlineForm, tr("FTP Host"), ftpHostEdit_);
    AddRow(onlineForm, tr("Connection"), connectionBox_);
    AddRow(onlineForm, tr("Port"), portBox_);
    AddRow(onlineForm, tr("Album Root"), albumRootEdit_);
    AddRow(onlineForm, tr("Absolute Path"), absolutePathEdit_);
    AddRow(onlineForm, tr("Username"), userNameEdit_);
    AddRow(onlineForm, tr("Password"), passwordEdit_);
    AddRow(onlineForm, tr("'Home' link for this album"), homeLinkEdit_);
    // The check box carries its own caption, so the label is left empty and the box lines up with
    // the fields.
    onlineForm->addRow(QString(), sendChangedOnlyBox_);
    onlineForm->addRow(QString(), removeStaleFilesBox_);
    auto* onlineLayout = new QVBoxLayout(online);
    // The heading and form layouts were made without a parent; adding them here hands them to the
    // page's layout, which then owns them.
    onlineLayout->addLayout(heading);
    onlineLayout->addLayout(onlineForm);
    onlineLayout->addStretch();
    pages_->addTab(online, tr("Online Settings"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
}

void AlbumTab::Load(const AlbumEditor& editor) {
    const Album& album = editor.EditedAlbum();
    gui::SyncText(titleEdit_, album.title);
    gui::SyncValue(thumbnailWidthBox_, album.thumbnailSize);
    // The constructor adds no themes to this box, so its list must be filled before an index can
    // select one.
    gui::SyncIndex(indexThemeBox_, editor.indexThemeIndex);
    gui::SyncText(websiteUrlEdit_, album.websiteUrl);
    gui::SyncText(ftpHostEdit_, album.ftpHost);
    gui::SyncIndex(connectionBox_, static_cast<int>(album.connection));
    gui::SyncValue(portBox_, album.ftpPort);
    gui::SyncText(albumRootEdit_, album.ftpAlbumRoot);
    // The absolute path comes from the editor, not from the album like its neighbours.
    gui::SyncText(absolutePathEdit_, editor.absolutePath);
    gui::SyncText(userNameEdit_, album.ftpUsername);
    gui::SyncText(passwordEdit_, album.ftpPassword);
    gui::SyncText(homeLinkEdit_, album.homeLink);
    gui::SyncChecked(sendChangedOnlyBox_, album.sendChangedOnly);
    // Any style other than Modern selects row 0, Classic.
    gui::SyncIndex(pageStyleBox_, album.pageStyle == PageStyle::Modern ? 1 : 0);
    gui::SyncChecked(removeStaleFilesBox_, album.removeStaleFiles);
}

}  // namespace pm::builder
