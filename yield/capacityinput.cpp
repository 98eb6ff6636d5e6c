/*
 * Keeps the dialog's capacities as text indexed by row, with numbers only at the edges: FillGrid
 * formats them in and CollectCapacities parses them out. An edit runs in a fixed order:
 * RememberCell, SetCell with the typed text, then ValidateCell, which rounds the entry or puts the
 * remembered text back.
 */
#include "yield/capacityinput.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "yield/controlcapacity.h"

#include <cmath>

namespace PowerControl {

// Slot 0 stays unused so that a row number is the index itself.
TUserCapacityInput::TUserCapacityInput() : cells_(kRows + 1) {}

std::string TUserCapacityInput::FormatCapacity(double capacity) {
    return capacity == -1.0 ? std::string() : FormatFixed(capacity, 2);
}

// Adding half a hundredth before the floor rounds to the nearest hundredth: 12.346 gives 1235.1,
// floored to 1235, so 12.35.
double TUserCapacityInput::RoundCapacity(double value) {
    return std::floor((value + 0.005) * 100.0) * 0.01;
}

void TUserCapacityInput::FillGrid(const std::vector<double>& capacities) {
    for (int row = 1; row <= kRows; ++row) {
        const size_t i = static_cast<size_t>(row - 1);
        cells_[static_cast<size_t>(row)] =
            i < capacities.size() ? FormatCapacity(capacities[i]) : "";
    }
}

const std::string& TUserCapacityInput::Cell(int row) const {
    static const std::string empty;
    return row >= 1 && row <= kRows ? cells_[static_cast<size_t>(row)] : empty;
}

void TUserCapacityInput::SetCell(int row, const std::string& text) {
    if (row >= 1 && row <= kRows) {
        cells_[static_cast<size_t>(row)] = text;
    }
}

void TUserCapacityInput::RememberCell(int row) {
    rememberedRow_ = row;
    rememberedText_ = Cell(row);
}

bool TUserCapacityInput::IsCapacityText(const std::string& text) {
    return text.empty() ||
           CheckInputValue(text, kMaxCapacity, 0.0, InputRangeClosed, InputKindNumber);
}

bool TUserCapacityInput::ValidateCell() {
    const std::string& text = Cell(rememberedRow_);
    if (text == rememberedText_ || text.empty()) {
        return true;
    }
    if (CheckInputValue(text, kMaxCapacity, 0.0, InputRangeClosed, InputKindNumber)) {
        try {
            SetCell(rememberedRow_, FormatFixed(RoundCapacity(ParseNumber(text)), 2));
            return true;
        } catch (const EConvertError&) {
        }
    }
    // Reached after a failed range check and also after a parse that throws, so both count as
    // refused.
    SetCell(rememberedRow_, rememberedText_);
    return false;
}

int TUserCapacityInput::LastFilledRow() const {
    for (int row = kRows; row >= 1; --row) {
        if (!cells_[static_cast<size_t>(row)].empty()) {
            return row;
        }
    }
    return 0;
}

bool TUserCapacityInput::HasGap() const {
    const int last = LastFilledRow();
    for (int row = 1; row < last; ++row) {
        if (cells_[static_cast<size_t>(row)].empty()) {
            return true;
        }
    }
    return false;
}

std::vector<double> TUserCapacityInput::CollectCapacities() const {
    std::vector<double> capacities;
    const int last = LastFilledRow();
    // Blanks below the last filled row keep their place, so that index i stays inverter i + 1:
    // with rows 1 and 3 filled the list has three entries, the middle one kUnsetCapacity.
    for (int row = 1; row <= last; ++row) {
        const std::string& text = cells_[static_cast<size_t>(row)];
        capacities.push_back(text.empty() ? kUnsetCapacity : ParseNumberOrZero(text));
    }
    return capacities;
}

} // namespace PowerControl
