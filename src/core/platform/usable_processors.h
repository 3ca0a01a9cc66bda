#pragma once
// How many processors this process may run on.

namespace pm {

// The processors the process's affinity allows (taskset, a container's share), at least 1;
// the machine's count where the affinity cannot be read.
unsigned UsableProcessors();

}  // namespace pm
