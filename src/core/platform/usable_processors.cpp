/*
 * Counts the processors in the calling thread's affinity mask, falls back to the hardware count
 * when that gives none, and never returns 0.
 */
#include "platform/usable_processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace pm {

unsigned UsableProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    int count = 0;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) count = CPU_COUNT(&allowed);
    if (count <= 0) count = static_cast<int>(std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max(count, 1));
}

}  // namespace pm
