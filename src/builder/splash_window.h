#pragma once
// The splash window shown while the album builder starts: it closes itself 3000 ms after
// it was made.
#include <QTimer>
#include <QWidget>

namespace pm::builder {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
    static constexpr int kShowMs = 3000;
    // Keeps handling events until the splash has closed itself.
    void WaitUntilClosed();

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    QPixmap logo_;
};

}  // namespace pm::builder
