/*
 * Shows one picture at a time in a modal dialog, decoded at a scale that suits the window. state_
 * holds the position; the buttons and the combo box change it, and ShowPicture then reads the
 * current path, hands it to PictureArea and refreshes the texts and button states. PictureArea
 * keeps the decoded copy, paints it scaled and decodes again after a resize that outgrows it. Open
 * runs the whole life of a viewer: construction, which already decodes the first picture, then
 * exec, then saving the placement.
 */
#include "picture_viewer.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "builder_logic/settings.h"
#include "images/covering_decode.h"
#include "platform/app_paths.h"
#include "platform/error.h"

namespace pm::builder {

namespace {

// The wait cursor for as long as it lives, also when an error leaves early.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy of this
    // object would restore twice.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The picture, scaled to fit the area with its proportions kept, at the top left. It
// keeps the decoded copy and decodes again only when the area outgrows it.
class PictureArea : public QWidget {
public:
    explicit PictureArea(QWidget* parent) : QWidget(parent) {
        setObjectName("imgPicture");
        setAccessibleName(QStringLiteral("Picture"));
        setMinimumSize(32, 32);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // Decodes file at the scale that covers this area (throws when it cannot).
    void ShowJpeg(const std::string& file) {
        file_ = file;
        // Emptied before decoding, so a failure leaves the area blank instead of showing the
        // previous picture under the new file's texts. Refit then does nothing, because it skips a
        // null image.
        image_ = QImage();
        update();
        Decode();
    }
    // For an image with no file to decode from: the empty file_ and the denominator of 1 both keep
    // Refit from decoding.
    void ShowImage(const QImage& image) {
        file_.clear();
        denominator_ = 1;
        image_ = image;
        update();
    }
    int Denominator() const { return denominator_; }
    const QImage& Image() const { return image_; }

    // After a resize: a picture decoded below its full size is decoded again when the area
    // has outgrown it.
    void Refit() {
        if (!file_.empty() && denominator_ > 1 && !image_.isNull()) {
            // Measured against the size of the source, not of the copy. A 4000 by 3000 picture
            // decoded at 4 is 1000 by 750: an area of 800 by 600 is still covered, one of 1200 by
            // 900 is not and leads to a new decode. At a denominator of 1 the copy already has
            // full size.
            const PictureSize shown = FitInto(sourceSize_, {width(), height()});
            if (shown.width > image_.width() || shown.height > image_.height()) {
                try {
                    Decode();
                } catch (const std::exception&) {
                    // The copy at hand stays; the file changed since it was shown.
                }
            }
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        if (image_.isNull()) return;
        const PictureSize shown = FitInto({image_.width(), image_.height()}, {width(), height()});
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, shown.width, shown.height), image_);
    }

private:
    void Decode() {
        // Members change only after DecodeToCover has returned, so when it throws, Refit can go on
        // showing the old copy. The lower bound of 1 keeps a zero width or height out of the
        // request.
        DecodedForScreen decoded = DecodeToCover(file_, {std::max(1, width()), std::max(1, height())});
        sourceSize_ = decoded.sourceSize;
        denominator_ = decoded.denominator;
        RgbPicture& p = decoded.picture;
        image_ = QImage(p.width, p.height, QImage::Format_RGB888);
        // Copied line by line because QImage pads its lines to a multiple of 4 bytes, while the
        // decoded pixels are packed at 3 bytes each: a width of 101 takes 303 bytes in the source
        // and 304 in the image.
        for (int y = 0; y < p.height; ++y)
            std::copy_n(p.pixels.data() + static_cast<std::size_t>(y) * p.width * 3,
                        static_cast<std::size_t>(p.width) * 3, image_.scanLine(y));
        update();
    }

