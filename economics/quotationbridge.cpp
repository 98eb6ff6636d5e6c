/*
 * Lets the quotation library, whose functions start with an underscore, edit, print and preview a
 * quotation over the program's cost grid. The three entry points bind first, then load the stored
 * document or create a new one, and then start the library, which calls back for texts, rows,
 * cells, templates and pages. What the callbacks need lies in one shared state that every binding
 * overwrites, so only one quotation can be served at a time. The document passes as plain bytes
 * that this code stores and compares but does not interpret.
 */
#include "economics/quotationbridge.h"

#include "core/currency.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/textutil.h"
#include "document/facilityinformation.h"
#include "economics/cost.h"
#include "economics/quotationlib.h"
#include "economics/quotationtexts.h"
#include "economics/utf16text.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/files.h"

#include <algorithm>
#include <cstring>

namespace Economy::InitialCost {

namespace {
namespace quotationbridge_detail {

// A template larger than this is not a quotation of ours or anyone's.
constexpr std::size_t kLargestTemplate = 64u << 20;

// Grid, facility and printer are borrowed, so they must stay alive as long as the library may call
// back. The three footer texts are formatted at binding and do not follow later changes of the
// grid. Ui is set apart from the rest and survives a new binding.
struct TBridgeState {
    const GridAccessor::TCostGrid* Grid = nullptr;
    const Report::TFacilityInformation* Facility = nullptr;
    Common::Print::TPrinter* Printer = nullptr;
    bool TaxRow = false;
    TCurrency Currency;
    std::string SubtotalText;
    std::string TaxText;
    std::string TotalText;
    TQuotationBridgeUi Ui;
};

TBridgeState& Bound() {
    static TBridgeState state;
    return state;
}

// The library's text convention with the buffer's size.
int32_t HandOver(const std::string& text, char16_t* buffer, int32_t size) {
    // Without a buffer the result is the length in UTF-16 units, terminator not counted; otherwise
    // it is 1 for a copied text and 0 for a buffer that is too small. 'abc' reports 3 and needs a
    // size of 4; with size 3 the buffer gets an empty string.
    const std::u16string wide = Utf8ToUtf16(text);
    const auto length = static_cast<int32_t>(wide.size());
    if (!buffer) {
        return length;
    }
    if (size < length + 1) {
        if (size > 0) {
            buffer[0] = u'\0';
        }
        return 0;
    }
    std::copy(wide.begin(), wide.end(), buffer);
    buffer[length] = u'\0';
    return 1;
}

// As HandOver, but an empty text leaves an empty string and gives 0.
int32_t HandOverParty(const std::string& text, char16_t* buffer, int32_t size) {
    if (buffer && text.empty()) {
        if (size > 0) {
            buffer[0] = u'\0';
        }
        return 0;
    }
    return HandOver(text, buffer, size);
}

int ItemRowType(int kind) {
    switch (kind) {
    case TInitialCostItem::Item:
        return 1;
    case TInitialCostItem::SubtotalHeading:
        return 2;
    case TInitialCostItem::Subtotal:
        return 3;
    default:
        return -1;
    }
}

std::string ItemCell(const TInitialCostItem& item, int column) {
    switch (column) {
    case GridAccessor::NameColumn:
        return item.Name;
    case GridAccessor::MakerColumn:
        return item.Maker;
    case GridAccessor::ModelColumn:
        return item.Model;
    case GridAccessor::PriceColumn:
        return item.Price.empty() ? std::string()
                                  : FormatQuotationMoney(item.GetPrice(Bound().Currency));
    case GridAccessor::QuantityColumn:
        return item.Quantity;
    case GridAccessor::AmountColumn:
        return item.Amount.empty() ? std::string() : FormatQuotationMoney(item.GetAmount());
    default:
        return {};
    }
}

// The row's type, or -1; its footer text in footer.
int RowTypeOf(int row, std::string* footer) {
    // Row 0 is the heading and counts in RowCount, the items follow, and the footer comes after
    // the grid. With 5 grid rows and a tax row, rows 1 to 4 are items, 5 the subtotal, 6 the tax
    // and 7 the total; without tax the total is row 6. Rows beyond give -1.
    const TBridgeState& s = Bound();
    if (!s.Grid || row < 0) {
        return -1;
    }
    const int n = s.Grid->RowCount();
    if (row == 0) {
        return 0;
    }
    if (row < n) {
        const TInitialCostItem* item = GridAccessor::GetItem(*s.Grid, row);
        return item ? ItemRowType(item->Kind) : -1;
    }
    const int footerRow = row - n;
    const int totalRow = s.TaxRow ? 2 : 1;
    if (footerRow == 0) {
        if (footer) {
            *footer = s.SubtotalText;
        }
        return 4;
    }
    if (s.TaxRow && footerRow == 1) {
        if (footer) {
            *footer = s.TaxText;
        }
        return 5;
    }
    if (footerRow == totalRow) {
        if (footer) {
            *footer = s.TotalText;
        }
        return 6;
    }
    return -1;
}

void ShowError(const std::string& text) {
    Message::TErrorDialog().Show(UnescapeNewlines(text));
}

const Dovuvaz_VesmiraIni::_QuotationEditor& EditorTexts() {
    return Translation::Texts().QuotationEditor;
}

// The cost record's quotation into the library, or a new document.
void LoadOrCreate(const TSystemCost& cost) {
    if (cost.Quotation) {
        const auto n = static_cast<int32_t>(cost.Quotation->size());
        _LoadDocument(cost.Quotation->data(), &n);
    } else {
        _CreateDocument();
    }
}

std::vector<char> SavedDocument() {
    // The first call, without a buffer, asks for the size; the second fills the bytes, which then
    // take the count it reports. Negative counts are taken as 0, since the cast would otherwise
    // ask for a huge vector.
    int32_t n = 0;
    _SaveDocument(nullptr, &n);
    std::vector<char> bytes(static_cast<std::size_t>(std::max(n, 0)));
    _SaveDocument(bytes.data(), &n);
    bytes.resize(static_cast<std::size_t>(std::max(n, 0)));
    return bytes;
}

} // namespace quotationbridge_detail
} // namespace

using namespace quotationbridge_detail;

void SetQuotationBridgeUi(TQuotationBridgeUi ui) {
    Bound().Ui = std::move(ui);
}

std::string FormatQuotationMoney(double value) {
    return FormatNumber(value, Bound().Currency.DecimalPlaces);
}

void BindQuotationDll(const TSystemCost& cost, const GridAccessor::TCostGrid& grid,
                      const Report::TFacilityInformation& facility,
                      Common::Print::TPrinter* printer, const TCurrency& currency) {
    _RegisterGetTransString(QuotationGetTransString);
    _RegisterSaveTemplate(QuotationSaveTemplate);
    _RegisterLoadTemplate(QuotationLoadTemplate);
    _RegisterGetQuotationRowType(QuotationGetRowType);
    _RegisterGetQuotationItem(QuotationGetItem);
    _RegisterPrintPrint(QuotationPrintPrint);
    _RegisterPrintPreview(QuotationPrintPreview);
    _RegisterGetClientNameString(QuotationGetClientName);
    _RegisterGetContactPersonelString(QuotationGetContactPersonel);
    // The same layout as in RowTypeOf: the grid with its heading, then subtotal and total, and one
    // row more for the tax.
    _SetQuotationGridSize(grid.RowCount() + 2 + (cost.TaxShown ? 1 : 0), grid.ColCount());

    TBridgeState& s = Bound();
    s.Grid = &grid;
    s.Facility = &facility;
    s.Printer = printer;
    s.TaxRow = cost.TaxShown;
    // Has to be set before the totals below, since FormatQuotationMoney takes its decimal places
    // from the bound state.
    s.Currency = currency;
    SetQuotationCurrency(currency);

    double subtotal = 0.0;
    double tax = 0.0;
    GridAccessor::CalcTotal(grid, cost.TaxShown, cost.TaxPercent, subtotal, tax, &s.Currency);
    s.SubtotalText = FormatQuotationMoney(subtotal);
    s.TaxText = cost.TaxShown ? FormatQuotationMoney(tax) : std::string();
    s.TotalText = FormatQuotationMoney(subtotal + tax);
}

bool EditQuotation(TSystemCost& cost, const GridAccessor::TCostGrid& grid,
                   const Report::TFacilityInformation& facility, Common::Print::TPrinter* printer,
                   const TCurrency& currency) {
    BindQuotationDll(cost, grid, facility, printer, currency);
    LoadOrCreate(cost);
    // The baseline is what the library itself writes after loading, not the stored bytes, because
    // a new document has no stored bytes to compare with.
    const std::vector<char> shown = SavedDocument();
    void* mainWindow = Bound().Ui.MainWindow ? Bound().Ui.MainWindow() : nullptr;
    if (!_OpenDialog(mainWindow)) {
        return false;
    }
    std::vector<char> saved = SavedDocument();
    // Saved as it was shown: the record keeps what it held (a record without
    // a quotation stays without one).
    if (saved == shown) {
        return false;
    }
    // The only step that changes the cost record; a dialog that returns false leaves it untouched.
    cost.Quotation = std::move(saved);
    return true;
}

bool PrintQuotation(const TSystemCost& cost, const GridAccessor::TCostGrid& grid,
                    const Report::TFacilityInformation& facility, Common::Print::TPrinter* printer,
                    void* owner, const TCurrency& currency) {
    BindQuotationDll(cost, grid, facility, printer, currency);
    LoadOrCreate(cost);
    // The library gets the address of this local copy, so the pointer is good only during the
    // call.
    _ExecPrint(&owner);
    return true;
}

bool PreviewQuotation(const TSystemCost& cost, const GridAccessor::TCostGrid& grid,
                      const Report::TFacilityInformation& facility,
                      Common::Print::TPrinter* printer, void* owner, const TCurrency& currency) {
    BindQuotationDll(cost, grid, facility, printer, currency);
    LoadOrCreate(cost);
    _ExecPreview(&owner);
    return true;
}

// The block starts with a count and then holds an offset and a length per page, all as 32-bit
// little-endian numbers, with offsets from the start of the block. One page of 5 bytes has count
// 1, offset 12, length 5 and size 17. The pages are views into the block and not copies, so they
// are valid only as long as it is. On failure the list is empty.
bool ParsePageBlock(const void* block, int32_t size, std::vector<std::string_view>& pages) {
    pages.clear();
    if (!block || size < 4) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(block);
    const auto total = static_cast<std::size_t>(size);
    // Put together byte by byte, so neither the alignment of the block nor the byte order of the
    // machine matters.
    auto word = [bytes](std::size_t at) {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) {
            u |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
        }
        return static_cast<int32_t>(u);
    };
    const int32_t count = word(0);
    // Dividing the room instead of multiplying the count avoids an overflow and keeps the reads of
    // the page table inside the block: with size 17, 13 / 8 = 1, so a count of 2 is refused.
    if (count < 0 || static_cast<std::size_t>(count) > (total - 4) / 8) {
        return false;
    }
    std::vector<std::string_view> found;
    found.reserve(static_cast<std::size_t>(count));
    for (int32_t p = 0; p < count; ++p) {
        const int32_t offset = word(4 + 8 * static_cast<std::size_t>(p));
        const int32_t length = word(8 + 8 * static_cast<std::size_t>(p));
        // The offset is tested first so that the subtraction cannot wrap; comparing with the
        // remaining room avoids adding two numbers taken from the block.
        if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) > total ||
            static_cast<std::size_t>(length) > total - static_cast<std::size_t>(offset)) {
            return false;
        }
        found.emplace_back(reinterpret_cast<const char*>(bytes) + offset,
                           static_cast<std::size_t>(length));
    }
    pages = std::move(found);
    return true;
}

