#pragma once
// The master list of expense items: names with an optional amount that the
// initial-cost editor inserts into its grid and offers in its name selector.
// The list is kept per user in InitCostList.tpl of the settings folder, one
// item a line (name, amount as shown, with thousands separators).

#include <string>
#include <vector>

class TCurrency;

namespace Economy::InitialCost {

struct TExpenseItem {
    std::string ItemName;
    std::string Amount; // as shown: thousands separators, the currency's decimals; or empty

    bool operator==(const TExpenseItem& other) const = default;
};

// Items a list file holds; a list in memory may hold more.
constexpr int kMaxExpenseItems = 50;
// Money magnitudes above this are refused.
constexpr double kMaxExpenseAmount = 1e11;
constexpr const char* kExpenseItemFileName = "InitCostList.tpl";

// InitCostList.tpl of the settings folder.
std::string ExpenseItemFilePath();

// A stored or typed amount as the list shows it: cut to the currency's
// decimals and written with thousands separators; empty when it is empty, not
// a number, or above 1e11 in magnitude.
std::string NormaliseExpenseAmount(const std::string& text, const TCurrency& currency);

// Appends the named items of the file, at most 50 (lines without a name do
// not count); false, the list unchanged, when the file cannot be read.
bool ReadExpenseItemFile(const std::string& path, std::vector<TExpenseItem>& list,
                         const TCurrency& currency);
// Whether the list file reads whole: false when it stands there and cannot be
// read, or when reading drops lines of it (a line of cells without a name,
// items past the 50th). An absent file counts as whole. A save keeps a file
// not read whole as "<name>.damaged" before it writes over it.
bool ExpenseItemFileIsWhole(const std::string& path);
bool LoadExpenseItemFile(const std::string& path, std::vector<TExpenseItem>& list,
                         const TCurrency& currency);
bool LoadExpenseItems(std::vector<TExpenseItem>& list, const TCurrency& currency);

// Writes the first 50 items; true only when the file was written (it is
// replaced atomically, a failure keeps the previous file). A file there that
// does not read whole is kept first, or, when its copy cannot be made, not
// written over (an error names it).
bool SaveExpenseItemFile(const std::string& path, const std::vector<TExpenseItem>& list);
bool SaveExpenseItems(const std::vector<TExpenseItem>& list);

// The 17 standard items (names of the CostSetting texts, no amounts).
void ResetExpenseItems(std::vector<TExpenseItem>& list);

// The text of a list cell after an edit: column 0 as typed; in the amount
// column an empty text stays empty, an amount that is not a number or above
// 1e11 gives the previous text, any other the normalised amount.
std::string FormatExpenseCellText(int column, const std::string& previous, const std::string& typed,
                                  const TCurrency& currency);

} // namespace Economy::InitialCost
