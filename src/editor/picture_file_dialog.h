#pragma once
// The picture chooser: a file dialog for JPEG files with a preview of the selected one.
#include <QString>
#include <optional>

class QWidget;

namespace pm::editor {

// The full path of the chosen file, starting in startFolder; nullopt when cancelled.
std::optional<QString> ChooseJpegPicture(QWidget* parent, const QString& startFolder);

}  // namespace pm::editor
