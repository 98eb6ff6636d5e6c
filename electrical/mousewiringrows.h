#pragma once
// The string grid of wiring by mouse, apart from the window: one row per
// string with a length (inverters ascending, then strings), the length, wired
// and free counts per string, the state of a row and the rule for toggling
// its wiring-target flag; and the growth of the dialog when it is shown.

#include <string>
#include <utility>
#include <vector>

class TwiringControl;

namespace MouseWiring {

class TStringRows {
public:
    enum TState { kDone, kTarget, kHold };

    // The row list and the length table from the model's strings.
    void Build(const TwiringControl& wiring);
    // The wired and free counts of every listed string.
    void Refresh(const TwiringControl& wiring);

    int Size() const { return static_cast<int>(rows_.size()); }
    // Grid row r (from 1) shows entry r - 1: (inverter, string).
    const std::pair<int, int>& Entry(int index) const {
        return rows_[static_cast<std::size_t>(index)];
    }
    // -1 for a string outside the tables or not yet counted.
    int Length(int inverter, int string) const { return Cell(lengths_, inverter, string); }
    int Wired(int inverter, int string) const { return Cell(wired_, inverter, string); }
    int Free(int inverter, int string) const { return Cell(free_, inverter, string); }
    // Done without free positions, else Target or Hold by the string's flag.
    TState State(const TwiringControl& wiring, int index) const;
    // "PCS1-2": the inverter's label and the string, both from 1.
    static std::string RowLabel(const std::string& pcs, int inverter, int string);

    // Grid row gridRow (from 1) changes its string's wiring-target flag, only
    // for a listed row below gridRowCount whose string has a free position.
    // True when it did; target then tells the new flag.
    bool Toggle(TwiringControl& wiring, int gridRow, int gridRowCount, bool& target) const;

private:
    int Cell(const std::vector<int>& table, int inverter, int string) const;

    int inverters_ = 0;
    int strings_ = 0;
    std::vector<std::pair<int, int>> rows_;
    std::vector<int> lengths_;
    std::vector<int> wired_;
    std::vector<int> free_;
};

// Every string with a length becomes a wiring target, the others do not.
void SetAllTargets(TwiringControl& wiring);
void UnsetAllTargets(TwiringControl& wiring);

// The dialog's sizes before it is shown, in pixels.
struct TLayoutInput {
    int MinWidth = 0; // the form's size as designed, its minimum
    int MinHeight = 0;
    int ClientHeight = 0;
    int GridRows = 0; // header row included
    int GridRowHeight = 20;
    int GridLineWidth = 1;
    int GridHeight = 0;
    int TargetGroupHeight = 0; // the group that holds the grid
    int MapBoxHeight = 0;      // the scroll box of the map
    int ScrollArrow = 0;       // width of a scroll bar's arrow
    int Columns = 0;
    int Rows = 0;
};

struct TLayout {
    int FullGridHeight = 0;
    int FullTargetGroupHeight = 0;
    int MapWidth = 0;
    int MapHeight = 0;
    int MapBoxMaxWidth = 0;
    int FullMapBoxHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
    int TargetGroupHeight = 0; // as shown
    int MapBoxHeight = 0;
    int Widen = 0; // the client grows by these
    int Grow = 0;
};

// The growth of showing: room for every grid row and the whole map, at most
// up to a form of 1024 x 768. An array without columns or rows lays out as
// one of a single module.
TLayout GrowLayout(const TLayoutInput& in);

} // namespace MouseWiring
