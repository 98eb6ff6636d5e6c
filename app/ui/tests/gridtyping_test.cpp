// Every grid of the form catalogue typed into as a user types, in one walk
// per key: values left with Tab, Shift+Tab (to the grid's ends too), Enter
// and the arrows, each arrow, Home and End, also next to and on the cells
// not typed into (hidden columns, read-only cells, choosers, totals). Every
// value lands in the editable cell it was typed for and stays there after
// the grid is left, the cursor never stops on a hidden, fixed or read-only
// cell, and nothing typed changes a cell not typed into.
#include "app/tools/formcatalogue.h"
#include "app/ui/mainform.h"
#include "core/ui/spingrid.h"
#include "core/ui/stringgrid.h"
#include "economics/loadprice.h"
#include "economics/ui/ecofukadenfrm.h"
#include "model/build.h"
#include "objectdialogs/buildingoutline.h"
#include "objectdialogs/ui/zuzibillfrm.h"
#include "roofplan/ui/fszpointpositionfrm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app_ui_gridtyping_test_file {

namespace {

const std::string kHouse = std::string(VSM_DATA_DIR) + "/samples/house.vsm";

int FixedCount(const QTableWidget* grid, const char* name) {
    const QVariant v = grid->property(name);
    return v.isValid() ? std::max(v.toInt(), 0) : 0;
}

// The cells typed into (the editable ones the form does not keep for its own
// choosers or totals), in the order Tab visits them.
std::vector<std::pair<int, int>> TypingCells(const QTableWidget* grid) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (IsGridTypingCell(grid, c, r)) {
                cells.emplace_back(r, c);
            }
        }
    }
    return cells;
}

bool TakesTyping(const QTableWidget* grid) {
    if (!grid->isVisibleTo(grid->window()) || !grid->isEnabled()) {
        return false;
    }
    return qobject_cast<const TStringGrid*>(grid) ||
           (grid->editTriggers() & QAbstractItemView::AnyKeyPressed);
}

QWidget* Focused(QTableWidget* grid) {
    QWidget* w = QApplication::focusWidget();
    return w ? w : grid;
}

void TypeText(QTableWidget* grid, const QString& text) {
    for (QChar c : text) {
        QTest::keyClick(Focused(grid), c.toLatin1());
    }
}

std::string Name(const QWidget* w) {
    return w->objectName().toStdString();
}

} // namespace

// The number a cell shows, or NaN.
double CellNumber(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    bool ok = false;
    const double v = item ? item->text().trimmed().toDouble(&ok) : 0.0;
    return ok ? v : std::nan("");
}

void Press(QTableWidget* grid, int key) {
    QTest::keyClick(Focused(grid), static_cast<Qt::Key>(key));
    QApplication::processEvents();
}

// A grid on a page that is not shown: its page (and the pages holding it)
// made the current ones.
void ShowPageOf(QWidget* grid) {
    for (QWidget* w = grid; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            pages->setCurrentWidget(w);
        }
    }
    QApplication::processEvents();
}

// The focus moves on to a button of the form, as the user's click on OK
// moves it: the last cell is taken as leaving the grid takes it.
// A form without a button of its own (a frame alone) is given one.
void LeaveGrid(QWidget* form, QTableWidget* grid) {
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (button->isVisible() && button->isEnabled() && !grid->isAncestorOf(button)) {
            button->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            return;
        }
    }
    auto* ok = new QPushButton(form);
    ok->show();
    ok->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    delete ok;
}

// Grids whose data cells are not all typed numbers: choices, texts, their
// form's own editors, or values the form converts as they are typed.
struct TNotTyped {
    const char* section;
    const char* grid;
};
constexpr TNotTyped kNotTyped[] = {
    {"TDemoSettings_frm", "DemoActsGrid"},       // acts chosen from a list, captions
    {"TZuzi_Tree_frm", "Grid"},                  // edited through the point fields below it
    {"TIV_mdl_Mouse_Kessen_frm", "StringGrid1"}, // shows the circuits, never edited
    {"TFormBooster", "StringGridBooster"},       // the tracking and booster choices

    {"Tfrm_Chohyosettei", "SGrid"},       // the report items' choices
    {"TFrm_EcoChohyosettei", "SGrid"},    // the report items' choices
    {"Tfrm_den", "StringGrid*"},          // a tier's upper bound is the next tier's lower one
    {"TMonthlyInput_frm", "StringGrid1"}, // albedos from 0 to 1 (the frame takes 1 and 2)
};

