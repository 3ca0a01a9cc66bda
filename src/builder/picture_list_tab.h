#pragma once
// The "Picture List" tab page: the picture previews, the picture buttons, the "Info" box
// and the picture list.
#include <QWidget>

#include "builder_logic/section_views.h"

class QLabel;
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

    PicturePreview* iPicturePreview;
    PicturePreview* iIndexPreview;
    QPushButton* sbPLAddPictures;
    QPushButton* sbPLAddDirectory;
    QPushButton* sbPLRemovePicture;
    QPushButton* sbPLRemoveAll;
    QPushButton* sbPLIndexImage;
    QLabel* lImages;
    QLabel* lSize;
    PictureListView* lbPictureList;
};

}  // namespace pm::builder
