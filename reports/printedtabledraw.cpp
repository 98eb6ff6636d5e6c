// Setting up, fitting and drawing a printed table. Every real value turned
// into a device unit is truncated toward zero.

#include "core/drawfunc.h"
#include "core/numformat.h"
#include "reports/printedtable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
namespace printedtabledraw_detail {

// The width of the design the report font's height of 12 belongs to.
constexpr double kDesignWidth = 639.0;

// Conversion to int drops the fraction on either side of zero: 7.9 becomes 7 and -7.9 becomes -7.
// A scaled size therefore never comes out larger than its real value, which keeps fitted widths
// and heights within the area.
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

// A number is rounded to its decimals first and given its separators second. The no-value text has
// to be caught before that, because it has no leading number and would be formatted as a zero.
std::string TPrintedChohyo::DisplayText(const TPrintedChohyoCell& cell) {
    if (cell.IsText || cell.Text == kNoValueText) {
        return cell.Text;
    }
    return printedtabledraw_detail::WithThousands(FormatReportText(cell.Text, cell.Decimals),
                                                  cell.Decimals);
}

// Differs from DisplayText in that text cells also pass through WithThousands. A text cell that
// happens to hold a plain number is measured in its formatted form, though it is drawn as it
// stands.
std::string TPrintedChohyo::MeasuredText(const TPrintedChohyoCell& cell) {
    const std::string text = cell.IsText ? cell.Text : FormatReportText(cell.Text, cell.Decimals);
    return printedtabledraw_detail::WithThousands(text, cell.Decimals);
}

// Sets the unscaled starting metrics that FitToArea and PrintOut multiply later, so it has to run
// before either of them. It also places the table: the fitting code uses only the size of its
// area, while the position comes from the cursor set here.
void TPrintedChohyo::Setup(TCanvas& canvas, const TRect& area, int rowPads) {
    namespace detail = printedtabledraw_detail;
    Scale = (area.right - area.left) * (1.0 / detail::kDesignWidth);
    // The font is applied before its height is read, since that height is the base being scaled.
    // The factor is negative, so the sign of the height flips; the metrics below use the absolute
    // value for that reason.
    ApplyFixedFont(canvas.Font, true);
    canvas.Font.SetHeight(detail::Trunc(canvas.Font.Height() * -Scale));
    canvas.Pen.Width = detail::Trunc(1.0 * Scale);
    CursorX = area.left;
    CursorY = area.top;
    const int h = std::abs(canvas.Font.Height());
    // With a text height of 24, PadX is 12 and PadY is 2 (2.4 truncated), so a row is 24 + 4 * 2 =
    // 32 on a printer and 24 + 5 * 2 = 34 on a canvas. For heights up to 10 PadY is held at 1, so
    // that rows keep some space.
    PadX = detail::Trunc(h * 0.5);
    PadY = h * 0.1 > 1.0 ? detail::Trunc(h * 0.1) : 1;
    RowHeight = h + rowPads * PadY;
    // DrawCells stops at the end of ColWidths, so nothing is drawn until a fit has measured the
    // columns again.
    ColWidths.clear();
}

void TPrintedChohyo::SetupPrinter(TCanvas& printer, const TRect& area) {
    Printer = &printer;
    Setup(printer, area, 4);
}

void TPrintedChohyo::SetupCanvas(TCanvas& canvas, const TRect& area) {
    Setup(canvas, area, 5);
}

// Multiplies the current font and metrics, so a second call without restoring them starts from the
// already scaled values. The widths are measured with the font as it is on entry.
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
    // The width decides the scale first, enlarging a narrow table as well as shrinking a wide one.
    // With no width at all the scale stays 1, which avoids dividing by zero.
    if (total != 0.0) {
        s = w * 1.0 / total;
    }
    // The height can only reduce the scale. For an area of 600 x 150, columns totalling 400 and 10
    // rows of 20, s starts at 1.5, the rows would need 300, t is 0.5 and s ends at 0.75. The table
    // is then 300 wide and the returned margin is 150.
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

// The first cell drawn lands at the cursor whatever firstRow and firstCol are, which lets PrintOut
// place a band of later columns anywhere. Both ranges are inclusive and are clipped to the
// columns, widths and cells that exist, so short columns simply end early.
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
            // Only text in column 0 is aligned left. Numbers, and everything in the other columns,
            // end PadX before the right edge, so the decimals line up.
            const int xt = (number || c != 0) ? x + w - (canvas.TextWidth(text) + PadX) : x + PadX;
            canvas.TextOut(xt, y + PadY, text);
            if (cell.LineTop) {
                canvas.MoveTo(x, y);
                canvas.LineTo(x + w, y);
            }
            if (cell.LineBottom) {
                // The bottom line of a row has the same y as the top line of the next, and the
                // right line of a column the same x as the left line of its neighbour.
                // Neighbouring cells that both ask for a line draw over each other and do not
                // double it.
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
        // Each column starts again at the top row, one column width further right.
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

// The widths include column 0, but it counts toward no share. For widths 50, 10, 10, 10, 10 and
// two bands the result is 1..2 and 3..4. When there are fewer columns than bands, each column gets
// its own band and the list is shorter than asked.
std::vector<std::pair<int, int>> PrintedChohyoBands(const std::vector<int>& widths, int bands) {
    std::vector<std::pair<int, int>> result;
    const int count = static_cast<int>(widths.size());
    if (count <= 1 || bands <= 1) {
        // With no column besides column 0 the pair has its first above its last, which callers
        // must read as an empty band.
        result.emplace_back(1, count - 1);
        return result;
    }
    double total = 0.0;
    for (int c = 1; c < count; ++c) {
        total += widths[static_cast<std::size_t>(c)];
    }
    // Each band takes columns until it holds its share of the widths; every
    // band keeps at least one column.
    int first = 1;
    // Runs on across the bands and is compared with a cumulative share, so a band that ends short
    // or long is balanced by the next.
    double taken = 0.0;
    for (int b = 0; b < bands && first < count; ++b) {
        const double share = total * (b + 1) / bands;
        int last = first;
        taken += widths[static_cast<std::size_t>(first)];
        // Leaves at least one column for each band still to come, and takes the next column only
        // when at least half of its width lies within the share.
        while (last + 1 < count - (bands - b - 1) &&
               taken + widths[static_cast<std::size_t>(last + 1)] / 2.0 <= share) {
            ++last;
            taken += widths[static_cast<std::size_t>(last)];
        }
        if (b == bands - 1) {
            for (int c = last + 1; c < count; ++c) {
                taken += widths[static_cast<std::size_t>(c)];
            }
            last = count - 1;
        }
        result.emplace_back(first, last);
        first = last + 1;
    }
    return result;
}

// Unlike DrawOn it leaves font and metrics scaled, so another print should begin with SetupPrinter
// again. It measures the columns, compares one to four bands, scales everything to the best choice
// and then draws the bands from top to bottom.
void TPrintedChohyo::PrintOut(const TRect& area) {
    namespace detail = printedtabledraw_detail;
    if (!Printer) {
        return;
    }
    TCanvas& canvas = *Printer;
    // The natural widths at the set-up font, as FitToArea measures them.
    const int padX = PadX;
    std::vector<int> natural;
    for (int c = 0; c < ColCount && c < static_cast<int>(Cols.size()); ++c) {
        const std::vector<TPrintedChohyoCell>& cells = Cols[static_cast<size_t>(c)].Cells;
        int widest = 0;
        for (int r = 0; r < RowCount && r < static_cast<int>(cells.size()); ++r) {
            widest = std::max(
                widest, canvas.TextWidth(MeasuredText(cells[static_cast<size_t>(r)])) + 2 * padX);
        }
        natural.push_back(widest);
    }

    // A wide table on a narrow page is printed in bands of its columns, one
    // below the other, each beginning with the first column, when that gives
    // larger type: a page of many columns uses its height, not a strip at its
    // top in tiny type. Where the columns are too wide for the page, their
    // padding gives way first (down to a quarter of its own), then the type.
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    struct TFit {
        double full = 0.0;  // of the type with the whole padding
        double scale = 0.0; // of the type with the padding given way
        double pad = 0.0;   // each side of a column's text, device units
    };
    // Works out the type scale a set of bands would allow. Padding is taken off the measured
    // widths so that text and padding can shrink separately. Column 0 is counted in every band,
    // since it is drawn in each. A candidate without text or height returns zeros and so can never
    // be chosen.
    const auto fit = [&](const std::vector<std::pair<int, int>>& candidate) {
        TFit result;
        double widest = 0.0;
        double text = 0.0;
        int columns = 0;
        for (const auto& band : candidate) {
            double width = natural.empty() ? 0.0 : natural[0] - 2.0 * padX;
            int count = 1;
            for (int c = band.first; c <= band.second; ++c) {
                width += natural[static_cast<std::size_t>(c)] - 2.0 * padX;
                ++count;
            }
            // The band that needs the most room with its padding.
            if (width + 2.0 * padX * count > widest + 2.0 * padX * columns) {
                widest = width;
                text = width;
                columns = count;
            }
        }
        // Bands stand one row apart.
        const double height =
            static_cast<double>(RowHeight) * (RowCount * static_cast<int>(candidate.size()) +
                                              static_cast<int>(candidate.size()) - 1);
        if (text <= 0.0 || height <= 0.0 || columns == 0) {
            return result;
        }
        // With w = 1000, text 1900, 10 columns and padX 20, and height to spare, the whole padding
        // of 400 gives full = 0.43. A quarter of it, 100, gives scale = 0.5, and each side keeps
        // (1000 - 950) / 20 = 2.5 instead of 10.
        const double quarter = 2.0 * columns * padX / 4.0;
        result.full = std::min(w / (text + 2.0 * columns * padX), h / height);
        result.scale = std::min(w / (text + quarter), h / height);
        result.pad = std::max(0.0, std::min(padX * result.scale,
                                            (w - result.scale * text) / (2.0 * columns)));
        return result;
    };
    TFit best;
    std::vector<std::pair<int, int>> bands{{1, std::max(0, ColCount - 1)}};
    for (int k = 1; k <= 4 && k < ColCount; ++k) {
        const std::vector<std::pair<int, int>> candidate = PrintedChohyoBands(natural, k);
        const TFit f = fit(candidate);
        // The bands are chosen by the type their whole padding leaves, so
        // that the padding's giving way never keeps a table in a strip.
        if (f.full > best.full * 1.05) {
            best = f;
            bands = candidate;
        }
    }
    // A table of a single column, or one with nothing measurable, never enters or wins the
    // comparison and is fitted as one piece.
    if (natural.empty() || !(best.full > 0.0)) {
        const int offset = FitToArea(canvas, area);
        DrawCells(canvas, RowRanges[0].first, RowRanges[0].second, ColRanges[0].first,
                  ColRanges[0].second, offset);
        return;
    }
    canvas.Font.SetHeight(detail::Trunc(canvas.Font.Height() * best.scale));
    ColWidths.clear();
    // Text and padding are scaled separately here, because best.pad is already in final device
    // units.
    for (int width : natural) {
        ColWidths.push_back(
            detail::Trunc((width - 2.0 * padX) * best.scale + 2.0 * best.pad));
    }
    RowHeight = detail::Trunc(RowHeight * best.scale);
    PadX = detail::Trunc(best.pad);
    PadY = detail::Trunc(PadY * best.scale);
    ColRanges = bands;
    RowRanges.assign(1, {0, RowCount - 1});
    int widest = 0;
    for (const auto& band : bands) {
        int width = ColWidths[0];
        for (int c = band.first; c <= band.second; ++c) {
            width += ColWidths[static_cast<std::size_t>(c)];
        }
        widest = std::max(widest, width);
    }
    // The widest band sets the margin for all of them, so column 0 stands at the same x in each
    // band.
    const int offset = (w - widest) / 2;
    const int top = CursorY;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        // Bands advance by RowCount + 1 rows: with 30 rows of height 10 the second starts 310
        // below the first. DrawCells restores the cursor itself, so each position is counted from
        // the saved top.
        CursorY = top + static_cast<int>(b) * (RowCount + 1) * RowHeight;
        DrawCells(canvas, 0, RowCount - 1, 0, 0, offset);
        if (bands[b].first <= bands[b].second) {
            DrawCells(canvas, 0, RowCount - 1, bands[b].first, bands[b].second,
                      offset + ColWidths[0]);
        }
    }
    CursorY = top;
}

// Putting the metrics back lets the same table be drawn repeatedly after one SetupCanvas;
// otherwise each call would scale the result of the last. Column widths and ranges are not
// restored, as every fit computes them anew.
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
