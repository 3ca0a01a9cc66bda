#include "images/spare_cores.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace pm {
namespace {

std::atomic<int> busyWorkers{0};
std::atomic<int> borrowed{0};

int Processors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    int count = 0;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) count = CPU_COUNT(&allowed);
    if (count <= 0) count = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(count, 1);
}

}  // namespace

BusyPictureWorker::BusyPictureWorker() { busyWorkers.fetch_add(1, std::memory_order_relaxed); }

BusyPictureWorker::~BusyPictureWorker() { busyWorkers.fetch_sub(1, std::memory_order_relaxed); }

BorrowedCores::BorrowedCores(int most) {
    if (most <= 0) return;
    // The caller is one of the busy workers, or runs outside any pool.
    const int inUse = std::max(busyWorkers.load(std::memory_order_relaxed), 1);
    int taken = borrowed.load(std::memory_order_relaxed);
    const int processors = Processors();
    for (;;) {
        const int want = std::min(most, processors - inUse - taken);
        if (want <= 0) return;
        if (borrowed.compare_exchange_weak(taken, taken + want, std::memory_order_relaxed)) {
            count_ = want;
            return;
        }
    }
}

void LeaveCreatorsProcessor(int creator, int helper) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (creator < 0 || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    const int processors = CPU_COUNT(&allowed);
    if (processors < 2) return;
    // The helper-th allowed processor after the creator's, round the set.
    int target = creator;
    for (int step = 0; step < helper % processors;) {
        target = (target + 1) % CPU_SETSIZE;
        if (target != creator && CPU_ISSET(target, &allowed)) ++step;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(target, &one);
    // Moved there at once, then free to go anywhere it may, as the balancer sees fit.
    if (::sched_setaffinity(0, sizeof one, &one) == 0) ::sched_setaffinity(0, sizeof allowed, &allowed);
}

BorrowedCores::~BorrowedCores() {
    if (count_ > 0) borrowed.fetch_sub(count_, std::memory_order_relaxed);
}

}  // namespace pm
