/*
 * Text that QSpinBox would reject is kept as unfinished instead, and both the value and the
 * settled text come from TypedFontSize, so what the box shows after typing matches the number it
 * reports.
 */
#include "font_size_box.h"

#include "editor_logic/editing_conversions.h"

namespace pm::editor {

FontSizeBox::FontSizeBox(QWidget* parent) : QSpinBox(parent) {
    setRange(kMinFontSize, kMaxFontSize);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State FontSizeBox::validate(QString& input, int& pos) const {
    // Only Invalid is softened; an acceptable number stays Acceptable.
    const QValidator::State state = QSpinBox::validate(input, pos);
    // Letters are let through while typing; fixup settles them when typing ends.
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
}

void FontSizeBox::fixup(QString& input) const { input = QString::number(TypedFontSize(input.trimmed().toStdString())); }

int FontSizeBox::valueFromText(const QString& text) const { return TypedFontSize(text.trimmed().toStdString()); }

}  // namespace pm::editor
