/*
 * Shows the installed version beside the latest one and fetches the latter in the background. The
 * constructor lays out the labels with the texts of a default result and creates the task, but the
 * check starts only when the window is first shown. The worker fills a shared result, and once the
 * task reports Done on the window's thread, ShowResult copies it into the labels and emits
 * answered. Closing ends the dialog, and the destructor then stops a check still running.
 */
#include "version_check_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "worker_task.h"

namespace pm::builder {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A value of the check, read by what it shows; the description says which value it is.
QLabel* Value(QWidget* parent, const char* name, const QString& description, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAccessibleDescription(description);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

}  // namespace

VersionCheckWindow::VersionCheckWindow(const std::string& version, const std::string& date, Check check,
                                       QWidget* parent)
    : QDialog(parent), check_(std::move(check)), task_(new WorkerTask(this)) {
    setObjectName("frmCheckVersion");
    setWindowTitle(tr("New version check"));

    auto* picture = new QLabel(this);
    picture->setObjectName("imgPicture");
    picture->setPixmap(QIcon(":/pelmora/about.svg").pixmap(QSize(96, 72)));
    picture->setAccessibleName(tr("Pelmora"));
    picture->setAlignment(Qt::AlignTop);

    // A default-constructed result supplies the texts that stand in the latest column and the
    // result line until ShowResult replaces them.
    const VersionCheckResult waiting;
    auto* grid = new QGridLayout;
    auto* installedHead = new QLabel(tr("<b>Installed Version</b>"), this);
    auto* latestHead = new QLabel(tr("<b>Latest Available</b>"), this);
    grid->addWidget(installedHead, 0, 1);
    grid->addWidget(latestHead, 0, 2);
    grid->addWidget(new QLabel(tr("Date"), this), 1, 0);
    grid->addWidget(new QLabel(tr("Version"), this), 2, 0);
    auto* installedDate = Value(this, "lInstalledDate", tr("Installed Version Date"), Q(date));
    auto* installedVersion = Value(this, "lInstalledVersion", tr("Installed Version"), Q(version));
    latestDate_ = Value(this, "lLatestDate", tr("Latest Available Date"), Q(waiting.latestDate));
    latestVersion_ = Value(this, "lLatestVersion", tr("Latest Available Version"), Q(waiting.latestVersion));
    grid->addWidget(installedDate, 1, 1);
    grid->addWidget(installedVersion, 2, 1);
    grid->addWidget(latestDate_, 1, 2);
    grid->addWidget(latestVersion_, 2, 2);
    grid->setHorizontalSpacing(18);
    // Wide enough for a date like the installed one, so that the answer is not cut.
    const int valueWidth = installedDate->fontMetrics().horizontalAdvance(Q(date) + "  ");
    for (QLabel* label : {installedDate, installedVersion, latestDate_, latestVersion_})
        label->setMinimumWidth(valueWidth);
    result_ = Value(this, "lResult", tr("Result"), Q(waiting.result));

    close_ = new QPushButton(tr("Close"), this);
    close_->setObjectName("btnClose");
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addLayout(grid);
    right->addSpacing(8);
    right->addWidget(result_);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(right, 1);
    setMinimumWidth(460);
    close_->setFocus();
}

// The task's destructor requests cancel and joins the worker, so this blocks until the check
// returns. Deleting the task here also takes it out of the window's children, so Qt does not
// delete it a second time.
VersionCheckWindow::~VersionCheckWindow() {
    // Before the labels the answer would go into: closing drops the answer.
    delete task_;
}

void VersionCheckWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can get more than one show event, for instance when hidden and shown again; the
    // check is started for the first only.
    if (started_) return;
    started_ = true;
    waiting_ = true;
    // Both lambdas own the result, so it lives as long as either needs it. No lock is needed: the
    // worker writes it before the task ends, and the window reads it only after finished.
    auto result = std::make_shared<VersionCheckResult>();
    connect(task_, &WorkerTask::finished, this, [this, result](WorkerTask::Outcome outcome) {
        if (outcome == WorkerTask::Outcome::Done) ShowResult(*result);
    });
    task_->Start([check = check_, result](const CancelFlag& cancel) {
        // A check that throws a standard exception still ends as Done, with a result made without
        // a versions file, so the window shows an answer instead of waiting on.
        try {
            *result = check(cancel);
        } catch (const std::exception&) {
            *result = CompareWithVersionsFile({}, {}, std::nullopt, HostName(UpdateSiteAddress()));
        }
        // Tested after the catch, so that a check stopped by the cancel request, whether it
        // returned or threw, ends as Cancelled and its result is not shown.
        if (cancel.Requested()) throw Cancelled();
    });
}

void VersionCheckWindow::ShowResult(const VersionCheckResult& result) {
    waiting_ = false;
    latestDate_->setText(Q(result.latestDate));
    latestVersion_->setText(Q(result.latestVersion));
    result_->setText(Q(result.result));
    emit answered();
}

void VersionCheckWindow::ShowVersionCheck(const std::string& version, const std::string& date,
                                          const std::string& versionsFile, QWidget* parent) {
    // The window lives on the stack: exec returns when it is closed, and its destructor then
    // cancels and waits for the check before this function returns.
    VersionCheckWindow window(
        version, date,
        [version, date, versionsFile](const CancelFlag& cancel) {
            return CheckForNewVersion(version, date, versionsFile, &cancel.Flag());
        },
        parent);
    window.exec();
}

}  // namespace pm::builder
