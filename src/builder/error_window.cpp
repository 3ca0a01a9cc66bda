#include "error_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pm::builder {

ErrorWindow::ErrorWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmError");
    messageLabel = new QLabel(this);
    messageLabel->setWordWrap(true);
    listBox = new QPlainTextEdit(this);
    listBox->setReadOnly(true);
    listBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    listBox->setAccessibleName(tr("Details"));
    messageLabel->setBuddy(listBox);
    auto* ok = new QPushButton(tr("&OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(messageLabel);
    layout->addWidget(listBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    resize(520, 300);
}

void ErrorWindow::Fill(const std::string& caption, const std::string& message, const std::vector<std::string>& list) {
    setWindowTitle(QString::fromStdString(caption));
    messageLabel->setText(QString::fromStdString(message));
    QStringList lines;
    for (const std::string& s : list) lines << QString::fromStdString(s);
    listBox->setPlainText(lines.join('\n'));
    listBox->setAccessibleName(QString::fromStdString(message));
}

void ErrorWindow::ShowModal(const std::string& caption, const std::string& message,
                            const std::vector<std::string>& list) {
    Fill(caption, message, list);
    exec();
}

}  // namespace pm::builder
