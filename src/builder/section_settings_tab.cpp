/*
 * Builds the four tabs of settings for one section and carries values between their widgets and a
 * SectionViews. The constructor makes the widgets once, with no section's values in them; Load
 * then fills them from the views and Store reads them back, so an editable setting needs its line
 * in both. The page count, the row width and the texts of the meta tags go one way, from the views
 * to the screen. No signal is connected here: the widgets are only made, named, filled and read.
 */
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

#include "gui/widget_sync.h"

namespace pm::builder {

namespace {

// Word wrap lets a long note break into several lines instead of forcing the tab to be as wide as
// its text.
QLabel* BoldNote(const QString& text, QWidget* parent) {
    auto* note = new QLabel(text, parent);
    // font() hands out a copy, so the bold setting has no effect until setFont gives it back to
    // the label.
    QFont font = note->font();
    font.setBold(true);
    note->setFont(font);
    note->setWordWrap(true);
    return note;
}

// The range belongs to the box itself: a QSpinBox pulls any value set outside low to high to the
// nearer end, so what Store reads from such a box is always within its limits.
QSpinBox* MakeSpin(QWidget* parent, const char* name, int low, int high) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(low, high);
    return spin;
}

// A labelled row whose label names the field for assistive technology. A field that shows
// a value (a label) is read by that value and tied to its caption as the caption's buddy.
void AddRow(QFormLayout* form, const QString& caption, QWidget* field) {
    // The label takes the field's parent, so the field must already have been made as a child of
    // its page or group box.
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    // The '&' that marks a shortcut letter is dropped, since it would be noise in a spoken name. A
    // QLabel field gets no accessible name, because the name would be read in place of the value
    // it shows.
    if (!qobject_cast<QLabel*>(field)) field->setAccessibleName(QString(caption).remove('&'));
    form->addRow(label, field);
}

}  // namespace

