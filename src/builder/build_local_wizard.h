#pragma once
// The local build wizard: lets the user choose whether the index page is built, which
// sections are built, and the folder, before a local copy of the album is made.
#include <QDialog>
#include <functional>
#include <string>

#include "site/local_build.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace pm::builder {

class BuildLocalWizard : public QDialog {
    Q_OBJECT
public:
    // What "Build" and "Cancel" give.
    static constexpr int kBuild = 1;
    static constexpr int kCancelled = 2;

    // request.sectionNames name the sections; chooseFolder asks for a folder (with a "New
    // Directory" button) and gives "" when the user cancels.
    BuildLocalWizard(const LocalBuildRequest& request, std::function<std::string()> chooseFolder,
                     QWidget* parent = nullptr);

    // Runs the wizard modally. On "Build" fills request's Flags, Location and BuildIndex
    // and gives kBuild; otherwise leaves request as it was and gives kCancelled.
    static int Run(QWidget* parent, LocalBuildRequest& request, std::function<std::string()> chooseFolder);

    // The choices made, as "Build" stores them.
    void FillRequest(LocalBuildRequest& request) const;
    int Page() const;
    void ShowPage(int page);

private:
    QStackedWidget* pages_;
    QCheckBox* buildIndexBox_;
    QListWidget* sectionList_;
    QPushButton* selectAllButton_;
    QLineEdit* locationEdit_;
    QPushButton* browseButton_;
    QPushButton* buildButton_;
    QPushButton* backButton_;
    QPushButton* nextButton_;
    QPushButton* cancelButton_;

    void UpdateButtons();
    void EndLocationWithSlash();

    std::function<std::string()> chooseFolder_;
};

}  // namespace pm::builder
