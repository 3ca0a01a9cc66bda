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

namespace pm::builder {

namespace {

constexpr int kPageCount = 5;
constexpr int kLocationPage = 3;

QLabel* WrappedText(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The wizard's texts: lines joined by blanks where they run on, by line ends where a
// paragraph ends.
const char* kIntroduction =
    "What does this wizard do?\n\n"
    "The Build Local Copy Wizard allows you to create an album directly to your computer's hard disk (or other "
    "storage medium). The album will not be copied to the internet nor will any of the album settings get "
    "modified.\n\n"
    "This album can then be loaded in to an editor such as DreamWeaver or Frontpage and altered as much as you "
    "like.\n\n"
    "This wizard will allow you to customise the building process.";
const char* kLocationNote =
    "The location you choose will contain all of the images and pages necessary for this album. If the directory "
    "does not exist Pelmora will create it for you.";
const char* kLastPage =
    "If you are happy with your selection then press the \"Build\" button below to generate a locally stored "
    "version of your Album.\n\n"
    "Use the \"Back\" button below to review your selections.";

}  // namespace

BuildLocalWizard::BuildLocalWizard(const LocalBuildRequest& request, std::function<std::string()> chooseFolder,
                                   QWidget* parent)
    : QDialog(parent), chooseFolder_(std::move(chooseFolder)) {
    setObjectName("frmBuildLocalWizard");
    setWindowTitle(tr("Build local copy wizard"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    pages = new QStackedWidget(this);
    // 0: what the wizard does
    auto* intro = new QWidget;
    auto* introText = WrappedText(intro, tr(kIntroduction));
    introText->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    (new QVBoxLayout(intro))->addWidget(introText);
    pages->addWidget(intro);
    // 1: the index page
    auto* index = new QWidget;
    cbBuildIndex = new QCheckBox(tr("Build Index Page"), index);
    cbBuildIndex->setChecked(true);
    auto* indexLayout = new QVBoxLayout(index);
    indexLayout->addWidget(cbBuildIndex);
    indexLayout->addStretch();
    pages->addWidget(index);
    // 2: the sections
    auto* sections = new QWidget;
    auto* sectionsText = WrappedText(sections, tr("When generating the index, include only the selected sections..."));
    clbSections = new QListWidget(sections);
    clbSections->setObjectName("clbSections");
    sectionsText->setBuddy(clbSections);
    clbSections->setAccessibleName(tr("Sections"));
    for (const std::string& name : request.sectionNames) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), clbSections);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    bSelectAll = new QPushButton(tr("Select All"), sections);
    connect(bSelectAll, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < clbSections->count(); ++i) clbSections->item(i)->setCheckState(Qt::Checked);
    });
    auto* sectionsLayout = new QVBoxLayout(sections);
    sectionsLayout->addWidget(sectionsText);
    sectionsLayout->addWidget(clbSections, 1);
    sectionsLayout->addWidget(bSelectAll, 0, Qt::AlignLeft);
    pages->addWidget(sections);
    // 3: the location
    auto* location = new QWidget;
    auto* locationLabel = new QLabel(tr("Location to save album pages and images"), location);
    eLocation = new QLineEdit(location);
    eLocation->setObjectName("eLocation");
    locationLabel->setBuddy(eLocation);
    eLocation->setAccessibleName(locationLabel->text());
    bBrowse = new QPushButton(tr("Browse..."), location);
    connect(eLocation, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(eLocation, &QLineEdit::editingFinished, this, [this] { LocationExit(); });
    connect(bBrowse, &QPushButton::clicked, this, [this] {
        const std::string folder = chooseFolder_ ? chooseFolder_() : std::string();
        if (!folder.empty()) eLocation->setText(QString::fromStdString(folder));
        LocationExit();
    });
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(eLocation, 1);
    locationRow->addWidget(bBrowse);
    auto* locationLayout = new QVBoxLayout(location);
    locationLayout->addWidget(locationLabel);
    locationLayout->addLayout(locationRow);
    locationLayout->addWidget(WrappedText(location, tr(kLocationNote)));
    locationLayout->addStretch();
    pages->addWidget(location);
    // 4: build
    auto* last = new QWidget;
    bBuild = new QPushButton(tr("Build"), last);
    bBuild->setObjectName("bBuild");
    connect(bBuild, &QPushButton::clicked, this, [this] { done(kBuild); });
    auto* lastLayout = new QVBoxLayout(last);
    lastLayout->addWidget(WrappedText(last, tr(kLastPage)));
    lastLayout->addWidget(bBuild, 0, Qt::AlignLeft);
    lastLayout->addStretch();
    pages->addWidget(last);

    auto* picture = new QLabel(this);
    const QPixmap logo = QIcon(":/pelmora/logo.svg").pixmap(96, 96);
    if (!logo.isNull()) picture->setPixmap(logo);
    picture->setAlignment(Qt::AlignTop);

    bBack = new QPushButton(tr("<< Back"), this);
    bNext = new QPushButton(tr("Next >>"), this);
    bCancel = new QPushButton(tr("Cancel"), this);
    connect(bBack, &QPushButton::clicked, this, [this] { ShowPage(Page() - 1); });
    connect(bNext, &QPushButton::clicked, this, [this] {
        if (Page() == kLocationPage) LocationExit();
        ShowPage(Page() + 1);
    });
    connect(bCancel, &QPushButton::clicked, this, [this] { done(kCancelled); });

    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    body->addWidget(pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bBack);
    buttons->addWidget(bNext);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(520, 340);
    ShowPage(0);
}

int BuildLocalWizard::Page() const { return pages->currentIndex(); }

void BuildLocalWizard::ShowPage(int page) {
    if (page < 0 || page >= kPageCount) return;
    pages->setCurrentIndex(page);
    UpdateButtons();
}

void BuildLocalWizard::UpdateButtons() {
    const int page = Page();
    bBack->setEnabled(page >= 1);
    bNext->setEnabled(page <= 2 || (page == kLocationPage && !eLocation->text().isEmpty()));
}

void BuildLocalWizard::LocationExit() {
    const QString text = eLocation->text();
    if (!text.isEmpty() && !text.endsWith('/')) eLocation->setText(text + '/');
}

void BuildLocalWizard::FillRequest(LocalBuildRequest& request) const {
    request.buildFlags.clear();
    for (int i = 0; i < clbSections->count(); ++i)
        request.buildFlags.emplace_back(clbSections->item(i)->checkState() == Qt::Checked ? "1" : "0");
    request.location = eLocation->text().toStdString();
    request.buildIndex = cbBuildIndex->isChecked();
}

int BuildLocalWizard::Run(QWidget* parent, LocalBuildRequest& request, std::function<std::string()> chooseFolder) {
    BuildLocalWizard wizard(request, std::move(chooseFolder), parent);
    if (wizard.exec() != kBuild) return kCancelled;
    wizard.FillRequest(request);
    return kBuild;
}

}  // namespace pm::builder
