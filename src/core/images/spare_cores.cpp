#include "images/spare_cores.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "platform/usable_processors.h"

namespace pm {
namespace {

std::atomic<int> g_busyWorkers{0};
std::atomic<int> g_borrowed{0};

// By processor: the workers and helpers last seen starting on it. Processors past these
// are not tracked and count as free.
constexpr int kTracked = 256;
std::array<std::atomic<int>, kTracked> g_onProcessor{};

// The calling thread's processor, counted as in use; -1 for one not tracked.
int Occupy(int processor) {
    if (processor < 0 || processor >= kTracked) return -1;
    g_onProcessor[static_cast<std::size_t>(processor)].fetch_add(1, std::memory_order_relaxed);
    return processor;
}

void Leave(int processor) {
    if (processor >= 0) g_onProcessor[static_cast<std::size_t>(processor)].fetch_sub(1, std::memory_order_relaxed);
}

}  // namespace

BusyPictureWorker::BusyPictureWorker() : processor_(Occupy(::sched_getcpu())) {
    g_busyWorkers.fetch_add(1, std::memory_order_relaxed);
}

BusyPictureWorker::~BusyPictureWorker() {
    g_busyWorkers.fetch_sub(1, std::memory_order_relaxed);
    Leave(processor_);
}

BorrowedCores::BorrowedCores(int most) {
    if (most <= 0) return;
    // The caller is one of the busy workers, or runs outside any pool.
    const int inUse = std::max(g_busyWorkers.load(std::memory_order_relaxed), 1);
    int taken = g_borrowed.load(std::memory_order_relaxed);
    const int processors = static_cast<int>(UsableProcessors());
    for (;;) {
        const int want = std::min(most, processors - inUse - taken);
        if (want <= 0) return;
        if (g_borrowed.compare_exchange_weak(taken, taken + want, std::memory_order_relaxed)) {
            count_ = want;
            return;
        }
    }
}

HelperProcessor::HelperProcessor(int creator) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = ::sched_getcpu();
    if (here == creator && ::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        // The first free processor after the creator's, round the set; taken at once, so
        // that helpers starting together take different ones.
        for (int step = 1; step < kTracked; ++step) {
            const int target = (creator + step) % kTracked;
            if (!CPU_ISSET(target, &allowed)) continue;
            if (g_onProcessor[static_cast<std::size_t>(target)].fetch_add(1, std::memory_order_relaxed) != 0) {
                Leave(target);
                continue;
            }
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(target, &one);
            // Moved there at once, then free to go anywhere it may, as the kernel sees fit.
            if (::sched_setaffinity(0, sizeof one, &one) == 0) ::sched_setaffinity(0, sizeof allowed, &allowed);
            processor_ = target;
            return;
        }
    }
    processor_ = Occupy(here);
}

HelperProcessor::~HelperProcessor() { Leave(processor_); }

BorrowedCores::~BorrowedCores() {
    if (count_ > 0) g_borrowed.fetch_sub(count_, std::memory_order_relaxed);
}

}  // namespace pm
