#include "section_settings_tab.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "widget_sync.h"

namespace pm::builder {

namespace {

QLabel* BoldNote(const QString& text, QWidget* parent) {
    auto* note = new QLabel(text, parent);
    QFont font = note->font();
    font.setBold(true);
    note->setFont(font);
    note->setWordWrap(true);
    return note;
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, int low, int high) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(low, high);
    return spin;
}

// A labelled row whose label names the field for assistive technology.
void AddRow(QFormLayout* form, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    field->setAccessibleName(QString(caption).remove('&'));
    form->addRow(label, field);
}

}  // namespace

SectionSettingsTab::SectionSettingsTab(QWidget* parent) : QWidget(parent) {
    pcSection = new QTabWidget(this);
    pcSection->setObjectName("pcSection");

    // Details
    auto* details = new QWidget;
    eCaption = new QLineEdit(details);
    eCaption->setObjectName("eCaption");
    mDescription = new QPlainTextEdit(details);
    mDescription->setObjectName("mDescription");
    mDescription->setTabChangesFocus(true);
    eIndexImage = new QLineEdit(details);
    eIndexImage->setObjectName("eIndexImage");
    sbIndexImageFile = new QPushButton("...", details);
    sbIndexImageFile->setObjectName("sbIndexImageFile");
    sbIndexImageFile->setAccessibleName(tr("choose the index image file"));
    sbIndexImageFile->setToolTip(sbIndexImageFile->accessibleName());
    auto* indexRow = new QWidget(details);
    auto* indexLayout = new QHBoxLayout(indexRow);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    indexLayout->addWidget(eIndexImage, 1);
    indexLayout->addWidget(sbIndexImageFile);
    auto* form = new QFormLayout;
    AddRow(form, tr("Caption"), eCaption);
    AddRow(form, tr("Description"), mDescription);
    auto* indexLabel = new QLabel(tr("Image to use on the Album's index page"), details);
    indexLabel->setBuddy(eIndexImage);
    eIndexImage->setAccessibleName(indexLabel->text());
    form->addRow(indexLabel, indexRow);
    auto* custom = new QGroupBox(tr("Page Customisations"), details);
    cbPageHeader = new QCheckBox(tr("Page Header"), custom);
    ePageHeader = new QLineEdit(custom);
    cbPageFooter = new QCheckBox(tr("Page Footer"), custom);
    ePageFooter = new QLineEdit(custom);
    cbPageHeader->setObjectName("cbPageHeader");
    cbPageFooter->setObjectName("cbPageFooter");
    ePageHeader->setObjectName("ePageHeader");
    ePageFooter->setObjectName("ePageFooter");
    ePageHeader->setAccessibleName(tr("Page Header text"));
    ePageFooter->setAccessibleName(tr("Page Footer text"));
    auto* customLayout = new QFormLayout(custom);
    customLayout->addRow(cbPageHeader, ePageHeader);
    customLayout->addRow(cbPageFooter, ePageFooter);
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->addLayout(form);
    detailsLayout->addWidget(custom);
    detailsLayout->addStretch();
    pcSection->addTab(details, tr("Details"));

    // Thumbnails
    auto* thumbs = new QWidget;
    seMaxPerPage = MakeSpin(thumbs, "seMaxPerPage", kMinPerPage, kMaxPerPage);
    if (auto* typing = seMaxPerPage->findChild<QLineEdit*>()) typing->setReadOnly(true);  // arrows only
    seAcross = MakeSpin(thumbs, "seAcross", kMinAcross, kMaxAcross);
    seThumbWidth = MakeSpin(thumbs, "seThumbWidth", kMinThumbnailWidth, kMaxThumbnailWidth);
    cbThumbnailsOnly = new QCheckBox(tr("don't include links to larger images"), thumbs);
    cbThumbnailsOnly->setObjectName("cbThumbnailsOnly");
    auto* thumbForm = new QFormLayout;
    AddRow(thumbForm, tr("Maximum number of thumbnails per page"), seMaxPerPage);
    AddRow(thumbForm, tr("Number of thumbnails across page"), seAcross);
    AddRow(thumbForm, tr("Thumbnail width (pixels)"), seThumbWidth);
    auto* current = new QGroupBox(tr("With current settings..."), thumbs);
    lPages = new QLabel("0", current);
    lRowWidth = new QLabel("604", current);
    lPages->setObjectName("lPages");
    lRowWidth->setObjectName("lRowWidth");
    auto* currentForm = new QFormLayout(current);
    AddRow(currentForm, tr("Pages:"), lPages);
    AddRow(currentForm, tr("Thumbnail Width:"), lRowWidth);
    auto* thumbsLayout = new QVBoxLayout(thumbs);
    thumbsLayout->addLayout(thumbForm);
    thumbsLayout->addWidget(cbThumbnailsOnly);
    thumbsLayout->addWidget(current);
    thumbsLayout->addStretch();
    pcSection->addTab(thumbs, tr("Thumbnails"));

    // Pictures
    auto* pictures = new QWidget;
    cbResizeImages = new QCheckBox(tr("Resize uploaded images"), pictures);
    cbResizeImages->setObjectName("cbResizeImages");
    eResizeWidth = new QLineEdit(pictures);
    eResizeHeight = new QLineEdit(pictures);
    eResizeWidth->setObjectName("eResizeWidth");
    eResizeHeight->setObjectName("eResizeHeight");
    auto* sizeForm = new QFormLayout;
    AddRow(sizeForm, tr("Width"), eResizeWidth);
    AddRow(sizeForm, tr("Height"), eResizeHeight);
    auto* picturesLayout = new QVBoxLayout(pictures);
    picturesLayout->addWidget(cbResizeImages);
    picturesLayout->addLayout(sizeForm);
    picturesLayout->addWidget(BoldNote(tr("Images will not be resized when previewing"), pictures));
    picturesLayout->addStretch();
    pcSection->addTab(pictures, tr("Pictures"));

    // Advanced
    auto* advanced = new QWidget;
    auto* metaBox = new QGroupBox(tr("meta tags"), advanced);
    lbMetaTags = new QListWidget(metaBox);
    lbMetaTags->setObjectName("lbMetaTags");
    lbMetaTags->setAccessibleName(tr("meta tags"));
    lbMetaTags->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    sbAddMetaTag = new QPushButton(tr("add"), metaBox);
    sbRemoveMetaTag = new QPushButton(tr("remove"), metaBox);
    sbAddMetaTag->setObjectName("sbAddMetaTag");
    sbRemoveMetaTag->setObjectName("sbRemoveMetaTag");
    sbAddMetaTag->setAccessibleName(tr("add meta tag"));
    sbRemoveMetaTag->setAccessibleName(tr("remove meta tag"));
    auto* metaButtons = new QHBoxLayout;
    metaButtons->addWidget(sbAddMetaTag);
    metaButtons->addWidget(sbRemoveMetaTag);
    metaButtons->addStretch();
    auto* metaLayout = new QVBoxLayout(metaBox);
    metaLayout->addLayout(metaButtons);
    metaLayout->addWidget(lbMetaTags, 1);
    auto* advancedLayout = new QVBoxLayout(advanced);
    advancedLayout->addWidget(metaBox);
    pcSection->addTab(advanced, tr("Advanced"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BoldNote(tr("NB: The settings on this page apply only to the currently selected section"), this));
    layout->addWidget(pcSection, 1);
}

void SectionSettingsTab::Load(const SectionViews& views) {
    SyncText(eCaption, views.caption);
    SyncText(mDescription, views.description);
    SyncText(eIndexImage, views.itemForIndex);
    SyncChecked(cbPageHeader, views.showPageHeader);
    SyncText(ePageHeader, views.pageHeaderText);
    SyncChecked(cbPageFooter, views.showPageFooter);
    SyncText(ePageFooter, views.pageFooterText);
    SyncValue(seMaxPerPage, views.thumbnailsPerPage);
    SyncValue(seAcross, views.thumbnailsAcrossPage);
    SyncValue(seThumbWidth, views.thumbnailWidth);
    SyncChecked(cbThumbnailsOnly, views.thumbnailsOnly);
    lPages->setText(QString::number(views.pagesCount));
    lRowWidth->setText(QString::number(views.rowWidth));
    SyncChecked(cbResizeImages, views.resizeImages);
    SyncText(eResizeWidth, views.resizeWidth);
    SyncText(eResizeHeight, views.resizeHeight);
    QStringList tags;
    for (const std::string& t : views.metaTags) tags << QString::fromStdString(t);
    QStringList shown;
    for (int i = 0; i < lbMetaTags->count(); ++i) shown << lbMetaTags->item(i)->text();
    QSignalBlocker block(lbMetaTags);
    if (shown != tags) {
        lbMetaTags->clear();
        lbMetaTags->addItems(tags);
    }
    lbMetaTags->setCurrentRow(views.highlightedMetaTag);
}

void SectionSettingsTab::Store(SectionViews& views) const {
    views.caption = TextOf(eCaption);
    views.description = TextOf(mDescription);
    views.itemForIndex = TextOf(eIndexImage);
    views.showPageHeader = cbPageHeader->isChecked();
    views.pageHeaderText = TextOf(ePageHeader);
    views.showPageFooter = cbPageFooter->isChecked();
    views.pageFooterText = TextOf(ePageFooter);
    views.thumbnailsPerPage = seMaxPerPage->value();
    views.thumbnailsAcrossPage = seAcross->value();
    views.thumbnailWidth = seThumbWidth->value();
    views.thumbnailsOnly = cbThumbnailsOnly->isChecked();
    views.resizeImages = cbResizeImages->isChecked();
    views.resizeWidth = TextOf(eResizeWidth);
    views.resizeHeight = TextOf(eResizeHeight);
    views.highlightedMetaTag = lbMetaTags->currentRow();
}

}  // namespace pm::builder