bool IsNotTyped(const std::string& section, const QTableWidget* grid) {
    for (const TNotTyped& entry : kNotTyped) {
        const QString name = QString::fromLatin1(entry.grid);
        const bool match = name.endsWith('*') ? grid->objectName().startsWith(name.chopped(1))
                                              : grid->objectName() == name;
        if (section == entry.section && match) {
            return true;
        }
    }
    return false;
}

// Where the test reads the values back from the record the form fills, the
// form's state to type in and the record's values in typing order.
struct TGridRecord {
    const char* section;
    const char* grid;
    std::function<void(QWidget* form)> prepare;
    std::function<std::vector<double>(QWidget* form, std::size_t count)> values;
};

const std::vector<TGridRecord>& GridRecords() {
    static const std::vector<TGridRecord> records = {
        // The building's outline: X and Y of each vertex from its position.
        {"TZuzi_Bill_frm", "StringGrid1", [](QWidget*) {},
         [](QWidget* form, std::size_t count) {
             std::vector<double> values;
             if (Tbuild* building = static_cast<TZuzi_Bill_frm*>(form)->Current()) {
                 const ObjectDialogs::TOutlineVertexStore store =
                     ObjectDialogs::BuildingVertexStore(*building);
                 for (std::size_t i = 0; i < count; ++i) {
                     const int index = static_cast<int>(i / 2);
                     const int col = static_cast<int>(i % 2) + 1;
                     values.push_back(store.IsSet(index, col) ? store.Get(index, col)
                                                              : std::nan(""));
                 }
             }
             return values;
         }},
        // The loads the tariff dialog holds for the month rows it shows.
        {"TEco_Fukaden_frm", "FukaGrid", [](QWidget*) {},
         [](QWidget* form, std::size_t count) {
             TEco_Fukaden_frm& dialog = *static_cast<TEco_Fukaden_frm*>(form);
             const TLoadPricePresenter& p = dialog.Presenter();
             std::vector<double> values;
             for (int row = 0; row < TLoadPricePresenter::kGridRows; ++row) {
                 for (int col = 0; col < TLoadPricePresenter::kLoadCols; ++col) {
                     if (values.size() < count && IsGridTypingCell(dialog.FukaGrid, col, row)) {
                         const std::string& text =
                             p.c.Load[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
                         values.push_back(QString::fromStdString(text).toDouble());
                     }
                 }
             }
             return values;
         }},
        // The roof plan's vertex table, in metres: X and Y of each vertex.
        {"TFsz_Point_Position_frm", "SGrid1",
         [](QWidget* form) { static_cast<TFsz_Point_Position_frm*>(form)->mdl_m_RB->click(); },
         [](QWidget* form, std::size_t count) {
             std::vector<double> values;
             for (const TPoint2& p : static_cast<TFsz_Point_Position_frm*>(form)->Points()) {
                 values.push_back(p.x);
                 values.push_back(p.y);
             }
             values.resize(std::min(values.size(), count));
             return values;
         }},
    };
    return records;
}

const TGridRecord* RecordOf(const std::string& section) {
    for (const TGridRecord& record : GridRecords()) {
        if (section == record.section) {
            return &record;
        }
    }
    return nullptr;
}

// Grids whose rows at an end do not take any number: a list that ends at its
// first empty row (a value typed into the last row alone is no entry), or
// coordinates bounded by the face they lie on.
struct TEndsNotTyped {
    const char* section;
    const char* grid;
    bool lastRow;
    bool firstRow;
};
constexpr TEndsNotTyped kEndsNotTyped[] = {
    {"TZuzi_Bill_frm", "StringGrid1", true, false},      // the vertices end at an empty row
    {"Tfrm_den", "SGrdJuryoBBasePrices", true, false},   // the tiers end at an empty row
    {"TFsz_Shogai_frm", "SGrid", true, true},            // within the face, ending at an empty row
};

bool IsEndNotTyped(const std::string& section, const QTableWidget* grid, bool lastRow) {
    for (const TEndsNotTyped& entry : kEndsNotTyped) {
        if (section == entry.section && grid->objectName() == QLatin1String(entry.grid)) {
            return lastRow ? entry.lastRow : entry.firstRow;
        }
    }
    return false;
}

// A cell the cursor may land on by the arrows, Home and End: shown (its row
// and column neither hidden nor of no size), not fixed, enabled and editable.
// A cell the form keeps for a chooser of its own is one; a read-only one is
// not.
bool IsLandingCell(const QTableWidget* grid, int row, int col) {
    if (row < FixedCount(grid, "FixedRows") || col < FixedCount(grid, "FixedCols") ||
        row >= grid->rowCount() || col >= grid->columnCount() || grid->isRowHidden(row) ||
        grid->isColumnHidden(col) || grid->rowHeight(row) <= 0 || grid->columnWidth(col) <= 0) {
        return false;
    }
    const Qt::ItemFlags flags = grid->model()->flags(grid->model()->index(row, col));
    return (flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsEditable);
}

// The texts of the cells nothing is typed into: the fixed ones, those of
// hidden rows and columns and the read-only ones, by (row, column).
std::map<std::pair<int, int>, std::string> KeptTexts(const QTableWidget* grid) {
    std::map<std::pair<int, int>, std::string> texts;
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (!IsGridTypingCell(grid, c, r)) {
                const QTableWidgetItem* item = grid->item(r, c);
                texts[{r, c}] = item ? item->text().toStdString() : std::string();
            }
        }
    }
    return texts;
}

