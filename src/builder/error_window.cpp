/*
 * Shows a message above a read-only box of texts. The constructor builds the empty window, Fill
 * puts in the caption, message and list, and ShowModal does both filling and running. Fill
 * replaces what was there before, so one window can be shown repeatedly.
 */
#include "error_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pm::builder {

ErrorWindow::ErrorWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmError");
    messageLabel_ = new QLabel(this);
    messageLabel_->setObjectName("lMessage");
    messageLabel_->setWordWrap(true);
    listBox_ = new QPlainTextEdit(this);
    listBox_->setObjectName("mList");
    listBox_->setReadOnly(true);
    // Each text keeps to its own line, and long ones scroll sideways instead of wrapping.
    listBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    listBox_->setAccessibleName(tr("Details"));
    messageLabel_->setBuddy(listBox_);
    auto* ok = new QPushButton(tr("&OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(messageLabel_);
    layout->addWidget(listBox_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    resize(520, 300);
}

void ErrorWindow::Fill(const std::string& caption, const std::string& message, const std::vector<std::string>& list) {
    setWindowTitle(QString::fromStdString(caption));
    messageLabel_->setText(QString::fromStdString(message));
    QStringList lines;
    for (const std::string& s : list) lines << QString::fromStdString(s);
    // Joining puts breaks only between the texts: "a" and "b" give two lines with no empty third,
    // and an empty list clears the box.
    listBox_->setPlainText(lines.join('\n'));
    listBox_->setAccessibleName(QString::fromStdString(message));
}

void ErrorWindow::ShowModal(const std::string& caption, const std::string& message,
                            const std::vector<std::string>& list) {
    Fill(caption, message, list);
    exec();
}

}  // namespace pm::builder
