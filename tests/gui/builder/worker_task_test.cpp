// The one way work runs off the window's thread: its end comes back once, on the window's
// thread, as done, cancelled or failed; its hand-overs run there; and a task destroyed
// while its work waits for one stops the work without running a single event.
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <semaphore>

#include "builder/worker_task.h"
#include "platform/error.h"
#include "support_environment.h"

using pm::builder::WorkerTask;

// Checks the life of a WorkerTask from both threads: each test starts work that records what it
// sees, then lets this thread's event loop run, or deliberately keeps it still, and compares the
// records. The end and every hand-over need that loop, so a test that blocks here stops them from
// arriving. Values the work writes are atomics because the test reads them from another thread;
// plain variables are touched on the test's thread only.
Q_DECLARE_METATYPE(WorkerTask::Outcome)

class WorkerTaskTest : public QObject {
    Q_OBJECT

private slots:
    void theEndComesOnceOnTheWindowsThread_data() {
        QTest::addColumn<QString>("work");
        // QFETCH and QSignalSpy carry the outcome inside a QVariant, which the metatype
        // declaration above makes possible.
        QTest::addColumn<WorkerTask::Outcome>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("done") << "return" << WorkerTask::Outcome::Done << "";
        QTest::newRow("an error") << "throw" << WorkerTask::Outcome::Failed << "The disk is full.";
        // A stop tells its own text: what it left behind, or just "Cancelled.".
        QTest::newRow("stopped by the work") << "stop" << WorkerTask::Outcome::Cancelled << "Cancelled.";
        QTest::newRow("Cancel pressed") << "wait for cancel" << WorkerTask::Outcome::Cancelled << "Cancelled.";
        QTest::newRow("stopped half way")
            << "stop half way" << WorkerTask::Outcome::Cancelled << "Cancelled. The section A on h is incomplete.";
    }
    void theEndComesOnceOnTheWindowsThread() {
        QFETCH(QString, work);
        QFETCH(WorkerTask::Outcome, outcome);
        QFETCH(QString, message);
        WorkerTask task;
        std::atomic<QThread*> ranOn{nullptr};
        QThread* endedOn = nullptr;
        int ends = 0;
        // This starting value may equal a real outcome, so only the count of ends proves that the
        // handler ran.
        WorkerTask::Outcome endedAs{};
        QString told;
        connect(&task, &WorkerTask::finished, this, [&](WorkerTask::Outcome o, const QString& m) {
            endedOn = QThread::currentThread();
            ++ends;
            endedAs = o;
            told = m;
        });
        const std::string kind = work.toStdString();
        task.Start([&ranOn, kind](const pm::CancelFlag& cancel) {
            ranOn = QThread::currentThread();
            if (kind == "throw") throw pm::Error("The disk is full.");
            if (kind == "stop") throw pm::Cancelled();
            if (kind == "stop half way") throw pm::Cancelled("The section A on h is incomplete.");
            // Cancelling is cooperative: Cancel() raises the flag, and the work must notice it and
            // throw Cancelled itself.
            if (kind == "wait for cancel") {
                while (!cancel.Requested()) QThread::msleep(5);
                throw pm::Cancelled();
            }
        });
        // Must hold even for the "return" row, whose work may already be over: no event has been
        // processed here since Start.
        QVERIFY(task.Running());
        if (kind == "wait for cancel") {
            // Events run during this wait, so an end sent too early would arrive and fail the next
            // check.
            QTest::qWait(50);
            QVERIFY(task.Running());
            task.Cancel();
        }
        QTRY_VERIFY(!task.Running());
        // Gives a second, wrongly queued end the chance to arrive before the ends are counted.
        QCoreApplication::processEvents();
        QCOMPARE(ends, 1);
        QCOMPARE(endedAs, outcome);
        QCOMPARE(told, message);
        QVERIFY(ranOn.load() != nullptr && ranOn.load() != QThread::currentThread());
        QCOMPARE(endedOn, QThread::currentThread());
    }

    void aHandOverRunsOnTheWindowsThreadWithItsResultOrItsError() {
        WorkerTask task;
        std::atomic<QThread*> callRanOn{nullptr};
        std::atomic<int> answer{0};
        std::atomic<bool> errorCameBack{false};
        QSignalSpy ended(&task, &WorkerTask::finished);
        task.Start([&](const pm::CancelFlag&) {
            // Blocks the worker until this thread's loop has run the call; the 42 returned there
            // becomes the result here.
            answer = task.CallOnTaskThread([&callRanOn] {
                callRanOn = QThread::currentThread();
                return 42;
            });
            try {
                task.CallOnTaskThread([] { throw pm::Error("No such theme."); });
            } catch (const pm::Error& e) {
                errorCameBack = std::string(e.what()) == "No such theme.";
            }
        });
        // The wait also runs the event loop that serves both hand-overs; without it the work would
        // never get past the first.
        QVERIFY(ended.wait(10000));
        QCOMPARE(answer.load(), 42);
        QCOMPARE(callRanOn.load(), QThread::currentThread());
        QVERIFY(errorCameBack);
        // The work caught the error of its second hand-over itself, so the task ends as Done, not
        // Failed.
        QCOMPARE(ended.at(0).at(0).value<WorkerTask::Outcome>(), WorkerTask::Outcome::Done);
    }

    void destroyingTheTaskWhileItsWorkWaitsStopsTheWorkAndRunsNoEvent() {
        auto task = std::make_unique<WorkerTask>();
        std::binary_semaphore handingOver{0};
        std::atomic<bool> workStopped{false}, cancelSeen{false};
        bool callRan = false, eventRan = false, endSent = false;
        connect(task.get(), &WorkerTask::finished, this, [&endSent] { endSent = true; });
        // The work needs its own copy of the pointer: reset() empties the unique_ptr before it
        // deletes the task, so going through task would then find null.
        WorkerTask* raw = task.get();
        task->Start([&, raw](const pm::CancelFlag& cancel) {
            handingOver.release();
            try {
                raw->CallOnTaskThread([&callRan] { callRan = true; });
            } catch (const pm::Cancelled&) {
                workStopped = true;
                cancelSeen = cancel.Requested();
                // Thrown on so that the task, too, learns that its work was stopped.
                throw;
            }
        });
        // Blocks without running events, so the hand-over cannot be answered in the meantime.
        QVERIFY(handingOver.try_acquire_for(std::chrono::seconds(10)));
        QThread::msleep(50);  // the call is on its way, or already waits
        // A probe left in the queue: it runs as soon as anything processes this thread's events.
        QMetaObject::invokeMethod(
            this, [&eventRan] { eventRan = true; }, Qt::QueuedConnection);
        task.reset();  // returns although nothing answers the call
        // Read straight after reset(), so the destructor must have waited until the work was over.
        QVERIFY(workStopped);
        QVERIFY(cancelSeen);
        QVERIFY(!eventRan);  // no event ran inside the destructor
        // Shows that the probe really was pending, and would also deliver a hand-over or an end
        // still queued.
        QCoreApplication::processEvents();
        QVERIFY(eventRan);
        QVERIFY(!callRan);  // dropped with the task
        QVERIFY(!endSent);
    }
};

PM_WINDOW_TEST_MAIN(WorkerTaskTest)

#include "worker_task_test.moc"
