#pragma once
// An edit whose text is shown masked with "*", one for each character typed, whatever
// character the desktop style would use.
class QLineEdit;

namespace pm::gui {

void MaskWithStars(QLineEdit* edit);

}  // namespace pm::gui
