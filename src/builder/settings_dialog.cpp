/*
 * Shows the preferences as a form on four pages and gives back an edited copy. Edit turns the
 * preferences into a SettingsForm, the constructor fills the widgets from it, and Form reads them
 * again after "&Save"; nothing is written to the preferences here. Two rules, one for the website
 * fields and one for the sound fields, grey out what a tick box switches off, and they run once at
 * the start and again on clicks. File choosers, help and sound come in through Services, whose
 * SoundPlayer is held by reference and must outlive the dialog.
 */
#include "settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include "gui/masked_edit.h"
#include "platform/app_paths.h"
#include "platform/product_info.h"
#include "platform/sound_player.h"

namespace pm::builder {

namespace {

// Reads the bytes as UTF-8; toStdString in Form is the way back, so text passes through the dialog
// unchanged.
QString Q(const std::string& text) { return QString::fromStdString(text); }

QLineEdit* MakeEdit(QWidget* parent, const char* name, const std::string& text) {
    auto* edit = new QLineEdit(Q(text), parent);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* Tick(QWidget* parent, const char* name, const QString& caption, bool on) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}

// A button that Enter never presses: Enter in this dialog means "&Save" (or the focused
// "&Cancel").
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // then take Enter away from "&Save".
    button->setAutoDefault(false);
    // The hint doubles as the accessible name, because a caption such as "..." says nothing when
    // read aloud. Without a hint the caption serves as the name.
    if (!hint.isEmpty()) {
        button->setToolTip(hint);
        button->setAccessibleName(hint);
    }
    return button;
}

// An edit is available with a white background, or unavailable in the dialog's face colour.
void SetAvailable(QLineEdit* edit, bool on) {
    // Disabling keeps the text: an unavailable field still shows its value, and Form still returns
    // it.
    edit->setEnabled(on);
    QPalette palette = edit->palette();
    // The grey is taken from the parent's palette, so the edit must have a parent when this runs.
    // The palette is a copy and takes effect only with setPalette.
    palette.setColor(QPalette::Base, on ? QColor(Qt::white) : edit->parentWidget()->palette().color(QPalette::Window));
    edit->setPalette(palette);
}

// The languages Modern pages have words for (pages/modern_words.h).
constexpr std::pair<const char*, const char*> kPageLanguages[] = {
    {"en", "English"}, {"de", "Deutsch"}, {"fr", "Fran\u00e7ais"}};

}  // namespace

