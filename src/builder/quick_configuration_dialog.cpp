#include "quick_configuration_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "publish/quick_configuration.h"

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
    cbProvider = new QComboBox(this);
    cbProvider->setObjectName("cbProvider");
    for (const char* provider : kQuickConfigurationProviders) cbProvider->addItem(QString::fromUtf8(provider));
    cbProvider->setCurrentIndex(-1);
    providerLabel->setBuddy(cbProvider);
    cbProvider->setAccessibleName(providerLabel->text());
    auto* accountLabel = new QLabel(tr("Account Username/Screen name"), this);
    eAccount = new QLineEdit(this);
    eAccount->setObjectName("eAccount");
    accountLabel->setBuddy(eAccount);
    eAccount->setAccessibleName(accountLabel->text());
    bOK = new QPushButton(tr("OK"), this);
    bOK->setObjectName("bOK");
    bOK->setDefault(true);
    bCancel = new QPushButton(tr("Cancel"), this);
    bCancel->setObjectName("bCancel");
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbProvider, &QComboBox::currentIndexChanged, this, [this] { UpdateOk(); });
    connect(eAccount, &QLineEdit::textChanged, this, [this] { UpdateOk(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(providerLabel);
    layout->addWidget(cbProvider);
    layout->addWidget(accountLabel);
    layout->addWidget(eAccount);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    layout->addLayout(buttons);
    UpdateOk();
}

void QuickConfigurationDialog::UpdateOk() {
    bOK->setEnabled(QuickConfigurationComplete(cbProvider->currentIndex(), eAccount->text().toStdString()));
}

std::vector<std::string> QuickConfigurationDialog::Items() const {
    return QuickConfigurationItems(cbProvider->currentIndex(), eAccount->text().toStdString());
}

std::vector<std::string> QuickConfigurationDialog::Run(QWidget* parent) {
    QuickConfigurationDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.Items();
}

}  // namespace pm::builder
