/*
 * Lays out a quotation in two passes: PageRows shares the host's table rows among the pages, then
 * DrawQuotationPage paints one page at a time into a recording made by RenderQuotationPages. The
 * document supplies texts, fonts and switches, the host supplies the cell texts and row types. The
 * painting does not check whether a row still fits, so both passes must use the same tops, row
 * height and formula for the table's end. The painter is the only state the drawing helpers share,
 * and those that write text set their font first.
 */
#include "economics/ui/quotationpages.h"

#include "economics/quotationdocument.h"
#include "economics/quotationfrontend.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>

namespace Quotation::Ui {

namespace {
namespace quotationpages_detail {

// Sheet units are tenths of a millimetre, so the margins are 15 mm and the usable area runs from
// 150 to 1950 across and down to 2820.
constexpr int kLeft = 150;
constexpr int kRight = kSheetWidth - 150;
constexpr int kBottom = kSheetHeight - 150;
constexpr int kRowHeight = 55;
constexpr int kFirstTableTop = 1350;
constexpr int kLaterTableTop = 250;
constexpr int kRemarksHeight = 320;
// Column edges of the quotation table: name, price, quantity, amount.
constexpr int kColumnEdges[] = {kLeft, 1000, 1300, 1500, kRight};
// Tenths of a millimetre per point.
constexpr double kUnitsPerPoint = 254.0 / 72.0;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The size is set in pixels because one painter unit stands for a tenth of a millimetre here: 10
// points become 10 * 254 / 72 = 35.3, rounded to 35. The lower bound of 1 is there because Qt
// rejects a pixel size of 0 or less.
QFont FontOf(const TFontStyle& style, double scale = 1.0) {
    QFont font(Q(style.Name));
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(style.Size * kUnitsPerPoint * scale))));
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    font.setUnderline(style.Underline);
    font.setStrikeOut(style.StrikeOut);
    return font;
}

const TElementSettings& El(const TDocument& d, TElement e) {
    return d.Elements[e];
}

void Text(QPainter& p, const TDocument& d, TElement e, const QRect& box, int flags) {
    const TElementSettings& element = El(d, e);
    if (!element.Visible || element.Text.empty()) {
        return;
    }
    p.setFont(FontOf(element.Font));
    // A text wider than its box is cut with a mark, never silently.
    p.drawText(box, flags | Qt::TextSingleLine,
               p.fontMetrics().elidedText(Q(element.Text), Qt::ElideRight, box.width()));
}

// A money text with the document's sign for negative amounts.
QString Money(const TDocument& d, const std::string& text) {
    // With a heading sign of "(-)" the text "-1,200" becomes "(-)1,200". The minus is a single
    // byte, so cutting one byte cannot split a UTF-8 character.
    if (!text.empty() && text[0] == '-') {
        return Q(d.Headings[HeadingMinus] + text.substr(1));
    }
    return Q(text);
}

// Searches upwards, so the lowest total row wins, and stops before the header row 0. The result is
// -1 when the table has no total row.
int FooterTotalRow(const THost& host) {
    for (int row = host.RowCount() - 1; row > 0; --row) {
        if (host.RowType(row) == RowFooterTotal) {
            return row;
        }
    }
    return -1;
}

// Puts the amount of the footer total into the host's format text. A table without such a row
// gives an empty string.
QString AutoTotal(const TDocument& d, const THost& host) {
    const int row = FooterTotalRow(host);
    if (row < 0) {
        return {};
    }
    const QString amount = Money(d, host.Item(row, 5));
    QString pattern = Q(host.Text("Format_Total"));
    // A format without a placeholder would lose the amount, so the bare amount is shown instead.
    if (!pattern.contains(QStringLiteral("%s"))) {
        pattern = QStringLiteral("%s");
    }
    // The yen prefix is the code page's yen byte, a backslash in Unicode.
    pattern.replace(QLatin1Char('\\'), QChar(0x00A5));
    // The amount goes in last, so the yen replacement above touches the format alone. The format
    // "\%s-" with the amount 1,200 gives "¥1,200-".
    return pattern.replace(QStringLiteral("%s"), amount);
}

