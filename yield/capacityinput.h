#pragma once
// The cells of the user-set capacity dialog without its window: one capacity
// text per inverter (row 1 = inverter 1), the check of a typed entry, and the
// list the dialog hands out (-1 for a blank cell, none after the last filled
// row).

#include <string>
#include <vector>

namespace PowerControl {

class TUserCapacityInput {
public:
    static constexpr int kRows = 400;
    static constexpr double kMaxCapacity = 1000000.0;

    TUserCapacityInput();

    // Rows 1.. show the list: "#0.00", blank for -1.
    void FillGrid(const std::vector<double>& capacities);
    // Row 1..400; empty outside.
    const std::string& Cell(int row) const;
    void SetCell(int row, const std::string& text);

    // The row entered and its text then, restored when an entry is refused.
    void RememberCell(int row);
    // Checks the remembered row: the text it had or an empty one stays; a
    // number within 0 to 1,000,000 is rounded to the hundredth and written
    // "#0.00"; anything else brings the remembered text back. False when the
    // entry was refused.
    bool ValidateCell();
    // The row ValidateCell checks.
    int RememberedRow() const { return rememberedRow_; }
    // Empty, or a number ValidateCell takes.
    static bool IsCapacityText(const std::string& text);

    // The last row with a capacity; 0 when all are blank.
    int LastFilledRow() const;
    // A blank row above the last filled one.
    bool HasGap() const;
    // One entry per row up to the last filled one.
    std::vector<double> CollectCapacities() const;

    static std::string FormatCapacity(double capacity);
    // floor((value + 0.005) x 100) x 0.01
    static double RoundCapacity(double value);

private:
    std::vector<std::string> cells_;
    int rememberedRow_ = 1;
    std::string rememberedText_;
};

} // namespace PowerControl
