/*
 * Computes the cell texts, layout and drag selection of an inverter list from plain values.
 * CheckBoxRect is the one source of box positions: CheckArea takes its widths from it and
 * BoxesInBand tests against it, so a change there reaches both. Only CopyToChecked changes what it
 * is given.
 */
#include "electrical/inverterlist.h"

#include "core/numformat.h"
#include "localisation/transstring.h"

#include <algorithm>

namespace InverterList {

namespace {

std::string Value(double v, int decimals) {
    // The comparison is false for NaN as well, which therefore shows as not set, while 0 is a set
    // value.
    return v >= 0.0 ? FormatFixed(v, decimals) : std::string("---");
}

std::string Text(const std::string& s) {
    return s.empty() ? std::string("---") : s;
}

} // namespace

TListTexts ProgramListTexts() {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    TListTexts t;
    t.Single = ini.PcsInputType.Single;
    t.Multi = ini.PcsInputType.Multi;
    t.Yes = ini.Common.UmuAri;
    t.No = ini.Common.UmuNashi;
    return t;
}

std::string CellText(const Tinv& r, int row, const TListTexts& texts) {
    switch (row) {
    case 1:
        return Text(r.Maker);
    case 2:
        return Text(r.Model);
    case 3:
        return Value(r.NominalAcVoltage, 2);
    case 4:
        return Value(r.DcVoltageMin, 2);
    case 5:
        return Value(r.DcVoltageMax, 2);
    case 6:
        return Value(r.NominalAcPower, 2);
    case 7:
        return Value(r.MaxAcPower, 2);
    case 8:
        return Value(r.MaxDcCurrent, 2);
    case 9:
        return Value(r.MpptVoltageMin, 2);
    case 10:
        return Value(r.MpptVoltageMax, 2);
    case 11:
        return r.InputType == 0 ? texts.Single : texts.Multi;
    case 12:
        return Value(r.StartVoltage, 2);
    case 13:
        return Value(r.StartCurrent, 2);
    case 14:
        return Value(r.StopVoltage, 2);
    case 15:
        return Value(r.StopCurrent, 2);
    case 16:
        return Value(r.Efficiency, 3);
    case 17:
        // The first bound can speak for the whole table because NormalizeWork clears all later
        // bounds when it leaves the first one unset.
        return r.StagePower[0] >= 0.0 ? texts.Yes : texts.No;
    default:
        return "---";
    }
}

TGridGrowth GridGrowth(int n, int columnWidth, int gridLineWidth, int scrollBarSize) {
    TGridGrowth g;
    const int pitch = columnWidth + gridLineWidth;
    // With a pitch of 101, 5 inverters add 303 and 12 add 606, since growth stops at 8 columns. A
    // single inverter gives -101, which narrows the form.
    if (n > kVisibleColumns) {
        g.Width = (kVisibleColumns - 2) * pitch;
        g.Height = scrollBarSize;
        g.HorizontalScrollBar = true;
    } else {
        g.Width = (n - 2) * pitch;
    }
    return g;
}

TBoxRect CheckBoxRect(int i) {
    // Box 23 lies in column 3 of row 2: left is 3 * 65 + 14 = 209 and top is 2 * 24 + 12 = 60.
    return {(i % kBoxesPerRow) * kBoxWidth + kBoxLeft, (i / kBoxesPerRow) * kBoxPitchY + kBoxTop,
            kBoxWidth, kBoxHeight};
}

TCheckArea CheckArea(int n, int designPanelHeight, int designScrollHeight) {
    TCheckArea a;
    const int tenthRight = CheckBoxRect(kBoxesPerRow - 1).Right();
    if (n <= kBoxesPerRow) {
        // At least one box is assumed, so 0 inverters still give 14 + 65 + 2 = 81.
        a.PanelWidth = CheckBoxRect(std::max(n, 1) - 1).Right() + 2;
        a.PanelHeight = designPanelHeight;
    } else {
        // Using n - 1 keeps a full row from adding an empty one: 20 boxes add 24, 21 add 48.
        a.PanelHeight = designPanelHeight + ((n - 1) / kBoxesPerRow) * kBoxPitchY;
        a.PanelWidth = tenthRight + 8;
    }
    if (n <= 40) {
        a.ScrollWidth = a.PanelWidth;
        a.ScrollHeight = a.PanelHeight;
    } else {
        a.ScrollWidth = tenthRight + 29;
        a.ScrollHeight = designScrollHeight;
        a.Scrolls = true;
    }
    return a;
}

std::vector<int> BoxesInBand(int n, int x0, int y0, int x1, int y1) {
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    std::vector<int> boxes;
    for (int i = 0; i < n; ++i) {
        const TBoxRect r = CheckBoxRect(i);
        const int x = r.Left + 8, y = r.Top + 8;
        if (x >= left && x <= right && y >= top && y <= bottom) {
            boxes.push_back(i);
        }
    }
    return boxes;
}

int ClampToVisible(int y, int pos, int height) {
    // The corner lands one unit inside the edge: with pos 100 and height 200, 350 becomes 299 and
    // 50 becomes 101.
    if (y > pos + height) {
        return pos + height - 1;
    }
    if (y < pos) {
        return pos + 1;
    }
    return y;
}

TAutoScroll AutoScrollStep(int y, int pos, int h, int interval) {
    if (y > pos + h) {
        // More than 60 past the edge doubles the step and halves the interval. With pos 0 and h
        // 200, 260 still gives 2 at 30, and 261 gives 4 at 15.
        return y > pos + h + 60 ? TAutoScroll{4, 15} : TAutoScroll{2, 30};
    }
    if (y < pos) {
        return y < pos - 60 ? TAutoScroll{-4, 15} : TAutoScroll{-2, 30};
    }
    return {0, interval};
}

int FirstChecked(const std::vector<bool>& checked) {
    for (std::size_t i = 0; i < checked.size(); ++i) {
        if (checked[i]) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void CopyToChecked(std::vector<Tinv>& records, const std::vector<bool>& checked) {
    // With nothing checked this is 0 too, but then no later box is checked either and nothing is
    // copied.
    const std::size_t first = static_cast<std::size_t>(FirstChecked(checked));
    for (std::size_t j = first + 1; j < records.size() && j < checked.size(); ++j) {
        if (checked[j]) {
            records[j] = records[first];
        }
    }
}

} // namespace InverterList
