#pragma once
// The about box: the logo, the version, links to the product's web site and contact
// address, and the turning wire frame of the about animation. Made once for the run; its
// animation and timer carry on between showings.
#include <QDialog>
#include <QHash>
#include <QTimer>
#include <functional>
#include <string>

#include "builder_logic/about_animation.h"

namespace pm::builder {

class AboutAnimationView;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // open hands an address to the desktop (a web address or a "mailto:" link).
    using Opener = std::function<void(const std::string&)>;
    explicit AboutBox(Opener open, QWidget* parent = nullptr);

    const AboutAnimation& Animation() const { return animation_; }
    bool TimerRunning() const { return timer_.isActive(); }

    static constexpr int kTickMs = 20;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Enter or Space on a focused link opens it, and only that: the box stays open.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTick();

    Opener open_;
    QHash<QObject*, QString> links_;  // link label -> its address
    AboutAnimation animation_;
    AboutAnimationView* view_;
    QTimer timer_;
};

}  // namespace pm::builder
