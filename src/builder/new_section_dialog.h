#pragma once
// Asks for the name of a new section (1 to 24 letters A-Z or digits). A name the album
// cannot take keeps the dialog open with the name typed, saying why.
#include <QDialog>
#include <string>

#include "builder_logic/editing_host.h"

class QLabel;
class QLineEdit;

namespace pm::builder {

class NewSectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewSectionDialog(NameRefusal refusal = {}, QWidget* parent = nullptr);
    // The name typed, trailing blanks removed, after "&OK"; empty otherwise.
    static std::string Ask(QWidget* parent, const NameRefusal& refusal = {});
    std::string Result() const;

    void accept() override;

private:
    NameRefusal refusal_;
    QLineEdit* nameEdit_;
    QLabel* refused_;
};

}  // namespace pm::builder
