#pragma once
// The days a user may pick by hand from a yield result: only days that occur
// in the results and lie in the engine's selected months. Made for one
// selector fill and dropped; it never changes the engine.

#include <cstdint>
#include <vector>

class Twatt;

class TArbitraryDateSetting {
public:
    TArbitraryDateSetting(const Twatt* engine, int32_t kind) : Engine(engine), Kind(kind) {}

    // Kind 0: the days grouped by month; any other kind lists nothing.
    void Build();

    const Twatt* Engine;
    int32_t Kind;
    // One entry per month in the order of the results: the month, then its days.
    std::vector<std::vector<int32_t>> DayLists;
    std::vector<int32_t> Scratch;

private:
    void CollectDays();
};
