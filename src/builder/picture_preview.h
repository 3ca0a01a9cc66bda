#pragma once
// A picture box showing one file scaled to fit; reloads only when the file changes.
#include <QLabel>
#include <filesystem>

namespace pm::builder {

class PicturePreview : public QLabel {
    Q_OBJECT
public:
    explicit PicturePreview(QWidget* parent = nullptr);
    void ShowFile(const std::filesystem::path& file);
    const std::filesystem::path& File() const { return file_; }
    // Whether the file could be read and is shown.
    bool HasPicture() const { return !picture_.isNull(); }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();
    std::filesystem::path file_;
    QPixmap picture_;
};

}  // namespace pm::builder
