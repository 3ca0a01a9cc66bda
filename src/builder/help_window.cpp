/*
 * Browses the shipped help pages in a web view under a toolbar. The Home button, the page list and
 * ShowHelp all load pages through ShowPage, while Back and Forward go straight to the view's own
 * history. The view reports back through signals, which switch the two history buttons and set the
 * window title.
 */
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

// The caption is also the accessible name and, in lower case, the object name: "Home" gives
// "home". Changing a caption therefore changes the name by which the button is found.
QToolButton* MakeButton(QToolBar* bar, const QString& text, const QString& hint, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(bar);
    button->setObjectName(text.toLower());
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
    // The window deletes itself when closed, so it must be created with new, and the pointer
    // returned by ShowHelp is valid only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* bar = new QToolBar(this);
    closeButton_ = MakeButton(bar, tr("Close"), tr("close the help window"), QStyle::SP_DialogCloseButton);
    homeButton_ = MakeButton(bar, tr("Home"), tr("return to the index page"), QStyle::SP_DirHomeIcon);
    backButton_ = MakeButton(bar, tr("Back"), tr("previous page"), QStyle::SP_ArrowBack);
    forwardButton_ = MakeButton(bar, tr("Forward"), tr("next page"), QStyle::SP_ArrowForward);
    pageList_ = new QComboBox(bar);
    pageList_->setObjectName("cbNavigate");
    pageList_->setToolTip(tr("jump to any page"));
    pageList_->setAccessibleName(tr("jump to any page"));
    // This first entry is a heading with no file; the handler below ignores it, since ShowPage
    // would take an empty name for the index page.
    pageList_->addItem(QStringLiteral("-- Navigate --"), QString());
    // The texts are built from a pointer and a length, so they need no terminating zero.
    for (const HelpPageEntry& page : HelpWindowPages())
        pageList_->addItem(QString::fromLatin1(page.caption.data(), static_cast<qsizetype>(page.caption.size())),
                           QString::fromLatin1(page.file.data(), static_cast<qsizetype>(page.file.size())));
    bar->addWidget(pageList_);
    browser_ = new gui::BrowserView(this);
    browser_->setObjectName("wbHelp");
    browser_->setAccessibleName(tr("Help page"));
    // There is no history yet; historyChanged enables the buttons later.
    backButton_->setEnabled(false);
    forwardButton_->setEnabled(false);

    connect(closeButton_, &QToolButton::clicked, this, &QWidget::close);
    connect(homeButton_, &QToolButton::clicked, this, [this] { ShowPage({}); });
    connect(backButton_, &QToolButton::clicked, browser_, &QWebEngineView::back);
    connect(forwardButton_, &QToolButton::clicked, browser_, &QWebEngineView::forward);
    connect(browser_, &gui::BrowserView::historyChanged, this, [this](bool back, bool forward) {
        backButton_->setEnabled(back);
        forwardButton_->setEnabled(forward);
    });
    connect(browser_, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);
    // activated comes only from a user's choice, so setting the index in code loads no page.
    connect(pageList_, &QComboBox::activated, this, [this](int index) {
        const QString file = pageList_->itemData(index).toString();
        if (!file.isEmpty()) ShowPage(file.toStdString());
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(browser_, 1);
    // The toolbar's height is added on top, which leaves 553 pixels for the page.
    resize(782, 553 + bar->sizeHint().height());
    // Centres the window in the area free of task bars. On 1920 by 1040 from the origin, the
    // centre is (959, 519); a window of 782 by 600 has its own at (390, 299) and so moves to (569,
    // 220).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void HelpWindow::ShowPage(const std::string& page) {
    browser_->ShowFile(ShippedPath(kHelpFolder) / (page.empty() ? std::string("index.htm") : page));
}

HelpWindow* ShowHelp(const std::string& page, QWidget* parent) {
    auto* window = new HelpWindow(parent);
    window->ShowPage(page);
    window->show();
    return window;
}

}  // namespace pm::builder
