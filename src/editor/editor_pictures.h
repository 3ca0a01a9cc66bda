#pragma once
// The pictures of the theme editor's windows: tool bar buttons, the two Mode pictures,
// the picture chooser's buttons and the about box. They come from the shipped picture
// set; a picture the set lacks is drawn here instead, so no button is ever blank.
#include <QIcon>
#include <QPixmap>

namespace pm::editor {

enum class EditorPictureRole {
    Save,
    Load,
    Preview,
    ModeSection,  // the Mode button while the section page is previewed
    ModeIndex,    // ... while the index page is previewed
    ChooseImage,
    ClearImage,
    Logo,
    AboutPicture,
};

QPixmap EditorPicture(EditorPictureRole role);
QIcon EditorIcon(EditorPictureRole role);

}  // namespace pm::editor