    std::string file_;
    QImage image_;
    PictureSize sourceSize_;
    int denominator_ = 1;
};

PictureViewer::PictureViewer(std::vector<std::string> pictures, std::vector<std::string> captions, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      state_(std::move(pictures), std::move(captions)) {
    setObjectName("frmPictureViewer");
    previous_ = new QPushButton(tr("&Previous"), this);
    previous_->setObjectName("btnPrevious");
    next_ = new QPushButton(tr("&Next"), this);
    next_->setObjectName("btnNext");
    // Otherwise Enter in the dialog could press one of these buttons.
    for (QPushButton* b : {previous_, next_}) b->setAutoDefault(false);
    pictureList_ = new QComboBox(this);
    pictureList_->setObjectName("cbPictures");
    pictureList_->setAccessibleName(tr("Pictures"));
    // Keeps long paths from widening the window.
    pictureList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The items keep the order of state_, so OnChosen can pass the index straight to Choose.
    for (const std::string& path : state_.Pictures()) pictureList_->addItem(Q(path));
    auto* bar = new QHBoxLayout;
    bar->addWidget(previous_);
    bar->addWidget(next_);
    bar->addWidget(pictureList_, 1);

    auto* sizeCaption = new QLabel(tr("File Size:"), this);
    sizeText_ = new QLabel(this);
    sizeText_->setObjectName("lFileSize");
    sizeCaption->setBuddy(sizeText_);
    sizeText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* dateCaption = new QLabel(tr("File Date:"), this);
    dateText_ = new QLabel(this);
    dateText_->setObjectName("lFileDate");
    dateCaption->setBuddy(dateText_);
    dateText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* facts = new QHBoxLayout;
    facts->addWidget(sizeCaption);
    facts->addWidget(sizeText_);
    facts->addSpacing(24);
    facts->addWidget(dateCaption);
    facts->addWidget(dateText_);
    facts->addStretch();

    // What the picture itself says, under what the file says.
    auto* captionCaption = new QLabel(tr("Caption:"), this);
    captionText_ = new QLabel(this);
    captionText_->setObjectName("lCaption");
    captionText_->setAccessibleName(tr("Caption"));
    // A caption holding markup is shown as it was written instead of being rendered.
    captionText_->setTextFormat(Qt::PlainText);
    captionText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Keeps a long caption from setting the minimum width of the window.
    captionText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* dateTakenCaption = new QLabel(tr("Date Taken:"), this);
    dateTakenText_ = new QLabel(this);
    dateTakenText_->setObjectName("lDateTaken");
    dateTakenText_->setAccessibleName(tr("Date Taken"));
    dateTakenText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* said = new QHBoxLayout;
    said->addWidget(dateTakenCaption);
    said->addWidget(dateTakenText_);
    said->addSpacing(24);
    said->addWidget(captionCaption);
    said->addWidget(captionText_, 1);

    area_ = new PictureArea(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(facts);
    layout->addLayout(said);
    layout->addWidget(area_, 1);

    const WindowPlacement placement = LoadPicViewPlacement();
    setGeometry(placement.left, placement.top, placement.width, placement.height);
    // The layout sizes the picture area before the first picture is decoded for it.
    layout->activate();

    connect(previous_, &QPushButton::clicked, this, &PictureViewer::OnPrevious);
    connect(next_, &QPushButton::clicked, this, &PictureViewer::OnNext);
    // activated fires for a choice by the user and not for setCurrentIndex, so the preselection
    // below does not show the picture a second time.
    connect(pictureList_, &QComboBox::activated, this, &PictureViewer::OnChosen);
    setTabOrder(previous_, next_);
    setTabOrder(next_, pictureList_);

    pictureList_->setCurrentIndex(0);
    ShowPicture();
    pictureList_->setFocus();
}

int PictureViewer::DecodeDenominator() const { return area_->Denominator(); }

void PictureViewer::ShowPicture() {
    WaitCursor wait;
    const std::string& file = state_.Current();
    const PictureFileFacts facts = ReadPictureFileFacts(file);
    // Held back until the end, so that the texts, the buttons and the title describe the new
    // picture even when it cannot be decoded.
    std::exception_ptr failed;
    if (facts.exists) {
        try {
            area_->ShowJpeg(file);
        } catch (...) {
            failed = std::current_exception();
        }
    } else {
        // A file that is gone counts as no error. If the bitmap cannot be loaded either, the image
        // is null and the area stays blank.
        area_->ShowImage(QImage(Q((AppDir() / "data" / "bignoimage.bmp").string())));
    }
    sizeText_->setText(Q(facts.sizeText));
    dateText_->setText(Q(facts.dateText));
    dateTakenText_->setText(Q(facts.dateTakenText));
    captionText_->setText(Q(state_.CurrentCaption()));
    previous_->setEnabled(state_.CanGoBack());
    next_->setEnabled(state_.CanGoForward());
    setWindowTitle(Q(state_.Caption()));
    if (failed) std::rethrow_exception(failed);
}

void PictureViewer::OnPrevious() {
    // The position moves before the focus test, because CanGoBack has to answer for the picture
    // about to be shown.
    state_.Previous();
    // The button about to go off hands the focus on rather than dropping it.
    if (!state_.CanGoBack()) next_->setFocus();
    ShowPicture();
}

void PictureViewer::OnNext() {
    state_.Next();
    if (!state_.CanGoForward()) previous_->setFocus();
    ShowPicture();
}

void PictureViewer::OnChosen(int index) {
    state_.Choose(index);
    ShowPicture();
}

void PictureViewer::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    area_->Refit();
}

void PictureViewer::Open(const std::vector<std::string>& pictures, const std::vector<std::string>& captions,
                         QWidget* parent) {
    // If the constructor throws, neither exec nor the saving below is reached.
    PictureViewer viewer(pictures, captions, parent);
    viewer.exec();
    // Leaves out the window frame, as setGeometry in the constructor does, so the window does not
    // creep by the frame's size from one opening to the next. Closing only hides the dialog, so it
    // can still be asked here.
    const QRect frame = viewer.geometry();
    try {
        SavePicViewPlacement(
            {.top = frame.top(), .left = frame.left(), .width = frame.width(), .height = frame.height()});
    } catch (const std::exception&) {
        // The preferences file is written when the program closes; a placement that cannot
        // be kept now is not worth a message.
    }
}

}  // namespace pm::builder
