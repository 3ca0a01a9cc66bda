/*
 * Asks for one meta tag in a modal dialog. Ask keeps the dialog on the stack, waits for it to
 * close and, after OK, reads both fields through Result.
 */
#include "meta_tag_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_parts.h"

namespace pm::builder {

MetaTagDialog::MetaTagDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAddMetaTag");
    setWindowTitle(tr("Add meta-tag"));
    nameBox_ = new QComboBox(this);
    nameBox_->setObjectName("cbMetaName");
    nameBox_->setEditable(true);
    nameBox_->addItems({"KEYWORDS", "AUTHOR", "DESCRIPTION", "ROBOTS"});
    // Filling an empty box makes its first entry current, so the choice is cleared again; an
    // untouched box would otherwise answer KEYWORDS.
    nameBox_->setCurrentIndex(-1);
    contentEdit_ = new QLineEdit(this);
    contentEdit_->setObjectName("eMetaContent");
    auto* nameLabel = new QLabel(tr("Meta-tag name"), this);
    auto* contentLabel = new QLabel(tr("Content"), this);
    nameLabel->setBuddy(nameBox_);
    contentLabel->setBuddy(contentEdit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(nameBox_);
    layout->addWidget(contentLabel);
    layout->addWidget(contentEdit_);
    layout->addLayout(OkCancelRow(this));
    resize(360, height());
}

MetaTag MetaTagDialog::Result() const {
    // In an editable box currentText is the edit field's content, so a name outside the list comes
    // back too.
    return {nameBox_->currentText().toStdString(), contentEdit_->text().toStdString()};
}

MetaTag MetaTagDialog::Ask(QWidget* parent) {
    MetaTagDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.Result();
}

}  // namespace pm::builder
