#pragma once
// The program's side of the quotation library (economics/quotationlib.h): it
// binds the callbacks, sizes the library's quotation table from the
// initial-cost grid, and runs the library's dialog, print and preview on the
// quotation bytes of a cost record.
//
// The library's quotation table: row 0 the header (empty cells), rows 1 to
// N - 1 the grid's items (row type 1 item, 2 subtotal heading, 3 subtotal, -1
// any other kind), row N the subtotal (4), then the tax (5, only when the cost
// record shows the tax) and the total (6); only column 5 of the footer rows
// holds text, the money of the totals. N is the grid's RowCount.
//
// The bridge state is the last bind's; nothing is owned: callers keep the
// grid, the facility record, the printer and the currency alive while the
// library's dialog, print or preview runs.

#include "economics/initialcostgrid.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TCurrency;
class TSystemCost;
namespace Common::Print {
class TPrinter;
}
namespace Report {
struct TFacilityInformation;
}

namespace Economy::InitialCost {

// What the user interface does for the bridge (economics/ui/qtquotationbridge.h).
// Unset parts: no template is chosen, printing reports no printer, the
// preview shows nothing, the main window is null.
struct TQuotationBridgeUi {
    // The chosen template file, or empty when cancelled.
    std::function<std::string(void* owner)> AskSaveTemplatePath;
    std::function<std::string(void* owner)> AskLoadTemplatePath;
    // 1 printed or cancelled in the print dialog, 0 no printer to print on.
    std::function<int(const std::vector<std::string_view>& pages, Common::Print::TPrinter* printer,
                      void* owner)>
        PrintPages;
    std::function<void(const std::vector<std::string_view>& pages)> PreviewPages;
    std::function<void*()> MainWindow;
};
void SetQuotationBridgeUi(TQuotationBridgeUi ui);

void BindQuotationDll(const TSystemCost& cost, const GridAccessor::TCostGrid& grid,
                      const Report::TFacilityInformation& facility,
                      Common::Print::TPrinter* printer, const TCurrency& currency);
// True when the user kept edits that changed the document; the cost record
// then holds the new document bytes. Saved with nothing changed, false and
// the record as it was.
bool EditQuotation(TSystemCost& cost, const GridAccessor::TCostGrid& grid,
                   const Report::TFacilityInformation& facility, Common::Print::TPrinter* printer,
                   const TCurrency& currency);
// Always true; the cost record is not changed.
bool PrintQuotation(const TSystemCost& cost, const GridAccessor::TCostGrid& grid,
                    const Report::TFacilityInformation& facility, Common::Print::TPrinter* printer,
                    void* owner, const TCurrency& currency);
bool PreviewQuotation(const TSystemCost& cost, const GridAccessor::TCostGrid& grid,
                      const Report::TFacilityInformation& facility,
                      Common::Print::TPrinter* printer, void* owner, const TCurrency& currency);

// Thousands separators and the bound currency's decimals, no symbols.
std::string FormatQuotationMoney(double value);

// The pages of a page block, each a view into the block. False (no page) when
// the count is negative or any offset or length leaves the block.
bool ParsePageBlock(const void* block, int32_t size, std::vector<std::string_view>& pages);

// The current library document written to the file, or the file's bytes made
// the library's document; false with a message when the file cannot be
// written or read.
bool SaveQuotationTemplate(const std::string& path);
bool LoadQuotationTemplate(const std::string& path);

// The callbacks the bind registers (the library's text convention, with the
// buffer's size in code units).
int32_t QuotationGetTransString(const char16_t* key, char16_t* buffer, int32_t size);
int32_t QuotationSaveTemplate(void** owner);
int32_t QuotationLoadTemplate(void** owner);
int32_t QuotationGetRowType(int32_t row);
int32_t QuotationGetItem(int32_t row, int32_t column, char16_t* buffer, int32_t size);
int32_t QuotationGetClientName(char16_t* buffer, int32_t size);
int32_t QuotationGetContactPersonel(char16_t* buffer, int32_t size);
int32_t QuotationPrintPrint(const void* pages, int32_t size, void** owner);
int32_t QuotationPrintPreview(const void* pages, int32_t size);

} // namespace Economy::InitialCost
