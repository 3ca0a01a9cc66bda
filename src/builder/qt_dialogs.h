/*
 * Declares the Dialogs implementation that puts the questions on screen, with the parent window,
 * the error window and the start folders it keeps between calls.
 */
#pragma once
// The album builder's questions asked with its own dialogs and Qt's file dialogs.
#include <QString>

#include "dialogs.h"

class QWidget;

namespace pm::builder {

class ErrorWindow;

class QtDialogs : public Dialogs {
public:
    // Both pointers are only stored; the object does not delete them, so their owners must keep
    // them alive while it is used.
    QtDialogs(QWidget* parent, ErrorWindow* errorWindow) : parent_(parent), errorWindow_(errorWindow) {}

    bool Confirm(const std::string& text) override;
    void Inform(const std::string& text) override;
    std::string AskNewSectionName(const NameRefusal& refusal) override;
    MetaTag AskMetaTag() override;
    std::vector<std::string> ChoosePictures() override;
    std::vector<std::string> ChooseWizardPictures() override;
    std::string ChooseFolder(bool withNewDirectory) override;
    std::string ChooseIndexPicture() override;
    std::string ChooseAlbumToOpen(const std::filesystem::path& startFolder) override;
    std::string ChooseAlbumToSave(const std::filesystem::path& startFolder) override;
    bool ShowTipPage(const std::string& page) override;
    void ShowErrorList(const std::string& caption, const std::string& message,
                       const std::vector<std::string>& list) override;

private:
    // Where the folder and picture choosers start (platform/picture_folders.h).
    QString PictureStart() const;
    // Common part of the two picture choosers, which differ in title and filter; it also updates
    // lastPictureFolder_.
    std::vector<std::string> ChoosePictureFiles(const QString& title, const QString& filter);

    QWidget* parent_;
    ErrorWindow* errorWindow_;
    // Set by an accepted save and used when the caller names no start folder.
    QString lastSaveFolder_;
    // Set by added pictures or a picture folder, not by the index picture or a site folder.
    QString lastPictureFolder_;
};

}  // namespace pm::builder
