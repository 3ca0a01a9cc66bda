/*
 * Builds one tab page and moves a section's picture data between it and a SectionViews. The
 * constructor creates the widgets with Qt parents, which own them, and nests the layouts; it
 * connects no signals, since outside code reaches the controls through the getters. Load pushes a
 * SectionViews into the widgets, and Store carries back just the highlighted row. Load silences
 * the list while it works, so that refreshing the page does not come back as a user action.
 */
#include "picture_list_tab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "album/album.h"
#include "gui/widget_sync.h"
#include "picture_list_view.h"
#include "picture_preview.h"

namespace pm::builder {

namespace {

// The parent owns the button. The object name is a fixed identifier and stays untranslated, while
// the translated caption doubles as the accessible name.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    return button;
}

}  // namespace

PictureListTab::PictureListTab(QWidget* parent) : QWidget(parent) {
    picturePreview_ = new PicturePreview(this);
    picturePreview_->setObjectName("iPicturePreview");
    picturePreview_->setAccessibleName(tr("Picture preview"));
    picturePreview_->setToolTip(tr("click here to view the image gallery"));
    picturePreview_->setStatusTip(picturePreview_->toolTip());
    picturePreview_->setFixedSize(200, 150);
    addPicturesButton_ = MakeButton(this, "sbPLAddPictures", tr("add individual pictures"));
    addFolderButton_ = MakeButton(this, "sbPLAddDirectory", tr("add a whole directory"));
    removePictureButton_ = MakeButton(this, "sbPLRemovePicture", tr("remove picture"));
    removeAllButton_ = MakeButton(this, "sbPLRemoveAll", tr("remove all"));
    indexPictureButton_ = MakeButton(this, "sbPLIndexImage", tr("index image"));
    // Stays off until Load takes its state from indexImageButtonEnabled.
    indexPictureButton_->setEnabled(false);
    indexPreview_ = new PicturePreview(this);
    indexPreview_->setObjectName("iIndexPreview");
    indexPreview_->setFixedSize(120, 90);
    auto* indexCaption = new QLabel(tr("Index image"), this);
    indexPreview_->setAccessibleName(indexCaption->text());

    auto* info = new QGroupBox(tr("Info"), this);
    auto* imagesCaption = new QLabel(tr("Images"), info);
    auto* sizeCaption = new QLabel(tr("Size"), info);
    imageCountLabel_ = new QLabel("0", info);
    sizeLabel_ = new QLabel("0 bytes", info);
    imageCountLabel_->setObjectName("lImages");
    sizeLabel_->setObjectName("lSize");
    imagesCaption->setBuddy(imageCountLabel_);
    sizeCaption->setBuddy(sizeLabel_);
    auto* infoLayout = new QGridLayout(info);
    infoLayout->addWidget(imagesCaption, 0, 0);
    infoLayout->addWidget(imageCountLabel_, 0, 1);
    infoLayout->addWidget(sizeCaption, 1, 0);
    infoLayout->addWidget(sizeLabel_, 1, 1);

    pictureList_ = new PictureListView(this);
    pictureList_->setAccessibleName(tr("Picture List"));
    pictureCaptionEdit_ = new QLineEdit(this);
    pictureCaptionEdit_->setObjectName("ePictureCaption");
    pictureCaptionEdit_->setEnabled(false);
    auto* pictureCaptionLabel = new QLabel(tr("Picture caption"), this);
    pictureCaptionLabel->setBuddy(pictureCaptionEdit_);
    pictureCaptionEdit_->setAccessibleName(tr("Picture caption"));

    auto* left = new QVBoxLayout;
    left->addWidget(picturePreview_);
    auto* buttons = new QGridLayout;
    buttons->addWidget(addPicturesButton_, 0, 0);
    buttons->addWidget(addFolderButton_, 0, 1);
    buttons->addWidget(removePictureButton_, 1, 0);
    buttons->addWidget(removeAllButton_, 1, 1);
    buttons->addWidget(indexPictureButton_, 2, 0, 1, 2);
    left->addLayout(buttons);
    left->addWidget(indexCaption);
    left->addWidget(indexPreview_);
    left->addWidget(info);
    left->addStretch();
    auto* captionRow = new QHBoxLayout;
    captionRow->addWidget(pictureCaptionLabel);
    captionRow->addWidget(pictureCaptionEdit_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(pictureList_, 1);
    right->addLayout(captionRow);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
}

void PictureListTab::Load(const SectionViews& views) {
    // Refilling the list and moving its highlight would emit currentRowChanged, and connected code
    // would take that for the user's own choice. The blocker holds back the list's signals until
    // the method ends; the model behind the list still reports its changes, so the view draws
    // them.
    QSignalBlocker block(pictureList_);
    pictureList_->SetPictures(views.pictures, views.pictureFaults, views.pictureCaptions);
    pictureList_->SetIndexPicture(views.itemForIndex);
    // Comes after SetPictures, because a refill clears the list and with it the current row. A
    // value of -1 leaves no row current.
    if (pictureList_->currentRow() != views.highlightedPicture) pictureList_->setCurrentRow(views.highlightedPicture);
    const int highlighted = views.highlightedPicture;
    // Guards the caption lookup below: with 3 pictures, rows 0 to 2 count as a picture, while -1
    // (nothing highlighted) and 3 turn the caption edit off and give it an empty text.
    const bool picture = highlighted >= 0 && highlighted < static_cast<int>(views.pictures.size());
    pictureCaptionEdit_->setEnabled(picture);
    gui::SyncText(
        pictureCaptionEdit_,
        picture ? PictureCaption(views.pictureCaptions, static_cast<std::size_t>(highlighted)) : std::string());
    indexPictureButton_->setEnabled(views.indexImageButtonEnabled);
    picturePreview_->ShowFile(views.picturePreview);
    indexPreview_->ShowFile(views.indexPreview);
    imageCountLabel_->setText(QString::number(views.imagesCount));
    sizeLabel_->setText(QString::fromStdString(views.sizeText));
}

// Changes one field and leaves the rest of views as it was. Without a current row it stores -1,
// which Load reads as no picture highlighted.
void PictureListTab::Store(SectionViews& views) const {
    // The list's entries are the editor's own (the user cannot type into them); only the
    // highlight is the user's. The caption edit hands each change on as it is typed.
    views.highlightedPicture = pictureList_->currentRow();
}

}  // namespace pm::builder
