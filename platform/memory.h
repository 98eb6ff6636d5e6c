#pragma once
// Hints to the system about how the program uses its memory.

#include <cstddef>

namespace Platform::Memory {

// Asks the system to back the whole pages of [data, data + bytes) with large
// pages where it can: for a big buffer that is written through once, such as
// a run's records, which then takes a few page faults instead of one per 4 KB.
// A hint only: the contents stay as they are, and nothing happens where the
// system has no such pages or the range holds none.
void AdviseLargePages(void* data, std::size_t bytes);

} // namespace Platform::Memory
