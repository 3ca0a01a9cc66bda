/*
 * Builds a fixed-size dialog around a browser view, which Run takes through its whole life: make
 * it, load the page, block until it is closed, read the box. The tick is only handed back to the
 * caller; nothing here stores it or acts on it.
 */
#include "tips_dialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/browser_view.h"
#include "platform/shipped_files.h"

namespace pm::builder {

TipsDialog::TipsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTips");
    setWindowTitle(tr("Hints and Tips"));
    browser_ = new gui::BrowserView(this);
    browser_->setObjectName("wbTips");
    browser_->setAccessibleName(tr("Hints and Tips"));
    dontShowBox_ = new QCheckBox(tr("don't show tips again"), this);
    dontShowBox_->setObjectName("cbDontShow");
    auto* close = new QPushButton(tr("&Close"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(dontShowBox_);
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
    setFixedSize(497, 256);  // a dialog's border: not resizable
    // In the middle of the screen rather than over its owner.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Comes after setFixedSize, because rect() must have its final size. The explicit move also
    // keeps QDialog from choosing a place over its parent when it is shown.
    if (screen) move(screen->availableGeometry().center() - rect().center());
}

// page is taken relative to the tips folder of the shipped files.
void TipsDialog::ShowPage(const std::string& page) { browser_->ShowFile(ShippedPath(kTipsFolder) / page); }

bool TipsDialog::Run(QWidget* parent, const std::string& page) {
    TipsDialog dialog(parent);
    dialog.ShowPage(page);
    dialog.exec();  // Escape closes it as "&Close" does
    // The result of exec is ignored, so a tick counts however the dialog was closed. The box can
    // still be read here because the dialog lives until this function returns.
    return dialog.dontShowBox_->isChecked();
}

}  // namespace pm::builder
