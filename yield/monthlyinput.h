#pragma once
// The editing rules of the twelve-month input grids: one grid column per
// series of twelve monthly values (January first), the host's arrays written
// only by OK. The grid's texts live here, so the frame and the dialog that show
// them only mirror the cells and forward the user's actions.

#include "core/gridtext.h"

#include <string>
#include <vector>

class TMonthlyInput : public IGridCells {
public:
    static constexpr int kMonths = 12;

    // Copies the rules and fills the cells: titles in row 0, the month names in
    // column 0, the host's values formatted (empty in blank-start mode). The
    // current cell becomes (1, 1). Called once.
    void Setup(std::vector<double*> targets, std::vector<double*> defaults,
               std::vector<double> minima, std::vector<double> maxima,
               std::vector<std::string> titles, std::vector<int> keyKinds, int decimals,
               bool blankStart);

    // IGridCells: n + 1 columns, 13 rows, one fixed row and column.
    int ColCount() const override { return static_cast<int>(targets_.size()) + 1; }
    int RowCount() const override { return kMonths + 1; }
    int FixedCols() const override { return 1; }
    int FixedRows() const override { return 1; }
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, const std::string& text) override;

    int ValueColumns() const { return static_cast<int>(targets_.size()); }
    int CurrentCol() const { return curCol_; }
    int CurrentRow() const { return curRow_; }
    const std::string& RememberedText() const { return remembered_; }
    const std::string& NumberFormat() const { return numberFormat_; }
    bool BlankStart() const { return blankStart_; }
    double WorkingValue(int col, int row) const;

    // Checks and stores the current cell, then makes (col, row) current.
    void CommitCell(int col, int row);
    // The frame's cell change: commits the current cell onto itself, then
    // moves. The dialog commits once with the new cell as destination.
    void SelectCell(int col, int row);
    // Commits every value cell after a paste; each cell is compared with its
    // own text from before the paste (before: the cells as Cell gives them).
    void CommitAllCells(const std::vector<std::vector<std::string>>& before);
    // Pastes clipboard text from (left, top) and commits; nothing when the
    // current cell is unset or the text is empty.
    void Paste(const std::string& text, int left, int top);

    // The key filter of the current column: the character becomes 0 when refused.
    void FilterKey(char& key) const;

    bool AllCellsFilled() const;
    void MarkEmptyCells() { markingSuppressed_ = false; }
    // Whether the value cell is painted yellow: marking on and the cell empty.
    bool IsMarked(int col, int row) const;

    // Writes the values into the host's arrays.
    void OK() const;

    // The number with the given decimals, and its reading back; both use the
    // program's fixed decimal point so that a written text always reads back.
    static std::string FormatValue(double value, int decimals);
    static bool ParseValue(const std::string& text, double& value);

private:
    std::vector<std::vector<std::string>> cells_; // [col][row]
    int curCol_ = 0;
    int curRow_ = 0;
    std::string remembered_;
    bool blankStart_ = false;
    bool markingSuppressed_ = true;
    std::vector<double> maxima_;
    std::vector<double> minima_;
    std::vector<double*> targets_;
    std::vector<double*> defaults_;
    std::vector<std::vector<double>> values_;
    std::vector<int> keyKinds_;
    int decimals_ = 0;
    std::string numberFormat_;
};
