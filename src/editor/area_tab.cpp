/*
 * Builds one area's form and keeps it in step with an AreaEditingValues that it holds by
 * reference, so those values and the dialogs must outlive the tab. Edits flow from a control's
 * signal into the values; Show carries them the other way, and nothing is filled in until it is
 * called. Colours and pictures come through EditorDialogs, and a cancelled dialog changes nothing.
 * The preview is decoded from the file at the stored path, and only that path is kept in the
 * values.
 */
#include "area_tab.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "colour_swatch.h"
#include "editor_dialogs.h"
#include "editor_pictures.h"
#include "font_size_box.h"
#include "platform/error.h"

namespace pm::editor {

namespace {

// Both the fixed size of the preview label and the bound a picture is scaled to, up or down: 4000
// x 3000 becomes 217 x 162.
constexpr QSize kPictureBoxSize{217, 185};

// The result is opaque, as QColor's three-number constructor sets full alpha.
QColor ToQColor(ColourValue colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A control with its caption on the left; the control is named "<area> <name>" for
// assistive technology, so "Colour" under "Font" on tab "Top" reads "Top Font Colour". A
// control that shows a value (a label) is read by that value and described so instead.
void AddRow(QGridLayout* grid, const QString& caption, QWidget* control, const QString& accessibleName) {
    // Rows are appended, so the order of the calls is the order on screen: with the "Font" heading
    // in row 0, Size, Colour and Highlight Colour take rows 1 to 3 and the next heading row 4.
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, control->parentWidget());
    label->setBuddy(control);
    if (qobject_cast<QLabel*>(control))
        control->setAccessibleDescription(accessibleName);
    else
        control->setAccessibleName(accessibleName);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1, Qt::AlignLeft);
}

// Gives the picture scaled to fit the preview, or a null pixmap when it can't be read; the reason
// goes to problem, which may be null.
QPixmap ReadPicture(const QString& path, QString* problem) {
    QImageReader reader(path);
    // Must be set before read: it applies the orientation stored in the file, so a photo taken
    // sideways is shown upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (problem) *problem = reader.errorString();
        return {};
    }
    return QPixmap::fromImage(image.scaled(kPictureBoxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

AreaTab::AreaTab(const AreaControlNames& names, AreaEditingValues& values, EditorDialogs& dialogs,
                 QString pictureFolder, QWidget* parent)
    : QWidget(parent), values_(values), dialogs_(dialogs), pictureFolder_(std::move(pictureFolder)) {
    const QString& area = names.area;
    const QString& prefix = names.prefix;

    // Qt's default Tab order is the order of creation, so the controls are made in the order they
    // appear, from the size down to the Clear button.
    fontSize_ = new FontSizeBox(this);
    fontSize_->setObjectName(QStringLiteral("se%1FontSize").arg(prefix));
    fontColour_ = new ColourSwatch(this);
    fontColour_->setObjectName(QStringLiteral("se%1FontColour").arg(prefix));
    highlight_ = new ColourSwatch(this);
    highlight_->setObjectName(QStringLiteral("se%1FontHighlight").arg(prefix));
    background_ = new ColourSwatch(this);
    background_->setObjectName(QStringLiteral("se%1BkgdColour").arg(prefix));
    imageLabel_ = new QLabel(QString::fromUtf8(kNoImageText.data(), static_cast<int>(kNoImageText.size())), this);
    imageLabel_->setObjectName(QStringLiteral("l%1BkgdImage").arg(prefix));
    imageLabel_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Has to follow setTextInteractionFlags, which sets the policy to click focus for selectable
    // text; without this line Tab would pass the label by.
    imageLabel_->setFocusPolicy(Qt::TabFocus);
    // An explicit minimum replaces the one the text asks for, so a long file name can't force the
    // tab wider.
    imageLabel_->setMinimumWidth(1);

    auto* choose = new QToolButton(this);
    choose->setObjectName(names.chooseName);
    choose->setIcon(EditorIcon(EditorPictureRole::ChooseImage));
    choose->setText(QStringLiteral("Choose..."));
    choose->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    choose->setAccessibleName(QStringLiteral("%1 Choose Image").arg(area));
    choose->setToolTip(QStringLiteral("choose a background picture"));
    choose->setStatusTip(choose->toolTip());
    // A tool button takes focus only from Tab by default; this lets a click give it focus too.
    choose->setFocusPolicy(Qt::StrongFocus);
    auto* clear = new QToolButton(this);
    clear->setObjectName(names.clearName);
    clear->setIcon(EditorIcon(EditorPictureRole::ClearImage));
    clear->setText(QStringLiteral("Clear"));
    clear->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    clear->setAccessibleName(QStringLiteral("%1 Clear Image").arg(area));
    clear->setToolTip(QStringLiteral("remove the background picture"));
    clear->setStatusTip(clear->toolTip());
    clear->setFocusPolicy(Qt::StrongFocus);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("i%1Graphic").arg(prefix));
    picture_->setAccessibleName(QStringLiteral("%1 Picture").arg(area));
    picture_->setFixedSize(kPictureBoxSize);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::StyledPanel);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(8);
    grid->addWidget(Heading(QStringLiteral("Font"), this), 0, 0, 1, 2);
    AddRow(grid, QStringLiteral("Size"), fontSize_, area + QStringLiteral(" Font Size"));
    AddRow(grid, QStringLiteral("Colour"), fontColour_, area + QStringLiteral(" Font Colour"));
    AddRow(grid, QStringLiteral("Highlight Colour"), highlight_, area + QStringLiteral(" Highlight Colour"));
    grid->addWidget(Heading(QStringLiteral("Background"), this), grid->rowCount(), 0, 1, 2);
    AddRow(grid, QStringLiteral("Colour"), background_, area + QStringLiteral(" Background Colour"));
    AddRow(grid, QStringLiteral("Image"), imageLabel_, area + QStringLiteral(" Background Image"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(choose);
    buttons->addWidget(clear);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 6, 4, 4);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addStretch();

    // With the tab as context object, these connections end when it is destroyed.
    connect(fontSize_, &QSpinBox::valueChanged, this, [this](int size) { values_.fontSize = size; });
    connect(fontColour_, &ColourSwatch::chooseRequested, this,
            [this] { ChooseColour(fontColour_, &AreaEditingValues::fontColour); });
    connect(highlight_, &ColourSwatch::chooseRequested, this,
            [this] { ChooseColour(highlight_, &AreaEditingValues::highlightColour); });
    connect(background_, &ColourSwatch::chooseRequested, this,
            [this] { ChooseColour(background_, &AreaEditingValues::backgroundColour); });
    connect(choose, &QToolButton::clicked, this, &AreaTab::ChoosePicture);
    connect(clear, &QToolButton::clicked, this, &AreaTab::ClearPicture);
}

void AreaTab::Show() {
    {
        // setValue would otherwise emit valueChanged and write back into the values: a stored size
        // outside the box's range would be replaced by the clamped one merely by being shown.
        const QSignalBlocker blocker(fontSize_);
        fontSize_->setValue(values_.fontSize);
    }
    fontColour_->SetColour(ToQColor(values_.fontColour));
    highlight_->SetColour(ToQColor(values_.highlightColour));
    background_->SetColour(ToQColor(values_.backgroundColour));
    ShowPicture();
}

// Parsing the text emits valueChanged if the number differs, and the constructor's connection then
// stores it.
void AreaTab::CommitTypedValues() { fontSize_->interpretText(); }

// One method serves the three swatches: field picks which colour of the values is written.
void AreaTab::ChooseColour(ColourSwatch* swatch, ColourValue AreaEditingValues::*field) {
    const auto colour = dialogs_.ChooseColour(this);
    if (!colour) return;
    values_.*field = RgbColour(colour->red(), colour->green(), colour->blue());
    // Shows the colour as stored, not as the dialog gave it, so any transparency lost on the way
    // isn't displayed.
    swatch->SetColour(ToQColor(values_.*field));
}

void AreaTab::ChoosePicture() {
    const auto path = dialogs_.ChoosePicture(this, pictureFolder_);
    if (!path) return;
    QString problem;
    const QPixmap picture = ReadPicture(*path, &problem);
    // Checked before anything is stored, so after a failed read the former path, name and preview
    // all stay.
    if (picture.isNull())
        throw Error("The picture " + path->toStdString() + " cannot be read: " + problem.toStdString() + ".");
    values_.picturePath = path->toStdString();
    ShowPictureName();
    // Uses the pixmap already read; ShowPicture would decode the file a second time.
    picture_->setPixmap(picture);
}

// Empties the path only; the picture file itself is not touched.
void AreaTab::ClearPicture() {
    values_.picturePath.clear();
    ShowPicture();
}

void AreaTab::ShowPictureName() {
    imageLabel_->setText(QString::fromStdString(PictureLabelText(values_.picturePath)));
    imageLabel_->setToolTip(QString::fromStdString(values_.picturePath));
}

// Reads the file afresh on each call. A failure is silent here, unlike in ChoosePicture, since the
// user may only have loaded a theme whose picture has gone.
void AreaTab::ShowPicture() {
    ShowPictureName();
    if (values_.picturePath.empty()) {
        picture_->clear();
        return;
    }
    const QPixmap picture = ReadPicture(QString::fromStdString(values_.picturePath), nullptr);
    // Clearing keeps the picture shown before from standing beside another file's name.
    if (picture.isNull())
        picture_->clear();
    else
        picture_->setPixmap(picture);
}

}  // namespace pm::editor
