#pragma once
// What the system lets the program run on.

namespace Platform::Processors {

// The processors the calling thread may run on (its affinity mask, as a
// `taskset` or a container's CPU set leaves it), at least 1: the most threads
// that can work at the same time, where the machine's own count would
// overstate it.
int UsableCores();

} // namespace Platform::Processors