bool HasHiddenColumn(const QTableWidget* grid) {
    for (int c = FixedCount(grid, "FixedCols"); c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0) {
            return true;
        }
    }
    return false;
}

// A shown data cell that is not typed into: a word, a total, a chooser's or
// a read-only one.
bool HasReadOnlyCell(const QTableWidget* grid) {
    for (int r = FixedCount(grid, "FixedRows"); r < grid->rowCount(); ++r) {
        for (int c = FixedCount(grid, "FixedCols"); c < grid->columnCount(); ++c) {
            if (!grid->isRowHidden(r) && !grid->isColumnHidden(c) &&
                !IsGridTypingCell(grid, c, r)) {
                return true;
            }
        }
    }
    return false;
}

std::string CellText(const QTableWidget* grid, std::pair<int, int> cell) {
    const QTableWidgetItem* item = grid->item(cell.first, cell.second);
    return item ? item->text().toStdString() : std::string();
}

std::string At(std::pair<int, int> cell) {
    return "row " + std::to_string(cell.first) + ", column " + std::to_string(cell.second);
}

// Where a walk types its first value.
enum class TStart {
    FirstCell,       // the grid's first cell typed into
    SecondRowsLast,  // the last cell typed into of the second row typed into
    SecondRowsFirst, // the first cell of the second row typed into
    LastRowsFirst,   // the first cell of the last row typed into
    FirstRowsLast,   // the last cell of the first row typed into
    // Next to a data cell not typed into (hidden, read-only or a chooser's):
    // the first cell typed into that the key leaves towards one, for Home
    // and End the cell at the other end of the first row holding one.
    BesideNotTyped,
    // On the first shown data cell not typed into, as a click puts it there.
    OnNotTyped,
};

// A key each typed value is left with. A walk types at most six values, or,
// to its end, until the key has no cell to go on to. Enter ends the edit on
// its cell and the arrows then take the cursor to the next cell typed into.
// Left, Right, Home and End in an open editor move its caret: there the
// edit is ended by Enter and the key pressed again.
struct TWalk {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    TStart start;
    bool toEnd;
    int firstValue;
};

