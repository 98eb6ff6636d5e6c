// Every grid of the form catalogue typed into as a user types: values with
// Tab between them, and values each ended by Enter with the arrows to the
// next cell. Every value lands in the editable cell it was typed for, in
// order, nothing in a fixed cell and nothing dropped or shifted.
#include "app/tools/formcatalogue.h"
#include "app/ui/mainform.h"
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

std::vector<std::string> FixedTexts(const QTableWidget* grid) {
    std::vector<std::string> texts;
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (r < FixedCount(grid, "FixedRows") || c < FixedCount(grid, "FixedCols")) {
                const QTableWidgetItem* item = grid->item(r, c);
                texts.push_back(item ? item->text().toStdString() : std::string());
            }
        }
    }
    return texts;
}

void Press(QTableWidget* grid, int key) {
    QTest::keyClick(Focused(grid), static_cast<Qt::Key>(key));
    QApplication::processEvents();
}

// Types the values into the cells, one after the other: with Tab between
// them, or each ended by Enter and the arrows taken to the next cell.
void TypeValues(QTableWidget* grid, const std::vector<std::pair<int, int>>& cells, bool tab) {
    grid->setFocus();
    grid->setCurrentCell(cells.front().first, cells.front().second);
    QApplication::processEvents();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        TypeText(grid, QString::number(static_cast<int>(i) + 1));
        const bool last = i + 1 == cells.size();
        if (tab && !last) {
            Press(grid, Qt::Key_Tab);
            continue;
        }
        Press(grid, Qt::Key_Return);
        if (last) {
            break;
        }
        const auto [row, col] = cells[i + 1];
        if (row != grid->currentRow()) {
            Press(grid, Qt::Key_Down);
            Press(grid, Qt::Key_Home);
        }
        for (int n = 0; n < grid->columnCount() && grid->currentColumn() < col; ++n) {
            Press(grid, Qt::Key_Right);
        }
    }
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
void LeaveGrid(QWidget* form, QTableWidget* grid) {
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (button->isVisible() && button->isEnabled() && !grid->isAncestorOf(button)) {
            button->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    QApplication::processEvents();
}

// The cells typed into: the editable cells of the first row and of the one
// after it (so that Tab wraps once), at most six.
std::vector<std::pair<int, int>> CellsToType(const QTableWidget* grid) {
    std::vector<std::pair<int, int>> all = TypingCells(grid);
    std::vector<std::pair<int, int>> cells;
    for (const auto& cell : all) {
        if (cells.size() >= 6 || (!cells.empty() && cell.first > cells.front().first + 1)) {
            break;
        }
        cells.push_back(cell);
    }
    return cells;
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

void TypeIntoEveryGrid(const char* locale, const std::string& languageFile) {
    App::TCatalogueWorld world(kHouse, locale, languageFile);
    int typedGrids = 0;
    for (const App::TCatalogueForm& form : App::FormCatalogue()) {
        for (const bool tab : {true, false}) {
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
                const std::vector<std::pair<int, int>> cells = CellsToType(grid);
                if (!TakesTyping(grid) || cells.size() < 2 || IsNotTyped(form.section, grid)) {
                    continue;
                }
                const std::string where = form.section + " " + Name(grid) +
                                          (tab ? " (Tab, " : " (Enter, ") + locale + ")";
                const std::vector<std::string> fixed = FixedTexts(grid);
                TypeValues(grid, cells, tab);
                LeaveGrid(widget, grid);
                ++typedGrids;
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    EXPECT_DOUBLE_EQ(CellNumber(grid, cells[i].first, cells[i].second),
                                     static_cast<double>(i + 1))
                        << where << ": value " << i + 1 << " at row " << cells[i].first
                        << ", column " << cells[i].second << " shows \""
                        << (grid->item(cells[i].first, cells[i].second)
                                ? grid->item(cells[i].first, cells[i].second)->text().toStdString()
                                : std::string())
                        << "\"";
                }
                EXPECT_EQ(FixedTexts(grid), fixed) << where << ": a fixed cell changed";
                if (record && grid->objectName() == QLatin1String(record->grid)) {
                    std::vector<double> expected;
                    for (std::size_t i = 0; i < cells.size(); ++i) {
                        expected.push_back(static_cast<double>(i + 1));
                    }
                    EXPECT_EQ(record->values(widget, cells.size()), expected)
                        << where << ": the form's record";
                }
            }
            widget->hide();
        }
    }
    EXPECT_GT(typedGrids, 0);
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

// Every catalogue grid at its ends: its last row typed from its first cell
// to its last with Tab after each value, the last Tab having no cell to go on
// to, and its first row typed backwards with Shift+Tab, the last one from the
// grid's first cell; then the focus moved to a button of the form as a click
// on OK moves it. The cells and the form's record hold the typed values, not
// the ones the cells showed before.
void TypeAtEveryGridsEnds(const char* locale, const std::string& languageFile) {
    App::TCatalogueWorld world(kHouse, locale, languageFile);
    int typedGrids = 0;
    for (const App::TCatalogueForm& form : App::FormCatalogue()) {
        for (const bool last : {true, false}) {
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
                const std::vector<std::pair<int, int>> cells = TypingCells(grid);
                if (!TakesTyping(grid) || cells.size() < 2 || IsNotTyped(form.section, grid) ||
                    IsEndNotTyped(form.section, grid, last)) {
                    continue;
                }
                // The typing order's indices of the row's cells, in the order typed.
                const int endRow = last ? cells.back().first : cells.front().first;
                std::vector<std::size_t> typed;
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    if (cells[i].first == endRow) {
                        typed.push_back(i);
                    }
                }
                if (!last) {
                    std::reverse(typed.begin(), typed.end());
                }
                const std::string where = form.section + " " + Name(grid) +
                                          (last ? " (last row, Tab, " : " (first row, Shift+Tab, ") +
                                          locale + ")";
                grid->setFocus();
                grid->setCurrentCell(cells[typed.front()].first, cells[typed.front()].second);
                QApplication::processEvents();
                for (std::size_t k = 0; k < typed.size(); ++k) {
                    TypeText(grid, QString::number(static_cast<int>(k) + 7));
                    // Shift+Tab comes as the back tab key, as the keyboard gives it.
                    QTest::keyClick(Focused(grid), last ? Qt::Key_Tab : Qt::Key_Backtab,
                                    last ? Qt::NoModifier : Qt::ShiftModifier);
                    QApplication::processEvents();
                }
                // The last key has no cell to go to: the edit ends where it is.
                const auto [endRowAt, endColAt] = cells[typed.back()];
                EXPECT_EQ(grid->indexWidget(grid->model()->index(endRowAt, endColAt)), nullptr)
                    << where << ": an editor is open again on the cell typed last";
                LeaveGrid(widget, grid);
                ++typedGrids;
                const std::vector<double> values =
                    record && grid->objectName() == QLatin1String(record->grid)
                        ? record->values(widget, cells.size())
                        : std::vector<double>();
                for (std::size_t k = 0; k < typed.size(); ++k) {
                    const auto [row, col] = cells[typed[k]];
                    const double expected = static_cast<double>(k) + 7.0;
                    EXPECT_DOUBLE_EQ(CellNumber(grid, row, col), expected)
                        << where << ": row " << row << ", column " << col << " shows \""
                        << (grid->item(row, col) ? grid->item(row, col)->text().toStdString()
                                                 : std::string())
                        << "\"";
                    if (typed[k] < values.size()) {
                        EXPECT_DOUBLE_EQ(values[typed[k]], expected)
                            << where << ": the form's record at row " << row << ", column " << col;
                    }
                }
            }
            widget->hide();
        }
    }
    EXPECT_GT(typedGrids, 0);
}

TEST(GridTyping, EveryCatalogueGridKeepsTheValueTypedAtItsEndsInTheJapaneseEdition) {
    TypeAtEveryGridsEnds("JPN", std::string(VSM_DATA_DIR) + "/Lang/japanese.ini");
}

TEST(GridTyping, EveryCatalogueGridKeepsTheValueTypedAtItsEndsInTheEnglishEdition) {
    TypeAtEveryGridsEnds("USA", std::string(VSM_DATA_DIR) + "/Lang/default.ini");
}

TEST(GridTyping, EveryCatalogueGridKeepsEveryTypedValueInTheJapaneseEdition) {
    TypeIntoEveryGrid("JPN", std::string(VSM_DATA_DIR) + "/Lang/japanese.ini");
}

TEST(GridTyping, EveryCatalogueGridKeepsEveryTypedValueInTheEnglishEdition) {
    TypeIntoEveryGrid("USA", std::string(VSM_DATA_DIR) + "/Lang/default.ini");
}

} // namespace app_ui_gridtyping_test_file
