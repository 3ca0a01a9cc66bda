#pragma once
// A small rectangle filled with a colour. A press of the left mouse button, Space or Enter
// while it has the focus, or a screen reader's press action asks for a new colour (the
// owner answers chooseRequested); other mouse buttons do nothing. It is a button to
// assistive technology, named by its owner.
#include <QAbstractButton>
#include <QColor>

namespace pm::editor {

class ColourSwatch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    void SetColour(const QColor& colour);

    QSize sizeHint() const override { return {49, 17}; }

signals:
    void chooseRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor colour_{Qt::black};
};

}  // namespace pm::editor
