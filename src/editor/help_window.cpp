/*
 * Builds a fixed-size window whose tool bar drives an embedded browser. Pages reach the browser in
 * two ways: GoHome loads the index page, and OnPageChosen loads the page picked in the list. The
 * browser in turn reports its history and page title, which set the back and forward buttons and
 * the window caption. The window deletes itself on close, so it must be created with new and no
 * pointer to it may be used afterwards.
 */
#include "help_window.h"

#include <QComboBox>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "gui/browser_view.h"
#include "platform/shipped_files.h"

namespace pm::editor {

namespace {

// The name serves as object name, text and accessible name alike, since the button itself shows
// only an icon.
QToolButton* AddButton(QToolBar* bar, QStyle::StandardPixmap picture, const QString& name, const QString& hint) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setIcon(bar->style()->standardIcon(picture));
    button->setText(name);
    button->setAccessibleName(name);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("x"));
    setFixedSize(782, 553);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbHelp"));
    QToolButton* close =
        AddButton(bar, QStyle::SP_DialogCloseButton, QStringLiteral("close"), QStringLiteral("close the help window"));
    QToolButton* home =
        AddButton(bar, QStyle::SP_DirHomeIcon, QStringLiteral("home"), QStringLiteral("return to the index page"));
    back_ = AddButton(bar, QStyle::SP_ArrowBack, QStringLiteral("back"), QStringLiteral("previous page"));
    forward_ = AddButton(bar, QStyle::SP_ArrowForward, QStringLiteral("forward"), QStringLiteral("next page"));
    // A new browser has no history; historyChanged enables these two once there is a page to go
    // to.
    back_->setEnabled(false);
    forward_->setEnabled(false);

    pageList_ = new QComboBox(bar);
    pageList_->setObjectName(QStringLiteral("cbNavigate"));
    pageList_->setAccessibleName(QStringLiteral("jump to any page"));
    pageList_->setToolTip(QStringLiteral("jump to any page"));
    pageList_->setEditable(false);
    // This prompt takes row 0, so the page at position n of EditorHelpPages() sits in row n + 1.
    pageList_->addItem(QStringLiteral("-- Navigate --"));
    for (const HelpPageEntry& page : EditorHelpPages())
        pageList_->addItem(QString::fromLatin1(page.caption.data(), static_cast<qsizetype>(page.caption.size())));
    pageList_->setCurrentIndex(0);
    bar->addWidget(pageList_);

    browser_ = new gui::BrowserView(this);
    browser_->setObjectName(QStringLiteral("wbHelp"));
    browser_->setAccessibleName(QStringLiteral("Help page"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(browser_, 1);

    connect(close, &QToolButton::clicked, this, &QWidget::close);
    connect(home, &QToolButton::clicked, this, &HelpWindow::GoHome);
    connect(back_, &QToolButton::clicked, browser_, &QWebEngineView::back);
    connect(forward_, &QToolButton::clicked, browser_, &QWebEngineView::forward);
    connect(browser_, &gui::BrowserView::historyChanged, this, [this](bool canGoBack, bool canGoForward) {
        back_->setEnabled(canGoBack);
        forward_->setEnabled(canGoForward);
    });
    // The caption set above is only a placeholder until a page reports its title.
    connect(browser_, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);
    // activated fires only for the user's own choice, and also when the current row is picked
    // again, so a page can be reopened after browsing away from it.
    connect(pageList_, &QComboBox::activated, this, &HelpWindow::OnPageChosen);
}

void HelpWindow::GoHome() { browser_->ShowFile(ShippedPath(kHelpFolder) / "editindex.htm"); }

void HelpWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system; skipping it keeps the page the user was
    // reading.
    if (!event->spontaneous()) GoHome();  // not again when restored from the task bar
}

void HelpWindow::OnPageChosen(int index) {
    const auto& pages = EditorHelpPages();
    // Row 0 is the prompt and leads nowhere. Row 3, for example, opens pages[2].
    if (index <= 0 || index > static_cast<int>(pages.size())) return;
    browser_->ShowFile(ShippedPath(kHelpFolder) /
                       std::filesystem::path(pages[static_cast<std::size_t>(index - 1)].file));
}

}  // namespace pm::editor
