#pragma once
// Asks for the name of a new section (1 to 24 letters A-Z or digits).
#include <QDialog>
#include <string>

class QLineEdit;

namespace pm::builder {

class NewSectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewSectionDialog(QWidget* parent = nullptr);
    // The name typed, trailing blanks removed, after "&OK"; empty otherwise.
    static std::string Ask(QWidget* parent);
    std::string Result() const;

private:
    QLineEdit* nameEdit_;
};

}  // namespace pm::builder
