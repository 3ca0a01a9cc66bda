#pragma once
// The watch on the themes folder and every sub-folder. A burst of change notifications
// becomes one `changed` signal; the owner rescans and then calls Rearm, which watches the
// folders as they are now (new sub-folders included).
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <filesystem>

namespace pm::builder {

class ThemesFolderWatch : public QObject {
    Q_OBJECT
public:
    explicit ThemesFolderWatch(QObject* parent = nullptr);
    void SetFolder(const std::filesystem::path& folder);
    // Watches the folder and each of its sub-folders (and their theme files) anew.
    void Rearm();
    QStringList WatchedFolders() const { return watcher_.directories(); }

signals:
    void changed();

private:
    void Notified();
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QString folder_;
};

}  // namespace pm::builder
