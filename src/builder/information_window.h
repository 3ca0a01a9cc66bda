#pragma once
// The album information window ("Info"): the album's title, file and size, and a grid of
// its sections with their picture counts, sizes and dates.
#include <QDialog>

#include "builder_logic/album_information.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace pm::builder {

class InformationWindow : public QDialog {
    Q_OBJECT
public:
    explicit InformationWindow(const AlbumInformation& info, QWidget* parent = nullptr);

private:
    QLabel* titleLabel_;
    QLabel* fileNameLabel_;
    QLabel* sizeLabel_;
    QTableWidget* sectionGrid_;
    QPushButton* okButton_;
};

}  // namespace pm::builder
