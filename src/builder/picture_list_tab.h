#pragma once
// The "Picture List" tab page: the picture previews, the picture buttons, the "Info" box,
// the picture list and the caption of the picture highlighted in it.
#include <QWidget>

#include "builder_logic/section_views.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pm::builder {

class PictureListView;
class PicturePreview;

class PictureListTab : public QWidget {
    Q_OBJECT
public:
    explicit PictureListTab(QWidget* parent = nullptr);
    void Load(const SectionViews& views);
    void Store(SectionViews& views) const;

    // The controls the main window connects to the section's editing steps.
    QPushButton* AddPicturesButton() const { return addPicturesButton_; }
    QPushButton* AddFolderButton() const { return addFolderButton_; }
    QPushButton* RemovePictureButton() const { return removePictureButton_; }
    QPushButton* RemoveAllButton() const { return removeAllButton_; }
    QPushButton* IndexPictureButton() const { return indexPictureButton_; }
    PictureListView* PictureList() const { return pictureList_; }
    // The highlighted picture's caption; off while no picture is highlighted.
    QLineEdit* PictureCaptionEdit() const { return pictureCaptionEdit_; }
    // Clicked: the picture viewer opens.
    PicturePreview* PicturePreviewBox() const { return picturePreview_; }

private:
    PicturePreview* picturePreview_;
    PicturePreview* indexPreview_;
    QPushButton* addPicturesButton_;
    QPushButton* addFolderButton_;
    QPushButton* removePictureButton_;
    QPushButton* removeAllButton_;
    QPushButton* indexPictureButton_;
    QLabel* imageCountLabel_;
    QLabel* sizeLabel_;
    PictureListView* pictureList_;
    QLineEdit* pictureCaptionEdit_;
};

}  // namespace pm::builder