// The order matters: widgets are made and filled from the form first, then signals are connected,
// and last the two rules run so that the fields match the tick boxes before the dialog is shown.
SettingsDialog::SettingsDialog(const SettingsForm& form, Services services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setObjectName("frmSettings");
    setWindowTitle(tr("Settings"));

    pageList_ = new QListWidget(this);
    pageList_->setObjectName("lbPages");
    pageList_->setAccessibleName(tr("Pages"));
    // These entries must stay in the order in which the pages are added to the stack below. The
    // notice takes stack index 0, so row 0, "General", belongs to index 1 and row 3, "Sounds", to
    // index 4.
    pageList_->addItems({tr("General"), tr("Upload"), tr("Connection"), tr("Sounds")});
    pageList_->setFixedWidth(120);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("nbPages");

    // The notice in front, until a page is chosen.
    auto* notice = new QLabel(
        tr("<b>%1 %2</b><p>These settings are kept for you and apply to every album. Choose a page from the list "
           "on the left.</p><p>They are saved when %1 closes.</p>")
            .arg(QString::fromUtf8(kProductName.data(), static_cast<qsizetype>(kProductName.size())),
                 QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size()))),
        this);
    notice->setObjectName("lNotice");
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Added first, the notice is the page a QStackedWidget shows by itself until setCurrentIndex
    // is called.
    pages_->addWidget(notice);

    auto* general = new QWidget(this);
    showTips_ = Tick(general, "cbShowTips", tr("Show tips"), form.showTips);
    removeLocation_ =
        Tick(general, "cbRemoveLocation", tr("Remove location from published photos"), form.removeLocation);
    removeLocation_->setToolTip(
        tr("the copies of a local build and the photos an upload sends go without their GPS position and the "
           "places they name; your own photos stay as they are"));
    pageLanguage_ = new QComboBox(general);
    pageLanguage_->setObjectName("cbPageLanguage");
    // Each entry shows the language's name and carries its code as item data; Form reads the code,
    // so the names may change without touching stored settings.
    for (const auto& [code, name] : kPageLanguages)
        pageLanguage_->addItem(QString::fromUtf8(name), QString::fromLatin1(code));
    // findData gives -1 for a code that is not in the table, and max turns that into 0, the "en"
    // entry. A form with "fr" selects index 2; one with an unknown code shows English, and saving
    // then returns "en".
    pageLanguage_->setCurrentIndex(std::max(0, pageLanguage_->findData(QString::fromStdString(form.pageLanguage))));
    pageLanguage_->setToolTip(tr("the language of the words around your own on Modern pages"));
    auto* languageCaption = new QLabel(tr("Language of Modern pages"), general);
    languageCaption->setBuddy(pageLanguage_);
    pageLanguage_->setAccessibleName(languageCaption->text());
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(showTips_);
    generalLayout->addWidget(removeLocation_);
    generalLayout->addWidget(languageCaption);
    generalLayout->addWidget(pageLanguage_);
    generalLayout->addStretch();
    pages_->addWidget(general);

    auto* upload = new QWidget(this);
    useDefaultFtp_ = Tick(upload, "cbUseDefaultFTP", tr("Use default website details"), form.useDefaultFtp);
    websiteUrl_ = MakeEdit(upload, "eWebsiteURL", form.websiteUrl);
    ftpHost_ = MakeEdit(upload, "eFTPHost", form.ftpHost);
    username_ = MakeEdit(upload, "eUsername", form.username);
    password_ = MakeEdit(upload, "ePassword", form.password);
    homeUrl_ = MakeEdit(upload, "eHomeURL", form.homeUrl);
    connection_ = new QComboBox(upload);
    connection_->setObjectName("cbConnection");
    for (const std::string_view caption : kConnectionCaptions)
        connection_->addItem(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    // The enum's number is used as the row, and Form casts the row back, so the order of
    // kConnectionCaptions must match the values of ConnectionKind.
    connection_->setCurrentIndex(static_cast<int>(form.connection));
    gui::MaskWithStars(username_);
    gui::MaskWithStars(password_);
    auto* uploadForm = new QFormLayout;
    // addRow with a text and a widget makes the caption label itself and sets the widget as its
    // buddy, so these rows need no label of their own.
    uploadForm->addRow(tr("Website URL"), websiteUrl_);
    uploadForm->addRow(tr("FTP Host"), ftpHost_);
    uploadForm->addRow(tr("Connection"), connection_);
    uploadForm->addRow(tr("Username"), username_);
    uploadForm->addRow(tr("Password"), password_);
    uploadForm->addRow(tr("'Home' link"), homeUrl_);
    auto* uploadLayout = new QVBoxLayout(upload);
    uploadLayout->addWidget(useDefaultFtp_);
    uploadLayout->addLayout(uploadForm);
    uploadLayout->addStretch();
    pages_->addWidget(upload);

    auto* connection = new QWidget(this);
    ftpPassive_ = Tick(connection, "cbFTPPassive", tr("Passive FTP mode"), form.ftpPassive);
    // The port stays text from the form to the edit and back; nothing here checks that it is a
    // number.
    ftpPort_ = MakeEdit(connection, "eFTPPort", form.ftpPortText);
    simultaneousTransfers_ = new QSpinBox(connection);
    simultaneousTransfers_->setObjectName("seSimultaneousTransfers");
    // The range goes in before the value: a new QSpinBox allows only 0 to 99 and would cut a
    // larger value down to that.
    simultaneousTransfers_->setRange(kFewestTransfers, kMostTransfers);
    simultaneousTransfers_->setValue(form.simultaneousTransfers);
    // A screen reader names the box and the text field inside it alike.
    simultaneousTransfers_->setAccessibleName(tr("Simultaneous transfers"));
    // The inner edit is found by its type, as QSpinBox gives no public access to it; the test
    // covers a box that has none.
    if (auto* text = simultaneousTransfers_->findChild<QLineEdit*>())
        text->setAccessibleName(simultaneousTransfers_->accessibleName());
    simultaneousTransfers_->setToolTip(
        tr("how many files an upload sends at once, each over a connection of its own; a server that takes "
           "fewer connections gets fewer"));
    tlsCaFile_ = MakeEdit(connection, "eTLSCAFile", form.tlsCaFile);
    tlsCaFile_->setToolTip(
        tr("a file of certificates (PEM) that FTP with TLS trusts besides the system's, such as your host's own "
           "authority; leave it empty for the system's alone"));
    browseCertificates_ =
        Button(connection, "btnBrowseTLSCAFile", tr("..."), tr("choose the file of certificates to trust"));
    auto* certificatesRow = new QHBoxLayout;
    certificatesRow->addWidget(tlsCaFile_, 1);
    certificatesRow->addWidget(browseCertificates_);
    auto* certificatesCaption = new QLabel(tr("Trusted certificates (TLS)"), connection);
    // A form row that holds a layout gets no buddy by itself, so the caption is tied to the edit
    // by hand.
    certificatesCaption->setBuddy(tlsCaFile_);
    auto* connectionForm = new QFormLayout;
    connectionForm->addRow(tr("FTP Port"), ftpPort_);
    connectionForm->addRow(tr("Simultaneous transfers"), simultaneousTransfers_);
    connectionForm->addRow(certificatesCaption, certificatesRow);
    auto* connectionLayout = new QVBoxLayout(connection);
    connectionLayout->addWidget(ftpPassive_);
    connectionLayout->addLayout(connectionForm);
    connectionLayout->addStretch();
    pages_->addWidget(connection);

    auto* sounds = new QWidget(this);
    playSounds_ = Tick(sounds, "cbPlaySounds", tr("Play sounds"), form.playSounds);
    uploadComplete_ = MakeEdit(sounds, "eUploadComplete", form.uploadCompleteSound);
    browseSound_ = Button(sounds, "btnBrowseSound", tr("..."),
                          tr("choose a sound that will be played when the upload process has completed"));
    testSound_ = Button(sounds, "btnTestSound", tr("Test"), tr("test this sound"));
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(uploadComplete_, 1);
    soundRow->addWidget(browseSound_);
    soundRow->addWidget(testSound_);
    auto* soundCaption = new QLabel(tr("Upload Complete"), sounds);
    soundCaption->setBuddy(uploadComplete_);
    auto* soundsLayout = new QVBoxLayout(sounds);
    soundsLayout->addWidget(playSounds_);
    soundsLayout->addWidget(soundCaption);
    soundsLayout->addLayout(soundRow);
    soundsLayout->addStretch();
    pages_->addWidget(sounds);

    auto* help = Button(this, "btnHelp", tr("&Help"));
    // Enter keeps what was typed: a dialog whose Enter threw the typed values away lost
    // them to the key that ends typing in every other form.
    auto* save = new QPushButton(tr("&Save"), this);
    save->setObjectName("btnSave");
    // Enter triggers this button from the edits, whichever page is in front.
    save->setDefault(true);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* body = new QHBoxLayout;
    body->addWidget(pageList_);
    body->addWidget(pages_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(480, 300);

    // The page follows the chosen entry, not the current one: the list makes its first
    // entry current when it takes the focus, and the notice stays until a choice is made.
    connect(pageList_, &QListWidget::itemSelectionChanged, this, [this] {
        // An empty selection changes nothing, so the page last shown stays. Otherwise 1 is added
        // to step over the notice: "Upload" is row 1 and shows stack index 2.
        const QList<QListWidgetItem*> chosen = pageList_->selectedItems();
        if (!chosen.isEmpty()) pages_->setCurrentIndex(pageList_->row(chosen.front()) + 1);
    });
    // clicked is sent for the user's clicks but not for setChecked, so these connections do not
    // set the starting state; the direct calls at the end of the constructor do.
    connect(useDefaultFtp_, &QCheckBox::clicked, this, &SettingsDialog::ApplyWebsiteRule);
    connect(ftpPassive_, &QCheckBox::clicked, this, &SettingsDialog::ApplyWebsiteRule);
    connect(playSounds_, &QCheckBox::clicked, this, &SettingsDialog::ApplySoundRule);
    connect(browseSound_, &QPushButton::clicked, this, &SettingsDialog::OnBrowseSound);
    connect(browseCertificates_, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw, so a missing chooser counts as a cancelled
        // one. An empty answer leaves the typed path as it was.
        const std::string chosen = services_.chooseCertificates ? services_.chooseCertificates() : std::string();
        if (!chosen.empty()) tlsCaFile_->setText(QString::fromStdString(chosen));
    });
    connect(testSound_, &QPushButton::clicked, this, &SettingsDialog::OnTestSound);
    connect(help, &QPushButton::clicked, this, [this] {
        if (services_.showHelp) services_.showHelp(kHelpPage);
    });
    // accept and reject only set the result and close the dialog; the values stay in the widgets,
    // where Edit fetches them.
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Needed once by hand, since no click has happened yet and the fields would otherwise all look
    // available.
    ApplyWebsiteRule();
    ApplySoundRule();
    // Focus makes the first entry current without selecting it, so the notice remains in front
    // while the arrow keys are ready for a choice.
    pageList_->setFocus();
}

