/*
 * Asks the user to pick one of the given names and answers with its position. Ask runs the dialog
 * modally on the stack, and Answer then reads the result code and the list's current row. The
 * names are added in the given order and never sorted, so a row number is also an index into the
 * caller's list.
 */
#include "load_theme_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pm::editor {

LoadThemeDialog::LoadThemeDialog(const QStringList& names, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLoadTheme"));
    setWindowTitle(QStringLiteral("Load a Pelmora Theme"));
    setFixedSize(375, 90);

    themeBox_ = new QComboBox(this);
    themeBox_->setObjectName(QStringLiteral("cbTheme"));
    themeBox_->setAccessibleName(QStringLiteral("Theme"));
    themeBox_->setEditable(false);
    themeBox_->addItems(names);
    if (!names.isEmpty()) themeBox_->setCurrentIndex(0);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("bOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("bCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(themeBox_);
    layout->addLayout(buttons);
}

// An empty list has current index -1, so accepting it gives the same answer as cancelling.
int LoadThemeDialog::Answer() const { return result() == QDialog::Accepted ? themeBox_->currentIndex() : -1; }

int LoadThemeDialog::Ask(QWidget* parent, const QStringList& names) {
    LoadThemeDialog dialog(names, parent);
    dialog.exec();
    return dialog.Answer();
}

}  // namespace pm::editor
