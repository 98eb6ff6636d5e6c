#pragma once
// The host's data in a report: the graphics of bound pictures and the texts
// of bound memos (tag text not exactly "User"). Taken out before a report is
// stored, so that a stored report holds the bindings alone, and put back
// afterwards. The walk, the same both ways: pages in order, on each page its
// pictures and then its memos, each in the page's object order.

#include "reportlib/engine/reportmodel.h"

#include <exception>
#include <string>
#include <type_traits>
#include <vector>

namespace Report::Engine {

struct BoundContentSnapshot {
    std::vector<TGraphic> PictureImages; // share their bytes with the pictures
    std::vector<std::string> MemoTexts;
};

bool IsBoundObject(const TReportObject& object);

// Fills the snapshot; with clear, also empties the bound graphics and texts.
void SaveBoundContent(TReport& report, BoundContentSnapshot& snapshot, bool clear);
// Puts the content back in walk order and empties the snapshot. Should the
// report have fewer bound objects than the snapshot, the rest is dropped.
void RestoreBoundContent(TReport& report, BoundContentSnapshot& snapshot);

// Runs step between taking the snapshot and putting it back; the content is
// put back also when step throws, and the exception then passed on.
template <class TStep> auto WithBoundContent(TReport& report, bool clear, TStep&& step) {
    BoundContentSnapshot snapshot;
    SaveBoundContent(report, snapshot, clear);
    try {
        if constexpr (std::is_void_v<decltype(step())>) {
            step();
            RestoreBoundContent(report, snapshot);
        } else {
            auto result = step();
            RestoreBoundContent(report, snapshot);
            return result;
        }
    } catch (...) {
        RestoreBoundContent(report, snapshot);
        throw;
    }
}

} // namespace Report::Engine