bool SaveQuotationTemplate(const std::string& path) {
    const std::vector<char> bytes = SavedDocument();
    if (!Platform::Files::WriteFileAtomically(path, std::string_view(bytes.data(), bytes.size()))) {
        ShowError(Localisation::FormatText(EditorTexts().MsgTemplateWriteError, path));
        return false;
    }
    return true;
}

bool LoadQuotationTemplate(const std::string& path) {
    std::string bytes;
    // The size limit also keeps the count below within 32 bits. On failure nothing is passed to
    // the library, so its current document stays.
    if (!Platform::Files::ReadWholeFile(path, bytes) || bytes.size() > kLargestTemplate) {
        ShowError(Localisation::FormatText(EditorTexts().MsgTemplateReadError, path));
        return false;
    }
    const auto n = static_cast<int32_t>(bytes.size());
    _LoadDocument(bytes.data(), &n);
    return true;
}

int32_t QuotationGetTransString(const char16_t* key, char16_t* buffer, int32_t size) {
    return HandOver(GetQuotationDllString(TerminatedUtf16(key)), buffer, size);
}

int32_t QuotationSaveTemplate(void** owner) {
    const auto& ask = Bound().Ui.AskSaveTemplatePath;
    // An empty path, or no function to ask for one, gives 0 without an error message.
    const std::string path = ask ? ask(owner ? *owner : nullptr) : std::string();
    return !path.empty() && SaveQuotationTemplate(path) ? 1 : 0;
}

