/*
 * Runs the editing of a grid of monthly values, one column per value series and one row per month.
 * Setup loads the targets into cell texts and working values and must come first. An edit changes
 * only the text until its cell is left; CommitCell then checks it against the text remembered on
 * entry and updates the working value. A paste sends every value cell through the same check. The
 * targets change only in OK.
 */
#include "yield/monthlyinput.h"

#include "core/numformat.h"
#include "localisation/transstring.h"

// The target and default pointers are kept, not the numbers behind them, so those arrays of twelve
// months must outlive the editing. Limits and key kinds are looked up by column and need an entry
// for each.
void TMonthlyInput::Setup(std::vector<double*> targets, std::vector<double*> defaults,
                          std::vector<double> minima, std::vector<double> maxima,
                          std::vector<std::string> titles, std::vector<int> keyKinds,
                          int decimals, bool blankStart) {
    blankStart_ = blankStart;
    markingSuppressed_ = true;
    targets_ = std::move(targets);
    defaults_ = std::move(defaults);
    minima_ = std::move(minima);
    maxima_ = std::move(maxima);
    keyKinds_ = std::move(keyKinds);
    decimals_ = decimals < 0 ? 0 : decimals;
    numberFormat_ = "0." + std::string(static_cast<std::size_t>(decimals_), '0');

    const int n = ValueColumns();
    // Column 0 holds the month names and row 0 the titles, so cell (c, r) belongs to values_[c -
    // 1][r - 1].
    cells_.assign(static_cast<std::size_t>(n + 1),
                  std::vector<std::string>(static_cast<std::size_t>(kMonths + 1)));
    for (std::size_t i = 0; i < titles.size() && static_cast<int>(i) < n; ++i) {
        cells_[i + 1][0] = titles[i];
    }
    const auto& texts = Translation::TransString();
    for (int r = 1; r <= kMonths; ++r) {
        cells_[0][static_cast<std::size_t>(r)] = texts.GetMonthName(r);
    }
    values_.assign(static_cast<std::size_t>(n), {});
    for (int c = 1; c <= n; ++c) {
        for (int r = 1; r <= kMonths; ++r) {
            const double v = targets_[static_cast<std::size_t>(c - 1)][r - 1];
            // The working value keeps the target's full precision until its cell is first
            // committed.
            values_[static_cast<std::size_t>(c - 1)].push_back(v);
            SetCell(c, r, blankStart_ ? std::string() : FormatValue(v, decimals_));
        }
    }
    curCol_ = 1;
    curRow_ = 1;
    remembered_ = Cell(1, 1);
}

std::string TMonthlyInput::Cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount() || cells_.empty()) {
        return {};
    }
    return cells_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

void TMonthlyInput::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount() || cells_.empty()) {
        return;
    }
    cells_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = text;
}

double TMonthlyInput::WorkingValue(int col, int row) const {
    return values_[static_cast<std::size_t>(col - 1)][static_cast<std::size_t>(row - 1)];
}

std::string TMonthlyInput::FormatValue(double value, int decimals) {
    return FormatFixed(value, decimals);
}