// Draws the subject lines from y 780 down, header on the left and content beside it, with a rule
// below each. Subject type 3 has two lines, the other types up to six. At 55 units a line, six
// lines end at 1110, well above the first table at 1350.
void DrawSubject(QPainter& p, const TDocument& d, const THost& host) {
    const TElementSettings& element = El(d, ElementSubjectTable);
    if (!element.Visible) {
        return;
    }
    p.setFont(FontOf(element.Font));
    std::vector<int> rows;
    if (d.SubjectTableType == SubjectType3) {
        rows = {SubjectSubject, SubjectTotal};
    } else {
        rows = {SubjectSubject,  SubjectTotal,      SubjectPaymentTerms,
                SubjectDeadline, SubjectExpiryDate, SubjectEmpty};
    }
    int y = 780;
    const int headerRight = kLeft + 330;
    const int right = 1050;
    for (int row : rows) {
        const TSubjectEntry& entry = d.Subject[row];
        QString content = Q(entry.Content);
        // With automatic filling on, the total typed in the document gives way to the one worked
        // out from the table.
        if (row == SubjectTotal && d.AutoFillTotal) {
            content = AutoTotal(d, host);
        }
        // Skipped before y moves on, so an unused free line leaves no gap.
        if (row == SubjectEmpty && entry.Header.empty() && entry.Content.empty()) {
            continue;
        }
        p.drawText(QRect(kLeft + 10, y, headerRight - kLeft - 20, kRowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Q(entry.Header));
        p.drawText(QRect(headerRight + 10, y, right - headerRight - 20, kRowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, content);
        p.drawLine(kLeft, y + kRowHeight, right, y + kRowHeight);
        y += kRowHeight;
    }
    if (d.SubjectTableType == SubjectType2) {
        // The sign boxes, assignee and approval, under the issuer.
        const int boxes[] = {SubjectAsignee, SubjectApproval};
        // Two boxes of 200 side by side start at 1550 and end exactly at the right margin, 1950.
        // They reach down to 1310, still above the table.
        int x = kRight - 400;
        for (int box : boxes) {
            const QRect head(x, 1090, 200, 50);
            p.drawRect(head);
            p.drawRect(QRect(x, 1140, 200, 170));
            p.drawText(head, Qt::AlignCenter | Qt::TextSingleLine, Q(d.Subject[box].Header));
            x += 200;
        }
    }
}

void DrawHeadingBlock(QPainter& p, const TDocument& d, const THost& host) {
    Text(p, d, ElementTitle, QRect(kLeft, 180, kRight - kLeft, 120),
         Qt::AlignHCenter | Qt::AlignVCenter);
    Text(p, d, ElementNo, QRect(1150, 330, kRight - 1150, 50), Qt::AlignRight | Qt::AlignVCenter);
    Text(p, d, ElementDate, QRect(1150, 385, kRight - 1150, 50), Qt::AlignRight | Qt::AlignVCenter);
    if (El(d, ElementClientCompany).Visible) {
        Text(p, d, ElementClientCompany, QRect(kLeft, 450, 950, 80),
             Qt::AlignLeft | Qt::AlignBottom);
        // The rule belongs to the element and not to its text: it is drawn for an empty company
        // name too, but not for a hidden one.
        p.drawLine(kLeft, 535, 1100, 535);
    }
    Text(p, d, ElementClientContact, QRect(kLeft, 545, 950, 60), Qt::AlignLeft | Qt::AlignVCenter);
    Text(p, d, ElementGreetings1, QRect(kLeft, 640, kRight - kLeft, 55),
         Qt::AlignLeft | Qt::AlignVCenter);
    Text(p, d, ElementGreetings2, QRect(kLeft, 695, kRight - kLeft, 55),
         Qt::AlignLeft | Qt::AlignVCenter);
    const TElement issuer[] = {ElementCompanyName, ElementAddress1, ElementAddress2,
                               ElementPhoneNumber, ElementAsignee};
    int y = 780;
    for (TElement e : issuer) {
        Text(p, d, e, QRect(1150, y, kRight - 1150, 55), Qt::AlignLeft | Qt::AlignVCenter);
        // The position advances even for a hidden or empty element, so the others keep their
        // places. The last line starts at 1015 and ends at 1070, just clear of the sign boxes at
        // 1090.
        y += e == ElementCompanyName ? 70 : 55;
    }
    DrawSubject(p, d, host);
}

// Gives the text area of one table cell, 10 units in from the lines on both sides. With a span of
// 3 from column 0 it covers name, price and quantity: x 160, width 1500 - 150 - 20 = 1330. Column
// plus span must not exceed 4, the index of the last edge.
QRect Cell(int column, int y, int span = 1) {
    return QRect(kColumnEdges[column] + 10, y,
                 kColumnEdges[column + span] - kColumnEdges[column] - 20, kRowHeight);
}

// Draws the heading row and then the given host rows, one row height each, without checking the
// page's end; PageRows has already limited their number.
void DrawTableRows(QPainter& p, const TDocument& d, const THost& host, const std::vector<int>& rows,
                   int top) {
    const TElementSettings& element = El(d, ElementQuotationTable);
    const QFont plain = FontOf(element.Font);
    QFont bold = plain;
    bold.setBold(true);
    p.setFont(plain);
    // The heading row, shaded.
    p.fillRect(QRect(kLeft, top, kRight - kLeft, kRowHeight), QColor(230, 230, 230));
    const int headings[] = {HeadingCategory, HeadingPrice, HeadingQuantity, HeadingAmount};
    for (int c = 0; c < 4; ++c) {
        p.drawText(Cell(c, top), Qt::AlignCenter | Qt::TextSingleLine, Q(d.Headings[headings[c]]));
    }
    int y = top + kRowHeight;
    for (int row : rows) {
        const int type = host.RowType(row);
        const auto right = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
        const auto left = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        // Reset for each row, since headings and the total row switch to bold.
        p.setFont(plain);
        switch (type) {
        case RowItem: {
            QString name = Q(host.Item(row, 0));
            const std::string maker = host.Item(row, 1);
            const std::string model = host.Item(row, 2);
            // Maker and model have no column of their own, so they follow the name with their
            // heading texts, and an empty one leaves no heading behind.
            if (!maker.empty()) {
                name += QStringLiteral("  ") + Q(d.Headings[HeadingMaker] + maker);
            }
            if (!model.empty()) {
                name += QStringLiteral("  ") + Q(d.Headings[HeadingType] + model);
            }
            p.drawText(Cell(0, y), left, name);
            p.drawText(Cell(1, y), right, Money(d, host.Item(row, 3)));
            p.drawText(Cell(2, y), right, Q(host.Item(row, 4)));
            p.drawText(Cell(3, y), right, Money(d, host.Item(row, 5)));
            break;
        }
        case RowSubtotalHeading:
            p.setFont(bold);
            p.drawText(Cell(0, y), left, Q(host.Item(row, 0)));
            break;
        case RowSubtotal: {
            std::string name = host.Item(row, 0);
            // The name from the host wins; the document's heading fills in for a subtotal without
            // one.
            p.drawText(Cell(0, y, 3), right, Q(name.empty() ? d.Headings[HeadingSubtotal] : name));
            p.drawText(Cell(3, y), right, Money(d, host.Item(row, 5)));
            break;
        }
        case RowFooterSubtotal:
        case RowFooterTax:
        case RowFooterTotal: {
            const int heading = type == RowFooterSubtotal ? HeadingFooterSubtotal
                                : type == RowFooterTax    ? HeadingFooterTax
                                                          : HeadingFooterTotal;
            if (type == RowFooterTotal) {
                p.setFont(bold);
            }
            p.drawText(Cell(0, y, 3), right, Q(d.Headings[heading]));
            p.drawText(Cell(3, y), right, Money(d, host.Item(row, 5)));
            break;
        }
        // An unknown type still takes up an empty row, because PageRows counted it and the table's
        // end is worked out from the number of rows.
        default:
            break;
        }
        // After the last row y is the table's lower edge, which the line loop below includes.
        // Three rows from 1350 end at 1570 and get lines at 1350, 1405, 1460, 1515 and 1570.
        y += kRowHeight;
    }
    // Grid lines over the rows drawn.
    for (int line = top; line <= y; line += kRowHeight) {
        p.drawLine(kLeft, line, kRight, line);
    }
    for (int edge : kColumnEdges) {
        p.drawLine(edge, top, edge, y);
    }
}

void DrawRemarks(QPainter& p, const TDocument& d, int top) {
    const TElementSettings& element = El(d, ElementRemarks);
    if (!element.Visible) {
        return;
    }
    p.setFont(FontOf(element.Font));
    // The frame is 20 units lower than the space set aside for the remarks. Inside its 300 units
    // the header line starts at 5 and the wrapped text fills 60 to 285.
    const QRect box(kLeft, top, kRight - kLeft, kRemarksHeight - 20);
    if (d.RemarksFrame) {
        p.drawRect(box);
    }
    p.drawText(QRect(kLeft + 15, top + 5, kRight - kLeft - 30, kRowHeight),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Q(d.RemarksHeader));
    p.drawText(QRect(kLeft + 15, top + kRowHeight + 5, kRight - kLeft - 30,
                     kRemarksHeight - kRowHeight - 40),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Q(d.RemarksText));
}

void DrawPageHeader(QPainter& p, const TDocument& d, int index, int count) {
    const TElementSettings& element = El(d, ElementPageHeader);
    if (!element.Visible) {
        return;
    }
    p.setFont(FontOf(element.Font));
    const QRect band(kLeft, 70, kRight - kLeft, 50);
    if (d.PageNumbers) {
        p.drawText(band, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                   QStringLiteral("%1 / %2").arg(index + 1).arg(count));
    }
    // The first page shows number and date in its heading block, so the header repeats them from
    // the second page on. Empty texts are left out before joining, which avoids a stray gap.
    if (index > 0) {
        QStringList parts;
        if (d.NoOnLaterPages && !El(d, ElementNo).Text.empty()) {
            parts << Q(El(d, ElementNo).Text);
        }
        if (d.DateOnLaterPages && !El(d, ElementDate).Text.empty()) {
            parts << Q(El(d, ElementDate).Text);
        }
        p.drawText(band, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   parts.join(QStringLiteral("    ")));
    }
}

// Counts the rows that fit between a table top and the bottom margin, less one for the heading
// row. From 1350 that is 1470 / 55 = 26, so 25 rows; from 250 it is 2570 / 55 = 46, so 45 rows.
int Capacity(int top) {
    return (kBottom - top) / kRowHeight - 1;
}

} // namespace quotationpages_detail
} // namespace