constexpr TWalk kWalks[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier, TStart::FirstCell, false, 1},
    {"Tab to the end", Qt::Key_Tab, Qt::NoModifier, TStart::LastRowsFirst, true, 7},
    // Shift+Tab comes as the back tab key, as the keyboard gives it.
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, TStart::SecondRowsLast, false, 1},
    {"Shift+Tab to the start", Qt::Key_Backtab, Qt::ShiftModifier, TStart::FirstRowsLast, true, 7},
    {"Enter and the arrows", Qt::Key_Return, Qt::NoModifier, TStart::FirstCell, false, 1},
    {"Down", Qt::Key_Down, Qt::NoModifier, TStart::FirstCell, false, 1},
    {"Up", Qt::Key_Up, Qt::NoModifier, TStart::SecondRowsFirst, false, 1},
    {"Right", Qt::Key_Right, Qt::NoModifier, TStart::FirstCell, false, 1},
    {"Left", Qt::Key_Left, Qt::NoModifier, TStart::FirstRowsLast, false, 1},
    {"Home", Qt::Key_Home, Qt::NoModifier, TStart::FirstRowsLast, false, 1},
    {"End", Qt::Key_End, Qt::NoModifier, TStart::FirstCell, false, 1},
    {"Down towards a cell not typed into", Qt::Key_Down, Qt::NoModifier, TStart::BesideNotTyped,
     false, 1},
    {"Up towards a cell not typed into", Qt::Key_Up, Qt::NoModifier, TStart::BesideNotTyped, false,
     1},
    {"Right towards a cell not typed into", Qt::Key_Right, Qt::NoModifier, TStart::BesideNotTyped,
     false, 1},
    {"Left towards a cell not typed into", Qt::Key_Left, Qt::NoModifier, TStart::BesideNotTyped,
     false, 1},
    {"Home in a row with a cell not typed into", Qt::Key_Home, Qt::NoModifier,
     TStart::BesideNotTyped, false, 1},
    {"End in a row with a cell not typed into", Qt::Key_End, Qt::NoModifier, TStart::BesideNotTyped,
     false, 1},
    {"Tab from a cell not typed into", Qt::Key_Tab, Qt::NoModifier, TStart::OnNotTyped, false, 1},
    {"Enter on a cell not typed into", Qt::Key_Return, Qt::NoModifier, TStart::OnNotTyped, false,
     1},
};

using TCell = std::pair<int, int>;

std::vector<int> TypingRows(const std::vector<TCell>& cells) {
    std::vector<int> rows;
    for (const TCell& cell : cells) {
        if (rows.empty() || rows.back() != cell.first) {
            rows.push_back(cell.first);
        }
    }
    return rows;
}

bool IsDataCell(const QTableWidget* grid, TCell cell) {
    return cell.first >= FixedCount(grid, "FixedRows") &&
           cell.second >= FixedCount(grid, "FixedCols") && cell.first < grid->rowCount() &&
           cell.second < grid->columnCount();
}

bool IsNotTypedDataCell(const QTableWidget* grid, TCell cell) {
    return IsDataCell(grid, cell) && !IsGridTypingCell(grid, cell.second, cell.first);
}

bool IsShown(const QTableWidget* grid, TCell cell) {
    return !grid->isRowHidden(cell.first) && !grid->isColumnHidden(cell.second) &&
           grid->rowHeight(cell.first) > 0 && grid->columnWidth(cell.second) > 0;
}

TCell NoCell() {
    return {-1, -1};
}

// The start of a walk by the cells not typed into; (-1, -1) when the grid has
// none there.
TCell StartByNotTyped(const QTableWidget* grid, const std::vector<TCell>& cells, TStart start,
                      Qt::Key key) {
    if (start == TStart::OnNotTyped) {
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                if (IsNotTypedDataCell(grid, {r, c}) && IsShown(grid, {r, c})) {
                    return {r, c};
                }
            }
        }
        return NoCell();
    }
    for (const TCell& cell : cells) {
        if (key == Qt::Key_Home || key == Qt::Key_End) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                if (IsNotTypedDataCell(grid, {cell.first, c})) {
                    const auto inRow = [&](const TCell& t) { return t.first == cell.first; };
                    return key == Qt::Key_End ? *std::find_if(cells.begin(), cells.end(), inRow)
                                              : *std::find_if(cells.rbegin(), cells.rend(), inRow);
                }
            }
            continue;
        }
        const int dr = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
        const int dc = key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : 0;
        if (IsNotTypedDataCell(grid, {cell.first + dr, cell.second + dc})) {
            return cell;
        }
    }
    return NoCell();
}

