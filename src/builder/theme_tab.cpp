#include "theme_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/browser_view.h"

namespace pm::builder {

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
    cbThemeList = new QComboBox(this);
    cbThemeList->setObjectName("cbThemeList");
    cbThemeList->setMinimumWidth(220);
    label->setBuddy(cbThemeList);
    SpeedButton3 = MakeEditThemeButton(this, "SpeedButton3");
    wbTheme = new gui::BrowserView(this);
    wbTheme->setObjectName("wbTheme");
    wbTheme->setAccessibleName(tr("Theme preview"));
    auto* row = new QHBoxLayout;
    row->addWidget(cbThemeList);
    row->addWidget(SpeedButton3);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addWidget(wbTheme, 1);
}

}  // namespace pm::builder