// The five edits and the connection kind are available exactly while the default website details
// are ticked. The combo box is only enabled or disabled, as SetAvailable handles the background of
// line edits alone.
void SettingsDialog::ApplyWebsiteRule() {
    for (QLineEdit* edit : {websiteUrl_, ftpHost_, username_, password_, homeUrl_})
        SetAvailable(edit, useDefaultFtp_->isChecked());
    connection_->setEnabled(useDefaultFtp_->isChecked());
}

// With sounds off the path stays in its greyed edit, so ticking the box again brings back the same
// sound.
void SettingsDialog::ApplySoundRule() {
    const bool on = playSounds_->isChecked();
    SetAvailable(uploadComplete_, on);
    browseSound_->setEnabled(on);
    testSound_->setEnabled(on);
}

// Only the text of the edit changes; the choice counts for the caller after "&Save", like anything
// typed.
void SettingsDialog::OnBrowseSound() {
    const std::string chosen = services_.chooseSound ? services_.chooseSound() : std::string();
    if (!chosen.empty()) uploadComplete_->setText(Q(chosen));
}

// Plays what the edit holds at this moment, saved or not, so a sound can be tried before it is
// kept.
void SettingsDialog::OnTestSound() {
    // Override cursors form a stack, so each set needs its restore or the wait cursor would stay
    // over the whole application.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    services_.sound.PlayWaveFile(uploadComplete_->text().toStdString());
    QGuiApplication::restoreOverrideCursor();
}

