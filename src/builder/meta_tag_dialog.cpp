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
    nameBox = new QComboBox(this);
    nameBox->setObjectName("cbMetaName");
    nameBox->setEditable(true);
    nameBox->addItems({"KEYWORDS", "AUTHOR", "DESCRIPTION", "ROBOTS"});
    nameBox->setCurrentIndex(-1);
    contentEdit = new QLineEdit(this);
    contentEdit->setObjectName("eMetaContent");
    auto* nameLabel = new QLabel(tr("Meta-tag name"), this);
    auto* contentLabel = new QLabel(tr("Content"), this);
    nameLabel->setBuddy(nameBox);
    contentLabel->setBuddy(contentEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(nameBox);
    layout->addWidget(contentLabel);
    layout->addWidget(contentEdit);
    layout->addLayout(OkCancelRow(this));
    resize(360, height());
}

MetaTag MetaTagDialog::Result() const {
    return {nameBox->currentText().toStdString(), contentEdit->text().toStdString()};
}

MetaTag MetaTagDialog::Ask(QWidget* parent) {
    MetaTagDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.Result();
}

}  // namespace pm::builder
