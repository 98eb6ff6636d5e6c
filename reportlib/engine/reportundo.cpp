/*
 * Moves whole-report snapshots between two stacks, and carries objects between pages as text
 * fragments. Remember must run before a change: it pushes the present state and empties the redo
 * stack, so the two stacks together never exceed the capacity. Undo and Redo each take one
 * snapshot off their own stack and leave the state it replaces on the other.
 */
#include "reportlib/engine/reportundo.h"

#include "reportlib/engine/reportfile.h"

#include <set>

namespace Report::Engine {

void TUndoHistory::Put(TStep step, TReport& report) {
    report.Name = std::move(step.Name);
    report.Pages = std::move(step.Pages);
    report.Carried = std::move(step.Carried);
}

void TUndoHistory::Remember(const TReport& report) {
    if (capacity_ == 0) {
        return;
    }
    undo_.push_back(Take(report));
    // With capacity 50, the 51st step pushes out the oldest one.
    while (undo_.size() > capacity_) {
        undo_.pop_front();
    }
    redo_.clear();
}

bool TUndoHistory::Undo(TReport& report) {
    if (undo_.empty()) {
        return false;
    }
    // Taken before Put overwrites the report; in the reverse order the redo step would hold the
    // restored state.
    redo_.push_back(Take(report));
    Put(std::move(undo_.back()), report);
    undo_.pop_back();
    return true;
}

bool TUndoHistory::Redo(TReport& report) {
    if (redo_.empty()) {
        return false;
    }
    // Needs no trimming: Undo took this step's place off the same stack.
    undo_.push_back(Take(report));
    Put(std::move(redo_.back()), report);
    redo_.pop_back();
    return true;
}

void TUndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

std::string CopyObjects(const TReportPage& page, const std::vector<std::size_t>& indexes) {
    std::vector<TReportObject> objects;
    for (const std::size_t i : indexes) {
        // An index past the end is skipped; a repeated one copies its object again.
        if (i < page.Objects.size()) {
            objects.push_back(page.Objects[i]);
        }
    }
    return WriteFragment(objects);
}

bool PasteObjects(std::string_view fragment, TReport& report, TReportPage& page,
                  std::string* error) {
    std::vector<TReportObject> objects;
    const TReportFileResult r = ReadFragment(fragment, objects);
    if (!r.Ok()) {
        if (error) {
            *error = r.Message;
        }
        return false;
    }
    for (TReportObject& o : objects) {
        // A name the report already has gets the next free one of its type.
        bool taken = false;
        // Objects pasted earlier in this loop count as well when page belongs to the report, so
        // equal names within one fragment end up different.
        for (const TReportPage& p : report.Pages) {
            for (const TReportObject& other : p.Objects) {
                taken = taken || other.Name == o.Name;
            }
        }
        if (taken) {
            o.Name = UniqueObjectName(report, o.IsPicture() ? "Picture" : "Memo");
        }
        page.Objects.push_back(std::move(o));
    }
    return true;
}

} // namespace Report::Engine
