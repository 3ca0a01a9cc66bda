// The local build wizard: its pages, buttons and what "Build" and "Cancel" give.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "builder/build_local_wizard.h"
#include "support_environment.h"

using pm::builder::BuildLocalWizard;

namespace {

// Pending events are handled first, so layout and painting have caught up before the window is
// grabbed. QVERIFY returns only from this helper, so after a failed save the calling test counts
// as failed but still runs on.
void Screenshot(QWidget& w, const char* name) {
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(QString::fromStdString((pm::test::Environment().ArtifactDir() / name).string())));
}

// sectionNames and buildFlags run in parallel: flag i decides for name i. The flags and buildIndex
// start as true, so an unticked box shows up in the result, and "/earlier/" is a location that
// neither test types nor chooses.
pm::LocalBuildRequest ThreeSections() {
    pm::LocalBuildRequest request;
    request.sectionNames = {"Beach", "Hills", "Town"};
    request.buildFlags = {true, true, true};
    request.location = "/earlier/";
    request.buildIndex = true;
    return request;
}

}  // namespace

class BuildLocalWizardTest : public QObject {
    Q_OBJECT

private slots:
    void thePagesLeadThroughTheChoicesToBuild() {
        const pm::LocalBuildRequest request = ThreeSections();
        BuildLocalWizard w(request, {});
        QCOMPARE(w.windowTitle(), QString("Build local copy wizard"));
        QCOMPARE(pm::test::Child<QPushButton>(&w, "bBack")->text(), QString("<< Back"));
        QCOMPARE(pm::test::Child<QPushButton>(&w, "bNext")->text(), QString("Next >>"));
        struct Step {
            int page;
            bool back, next;
        };
        // A failing comparison leaves only this lambda, so the test goes on and one wrong page can
        // bring further failures after it.
        auto expect = [&w](const Step& s) {
            QCOMPARE(w.Page(), s.page);
            QCOMPARE(pm::test::Child<QPushButton>(&w, "bBack")->isEnabled(), s.back);
            QCOMPARE(pm::test::Child<QPushButton>(&w, "bNext")->isEnabled(), s.next);
        };
        expect({0, false, true});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Screenshot(w, "build_local_wizard_start.png");
        QTest::mouseClick(pm::test::Child<QPushButton>(&w, "bNext"), Qt::LeftButton);
        expect({1, true, true});
        QVERIFY(pm::test::Child<QCheckBox>(&w, "cbBuildIndex")->isChecked());
        // Turned against the request's true, so the false in filled at the end has to come from
        // this box.
        pm::test::Child<QCheckBox>(&w, "cbBuildIndex")->setChecked(false);
        QTest::mouseClick(pm::test::Child<QPushButton>(&w, "bNext"), Qt::LeftButton);
        expect({2, true, true});
        QCOMPARE(pm::test::Child<QListWidget>(&w, "clbSections")->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pm::test::Child<QListWidget>(&w, "clbSections")->item(i)->checkState(), Qt::Checked);
        // Two unticked entries and one ticked give bSelectAll both kinds to handle: off, off, on
        // must become on, on, on.
        pm::test::Child<QListWidget>(&w, "clbSections")->item(0)->setCheckState(Qt::Unchecked);
        pm::test::Child<QListWidget>(&w, "clbSections")->item(1)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(pm::test::Child<QPushButton>(&w, "bSelectAll"), Qt::LeftButton);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pm::test::Child<QListWidget>(&w, "clbSections")->item(i)->checkState(), Qt::Checked);
        // This leaves on, off, on, which FillRequest must hand back as true, false, true.
        pm::test::Child<QListWidget>(&w, "clbSections")->item(1)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(pm::test::Child<QPushButton>(&w, "bNext"), Qt::LeftButton);
        expect({3, true, false});  // no location yet
        Screenshot(w, "build_local_wizard_location.png");
        QVERIFY(pm::test::Child<QLineEdit>(&w, "eLocation")->text().isEmpty());
        // Typed without a trailing separator, so the one found after bNext was added by the
        // wizard.
        QTest::keyClicks(pm::test::Child<QLineEdit>(&w, "eLocation"), "/tmp/copy");
        QVERIFY(pm::test::Child<QPushButton>(&w, "bNext")->isEnabled());
        QTest::mouseClick(pm::test::Child<QPushButton>(&w, "bNext"), Qt::LeftButton);
        QCOMPARE(pm::test::Child<QLineEdit>(&w, "eLocation")->text(),
                 QString("/tmp/copy/"));  // a separator is added on leaving
        expect({4, true, false});
        // Back and forward again leaves the location page a second time; "/tmp/copy/" must not
        // grow into "/tmp/copy//".
        QTest::mouseClick(pm::test::Child<QPushButton>(&w, "bBack"), Qt::LeftButton);
        expect({3, true, true});
        QTest::mouseClick(pm::test::Child<QPushButton>(&w, "bNext"), Qt::LeftButton);
        QCOMPARE(pm::test::Child<QLineEdit>(&w, "eLocation")->text(), QString("/tmp/copy/"));  // only one

