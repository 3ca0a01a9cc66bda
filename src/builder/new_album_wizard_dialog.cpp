/*
 * Runs a modal wizard of five pages and hands back what was entered as WizardAnswers. One set of
 * widgets serves all sections in turn: the section on show lives in the fields of pages 3 to 5 and
 * in pictures_, while the earlier ones wait in collected_. The slots report each step to
 * navigation_, then call ShowPage or Refresh to bring the pages and buttons in line with it.
 * Answers joins collected_ with the section on show, and it feeds the button states, the section
 * name check and the final result alike.
 */
#include "new_album_wizard_dialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "gui/browser_view.h"

namespace pm::builder {

namespace {

QLabel* Text(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The mark is removed from a copy, since remove changes the string in place: "&Finish" keeps
    // its shortcut on the button, while its accessible name is "Finish".
    button->setAccessibleName(QString(caption).remove('&'));
    return button;
}

}  // namespace

// The pages are added in the order of their numbers, since ShowPage takes page n from index n - 1
// of the stack. services_ must be filled before the pages are made: MakeThemePage reads the theme
// names and may ask for a preview at once.
NewAlbumWizardDialog::NewAlbumWizardDialog(Services services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setObjectName("frmNewAlbumWizard");
    setWindowTitle(tr("New Album Wizard"));
    counter_ = new QLabel(this);
    counter_->setObjectName("lPageCounter");
    counter_->setAccessibleDescription(tr("Page counter"));
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("pcWizard");
    pages_->addWidget(MakeNamePage());
    pages_->addWidget(MakeSectionsPage());
    pages_->addWidget(MakeSectionNamePage());
    pages_->addWidget(MakePicturesPage());
    pages_->addWidget(MakeThemePage());

    back_ = Button(this, tr("<< Back"), "btnBack");
    next_ = Button(this, tr("Next >>"), "btnNext");
    anotherSection_ = Button(this, tr("Add another section"), "btnAddSection");
    finish_ = Button(this, tr("&Finish"), "btnFinish");
    close_ = Button(this, tr("&Close"), "btnClose");
    connect(back_, &QPushButton::clicked, this, &NewAlbumWizardDialog::OnBack);
    connect(next_, &QPushButton::clicked, this, &NewAlbumWizardDialog::OnNext);
    connect(anotherSection_, &QPushButton::clicked, this, &NewAlbumWizardDialog::OnAnotherSection);
    // Wired straight to accept, with no check in between: what holds an early finish back is
    // Refresh, which keeps the button off until CanFinish agrees.
    connect(finish_, &QPushButton::clicked, this, &QDialog::accept);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addStretch();
    buttons->addWidget(anotherSection_);
    buttons->addWidget(finish_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counter_);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    resize(620, 460);
    // Has to follow the making of the pages and buttons: Refresh reads the input fields through
    // Answers and switches the buttons, and those pointers are unset until then.
    ShowPage();
    albumName_->setFocus();
}

QWidget* NewAlbumWizardDialog::MakeNamePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Text(page, tr("This wizard will let you quickly create a photo album.")));
    auto* prompt = Text(page, tr("Please give your album a name."));
    albumName_ = new QLineEdit(page);
    albumName_->setObjectName("eAlbumName");
    prompt->setBuddy(albumName_);
    layout->addWidget(prompt);
    layout->addWidget(albumName_);
    layout->addStretch();
    connect(albumName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        navigation_.NameTyped(!text.isEmpty());
        Refresh();
    });
    return page;
}

QWidget* NewAlbumWizardDialog::MakeSectionsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Text(page, tr("Pelmora allows you to create attractive online photo albums in no time at all.")));
    layout->addWidget(Text(page, tr("Each photo album comprises 'sections', each album must have at least one "
                                    "section, but can contain as many as you like. Each section has its own theme "
                                    "and settings. Each section is opened from the main album index page.")));
    layout->addWidget(Text(page, tr("Please choose how many sections you would like to create for this album.")));
    oneSection_ = new QRadioButton(tr("1 section"), page);
    oneSection_->setObjectName("rbOneSection");
    oneSection_->setChecked(true);
    moreSections_ = new QRadioButton(tr("2 or more sections"), page);
    moreSections_->setObjectName("rbMoreSections");
    // One connection is enough. The two radio buttons share a parent and so exclude each other,
    // which means that a switch in either direction toggles this one.
    connect(moreSections_, &QRadioButton::toggled, this, &NewAlbumWizardDialog::Refresh);
    layout->addWidget(oneSection_);
    layout->addWidget(moreSections_);
    layout->addStretch();
    return page;
}

