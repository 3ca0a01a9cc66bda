#pragma once
// The picture viewer: the current section's pictures one at a time, scaled to fit the
// window, with the file's size and date, and below them the picture's caption and the
// date the photo was taken. Modal; its placement is kept in the preferences'
// "PicView" block. It changes nothing in the album.
#include <QDialog>
#include <QImage>
#include <string>
#include <vector>

#include "builder_logic/picture_viewer_state.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace pm::builder {

class PictureArea;

class PictureViewer : public QDialog {
    Q_OBJECT
public:
    // pictures holds at least one path, captions their captions (fewer: none). Shows the
    // first picture; a file that exists but cannot be decoded throws pm::Error.
    explicit PictureViewer(std::vector<std::string> pictures, std::vector<std::string> captions = {},
                           QWidget* parent = nullptr);

    // Opens the viewer where it was last closed and shows it modally; writes its placement
    // back when it closes. Throws when the first picture cannot be decoded (the viewer
    // then does not open).
    static void Open(const std::vector<std::string>& pictures, const std::vector<std::string>& captions = {},
                     QWidget* parent = nullptr);

    // How far the picture shown was scaled down while decoding (1, 2, 4 or 8).
    int DecodeDenominator() const;
    const PictureViewerState& State() const { return state_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the picture at the current position and brings the texts up to date; throws
    // when the file cannot be decoded, after the texts are up to date.
    void ShowPicture();
    void OnPrevious();
    void OnNext();
    void OnChosen(int index);

    PictureViewerState state_;
    QPushButton* previous_;
    QPushButton* next_;
    QComboBox* pictureList_;
    QLabel* sizeText_;
    QLabel* dateText_;
    QLabel* captionText_;
    QLabel* dateTakenText_;
    PictureArea* area_;
};

}  // namespace pm::builder
