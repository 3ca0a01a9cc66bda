/*
 * Lays out a frameless dialog at fixed pixel positions and runs its animation. A timer tick
 * advances the AboutAnimation that the box owns, and a child view holding a reference to it paints
 * the resulting frame. Addresses reach the Opener by two routes: a mouse click through the label's
 * linkActivated signal, a key through the event filter, which looks the address up in links_.
 * Showing the box starts both the animation and the timer, and ticks that come while it is hidden
 * still advance the animation.
 */
#include "about_box.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "platform/product_info.h"

namespace pm::builder {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// The animation's frame, drawn as it stands after the last tick.
class AboutAnimationView : public QWidget {
public:
    // Keeps a reference, not a copy, so that each paint sees the current frame; the animation must
    // therefore outlive every paint.
    AboutAnimationView(const AboutAnimation& animation, QWidget* parent) : QWidget(parent), animation_(animation) {
        setObjectName("imgAnimation");
        setAccessibleName(QStringLiteral("turning cube"));
        setFixedSize(AnimationFrame::kSize, AnimationFrame::kSize);
        // Qt then skips erasing the background, which is sound because the image covers the whole
        // widget.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const std::vector<std::uint32_t>& pixels = animation_.Frame().Pixels();
        // QImage wraps the pixel memory without copying it, so the vector must stay as it is until
        // the drawing ends. A row is kSize * 4 bytes, one 32-bit value per pixel.
        const QImage image(reinterpret_cast<const uchar*>(pixels.data()), AnimationFrame::kSize, AnimationFrame::kSize,
                           AnimationFrame::kSize * 4, QImage::Format_RGB32);
        QPainter(this).drawImage(0, 0, image);
    }

private:
    const AboutAnimation& animation_;
};

AboutBox::AboutBox(Opener open, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), open_(std::move(open)) {
    setObjectName("frmAbout");
    setWindowTitle(QStringLiteral("About Pelmora"));
    setAccessibleName(QStringLiteral("About Pelmora"));
    setFixedSize(403, 361);

    auto* logo = new QLabel(this);
    logo->setObjectName("imgLogo");
    logo->setPixmap(QIcon(":/pelmora/logo.svg").pixmap(QSize(328, 48)));
    logo->setAccessibleName(Text(kProductName));
    logo->setGeometry(8, 8, 328, 48);

    // The version stands at the top right; a longer text grows to the left so that it is
    // never cut off by the window's edge.
    auto* version = new QLabel(Text(kVersion), this);
    version->setObjectName("lVersion");
    version->adjustSize();
    // adjustSize has to come first, as the width decides the place. In the 403 pixel window a
    // label 15 wide stands at min(376, 382) = 376, one 40 wide at min(376, 357) = 357, which
    // leaves 6 pixels at the right.
    version->move(std::min(376, width() - 6 - version->width()), 8);

    auto* picture = new QLabel(this);
    picture->setObjectName("imgPicture");
    picture->setPixmap(QIcon(":/pelmora/about.svg").pixmap(QSize(128, 96)));
    picture->setAccessibleName(QStringLiteral("photographs"));
    picture->setGeometry(264, 68, 128, 96);

    // Both texts are escaped because they go into markup. The two-argument arg() fills both places
    // in one pass, so a percent sign in the address is not taken for a place marker.
    auto link = [this](const char* name, const QString& address, const QString& shown, QPoint at) {
        auto* label = new QLabel(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), shown.toHtmlEscaped()), this);
        label->setObjectName(name);
        label->setAccessibleName(shown);
        // One Tab stop per link (the label's own keyboard links take a second Tab); Enter
        // and Space open it through the filter below, and the focus shows as a dotted frame.
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        label->setFocusPolicy(Qt::StrongFocus);
        // The unfocused border is transparent but just as wide, so the text does not shift when
        // the focus arrives. The style must be set before adjustSize, which counts the border in.
        label->setStyleSheet("QLabel { border: 1px solid transparent; } QLabel:focus { border: 1px dotted #202060; }");
        label->setCursor(Qt::PointingHandCursor);
        label->adjustSize();
        label->move(at);
        connect(label, &QLabel::linkActivated, this, [this](const QString& target) { open_(target.toStdString()); });
        links_.insert(label, address);
        label->installEventFilter(this);
        return label;
    };
    const QString contact = Text(kContactAddress);
    QLabel* mail = link("lnkMail", "mailto:" + contact, contact, {112, 248});
    QLabel* site = link("lnkWebSite", Text(kProductWebSite), Text(kProductWebSite), {64, 272});

    auto* close = new QPushButton(QStringLiteral("&close"), this);
    close->setObjectName("btnClose");
    close->setAccessibleName(QStringLiteral("close"));
    // Enter presses this button unless a link has the focus and the event filter takes the key.
    close->setDefault(true);
    close->adjustSize();
    close->move(8, 312);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    view_ = new AboutAnimationView(animation_, this);
    view_->move(22, 88);

    setTabOrder(close, mail);
    setTabOrder(mail, site);
    close->setFocus();

    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &AboutBox::OnTick);
}

// Returning true swallows the key; passed on, Enter would reach the dialog and press the default
// close button. Key_Return is the main key, Key_Enter the one on the keypad.
bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && links_.contains(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            open_(links_.value(watched).toStdString());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Centres the box anew at each showing. rect().center() is (201, 180) here, so a screen area
// centred on (959, 539) puts the top left corner at (758, 359).
void AboutBox::showEvent(QShowEvent* event) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    animation_.Start();
    timer_.start();
    QDialog::showEvent(event);
}

void AboutBox::OnTick() {
    animation_.Tick();
    if (isVisible()) view_->update();
}

void AboutBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 255));
    p.fillRect(QRect(1, 56, 400, 8), QColor(216, 217, 248));
    p.setPen(Qt::white);
    // An outline drawn with a pen reaches one pixel beyond the rectangle's width and height, so
    // both are cut by one to keep it within the 400 by 296 area.
    p.drawRect(QRect(1, 64, 400, 296).adjusted(0, 0, -1, -1));
    // The one-pixel frame around the animation.
    p.setPen(Qt::black);
    // The view covers its own area, so the frame must lie outside it: for the view at (22, 88) it
    // starts at (21, 87) and ends one pixel past the far edges.
    p.drawRect(QRect(view_->pos() - QPoint(1, 1), view_->size() + QSize(1, 1)));
}

}  // namespace pm::builder
