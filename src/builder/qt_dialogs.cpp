/*
 * Asks the user the album builder's questions with message boxes, file dialogs and the program's
 * own dialogs, and turns the answers into standard strings. The file choosers answer a cancelled
 * dialog with an empty result, which callers must test for. Two remembered folders link the calls:
 * one is where pictures were last added from and feeds PictureStart, the other is where an album
 * was last saved. They change only after a choice was made, so a cancelled dialog leaves the next
 * start folder as it was.
 */
#include "qt_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

#include "choose_directory_dialog.h"
#include "error_window.h"
#include "meta_tag_dialog.h"
#include "new_section_dialog.h"
#include "platform/picture_folders.h"
#include "tips_dialog.h"

namespace pm::builder {

namespace {

// Shared by the open and save choosers. The extension must agree with the default suffix set in
// ChooseAlbumToSave.
constexpr char kAlbumFilter[] = "Pelmora Albums (*.pma)";

// Save shows the wait cursor for its whole run; a window that waits for the user shows the
// normal pointer meanwhile.
class NormalCursorWhileAsking {
public:
    // Qt keeps override cursors on a stack. The arrow is pushed only when another override is
    // active, and pushed_ remembers that, so the destructor takes off just what this object put
    // on.
    NormalCursorWhileAsking() : pushed_(QGuiApplication::overrideCursor() != nullptr) {
        if (pushed_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    // Uncovers the cursor that was active before, such as the wait cursor, also when the dialog is
    // left by an exception.
    ~NormalCursorWhileAsking() {
        if (pushed_) QGuiApplication::restoreOverrideCursor();
    }
    // A copy would pop the cursor stack a second time.
    NormalCursorWhileAsking(const NormalCursorWhileAsking&) = delete;
    NormalCursorWhileAsking& operator=(const NormalCursorWhileAsking&) = delete;

private:
    bool pushed_;
};

}  // namespace

// The remembered folder is only one input, empty until pictures were first added;
// PictureStartFolder makes the choice.
QString QtDialogs::PictureStart() const {
    const auto start = PictureStartFolder(PictureFolderPlacesOfEnvironment(lastPictureFolder_.toStdString()));
    return QString::fromStdString(start.string());
}

// No is the default button, so pressing Enter at once declines. Any answer but Yes counts as
// false.
bool QtDialogs::Confirm(const std::string& text) {
    NormalCursorWhileAsking cursor;
    return QMessageBox::warning(parent_, QStringLiteral("Confirm"), QString::fromStdString(text),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogs::Inform(const std::string& text) {
    NormalCursorWhileAsking cursor;
    QMessageBox::information(parent_, QStringLiteral("Pelmora"), QString::fromStdString(text));
}

std::string QtDialogs::AskNewSectionName(const NameRefusal& refusal) { return NewSectionDialog::Ask(parent_, refusal); }

MetaTag QtDialogs::AskMetaTag() { return MetaTagDialog::Ask(parent_); }

std::vector<std::string> QtDialogs::ChoosePictures() {
    return ChoosePictureFiles(QStringLiteral("Select images for this section"),
                              QStringLiteral("JPEG Image (*.jpg *.jpeg)"));
}

std::vector<std::string> QtDialogs::ChooseWizardPictures() {
    return ChoosePictureFiles(QString(), QStringLiteral("JPEG Images (*.jpg *.jpeg)"));
}

// Choosing /p/a.jpg and /p/b.jpg returns both paths and remembers /p. The test for an empty list
// is needed because front() is invalid on one.
std::vector<std::string> QtDialogs::ChoosePictureFiles(const QString& title, const QString& filter) {
    const QStringList files = QFileDialog::getOpenFileNames(parent_, title, PictureStart(), filter);
    std::vector<std::string> chosen;
    for (const QString& f : files) chosen.push_back(f.toStdString());
    if (!files.isEmpty()) lastPictureFolder_ = QFileInfo(files.front()).absolutePath();
    return chosen;
}

std::string QtDialogs::ChooseFolder(bool withNewDirectory) {
    std::string chosen = ChooseDirectoryDialog::Ask(parent_, withNewDirectory, PictureStart());
    // The folder of pictures just added; a folder for a built site is no picture folder.
    if (!withNewDirectory && !chosen.empty()) lastPictureFolder_ = QString::fromStdString(chosen);
    return chosen;
}

// Starts where the picture choosers do but leaves the remembered folder alone.
std::string QtDialogs::ChooseIndexPicture() {
    return QFileDialog::getOpenFileName(parent_, QString(), PictureStart(), QStringLiteral("All (*.jpg *.jpeg)"))
        .toStdString();
}

std::string QtDialogs::ChooseAlbumToOpen(const std::filesystem::path& startFolder) {
    return QFileDialog::getOpenFileName(parent_, QStringLiteral("Select album to load"),
                                        QString::fromStdString(startFolder.string()), kAlbumFilter)
        .toStdString();
}

// An empty startFolder means the folder of the last accepted save in this object; before the first
// one that is empty too, and Qt picks the start.
std::string QtDialogs::ChooseAlbumToSave(const std::filesystem::path& startFolder) {
    NormalCursorWhileAsking cursor;
    QFileDialog dialog(parent_, QString(),
                       startFolder.empty() ? lastSaveFolder_ : QString::fromStdString(startFolder.string()),
                       kAlbumFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: "holiday" becomes "holiday.pma".
    dialog.setDefaultSuffix(QStringLiteral("pma"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString file = dialog.selectedFiles().constFirst();
    lastSaveFolder_ = QFileInfo(file).absolutePath();
    return file.toStdString();
}

bool QtDialogs::ShowTipPage(const std::string& page) { return TipsDialog::Run(parent_, page); }

// Uses the window given to the constructor without a test, so it must be set and still exist.
void QtDialogs::ShowErrorList(const std::string& caption, const std::string& message,
                              const std::vector<std::string>& list) {
    errorWindow_->ShowModal(caption, message, list);
}

}  // namespace pm::builder
