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
    void Store(SectionViews& views) const;

    QTabWidget* pcSection;
    // Details
    QLineEdit* eCaption;
    QPlainTextEdit* mDescription;
    QLineEdit* eIndexImage;
    QPushButton* sbIndexImageFile;
    QCheckBox* cbPageHeader;
    QLineEdit* ePageHeader;
    QCheckBox* cbPageFooter;
    QLineEdit* ePageFooter;
    // Thumbnails
    QSpinBox* seMaxPerPage;
    QSpinBox* seAcross;
    QSpinBox* seThumbWidth;
    QCheckBox* cbThumbnailsOnly;
    QLabel* lPages;
    QLabel* lRowWidth;
    // Pictures
    QCheckBox* cbResizeImages;
    QLineEdit* eResizeWidth;
    QLineEdit* eResizeHeight;
    // Advanced
    QListWidget* lbMetaTags;
    QPushButton* sbAddMetaTag;
    QPushButton* sbRemoveMetaTag;
};

}  // namespace pm::builder
