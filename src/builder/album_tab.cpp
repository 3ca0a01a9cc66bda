#include "album_tab.h"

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
#include "theme_tab.h"
#include "widget_sync.h"

namespace pm::builder {

namespace {

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& hint = {}) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (!hint.isEmpty()) {
        edit->setToolTip(hint);
        edit->setStatusTip(hint);
    }
    return edit;
}

void AddRow(QFormLayout* form, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    field->setAccessibleName(caption);
    form->addRow(label, field);
}

}  // namespace

AlbumTab::AlbumTab(QWidget* parent) : QWidget(parent) {
    pcAlbum = new QTabWidget(this);
    pcAlbum->setObjectName("pcAlbum");

    auto* index = new QWidget;
    eAlbumTitle = MakeEdit(index, "eAlbumTitle");
    seIndexThumbWidth = new QSpinBox(index);
    seIndexThumbWidth->setObjectName("seIndexThumbWidth");
    seIndexThumbWidth->setRange(20, 600);
    cbAIPTheme = new QComboBox(index);
    cbAIPTheme->setObjectName("cbAIPTheme");
    cbAIPTheme->setMinimumWidth(220);
    SpeedButton4 = MakeEditThemeButton(index, "SpeedButton4");
    wbIndexTheme = new gui::BrowserView(index);
    wbIndexTheme->setObjectName("wbIndexTheme");
    wbIndexTheme->setAccessibleName(tr("Index theme preview"));
    auto* indexForm = new QFormLayout;
    AddRow(indexForm, tr("Album Title"), eAlbumTitle);
    AddRow(indexForm, tr("Thumbnail width (pixels)"), seIndexThumbWidth);
    auto* themeRow = new QWidget(index);
    auto* themeLayout = new QHBoxLayout(themeRow);
    themeLayout->setContentsMargins(0, 0, 0, 0);
    themeLayout->addWidget(cbAIPTheme);
    themeLayout->addWidget(SpeedButton4);
    themeLayout->addStretch();
    auto* themeLabel = new QLabel(tr("Available Themes"), index);
    themeLabel->setBuddy(cbAIPTheme);
    cbAIPTheme->setAccessibleName(themeLabel->text());
    indexForm->addRow(themeLabel, themeRow);
    auto* indexLayout = new QVBoxLayout(index);
    indexLayout->addLayout(indexForm);
    indexLayout->addWidget(wbIndexTheme, 1);
    pcAlbum->addTab(index, tr("Index Page"));

    auto* online = new QWidget;
    auto* note = new QLabel(tr("NB: These settings are for the entire album"), online);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    sbASTestSettings = new QPushButton(tr("test these settings"), online);
    sbASTestSettings->setObjectName("sbASTestSettings");
    BitBtn1 = new QPushButton(tr("auto configure"), online);
    BitBtn1->setObjectName("BitBtn1");
    eWebsiteURL = MakeEdit(online, "eWebsiteURL", tr("the address of your website (i.e. http://www.example.com)"));
    eFTPHost = MakeEdit(online, "eFTPHost", tr("the FTP server of your website (i.e. ftp.example.com)"));
    eAlbumRoot = MakeEdit(online, "eAlbumRoot", tr("the location of the album on your website (i.e. family)"));
    eAbsolutePath =
        MakeEdit(online, "eAbsolutePath",
                 tr("this is the address you would give to other people to allow them to access your album"));
    eUsername = MakeEdit(online, "eUsername");
    ePassword =
        MakeEdit(online, "ePassword", tr("this is the password that is required to access the 'ftp host above'"));
    ePassword->setEchoMode(QLineEdit::Password);
    ePassword->setStyleSheet("lineedit-password-character: 42;");  // masked with "*"
    eHomeLink = MakeEdit(online, "eHomeLink", tr("enter an address here for the Home link on the album pages"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(note);
    heading->addStretch();
    heading->addWidget(sbASTestSettings);
    heading->addWidget(BitBtn1);
    auto* onlineForm = new QFormLayout;
    AddRow(onlineForm, tr("Website URL"), eWebsiteURL);
    AddRow(onlineForm, tr("FTP Host"), eFTPHost);
    AddRow(onlineForm, tr("Album Root"), eAlbumRoot);
    AddRow(onlineForm, tr("Absolute Path"), eAbsolutePath);
    AddRow(onlineForm, tr("Username"), eUsername);
    AddRow(onlineForm, tr("Password"), ePassword);
    AddRow(onlineForm, tr("'Home' link for this album"), eHomeLink);
    auto* onlineLayout = new QVBoxLayout(online);
    onlineLayout->addLayout(heading);
    onlineLayout->addLayout(onlineForm);
    onlineLayout->addStretch();
    pcAlbum->addTab(online, tr("Online Settings"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcAlbum);
}

void AlbumTab::Load(const AlbumEditor& editor) {
    const Album& album = editor.EditedAlbum();
    SyncText(eAlbumTitle, album.title);
    SyncValue(seIndexThumbWidth, album.thumbnailSize);
    SyncIndex(cbAIPTheme, editor.indexThemeIndex);
    SyncText(eWebsiteURL, album.websiteUrl);
    SyncText(eFTPHost, album.ftpHost);
    SyncText(eAlbumRoot, album.ftpAlbumRoot);
    SyncText(eAbsolutePath, editor.absolutePath);
    SyncText(eUsername, album.ftpUsername);
    SyncText(ePassword, album.ftpPassword);
    SyncText(eHomeLink, album.homeLink);
}

}  // namespace pm::builder
