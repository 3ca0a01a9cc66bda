/*
 * Paints a small frameless window by hand and closes it from a single-shot timer. The constructor
 * starts that timer, so the time counts from construction and not from the first show.
 * WaitUntilClosed relies on the same timer: while it is active the splash is still due to close,
 * and the finished signal sent after closing ends the wait.
 */
#include "splash_window.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>

#include "gui/window_pictures.h"
#include "platform/product_info.h"

namespace pm::builder {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      logo_(gui::WindowPicture("logo").pixmap(QSize(332, 50))) {
    setObjectName("frmSplash");
    setAccessibleName(QStringLiteral("Pelmora"));
    setFixedSize(340, 107);
    setWindowOpacity(225.0 / 255.0);
    // Needs the fixed size set above, since half of it is taken off the screen's centre: on a 1920
    // x 1080 screen at the origin, (959, 539) less (169, 53) puts the top left corner at (790,
    // 486).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        timer_.stop();
        close();
        emit finished();
    });
    timer_.start(kShowMs);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 255));
    // Without the logo picture the name is written in its place.
    if (!logo_.isNull())
        p.drawPixmap(4, 4, logo_);
    else {
        QFont font = p.font();
        font.setPixelSize(28);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(64, 64, 160));
        p.drawText(QRect(4, 4, 330, 48), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pelmora"));
    }
    p.fillRect(QRect(1, 56, 337, 8), QColor(216, 217, 248));
    p.setPen(Qt::white);
    p.drawRect(QRect(1, 64, 337, 41));
    p.setPen(Qt::gray);
    // Starts from the widget's own font, not the painter's, which may still be the large bold one
    // set for the name.
    QFont small = font();
    small.setPixelSize(11);
    p.setFont(small);
    p.drawText(312, 88 + 11, QString::fromUtf8(kShortVersion.data(), static_cast<qsizetype>(kShortVersion.size())));
}

void SplashWindow::WaitUntilClosed() {
    // Once the timer has fired, finished has already been sent and would not come again, so a loop
    // begun then would have nothing to end it.
    if (!timer_.isActive()) return;
    QEventLoop loop;
    connect(this, &SplashWindow::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace pm::builder
