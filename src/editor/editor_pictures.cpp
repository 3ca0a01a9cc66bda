/*
 * Supplies the editor's pictures as pixmaps or icons, trying the shipped file first. ResourcePath
 * maps a role to its file, and DrawFallback answers when there is no path, no file or no readable
 * content. It gives a standard icon of the current style, a page drawn by DrawPage or, for the two
 * about box pictures, a null pixmap that the caller has to check for.
 */
#include "editor_pictures.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QStyle>

#include "gui/window_pictures.h"

namespace pm::editor {

namespace {

// Where the shipped picture set keeps each picture; empty for one it does not hold.
QString ResourcePath(EditorPictureRole role) {
    switch (role) {
        case EditorPictureRole::Save: return gui::WindowPicturePath("editor_save");
        case EditorPictureRole::Load: return gui::WindowPicturePath("editor_load");
        case EditorPictureRole::Preview: return gui::WindowPicturePath("editor_preview");
        case EditorPictureRole::ModeSection: return gui::WindowPicturePath("editor_mode_section_page");
        case EditorPictureRole::ModeIndex: return gui::WindowPicturePath("editor_mode_index_page");
        case EditorPictureRole::Logo: return gui::WindowPicturePath("logo");
        case EditorPictureRole::AboutPicture: return gui::WindowPicturePath("about");
        case EditorPictureRole::ChooseImage:
        case EditorPictureRole::ClearImage: return {};
    }
    // Reached only by a value outside the listed roles; with no default case, compilers can warn
    // when a new role is not handled.
    return {};
}

// A small page: a title bar, a menu bar and, for the section page, a grid of thumbnails,
// for the index page, rows of a picture beside lines of text.
QPixmap DrawPage(bool indexPage) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(Qt::white);
    // With its pen the outline covers x 3 to 28 and y 1 to 30, so the bars below start at x 4 and
    // are 24 wide to stay inside it.
    painter.drawRect(3, 1, 25, 29);
    painter.fillRect(4, 2, 24, 5, QColor(0x55, 0x77, 0xAA));
    painter.fillRect(4, 7, 24, 3, QColor(0xAA, 0xAA, 0xFF));
    const QColor picture(0x66, 0x99, 0x66);
    if (indexPage) {
        for (int row = 0; row < 3; ++row) {
            // Rows start at y 12, 18 and 24; the last picture, 4 high, ends at 27, above the lower
            // edge at 30.
            const int y = 12 + row * 6;
            painter.fillRect(6, y, 6, 4, picture);
            painter.fillRect(14, y + 1, 11, 1, Qt::darkGray);
            painter.fillRect(14, y + 3, 8, 1, Qt::darkGray);
        }
    } else {
        // Columns start at x 6, 13 and 20; the last thumbnail, 5 wide, ends at 24, inside the
        // right edge at 28.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) painter.fillRect(6 + column * 7, 12 + row * 6, 5, 4, picture);
    }
    return pixmap;
}

QPixmap DrawFallback(EditorPictureRole role) {
    QStyle* style = QApplication::style();
    const auto standard = [style](QStyle::StandardPixmap which) { return style->standardIcon(which).pixmap(32, 32); };
    switch (role) {
        case EditorPictureRole::Save: return standard(QStyle::SP_DialogSaveButton);
        case EditorPictureRole::Load: return standard(QStyle::SP_DialogOpenButton);
        case EditorPictureRole::Preview: return standard(QStyle::SP_BrowserReload);
        case EditorPictureRole::ModeSection: return DrawPage(false);
        case EditorPictureRole::ModeIndex: return DrawPage(true);
        case EditorPictureRole::ChooseImage: return standard(QStyle::SP_DirOpenIcon);
        case EditorPictureRole::ClearImage: return standard(QStyle::SP_DialogDiscardButton);
        case EditorPictureRole::Logo:
        case EditorPictureRole::AboutPicture: return {};
    }
    return {};
}

}  // namespace

QPixmap EditorPicture(EditorPictureRole role) {
    const QString path = ResourcePath(role);
    if (!path.isEmpty() && QFile::exists(path)) {
        QPixmap picture(path);
        // A file can exist and still not decode, so the pixmap is tested before it is returned.
        if (!picture.isNull()) return picture;
    }
    return DrawFallback(role);
}

QIcon EditorIcon(EditorPictureRole role) {
    const QString path = ResourcePath(role);
    // An icon made from the drawing itself stays sharp at every size.
    if (!path.isEmpty() && QFile::exists(path)) {
        QIcon icon(path);
        // A QIcon made from an unreadable file need not be null, so it is asked for something to
        // show: a scalable drawing may list no sizes and still render at 24 by 24.
        if (!icon.availableSizes().isEmpty() || !icon.pixmap(24, 24).isNull()) return icon;
    }
    return QIcon(DrawFallback(role));
}

}  // namespace pm::editor
