#pragma once
// The windows' pictures: the SVG files of the resource set that both programs share,
// compiled once into this library.
#include <QIcon>
#include <QString>
#include <string_view>

namespace pm::gui {

// Registers the picture set. A static library's resources are registered only when
// asked for; the application object does it at start, and every lookup below makes sure.
void RegisterWindowPictures();

// The resource path of a picture by its name ("tree_album", "toolbar_save_album", ...).
QString WindowPicturePath(std::string_view name);
QIcon WindowPicture(std::string_view name);

}  // namespace pm::gui
