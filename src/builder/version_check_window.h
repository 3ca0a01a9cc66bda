#pragma once
// "New version check": the installed version and date beside the latest ones the product's
// web site names, and a line saying which is newer. The request runs off the window's
// thread; the window answers while it waits, and closing it drops the answer.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "builder_logic/version_check.h"
#include "platform/cancellation.h"

class QLabel;
class QPushButton;

namespace pm::builder {

class WorkerTask;

class VersionCheckWindow : public QDialog {
    Q_OBJECT
public:
    // The request: runs off the window's thread and ends early once cancel is requested.
    using Check = std::function<VersionCheckResult(const CancelFlag& cancel)>;

    VersionCheckWindow(const std::string& version, const std::string& date, Check check, QWidget* parent = nullptr);
    // A request still under way is cancelled and waited for (with the window's task).
    ~VersionCheckWindow() override;

    // ShowVersionCheck: asks the product's site for versionsFile and shows the window
    // modally until it is closed.
    static void ShowVersionCheck(const std::string& version, const std::string& date, const std::string& versionsFile,
                                 QWidget* parent = nullptr);

    bool Waiting() const { return waiting_; }

signals:
    // The answer is on show.
    void answered();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowResult(const VersionCheckResult& result);

    Check check_;
    QLabel* latestDate_;
    QLabel* latestVersion_;
    QLabel* result_;
    QPushButton* close_;
    WorkerTask* task_;
    bool started_ = false;
    bool waiting_ = false;
};

}  // namespace pm::builder
