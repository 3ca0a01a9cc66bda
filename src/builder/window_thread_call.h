#pragma once
// Calls from a worker thread into objects that live on the window's thread. Qt's widgets,
// the sound effect and the album editor may only be touched there: the worker hands the
// call over and waits for it (a blocking queued call), with its result or what it threw.
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/cancellation.h"

namespace pm::builder {

// Runs call on the thread of receiver and returns what it returns; an exception it throws
// is thrown here. On that thread itself the call runs at once. receiver must outlive the
// call; should Qt drop the call unrun (its thread's event loop is gone), the operation
// cannot go on and Cancelled is thrown.
template <typename Call>
auto CallOnThreadOf(QObject* receiver, Call&& call) -> decltype(call()) {
    using Result = decltype(call());
    if (QThread::currentThread() == receiver->thread()) return call();
    std::exception_ptr failure;
    bool ran = false;
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
    QMetaObject::invokeMethod(
        receiver,
        [&] {
            ran = true;
            try {
                if constexpr (std::is_void_v<Result>)
                    call();
                else
                    result.emplace(call());
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
    if (!ran) throw Cancelled();
    if constexpr (!std::is_void_v<Result>) return std::move(*result);
}

// Hands call over to the thread of receiver without waiting for it.
template <typename Call>
void PostToThreadOf(QObject* receiver, Call&& call) {
    QMetaObject::invokeMethod(receiver, std::forward<Call>(call), Qt::QueuedConnection);
}

}  // namespace pm::builder
