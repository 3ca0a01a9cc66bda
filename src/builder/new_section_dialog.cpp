/*
 * Shows a modal dialog with one name field and lets a typed name through only when the caller's
 * refusal function has nothing against it. Ask runs the dialog and returns the text that Result
 * reads; accept puts that same text to refusal_ first and, when a reason comes back, shows it and
 * keeps the window open.
 */
#include "new_section_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "dialog_parts.h"

namespace pm::builder {

NewSectionDialog::NewSectionDialog(NameRefusal refusal, QWidget* parent)
    : QDialog(parent), refusal_(std::move(refusal)) {
    setObjectName("frmNewSection");
    setWindowTitle(tr("Add a new section"));
    auto* prompt = new QLabel(tr("Please choose a name for the new section"), this);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName("eSectionName");
    nameEdit_->setMaxLength(24);
    nameEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]{0,24}"), nameEdit_));
    prompt->setBuddy(nameEdit_);
    auto* note = new QLabel(tr("NB: Only the letters A-Z and the numbers 1 to 9 are permitted"), this);
    refused_ = new QLabel(this);
    refused_->setObjectName("lNameRefused");
    refused_->setWordWrap(true);
    refused_->setStyleSheet(QStringLiteral("color: #990000;"));
    refused_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(nameEdit_);
    layout->addWidget(note);
    layout->addWidget(refused_);
    layout->addLayout(OkCancelRow(this));
    nameEdit_->setFocus();
    nameEdit_->setCursorPosition(0);
    // The reason stands for the name it was given for.
    connect(nameEdit_, &QLineEdit::textEdited, refused_, &QLabel::hide);
}

std::string NewSectionDialog::Result() const {
    QString name = nameEdit_->text();
    while (name.endsWith(' ')) name.chop(1);
    return name.toStdString();
}

void NewSectionDialog::accept() {
    const std::string name = Result();
    // An empty name, or a dialog given no refusal function, passes unchecked. An empty name then
    // comes back from Ask just as a cancelled dialog does, so callers cannot tell the two apart.
    const std::string why = name.empty() || !refusal_ ? std::string() : refusal_(name);
    if (why.empty()) {
        QDialog::accept();
        return;
    }
    refused_->setText(QString::fromStdString(why));
    refused_->show();
    adjustSize();  // room for the reason's lines
    nameEdit_->setFocus();
    // With the refused name selected, the next character typed replaces it, and that edit also
    // hides the reason.
    nameEdit_->selectAll();
}

std::string NewSectionDialog::Ask(QWidget* parent, const NameRefusal& refusal) {
    NewSectionDialog dialog(refusal, parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.Result();
}

}  // namespace pm::builder
