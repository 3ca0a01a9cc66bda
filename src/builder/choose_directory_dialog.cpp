#include "choose_directory_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "dialog_parts.h"

namespace pm::builder {

ChooseDirectoryDialog::ChooseDirectoryDialog(bool withNewDirectory, QWidget* parent, const QString& startFolder)
    : QDialog(parent) {
    setObjectName("fChooseDir");
    setWindowTitle(tr("Choose Directory"));
    driveBox_ = new QComboBox(this);
    driveBox_->setObjectName("dcbDrive");
    driveBox_->setAccessibleName(tr("Drive"));
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) roots << volume.rootPath();
    roots.removeDuplicates();
    roots.sort();
    // The root is offered even when the volume list lacks it; added after the sort, it then comes
    // first.
    if (!roots.contains(QDir::rootPath())) roots.prepend(QDir::rootPath());
    driveBox_->addItems(roots);
    // A drive is picked from the list, a folder typed in the line (Enter goes there).
    driveBox_->setEditable(true);
    // A typed path is looked up but not added, so the list keeps only the drives.
    driveBox_->setInsertPolicy(QComboBox::NoInsert);

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    folderTree_ = new QTreeView(this);
    folderTree_->setObjectName("dtvFolders");
    folderTree_->setAccessibleName(tr("Folders"));
    folderTree_->setModel(model_);
    // Column 0 holds the folder name; the others (size, type, date) are of no use for choosing.
    for (int column = 1; column < model_->columnCount(); ++column) folderTree_->hideColumn(column);
    folderTree_->header()->hide();
    folderTree_->setRootIndex(model_->index(QDir::rootPath()));

    newDirectoryButton_ = new QPushButton(tr("&New Directory"), this);
    newDirectoryButton_->setObjectName("bNewDirectory");
    newDirectoryButton_->setVisible(withNewDirectory);
    connect(newDirectoryButton_, &QPushButton::clicked, this, &ChooseDirectoryDialog::AskNewDirectory);
    connect(driveBox_, &QComboBox::textActivated, this, [this](const QString& path) { SelectFolder(path); });
    connect(driveBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] { SelectFolder(driveBox_->currentText()); });
    connect(folderTree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ChooseDirectoryDialog::ShowSelectedInLine);
    // The tree learns of a deep folder's parents only as they are read: show it once they are.
    connect(model_, &QFileSystemModel::directoryLoaded, this,
            [this] { folderTree_->scrollTo(folderTree_->currentIndex()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 40, 8, 8);  // the top row holds the "New Directory" button
    layout->addWidget(driveBox_);
    layout->addWidget(folderTree_, 1);
    layout->addLayout(OkCancelRow(this));
    resize(420, 460);
    // Must follow the connections above: the box gets its first text through currentChanged.
    SelectFolder(startFolder.isEmpty() ? QDir::homePath() : startFolder);
}

void ChooseDirectoryDialog::ShowSelectedInLine() {
    const QString folder = QString::fromStdString(SelectedFolder());
    if (folder.isEmpty() || driveBox_->currentText() == folder) return;
    // The box emits no signals while its text is set from the tree, so the update cannot come back
    // as a user's choice.
    QSignalBlocker block(driveBox_);
    driveBox_->setEditText(folder);
}

void ChooseDirectoryDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Kept 120 pixels from the right edge, at the top.
    newDirectoryButton_->adjustSize();
    // At a width of 420, a button 110 wide starts at 190 and ends at 300, in the strip kept free
    // by the layout's top margin of 40.
    newDirectoryButton_->move(width() - 120 - newDirectoryButton_->width(), 8);
}

void ChooseDirectoryDialog::SelectFolder(const QString& path) {
    const QModelIndex index = model_->index(path);
    // A path the model does not know leaves the current selection, and so the result, as it was.
    if (!index.isValid()) return;
    folderTree_->setCurrentIndex(index);
    folderTree_->scrollTo(index);
    folderTree_->expand(index);
}

std::string ChooseDirectoryDialog::SelectedFolder() const {
    const QModelIndex index = folderTree_->currentIndex();
    if (!index.isValid()) return {};
    QString path = model_->filePath(index);
    // A root such as "/" already ends in a slash and stays as it is, while "/srv/albums" becomes
    // "/srv/albums/". MakeDirectory relies on this when it joins the base and the name.
    if (!path.endsWith('/')) path += '/';
    return path.toStdString();
}

// With "/srv/" selected, the name "new" makes and selects "/srv/new". mkdir also returns false for
// a folder that already exists, and the selection then stays where it was.
void ChooseDirectoryDialog::MakeDirectory(const QString& name) {
    if (name.isEmpty()) return;
    QString base = QString::fromStdString(SelectedFolder());
    if (base.isEmpty()) return;
    // A folder that cannot be made is not reported; the tree then shows no new entry.
    if (QDir(base).mkdir(name)) SelectFolder(base + name);
}

void ChooseDirectoryDialog::AskNewDirectory() {
    const QString base = QString::fromStdString(SelectedFolder());
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, tr("New Directory in: ") + base, tr("Name"), QLineEdit::Normal, QString(), &ok);
    if (ok) MakeDirectory(name);
}

std::string ChooseDirectoryDialog::ChosenFolder() const {
    // A folder typed into the line and not gone to (it may not exist yet) is the one meant,
    // not the folder the tree still shows: that is often the folder above it.
    const QString typed = driveBox_->currentText().trimmed();
    std::string selected = SelectedFolder();
    if (typed.isEmpty()) return selected;
    QString path = QDir::cleanPath(QDir(QString::fromStdString(selected)).absoluteFilePath(typed));
    if (!path.endsWith('/')) path += '/';
    return path.toStdString();
}

std::string ChooseDirectoryDialog::Ask(QWidget* parent, bool withNewDirectory, const QString& startFolder) {
    ChooseDirectoryDialog dialog(withNewDirectory, parent, startFolder);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.ChosenFolder();
}

}  // namespace pm::builder
