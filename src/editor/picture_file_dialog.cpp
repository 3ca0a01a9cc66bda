/*
 * Runs one modal choice of an existing JPEG in Qt's file dialog, with a picture preview added
 * beside the list. Each change of the current entry decodes that file and redraws the label. The
 * dialog lives on the stack and owns the label, so both go when the function returns.
 */
#include "picture_file_dialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

namespace pm::editor {

std::optional<QString> ChooseJpegPicture(QWidget* parent, const QString& startFolder) {
    QFileDialog dialog(parent, QStringLiteral("Choose a background picture"), startFolder,
                       QStringLiteral("JPEG Image File (*.jpg)"));
    dialog.setObjectName(QStringLiteral("dlgChoosePicture"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The preview lives beside the file list, which only Qt's own dialog lets us add.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.resize(760, 440);

    auto* preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("iPreview"));
    preview->setAccessibleName(QStringLiteral("Picture preview"));
    preview->setFixedSize(200, 160);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // columnCount() is the first free column, so the preview lands to the right of what the dialog
    // already laid out.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 1, grid->columnCount(), 1, 1, Qt::AlignTop);

    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        // A folder or an undecodable file gives a null image; clearing removes the previous file's
        // picture.
        if (image.isNull()) {
            preview->clear();
            return;
        }
        preview->setPixmap(
            QPixmap::fromImage(image.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    });

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace pm::editor
