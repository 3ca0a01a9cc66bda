#pragma once
// The picture list: one 16-pixel row per picture path on white, the path drawn from 22
// pixels in and the picture's caption, when it has one, in grey after it; the section's
// index picture drawn in dark red with its marker icon; a picture that is no readable JPEG
// file marked with a warning sign and the reason as its tool tip.
// Takes files and folders dropped from a file manager.
#include <QListWidget>
#include <filesystem>
#include <string>
#include <vector>

namespace pm::builder {

class PictureListView : public QListWidget {
    Q_OBJECT
public:
    explicit PictureListView(QWidget* parent = nullptr);
    // Fills the list when the paths, their faults or their captions differ from what it
    // shows. faults holds per path why it cannot be used, or nothing
    // (SectionViews::pictureFaults); captions per path its caption (fewer: none).
    void SetPictures(const std::vector<std::string>& paths, const std::vector<std::string>& faults = {},
                     const std::vector<std::string>& captions = {});
    // The path drawn as the index picture (exact comparison).
    void SetIndexPicture(const std::string& path);
    const std::string& IndexPicture() const { return indexPicture_; }

    static constexpr int kRowHeight = 16;
    static QColor IndexColour() { return QColor(153, 0, 0); }
    static QColor CaptionColour() { return QColor(96, 96, 96); }
    // The role of an entry's caption.
    static constexpr int kCaptionRole = Qt::UserRole + 1;

signals:
    // Files and folders from a file manager were dropped onto the list: only a drop that
    // holds a picture or a folder is taken, any other shows the no-drop cursor.
    void PathsDropped(const std::vector<std::filesystem::path>& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ShowCaption(int row, const std::string& caption);

    std::vector<std::string> shown_;
    std::vector<std::string> shownFaults_;
    std::vector<std::string> shownCaptions_;
    std::string indexPicture_;
};

}  // namespace pm::builder
