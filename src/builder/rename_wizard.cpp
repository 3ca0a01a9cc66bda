/*
 * Asks for a stem and a number of digits for renaming the current section's pictures, and returns
 * them as a RenameRequest. Nothing is renamed here. Each change of the stem or the digits runs
 * Refresh, which builds the request from the widgets, shows an example name and any problem with
 * the stem, and enables OK only when there is none. Ask is the whole run: it shows the wizard and
 * reads the request after OK.
 */
#include "rename_wizard.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pm::builder {

RenameWizard::RenameWizard(const std::string& proposedStem, int pictureCount, QWidget* parent) : QDialog(parent) {
    setObjectName("frmRenameWizard");
    setWindowTitle(tr("Image Rename Wizard"));
    auto* intro = new QLabel(tr("Rename all the current section's images in one easy step."), this);
    // What is at stake: the files themselves change their names, not only the album's list.
    auto* onDisk = new QLabel(tr("The photo files themselves are renamed on disk. Other albums that use them "
                                 "will no longer find them."),
                              this);
    onDisk->setObjectName("lRenamedOnDisk");
    onDisk->setWordWrap(true);

    stem_ = new QLineEdit(QString::fromStdString(proposedStem), this);
    stem_->setObjectName("eStem");
    auto* stemLabel = new QLabel(tr("Stem"), this);
    stemLabel->setBuddy(stem_);

    auto* digitsBox = new QGroupBox(tr("Number of digits"), this);
    digitsBox->setObjectName("rgDigits");
    digits_ = new QButtonGroup(this);
    auto* digitsRow = new QHBoxLayout(digitsBox);
    // Expected to lie between 2 and 6, the choices offered below. With another value no button
    // would be checked, and checkedId() would give -1 as the number of digits.
    const int initial = InitialDigits(pictureCount);
    for (int d = 2; d <= 6; ++d) {
        auto* choice = new QRadioButton(QString::number(d), digitsBox);
        choice->setObjectName(QStringLiteral("rbDigits%1").arg(d));
        choice->setAccessibleName(tr("Number of digits %1").arg(d));
        choice->setChecked(d == initial);
        // The id is the digit count itself, so the button "4" makes checkedId() return 4 and no
        // table is needed.
        digits_->addButton(choice, d);
        digitsRow->addWidget(choice);
    }

    example_ = new QLabel(this);
    example_->setObjectName("lExample");
    // Lets the user select and copy the example with mouse or keyboard.
    example_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* exampleLabel = new QLabel(tr("Example"), this);
    exampleLabel->setBuddy(example_);
    problem_ = new QLabel(this);
    problem_->setObjectName("lStemProblem");
    problem_->setAccessibleDescription(tr("Stem problem"));
    problem_->setStyleSheet("color: rgb(153, 0, 0);");

    ok_ = new QPushButton(tr("&OK"), this);
    ok_->setObjectName("btnOK");
    ok_->setDefault(true);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName("btnCancel");
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(stemLabel, stem_);
    form->addRow(digitsBox);
    form->addRow(exampleLabel, example_);
    form->addRow(problem_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(onDisk);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(380);

    // Connected last: the setChecked calls above would otherwise run Refresh before problem_ and
    // ok_ exist.
    connect(stem_, &QLineEdit::textChanged, this, &RenameWizard::Refresh);
    // Going from 3 to 4 digits sends two signals, 3 off and 4 on. Only the second refreshes, so
    // the work is done once.
    connect(digits_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) Refresh();
    });
    // Fills the example and checks the proposed stem, which may itself have a problem.
    Refresh();
    stem_->setFocus();
    // With the whole proposal selected, typing replaces it.
    stem_->selectAll();
}

RenameRequest RenameWizard::Request() const { return {stem_->text().toStdString(), digits_->checkedId()}; }

// An empty problem text means the stem is accepted; it also clears the message of an earlier
// problem. The check takes the digits as well, so a change of digits alone can enable or disable
// OK.
void RenameWizard::Refresh() {
    const RenameRequest request = Request();
    example_->setText(QString::fromStdString(RenameExample(request)));
    const std::string problem = StemProblem(request.stem, request.digits);
    problem_->setText(QString::fromStdString(problem));
    ok_->setEnabled(problem.empty());
}

// Cancelling or closing the wizard gives nullopt, which keeps it apart from a request.
std::optional<RenameRequest> RenameWizard::Ask(const std::string& proposedStem, int pictureCount, QWidget* parent) {
    RenameWizard wizard(proposedStem, pictureCount, parent);
    if (wizard.exec() != QDialog::Accepted) return std::nullopt;
    return wizard.Request();
}

}  // namespace pm::builder