TCell StartCell(const std::vector<TCell>& cells, TStart start) {
    const std::vector<int> rows = TypingRows(cells);
    const auto firstOf = [&](int row) {
        return *std::find_if(cells.begin(), cells.end(),
                             [&](const TCell& c) { return c.first == row; });
    };
    const auto lastOf = [&](int row) {
        return *std::find_if(cells.rbegin(), cells.rend(),
                             [&](const TCell& c) { return c.first == row; });
    };
    switch (start) {
    case TStart::FirstCell:
        return cells.front();
    case TStart::SecondRowsLast:
        return lastOf(rows[std::min<std::size_t>(1, rows.size() - 1)]);
    case TStart::SecondRowsFirst:
        return firstOf(rows[std::min<std::size_t>(1, rows.size() - 1)]);
    case TStart::LastRowsFirst:
        return firstOf(rows.back());
    case TStart::FirstRowsLast:
        return lastOf(rows.front());
    case TStart::BesideNotTyped:
    case TStart::OnNotTyped:
        break;
    }
    return cells.front();
}

// The cell a value typed on `at` goes into: `at` where it is typed into,
// else the next one in reading order (a key typed on a word goes on to the
// next value); (-1, -1) when none follows.
TCell ReceivingCell(const std::vector<TCell>& cells, TCell at) {
    const auto it = std::lower_bound(cells.begin(), cells.end(), at);
    return it == cells.end() ? TCell{-1, -1} : *it;
}

// Where the key takes the cursor from the cell typed into, worked out from
// the cells alone: Tab and Shift+Tab to the next and the previous cell typed
// into, Enter nowhere, the arrows to the nearest cell the cursor may land on
// in their direction, Home and End to the row's first and last one. Where
// there is none the cursor stays.
using TLanding = std::function<bool(int row, int col)>;

TCell ExpectedCell(const QTableWidget* grid, const std::vector<TCell>& cells, TCell from,
                   Qt::Key key, const TLanding& lands) {
    const auto [row, col] = from;
    switch (key) {
    case Qt::Key_Tab: {
        const auto it = std::upper_bound(cells.begin(), cells.end(), from);
        return it == cells.end() ? from : *it;
    }
    case Qt::Key_Backtab: {
        const auto it = std::lower_bound(cells.begin(), cells.end(), from);
        return it == cells.begin() ? from : *std::prev(it);
    }
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int dr = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
        const int dc = key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : 0;
        for (int r = row + dr, c = col + dc;
             r >= 0 && c >= 0 && r < grid->rowCount() && c < grid->columnCount();
             r += dr, c += dc) {
            if (lands(r, c)) {
                return {r, c};
            }
        }
        return from;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool home = key == Qt::Key_Home;
        for (int k = 0; k < grid->columnCount(); ++k) {
            const int c = home ? k : grid->columnCount() - 1 - k;
            if (lands(row, c)) {
                return {row, c};
            }
        }
        return from;
    }
    default:
        return from;
    }
}

TCell CurrentCell(const QTableWidget* grid) {
    return {grid->currentRow(), grid->currentColumn()};
}

bool MovesTheCaret(Qt::Key key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
}

bool IsNamed(const std::string& section, const QTableWidget* grid, const char* s, const char* g) {
    return section == s && grid->objectName() == QLatin1String(g);
}

// Grids whose values lie between 0 and 1 or within a face: typed as tenths.
struct TGridName {
    const char* section;
    const char* grid;
};
constexpr TGridName kTenths[] = {
    {"TFrameMonthlyInput", "StringGrid1"}, // albedos from 0 to 1
    {"TFsz_Shogai_frm", "SGrid"},          // within the face
};

