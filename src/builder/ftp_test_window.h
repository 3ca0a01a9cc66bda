#pragma once
// The FTP test window: the connection test of the online settings. It connects with the given
// login, changes into the remote folder and sends the small test file, logging each
// step; the test runs whenever the window becomes the active window. When an SFTP server's
// host key is not known yet, the window shows its fingerprint and offers to accept it.
#include <QDialog>
#include <memory>
#include <optional>
#include <string>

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
    ~FtpTestWindow() override;

    // Opens the window modally and destroys it when the user closes it.
    static void Show(QWidget* parent, const FtpLogin& login, const std::string& remoteDir);

    // One run of the test, appending to the log.
    void RunTest();
    // Adds the host key the last run did not know to known_hosts, then runs the test again.
    void AcceptHostKey();

protected:
    bool event(QEvent* event) override;

private:
    void AppendLine(const std::string& line);

    QLabel* hostLabel_;
    QLabel* userNameLabel_;
    QLabel* passwordLabel_;
    QLabel* remoteDirLabel_;
    QPlainTextEdit* log_;
    QLabel* hostKeyLabel_;
    QPushButton* acceptKeyButton_;
    FtpLogin login_;
    std::string remoteDir_;
    std::unique_ptr<FtpClient> client_;
    std::optional<SshHostKey> unknownKey_;
    bool running_ = false;
    // The activation that follows the error box of a run starts no new run: a lasting
    // failure would otherwise come back for ever.
    bool skipNextActivation_ = false;
};

}  // namespace pm::builder
