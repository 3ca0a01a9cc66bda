#include "save_theme_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/theme_files.h"

namespace pm::editor {

namespace {

QLineEdit* AddField(QFormLayout* form, const QString& objectName, const QString& caption, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setAccessibleName(caption);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(edit);
    form->addRow(label, edit);
    return edit;
}

}  // namespace

SaveThemeDialog::SaveThemeDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSaveTheme"));
    setWindowTitle(QStringLiteral("Save Theme As"));
    setFixedSize(345, 150);

    auto* form = new QFormLayout;
    eSimpleName_ = AddField(form, QStringLiteral("eSimpleName"), QStringLiteral("Simple name"), this);
    eDescription_ = AddField(form, QStringLiteral("eDescription"), QStringLiteral("Description"), this);
    eAuthor_ = AddField(form, QStringLiteral("eAuthor"), QStringLiteral("Author"), this);

    lProblem_ = new QLabel(this);
    lProblem_->setObjectName(QStringLiteral("lProblem"));
    lProblem_->setWordWrap(true);
    QPalette warning = lProblem_->palette();
    warning.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
    lProblem_->setPalette(warning);

    bSave_ = new QPushButton(QStringLiteral("&Save"), this);
    bSave_->setObjectName(QStringLiteral("bSave"));
    bSave_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("bCancel"));
    connect(bSave_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bSave_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addLayout(form);
    layout->addWidget(lProblem_);
    layout->addStretch();
    layout->addLayout(buttons);

    for (QLineEdit* edit : {eSimpleName_, eDescription_, eAuthor_})
        connect(edit, &QLineEdit::textChanged, this, &SaveThemeDialog::CheckFields);
    CheckFields();
}

void SaveThemeDialog::CheckFields() {
    const bool filled =
        !eSimpleName_->text().isEmpty() && !eDescription_->text().isEmpty() && !eAuthor_->text().isEmpty();
    QString problem;
    const std::string simpleName = eSimpleName_->text().toStdString();
    if (!simpleName.empty() && !IsExistingThemeFolder(simpleName))
        problem = QString::fromStdString(ThemeFolderNameProblem(simpleName));
    lProblem_->setText(problem);
    bSave_->setEnabled(filled && problem.isEmpty());
}

SaveAsAnswer SaveThemeDialog::Answer() const {
    if (result() != QDialog::Accepted) return {};
    return {eSimpleName_->text().toStdString(), eDescription_->text().toStdString(), eAuthor_->text().toStdString()};
}

SaveAsAnswer SaveThemeDialog::Ask(QWidget* parent) {
    SaveThemeDialog dialog(parent);
    dialog.exec();
    return dialog.Answer();
}

}  // namespace pm::editor