QWidget* NewAlbumWizardDialog::MakeSectionNamePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    sectionsSoFar_ = Text(page, QString());
    sectionsSoFar_->setObjectName("lSectionsSoFar");
    sectionsSoFar_->hide();
    auto* prompt = Text(page, tr("Please give this section a name"));
    sectionName_ = new QLineEdit(page);
    sectionName_->setObjectName("eSectionName");
    // The names the new-section dialog accepts: they become folder names on the site.
    sectionName_->setMaxLength(24);
    // A character outside the set is dropped as it is typed, so typing "my trip" leaves "mytrip".
    sectionName_->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]{0,24}"), sectionName_));
    prompt->setBuddy(sectionName_);
    nameRefused_ = Text(page, QString());
    nameRefused_->setObjectName("lNameRefused");
    nameRefused_->setStyleSheet(QStringLiteral("color: #990000;"));
    nameRefused_->hide();
    layout->addWidget(sectionsSoFar_);
    layout->addWidget(prompt);
    layout->addWidget(sectionName_);
    layout->addWidget(Text(page, tr("NB: Only the letters A-Z and the numbers 1 to 9 are permitted")));
    layout->addWidget(nameRefused_);
    layout->addStretch();
    connect(sectionName_, &QLineEdit::textEdited, this, &NewAlbumWizardDialog::SectionNameTyped);
    return page;
}

QWidget* NewAlbumWizardDialog::MakePicturesPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* prompt = Text(page, tr("Please select the images that you wish to be part of this section"));
    auto* folder = Button(page, tr("Select a whole folder"), "btnSelectFolder");
    auto* files = Button(page, tr("Select individual files"), "btnSelectFiles");
    auto* clear = Button(page, tr("Clear list"), "btnClearList");
    pictureList_ = new QListWidget(page);
    pictureList_->setObjectName("lbImages");
    pictureList_->setAccessibleName(tr("Chosen images"));
    prompt->setBuddy(pictureList_);
    auto* row = new QHBoxLayout;
    row->addWidget(folder);
    row->addWidget(files);
    row->addWidget(clear);
    row->addStretch();
    layout->addWidget(prompt);
    layout->addLayout(row);
    layout->addWidget(pictureList_, 1);
    // Both choosers must be set in Services: unlike themePreview they are called without a test,
    // and an empty std::function throws.
    connect(files, &QPushButton::clicked, this, [this] { AddPictures(services_.choosePictures()); });
    connect(folder, &QPushButton::clicked, this, [this] {
        const std::string chosen = services_.chooseFolder();
        if (!chosen.empty()) AddPictures(FolderPictures(chosen));
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        pictures_.clear();
        pictureList_->clear();
    });
    return page;
}

QWidget* NewAlbumWizardDialog::MakeThemePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* prompt = Text(page, tr("Please pick a theme for this section"));
    themeList_ = new QListWidget(page);
    themeList_->setObjectName("lbThemes");
    themeList_->setAccessibleName(tr("Themes"));
    for (const std::string& name : services_.themeNames) themeList_->addItem(QString::fromStdString(name));
    prompt->setBuddy(themeList_);
    themePreview_ = new gui::BrowserView(page);
    themePreview_->setObjectName("wbThemePreview");
    themePreview_->setAccessibleName(tr("Theme preview"));
    auto* row = new QHBoxLayout;
    row->addWidget(themeList_);
    row->addWidget(themePreview_, 3);
    layout->addWidget(prompt);
    layout->addLayout(row, 1);
    // Connected before the first row is selected, so that selecting it already loads its preview;
    // OnThemeChosen needs themePreview_, which exists by now. With no themes the current row stays
    // -1, and Answers passes that on as themeIndex.
    connect(themeList_, &QListWidget::currentRowChanged, this, &NewAlbumWizardDialog::OnThemeChosen);
    if (themeList_->count() > 0) themeList_->setCurrentRow(0);
    return page;
}

// Appends to pictures_ and to the list in the same order, so the two match as long as they are
// cleared together. Nothing is filtered out: a file chosen twice is listed twice.
void NewAlbumWizardDialog::AddPictures(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        pictures_.push_back(path);
        // The list shows the names; the full paths are what the album takes.
        auto* item = new QListWidgetItem(QFileInfo(QString::fromStdString(path)).fileName(), pictureList_);
        // No addItem is needed: given pictureList_ as its parent, the item is already in the list,
        // which owns it.
        item->setToolTip(QString::fromStdString(path));
    }
}

// The check gets the collected sections along with the name. NameTyped is given true only for a
// name that is not empty and not refused, so an emptied field and a refused name both count as no
// name.
void NewAlbumWizardDialog::SectionNameTyped() {
    const std::string refusal = WizardSectionNameRefusal(Answers(), sectionName_->text().toStdString());
    nameRefused_->setText(QString::fromStdString(refusal));
    nameRefused_->setVisible(!refusal.empty());
    navigation_.NameTyped(!sectionName_->text().isEmpty() && refusal.empty());
    Refresh();
}

