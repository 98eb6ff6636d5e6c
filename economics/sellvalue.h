#pragma once
// Selling prices per kWh by year of operation (1 = the first year). A price
// holds from its year until the next entry's year; before the first entry the
// price is 0.

#include "core/binfile.h"
#include "core/gridtext.h"

#include <cstdint>
#include <map>
#include <string>

class TCurrency;

// The two-column grid of the yearly selling-price dialog: years in column 0,
// prices in column 1, one fixed row.
class ISellValueGrid : public IGridCells {
public:
    virtual void SetRowCount(int rows) = 0;
    // Makes the client area show exactly that many columns and rows.
    virtual void FitClientSize(int cols, int rows) = 0;
};

class TSellValue {
public:
    // Rows of the expanded grid: the header and the years 1 to 100.
    static constexpr int kGridRows = 101;

    void Clear() { prices_.clear(); }
    // Inserts the entry or replaces the price of that year.
    void SetValue(int32_t year, double price) { prices_[year] = price; }
    // The price of the greatest year not after the given one; 0 when none.
    double GetValue(int32_t year) const;
    const std::map<int32_t, double>& Prices() const { return prices_; }
    bool operator==(const TSellValue& other) const = default;

    // Stream form: int32 count, then per entry in ascending years int32 year
    // and float64 price; 4 + 12 x count bytes.
    int32_t GetStreamSize() const;
    void Write(HBINFILE file) const;
    // Replaces the list by the stored one (later pairs of a year replace
    // earlier ones). A count that is negative or beyond the rest of the file
    // flags the file and returns false with the list unchanged.
    bool Read(HBINFILE file);

    // Every price re-expressed with fewer decimals (RoundToDecimals).
    void ChangeDecimals(int newDecimals, int oldDecimals);

    // Fills the grid: expanded, the years 1 to 100 with the price of exactly
    // that year or an empty cell; collapsed, one row per entry (an empty list
    // keeps the grid's texts in 101 rows). Prices show max(decimals, 2) places.
    void ShowInGrid(ISellValueGrid& grid, bool expanded, const TCurrency& currency) const;
    // Adds the rows whose price cell is not empty; the first row of a year
    // wins over later ones and over an entry already held. Rows whose year or
    // price does not read as a number are passed over.
    void LoadFromGrid(const IGridCells& grid);

private:
    std::map<int32_t, double> prices_;
};

// The price cell of the yearly selling-price dialog after an edit: the typed
// text cut to the currency's decimals + 2 and written with exactly that many
// places; a negative price gives an empty cell, a text that is not a number
// the cell's text from before the edit, an empty text stays empty.
std::string CommitSellPriceText(const std::string& typed, const std::string& saved,
                                int32_t currencyDecimals);
