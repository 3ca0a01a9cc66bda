/*
 * Sets up the five pages of a modal dialog, lets the user step through them, and turns the state
 * of the widgets into a LocalBuildRequest. Run is the usual way through: it constructs the dialog
 * from the request's section names, executes it, and has FillRequest copy the choices back only
 * when the result is kBuild. Until then the widgets alone hold the choices. Back and Next go
 * through ShowPage, and both a page change and an edit of the location end in UpdateButtons, which
 * decides which of the two buttons can be pressed. Nothing is built here.
 */
#include "build_local_wizard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "gui/window_pictures.h"

namespace pm::builder {

namespace {

// Must equal the number of pages the constructor adds to pages_; ShowPage accepts 0 to kPageCount
// - 1.
constexpr int kPageCount = 5;
// The position of the location page in pages_, which follows from the order of the addWidget
// calls. A page inserted before it shifts this number and the literal 2 in UpdateButtons.
constexpr int kLocationPage = 3;

QLabel* WrappedText(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The wizard's texts: lines joined by blanks where they run on, by line ends where a
// paragraph ends.
const char* const kIntroduction =
    "What does this wizard do?\n\n"
    "The Build Local Copy Wizard allows you to create an album directly to your computer's hard disk (or other "
    "storage medium). The album will not be copied to the internet nor will any of the album settings get "
    "modified.\n\n"
    "This album can then be loaded in to an editor such as DreamWeaver or Frontpage and altered as much as you "
    "like.\n\n"
    "This wizard will allow you to customise the building process.";
const char* const kLocationNote =
    "The location you choose will contain all of the images and pages necessary for this album. If the directory "
    "does not exist Pelmora will create it for you.";
const char* const kLastPage =
    "If you are happy with your selection then press the \"Build\" button below to generate a locally stored "
    "version of your Album.\n\n"
    "Use the \"Back\" button below to review your selections.";

}  // namespace

// Only request.sectionNames is read, and no reference to request is kept. Whatever location,
// buildFlags or buildIndex it holds is not shown: the wizard starts with every box ticked and an
// empty location.
BuildLocalWizard::BuildLocalWizard(const LocalBuildRequest& request, std::function<std::string()> chooseFolder,
                                   QWidget* parent)
    : QDialog(parent), chooseFolder_(std::move(chooseFolder)) {
    setObjectName("frmBuildLocalWizard");
    setWindowTitle(tr("Build local copy wizard"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    pages_ = new QStackedWidget(this);
    // 0: what the wizard does
    auto* intro = new QWidget;
    auto* introText = WrappedText(intro, tr(kIntroduction));
    introText->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    (new QVBoxLayout(intro))->addWidget(introText);
    pages_->addWidget(intro);
    // 1: the index page
    auto* index = new QWidget;
    buildIndexBox_ = new QCheckBox(tr("Build Index Page"), index);
    buildIndexBox_->setObjectName("cbBuildIndex");
    buildIndexBox_->setChecked(true);
    auto* indexLayout = new QVBoxLayout(index);
    indexLayout->addWidget(buildIndexBox_);
    indexLayout->addStretch();
    pages_->addWidget(index);
    // 2: the sections
    auto* sections = new QWidget;
    auto* sectionsText = WrappedText(sections, tr("When generating the index, include only the selected sections..."));
    sectionList_ = new QListWidget(sections);
    sectionList_->setObjectName("clbSections");
    sectionsText->setBuddy(sectionList_);
    sectionList_->setAccessibleName(tr("Sections"));
    // Row i of the list is section i of the request. FillRequest relies on this when it writes the
    // flags by row, so the list must not be sorted or filtered.
    for (const std::string& name : request.sectionNames) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), sectionList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so the flag alone would
        // not show one.
        item->setCheckState(Qt::Checked);
    }
    selectAllButton_ = new QPushButton(tr("Select All"), sections);
    selectAllButton_->setObjectName("bSelectAll");
    connect(selectAllButton_, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < sectionList_->count(); ++i) sectionList_->item(i)->setCheckState(Qt::Checked);
    });
    auto* sectionsLayout = new QVBoxLayout(sections);
    sectionsLayout->addWidget(sectionsText);
    sectionsLayout->addWidget(sectionList_, 1);
    sectionsLayout->addWidget(selectAllButton_, 0, Qt::AlignLeft);
    pages_->addWidget(sections);
    // 3: the location
    auto* location = new QWidget;
    auto* locationLabel = new QLabel(tr("Location to save album pages and images"), location);
    locationEdit_ = new QLineEdit(location);
    locationEdit_->setObjectName("eLocation");
    locationLabel->setBuddy(locationEdit_);
    locationEdit_->setAccessibleName(locationLabel->text());
    browseButton_ = new QPushButton(tr("Browse..."), location);
    browseButton_->setObjectName("bBrowse");
    // textChanged also fires for setText, so a folder picked with "Browse..." enables Next just as
    // typing does.
    connect(locationEdit_, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    // Runs when Enter is pressed or the line loses focus, not at each key, so the slash does not
    // get in the way of typing.
    connect(locationEdit_, &QLineEdit::editingFinished, this, [this] { EndLocationWithSlash(); });
    connect(browseButton_, &QPushButton::clicked, this, [this] {
        const std::string folder = chooseFolder_ ? chooseFolder_() : std::string();
        // An empty answer means the user cancelled, and the text already in the line stays.
        if (!folder.empty()) locationEdit_->setText(QString::fromStdString(folder));
        EndLocationWithSlash();
    });
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(locationEdit_, 1);
    locationRow->addWidget(browseButton_);
    auto* locationLayout = new QVBoxLayout(location);
    locationLayout->addWidget(locationLabel);
    locationLayout->addLayout(locationRow);
    locationLayout->addWidget(WrappedText(location, tr(kLocationNote)));
    locationLayout->addStretch();
    pages_->addWidget(location);
    // 4: build
    auto* last = new QWidget;
    buildButton_ = new QPushButton(tr("Build"), last);
    buildButton_->setObjectName("bBuild");
    // Closes the dialog with kBuild as the result of exec, which Run checks before it reads the
    // widgets.
    connect(buildButton_, &QPushButton::clicked, this, [this] { done(kBuild); });
    auto* lastLayout = new QVBoxLayout(last);
    lastLayout->addWidget(WrappedText(last, tr(kLastPage)));
    lastLayout->addWidget(buildButton_, 0, Qt::AlignLeft);
    lastLayout->addStretch();
    pages_->addWidget(last);

    auto* picture = new QLabel(this);
    const QPixmap logo = gui::WindowPicture("logo").pixmap(96, 96);
    // A picture that cannot be found gives a null pixmap; the label then stays empty and the
    // wizard still works.
    if (!logo.isNull()) picture->setPixmap(logo);
    picture->setAlignment(Qt::AlignTop);

    backButton_ = new QPushButton(tr("<< Back"), this);
    nextButton_ = new QPushButton(tr("Next >>"), this);
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    backButton_->setObjectName("bBack");
    nextButton_->setObjectName("bNext");
    cancelButton_->setObjectName("bCancel");
    connect(backButton_, &QPushButton::clicked, this, [this] { ShowPage(Page() - 1); });
    connect(nextButton_, &QPushButton::clicked, this, [this] {
        // Clicking a button does not take the focus from the line on every platform, so
        // editingFinished may not have run yet. Adding the slash here makes sure it is there
        // before the page is left.
        if (Page() == kLocationPage) EndLocationWithSlash();
        ShowPage(Page() + 1);
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { done(kCancelled); });

    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    body->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(backButton_);
    buttons->addWidget(nextButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(520, 340);
    // The stack already stands at page 0; the call is needed for UpdateButtons, which sets the
    // first state of Back and Next. It has to come after both buttons and locationEdit_ exist.
    ShowPage(0);
}

int BuildLocalWizard::Page() const { return pages_->currentIndex(); }

// A page out of range is ignored, so the buttons' handlers can pass Page() - 1 or Page() + 1
// unchecked. The location is not checked here: what holds the user on page 3 without one is the
// disabled Next button.
void BuildLocalWizard::ShowPage(int page) {
    if (page < 0 || page >= kPageCount) return;
    pages_->setCurrentIndex(page);
    UpdateButtons();
}

void BuildLocalWizard::UpdateButtons() {
    const int page = Page();
    backButton_->setEnabled(page >= 1);
    // Pages 0 to 2 can always be left forwards. Page 3 needs a location: with "" Next is off, with
    // "/a" it is on. Page 4 meets neither condition, so Next is off on the last page.
    nextButton_->setEnabled(page <= 2 || (page == kLocationPage && !locationEdit_->text().isEmpty()));
}

// Turns "/home/album" into "/home/album/" and leaves "/home/album/" alone. An empty line stays
// empty, since a lone "/" would name the root folder and enable Next. The setText call triggers
// textChanged but not editingFinished, so this does not call itself again.
void BuildLocalWizard::EndLocationWithSlash() {
    const QString text = locationEdit_->text();
    if (!text.isEmpty() && !text.endsWith('/')) locationEdit_->setText(text + '/');
}

void BuildLocalWizard::FillRequest(LocalBuildRequest& request) const {
    // Old flags are dropped first, so there is one flag per section however often this is called.
    // Three sections with the second unticked give true, false, true.
    request.buildFlags.clear();
    for (int i = 0; i < sectionList_->count(); ++i)
        request.buildFlags.push_back(sectionList_->item(i)->checkState() == Qt::Checked);
    request.location = locationEdit_->text().toStdString();
    request.buildIndex = buildIndexBox_->isChecked();
}

int BuildLocalWizard::Run(QWidget* parent, LocalBuildRequest& request, std::function<std::string()> chooseFolder) {
    BuildLocalWizard wizard(request, std::move(chooseFolder), parent);
    // Escape or the window's close button ends exec with QDialog::Rejected, which is 0 and neither
    // of the two constants. Comparing with kBuild alone turns that into kCancelled too and leaves
    // request untouched.
    if (wizard.exec() != kBuild) return kCancelled;
    wizard.FillRequest(request);
    return kBuild;
}

}  // namespace pm::builder
