/*
 * Builds widgets that dialogs share; each widget is given a parent that destroys it, so callers
 * need not delete the pointers they get.
 */
#include "dialog_parts.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace pm::builder {

QHBoxLayout* OkCancelRow(QDialog* dialog) {
    auto* ok = new QPushButton(QDialog::tr("&OK"), dialog);
    auto* cancel = new QPushButton(QDialog::tr("&Cancel"), dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The row is made without a parent: the caller has to add it to the dialog's layout, which
    // then owns it and places the two buttons.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QLabel* AddReadOnlyLine(QFormLayout* form, QWidget* parent, const QString& caption, const std::string& value) {
    auto* text = new QLabel(QString::fromStdString(value), parent);
    text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(text);
    form->addRow(label, text);
    return text;
}

}  // namespace pm::builder
