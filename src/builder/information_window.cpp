/*
 * Shows an album's title, file name and size above a read-only table with one row per section.
 * Everything is built in the constructor from texts that come ready-made in info, and nothing is
 * refreshed later. The order of steps matters: the cells are filled first, the column widths are
 * then measured from them, and the window's width follows from the columns.
 */
#include "information_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog_parts.h"

namespace pm::builder {

InformationWindow::InformationWindow(const AlbumInformation& info, QWidget* parent) : QDialog(parent) {
    setObjectName("frmInformation");
    setWindowTitle(tr("Info"));
    auto* form = new QFormLayout;
    titleLabel_ = AddReadOnlyLine(form, this, tr("Album Title"), info.title);
    fileNameLabel_ = AddReadOnlyLine(form, this, tr("File Name"), info.fileName);
    sizeLabel_ = AddReadOnlyLine(form, this, tr("Album Size"), info.albumSize);

    titleLabel_->setObjectName("lAlbumTitle");
    fileNameLabel_->setObjectName("lFileName");
    sizeLabel_->setObjectName("lAlbumSize");

    auto* gridLabel = new QLabel(tr("Section Information"), this);
    sectionGrid_ = new QTableWidget(static_cast<int>(info.sections.size()), 5, this);
    sectionGrid_->setObjectName("sgSections");
    gridLabel->setBuddy(sectionGrid_);
    sectionGrid_->setAccessibleName(gridLabel->text());
    sectionGrid_->setHorizontalHeaderLabels({tr("Name"), tr("Images"), tr("Size"), tr("Created"), tr("Uploaded")});
    sectionGrid_->verticalHeader()->hide();
    sectionGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sectionGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (std::size_t r = 0; r < info.sections.size(); ++r) {
        const AlbumInformation::Row& row = info.sections[r];
        // The order must match the header captions above and the widths below; a new column has to
        // be added in all three places and in the counts of 5.
        const std::string* cells[] = {&row.name, &row.images, &row.size, &row.created, &row.uploaded};
        for (int c = 0; c < 5; ++c) {
            sectionGrid_->setItem(static_cast<int>(r), c, new QTableWidgetItem(QString::fromStdString(*cells[c])));
        }
    }
    // The usual widths, widened where a cell's text would otherwise be cut (dates in a long
    // format); a header's caption never widens its column. A cell needs what its delegate
    // asks for, and the grid line.
    const int widths[] = {166, 63, 64, 64, 64};
    // Measuring needs the font and style the cells are drawn with, so the option is taken from the
    // table itself.
    QStyleOptionViewItem option;
    option.initFrom(sectionGrid_->viewport());
    option.font = sectionGrid_->font();
    for (int c = 0; c < 5; ++c) {
        int width = widths[c];
        for (int r = 0; r < sectionGrid_->rowCount(); ++r) {
            const QModelIndex index = sectionGrid_->model()->index(r, c);
            // For the name column, a hint of 200 gives 201, while a hint of 100 leaves the usual
            // 166. Without sections the inner loop does not run and the usual widths stand.
            width = std::max(width, sectionGrid_->itemDelegateForIndex(index)->sizeHint(option, index).width() + 1);
        }
        sectionGrid_->setColumnWidth(c, width);
    }
    okButton_ = new QPushButton(tr("&OK"), this);
    okButton_->setObjectName("bOK");
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(gridLabel);
    layout->addWidget(sectionGrid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    layout->addLayout(buttons);
    // length() is the sum of the column widths, so this must come after they are set. The usual
    // widths add up to 421, and 461 with the margin, so 480 wins; a name column of 201 gives 456
    // and a window 496 wide.
    resize(std::max(480, sectionGrid_->horizontalHeader()->length() + 40), 320);
}

}  // namespace pm::builder
