#include "themes_folder_watch.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace pm::builder {

ThemesFolderWatch::ThemesFolderWatch(QObject* parent) : QObject(parent) {
    // Notifications of one change come in bursts (a theme saved writes several files);
    // they are gathered for a moment into one rescan.
    settle_.setSingleShot(true);
    settle_.setInterval(150);
    connect(&settle_, &QTimer::timeout, this, &ThemesFolderWatch::changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &ThemesFolderWatch::Notified);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &ThemesFolderWatch::Notified);
}

void ThemesFolderWatch::SetFolder(const std::filesystem::path& folder) {
    folder_ = QString::fromStdString(folder.string());
    Rearm();
}

void ThemesFolderWatch::Rearm() {
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir()) {
        // Without a themes folder, watch the folder above, so that one made later is seen.
        const QString parent = QFileInfo(folder_).absolutePath();
        if (!folder_.isEmpty() && QFileInfo(parent).isDir()) watcher_.addPath(parent);
        return;
    }
    QStringList paths{folder_};
    QDirIterator it(folder_, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) paths << it.next();
    QStringList themeFiles;
    for (const QString& dir : paths) {
        const QString file = dir + "/this.theme";
        if (QFileInfo::exists(file)) themeFiles << file;
    }
    watcher_.addPaths(paths);
    if (!themeFiles.isEmpty()) watcher_.addPaths(themeFiles);
}

void ThemesFolderWatch::Notified() { settle_.start(); }

}  // namespace pm::builder
