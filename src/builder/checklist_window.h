#pragma once
// The album checklist: seven things an album needs before it is published, each marked
// done or not done, with the explanation of the item under the mouse.
#include <QDialog>
#include <array>

#include "builder_logic/album_checklist.h"

class QLabel;
class QPushButton;

namespace pm::builder {

class ChecklistWindow : public QDialog {
    Q_OBJECT
public:
    ChecklistWindow(const std::array<ChecklistItem, 7>& items, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The item's explanation for its picture or label; the general hint for anything else.
    void ShowExplanationFor(const QWidget* widget);

    // Per item, top to bottom: its status picture and its label.
    std::array<QLabel*, 7> statusPictures_{};
    std::array<QLabel*, 7> itemLabels_{};
    // The explanation of the item under the mouse, or the general hint.
    QLabel* explanation_;
    QPushButton* okButton_;
    std::array<ChecklistItem, 7> items_;
};

}  // namespace pm::builder