        // filled starts as a copy, so its differences from request are the work of FillRequest,
        // which here needs no press of bBuild.
        pm::LocalBuildRequest filled = request;
        w.FillRequest(filled);
        QCOMPARE(filled.buildFlags, (std::vector<bool>{true, false, true}));
        QCOMPARE(filled.location, std::string("/tmp/copy/"));
        QVERIFY(!filled.buildIndex);
        QCOMPARE(filled.sectionNames, request.sectionNames);
    }

    void buildFillsTheRequestAndCancelLeavesItAsItWas() {
        struct Case {
            bool build;
            int result;
        } cases[] = {{true, BuildLocalWizard::kBuild}, {false, BuildLocalWizard::kCancelled}};
        for (const auto& c : cases) {
            // Run returns only when the wizard is closed, so the clicks are queued beforehand and
            // run inside its event loop. Capturing c by reference holds because Run ends within
            // the same round of the loop.
            QTimer::singleShot(0, [&c] {
                auto* w = qobject_cast<BuildLocalWizard*>(QApplication::activeModalWidget());
                QVERIFY(w);
                // Both cases make the same changes before the last click, so cancelling has
                // something real to drop.
                pm::test::Child<QListWidget>(w, "clbSections")->item(2)->setCheckState(Qt::Unchecked);
                QTest::mouseClick(pm::test::Child<QPushButton>(w, "bBrowse"),
                                  Qt::LeftButton);  // the chooser below answers
                QTest::mouseClick(
                    c.build ? pm::test::Child<QPushButton>(w, "bBuild") : pm::test::Child<QPushButton>(w, "bCancel"),
                    Qt::LeftButton);
            });
            pm::LocalBuildRequest request = ThreeSections();
            const int result = BuildLocalWizard::Run(nullptr, request, [] { return std::string("/chosen"); });
            QCOMPARE(result, c.result);
            if (c.build) {
                QCOMPARE(request.buildFlags, (std::vector<bool>{true, true, false}));
                QCOMPARE(request.location, std::string("/chosen/"));
                QVERIFY(request.buildIndex);
            } else {
                // After a cancel the flags must be true, true, true and the location "/earlier/",
                // although the wizard held an unticked third section and a chosen folder.
                const pm::LocalBuildRequest untouched = ThreeSections();
                QCOMPARE(request.buildFlags, untouched.buildFlags);
                QCOMPARE(request.location, untouched.location);
            }
        }
    }

    // An empty string from the chooser stands for a cancelled choice. It must leave eLocation
    // truly empty, without even a separator, and bNext disabled.
    void aCancelledFolderChoiceLeavesTheLocationEmpty() {
        BuildLocalWizard w(ThreeSections(), [] { return std::string(); });
        w.ShowPage(3);
        QTest::mouseClick(pm::test::Child<QPushButton>(&w, "bBrowse"), Qt::LeftButton);
        QVERIFY(pm::test::Child<QLineEdit>(&w, "eLocation")->text().isEmpty());
        QVERIFY(!pm::test::Child<QPushButton>(&w, "bNext")->isEnabled());
    }
};

PM_WINDOW_TEST_MAIN(BuildLocalWizardTest)

#include "build_local_wizard_test.moc"