// Reads the widgets as they are now, including disabled ones, so switching off the default website
// details does not lose them. The named fields must follow the order in which SettingsForm
// declares them, or this does not compile.
SettingsForm SettingsDialog::Form() const {
    return {.showTips = showTips_->isChecked(),
            .useDefaultFtp = useDefaultFtp_->isChecked(),
            .websiteUrl = websiteUrl_->text().toStdString(),
            .ftpHost = ftpHost_->text().toStdString(),
            .username = username_->text().toStdString(),
            .password = password_->text().toStdString(),
            .homeUrl = homeUrl_->text().toStdString(),
            .connection = static_cast<ConnectionKind>(connection_->currentIndex()),
            .ftpPassive = ftpPassive_->isChecked(),
            .ftpPortText = ftpPort_->text().toStdString(),
            .tlsCaFile = tlsCaFile_->text().toStdString(),
            .simultaneousTransfers = simultaneousTransfers_->value(),
            .playSounds = playSounds_->isChecked(),
            .uploadCompleteSound = uploadComplete_->text().toStdString(),
            .removeLocation = removeLocation_->isChecked(),
            .pageLanguage = pageLanguage_->currentData().toString().toStdString()};
}

// Blocks until the dialog is closed. Escape and the window's close button end in a rejection just
// as "&Cancel" does, and give nullopt. Form is called while the dialog still exists, and returns
// plain values that outlive it.
std::optional<SettingsForm> SettingsDialog::Edit(const Preferences& preferences, Services services, QWidget* parent) {
    SettingsDialog dialog(FormFromPreferences(preferences), std::move(services), parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Form();
}

// A cancelled dialog returns a null QString, which becomes the empty string callers test for. No
// starting folder is named, so Qt uses the current directory.
std::string ChooseCertificatesFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QObject::tr("Select trusted certificates"), QString(),
                                        QObject::tr("Certificates (*.pem *.crt);;All files (*)"))
        .toStdString();
}

// Cancelling gives an empty string here too, which OnBrowseSound takes as "keep the present file".
std::string ChooseSoundFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QObject::tr("Select a sound"), Q((AppDir() / "sounds").string()),
                                        QObject::tr("Sound Files (*.wav)"))
        .toStdString();
}

}  // namespace pm::builder
