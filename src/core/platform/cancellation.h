#pragma once
// Stopping a long operation on the user's request. The window sets the flag from its own
// thread; the operation looks at it between files and stops by throwing Cancelled, so
// that everything it holds (a connection, a temporary folder) is let go on the way out.
#include <atomic>
#include <string>

#include "platform/error.h"

namespace pm {

class CancelFlag {
public:
    void Request() noexcept { requested_.store(true, std::memory_order_relaxed); }
    bool Requested() const noexcept { return requested_.load(std::memory_order_relaxed); }
    void Clear() noexcept { requested_.store(false, std::memory_order_relaxed); }
    // The flag itself, for a library callback that takes one (an HTTP request's progress).
    const std::atomic<bool>& Flag() const noexcept { return requested_; }

private:
    std::atomic<bool> requested_{false};
};

// Thrown by an operation the user stopped; the text is what the user is told: "Cancelled.",
// or that and what the stop left behind.
class Cancelled : public Error {
public:
    Cancelled() : Error("Cancelled.") {}
    explicit Cancelled(const std::string& leftBehind) : Error("Cancelled. " + leftBehind) {}
};

}  // namespace pm
