/*
 * Keeps one decoded picture and shows a copy of it fitted to the label: ShowFile decodes when
 * given another path, and Fit makes the copy anew then and after each resize.
 */
#include "picture_preview.h"

#include <QImageReader>
#include <QMouseEvent>

namespace pm::builder {

PicturePreview::PicturePreview(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setMinimumSize(120, 90);
    setFrameShape(QFrame::StyledPanel);
}

void PicturePreview::ShowFile(const std::filesystem::path& file) {
    if (file == file_) return;
    file_ = file;
    QImageReader reader(QString::fromStdString(file.string()));
    reader.setAutoTransform(true);
    // Large photos are decoded at about the box's size, not at full size.
    const QSize full = reader.size();
    // A 4000 by 3000 photo is read as 1024 by 768.
    if (full.isValid() && (full.width() > 1024 || full.height() > 1024))
        reader.setScaledSize(full.scaled(1024, 1024, Qt::KeepAspectRatio));
    picture_ = QPixmap::fromImageReader(&reader);
    Fit();
}

void PicturePreview::Fit() {
    // An unreadable file leaves a null pixmap, so the previous picture is removed.
    if (picture_.isNull()) {
        clear();
        return;
    }
    // Scaling from picture_, not from the shown copy, keeps repeated resizing from blurring it.
    setPixmap(picture_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PicturePreview::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();
}

void PicturePreview::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QLabel::mouseReleaseEvent(event);
}

}  // namespace pm::builder