// Replaces whatever the section's fields held. setText does not emit textEdited, so
// SectionNameTyped does not run and an old refusal has to be hidden here. Callers bring collected_
// up to date first, because the line of section names is built from it.
void NewAlbumWizardDialog::ShowSection(const WizardSection& section) {
    sectionName_->setText(QString::fromStdString(section.name));
    nameRefused_->hide();
    pictures_.clear();
    pictureList_->clear();
    AddPictures(section.pictures);
    // An index outside the list, such as -1 for no theme, leaves the current row as it is.
    if (section.themeIndex >= 0 && section.themeIndex < themeList_->count())
        themeList_->setCurrentRow(section.themeIndex);
    QStringList names;
    for (const WizardSection& done : collected_) names << QString::fromStdString(done.name);
    // With Paris and Rome collected and a third section on show, this reads "Sections so far:
    // Paris, Rome".
    sectionsSoFar_->setText(tr("Sections so far: %1").arg(names.join(QStringLiteral(", "))));
    sectionsSoFar_->setVisible(!collected_.empty());
}

void NewAlbumWizardDialog::OnAnotherSection() {
    if (!CanAddAnotherSection(navigation_, Answers())) return;
    // Answers puts the section on show last, so back() is that one. It must be stored before
    // ShowSection empties the fields.
    collected_.push_back(Answers().sections.back());
    navigation_.AnotherSection();
    // The next section starts empty, with the theme of the one before it.
    ShowSection({.name = {}, .pictures = {}, .themeIndex = themeList_->currentRow()});
    ShowPage();
    sectionName_->setFocus();
}

// A list without a current row reports -1. An empty path from themePreview leaves the earlier
// preview standing.
void NewAlbumWizardDialog::OnThemeChosen(int row) {
    if (row < 0 || !services_.themePreview) return;
    const std::filesystem::path page = services_.themePreview(row);
    if (!page.empty()) themePreview_->ShowFile(page);
}

void NewAlbumWizardDialog::OnNext() {
    navigation_.Next();
    ShowPage();
    if (navigation_.Page() == 3) sectionName_->setFocus();
}

void NewAlbumWizardDialog::OnBack() {
    const int sectionBefore = navigation_.SectionNumber();
    navigation_.Back();
    // Only a fall in the section number means that a section was left, not just a page. Going from
    // section 2 to section 1 takes the one collected section out and loads it, overwriting the
    // entries of section 2.
    if (navigation_.SectionNumber() < sectionBefore && !collected_.empty()) {
        // Back to the section before: it is shown again to be changed, no longer collected.
        const WizardSection previous = collected_.back();
        // previous is a copy because pop_back destroys the element. Left in collected_, the
        // section would appear twice in Answers, once from there and once from the fields.
        collected_.pop_back();
        ShowSection(previous);
    }
    ShowPage();
}

void NewAlbumWizardDialog::ShowPage() {
    pages_->setCurrentIndex(navigation_.Page() - 1);
    counter_->setText(QString::fromStdString(navigation_.CounterText()));
    Refresh();
}

void NewAlbumWizardDialog::Refresh() {
    back_->setEnabled(navigation_.BackOn());
    next_->setEnabled(navigation_.NextOn());
    const WizardAnswers answers = Answers();
    const bool canFinish = CanFinish(navigation_, answers);
    finish_->setEnabled(canFinish);
    // On the last page of an album with more sections the button shows even while it cannot be
    // used; elsewhere it is hidden.
    anotherSection_->setVisible(answers.moreSections && navigation_.Page() == WizardNavigation::kPages);
    anotherSection_->setEnabled(CanAddAnotherSection(navigation_, answers));
    // Enter finishes where that is possible, and goes on elsewhere.
    finish_->setDefault(canFinish);
    next_->setDefault(!canFinish && navigation_.NextOn());
    // A button about to go off hands the focus on rather than dropping it.
    if (QWidget* focus = focusWidget(); focus && !focus->isEnabled()) focusNextChild();
}

WizardAnswers NewAlbumWizardDialog::Answers() const {
    WizardAnswers answers{.albumName = albumName_->text().toStdString(),
                          .moreSections = moreSections_->isChecked(),
                          .sections = collected_};
    // The section on show is added even while its fields are empty, so sections always has an
    // element: two collected sections give three.
    answers.sections.push_back(
        {.name = sectionName_->text().toStdString(), .pictures = pictures_, .themeIndex = themeList_->currentRow()});
    return answers;
}

// The fields can still be read after exec, since the dialog is a local object that lives until the
// return.
std::optional<WizardAnswers> NewAlbumWizardDialog::Run(Services services, QWidget* parent) {
    NewAlbumWizardDialog wizard(std::move(services), parent);
    if (wizard.exec() != QDialog::Accepted) return std::nullopt;
    return wizard.Answers();
}

}  // namespace pm::builder
