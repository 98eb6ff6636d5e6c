// Setting up, fitting and drawing a printed table. Every real value turned
// into a device unit is truncated toward zero.

#include "core/drawfunc.h"
#include "core/numformat.h"
#include "reports/printedtable.h"

#include <cmath>
#include <cstdlib>

namespace {
namespace printedtabledraw_detail {

// The width of the design the report font's height of 12 belongs to.
constexpr double kDesignWidth = 639.0;

int Trunc(double value) {
    return static_cast<int>(value);
}

// A numeric text written again with the program's thousands separators; a
// text that is not a number stays as it is.
std::string WithThousands(const std::string& text, int decimals) {
    try {
        return FormatNumber(ParseNumber(text), decimals);
    } catch (const EConvertError&) {
        return text;
    }
}

} // namespace printedtabledraw_detail
} // namespace

std::string TPrintedChohyo::DisplayText(const TPrintedChohyoCell& cell) {
    if (cell.IsText || cell.Text == kNoValueText) {
        return cell.Text;
    }
    return printedtabledraw_detail::WithThousands(FormatReportText(cell.Text, cell.Decimals),
                                                  cell.Decimals);
}

std::string TPrintedChohyo::MeasuredText(const TPrintedChohyoCell& cell) {
    const std::string text = cell.IsText ? cell.Text : FormatReportText(cell.Text, cell.Decimals);
    return printedtabledraw_detail::WithThousands(text, cell.Decimals);
}

void TPrintedChohyo::Setup(TCanvas& canvas, const TRect& area, int rowPads) {
    namespace detail = printedtabledraw_detail;
    Scale = (area.right - area.left) * (1.0 / detail::kDesignWidth);
    ApplyFixedFont(canvas.Font, true);
    canvas.Font.SetHeight(detail::Trunc(canvas.Font.Height() * -Scale));
    canvas.Pen.Width = detail::Trunc(1.0 * Scale);
    CursorX = area.left;
    CursorY = area.top;
    const int h = std::abs(canvas.Font.Height());
    PadX = detail::Trunc(h * 0.5);
    PadY = h * 0.1 > 1.0 ? detail::Trunc(h * 0.1) : 1;
    RowHeight = h + rowPads * PadY;
    ColWidths.clear();
}

void TPrintedChohyo::SetupPrinter(TCanvas& printer, const TRect& area) {
    Printer = &printer;
    Setup(printer, area, 4);
}

void TPrintedChohyo::SetupCanvas(TCanvas& canvas, const TRect& area) {
    Setup(canvas, area, 5);
}

int TPrintedChohyo::FitToArea(TCanvas& canvas, const TRect& area) {
    namespace detail = printedtabledraw_detail;
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    ColWidths.assign(static_cast<size_t>(std::max(0, ColCount)), 0);
    for (int c = 0; c < ColCount && c < static_cast<int>(Cols.size()); ++c) {
        const std::vector<TPrintedChohyoCell>& cells = Cols[static_cast<size_t>(c)].Cells;
        int widest = 0;
        for (int r = 0; r < RowCount && r < static_cast<int>(cells.size()); ++r) {
            const int width =
                canvas.TextWidth(MeasuredText(cells[static_cast<size_t>(r)])) + 2 * PadX;
            widest = std::max(widest, width);
        }
        ColWidths[static_cast<size_t>(c)] = widest;
    }
    double total = 0.0;
    for (int width : ColWidths) {
        total += width;
    }
    double s = 1.0;
    if (total != 0.0) {
        s = w * 1.0 / total;
    }
    const double t = h * 1.0 / (RowHeight * s * RowCount);
    if (t < 1.0) {
        s = s * t;
    }
    canvas.Font.SetHeight(detail::Trunc(canvas.Font.Height() * s));
    for (int& width : ColWidths) {
        width = detail::Trunc(width * s);
    }
    RowHeight = detail::Trunc(RowHeight * s);
    PadX = detail::Trunc(PadX * s);
    PadY = detail::Trunc(PadY * s);
    ColRanges.assign(1, {0, ColCount - 1});
    RowRanges.assign(1, {0, RowCount - 1});
    return detail::Trunc((w - total * s) * 0.5);
}

void TPrintedChohyo::DrawCells(TCanvas& canvas, int firstRow, int lastRow, int firstCol,
                               int lastCol, int offset) {
    const TBrushStyle brushStyle = canvas.Brush.Style;
    const int cursorX = CursorX;
    const int cursorY = CursorY;
    const TPenStyle penStyle = canvas.Pen.Style;
    const TColor penColor = canvas.Pen.Color;
    const TColor brushColor = canvas.Brush.Color;
    CursorX += offset;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = clBlack;
    canvas.Brush.Style = bsClear;

    for (int c = std::max(0, firstCol); c <= lastCol && c < static_cast<int>(Cols.size()) &&
                                        c < static_cast<int>(ColWidths.size());
         ++c) {
        const int w = ColWidths[static_cast<size_t>(c)];
        const std::vector<TPrintedChohyoCell>& cells = Cols[static_cast<size_t>(c)].Cells;
        for (int r = std::max(0, firstRow); r <= lastRow && r < static_cast<int>(cells.size());
             ++r) {
            const TPrintedChohyoCell& cell = cells[static_cast<size_t>(r)];
            const int x = CursorX;
            const int y = CursorY;
            const std::string text = DisplayText(cell);
            const bool number = !cell.IsText && cell.Text != kNoValueText;
            const int xt = (number || c != 0) ? x + w - (canvas.TextWidth(text) + PadX) : x + PadX;
            canvas.TextOut(xt, y + PadY, text);
            if (cell.LineTop) {
                canvas.MoveTo(x, y);
                canvas.LineTo(x + w, y);
            }
            if (cell.LineBottom) {
                canvas.MoveTo(x, y + RowHeight);
                canvas.LineTo(x + w, y + RowHeight);
            }
            if (cell.LineLeft) {
                canvas.MoveTo(x, y);
                canvas.LineTo(x, y + RowHeight);
            }
            if (cell.LineRight) {
                canvas.MoveTo(x + w, y);
                canvas.LineTo(x + w, y + RowHeight);
            }
            CursorY += RowHeight;
        }
        CursorY = cursorY;
        CursorX += w;
    }

    canvas.Pen.Style = penStyle;
    canvas.Pen.Color = penColor;
    canvas.Brush.Color = brushColor;
    CursorX = cursorX;
    CursorY = cursorY;
    canvas.Brush.Style = brushStyle;
}

void TPrintedChohyo::PrintOut(const TRect& area) {
    if (!Printer) {
        return;
    }
    const int offset = FitToArea(*Printer, area);
    DrawCells(*Printer, RowRanges[0].first, RowRanges[0].second, ColRanges[0].first,
              ColRanges[0].second, offset);
}

void TPrintedChohyo::DrawOn(TCanvas& canvas, const TRect& area) {
    const int fontHeight = canvas.Font.Height();
    const int rowHeight = RowHeight;
    const int padX = PadX;
    const int padY = PadY;
    const int offset = FitToArea(canvas, area);
    DrawCells(canvas, RowRanges[0].first, RowRanges[0].second, ColRanges[0].first,
              ColRanges[0].second, offset);
    canvas.Font.SetHeight(fontHeight);
    RowHeight = rowHeight;
    PadX = padX;
    PadY = padY;
}
