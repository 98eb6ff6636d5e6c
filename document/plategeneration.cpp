/*
 * Two process-wide atomic counters stand behind these functions; relaxed order is enough because
 * each number matters by itself and orders no other data.
 */
#include "document/plategeneration.h"

#include <atomic>

namespace PlateGeneration {

namespace {

std::atomic<uint64_t> lastGeneration{0};
std::atomic<int64_t> staleReads{0};

} // namespace

uint64_t Next() {
    // fetch_add returns the value before the addition, so the first generation is 1 and 0 is never
    // the first one given.
    return lastGeneration.fetch_add(1, std::memory_order_relaxed) + 1;
}

void CountStaleRead() {
    staleReads.fetch_add(1, std::memory_order_relaxed);
}

int64_t StaleReads() {
    return staleReads.load(std::memory_order_relaxed);
}

void ResetStaleReads() {
    staleReads.store(0, std::memory_order_relaxed);
}

} // namespace PlateGeneration
