#pragma once
// The pages of a quotation, laid out on A4 portrait in tenths of a
// millimetre: the heading block (title, number, date, client, greetings,
// issuer, subject table) on the first page, the quotation table over as many
// pages as its rows need (its heading row repeated), the remarks after it, and
// the page header on every page. Each page is a QPicture recording whose
// bounding rectangle is the whole sheet, so a replay can stretch it over any
// page.

#include <string>
#include <vector>

class QPainter;

namespace Quotation {
struct TDocument;
class THost;
} // namespace Quotation

namespace Quotation::Ui {

constexpr int kSheetWidth = 2100;
constexpr int kSheetHeight = 2970;

// The rows of the host's quotation table that go on each page (rows 1 on;
// the header row 0 is drawn from the document's headings).
std::vector<std::vector<int>> PageRows(const TDocument& document, const THost& host);
// Draws page index (from 0) of pageCount in sheet units.
void DrawQuotationPage(QPainter& painter, const TDocument& document, const THost& host,
                       const std::vector<int>& rows, int index, int pageCount);
// Every page as QPicture bytes.
std::vector<std::string> RenderQuotationPages(const TDocument& document, const THost& host);

} // namespace Quotation::Ui
