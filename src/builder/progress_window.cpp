/*
 * Shows how far a long operation has come, with one bar for the whole and one for the current
 * file, and lets the user cancel it. The operation drives the window from outside: maxima and
 * positions are kept as 64-bit values, and ShowBar scales them to the bars. Position and status
 * updates repaint at once, so that they appear even while the operation keeps the event loop from
 * running. The Cancel button and the closing of the window both lead to RequestCancel, which emits
 * cancelRequested.
 */
#include "progress_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace pm::builder {

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 16);
    return label;
}

QProgressBar* MakeBar(QWidget* parent, int y, const QString& name) {
    auto* bar = new QProgressBar(parent);
    bar->setGeometry(88, y, 361, 17);
    bar->setTextVisible(false);
    // A fixed scale for counts that may exceed the int range of QProgressBar: 10000 steps, a
    // hundredth of a percent each.
    bar->setRange(0, 10000);
    bar->setValue(0);
    bar->setAccessibleName(name);
    return bar;
}

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmPreviewStatus");
    setWindowTitle(tr("Preview Status"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    clock_ = new QLabel(this);
    clock_->setGeometry(8, 8, 72, 72);
    const QPixmap clock = QIcon(":/pelmora/progress_clock.svg").pixmap(72, 72);
    if (!clock.isNull()) clock_->setPixmap(clock);
    clock_->setAccessibleName(tr("Clock"));

    auto* fileLabel = MakeLabel(this, tr("File:"), 88, 8, 24);
    fileText_ = MakeLabel(this, "....", 112, 8, 345);
    auto* toLabel = MakeLabel(this, tr("To:"), 88, 24, 24);
    toText_ = MakeLabel(this, "....", 112, 24, 345);
    fileText_->setObjectName("lPreviewText");
    toText_->setObjectName("lToText");
    fileLabel->setBuddy(fileText_);
    toLabel->setBuddy(toText_);
    processLabel_ = MakeLabel(this, tr("Current Process"), 88, 48, 280);
    processBar_ = MakeBar(this, 64, tr("Current Process"));
    fileLabel_ = MakeLabel(this, tr("Current File"), 88, 96, 361);
    fileBar_ = MakeBar(this, 112, tr("Current File"));
    processLabel_->setObjectName("lCurrentProcess");
    fileLabel_->setObjectName("lCurrentFile");
    processBar_->setObjectName("pbPreview");
    fileBar_->setObjectName("pbThisFile");
    // Beside the overall bar's caption, where the compact layout still shows it.
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    cancelButton_->setObjectName("btCancel");
    cancelButton_->setGeometry(374, 42, 75, 21);
    cancelButton_->setEnabled(false);
    connect(cancelButton_, &QPushButton::clicked, this, &ProgressWindow::RequestCancel);
    setFixedSize(kClientWidth, kFullClientHeight);
}

// Position 3,000,000,000 of 4,000,000,000 gives 7500. A position of 0 is an empty bar whatever the
// maximum. Multiplying before dividing keeps the fraction, and the product fits 64 bits up to a
// position of about 922 trillion.
void ProgressWindow::ShowBar(QProgressBar* bar, std::int64_t maximum, std::int64_t position) {
    // Positions at or beyond the maximum show a full bar, also for a maximum of 0.
    int value = 0;
    if (position > 0 && position >= maximum)
        value = 10000;
    else if (maximum > 0 && position > 0)
        value = static_cast<int>(position * 10000 / maximum);
    bar->setValue(value);
}

void ProgressWindow::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void ProgressWindow::SetFileText(const std::string& text) { fileText_->setText(QString::fromStdString(text)); }

void ProgressWindow::ShowStatus(const std::string& caption, const std::string& fileText, const std::string& toText) {
    SetCaption(caption);
    fileText_->setText(QString::fromStdString(fileText));
    toText_->setText(QString::fromStdString(toText));
    // SetFileText alone leaves the painting to the event loop; this draws the new texts now.
    Repaint();
}

void ProgressWindow::SetBarLabels(const std::string& processLabel, const std::string& fileLabel,
                                  ProgressLayout layout) {
    processLabel_->setText(QString::fromStdString(processLabel));
    fileLabel_->setText(QString::fromStdString(fileLabel));
    // The bars show no text, so a screen reader depends on their names following the labels.
    processBar_->setAccessibleName(processLabel_->text());
    fileBar_->setAccessibleName(fileLabel_->text());
    switch (layout) {
        case ProgressLayout::Compact: UseCompactLayout(); break;
        case ProgressLayout::Full: UseFullLayout(); break;
        case ProgressLayout::Unchanged: break;
    }
}

void ProgressWindow::UseCompactLayout() {
    compact_ = true;
    // Only the height changes: the controls have fixed coordinates, so whatever lies below the new
    // edge is cut off, not moved.
    setFixedSize(kClientWidth, kCompactClientHeight);
}

void ProgressWindow::UseFullLayout() {
    compact_ = false;
    setFixedSize(kClientWidth, kFullClientHeight);
}

void ProgressWindow::Show() {
    // On a window already showing, a call changes nothing, so progress is not reset. Otherwise the
    // positions start at 0 while the maxima stay, which allows setting them before Show.
    if (isVisible()) return;
    previewPos_ = filePos_ = 0;
    ShowBar(processBar_, previewMax_, 0);
    ShowBar(fileBar_, fileMax_, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
    raise();
    Repaint();
}

void ProgressWindow::Close() {
    // The focus goes back to the window the operation was started from, as a window
    // manager gives it back to the owner of a closed dialog.
    const bool hadFocus = isActiveWindow();
    // Hiding makes the window inactive, so the focus had to be asked for before. hide() sends no
    // close event, and so an operation that ends normally does not request its own cancellation.
    hide();
    // The parent may be a child widget, and activation applies to its top-level window.
    if (hadFocus && parentWidget()) parentWidget()->window()->activateWindow();
}

void ProgressWindow::SetOverallMaximum(std::int64_t maximum) {
    previewMax_ = maximum;
    // The position is kept, but it is now a different share of the whole.
    ShowBar(processBar_, previewMax_, previewPos_);
}

void ProgressWindow::SetOverallPosition(std::int64_t position) {
    previewPos_ = position;
    ShowBar(processBar_, previewMax_, previewPos_);
    processBar_->repaint();
}

void ProgressWindow::SetCurrentFileMaximum(std::int64_t maximum) {
    fileMax_ = maximum;
    ShowBar(fileBar_, fileMax_, filePos_);
}

void ProgressWindow::SetCurrentFilePosition(std::int64_t position) {
    filePos_ = position;
    ShowBar(fileBar_, fileMax_, filePos_);
    fileBar_->repaint();
}

void ProgressWindow::Repaint() {
    if (isVisible()) repaint();
}

void ProgressWindow::SetCancellable(bool on) {
    // The flag is what RequestCancel tests, since closing the window gets there without passing
    // the button's enabled state.
    cancellable_ = on;
    cancelButton_->setEnabled(on);
}

// Has no effect before the native window exists, as windowHandle() is then null.
void ProgressWindow::KeepAboveOtherWindows(bool on) {
    // On the native window only: changing the widget's own flags would hide the window.
    if (QWindow* native = windowHandle()) native->setFlag(Qt::WindowStaysOnTopHint, on);
}

void ProgressWindow::RequestCancel() {
    if (!cancellable_) return;
    // Turned off before the signal goes out, so a slot that leads back here, or a later close of
    // the window, does not emit it again. SetCancellable(true) arms it anew.
    SetCancellable(false);  // once is enough; the operation stops at its next file
    emit cancelRequested();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    // Closing the window of a running operation means the user wants it over.
    RequestCancel();
    // The base class accepts the event, so the window disappears at once, even if the operation
    // takes a while longer to stop.
    QWidget::closeEvent(event);
}

}  // namespace pm::builder
