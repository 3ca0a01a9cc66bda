/*
 * Builds a fixed-size help window around an embedded browser and keeps its tool bar in step with
 * it. Home, the page list and ShowHelp all lead to ShowPage, which loads a file of the help
 * folder. Back and forward go straight to the browser's own history, whose signal then enables or
 * disables the two buttons. The page's title becomes the window's caption.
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

#include "browser_view.h"
#include "qt_text.h"

namespace pm::gui {

namespace {

// The name does triple duty as object name, text and accessible name, so changing it also changes
// what screen readers say and what findChild finds.
QToolButton* AddButton(QToolBar* bar, QStyle::StandardPixmap picture, const QString& name, const QString& hint) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setIcon(bar->style()->standardIcon(picture));
    button->setText(name);
    button->setAccessibleName(name);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    // Tool bar buttons stay out of the Tab chain unless asked: the window must work from
    // the keyboard alone.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

}  // namespace

// Moving the book takes over homePage, but pages is a reference and still names the caller's
// vector, which therefore has to outlive the window.
HelpWindow::HelpWindow(HelpBook book, QWidget* parent)
    // A dialog's border: a title and a close button, no resizing.
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      book_(std::move(book)) {
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("x"));  // until the first page gives its title
    setFixedSize(kClientWidth, kClientHeight);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbHelp"));
    QToolButton* close =
        AddButton(bar, QStyle::SP_DialogCloseButton, QStringLiteral("close"), QStringLiteral("close the help window"));
    QToolButton* home =
        AddButton(bar, QStyle::SP_DirHomeIcon, QStringLiteral("home"), QStringLiteral("return to the index page"));
    backButton_ = AddButton(bar, QStyle::SP_ArrowBack, QStringLiteral("back"), QStringLiteral("previous page"));
    forwardButton_ = AddButton(bar, QStyle::SP_ArrowForward, QStringLiteral("forward"), QStringLiteral("next page"));
    // There is no history before the first page; historyChanged switches these on later.
    backButton_->setEnabled(false);
    forwardButton_->setEnabled(false);

    pageList_ = new QComboBox(bar);
    pageList_->setObjectName(QStringLiteral("cbNavigate"));
    pageList_->setAccessibleName(QStringLiteral("jump to any page"));
    pageList_->setToolTip(QStringLiteral("jump to any page"));
    pageList_->setEditable(false);
    // The empty string stored with this entry is the mark OnPageChosen tests for.
    pageList_->addItem(QStringLiteral("-- Navigate --"), QString());
    for (const HelpPageEntry& page : book_.pages) pageList_->addItem(ToQString(page.caption), ToQString(page.file));
    pageList_->setCurrentIndex(0);
    bar->addWidget(pageList_);

    browser_ = new BrowserView(this);
    browser_->setObjectName(QStringLiteral("wbHelp"));
    browser_->setAccessibleName(QStringLiteral("Help page"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(browser_, 1);

    connect(close, &QToolButton::clicked, this, &QWidget::close);
    connect(home, &QToolButton::clicked, this, &HelpWindow::GoHome);
    connect(backButton_, &QToolButton::clicked, browser_, &QWebEngineView::back);
    connect(forwardButton_, &QToolButton::clicked, browser_, &QWebEngineView::forward);
    connect(browser_, &BrowserView::historyChanged, this, [this](bool canGoBack, bool canGoForward) {
        backButton_->setEnabled(canGoBack);
        forwardButton_->setEnabled(canGoForward);
    });
    connect(browser_, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);
    // activated fires when the user picks an entry, even the current one again, and not when code
    // sets the index.
    connect(pageList_, &QComboBox::activated, this, &HelpWindow::OnPageChosen);
}

void HelpWindow::ShowPage(const std::string& page) {
    browser_->ShowFile(ShippedPath(kHelpFolder) / (page.empty() ? book_.homePage : page));
}

void HelpWindow::OnPageChosen(int index) {
    const QString file = pageList_->itemData(index).toString();
    if (!file.isEmpty()) ShowPage(file.toStdString());  // "-- Navigate --" does nothing
}

// The window deletes itself on closing, so the returned pointer is good only until then.
HelpWindow* ShowHelp(HelpBook book, const std::string& page, QWidget* parent) {
    auto* window = new HelpWindow(std::move(book), parent);
    window->ShowPage(page);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // The fixed size makes rect() right before the window is shown. With 1920 x 1040 available at
    // the origin, the centre (959, 519) less (390, 276) puts the top left corner at (569, 243).
    if (screen) window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    return window;
}

}  // namespace pm::gui