// Each page is made without a parent and handed to the tab widget by addTab, which takes
// ownership. The widgets on a page have that page or one of its group boxes as parent and are
// deleted with it, so the members are plain pointers.
SectionSettingsTab::SectionSettingsTab(QWidget* parent) : QWidget(parent) {
    pages_ = new QTabWidget(this);
    pages_->setObjectName("pcSection");

    // Details
    auto* details = new QWidget;
    captionEdit_ = new QLineEdit(details);
    captionEdit_->setObjectName("eCaption");
    descriptionEdit_ = new QPlainTextEdit(details);
    descriptionEdit_->setObjectName("mDescription");
    // Without this the Tab key would type a tab into the description and keyboard users could not
    // leave the field with it.
    descriptionEdit_->setTabChangesFocus(true);
    indexPictureEdit_ = new QLineEdit(details);
    indexPictureEdit_->setObjectName("eIndexImage");
    indexPictureFileButton_ = new QPushButton("...", details);
    indexPictureFileButton_->setObjectName("sbIndexImageFile");
    // The button shows only "...", so its purpose is given as the accessible name and, from the
    // same text, as the hint.
    indexPictureFileButton_->setAccessibleName(tr("choose the index image file"));
    indexPictureFileButton_->setToolTip(indexPictureFileButton_->accessibleName());
    // The edit and its button share one form row through this holder widget. Its layout has no
    // margins, so that the edit lines up with the fields above it.
    auto* indexRow = new QWidget(details);
    auto* indexLayout = new QHBoxLayout(indexRow);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    indexLayout->addWidget(indexPictureEdit_, 1);
    indexLayout->addWidget(indexPictureFileButton_);
    auto* form = new QFormLayout;
    AddRow(form, tr("Caption"), captionEdit_);
    AddRow(form, tr("Description"), descriptionEdit_);
    // AddRow would tie the caption to the whole holder widget, which takes no typing; here the
    // buddy and the accessible name go to the edit inside it.
    auto* indexLabel = new QLabel(tr("Image to use on the Album's index page"), details);
    indexLabel->setBuddy(indexPictureEdit_);
    indexPictureEdit_->setAccessibleName(indexLabel->text());
    form->addRow(indexLabel, indexRow);
    auto* custom = new QGroupBox(tr("Page Customisations"), details);
    pageHeaderBox_ = new QCheckBox(tr("Page Header"), custom);
    pageHeaderEdit_ = new QLineEdit(custom);
    pageFooterBox_ = new QCheckBox(tr("Page Footer"), custom);
    pageFooterEdit_ = new QLineEdit(custom);
    pageHeaderBox_->setObjectName("cbPageHeader");
    pageFooterBox_->setObjectName("cbPageFooter");
    pageHeaderEdit_->setObjectName("ePageHeader");
    pageFooterEdit_->setObjectName("ePageFooter");
    // The captions of these rows are the tick boxes themselves, so no label names the edits and
    // they need names of their own.
    pageHeaderEdit_->setAccessibleName(tr("Page Header text"));
    pageFooterEdit_->setAccessibleName(tr("Page Footer text"));
    auto* customLayout = new QFormLayout(custom);
    customLayout->addRow(pageHeaderBox_, pageHeaderEdit_);
    customLayout->addRow(pageFooterBox_, pageFooterEdit_);
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->addLayout(form);
    detailsLayout->addWidget(custom);
    detailsLayout->addStretch();
    pages_->addTab(details, tr("Details"));

    // Thumbnails
    auto* thumbs = new QWidget;
    perPageBox_ = MakeSpin(thumbs, "seMaxPerPage", kThumbnailsPerPageRange.low, kThumbnailsPerPageRange.high);
    acrossBox_ = MakeSpin(thumbs, "seAcross", kThumbnailsAcrossRange.low, kThumbnailsAcrossRange.high);
    thumbnailWidthBox_ = MakeSpin(thumbs, "seThumbWidth", kThumbnailWidthRange.low, kThumbnailWidthRange.high);
    thumbnailsOnlyBox_ = new QCheckBox(tr("don't include links to larger images"), thumbs);
    thumbnailsOnlyBox_->setObjectName("cbThumbnailsOnly");
    auto* thumbForm = new QFormLayout;
    AddRow(thumbForm, tr("Maximum number of thumbnails per page"), perPageBox_);
    AddRow(thumbForm, tr("Number of thumbnails across page"), acrossBox_);
    AddRow(thumbForm, tr("Thumbnail width (pixels)"), thumbnailWidthBox_);
    auto* current = new QGroupBox(tr("With current settings..."), thumbs);
    // Both starting texts are only shown until the first Load, which overwrites them with the
    // views' figures.
    pageCountLabel_ = new QLabel("0", current);
    rowWidthLabel_ = new QLabel("604", current);
    pageCountLabel_->setObjectName("lPages");
    rowWidthLabel_->setObjectName("lRowWidth");
    auto* currentForm = new QFormLayout(current);
    AddRow(currentForm, tr("Pages:"), pageCountLabel_);
    AddRow(currentForm, tr("Thumbnail Width:"), rowWidthLabel_);
    auto* thumbsLayout = new QVBoxLayout(thumbs);
    thumbsLayout->addLayout(thumbForm);
    thumbsLayout->addWidget(thumbnailsOnlyBox_);
    thumbsLayout->addWidget(current);
    thumbsLayout->addStretch();
    pages_->addTab(thumbs, tr("Thumbnails"));

    // Pictures
    auto* pictures = new QWidget;
    resizeBox_ = new QCheckBox(tr("Resize uploaded images"), pictures);
    resizeBox_->setObjectName("cbResizeImages");
    // Width and height are line edits, not spin boxes: they pass through Load and Store as text,
    // and no range or number check is made here.
    resizeWidthEdit_ = new QLineEdit(pictures);
    resizeHeightEdit_ = new QLineEdit(pictures);
    resizeWidthEdit_->setObjectName("eResizeWidth");
    resizeHeightEdit_->setObjectName("eResizeHeight");
    auto* sizeForm = new QFormLayout;
    AddRow(sizeForm, tr("Width"), resizeWidthEdit_);
    AddRow(sizeForm, tr("Height"), resizeHeightEdit_);
    auto* picturesLayout = new QVBoxLayout(pictures);
    picturesLayout->addWidget(resizeBox_);
    picturesLayout->addLayout(sizeForm);
    picturesLayout->addWidget(BoldNote(tr("Images will not be resized when previewing"), pictures));
    picturesLayout->addStretch();
    pages_->addTab(pictures, tr("Pictures"));

    // Advanced
    auto* advanced = new QWidget;
    auto* metaBox = new QGroupBox(tr("meta tags"), advanced);
    metaTagList_ = new QListWidget(metaBox);
    metaTagList_->setObjectName("lbMetaTags");
    metaTagList_->setAccessibleName(tr("meta tags"));
    metaTagList_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    addMetaTagButton_ = new QPushButton(tr("add"), metaBox);
    removeMetaTagButton_ = new QPushButton(tr("remove"), metaBox);
    addMetaTagButton_->setObjectName("sbAddMetaTag");
    removeMetaTagButton_->setObjectName("sbRemoveMetaTag");
    addMetaTagButton_->setAccessibleName(tr("add meta tag"));
    removeMetaTagButton_->setAccessibleName(tr("remove meta tag"));
    auto* metaButtons = new QHBoxLayout;
    metaButtons->addWidget(addMetaTagButton_);
    metaButtons->addWidget(removeMetaTagButton_);
    metaButtons->addStretch();
    auto* metaLayout = new QVBoxLayout(metaBox);
    metaLayout->addLayout(metaButtons);
    metaLayout->addWidget(metaTagList_, 1);
    auto* advancedLayout = new QVBoxLayout(advanced);
    advancedLayout->addWidget(metaBox);
    pages_->addTab(advanced, tr("Advanced"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BoldNote(tr("NB: The settings on this page apply only to the currently selected section"), this));
    layout->addWidget(pages_, 1);
}

// Brings every widget into line with the views. It can be called again at any time, for example
// after another section is selected, as it depends on nothing from an earlier call except the meta
// tags already in the list.
void SectionSettingsTab::Load(const SectionViews& views) {
    gui::SyncText(captionEdit_, views.caption);
    gui::SyncText(descriptionEdit_, views.description);
    gui::SyncText(indexPictureEdit_, views.itemForIndex);
    gui::SyncChecked(pageHeaderBox_, views.showPageHeader);
    gui::SyncText(pageHeaderEdit_, views.pageHeaderText);
    gui::SyncChecked(pageFooterBox_, views.showPageFooter);
    gui::SyncText(pageFooterEdit_, views.pageFooterText);
    gui::SyncValue(perPageBox_, views.thumbnailsPerPage);
    gui::SyncValue(acrossBox_, views.thumbnailsAcrossPage);
    gui::SyncValue(thumbnailWidthBox_, views.thumbnailWidth);
    gui::SyncChecked(thumbnailsOnlyBox_, views.thumbnailsOnly);
    // The two figures are labels that the user cannot edit, so they are set directly and have no
    // counterpart in Store.
    pageCountLabel_->setText(QString::number(views.pagesCount));
    rowWidthLabel_->setText(QString::number(views.rowWidth));
    gui::SyncChecked(resizeBox_, views.resizeImages);
    gui::SyncText(resizeWidthEdit_, views.resizeWidth);
    gui::SyncText(resizeHeightEdit_, views.resizeHeight);
    QStringList tags;
    for (const std::string& t : views.metaTags) tags << QString::fromStdString(t);
    // The list's present texts are gathered in order, so the comparison below also notices tags
    // that were merely moved or repeated.
    QStringList shown;
    for (int i = 0; i < metaTagList_->count(); ++i) shown << metaTagList_->item(i)->text();
    // Holds until the end of the function, so it covers both the refill and the change of row:
    // neither reaches the list's listeners as if the user had chosen something.
    QSignalBlocker block(metaTagList_);
    // An unchanged list is left alone, which keeps its items and scroll position when only other
    // settings differ.
    if (shown != tags) {
        metaTagList_->clear();
        metaTagList_->addItems(tags);
    }
    // This has to follow the refill, because clear() also drops the current row. A row of -1
    // leaves no tag current.
    metaTagList_->setCurrentRow(views.highlightedMetaTag);
}

// Writes only what the user can change on the tabs. The views' metaTags, pagesCount and rowWidth
// stay as the caller passed them, so the caller should hand in the section's existing views rather
// than fresh ones.
void SectionSettingsTab::Store(SectionViews& views) const {
    views.caption = gui::TextOf(captionEdit_);
    views.description = gui::TextOf(descriptionEdit_);
    views.itemForIndex = gui::TextOf(indexPictureEdit_);
    views.showPageHeader = pageHeaderBox_->isChecked();
    views.pageHeaderText = gui::TextOf(pageHeaderEdit_);
    views.showPageFooter = pageFooterBox_->isChecked();
    views.pageFooterText = gui::TextOf(pageFooterEdit_);
    views.thumbnailsPerPage = perPageBox_->value();
    views.thumbnailsAcrossPage = acrossBox_->value();
    views.thumbnailWidth = thumbnailWidthBox_->value();
    views.thumbnailsOnly = thumbnailsOnlyBox_->isChecked();
    views.resizeImages = resizeBox_->isChecked();
    views.resizeWidth = gui::TextOf(resizeWidthEdit_);
    views.resizeHeight = gui::TextOf(resizeHeightEdit_);
    // This is -1 when no tag is current, the same value that Load accepts for "none".
    views.highlightedMetaTag = metaTagList_->currentRow();
}

}  // namespace pm::builder
