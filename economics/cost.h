#pragma once
// The cost record of a project: the initial-cost rows as the quotation-style
// grid shows them, the running-cost lines, the consumption tax, the loan, the
// start of operation and the bytes of the project's quotation document.

#include "economics/loan.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TCurrency;

// One row of the initial-cost list. The texts hold exactly what the grid
// shows; numbers are read from them when asked for.
class TInitialCostItem {
public:
    enum TKind : int32_t { Item = 0, SubtotalHeading = 1, Subtotal = 2 };

    // The price text cut to the currency's decimals, as a number; 0 when it
    // is not a number.
    double GetPrice(const TCurrency& currency) const;
    // The quantity and amount texts as numbers; 0 when not a number.
    double GetQuantity() const;
    double GetAmount() const;
    // Brings the money texts to that many decimals, by cutting: the price
    // text, then (with a quantity) the amount as price x quantity, and in any
    // case the amount text.
    void ChangeDecimals(int decimals);

    bool operator==(const TInitialCostItem& other) const = default;

    int32_t Number = -1; // the row number kept with the item
    int32_t Kind = Item;
    std::string Name;
    std::string Maker;
    std::string Model;
    std::string Price;    // unit price as typed, display currency
    std::string Quantity; // as typed
    std::string Amount;   // price x quantity as shown, display currency
};

// One running-cost line. Only intervals 1 (every month) and 2 (every year) are
// running costs; 0 marks a new line and -1 a placeholder of the grid.
class TCost {
public:
    enum TInterval : int32_t { Placeholder = -1, NewLine = 0, Monthly = 1, Yearly = 2 };

    TCost() { Reset(); }
    void Reset();
    // The amount re-expressed with fewer currency decimals (RoundToDecimals).
    void ChangeDecimals(int newDecimals, int oldDecimals);

    bool operator==(const TCost& other) const = default;

    int32_t Number = -1; // the running-cost grid row that shows the line
    std::string Name;
    double Amount = 0.0;  // money per payment, display currency
    int32_t Reserved = 0; // kept and stored, not evaluated
    int32_t Interval = NewLine;
};

class TSystemCost {
public:
    // The local clock in total seconds (Ttime::Now unless a test gives another).
    using TClock = std::function<int32_t()>;

    // Operation starts in January of the clock's current year.
    explicit TSystemCost(const TClock& clock = {});

    // Makes this record an exact copy of the other, its quotation bytes included.
    void Assign(const TSystemCost& other);
    // Every money value re-expressed with fewer currency decimals: initial-cost
    // texts cut, running costs and the loan amount rounded. Tax percent and
    // loan rate are no money values.
    void ChangeDecimals(int newDecimals, int oldDecimals);

    // The document's cost sub-sections (16-bit sections): the running-cost
    // lines but new ones, the loan, the start of operation, the rows as older
    // programs read them (legacyRows), the rows, the tax and the quotation
    // (quotationInside). DocumentSectionSize is the bytes they take.
    int32_t DocumentSectionSize(bool legacyRows, bool quotationInside) const;
    void WriteDocumentSection(HBINFILE file, bool legacyRows, bool quotationInside) const;
    // Appends the stored rows and lines to those held; before document
    // version 10 lines of interval 0 are rows. Reads up to the read limit.
    void ReadDocumentSection(HBINFILE file);

    bool operator==(const TSystemCost& other) const = default;

    std::vector<TInitialCostItem> InitialCosts;
    bool TaxShown = false; // the consumption tax has its own row of the totals
    double TaxPercent = 8.0;
    // The quotation document's bytes; none until a quotation is made, which
    // differs from a quotation of no bytes.
    std::optional<std::vector<char>> Quotation;
    std::vector<TCost> RunningCosts;
    bool LoanUsed = false;
    TLoan Loan;
    int32_t StartYear = 0;
    int32_t StartMonth = 1; // 1..12
};
