/*
 * Creates the widgets of the page and lays them out, the list and its button in a row above the
 * preview. The list starts empty and no signal is connected here; whoever uses the page does both
 * through its accessors.
 */
#include "theme_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/browser_view.h"

namespace pm::builder {

// The button belongs to parent. The caller chooses the object name, while the texts go through
// QObject::tr, so that each page using the button shares one translation of them.
QPushButton* MakeEditThemeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(QObject::tr("edit theme"), parent);
    button->setObjectName(name);
    button->setAccessibleName(button->text());
    const QString hint = QObject::tr("edit this theme with the Pelmora theme editor");
    button->setToolTip(hint);
    button->setStatusTip(hint);
    return button;
}

ThemeTab::ThemeTab(QWidget* parent) : QWidget(parent) {
    auto* label = new QLabel(tr("Available Themes"), this);
    themeBox_ = new QComboBox(this);
    themeBox_->setObjectName("cbThemeList");
    themeBox_->setMinimumWidth(220);
    // Ties the caption to the list, which is given no accessible name of its own.
    label->setBuddy(themeBox_);
    editThemeButton_ = MakeEditThemeButton(this, "SpeedButton3");
    themePreview_ = new gui::BrowserView(this);
    themePreview_->setObjectName("wbTheme");
    themePreview_->setAccessibleName(tr("Theme preview"));
    auto* row = new QHBoxLayout;
    row->addWidget(themeBox_);
    row->addWidget(editThemeButton_);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    // The stretch of 1 gives the preview the height that the other rows leave over.
    layout->addWidget(themePreview_, 1);
}

}  // namespace pm::builder
