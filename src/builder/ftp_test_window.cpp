/*
 * Runs the connection test on a worker thread and shows its progress in the window. Activating the
 * window starts RunTest; the thread touches no widget itself but queues each log line, and at the
 * end FinishRun, to the window's thread. running_ changes only there, cancel_ carries the stop
 * request into the run, and client_ is the worker's until the run is over. The thread therefore
 * has to be joined before the window or its members go away.
 */
#include "ftp_test_window.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "gui/error_handler.h"
#include "transfer/ftp_test_run.h"
#include "transfer/server_client.h"

#include "dialog_parts.h"

namespace pm::builder {

FtpTestWindow::FtpTestWindow(const FtpLogin& login, const std::string& remoteDir, QWidget* parent,
                             std::unique_ptr<FtpClient> client)
    : QDialog(parent), login_(login), remoteDir_(remoteDir), client_(std::move(client)) {
    if (!client_) client_ = std::make_unique<ServerClient>();
    setObjectName("frmFTPTest");
    setWindowTitle(tr("FTP Test"));
    auto* form = new QFormLayout;
    hostLabel_ = AddReadOnlyLine(form, this, tr("Host"), login.host);
    userNameLabel_ = AddReadOnlyLine(form, this, tr("Username"), login.user);
    // The label gets what MaskPassword returns; login_ keeps the password as given for the run.
    passwordLabel_ = AddReadOnlyLine(form, this, tr("Password"), MaskPassword(login.password));
    remoteDirLabel_ = AddReadOnlyLine(form, this, tr("Remote Dir."), remoteDir);
    hostLabel_->setObjectName("lHost");
    userNameLabel_->setObjectName("lUsername");
    passwordLabel_->setObjectName("lPassword");
    remoteDirLabel_->setObjectName("lRemoteDir");
    log_ = new QPlainTextEdit(this);
    log_->setObjectName("mLog");
    log_->setReadOnly(true);
    log_->setAccessibleName(tr("Log"));
    hostKeyLabel_ = new QLabel(this);
    hostKeyLabel_->setObjectName("lHostKey");
    hostKeyLabel_->setWordWrap(true);
    hostKeyLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    acceptKeyButton_ = new QPushButton(tr("accept this host key"), this);
    acceptKeyButton_->setObjectName("sbAcceptHostKey");
    connect(acceptKeyButton_, &QPushButton::clicked, this, &FtpTestWindow::AcceptHostKey);
    // Both stay hidden until FinishRun has an unknown key to show.
    hostKeyLabel_->hide();
    acceptKeyButton_->hide();
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    cancelButton_->setObjectName("bCancel");
    cancelButton_->setEnabled(false);
    // Enter in the log or elsewhere must not close the window while a run goes.
    cancelButton_->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, &FtpTestWindow::CancelTest);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(log_, 1);
    layout->addWidget(hostKeyLabel_);
    layout->addWidget(acceptKeyButton_, 0, Qt::AlignRight);
    layout->addWidget(cancelButton_, 0, Qt::AlignRight);
    resize(420, 300);
}

FtpTestWindow::~FtpTestWindow() { StopRun(); }

// Destroying a std::thread that is still joinable ends the program, so done() and the destructor
// both come here. The join does not wait on itself through the log, because the worker queues its
// lines without waiting for this thread.
void FtpTestWindow::StopRun() {
    if (!run_.joinable()) return;
    cancel_.Request();
    run_.join();
}

void FtpTestWindow::done(int result) {
    // The run reaches the client and the log: it ends before the window does.
    StopRun();
    QDialog::done(result);
}

void FtpTestWindow::Show(QWidget* parent, const FtpLogin& login, const std::string& remoteDir) {
    FtpTestWindow window(login, remoteDir, parent);
    window.exec();
}

bool FtpTestWindow::event(QEvent* e) {
    // Opening the window activates it too, which is how the first test starts.
    if (e->type() == QEvent::WindowActivate && !running_) {
        if (skipNextActivation_) {
            skipNextActivation_ = false;
        } else {
            RunTest();
        }
    }
    return QDialog::event(e);
}

void FtpTestWindow::AppendLine(const std::string& line) { log_->appendPlainText(QString::fromStdString(line)); }

void FtpTestWindow::RunTest() {
    if (running_) return;
    if (run_.joinable()) run_.join();  // the last run has ended: its finish was handed over
    running_ = true;
    // A stop requested for the last run must not carry over into this one.
    cancel_.Clear();
    cancelButton_->setEnabled(true);
    run_ = std::thread([this] {
        // An exception leaving the thread function would end the program, so it travels to
        // FinishRun as a pointer.
        std::exception_ptr failure;
        try {
            RunFtpTest(
                *client_, login_, remoteDir_,
                [this](const std::string& line) {
                    // The line is captured by copy, as the call runs after the worker has moved
                    // on.
                    QMetaObject::invokeMethod(
                        this, [this, line] { AppendLine(line); }, Qt::QueuedConnection);
                },
                &cancel_);
        } catch (...) {
            failure = std::current_exception();
        }
        std::optional<SshHostKey> unknownKey = client_->UnknownHostKey();
        // Posted after the log lines, so it is handled after them and the log is complete when
        // FinishRun adds to it.
        QMetaObject::invokeMethod(
            this, [this, failure, unknownKey] { FinishRun(failure, unknownKey); }, Qt::QueuedConnection);
    });
}

void FtpTestWindow::FinishRun(const std::exception_ptr& failure, std::optional<SshHostKey> unknownKey) {
    running_ = false;
    cancelButton_->setEnabled(false);
    // Both handlers return early, so a cancelled or failed run leaves the host key label and
    // button as they were.
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const Cancelled& cancelled) {
            AppendLine(cancelled.what());
            return;
        } catch (const std::exception& error) {
            // A test file that could not be sent: the connection is closed already.
            skipNextActivation_ = true;
            gui::ShowError(this, error);
            return;
        }
    }
    unknownKey_ = std::move(unknownKey);
    hostKeyLabel_->setVisible(unknownKey_.has_value());
    acceptKeyButton_->setVisible(unknownKey_.has_value());
    if (unknownKey_) {
        hostKeyLabel_->setText(
            tr("The server %1 is not known on this computer. Accept its host key only if your host names "
               "this fingerprint:\n%2 %3")
                .arg(QString::fromStdString(unknownKey_->host), QString::fromStdString(unknownKey_->type),
                     QString::fromStdString(unknownKey_->fingerprint)));
        // The whole text in view, however narrow the window is.
        hostKeyLabel_->setMinimumHeight(hostKeyLabel_->heightForWidth(log_->width()));
        // A window of 420 by 300 becomes 480 by 420, while one 600 wide keeps its width; a height
        // of 420 or more is left alone.
        if (height() < 420) resize(std::max(width(), 480), 420);
    }
}

void FtpTestWindow::AcceptHostKey() {
    // The method is public, so it can be called without the button: without a key there is nothing
    // to add, and a run still going may yet bring another result.
    if (!unknownKey_ || running_) return;
    const std::filesystem::path file = KnownHostsFile(login_.sshFolder);
    try {
        AddKnownHost(file, *unknownKey_);
    } catch (const std::exception& error) {
        gui::ShowError(this, error);
        return;
    }
    AppendLine("Added the host key " + unknownKey_->fingerprint + " of " + unknownKey_->host + " to " + file.string() +
               ".");
    // The offer is withdrawn before the new run; if that run meets an unknown key again, FinishRun
    // brings it back.
    unknownKey_.reset();
    hostKeyLabel_->hide();
    acceptKeyButton_->hide();
    RunTest();
}

}  // namespace pm::builder
