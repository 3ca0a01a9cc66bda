/*
 * Lets the user pick a provider and type an account name, and turns the two into the online
 * settings. The dialog holds no rules of its own: QuickConfigurationComplete decides when OK is
 * enabled, and QuickConfigurationItems makes the texts. Both get the provider as its row in the
 * box. Run ties it together: it shows the dialog and reads Items only after OK.
 */
#include "quick_configuration_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "transfer/quick_configuration.h"

namespace pm::builder {

QuickConfigurationDialog::QuickConfigurationDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAutoConfigure");
    setWindowTitle(tr("Quick Configuration"));
    auto* explanation = new QLabel(tr("We can help you fill in some of the information necessary to upload\n"
                                      "your album on to your webspace.  Choose from a list of providers and\n"
                                      "ISPs below. You will still need to specify a folder for the album and\n"
                                      "your username and password before the album can be placed online."),
                                   this);
    auto* providerLabel = new QLabel(tr("Please choose your website provider / ISP"), this);
    providerBox_ = new QComboBox(this);
    providerBox_->setObjectName("cbProvider");
    // The row number is what the configuration functions receive, so the rows must keep the order
    // of kQuickConfigurationProviders; sorting the box would pick the wrong provider.
    for (const char* provider : kQuickConfigurationProviders) providerBox_->addItem(QString::fromUtf8(provider));
    // Qt selects the first row when an empty box is filled. Setting -1 takes that back, so the
    // user has to choose.
    providerBox_->setCurrentIndex(-1);
    providerLabel->setBuddy(providerBox_);
    // The accessible name is taken from the label, so the two cannot differ.
    providerBox_->setAccessibleName(providerLabel->text());
    auto* accountLabel = new QLabel(tr("Account Username/Screen name"), this);
    accountEdit_ = new QLineEdit(this);
    accountEdit_->setObjectName("eAccount");
    accountLabel->setBuddy(accountEdit_);
    accountEdit_->setAccessibleName(accountLabel->text());
    okButton_ = new QPushButton(tr("OK"), this);
    okButton_->setObjectName("bOK");
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    cancelButton_->setObjectName("bCancel");
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Connected once the box is filled and the widgets UpdateOk reads exist; the changes made
    // while building do not call it.
    connect(providerBox_, &QComboBox::currentIndexChanged, this, [this] { UpdateOk(); });
    connect(accountEdit_, &QLineEdit::textChanged, this, [this] { UpdateOk(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(providerLabel);
    layout->addWidget(providerBox_);
    layout->addWidget(accountLabel);
    layout->addWidget(accountEdit_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);
    // No signal has reported the starting state, so OK is set for it here.
    UpdateOk();
}

// Runs after each change of either input. With no provider chosen the index passed on is -1.
void QuickConfigurationDialog::UpdateOk() {
    okButton_->setEnabled(QuickConfigurationComplete(providerBox_->currentIndex(), accountEdit_->text().toStdString()));
}

// Reads the widgets as they are now and does not check them; Run relies on OK having been enabled.
std::vector<std::string> QuickConfigurationDialog::Items() const {
    return QuickConfigurationItems(providerBox_->currentIndex(), accountEdit_->text().toStdString());
}

// The dialog lives on the stack, so its widgets are gone on return and the items are copied out
// before.
std::vector<std::string> QuickConfigurationDialog::Run(QWidget* parent) {
    QuickConfigurationDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.Items();
}

}  // namespace pm::builder