using namespace quotationpages_detail;

// Returns one list of host row numbers per page. A list may be empty, for a page that carries no
// table rows but the heading block or the remarks.
std::vector<std::vector<int>> PageRows(const TDocument& document, const THost& host) {
    std::vector<int> all;
    if (document.Elements[ElementQuotationTable].Visible) {
        for (int row = 1; row < host.RowCount(); ++row) {
            // Relies on the order of the row type values: types below RowItem are not printed.
            if (host.RowType(row) >= RowItem) {
                all.push_back(row);
            }
        }
    }
    // Starting with one empty page means that a document without rows still prints its heading
    // block.
    std::vector<std::vector<int>> pages(1);
    int capacity = Capacity(kFirstTableTop);
    for (int row : all) {
        // A page is added when a further row arrives and not when the current one fills up. So 25
        // rows stay on one page and the 26th opens the second.
        if (static_cast<int>(pages.back().size()) == capacity) {
            pages.emplace_back();
            capacity = Capacity(kLaterTableTop);
        }
        pages.back().push_back(row);
    }
    // The remarks follow the table; a page of their own when they do not fit.
    if (document.Elements[ElementRemarks].Visible) {
        const int top = pages.size() == 1 ? kFirstTableTop : kLaterTableTop;
        // This must match the end DrawQuotationPage computes. On the first page 19 rows end at
        // 1350 + 55 * 20 + 40 = 2490, and the remarks reach 2810, inside the limit of 2820. With
        // 20 rows they would reach 2865 and move to a new page.
        const int end = top + kRowHeight * (static_cast<int>(pages.back().size()) + 1) + 40;
        if (end + kRemarksHeight > kBottom) {
            pages.emplace_back();
        }
    }
    return pages;
}

