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
    // The tree stays rooted at the top; startFolder is selected and shown at first (the
    // home folder when it is empty).
    ChooseDirectoryDialog(bool withNewDirectory, QWidget* parent = nullptr, const QString& startFolder = {});
    // The chosen folder ending in "/" after "&OK"; empty otherwise.
    static std::string Ask(QWidget* parent, bool withNewDirectory, const QString& startFolder = {});

    // The folder selected in the tree ending in "/", or empty.
    std::string SelectedFolder() const;
    // What "&OK" answers, ending in "/": the folder typed into the drive and folder line
    // (relative to the selected one), which need not exist yet; else the selected folder.
    std::string ChosenFolder() const;
    void SelectFolder(const QString& path);
    // Makes name under the selected folder (nothing for an empty name) and shows it.
    void MakeDirectory(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AskNewDirectory();
    // The drive and folder line shows the folder selected in the tree.
    void ShowSelectedInLine();

    QComboBox* driveBox_;
    QTreeView* folderTree_;
    QPushButton* newDirectoryButton_;
    QFileSystemModel* model_;
};

}  // namespace pm::builder
