/*
 * Shows seven checklist rows beside a panel that explains the row under the mouse. Enter events on
 * a picture or label come in through eventFilter, mouse moves through mouseMoveEvent, and both end
 * in ShowExplanationFor. That method finds the row by comparing widget pointers, so index i must
 * mean the same item in items_, statusPictures_ and itemLabels_.
 */
#include "checklist_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/window_pictures.h"

namespace pm::builder {

ChecklistWindow::ChecklistWindow(const std::array<ChecklistItem, 7>& items, QWidget* parent)
    : QDialog(parent), items_(items) {
    setObjectName("frmChecklist");
    setWindowTitle(tr(kChecklistCaption));
    // Without tracking, Qt sends move events only while a mouse button is held down.
    setMouseTracking(true);
    const QIcon doneIcon(":/pelmora/checklist_done.svg");
    const QIcon notDoneIcon(":/pelmora/checklist_not_done.svg");
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ChecklistItem& item = items[i];
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("iStatus%1").arg(i));
        picture->setPixmap((item.done ? doneIcon : notDoneIcon).pixmap(20, 20));
        picture->setAccessibleName(QString::fromStdString(item.label) + (item.done ? tr(": done") : tr(": not done")));
        auto* label = new QLabel(QString::fromStdString(item.label), this);
        label->setObjectName(QStringLiteral("lItem%1").arg(i));
        label->setAccessibleDescription(QString::fromStdString(item.explanation));
        for (QLabel* w : {picture, label}) {
            // Each label needs tracking of its own, as the window's setting does not extend to its
            // children.
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
        statusPictures_[i] = picture;
        itemLabels_[i] = label;
        grid->addWidget(picture, static_cast<int>(i), 0);
        grid->addWidget(label, static_cast<int>(i), 1);
    }
    explanation_ = new QLabel(tr(kChecklistHint), this);
    explanation_->setObjectName("lExplanation");
    explanation_->setWordWrap(true);
    explanation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanation_->setFrameShape(QFrame::StyledPanel);
    explanation_->setMinimumWidth(200);
    explanation_->setAccessibleDescription(tr("Explanation"));
    okButton_ = new QPushButton(tr("&OK"), this);
    okButton_->setObjectName("bOK");
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto* columns = new QHBoxLayout;
    columns->addLayout(grid);
    columns->addWidget(explanation_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    layout->addLayout(buttons);
}

// With the pointer on the third label, itemLabels_[2] matches and items_[2].explanation is shown.
// A null widget matches nothing, because the constructor fills every slot, and so brings back the
// hint.
void ChecklistWindow::ShowExplanationFor(const QWidget* widget) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (widget == statusPictures_[i] || widget == itemLabels_[i]) {
            explanation_->setText(QString::fromStdString(items_[i].explanation));
            return;
        }
    }
    // Over the window but over no item.
    explanation_->setText(tr(kChecklistHint));
}

bool ChecklistWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) ShowExplanationFor(qobject_cast<QWidget*>(watched));
    // The event is only observed, never consumed here, so the labels still get their Enter events.
    return QDialog::eventFilter(watched, event);
}

// Enter events alone would leave an item's text standing when the mouse moves on to a gap between
// the rows. Here childAt gives null over bare window, and the hint returns.
void ChecklistWindow::mouseMoveEvent(QMouseEvent* event) {
    // Moves over an item reach the window too: the labels do not take them.
    ShowExplanationFor(childAt(event->position().toPoint()));
    QDialog::mouseMoveEvent(event);
}

}  // namespace pm::builder