void DrawQuotationPage(QPainter& painter, const TDocument& document, const THost& host,
                       const std::vector<int>& rows, int index, int pageCount) {
    painter.setPen(QPen(Qt::black, 2));
    DrawPageHeader(painter, document, index, pageCount);
    if (index == 0) {
        DrawHeadingBlock(painter, document, host);
    }
    const int top = index == 0 ? kFirstTableTop : kLaterTableTop;
    int end = top;
    // The first page gets the table's heading row even when there are no rows below it. A later
    // page without rows exists for the remarks alone, which then start at its top, 250.
    if (!rows.empty() || (index == 0 && document.Elements[ElementQuotationTable].Visible)) {
        DrawTableRows(painter, document, host, rows, top);
        end = top + kRowHeight * (static_cast<int>(rows.size()) + 1) + 40;
    }
    // PageRows has made sure that the last page has room for the remarks below its rows.
    if (index == pageCount - 1) {
        DrawRemarks(painter, document, end);
    }
}

std::vector<std::string> RenderQuotationPages(const TDocument& document, const THost& host) {
    // The page count is printed in the header, so the rows are shared out completely before the
    // first page is drawn.
    const std::vector<std::vector<int>> pages = PageRows(document, host);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QPicture picture;
        // The sheet, not the ink, is the picture's extent: set before painting,
        // so the recording carries it.
        picture.setBoundingRect(QRect(0, 0, kSheetWidth, kSheetHeight));
        {
            // The inner block ends the painter before the picture's bytes are read, as the
            // recording is complete only then.
            QPainter painter(&picture);
            DrawQuotationPage(painter, document, host, pages[i], static_cast<int>(i),
                              static_cast<int>(pages.size()));
        }
        // The size is passed along because the bytes are binary and may contain zeros.
        out.emplace_back(picture.data(), picture.size());
    }
    return out;
}

} // namespace Quotation::Ui
