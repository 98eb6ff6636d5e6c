/*
 * Keeps a grid of strings in memory behind the IEditorCells interface, stored row by row, where a
 * read outside the grid gives an empty text and a write outside it is dropped.
 */
#pragma once
// A plain table of cells for the editors' grid rules.

#include "equipment/editorcells.h"

#include <string>
#include <vector>

class TCellStore : public IEditorCells {
public:
    TCellStore(int cols, int rows, int fixedCols, int fixedRows)
        : cols_(cols), fixedCols_(fixedCols), fixedRows_(fixedRows) {
        // The width must be set before this call, as SetRowCount builds new rows from cols_.
        SetRowCount(rows);
    }
    int ColCount() const override { return cols_; }
    int RowCount() const override { return static_cast<int>(cells_.size()); }
    int FixedCols() const override { return fixedCols_; }
    int FixedRows() const override { return fixedRows_; }
    std::string Cell(int col, int row) const override {
        return Inside(col, row)
                   ? cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
                   : std::string();
    }
    void SetCell(int col, int row, const std::string& text) override {
        if (Inside(col, row)) {
            cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
        }
    }
    void SetRowCount(int rows) override {
        // Rows that stay keep their texts, rows cut off lose theirs, and added rows get cols_
        // empty cells, so every row has the width that Inside checks.
        cells_.resize(static_cast<std::size_t>(rows),
                      std::vector<std::string>(static_cast<std::size_t>(cols_)));
    }

private:
    bool Inside(int col, int row) const {
        return col >= 0 && col < cols_ && row >= 0 && row < RowCount();
    }
    int cols_;
    int fixedCols_;
    int fixedRows_;
    std::vector<std::vector<std::string>> cells_;
};
