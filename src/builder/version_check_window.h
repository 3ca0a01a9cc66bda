#pragma once
// "New version check": the installed version and date beside the latest ones the product's
// web site names, and a line saying which is newer. The request runs off the window's
// thread; the window answers while it waits, and closing it drops the answer.
#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "builder_logic/version_check.h"

class QLabel;
class QPushButton;

namespace pm::builder {

class VersionCheckWindow : public QDialog {
    Q_OBJECT
public:
    // The request: runs on a thread of its own and ends early once cancel is set.
    using Check = std::function<VersionCheckResult(const std::atomic<bool>& cancel)>;

    VersionCheckWindow(const std::string& version, const std::string& date, Check check, QWidget* parent = nullptr);
    // Cancels a request still under way and waits for its thread.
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
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    std::thread worker_;
    bool started_ = false;
    bool waiting_ = false;
};

}  // namespace pm::builder
