/*
 * Declares a widget that shows one section's settings and exchanges them with a SectionViews. Load
 * fills the controls and Store collects them; in between, the controls themselves hold what the
 * user has edited. The accessors hand out plain pointers to controls that the tab still owns, so
 * callers may connect or read them but must not delete them.
 */
#pragma once
// The "Section" tab page: the settings of the current section on four inner tabs
// (Details, Thumbnails, Pictures, Advanced).
#include <QWidget>

#include "builder_logic/section_views.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace pm::builder {

class SectionSettingsTab : public QWidget {
    Q_OBJECT
public:
    explicit SectionSettingsTab(QWidget* parent = nullptr);
    void Load(const SectionViews& views);
    // Updates an existing object instead of returning a new one, because some of its fields, such
    // as the tag texts, are not read from the controls and must be kept.
    void Store(SectionViews& views) const;

    // The controls the main window connects to the section's editing steps.
    QLineEdit* CaptionEdit() const { return captionEdit_; }
    QPlainTextEdit* DescriptionEdit() const { return descriptionEdit_; }
    QLineEdit* IndexPictureEdit() const { return indexPictureEdit_; }
    QPushButton* IndexPictureFileButton() const { return indexPictureFileButton_; }
    QSpinBox* PerPageBox() const { return perPageBox_; }
    QSpinBox* AcrossBox() const { return acrossBox_; }
    QSpinBox* ThumbnailWidthBox() const { return thumbnailWidthBox_; }
    QCheckBox* ThumbnailsOnlyBox() const { return thumbnailsOnlyBox_; }
    QPushButton* AddMetaTagButton() const { return addMetaTagButton_; }
    QPushButton* RemoveMetaTagButton() const { return removeMetaTagButton_; }

private:
    // Qt's parent chain owns this and the controls below, so the class needs no destructor for
    // them.
    QTabWidget* pages_;
    // Details
    QLineEdit* captionEdit_;
    QPlainTextEdit* descriptionEdit_;
    QLineEdit* indexPictureEdit_;
    QPushButton* indexPictureFileButton_;
    QCheckBox* pageHeaderBox_;
    QLineEdit* pageHeaderEdit_;
    QCheckBox* pageFooterBox_;
    QLineEdit* pageFooterEdit_;
    // Thumbnails
    QSpinBox* perPageBox_;
    QSpinBox* acrossBox_;
    QSpinBox* thumbnailWidthBox_;
    QCheckBox* thumbnailsOnlyBox_;
    QLabel* pageCountLabel_;
    QLabel* rowWidthLabel_;
    // Pictures
    QCheckBox* resizeBox_;
    QLineEdit* resizeWidthEdit_;
    QLineEdit* resizeHeightEdit_;
    // Advanced
    QListWidget* metaTagList_;
    QPushButton* addMetaTagButton_;
    QPushButton* removeMetaTagButton_;
};

}  // namespace pm::builder
