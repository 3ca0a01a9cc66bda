#pragma once
// The "Size" spin box of an area: 1 to 72. Any text may be typed; when typing ends, a
// text that is not a number counts as 1 and a number out of range as the nearer bound.
#include <QSpinBox>

namespace pm::editor {

class FontSizeBox : public QSpinBox {
    Q_OBJECT
public:
    explicit FontSizeBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    int valueFromText(const QString& text) const override;
};

}  // namespace pm::editor
