/*
 * Holds the working copy behind the shade-judgement settings and draws its graphs. The constructor
 * copies the tables and settings out of the document, edits go to those copies, and OK writes them
 * back. Grid text is a second layer over the tables: FillGrid builds it from the selected table,
 * and typed text reaches that table only through CommitCell when the cell is left. Density
 * likewise stays text until DensityExit takes it over. The graphs read the grid cells and the
 * density text rather than the tables, so they follow what is being typed.
 */
#include "shading/shadejudgement.h"

#include "core/drawfunc.h"
#include "core/inputcheck.h"
#include "document/kage.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace ShadeCurves {

namespace {

// An entry of -1 means that the share has no point of its own; a 0 is a real point with no effect.
// The shares are used as indexes unchecked, so they must lie within 0 to 100.
TShadeCurve Points(std::initializer_list<std::pair<int, int32_t>> points) {
    TShadeCurve curve;
    curve.fill(-1);
    for (const auto& [share, effect] : points) {
        curve[static_cast<std::size_t>(share)] = effect;
    }
    return curve;
}

} // namespace

TShadeCurve Pattern(int index) {
    switch (index) {
    case 0:
        return Points({{0, 0}, {100, 100}});
    case 1:
        return Points({{0, 0}, {1, 100}, {100, 100}});
    case 2:
        // A step is written as two neighbouring shares: the effect stays 0 up to a share of 50 and
        // is 100 from 51 on.
        return Points({{0, 0}, {50, 0}, {51, 100}, {100, 100}});
    case 3:
        return Points({{0, 0}, {1, 50}, {50, 50}, {51, 100}, {100, 100}});
    case 4:
        return Points({{0, 0}, {1, 33}, {33, 33}, {34, 67}, {66, 67}, {67, 100}, {100, 100}});
    case 5:
        return FirstPreset();
    case 6:
        return SecondPreset();
    default:
        return Default();
    }
}

} // namespace ShadeCurves

namespace {

// A whole number with nothing else in the text (blanks around it allowed).
bool ReadWholeNumber(const std::string& text, int& value) {
    // For " 42 ", i is 1 and end is 3, so the blanks drop out and the digits run from j to end.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) {
        return false;
    }
    const std::size_t end = text.find_last_not_of(' ') + 1;
    std::size_t j = i;
    if (text[j] == '-' || text[j] == '+') {
        ++j;
    }
    // Refuses a lone sign, and more than nine digits so that the conversion below cannot overflow
    // an int.
    if (j == end || end - j > 9) {
        return false;
    }
    for (std::size_t k = j; k < end; ++k) {
        if (text[k] < '0' || text[k] > '9') {
            return false;
        }
    }
    value = std::atoi(text.c_str() + i);
    return true;
}

// The value may be overwritten even when the answer is false: "150" leaves 150 in it. Callers must
// fall back to another number then.
bool IsPercent(const std::string& text, int& value) {
    return ReadWholeNumber(text, value) && value >= 0 && value <= 100;
}

// Cell returns a reference, so its answer for a position outside the grid has to be an object that
// outlives the call.
const std::string kEmpty;

} // namespace

TShadeJudgementEdit::TShadeJudgementEdit(const Tkage& document, int density) {
    for (int p = 0; p < ShadeCurves::kPatternCount; ++p) {
        tables_[static_cast<std::size_t>(p)] = ShadeCurves::Pattern(p);
    }
    // The document's two stored user tables replace the defaults that the loop put in places 5 and
    // 6.
    tables_[5] = document.ShadeCurvePresets[0];
    tables_[6] = document.ShadeCurvePresets[1];
    patternIndex = std::clamp(document.ShadeCurveKind, 0, ShadeCurves::kPatternCount - 1);
    if (patternIndex >= ShadeCurves::kFirstUserPattern) {
        // The document's active table, which may differ from the stored user table.
        tables_[static_cast<std::size_t>(patternIndex)] = document.ShadeCurve;
    }
    // A density of -1 gives a working density of 100 for the graphs, and the cleared flag keeps OK
    // from writing it back.
    densityEdited_ = density >= 0;
    workingDensity_ = densityEdited_ ? std::clamp(density, 0, 100) : 100;
    // A document may carry the cell-structure mode 3, which is judged by area.
    centreChecked = document.ShadeMode == 0;
    // Needs the tables, the pattern and the centre flag set above, since it enables the controls
    // and fills the grid from them.
    UpdateControls();
    SetDensityText(std::to_string(workingDensity_));
}

