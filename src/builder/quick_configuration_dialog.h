#pragma once
// Quick configuration: fills the online settings for one of two known web space providers
// from the account name.
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pm::builder {

class QuickConfigurationDialog : public QDialog {
    Q_OBJECT
public:
    explicit QuickConfigurationDialog(QWidget* parent = nullptr);
    // Runs the dialog: the six texts of the online settings after "OK", in the order
    // website URL, FTP host, album root, absolute path, user name, password; none after
    // "Cancel".
    static std::vector<std::string> Run(QWidget* parent);
    std::vector<std::string> Items() const;

private:
    void UpdateOk();

    QComboBox* providerBox_;
    QLineEdit* accountEdit_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

}  // namespace pm::builder
