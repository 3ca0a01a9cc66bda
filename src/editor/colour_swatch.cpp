/*
 * Paints a colour and turns mouse, keyboard and assistive presses into one signal,
 * chooseRequested. It never changes its own colour: the owner answers by calling SetColour, which
 * emits no request.
 */
#include "colour_swatch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace pm::editor {

ColourSwatch::ColourSwatch(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    // Keyboard and assistive presses arrive as clicks; the mouse acts on the press itself.
    connect(this, &QAbstractButton::clicked, this, &ColourSwatch::chooseRequested);
}

// Pure red is described as "FF0000", the "#" being cut off.
void ColourSwatch::SetColour(const QColor& colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    // Screen readers read the colour as the swatch's value.
    setAccessibleDescription(colour.name(QColor::HexRgb).mid(1).toUpper());
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A one-pixel outline reaches one pixel past its rectangle, so 48 x 16 fills the 49 x 17
    // widget.
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(box, colour_);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(box);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        option.backgroundColor = colour_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void ColourSwatch::mousePressEvent(QMouseEvent* event) {
    // The base class isn't called, so the release makes no click and one press asks only once.
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    emit chooseRequested();
}

void ColourSwatch::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        // Handled here because the base class doesn't click on Enter.
        case Qt::Key_Enter: emit chooseRequested(); return;
        default: QAbstractButton::keyPressEvent(event);  // Space clicks
    }
}

}  // namespace pm::editor