const std::string& TShadeJudgementEdit::Cell(int col, int row) const {
    if (row < 0 || row >= RowCount() || col < 0 || col > 1) {
        return kEmpty;
    }
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

const TShadeCurve& TShadeJudgementEdit::WorkingTable(int pattern) const {
    return tables_[static_cast<std::size_t>(
        std::clamp(pattern, 0, ShadeCurves::kPatternCount - 1))];
}

void TShadeJudgementEdit::SetCentreChecked(bool centre) {
    centreChecked = centre;
    UpdateControls();
}

void TShadeJudgementEdit::SelectPattern(int index) {
    patternIndex = std::clamp(index, 0, ShadeCurves::kPatternCount - 1);
    UpdateControls();
}

void TShadeJudgementEdit::SetShowAllRows(bool all) {
    showAllRows = all;
    UpdateControls();
}

// Every change of mode, pattern or row display ends here. The grid text is made again from the
// tables, so text not yet committed is dropped.
void TShadeJudgementEdit::UpdateControls() {
    const bool user = patternIndex >= ShadeCurves::kFirstUserPattern;
    if (centreChecked) {
        patternEnabled = false;
        gridEnabled = false;
        showAllEnabled = false;
        showAllRows = false;
    } else {
        patternEnabled = true;
        gridEnabled = user;
        showAllEnabled = user;
        if (!user) {
            showAllRows = false;
        }
    }
    // Follows the pattern alone: under centre judgement a user pattern's grid is disabled but
    // keeps the editable look.
    gridReadOnlyLook = !user;
    FillGrid();
    curCol_ = 1;
    curRow_ = 1;
    // Has to follow FillGrid, because CommitCell compares against this text to tell whether the
    // cell was edited.
    entryText_ = Cell(1, 1);
}

// With all rows shown the grid has 102 rows, the title row and shares 0 to 100. Otherwise shares
// holding -1 are skipped: pattern 2 gives rows for 0, 50, 51 and 100 only. A row number therefore
// does not tell the share; column 0 does.
void TShadeJudgementEdit::FillGrid() {
    const TShadeCurve& table = WorkingTable(patternIndex);
    cells_.assign(1, {});
    for (int share = 0; share <= 100; ++share) {
        const int32_t value = table[static_cast<std::size_t>(share)];
        if (showAllRows) {
            cells_.push_back({std::to_string(share), value == -1 ? "" : std::to_string(value)});
        } else if (value != -1) {
            cells_.push_back({std::to_string(share), std::to_string(value)});
        }
    }
}

void TShadeJudgementEdit::FilterGridKey(char& key) const {
    if (curRow_ == 1) {
        key = 0; // the share 0 row is fixed
        return;
    }
    // Code 8 is the backspace, which must pass so that digits can be deleted.
    if (key != 8 && (key < '0' || key > '9')) {
        key = 0;
    }
}

// Changes the text only; the table follows when CommitCell runs for the current row.
void TShadeJudgementEdit::SetCellText(int row, const std::string& text) {
    if (row >= 1 && row < RowCount()) {
        cells_[static_cast<std::size_t>(row)][1] = text;
    }
}

// Moves the current cell's text into the selected table. Text that is not a whole number from -1
// to 100 is put back to what the cell held when it became current.
void TShadeJudgementEdit::CommitCell() {
    if (curCol_ != 1 || curRow_ < 1 || curRow_ >= RowCount()) {
        return;
    }
    std::string& text = cells_[static_cast<std::size_t>(curRow_)][1];
    if (text == entryText_) {
        return;
    }
    // Empty text skips the parse and keeps -1, which removes the point: clearing the row of share
    // 50 stores -1 there. The row itself stays until the grid is next filled.
    int value = -1;
    if (!text.empty() && !ReadWholeNumber(text, value)) {
        text = entryText_;
        return;
    }
    if (value < -1 || value > 100) {
        text = entryText_;
        return;
    }
    // The share is read from the row's own first column, since hidden rows make the row number
    // useless as an index.
    int share = 0;
    if (!ReadWholeNumber(Cell(0, curRow_), share) || share < 0 || share > 100) {
        text = entryText_;
        return;
    }
    if ((share == 0 || share == 100) && value == -1) {
        // The end points cannot be removed.
        text = std::to_string(share);
        value = share;
    }
    tables_[static_cast<std::size_t>(patternIndex)][static_cast<std::size_t>(share)] = value;
}

// The commit must come first: it works on the old current cell and its entry text, both replaced
// below.
void TShadeJudgementEdit::SelectCell(int col, int row) {
    CommitCell();
    curCol_ = col;
    curRow_ = row;
    entryText_ = Cell(col, row);
}

void TShadeJudgementEdit::GridExit() {
    // Selecting the same cell again commits it and also renews the entry text, so that a second
    // exit finds nothing changed.
    SelectCell(curCol_, curRow_);
}

void TShadeJudgementEdit::FilterDensityKey(char& key) {
    if (key != 8 && (key < '0' || key > '9')) {
        key = 0;
    }
}

// Steps from the typed number, or from the working density when the text is not a valid
// percentage. The result is clamped, so page up from 98 gives 100. Only the text changes; the
// working density waits for DensityExit.
void TShadeJudgementEdit::DensityKey(TDensityKey key) {
    if (densityText.empty()) {
        return;
    }
    int base = 0;
    if (!IsPercent(densityText, base)) {
        base = workingDensity_;
    }
    const int step = key == PageUp ? 5 : key == PageDown ? -5 : key == Up ? 1 : -1;
    SetDensityText(std::to_string(std::clamp(base + step, 0, 100)));
}

// Refused text is kept and merely marked, so that typing can go on; DensityExit replaces it.
void TShadeJudgementEdit::SetDensityText(const std::string& text) {
    densityText = text;
    densityYellow = !CheckInputValue(text, 100, 0, InputRangeClosed, InputKindNumber);
}

// With a working density of 80, leaving the edit at "150" brings back "80". Valid text is
// rewritten too, so " 7 " becomes "7".
void TShadeJudgementEdit::DensityExit() {
    int value = 0;
    if (IsPercent(densityText, value)) {
        workingDensity_ = value;
    }
    SetDensityText(std::to_string(workingDensity_));
}

int TShadeJudgementEdit::GraphDensity() const {
    int value = 0;
    return IsPercent(densityText, value) ? value : workingDensity_;
}

// Both user tables are stored even when a built-in pattern is selected, so edits made to them
// before switching are kept. The density pointer may be null.
void TShadeJudgementEdit::OK(Tkage& document, int* density) const {
    document.ShadeMode = centreChecked ? 0 : 1;
    document.ShadeCurveKind = patternIndex;
    document.ShadeCurve = WorkingTable(patternIndex);
    document.ShadeCurvePresets[0] = tables_[5];
    document.ShadeCurvePresets[1] = tables_[6];
    if (density && densityEdited_) {
        *density = workingDensity_;
    }
}

// ---- Graphs ------------------------------------------------------------------

namespace {

constexpr TColor kGrey = 0x808080;
constexpr TColor kLightRed = ColorRGB(255, 128, 128);

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void Background(TCanvas& canvas, const TRect& box, const TShadeGraphLook& look) {
    FillRectNoFrame(canvas, look.face, box);
    canvas.Brush.Style = bsClear;
    DrawRectFrame(canvas, look.shadow, 1, box);
    canvas.Brush.Style = bsSolid;
}

void Text(TCanvas& canvas, int x, int y, TColor color, const std::string& text) {
    canvas.Font.Color = color;
    canvas.Brush.Style = bsClear;
    canvas.TextOut(x, y, text);
}

// The vertical scale 0..100 left of x0, 0 at the bottom.
void VerticalScale(TCanvas& canvas, int x0, int y0, int c, int n) {
    // The tick stands n below the top but its label n above the bottom: for 25 the tick is drawn
    // beside the label 75. They match up only because the callers' steps, 0 to 100 by 25, are
    // symmetric about 50.
    Line(canvas, x0, y0 + n, x0 - 5, y0 + n);
    const std::string label = std::to_string(n);
    Text(canvas, x0 - canvas.TextWidth(label) - 10, y0 + 100 - n - c, clBlack, label);
}

bool HasValueRowAfterFirst(const TShadeJudgementEdit& edit) {
    int value = 0;
    // Starts at row 2 because row 1 is the fixed starting point; empty cells do not read as
    // numbers and are passed over.
    for (int row = 2; row < edit.RowCount(); ++row) {
        if (ReadWholeNumber(edit.Cell(1, row), value)) {
            return true;
        }
    }
    return false;
}

} // namespace

void DrawShadeEffectGraph(TCanvas& canvas, const TRect& box, const TShadeJudgementEdit& edit,
                          const TShadeGraphLook& look) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Zuzi_Handan_frm;
    const int density = edit.GraphDensity();
    Background(canvas, box, look);
    const int fontHeight = canvas.TextHeight("0");
    const int x0 = box.left + 50;
    const std::string* reduction[2] = {&texts.Irrad_Reduction1, &texts.Irrad_Reduction2};
    const std::string* effect[2] = {&texts.Shadow_Effect1, &texts.Shadow_Effect2};
    const auto reductionLeft = [&](int i) {
        return std::max(2, x0 - 10 - canvas.TextWidth(*reduction[i]) / 2);
    };
    const auto effectLeft = [&](int i) { return x0 + 135 - canvas.TextWidth(*effect[i]); };
    // Titles too long to share their lines (the English ones) stand one below
    // the other, the graph two lines lower.
    bool stacked = false;
    // Titles collide when less than 6 pixels would lie between them. With the box at 0, a
    // reduction title 120 wide starts at 2 and needs room up to 128; an effect title 60 wide
    // starts at 125, so they are stacked.
    for (int i = 0; i < 2; ++i) {
        stacked = stacked || (!effect[i]->empty() &&
                              reductionLeft(i) + canvas.TextWidth(*reduction[i]) + 6 > effectLeft(i));
    }
    const int titleTop = box.top + 25 + (look.japanese ? 0 : fontHeight);
    const int y0 = titleTop + 5 + (stacked ? 2 * fontHeight : 0);
    const int c = fontHeight / 2;

    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    Line(canvas, x0, y0, x0, y0 + 100);
    // Continues from where the vertical axis ended, the bottom left corner.
    canvas.LineTo(x0 + 100, y0 + 100);
    for (int n = 0; n <= 100; n += 25) {
        const std::string label = std::to_string(n);
        Line(canvas, x0 + n, y0 + 100, x0 + n, y0 + 105);
        Text(canvas, x0 + n - canvas.TextWidth(label) / 2, y0 + 110, clBlack, label);
        Line(canvas, x0 + 105, y0 + n, x0 + 110, y0 + n);
        VerticalScale(canvas, x0, y0, c, n);
    }

    const std::string& ratio = texts.Shadow_Ratio;
    Text(canvas, x0 + 50 - canvas.TextWidth(ratio) / 2, y0 + 115 + 2 * c, clBlack, ratio);
    const int heights[2] = {titleTop - 5 * c, titleTop - 3 * c};
    for (int i = 0; i < 2; ++i) {
        Text(canvas, reductionLeft(i), heights[i], clRed, *reduction[i]);
        Text(canvas, effectLeft(i), heights[i] + (stacked ? 4 * c : 0), clBlue, *effect[i]);
    }

    // The points of the grid rows that hold a value, in grid order.
    std::vector<std::pair<int, int>> points;
    for (int row = 2; row < edit.RowCount(); ++row) {
        int share = 0;
        int value = 0;
        if (ReadWholeNumber(edit.Cell(0, row), share) &&
            ReadWholeNumber(edit.Cell(1, row), value)) {
            points.emplace_back(share, value);
        }
    }
    for (int line = 0; line < 2; ++line) {
        const TColor color = line == 0 ? clBlue : clRed;
        canvas.Pen.Color = color;
        canvas.Pen.Width = 2;
        canvas.Brush.Color = color;
        // Drawing the labels left the brush clear, so it is made solid again before the circles.
        canvas.Brush.Style = bsSolid;
        // Blue rises from the bottom by the effect, red falls from the top by the effect scaled
        // with the density. An effect of 50 at density 80 puts blue at y0 + 50 and red at y0 + 40.
        auto y = [&](int value) {
            return line == 0 ? y0 + 100 - value : y0 + value * density / 100;
        };
        // Both lines start at share 0 with effect 0, whatever row 1 says; that row is not among
        // the points.
        int px = x0;
        int py = y(0);
        DrawCircle(canvas, px, py, 2);
        for (const auto& [share, value] : points) {
            Line(canvas, px, py, x0 + share, y(value));
            px = x0 + share;
            py = y(value);
            DrawCircle(canvas, px, py, 2);
        }
    }
    canvas.Pen.Width = 1;
}

void DrawCentreBar(TCanvas& canvas, const TRect& box, int h, const TShadeJudgementEdit& edit,
                   const TShadeGraphLook& look) {
    Background(canvas, box, look);
    const int fontHeight = canvas.TextHeight("0");
    const int x0 = box.left + 35;
    const int y0 = box.top + 10;
    const int c = fontHeight / 2;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    Line(canvas, x0, y0, x0, y0 + 100);
    canvas.LineTo(x0 + 20, y0 + 100);
    for (int n = 0; n <= 100; n += 25) {
        VerticalScale(canvas, x0, y0, c, n);
    }
    // Asked after the scale is drawn, so a table without further values still shows its axes.
    if (!HasValueRowAfterFirst(edit)) {
        return;
    }
    // h counts percent from the top and should lie within 0 to 100. For 30, grey covers y0 to y0 +
    // 31 and red, drawn second, starts at y0 + 30, so the two meet without a gap.
    FillRectSolid(canvas, clBlack, 1, kGrey, TRect(x0 + 6, y0, x0 + 14, y0 + h + 1));
    FillRectSolid(canvas, clRed, 1, kLightRed, TRect(x0 + 6, y0 + h, x0 + 14, y0 + 101));
}