// Cells nothing is typed into that the form fills as values are typed (-1
// for any row or column), in any row or only in a row typed into. A
// chooser's the cursor lands on, the others it passes.
struct TFilledCells {
    const char* section;
    const char* grid;
    int row;
    int column;
    bool ofTypedRow;
    bool chooser;
};
constexpr TFilledCells kFilledByTheForm[] = {
    {"TCost_Accounting_frm", "SGrdRunningCost", -1, 2, true, true}, // a new cost's interval
    {"TEco_Fukaden_frm", "FukaGrid", 14, -1, false, false},         // the sums of the loads
    {"TFsz_Point_Position_frm", "SGrid1", -1, 0, true, false},      // the number of a point typed
};

// Grids where Enter goes on as another key does.
struct TEnterMoves {
    const char* section;
    const char* grid;
    Qt::Key as;
};
constexpr TEnterMoves kEnterMoves[] = {
    {"TEco_Fukaden_frm", "FukaGrid", Qt::Key_Tab},      // on to the next load
    {"TArrayFreeFrm", "SGrid_FreeArray", Qt::Key_Down}, // down the counts
};

Qt::Key EnterGoesAs(const std::string& section, const QTableWidget* grid) {
    for (const TEnterMoves& e : kEnterMoves) {
        if (IsNamed(section, grid, e.section, e.grid)) {
            return e.as;
        }
    }
    return Qt::Key_Return;
}

bool TypedAsTenths(const std::string& section, const QTableWidget* grid) {
    return std::any_of(std::begin(kTenths), std::end(kTenths), [&](const TGridName& n) {
        return IsNamed(section, grid, n.section, n.grid);
    });
}

const TFilledCells* FilledCells(const std::string& section, const QTableWidget* grid, TCell cell) {
    for (const TFilledCells& f : kFilledByTheForm) {
        if (IsNamed(section, grid, f.section, f.grid) && (f.row < 0 || cell.first == f.row) &&
            (f.column < 0 || cell.second == f.column)) {
            return &f;
        }
    }
    return nullptr;
}

// A cell the form itself writes as the walk typed: one of kFilledByTheForm,
// or a row number of a spin grid, numbered anew when the grid grew.
bool FilledByTheForm(const std::string& section, const QTableWidget* grid, TCell cell,
                     const std::map<TCell, double>& typed, bool grew) {
    if (grew && cell.second < FixedCount(grid, "FixedCols") &&
        cell.first >= FixedCount(grid, "FixedRows") &&
        qobject_cast<const TdkSpinGridFrame*>(grid->parentWidget())) {
        return true;
    }
    const TFilledCells* filled = FilledCells(section, grid, cell);
    const bool rowTyped = std::any_of(typed.begin(), typed.end(), [&](const auto& entry) {
        return entry.first.first == cell.first;
    });
    return filled && (!filled->ofTypedRow || rowTyped);
}

std::size_t IndexOf(const std::vector<TCell>& cells, TCell cell) {
    return static_cast<std::size_t>(std::lower_bound(cells.begin(), cells.end(), cell) -
                                    cells.begin());
}

