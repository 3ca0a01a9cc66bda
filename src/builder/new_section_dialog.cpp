/*
 * Runs a modal prompt for one section name: the constructor limits the field to at most 24 ASCII
 * letters and digits, and Ask waits for the dialog to close and gives back Result's text, or an
 * empty string on cancel.
 */
#include "new_section_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "dialog_parts.h"

namespace pm::builder {

NewSectionDialog::NewSectionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmNewSection");
    setWindowTitle(tr("Add a new section"));
    auto* prompt = new QLabel(tr("Please choose a name for the new section"), this);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName("eSectionName");
    // Pasted text is cut to this length before the validator sees it: 30 letters become 24 and
    // pass, where the pattern alone would refuse the whole paste.
    nameEdit_->setMaxLength(24);
    nameEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]{0,24}"), nameEdit_));
    prompt->setBuddy(nameEdit_);
    auto* note = new QLabel(tr("NB: Only the letters A-Z and the numbers 1 to 9 are permitted"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(nameEdit_);
    layout->addWidget(note);
    layout->addLayout(OkCancelRow(this));
    nameEdit_->setFocus();
    nameEdit_->setCursorPosition(0);
}

std::string NewSectionDialog::Result() const {
    QString name = nameEdit_->text();
    while (name.endsWith(' ')) name.chop(1);
    return name.toStdString();
}

std::string NewSectionDialog::Ask(QWidget* parent) {
    NewSectionDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.Result();
}

}  // namespace pm::builder
