#pragma once
// One piece of work off the window's thread: the window starts it, may ask it to stop, and
// hears once, on its own thread, how it ended. Whatever the work fills in for its caller is
// the caller's to read from then on; until then only the work touches it.
//
// The work reaches the window's thread through hand-overs: a call it waits for
// (CallOnTaskThread) or one it only posts (PostToTaskThread). A task that is destroyed
// while its work still runs does not serve them: it asks the work to stop, lets go of a
// call the work waits for (which then throws Cancelled in the work) and waits for the
// worker thread, without running any event meanwhile.
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QThread>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/cancellation.h"

namespace pm::builder {

class WorkerTask : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Done, Cancelled, Failed };
    // Runs on the worker. It looks at cancel between its steps and stops by throwing
    // Cancelled; anything else it throws ends it as Failed.
    using Work = std::function<void(const CancelFlag& cancel)>;

    explicit WorkerTask(QObject* parent = nullptr);
    // A work still running is stopped as said above; finished is not sent then.
    ~WorkerTask() override;
    WorkerTask(const WorkerTask&) = delete;
    WorkerTask& operator=(const WorkerTask&) = delete;

    // Runs work on a thread of its own; a task runs one work.
    void Start(Work work);
    // Asks the work to stop at its next step; it then ends as Cancelled.
    void Cancel() noexcept { cancel_.Request(); }
    // From Start until finished has been sent.
    bool Running() const { return thread_.joinable(); }
    const CancelFlag& CancelRequest() const { return cancel_; }

    // From the work: runs call on the task's thread and returns what it returns; what it
    // throws is thrown here. Throws Cancelled when the task lets go of the call (see
    // above). The call gets nothing of the worker's but what it holds itself.
    template <typename Call>
    auto CallOnTaskThread(Call call) -> decltype(call());
    // From the work: hands call to the task's thread without waiting; dropped with the task.
    template <typename Call>
    void PostToTaskThread(Call call) {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    }

signals:
    // message: for Failed, the text the user is shown.
    void finished(pm::builder::WorkerTask::Outcome outcome, const QString& message);

private:
    // Shared with the calls handed over, which may come to run after the task is gone.
    struct HandOvers {
        std::mutex mutex;
        std::condition_variable answered;
        bool closed = false;  // the task lets go of every call
    };

    void Finish(Outcome outcome, const QString& message);

    CancelFlag cancel_;
    std::shared_ptr<HandOvers> handOvers_ = std::make_shared<HandOvers>();
    std::thread thread_;
};

template <typename Call>
auto WorkerTask::CallOnTaskThread(Call call) -> decltype(call()) {
    using Result = decltype(call());
    if (QThread::currentThread() == thread()) return call();
    struct Answer {
        bool given = false;
        std::exception_ptr failure;
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
    };
    auto answer = std::make_shared<Answer>();
    const std::shared_ptr<HandOvers> handOvers = handOvers_;
    std::unique_lock lock(handOvers->mutex);
    if (handOvers->closed) throw Cancelled();
    QMetaObject::invokeMethod(
        this,
        [handOvers, answer, call = std::move(call)]() mutable {
            {
                const std::lock_guard closedLock(handOvers->mutex);
                if (handOvers->closed) return;
            }
            try {
                if constexpr (std::is_void_v<Result>)
                    call();
                else
                    answer->result.emplace(call());
            } catch (...) {
                answer->failure = std::current_exception();
            }
            {
                const std::lock_guard givenLock(handOvers->mutex);
                answer->given = true;
            }
            handOvers->answered.notify_all();
        },
        Qt::QueuedConnection);
    handOvers->answered.wait(lock, [&] { return answer->given || handOvers->closed; });
    if (!answer->given) throw Cancelled();
    lock.unlock();
    if (answer->failure) std::rethrow_exception(answer->failure);
    if constexpr (!std::is_void_v<Result>) return std::move(*answer->result);
}

}  // namespace pm::builder
