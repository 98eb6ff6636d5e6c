#pragma once
// Which main-menu items may be used in which state of the program. The table
// is data; the main window applies it after every change of the document state
// (TMainForm::UpdateMenuStates). Items it does not name keep their state.

#include <optional>
#include <string_view>

namespace App {

enum class TMenuDocumentState {
    NoDocument,
    Document,
    // A document is open and its editing lock is set.
    EditingLocked,
};

enum class TMenuCell {
    Disabled,
    Enabled,
    // Enabled exactly when a printer is installed.
    Printer,
    // Left as it was.
    Unchanged,
};

// The cell of the item in the state; Unchanged for items the table does not name.
TMenuCell MenuCellFor(std::string_view item, TMenuDocumentState state);

// The enabled state the item takes, or nothing when it keeps its own.
std::optional<bool> MenuEnabledFor(std::string_view item, TMenuDocumentState state,
                                   bool hasPrinter);

// Visibility set at every refresh; nothing for items whose visibility is
// their own.
std::optional<bool> MenuVisibleFor(std::string_view item);

// Every item the table names, in table order, for the window to walk.
template <typename F>
void ForEachMenuStateItem(F&& visit);

namespace MenuStateDetail {
struct TRow {
    const char* const* items;
    int count;
    TMenuCell none, document, locked;
};
const TRow* Rows(int& count);
} // namespace MenuStateDetail

template <typename F>
void ForEachMenuStateItem(F&& visit) {
    int rows = 0;
    const MenuStateDetail::TRow* table = MenuStateDetail::Rows(rows);
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < table[r].count; ++i) {
            visit(std::string_view(table[r].items[i]));
        }
    }
}

} // namespace App