// On failure value stays as it was, which lets callers preload a fallback.
bool TMonthlyInput::ParseValue(const std::string& text, double& value) {
    try {
        value = ParseNumber(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// The arguments name the cell to go to; the cell checked is the current one. Two early returns
// below, for a bad entry in a cell that was blank before, leave the current cell where it is.
void TMonthlyInput::CommitCell(int col, int row) {
    if (cells_.empty()) {
        return; // not set up
    }
    const int c = curCol_;
    const int r = curRow_;
    const std::string t = Cell(c, r);
    const std::string m = remembered_;
    if (!(m.empty() && t.empty())) {
        if (c < 1 || r < 1) {
            return;
        }
        double v = WorkingValue(c, r);
        if (t != m) {
            if (!t.empty()) {
                if (!ParseValue(t, v)) {
                    SetCell(c, r, m);
                    if (!ParseValue(m, v)) {
                        return;
                    }
                }
            } else if (!blankStart_) {
                // An emptied cell takes its default; with a blank start it gets its last working
                // value back instead.
                v = defaults_[static_cast<std::size_t>(c - 1)][r - 1];
            }
            const auto i = static_cast<std::size_t>(c - 1);
            // Written as a negation so that NaN fails too. With limits 0 to 1 and "0.95"
            // remembered, typing 1.5 brings 0.95 back.
            if (!(v >= minima_[i] && v <= maxima_[i])) {
                if (m.empty()) {
                    SetCell(c, r, {});
                    return;
                }
                ParseValue(m, v);
            }
        }
        SetCell(c, r, FormatValue(v, decimals_));
        // The value is read back from the formatted text, so what is stored is what is shown: with
        // two decimals, 0.954 becomes 0.95 even if the cell was only visited.
        ParseValue(Cell(c, r), values_[static_cast<std::size_t>(c - 1)]
                                      [static_cast<std::size_t>(r - 1)]);
    }
    curCol_ = col;
    curRow_ = row;
    remembered_ = Cell(col, row);
}

void TMonthlyInput::SelectCell(int col, int row) {
    // Settles the current cell in place first. If a bad entry there was blanked, the second call
    // finds both texts empty and can move on.
    CommitCell(curCol_, curRow_);
    CommitCell(col, row);
}

// Needs the texts from before the change in the same layout as cells_, headings included.
void TMonthlyInput::CommitAllCells(const std::vector<std::vector<std::string>>& before) {
    if (curCol_ == 0 || curRow_ == 0) {
        curCol_ = 1;
        curRow_ = 1;
    }
    const int keepCol = curCol_;
    const int keepRow = curRow_;
    for (int c = 1; c < ColCount(); ++c) {
        for (int r = 1; r < RowCount(); ++r) {
            curCol_ = c;
            curRow_ = r;
            remembered_ = before[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
            // The destination does not matter, since the loop sets the current cell anew and the
            // kept position is restored at the end.
            CommitCell(1, 1);
        }
    }
    curCol_ = keepCol;
    curRow_ = keepRow;
    remembered_ = Cell(keepCol, keepRow);
}

void TMonthlyInput::Paste(const std::string& text, int left, int top) {
    if (cells_.empty() || curCol_ == 0 || curRow_ == 0 || text.empty()) {
        return;
    }
    // The current cell's text before the paste is the remembered one: an edit
    // pending there is judged against it like a pasted text.
    std::vector<std::vector<std::string>> before = cells_;
    before[static_cast<std::size_t>(curCol_)][static_cast<std::size_t>(curRow_)] = remembered_;
    PasteGridText(*this, text, left, top);
    CommitAllCells(before);
}

// A key kind outside 0 to 3 lets the key through unchanged.
void TMonthlyInput::FilterKey(char& key) const {
    if (curCol_ < 1 || curCol_ > ValueColumns()) {
        return;
    }
    switch (keyKinds_[static_cast<std::size_t>(curCol_ - 1)]) {
    case 0: FilterNumericKey(key); break;
    case 1: FilterDigitKey(key); break;
    case 2: FilterDecimalKey(key); break;
    case 3: RejectKey(key); break;
    default: break;
    }
}

// Without a blank start no search is needed: cells start filled, and an emptied one gets its
// default on commit.
bool TMonthlyInput::AllCellsFilled() const {
    if (!blankStart_) {
        return true;
    }
    for (int c = 1; c < ColCount(); ++c) {
        for (int r = 1; r < RowCount(); ++r) {
            if (Cell(c, r).empty()) {
                return false;
            }
        }
    }
    return true;
}

bool TMonthlyInput::IsMarked(int col, int row) const {
    return !markingSuppressed_ && col > 0 && row > 0 && col < ColCount() && row < RowCount() &&
           Cell(col, row).empty();
}

// Without a blank start the working values are written, so an edit pending in the current cell
// counts only once it is committed. With one, the cell texts are parsed instead.
void TMonthlyInput::OK() const {
    for (int c = 1; c < ColCount(); ++c) {
        for (int r = 1; r < RowCount(); ++r) {
            double v = WorkingValue(c, r);
            if (blankStart_ && !ParseValue(Cell(c, r), v)) {
                continue; // the host checks AllCellsFilled first
            }
            targets_[static_cast<std::size_t>(c - 1)][r - 1] = v;
        }
    }
}
