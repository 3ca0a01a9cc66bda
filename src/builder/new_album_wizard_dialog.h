#pragma once
// "New Album Wizard": five pages that collect an album name, the number of sections, and
// a section's name, its pictures and its theme, with the page counter of the wizard. With
// "2 or more sections", "Add another section" on the theme page collects the section and
// goes back to the section name page for the next one. "&Finish" gives every section
// back for the album to be made; "&Close" drops them.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "builder_logic/new_album_wizard.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace pm::gui {
class BrowserView;
}

namespace pm::builder {

class NewAlbumWizardDialog : public QDialog {
    Q_OBJECT
public:
    struct Services {
        // "Select individual files": the chosen files; none when cancelled.
        std::function<std::vector<std::string>()> choosePictures;
        // "Select a whole folder": the folder, or empty when cancelled.
        std::function<std::string()> chooseFolder;
        // The theme catalogue's names, and the preview page of the theme at an index.
        std::vector<std::string> themeNames;
        std::function<std::filesystem::path(int index)> themePreview;
    };

    explicit NewAlbumWizardDialog(Services services, QWidget* parent = nullptr);

    const WizardNavigation& Navigation() const { return navigation_; }
    WizardAnswers Answers() const;

    // The answers after "&Finish"; nothing after "&Close" or Escape.
    static std::optional<WizardAnswers> Run(Services services, QWidget* parent = nullptr);

private:
    QWidget* MakeNamePage();
    QWidget* MakeSectionsPage();
    QWidget* MakeSectionNamePage();
    QWidget* MakePicturesPage();
    QWidget* MakeThemePage();
    void OnNext();
    void OnBack();
    void ShowPage();
    void Refresh();
    void OnAnotherSection();
    // Shows section in the pages 3 to 5.
    void ShowSection(const WizardSection& section);
    void SectionNameTyped();
    void AddPictures(const std::vector<std::string>& paths);
    void OnThemeChosen(int row);

    Services services_;
    WizardNavigation navigation_;
    // The sections collected before the one the pages show.
    std::vector<WizardSection> collected_;
    std::vector<std::string> pictures_;
    QLabel* counter_;
    QStackedWidget* pages_;
    QLineEdit* albumName_;
    QRadioButton* oneSection_;
    QRadioButton* moreSections_;
    QLineEdit* sectionName_;
    QLabel* sectionsSoFar_;
    QLabel* nameRefused_;
    QListWidget* pictureList_;
    QListWidget* themeList_;
    gui::BrowserView* themePreview_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* anotherSection_;
    QPushButton* finish_;
    QPushButton* close_;
};

}  // namespace pm::builder