// One grid walked with the key: each value typed where the cursor is, left
// with the key; the cursor lands where the key takes it and never on a
// hidden, fixed or read-only cell. After the focus moved on to a button of
// the form (as a click on OK moves it) every cell typed into holds the last
// value typed for it, and so does the form's record for the rows typed whole
// or holding values before; no cell nothing is typed into changed.
bool WalkGrid(QWidget* form, QTableWidget* grid, const std::string& section,
              const TGridRecord* record, const TWalk& walk, const std::string& where) {
    std::vector<TCell> cells = TypingCells(grid);
    const auto kept = KeptTexts(grid);
    std::map<TCell, std::string> before;
    for (const TCell& cell : cells) {
        before[cell] = CellText(grid, cell);
    }
    const double scale = TypedAsTenths(section, grid) ? 0.1 : 1.0;
    const bool ownGrid = qobject_cast<TStringGrid*>(grid) != nullptr;
    const TLanding lands = [&](int row, int col) {
        const TFilledCells* filled = FilledCells(section, grid, {row, col});
        return IsLandingCell(grid, row, col) && (!filled || filled->chooser);
    };
    std::map<TCell, double> typed;
    const int rowsAtStart = grid->rowCount();
    grid->setFocus();
    const bool byNotTyped =
        walk.start == TStart::BesideNotTyped || walk.start == TStart::OnNotTyped;
    const TCell start = byNotTyped ? StartByNotTyped(grid, cells, walk.start, walk.key)
                                   : StartCell(cells, walk.start);
    if (start.first < 0) {
        return false;
    }
    grid->setCurrentCell(start.first, start.second);
    QApplication::processEvents();
    const std::size_t steps = walk.toEnd ? cells.size() + 1 : 6;
    for (std::size_t step = 0; step < steps; ++step) {
        const TCell into = ReceivingCell(cells, CurrentCell(grid));
        if (into.first < 0) {
            break;
        }
        const double value = scale * (walk.firstValue + static_cast<int>(step));
        TypeText(grid, QString::number(value));
        typed[into] = value;
        const int rowsBefore = grid->rowCount();
        QTest::keyClick(Focused(grid), walk.key, walk.modifiers);
        QApplication::processEvents();
        // The key moved the caret: Enter ends the edit (and goes on where the
        // grid's Enter goes on) and the key is pressed again from there.
        TCell from = into;
        if (MovesTheCaret(walk.key) && QApplication::focusWidget() != grid) {
            Press(grid, Qt::Key_Return);
            from = CurrentCell(grid);
            QTest::keyClick(Focused(grid), walk.key, walk.modifiers);
            QApplication::processEvents();
        }
        // Where the grid grows, Tab past its last cell goes on to the new row.
        const bool grew = grid->rowCount() > rowsBefore;
        cells = TypingCells(grid);
        const TCell at = CurrentCell(grid);
        EXPECT_TRUE(lands(at.first, at.second))
            << where << ": after the value typed at " << At(into) << " the cursor is at " << At(at)
            << ", hidden, fixed or read-only";
        const Qt::Key key = walk.key == Qt::Key_Return ? EnterGoesAs(section, grid) : walk.key;
        TCell expected = ExpectedCell(grid, cells, from, key, lands);
        // A table of the class library's own wraps round at its ends.
        const bool wraps = !ownGrid && expected == into &&
                           (walk.key == Qt::Key_Tab || walk.key == Qt::Key_Backtab);
        if (wraps) {
            expected = walk.key == Qt::Key_Tab ? cells.front() : cells.back();
        }
        EXPECT_EQ(at, expected) << where << ": from " << At(from) << " the cursor is at " << At(at)
                                << ", not " << At(expected);
        if (walk.key == Qt::Key_Return) {
            // On to the next cell typed into with the arrows.
            const auto next = std::upper_bound(cells.begin(), cells.end(), into);
            if (next == cells.end()) {
                break;
            }
            if (next->first != grid->currentRow()) {
                Press(grid, Qt::Key_Down);
                Press(grid, Qt::Key_Home);
            }
            for (int n = 0; n < grid->columnCount() && grid->currentColumn() < next->second; ++n) {
                Press(grid, Qt::Key_Right);
            }
            continue;
        }
        if ((walk.key == Qt::Key_Tab || walk.key == Qt::Key_Backtab) && expected == into) {
            // Tab has no cell to go to: the edit ends where it is.
            EXPECT_EQ(grid->indexWidget(grid->model()->index(into.first, into.second)), nullptr)
                << where << ": an editor is open again on the cell typed last, " << At(into);
        }
        if (at == from || wraps || (walk.toEnd && grew)) {
            break;
        }
    }
    LeaveGrid(form, grid);
    cells = TypingCells(grid);
    std::size_t count = 0;
    for (const auto& entry : typed) {
        count = std::max(count, IndexOf(cells, entry.first) + 1);
    }
    const std::vector<double> values = record && grid->objectName() == QLatin1String(record->grid)
                                           ? record->values(form, count)
                                           : std::vector<double>();
    // A row is an entry of the record when each of its values is there.
    const auto whole = [&](int row) {
        return std::all_of(cells.begin(), cells.end(), [&](const TCell& c) {
            return c.first != row || typed.count(c) || !before[c].empty();
        });
    };
    for (const auto& [cell, value] : typed) {
        EXPECT_NEAR(CellNumber(grid, cell.first, cell.second), value, 1e-9)
            << where << ": " << At(cell) << " shows \"" << CellText(grid, cell) << "\"";
        const std::size_t index = IndexOf(cells, cell);
        if (!values.empty() && whole(cell.first)) {
            EXPECT_LT(index, values.size()) << where << ": the form's record";
            if (index < values.size()) {
                EXPECT_NEAR(values[index], value, 1e-9)
                    << where << ": the form's record at " << At(cell);
            }
        }
    }
    for (const auto& [cell, text] : kept) {
        if (!FilledByTheForm(section, grid, cell, typed, grid->rowCount() > rowsAtStart)) {
            EXPECT_EQ(CellText(grid, cell), text)
                << where << ": " << At(cell) << ", a cell nothing is typed into, changed";
        }
    }
    return true;
}

