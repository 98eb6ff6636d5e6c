#pragma once
// Undo and redo by snapshots of the whole report. A snapshot is a copy whose
// pictures share their bytes with the report's, so a step costs the objects'
// properties and texts, not the pictures. The history keeps at most Capacity
// steps and is cleared when a report is loaded.

#include "reportlib/engine/reportmodel.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace Report::Engine {

class TUndoHistory {
public:
    static constexpr std::size_t DefaultCapacity = 50;
    explicit TUndoHistory(std::size_t capacity = DefaultCapacity) : capacity_(capacity) {}

    // Before a change: keeps the report as it is now and drops what could be redone.
    void Remember(const TReport& report);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Puts the report back one step; false when there is none. FileName and
    // Modified of the report stay as they are.
    bool Undo(TReport& report);
    bool Redo(TReport& report);
    void Clear();
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }

private:
    struct TStep {
        std::string Name;
        std::vector<TReportPage> Pages;
        std::vector<std::string> Carried;
    };
    static TStep Take(const TReport& report) {
        return {report.Name, report.Pages, report.Carried};
    }
    static void Put(TStep step, TReport& report);

    std::size_t capacity_;
    std::deque<TStep> undo_;
    std::deque<TStep> redo_;
};

// Clipboard: the objects as a fragment of ours (reportfile.h), and pasting
// one onto a page with names made unique in the report. Returns false with
// the reader's message when the text is no fragment; the page is then as it was.
std::string CopyObjects(const TReportPage& page, const std::vector<std::size_t>& indexes);
bool PasteObjects(std::string_view fragment, TReport& report, TReportPage& page,
                  std::string* error = nullptr);

} // namespace Report::Engine
