// The about box: its layout, its links through the desktop, the keys that close it, and
// an animation that keeps turning between showings.
#include <QAccessible>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "builder/about_box.h"
#include "builder/main_window.h"
#include "platform/product_info.h"
#include "support_environment.h"
#include "support_modal.h"

using namespace pm::builder;
using pm::test::Child;

// Drives AboutBox objects through simulated input, finding controls by object name with Child and
// reading the cube's state through Animation(). Each slot makes its own box or main window, so no
// state passes between slots. Links are observed through the callable handed to the constructor,
// or through a RecordingDesktop when the box is opened by the main window. Where the box runs
// modally, its input is queued with WhenModal before the call that blocks.
class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void theBoxShowsTheLayoutWithNamedControls() {
        AboutBox box([](const std::string&) {});
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(box.size(), QSize(403, 361));
        QCOMPARE(Child<QLabel>(&box, "lVersion")->text(), QStringLiteral("v1.30 beta"));
        QVERIFY(box.rect().contains(Child<QLabel>(&box, "lVersion")->geometry()));
        QCOMPARE(Child<QPushButton>(&box, "btnClose")->pos(), QPoint(8, 312));
        QCOMPARE(Child<QPushButton>(&box, "btnClose")->text(), QStringLiteral("&close"));
        QCOMPARE(Child<QWidget>(&box, "imgAnimation")->geometry(), QRect(22, 88, 105, 105));
        QCOMPARE(Child<QLabel>(&box, "lnkWebSite")->pos(), QPoint(64, 272));
        QCOMPARE(Child<QLabel>(&box, "lnkMail")->pos(), QPoint(112, 248));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The search is recursive, so nested controls count too. Names are trimmed, which makes a
        // name of blanks count as missing, and a failure prints the object name of the control.
        for (QWidget* w : box.findChildren<QWidget*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a && !a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
        }
        // The counter climbs with the timer; the wait keeps the screenshot from being taken in the
        // animation's first ticks.
        QTRY_VERIFY(box.Animation().Brightness() > 20);
        QVERIFY(pm::test::SaveScreenshot(pm::test::Environment(), box, "about_box.png"));
        box.close();
    }

    void theLinksOpenTheSiteAndTheMailAddressWithTheKeyboard() {
        std::vector<std::string> opened;
        AboutBox box([&opened](const std::string& a) { opened.push_back(a); });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.activateWindow();
        // The Tab steps below count from the close button, so it must have the focus first: one
        // Tab reaches the mail link, the next the web site.
        QTRY_VERIFY(Child<QPushButton>(&box, "btnClose")->hasFocus());
        QTest::keyClick(&box, Qt::Key_Tab);
        QTRY_VERIFY(Child<QLabel>(&box, "lnkMail")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(Child<QLabel>(&box, "lnkWebSite")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(box.isVisible());
        // The mail address comes first because the tab order reaches it first.
        QCOMPARE(opened, (std::vector<std::string>{"mailto:" + std::string(pm::kContactAddress),
                                                   std::string(pm::kProductWebSite)}));
        box.close();
    }

    void enterEscapeAndTheButtonCloseTheBox() {
        AboutBox box([](const std::string&) {});
        // One box serves all three rounds, so each round also shows that a closed box can be run
        // again.
        for (int way = 0; way < 3; ++way) {
            // Queued before exec(), which blocks in its own event loop until the box closes.
            pm::test::WhenModal<AboutBox>([way](AboutBox* shown) {
                if (way == 0) QTest::keyClick(shown, Qt::Key_Escape);
                if (way == 1) QTest::keyClick(shown, Qt::Key_Return);
                if (way == 2) QTest::mouseClick(Child<QPushButton>(shown, "btnClose"), Qt::LeftButton);
            });
            box.exec();
            QVERIFY(!box.isVisible());
        }
    }

    void theAnimationCarriesOnBetweenShowingsAndKeepsTurningWhileHidden() {
        AboutBox box([](const std::string&) {});
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTRY_VERIFY(box.Animation().Brightness() >= 10);
        box.close();
        QVERIFY(box.TimerRunning());
        const int closedAt = box.Animation().Brightness();
        // Compared exactly after the second showing, so the least turn of the cube is enough.
        const double turnedX = box.Animation().Points()[0].x;
        QTest::qWait(5 * AboutBox::kTickMs);
        QTRY_VERIFY(box.Animation().Brightness() > closedAt);
        // Read just before the second showing: a counter that began again there would fall below
        // this value.
        const int before = box.Animation().Brightness();
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Not back at the start: the counter rises on from where it stood, the cube turns on.
        QVERIFY(box.Animation().Brightness() >= before);
        QVERIFY(box.Animation().Points()[0].x != turnedX);
        // The comparisons of brightness above need a counter that has not yet begun to fall.
        QVERIFY(box.Animation().Rising());
        box.close();
    }

    void f10OpensTheAboutBoxFromTheMainWindowAndItsAnimationLivesOn() {
        pm::test::RecordingDesktop desktop;
        MainWindow window;
        window.SetDesktopOpener(&desktop);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Starts below any counter value, so the first round's comparison passes. The second round
        // then compares with the value at which the first one ended.
        int brightness = -1;
        for (int round = 0; round < 2; ++round) {
            pm::test::WhenModal<AboutBox>([&brightness, &desktop](AboutBox* box) {
                QVERIFY(box->Animation().Brightness() >= brightness);
                // From -1 the first round waits for at least 3; had it stopped there, the second
                // would wait for at least 7.
                QTRY_VERIFY(box->Animation().Brightness() > brightness + 3);
                brightness = box->Animation().Brightness();
                Child<QLabel>(box, "lnkWebSite")->setFocus();
                QTest::keyClick(Child<QLabel>(box, "lnkWebSite"), Qt::Key_Return);
                QTest::keyClick(box, Qt::Key_Escape);
            });
            QTest::keyClick(&window, Qt::Key_F10);
            // A value still at -1 would mean that F10 brought up no box and the callback did not
            // run.
            QVERIFY(brightness > 0);
        }
        QVERIFY(!desktop.opened.empty());
        QCOMPARE(desktop.opened.front(), std::string(pm::kProductWebSite));
    }
};

PM_WINDOW_TEST_MAIN(AboutBoxTest)

#include "about_box_test.moc"
