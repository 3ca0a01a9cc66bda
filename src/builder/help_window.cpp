#include "help_window.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "gui/browser_view.h"
#include "platform/shipped_files.h"

namespace pm::builder {

namespace {

QToolButton* MakeButton(QToolBar* bar, const QString& text, const QString& hint, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(bar);
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAccessibleName(text);
    button->setIcon(bar->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(button);
    return button;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmHelp");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* bar = new QToolBar(this);
    closeButton = MakeButton(bar, tr("Close"), tr("close the help window"), QStyle::SP_DialogCloseButton);
    homeButton = MakeButton(bar, tr("Home"), tr("return to the index page"), QStyle::SP_DirHomeIcon);
    backButton = MakeButton(bar, tr("Back"), tr("previous page"), QStyle::SP_ArrowBack);
    forwardButton = MakeButton(bar, tr("Forward"), tr("next page"), QStyle::SP_ArrowForward);
    navigateBox = new QComboBox(bar);
    navigateBox->setToolTip(tr("jump to any page"));
    navigateBox->setAccessibleName(tr("jump to any page"));
    navigateBox->addItem(QStringLiteral("-- Navigate --"), QString());
    for (const HelpPageEntry& page : HelpWindowPages())
        navigateBox->addItem(QString::fromLatin1(page.caption.data(), static_cast<qsizetype>(page.caption.size())),
                             QString::fromLatin1(page.file.data(), static_cast<qsizetype>(page.file.size())));
    bar->addWidget(navigateBox);
    browser = new gui::BrowserView(this);
    browser->setAccessibleName(tr("Help page"));
    backButton->setEnabled(false);
    forwardButton->setEnabled(false);

    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(homeButton, &QToolButton::clicked, this, [this] { ShowPage({}); });
    connect(backButton, &QToolButton::clicked, browser, &QWebEngineView::back);
    connect(forwardButton, &QToolButton::clicked, browser, &QWebEngineView::forward);
    connect(browser, &gui::BrowserView::historyChanged, this, [this](bool back, bool forward) {
        backButton->setEnabled(back);
        forwardButton->setEnabled(forward);
    });
    connect(browser, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);
    connect(navigateBox, &QComboBox::activated, this, [this](int index) {
        const QString file = navigateBox->itemData(index).toString();
        if (!file.isEmpty()) ShowPage(file.toStdString());
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(browser, 1);
    resize(782, 553 + bar->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void HelpWindow::ShowPage(const std::string& page) {
    browser->ShowFile(ShippedPath(kHelpFolder) / (page.empty() ? std::string("index.htm") : page));
}

HelpWindow* ShowHelp(const std::string& page, QWidget* parent) {
    auto* window = new HelpWindow(parent);
    window->ShowPage(page);
    window->show();
    return window;
}

}  // namespace pm::builder
