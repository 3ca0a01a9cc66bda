#pragma once
// Text between the engine and Qt: the engine's strings and paths are UTF-8, QString is
// UTF-16. Qt's own QString::fromStdString / toStdString do the same for std::string;
// these cover string views (the product constants, the help page list) and paths.
#include <QString>
#include <filesystem>
#include <string_view>

namespace pm::gui {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString PathToQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace pm::gui
