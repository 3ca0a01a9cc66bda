#pragma once
// The FTP test window: the connection test of the online settings. It connects with the given
// login, changes into the remote folder, lists it and sends and deletes the small test file,
// logging each step; the test runs whenever the window becomes the active window, on a
// thread of its own so that the window stays live, and Cancel stops it. When an SFTP
// server's host key is not known yet, the window shows its fingerprint and offers to accept it.
#include <QDialog>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/cancellation.h"
#include "transfer/ftp_client.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pm::builder {

class FtpTestWindow : public QDialog {
    Q_OBJECT
public:
    // client is the test's own FTP client; the window makes one when none is given.
    FtpTestWindow(const FtpLogin& login, const std::string& remoteDir, QWidget* parent = nullptr,
                  std::unique_ptr<FtpClient> client = nullptr);
    // A run still going is stopped and waited for.
    ~FtpTestWindow() override;

    // Opens the window modally and destroys it when the user closes it.
    static void Show(QWidget* parent, const FtpLogin& login, const std::string& remoteDir);

    // Starts one run of the test, appending to the log as it goes; nothing while a run is
    // going.
    void RunTest();
    bool Running() const { return running_; }
    // Stops the run going at once; the log ends with "Cancelled.".
    void CancelTest() { cancel_.Request(); }
    // Adds the host key the last run did not know to known_hosts, then runs the test again.
    void AcceptHostKey();

protected:
    bool event(QEvent* event) override;
    void done(int result) override;

private:
    void AppendLine(const std::string& line);
    // On the window's thread, when the run has ended: failure is what the run threw.
    void FinishRun(const std::exception_ptr& failure, std::optional<SshHostKey> unknownKey);
    void StopRun();

    QLabel* hostLabel_;
    QLabel* userNameLabel_;
    QLabel* passwordLabel_;
    QLabel* remoteDirLabel_;
    QPlainTextEdit* log_;
    QLabel* hostKeyLabel_;
    QPushButton* acceptKeyButton_;
    QPushButton* cancelButton_;
    FtpLogin login_;
    std::string remoteDir_;
    std::unique_ptr<FtpClient> client_;
    std::optional<SshHostKey> unknownKey_;
    bool running_ = false;
    CancelFlag cancel_;
    std::thread run_;
    // The activation that follows the error box of a run starts no new run: a lasting
    // failure would otherwise come back for ever.
    bool skipNextActivation_ = false;
};

}  // namespace pm::builder