int32_t QuotationLoadTemplate(void** owner) {
    const auto& ask = Bound().Ui.AskLoadTemplatePath;
    const std::string path = ask ? ask(owner ? *owner : nullptr) : std::string();
    return !path.empty() && LoadQuotationTemplate(path) ? 1 : 0;
}

int32_t QuotationGetRowType(int32_t row) {
    return RowTypeOf(row, nullptr);
}

int32_t QuotationGetItem(int32_t row, int32_t column, char16_t* buffer, int32_t size) {
    const TBridgeState& s = Bound();
    if (!s.Grid || row < 0) {
        return -1;
    }
    // Stays empty for the heading row, for a footer outside the amount column and for rows past
    // the total; these are handed over as an empty string, while -1 is kept for a negative row or
    // a missing grid.
    std::string text;
    if (row >= 1 && row < s.Grid->RowCount()) {
        if (const TInitialCostItem* item = GridAccessor::GetItem(*s.Grid, row)) {
            text = ItemCell(*item, column);
        }
    } else if (row >= s.Grid->RowCount()) {
        std::string footer;
        RowTypeOf(row, &footer);
        if (column == GridAccessor::AmountColumn) {
            text = footer;
        }
    }
    return HandOver(text, buffer, size);
}

int32_t QuotationGetClientName(char16_t* buffer, int32_t size) {
    const auto* f = Bound().Facility;
    return HandOverParty(f ? f->ClientName : std::string(), buffer, size);
}

int32_t QuotationGetContactPersonel(char16_t* buffer, int32_t size) {
    const auto* f = Bound().Facility;
    return HandOverParty(f ? f->ContactPersonnel : std::string(), buffer, size);
}

int32_t QuotationPrintPrint(const void* pages, int32_t size, void** owner) {
    std::vector<std::string_view> list;
    if (!ParsePageBlock(pages, size, list)) {
        ShowError(EditorTexts().MsgBadPageBlock);
        return 1;
    }
    // The pages still point into the library's block, so a print function that works on after
    // returning has to copy them.
    const auto& print = Bound().Ui.PrintPages;
    return print ? print(list, Bound().Printer, owner ? *owner : nullptr) : 0;
}

int32_t QuotationPrintPreview(const void* pages, int32_t size) {
    std::vector<std::string_view> list;
    if (!ParsePageBlock(pages, size, list)) {
        ShowError(EditorTexts().MsgBadPageBlock);
        return 1;
    }
    // Without a preview function the pages are dropped; the result is 1 either way.
    if (const auto& preview = Bound().Ui.PreviewPages) {
        preview(list);
    }
    return 1;
}

} // namespace Economy::InitialCost
