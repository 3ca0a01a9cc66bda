#include "information_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog_parts.h"

namespace pm::builder {

InformationWindow::InformationWindow(const AlbumInformation& info, QWidget* parent) : QDialog(parent) {
    setObjectName("frmInformation");
    setWindowTitle(tr("Info"));
    auto* form = new QFormLayout;
    lAlbumTitle = AddReadOnlyLine(form, this, tr("Album Title"), info.title);
    lFileName = AddReadOnlyLine(form, this, tr("File Name"), info.fileName);
    lAlbumSize = AddReadOnlyLine(form, this, tr("Album Size"), info.albumSize);

    auto* gridLabel = new QLabel(tr("Section Information"), this);
    sgSections = new QTableWidget(static_cast<int>(info.sections.size()), 5, this);
    sgSections->setObjectName("sgSections");
    gridLabel->setBuddy(sgSections);
    sgSections->setAccessibleName(gridLabel->text());
    sgSections->setHorizontalHeaderLabels({tr("Name"), tr("Images"), tr("Size"), tr("Created"), tr("Uploaded")});
    sgSections->verticalHeader()->hide();
    sgSections->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgSections->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (std::size_t r = 0; r < info.sections.size(); ++r) {
        const AlbumInformation::Row& row = info.sections[r];
        const std::string* cells[] = {&row.name, &row.images, &row.size, &row.created, &row.uploaded};
        for (int c = 0; c < 5; ++c) {
            sgSections->setItem(static_cast<int>(r), c, new QTableWidgetItem(QString::fromStdString(*cells[c])));
        }
    }
    // The usual widths, widened where a text would otherwise be cut (dates in a long format).
    const int widths[] = {166, 63, 64, 64, 64};
    sgSections->resizeColumnsToContents();
    for (int c = 0; c < 5; ++c) sgSections->setColumnWidth(c, std::max(widths[c], sgSections->columnWidth(c)));
    bOK = new QPushButton(tr("&OK"), this);
    bOK->setDefault(true);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(gridLabel);
    layout->addWidget(sgSections, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    layout->addLayout(buttons);
    resize(std::max(480, sgSections->horizontalHeader()->length() + 40), 320);
}

}  // namespace pm::builder
