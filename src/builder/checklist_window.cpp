#include "checklist_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace pm::builder {

ChecklistWindow::ChecklistWindow(const std::array<ChecklistItem, 7>& items, QWidget* parent)
    : QDialog(parent), items_(items) {
    setObjectName("frmChecklist");
    setWindowTitle(tr(kChecklistCaption));
    setMouseTracking(true);
    const QIcon doneIcon(":/pelmora/checklist_done.svg");
    const QIcon notDoneIcon(":/pelmora/checklist_not_done.svg");
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ChecklistItem& item = items[i];
        done[i] = item.done;
        auto* picture = new QLabel(this);
        picture->setPixmap((item.done ? doneIcon : notDoneIcon).pixmap(20, 20));
        picture->setAccessibleName(QString::fromStdString(item.label) + (item.done ? tr(": done") : tr(": not done")));
        auto* label = new QLabel(QString::fromStdString(item.label), this);
        label->setAccessibleDescription(QString::fromStdString(item.explanation));
        for (QLabel* w : {picture, label}) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
        statusPictures[i] = picture;
        itemLabels[i] = label;
        grid->addWidget(picture, static_cast<int>(i), 0);
        grid->addWidget(label, static_cast<int>(i), 1);
    }
    lExplanation = new QLabel(tr(kChecklistHint), this);
    lExplanation->setObjectName("lExplanation");
    lExplanation->setWordWrap(true);
    lExplanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lExplanation->setFrameShape(QFrame::StyledPanel);
    lExplanation->setMinimumWidth(200);
    lExplanation->setAccessibleName(tr("Explanation"));
    bOK = new QPushButton(tr("&OK"), this);
    bOK->setDefault(true);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* columns = new QHBoxLayout;
    columns->addLayout(grid);
    columns->addWidget(lExplanation, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    layout->addLayout(buttons);
}

void ChecklistWindow::ShowExplanationFor(const QWidget* widget) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (widget == statusPictures[i] || widget == itemLabels[i]) {
            lExplanation->setText(QString::fromStdString(items_[i].explanation));
            return;
        }
    }
    // Over the window but over no item.
    lExplanation->setText(tr(kChecklistHint));
}

bool ChecklistWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) ShowExplanationFor(qobject_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

void ChecklistWindow::mouseMoveEvent(QMouseEvent* event) {
    // Moves over an item reach the window too: the labels do not take them.
    ShowExplanationFor(childAt(event->position().toPoint()));
    QDialog::mouseMoveEvent(event);
}

}  // namespace pm::builder
