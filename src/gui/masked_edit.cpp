/*
 * Masks a line edit by giving it a style of its own that answers one hint, the password character,
 * and leaves the others to the base style.
 */
#include "gui/masked_edit.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace pm::gui {
namespace {

class StarMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // The hint's value is a character code.
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

void MaskWithStars(QLineEdit* edit) {
    auto* style = new StarMaskStyle;
    style->setParent(edit);  // goes with the edit
    edit->setStyle(style);
    edit->setEchoMode(QLineEdit::Password);
}

}  // namespace pm::gui
