#pragma once
// TfChooseDir: a drive chooser above a tree of folders, kept in step, an optional
// "&New Directory" button, "&OK" and "&Cancel".
#include <QDialog>
#include <string>

class QComboBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

namespace pm::builder {

class ChooseDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    ChooseDirectoryDialog(bool withNewDirectory, QWidget* parent = nullptr);
    // The chosen folder ending in "/" after "&OK"; empty otherwise.
    static std::string Ask(QWidget* parent, bool withNewDirectory);

    // The folder selected in the tree ending in "/", or empty.
    std::string SelectedFolder() const;
    void SelectFolder(const QString& path);
    // Makes name under the selected folder (nothing for an empty name) and shows it.
    void MakeDirectory(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AskNewDirectory();

    QComboBox* driveBox_;
    QTreeView* folderTree_;
    QPushButton* newDirectoryButton_;
    QFileSystemModel* model_;
};

}  // namespace pm::builder
