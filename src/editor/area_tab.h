#pragma once
// One area's tab of the theme editor: font size, font colour and highlight colour under
// "Font"; background colour and picture under "Background". Every change goes straight
// into the area's editing values; Show() brings the controls back in line with them.
#include <QString>
#include <QWidget>

#include "editor_logic/theme_editing.h"

class QLabel;
class QToolButton;

namespace pm::editor {

class ColourSwatch;
class EditorDialogs;
class FontSizeBox;

// The object names of one area's controls, and the area's name as its tab shows it.
struct AreaControlNames {
    QString area;        // "Top", "Menu", "Thumbnail Display"
    QString prefix;      // "Top", "Menu", "Main": seTopFontSize, lMenuBkgdImage, iMainGraphic
    QString chooseName;  // SpeedButton3, sbMenuBkgdImage, SpeedButton5
    QString clearName;   // SpeedButton4, SpeedButton2, SpeedButton6
};

class AreaTab : public QWidget {
    Q_OBJECT
public:
    AreaTab(const AreaControlNames& names, AreaEditingValues& values, EditorDialogs& dialogs, QString pictureFolder,
            QWidget* parent = nullptr);

    // Shows the editing values: sizes, colours, and the picture (an empty box when its
    // file is missing or unreadable; the path and its name are kept all the same).
    void Show();
    // Takes a size still being typed into the editing values, as if typing had ended: a
    // tool bar click leaves the focus where it is.
    void CommitTypedValues();

    // Named after the widgets they give, as Qt names its accessors: FontSizeBox is the type.
    // NOLINTBEGIN(readability-identifier-naming)
    FontSizeBox* fontSizeBox() const { return fontSize_; }
    ColourSwatch* fontColourSwatch() const { return fontColour_; }
    ColourSwatch* highlightSwatch() const { return highlight_; }
    ColourSwatch* backgroundSwatch() const { return background_; }
    QLabel* imageLabel() const { return imageLabel_; }
    QLabel* pictureBox() const { return picture_; }
    // NOLINTEND(readability-identifier-naming)

    // The choose and clear buttons' work.
    void ChoosePicture();
    void ClearPicture();

private:
    void ChooseColour(ColourSwatch* swatch, ColourValue AreaEditingValues::*field);
    void ShowPicture();
    void ShowPictureName();

    AreaEditingValues& values_;
    EditorDialogs& dialogs_;
    QString pictureFolder_;
    FontSizeBox* fontSize_;
    ColourSwatch* fontColour_;
    ColourSwatch* highlight_;
    ColourSwatch* background_;
    QLabel* imageLabel_;
    QLabel* picture_;
};

}  // namespace pm::editor
