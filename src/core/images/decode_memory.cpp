/*
 * Limits the bytes that concurrent decoders hold together. Take blocks until a request fits and
 * returns a Hold, whose release gives the bytes back and wakes the waiters. The mutex guards both
 * held_ and peak_.
 */
#include "images/decode_memory.h"

#include <unistd.h>

#include <algorithm>

namespace pm {

std::int64_t DefaultDecodeMemoryBudget() {
    constexpr std::int64_t kMost = std::int64_t{256} << 20;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return kMost;
    return std::min(kMost, std::int64_t{pages} * pageSize / 8);
}

DecodeMemory::Hold& DecodeMemory::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        Release();
        memory_ = other.memory_;
        bytes_ = other.bytes_;
        // Emptying the source keeps the same bytes from being given back twice.
        other.memory_ = nullptr;
    }
    return *this;
}

void DecodeMemory::Hold::Release() {
    if (!memory_) return;
    {
        std::lock_guard lock(memory_->mutex_);
        memory_->held_ -= bytes_;
    }
    // Waiters ask for different amounts, so all of them wake and test again.
    memory_->released_.notify_all();
    memory_ = nullptr;
}

DecodeMemory::Hold DecodeMemory::Take(std::int64_t bytes) {
    if (bytes <= 0) return {};
    std::unique_lock lock(mutex_);
    // With a budget of 256 and 200 held, a request for 70 waits until at most 186 are held.
    released_.wait(lock, [&] { return held_ == 0 || held_ + bytes <= budget_; });
    held_ += bytes;
    peak_ = std::max(peak_, held_);
    return {this, bytes};
}

std::int64_t DecodeMemory::Peak() const {
    std::lock_guard lock(mutex_);
    return peak_;
}

}  // namespace pm
