#include "choose_directory_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "dialog_parts.h"

namespace pm::builder {

ChooseDirectoryDialog::ChooseDirectoryDialog(bool withNewDirectory, QWidget* parent) : QDialog(parent) {
    setObjectName("fChooseDir");
    setWindowTitle(tr("Choose Directory"));
    driveBox = new QComboBox(this);
    driveBox->setObjectName("dcbDrive");
    driveBox->setAccessibleName(tr("Drive"));
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) roots << volume.rootPath();
    roots.removeDuplicates();
    roots.sort();
    if (!roots.contains(QDir::rootPath())) roots.prepend(QDir::rootPath());
    driveBox->addItems(roots);

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    folderTree = new QTreeView(this);
    folderTree->setObjectName("dtvFolders");
    folderTree->setAccessibleName(tr("Folders"));
    folderTree->setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column) folderTree->hideColumn(column);
    folderTree->header()->hide();
    folderTree->setRootIndex(model_->index(QDir::rootPath()));

    newDirectoryButton = new QPushButton(tr("&New Directory"), this);
    newDirectoryButton->setVisible(withNewDirectory);
    connect(newDirectoryButton, &QPushButton::clicked, this, &ChooseDirectoryDialog::AskNewDirectory);
    connect(driveBox, &QComboBox::currentTextChanged, this, [this](const QString& root) { SelectFolder(root); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 40, 8, 8);  // the top row holds the "New Directory" button
    layout->addWidget(driveBox);
    layout->addWidget(folderTree, 1);
    layout->addLayout(OkCancelRow(this));
    resize(420, 460);
    SelectFolder(QDir::homePath());
}

void ChooseDirectoryDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Kept 120 pixels from the right edge, at the top.
    newDirectoryButton->adjustSize();
    newDirectoryButton->move(width() - 120 - newDirectoryButton->width(), 8);
}

void ChooseDirectoryDialog::SelectFolder(const QString& path) {
    const QModelIndex index = model_->index(path);
    if (!index.isValid()) return;
    folderTree->setCurrentIndex(index);
    folderTree->scrollTo(index);
    folderTree->expand(index);
}

std::string ChooseDirectoryDialog::SelectedFolder() const {
    const QModelIndex index = folderTree->currentIndex();
    if (!index.isValid()) return {};
    QString path = model_->filePath(index);
    if (!path.endsWith('/')) path += '/';
    return path.toStdString();
}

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

std::string ChooseDirectoryDialog::Ask(QWidget* parent, bool withNewDirectory) {
    ChooseDirectoryDialog dialog(withNewDirectory, parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.SelectedFolder();
}

}  // namespace pm::builder
