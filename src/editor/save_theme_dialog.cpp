/*
 * Collects three texts for saving a theme and checks them as they are typed. Every edit of a field
 * runs CheckFields, which updates the problem line and decides whether Save can be pressed.
 * Because Save is the way to accept the dialog, Answer can hand out the texts without checking
 * them again. Ask wraps the whole exchange in one modal call.
 */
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

// The buddy link ties the caption to its field for keyboard and accessibility use, and the caption
// doubles as the accessible name.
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
    simpleNameEdit_ = AddField(form, QStringLiteral("eSimpleName"), QStringLiteral("Simple name"), this);
    descriptionEdit_ = AddField(form, QStringLiteral("eDescription"), QStringLiteral("Description"), this);
    authorEdit_ = AddField(form, QStringLiteral("eAuthor"), QStringLiteral("Author"), this);

    problemLabel_ = new QLabel(this);
    problemLabel_->setObjectName(QStringLiteral("lProblem"));
    problemLabel_->setWordWrap(true);
    // palette() gives a copy, so the changed colour takes effect only when it is set back on the
    // label.
    QPalette warning = problemLabel_->palette();
    warning.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
    problemLabel_->setPalette(warning);

    saveButton_ = new QPushButton(QStringLiteral("&Save"), this);
    saveButton_->setObjectName(QStringLiteral("bSave"));
    saveButton_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("bCancel"));
    connect(saveButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addLayout(form);
    layout->addWidget(problemLabel_);
    layout->addStretch();
    layout->addLayout(buttons);

    // Connected only now because CheckFields writes to the problem label and the Save button,
    // which must both exist.
    for (QLineEdit* edit : {simpleNameEdit_, descriptionEdit_, authorEdit_})
        connect(edit, &QLineEdit::textChanged, this, &SaveThemeDialog::CheckFields);
    // No text has changed yet, so this first call is what disables Save on the empty form.
    CheckFields();
}

void SaveThemeDialog::CheckFields() {
    const bool filled =
        !simpleNameEdit_->text().isEmpty() && !descriptionEdit_->text().isEmpty() && !authorEdit_->text().isEmpty();
    QString problem;
    const std::string simpleName = simpleNameEdit_->text().toStdString();
    // The naming rules are applied only to a folder that does not exist yet; the name of an
    // existing theme folder is accepted as it is. An empty name gives no message either, and Save
    // stays disabled simply because a field is blank.
    if (!simpleName.empty() && !IsExistingThemeFolder(simpleName))
        problem = QString::fromStdString(ThemeFolderNameProblem(simpleName));
    problemLabel_->setText(problem);
    saveButton_->setEnabled(filled && problem.isEmpty());
}

SaveAsAnswer SaveThemeDialog::Answer() const {
    // Texts typed before cancelling are dropped, so the caller can recognise a cancel by the empty
    // answer.
    if (result() != QDialog::Accepted) return {};
    return {simpleNameEdit_->text().toStdString(), descriptionEdit_->text().toStdString(),
            authorEdit_->text().toStdString()};
}

SaveAsAnswer SaveThemeDialog::Ask(QWidget* parent) {
    SaveThemeDialog dialog(parent);
    dialog.exec();
    return dialog.Answer();
}

}  // namespace pm::editor
