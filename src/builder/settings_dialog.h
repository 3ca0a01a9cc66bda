#pragma once
// The preferences dialog, "Settings": a list of four pages on the left (a notice stands in
// front until one is chosen), the page on the right, and "&Help", "&Save" and "&Cancel".
// It edits a copy: the caller stores the form it gives back.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "builder_logic/settings_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace pm {
class SoundPlayer;
}

namespace pm::builder {

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    struct Services {
        SoundPlayer& sound;
        // The sound file chosen in an open dialog; empty when cancelled.
        std::function<std::string()> chooseSound;
        std::function<void(const std::string& page)> showHelp;
        // The certificates file chosen in an open dialog; empty when cancelled.
        std::function<std::string()> chooseCertificates = {};
    };

    SettingsDialog(const SettingsForm& form, Services services, QWidget* parent = nullptr);
    SettingsForm Form() const;

    // Shows the dialog modally; the form when it was closed with "&Save".
    static std::optional<SettingsForm> Edit(const Preferences& preferences, Services services,
                                            QWidget* parent = nullptr);

    static constexpr const char* kHelpPage = "preferences.htm";

private:
    void ApplyWebsiteRule();
    void ApplySoundRule();
    void OnBrowseSound();
    void OnTestSound();

    Services services_;
    QListWidget* pageList_;
    QStackedWidget* pages_;
    QCheckBox* showTips_;
    QComboBox* pageLanguage_;
    QCheckBox* removeLocation_;
    QCheckBox* useDefaultFtp_;
    QLineEdit *websiteUrl_, *ftpHost_, *username_, *password_, *homeUrl_;
    QComboBox* connection_;
    QCheckBox* ftpPassive_;
    QSpinBox* simultaneousTransfers_;
    QLineEdit* ftpPort_;
    QLineEdit* tlsCaFile_;
    QCheckBox* playSounds_;
    QLineEdit* uploadComplete_;
    QPushButton* browseSound_;
    QPushButton* browseCertificates_;
    QPushButton* testSound_;
};

// The sound files' open dialog ("Sound Files (*.wav)"), starting in the application
// folder's "sounds"; empty when cancelled.
std::string ChooseSoundFile(QWidget* parent);

// The open dialog of a file of trusted certificates ("Certificates (*.pem *.crt)", or any
// file); empty when cancelled.
std::string ChooseCertificatesFile(QWidget* parent);

}  // namespace pm::builder
