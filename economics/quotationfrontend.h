#pragma once
// Inside the quotation library: what its dialog and its page renderer, which
// live with the user interface, see of it. The host is reached only through
// the callbacks it registered (economics/quotationlib.h).

#include "economics/quotationdocument.h"

#include <functional>
#include <string>
#include <vector>

namespace Quotation {

// The host's answers, through its registered callbacks; empty texts, row
// type -1 and 0 where a callback is missing or answers nonsense.
class THost {
public:
    std::string Text(const char* key) const;
    int RowCount() const;
    int ColCount() const;
    int RowType(int row) const;
    std::string Item(int row, int column) const;
    std::string ClientName() const;
    std::string ContactPerson() const;
    // The template callbacks: true when saved or loaded.
    bool SaveTemplate(void* owner) const;
    bool LoadTemplate(void* owner) const;
    // The block to the print or preview callback; their result.
    int Print(const std::string& pageBlock, void* owner) const;
    int Preview(const std::string& pageBlock) const;
};

const THost& Host();

// Row types the host gives the quotation table.
enum TRowType : int {
    RowHeader = 0,
    RowItem = 1,
    RowSubtotalHeading = 2,
    RowSubtotal = 3,
    RowFooterSubtotal = 4,
    RowFooterTax = 5,
    RowFooterTotal = 6
};

// The current document. Foreign bytes (not ours) have no document to edit.
TDocument& CurrentDocument();
bool CurrentIsForeign();
// Drops foreign bytes and starts a new document.
void StartNewDocument();
// Drops foreign bytes; the document becomes the current one.
void SetCurrentDocument(TDocument document);

// What the user interface supplies: the dialog over the current document
// (true when the user kept the edits) and the pages of a document, each a
// QPicture recording.
struct TFrontEnd {
    std::function<bool(void* owner)> OpenDialog;
    std::function<std::vector<std::string>(const TDocument&)> RenderPages;
};
void SetFrontEnd(TFrontEnd frontEnd);

// The page block of these pages (quotationlib.h).
std::string MakePageBlock(const std::vector<std::string>& pages);
// The current document's pages as a block: no page for foreign bytes or
// without a renderer.
std::string CurrentPageBlock();

} // namespace Quotation
