#pragma once
// "Image Rename Wizard": asks for the stem and the number of digits of the section's new
// picture names, with an example name, and "&OK" only for a stem that names files.
#include <QDialog>
#include <optional>
#include <string>

#include "builder_logic/picture_rename.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pm::builder {

class RenameWizard : public QDialog {
    Q_OBJECT
public:
    RenameWizard(const std::string& proposedStem, int pictureCount, QWidget* parent = nullptr);
    RenameRequest Request() const;

    // The request after "&OK"; nothing after "&Cancel" or closing.
    static std::optional<RenameRequest> Ask(const std::string& proposedStem, int pictureCount,
                                            QWidget* parent = nullptr);

private:
    void Refresh();

    QLineEdit* stem_;
    QButtonGroup* digits_;
    QLabel* example_;
    QLabel* problem_;
    QPushButton* ok_;
};

}  // namespace pm::builder
