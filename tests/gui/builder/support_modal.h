#pragma once
// Helpers for window tests of modal windows: act on a window once it is shown and running
// its own event loop, and keep a screenshot of a window among the test's artifacts.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "support_environment.h"

namespace pm::test {

// Once the active modal window is a T (checked every few milliseconds, for at most five
// seconds), calls act with it. The caller then opens the window with exec().
template <typename T>
void WhenModal(std::function<void(T*)> act) {
    auto* poll = new QTimer;
    auto started = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act), started] {
        if (T* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(window);
        } else if (++*started > 1000) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(5);
}

// Saves what window shows now as name (a PNG) in the artifacts folder.
inline bool SaveScreenshot(const WindowTestEnvironment& environment, QWidget& window, const std::string& name) {
    return window.grab().save(QString::fromStdString((environment.ArtifactDir() / name).string()));
}

}  // namespace pm::test
