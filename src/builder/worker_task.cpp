/*
 * Runs one work on its own thread and turns the way it ends, by return or by exception, into an
 * outcome. The worker's last act is to post that outcome to the task's thread, where Finish joins
 * the worker and emits the signal.
 */
#include "worker_task.h"

#include "platform/error.h"

namespace pm::builder {

WorkerTask::WorkerTask(QObject* parent) : QObject(parent) {}

WorkerTask::~WorkerTask() {
    if (!thread_.joinable()) return;
    cancel_.Request();
    {
        const std::lock_guard lock(handOvers_->mutex);
        handOvers_->closed = true;
    }
    // The join must come last: the worker may be blocked in CallOnTaskThread, waiting for this
    // very thread.
    handOvers_->answered.notify_all();
    thread_.join();
    // The end the worker posted is dropped with this object.
}

void WorkerTask::Start(Work work) {
    if (thread_.joinable()) return;
    thread_ = std::thread([this, work = std::move(work)] {
        Outcome outcome = Outcome::Done;
        QString message;
        try {
            work(cancel_);
        } catch (const Cancelled& cancelled) {
            outcome = Outcome::Cancelled;
            message = QString::fromStdString(cancelled.what());  // also what the stop left behind
        } catch (...) {
            outcome = Outcome::Failed;
            message = QString::fromStdString(ErrorTextForUser(std::current_exception()));
        }
        PostToTaskThread([this, outcome, message] { Finish(outcome, message); });
    });
}

void WorkerTask::Finish(Outcome outcome, const QString& message) {
    thread_.join();
    emit finished(outcome, message);
}

}  // namespace pm::builder