// Every grid of the form catalogue that takes typed numbers walked with every
// key, one walk after the other on each form. The grids walked are counted
// with those among them with a hidden column and with cells not typed into.
void WalkEveryGridWithEveryKey(const char* locale, const std::string& languageFile) {
    App::TCatalogueWorld world(kHouse, locale, languageFile);
    int walked = 0;
    int hidden = 0;
    int readOnly = 0;
    std::vector<int> walks(std::size(kWalks), 0);
    for (const App::TCatalogueForm& form : App::FormCatalogue()) {
        std::unique_ptr<QObject> built = form.build(world.Core(), world.Window());
        auto* widget = qobject_cast<QWidget*>(built.get());
        if (!widget || qobject_cast<App::TMainForm*>(widget)) {
            continue;
        }
        widget->show();
        widget->activateWindow();
        QApplication::setActiveWindow(widget);
        QApplication::processEvents();
        const TGridRecord* record = RecordOf(form.section);
        if (record) {
            record->prepare(widget);
        }
        for (QTableWidget* grid : widget->findChildren<QTableWidget*>()) {
            if (!grid->isVisible()) {
                ShowPageOf(grid);
            }
            if (!TakesTyping(grid) || TypingCells(grid).size() < 2 ||
                IsNotTyped(form.section, grid)) {
                continue;
            }
            ++walked;
            hidden += HasHiddenColumn(grid) ? 1 : 0;
            readOnly += HasReadOnlyCell(grid) ? 1 : 0;
            for (const TWalk& walk : kWalks) {
                // A walk to an end types that end's row whole.
                if (walk.toEnd && IsEndNotTyped(form.section, grid, walk.key == Qt::Key_Tab)) {
                    continue;
                }
                const auto index = static_cast<std::size_t>(&walk - kWalks);
                walks[index] += WalkGrid(widget, grid, form.section, record, walk,
                                         form.section + " " + Name(grid) + " (" + walk.name + ", " +
                                             locale + ")")
                                    ? 1
                                    : 0;
            }
        }
        widget->hide();
    }
    EXPECT_GT(walked, 0);
    EXPECT_GT(readOnly, 0);
    EXPECT_GT(hidden, 0);
    for (std::size_t i = 0; i < walks.size(); ++i) {
        EXPECT_GT(walks[i], 0) << kWalks[i].name;
    }
}

TEST(GridTyping, EveryCatalogueGridKeepsEveryValueTypedUnderEveryKeyInTheJapaneseEdition) {
    WalkEveryGridWithEveryKey("JPN", std::string(VSM_DATA_DIR) + "/Lang/japanese.ini");
}

TEST(GridTyping, EveryCatalogueGridKeepsEveryValueTypedUnderEveryKeyInTheEnglishEdition) {
    WalkEveryGridWithEveryKey("USA", std::string(VSM_DATA_DIR) + "/Lang/default.ini");
}

} // namespace app_ui_gridtyping_test_file
