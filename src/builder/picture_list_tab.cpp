#include "picture_list_tab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "picture_list_view.h"
#include "picture_preview.h"

namespace pm::builder {

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    return button;
}

}  // namespace

PictureListTab::PictureListTab(QWidget* parent) : QWidget(parent) {
    iPicturePreview = new PicturePreview(this);
    iPicturePreview->setObjectName("iPicturePreview");
    iPicturePreview->setAccessibleName(tr("Picture preview"));
    iPicturePreview->setFixedSize(200, 150);
    sbPLAddPictures = MakeButton(this, "sbPLAddPictures", tr("add individual pictures"));
    sbPLAddDirectory = MakeButton(this, "sbPLAddDirectory", tr("add a whole directory"));
    sbPLRemovePicture = MakeButton(this, "sbPLRemovePicture", tr("remove picture"));
    sbPLRemoveAll = MakeButton(this, "sbPLRemoveAll", tr("remove all"));
    sbPLIndexImage = MakeButton(this, "sbPLIndexImage", tr("index image"));
    sbPLIndexImage->setEnabled(false);
    iIndexPreview = new PicturePreview(this);
    iIndexPreview->setObjectName("iIndexPreview");
    iIndexPreview->setFixedSize(120, 90);
    auto* indexCaption = new QLabel(tr("Index image"), this);
    iIndexPreview->setAccessibleName(indexCaption->text());

    auto* info = new QGroupBox(tr("Info"), this);
    auto* imagesCaption = new QLabel(tr("Images"), info);
    auto* sizeCaption = new QLabel(tr("Size"), info);
    lImages = new QLabel("0", info);
    lSize = new QLabel("0 bytes", info);
    lImages->setObjectName("lImages");
    lSize->setObjectName("lSize");
    lImages->setAccessibleName(imagesCaption->text());
    lSize->setAccessibleName(sizeCaption->text());
    auto* infoLayout = new QGridLayout(info);
    infoLayout->addWidget(imagesCaption, 0, 0);
    infoLayout->addWidget(lImages, 0, 1);
    infoLayout->addWidget(sizeCaption, 1, 0);
    infoLayout->addWidget(lSize, 1, 1);

    lbPictureList = new PictureListView(this);
    lbPictureList->setAccessibleName(tr("Picture List"));

    auto* left = new QVBoxLayout;
    left->addWidget(iPicturePreview);
    auto* buttons = new QGridLayout;
    buttons->addWidget(sbPLAddPictures, 0, 0);
    buttons->addWidget(sbPLAddDirectory, 0, 1);
    buttons->addWidget(sbPLRemovePicture, 1, 0);
    buttons->addWidget(sbPLRemoveAll, 1, 1);
    buttons->addWidget(sbPLIndexImage, 2, 0, 1, 2);
    left->addLayout(buttons);
    left->addWidget(indexCaption);
    left->addWidget(iIndexPreview);
    left->addWidget(info);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(lbPictureList, 1);
}

void PictureListTab::Load(const SectionViews& views) {
    QSignalBlocker block(lbPictureList);
    lbPictureList->SetPictures(views.pictures);
    lbPictureList->SetIndexPicture(views.itemForIndex);
    if (lbPictureList->currentRow() != views.highlightedPicture) lbPictureList->setCurrentRow(views.highlightedPicture);
    sbPLIndexImage->setEnabled(views.indexImageButtonEnabled);
    iPicturePreview->ShowFile(views.picturePreview);
    iIndexPreview->ShowFile(views.indexPreview);
    lImages->setText(QString::number(views.imagesCount));
    lSize->setText(QString::fromStdString(views.sizeText));
}

void PictureListTab::Store(SectionViews& views) const {
    // The list's entries are the editor's own (the user cannot type into them); only the
    // highlight is the user's.
    views.highlightedPicture = lbPictureList->currentRow();
}

}  // namespace pm::builder
