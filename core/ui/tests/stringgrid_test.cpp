#include "core/ui/spingrid.h"
#include "core/ui/stringgrid.h"
#include "widgetdriver.h"

#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace core_ui_stringgrid_test_file {

using namespace TestDriver;

namespace {

std::string ClipboardText() {
    return QApplication::clipboard()->text().toStdString();
}

void SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

TEST(StringGrid, FixedCellsAreRealCells) {
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetCells(0, 0, "No.");
    grid.SetCells(1, 0, "X");
    grid.SetCells(2, 3, "7");
    EXPECT_EQ(grid.Cells(0, 0), "No.");
    EXPECT_EQ(grid.Cells(2, 3), "7");
    EXPECT_EQ(grid.Cells(9, 9), "");
    EXPECT_EQ(grid.property("FixedCols").toInt(), 1);
    EXPECT_EQ(grid.property("FixedRows").toInt(), 1);
    EXPECT_FALSE(grid.item(0, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(grid.item(1, 1)->flags() & Qt::ItemIsSelectable);
    grid.SetFixedCols(0);
    EXPECT_TRUE(grid.item(1, 0)->flags() & Qt::ItemIsSelectable);
}

// The first typed key goes into the editor it opened and replaces the cell's
// text, with and without an owner's hook that opens the grid's own editor;
// a hook with an editor of its own (here none) gets no key.
TEST(StringGrid, TypedKeysArriveInTheCellEditor) {
    enum class THook { None, OpensTheGridEditor, OwnEditor };
    for (const THook hook : {THook::None, THook::OpensTheGridEditor, THook::OwnEditor}) {
        QWidget window;
        auto* grid = new TStringGrid(&window);
        grid->SetColCount(3);
        grid->SetRowCount(3);
        grid->resize(300, 120);
        grid->SetCells(1, 1, "78");
        int opened = 0;
        if (hook == THook::OpensTheGridEditor) {
            grid->OnShowEditor = [&](int col, int row) {
                ++opened;
                grid->editItem(grid->item(row, col));
            };
        } else if (hook == THook::OwnEditor) {
            grid->OnShowEditor = [&](int, int) { ++opened; };
        }
        Activate(&window);
        TypeIntoCell(grid, 1, 1, QStringLiteral("12"));
        const int h = static_cast<int>(hook);
        EXPECT_EQ(grid->Cells(1, 1), hook == THook::OwnEditor ? "78" : "12") << h;
        EXPECT_EQ(opened, hook == THook::None ? 0 : hook == THook::OwnEditor ? 2 : 1) << h;
        TypeIntoCell(grid, 2, 2, QStringLiteral("-3.5"));
        EXPECT_EQ(grid->Cells(2, 2), hook == THook::OwnEditor ? "" : "-3.5") << h;
    }
}

// Keys as a user presses them: each to the widget that has the focus (the
// grid, then the cell editor its first key opened).
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
}

void TypeKeys(const QString& text) {
    for (QChar c : text) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
}

std::vector<std::string> DataCells(const TStringGrid& grid) {
    std::vector<std::string> cells;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
        for (int c = grid.FixedCols(); c < grid.ColCount(); ++c) {
            cells.push_back(grid.Cells(c, r));
        }
    }
    return cells;
}

// A vertex table: the row number column and X, Y.
struct TVertexGrid {
    TVertexGrid() {
        grid = new TStringGrid(&window);
        grid->SetColCount(3);
        grid->SetRowCount(5);
        grid->resize(300, 200);
        for (int r = 1; r < 5; ++r) {
            grid->SetCells(0, r, std::to_string(r));
        }
        Activate(&window);
        grid->setFocus();
        grid->setCurrentCell(1, 1);
    }
    QWidget window;
    TStringGrid* grid;
};

// Eight coordinates typed with Tab between them are four vertices: Tab goes
// from the last column to the next row's first editable cell, never to the
// row number, and nothing typed is dropped or shifted. Shift+Tab goes back
// the same way. Typed with Enter and the arrows, the same cells.
TEST(StringGrid, TabAndEnterWithTheArrowsVisitTheEditableCellsOnly) {
    const std::vector<std::string> typed = {"1", "2", "3", "4", "5", "6", "7", "8"};
    for (const bool tab : {true, false}) {
        TVertexGrid v;
        for (std::size_t i = 0; i < typed.size(); ++i) {
            TypeKeys(QString::fromStdString(typed[i]));
            if (tab) {
                Press(Qt::Key_Tab);
            } else {
                Press(Qt::Key_Return);
                if (v.grid->currentColumn() == 2) {
                    Press(Qt::Key_Down);
                    Press(Qt::Key_Home);
                } else {
                    Press(Qt::Key_Right);
                }
            }
        }
        EXPECT_EQ(DataCells(*v.grid), typed) << tab;
        for (int r = 1; r < 5; ++r) {
            EXPECT_EQ(v.grid->Cells(0, r), std::to_string(r)) << tab;
        }
        // Tab in the last cell of a grid that does not grow stays there.
        if (tab) {
            EXPECT_EQ(v.grid->currentColumn(), 2);
            EXPECT_EQ(v.grid->currentRow(), 4);
        }
    }
    TVertexGrid v;
    v.grid->setCurrentCell(2, 1);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(v.grid->currentRow(), 1);
    EXPECT_EQ(v.grid->currentColumn(), 2);
    TypeKeys(QStringLiteral("9"));
    Press(Qt::Key_Backtab, Qt::ShiftModifier); // from the editor
    EXPECT_EQ(v.grid->Cells(2, 1), "9");
    EXPECT_EQ(v.grid->currentColumn(), 1);
    Press(Qt::Key_Escape);
    // The arrows stop at the fixed cells, as does the first cell's Shift+Tab.
    v.grid->setFocus();
    v.grid->setCurrentCell(1, 1);
    for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Home, Qt::Key_PageUp}) {
        Press(key);
        EXPECT_EQ(v.grid->currentRow(), 1) << key;
        EXPECT_EQ(v.grid->currentColumn(), 1) << key;
    }
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(v.grid->currentColumn(), 1);
    EXPECT_EQ(v.grid->currentRow(), 1);
}

// A grid with hidden columns, the first data column among them, and a
// read-only cell: rows 1 to 3 of the columns 2 and 4, without row 2's
// column 4.
struct THiddenAndReadOnlyGrid {
    THiddenAndReadOnlyGrid() {
        grid = new TStringGrid(&window);
        grid->SetColCount(5);
        grid->SetRowCount(4);
        grid->resize(400, 200);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 5; ++c) {
                grid->SetCells(c, r, "c" + std::to_string(c) + "r" + std::to_string(r));
            }
        }
        grid->setColumnHidden(1, true);
        grid->setColumnHidden(3, true);
        grid->item(2, 4)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        ok = new QPushButton(&window);
        ok->move(0, 210);
        Activate(&window);
        grid->setFocus();
    }
    // The texts of the cells nothing is typed into.
    std::vector<std::string> KeptTexts() const {
        std::vector<std::string> texts;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 5; ++c) {
                if (!IsGridTypingCell(grid, c, r)) {
                    texts.push_back(grid->Cells(c, r));
                }
            }
        }
        return texts;
    }
    QWidget window;
    TStringGrid* grid;
    QPushButton* ok;
};

// Every key from a cell, with the cursor alone and with a value typed and
// left with the key (Left, Right, Home and End move the editor's caret: the
// edit is ended by Enter first): the cursor goes on to a shown cell neither
// fixed nor read-only, and the value is in the cell it was typed into once
// the focus moved on to a button (as a click on OK moves it; an arrow with no
// cell to go to leaves the editor open).
TEST(StringGrid, EveryKeyPassesTheHiddenAndTheReadOnlyCells) {
    struct TCase {
        int row;
        int col;
        Qt::Key key;
        int toRow;
        int toCol;
    };
    const TCase cases[] = {
        {1, 2, Qt::Key_Tab, 1, 4},     {1, 4, Qt::Key_Tab, 2, 2},     {2, 2, Qt::Key_Tab, 3, 2},
        {3, 4, Qt::Key_Tab, 3, 4},     {3, 2, Qt::Key_Backtab, 2, 2}, {2, 2, Qt::Key_Backtab, 1, 4},
        {1, 2, Qt::Key_Backtab, 1, 2}, {1, 2, Qt::Key_Right, 1, 4},   {2, 2, Qt::Key_Right, 2, 2},
        {1, 4, Qt::Key_Left, 1, 2},    {1, 2, Qt::Key_Left, 1, 2},    {1, 4, Qt::Key_Home, 1, 2},
        {1, 2, Qt::Key_End, 1, 4},     {2, 2, Qt::Key_End, 2, 2},     {1, 4, Qt::Key_Down, 3, 4},
        {3, 4, Qt::Key_Up, 1, 4},      {1, 2, Qt::Key_Up, 1, 2},      {3, 2, Qt::Key_Down, 3, 2},
        {1, 2, Qt::Key_Return, 1, 2},  {1, 4, Qt::Key_PageUp, 1, 4},
    };
    for (const TCase& t : cases) {
        for (const bool typing : {false, true}) {
            THiddenAndReadOnlyGrid g;
            const std::vector<std::string> kept = g.KeptTexts();
            g.grid->setCurrentCell(t.row, t.col);
            const Qt::KeyboardModifiers shift =
                t.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
            const bool caret = t.key == Qt::Key_Left || t.key == Qt::Key_Right ||
                               t.key == Qt::Key_Home || t.key == Qt::Key_End;
            if (typing) {
                TypeKeys(QStringLiteral("57"));
                if (caret) {
                    Press(Qt::Key_Return);
                }
            }
            Press(t.key, shift);
            const std::string where = std::to_string(t.row) + "," + std::to_string(t.col) + " " +
                                      QKeySequence(t.key).toString().toStdString() +
                                      (typing ? " typed" : "");
            EXPECT_EQ(g.grid->currentRow(), t.toRow) << where;
            EXPECT_EQ(g.grid->currentColumn(), t.toCol) << where;
            g.ok->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_EQ(g.grid->Cells(t.col, t.row),
                      typing ? "57" : "c" + std::to_string(t.col) + "r" + std::to_string(t.row))
                << where;
            EXPECT_EQ(g.KeptTexts(), kept) << where;
        }
    }
}

// A key typed on the read-only cell (clicked) goes into the next cell typed
// into, never into it.
TEST(StringGrid, TypingOnAReadOnlyCellTypesIntoTheNextEditableCell) {
    THiddenAndReadOnlyGrid g;
    const std::vector<std::string> kept = g.KeptTexts();
    g.grid->setCurrentCell(2, 4);
    TypeKeys(QStringLiteral("42"));
    Press(Qt::Key_Return);
    EXPECT_EQ(g.grid->Cells(4, 2), "c4r2");
    EXPECT_EQ(g.grid->Cells(2, 3), "42");
    EXPECT_EQ(g.KeptTexts(), kept);
}

// A key typed on a fixed cell (a row number the user clicked) goes into the
// row's first editable cell; nothing is written into the fixed one.
TEST(StringGrid, TypingOnAFixedCellTypesIntoTheRowsFirstEditableCell) {
    TVertexGrid v;
    v.grid->setCurrentCell(3, 0);
    TypeKeys(QStringLiteral("42"));
    Press(Qt::Key_Tab);
    TypeKeys(QStringLiteral("7"));
    Press(Qt::Key_Return);
    EXPECT_EQ(v.grid->Cells(0, 3), "3");
    EXPECT_EQ(v.grid->Cells(1, 3), "42");
    EXPECT_EQ(v.grid->Cells(2, 3), "7");
    // A header: the column's first row.
    v.grid->setFocus();
    v.grid->setCurrentCell(0, 2);
    TypeKeys(QStringLiteral("5"));
    Press(Qt::Key_Return);
    EXPECT_EQ(v.grid->Cells(2, 0), "");
    EXPECT_EQ(v.grid->Cells(2, 1), "5");
}

// Moving to a column or a row: the last one of the grid is taken, one past
// it (or before the first) leaves the current cell where it was.
TEST(StringGrid, SetColAndSetRowAtTheGridsLastCellAndOnePast) {
    struct TCase {
        bool column;
        int to;
        int col;
        int row;
    };
    const TCase cases[] = {{true, 2, 2, 2},  {true, 3, 1, 2},  {true, -1, 1, 2},
                           {false, 4, 1, 4}, {false, 5, 1, 2}, {false, -1, 1, 2}};
    for (const TCase& c : cases) {
        TVertexGrid v;
        v.grid->setCurrentCell(2, 1);
        if (c.column) {
            v.grid->SetCol(c.to);
        } else {
            v.grid->SetRow(c.to);
        }
        EXPECT_EQ(v.grid->currentColumn(), c.col) << c.column << " " << c.to;
        EXPECT_EQ(v.grid->currentRow(), c.row) << c.column << " " << c.to;
    }
}

// With no current cell Tab goes to the first editable cell and Shift+Tab to
// the last one.
TEST(StringGrid, TabAndShiftTabWithoutACurrentCell) {
    struct TCase {
        bool back;
        int col;
        int row;
    };
    for (const TCase& c : {TCase{false, 1, 1}, TCase{true, 2, 4}}) {
        TVertexGrid v;
        v.grid->setCurrentIndex(QModelIndex());
        ASSERT_FALSE(v.grid->currentIndex().isValid());
        if (c.back) {
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            Press(Qt::Key_Tab);
        }
        EXPECT_EQ(v.grid->currentColumn(), c.col) << c.back;
        EXPECT_EQ(v.grid->currentRow(), c.row) << c.back;
    }
}

// A tier table: bound, the word "over", bound, "up to", price. Tab passes the
// words by, and a key typed on a word goes into the next value's cell.
TEST(StringGrid, TabPassesTheCellsThatAreNeverTyped) {
    QWidget window;
    auto* grid = new TStringGrid(&window);
    grid->SetColCount(6);
    grid->SetRowCount(3);
    grid->resize(500, 120);
    grid->SetTypingCells([](int col, int) { return col != 2 && col != 4; });
    for (int r = 1; r < 3; ++r) {
        grid->SetCells(2, r, "over");
        grid->SetCells(4, r, "up to");
    }
    Activate(&window);
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    for (const char* value : {"0", "120", "20", "120", "300", "25"}) {
        TypeKeys(QString::fromLatin1(value));
        Press(Qt::Key_Tab);
    }
    EXPECT_EQ(DataCells(*grid), (std::vector<std::string>{"0", "over", "120", "up to", "20", "120",
                                                          "over", "300", "up to", "25"}));
    grid->setFocus();
    grid->setCurrentCell(1, 4);
    TypeKeys(QStringLiteral("7"));
    Press(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(4, 1), "up to");
    EXPECT_EQ(grid->Cells(5, 1), "7");
}

// Where the grid grows by typing, Tab in the last cell adds a row and goes on
// into it; elsewhere it keeps the last cell and drops nothing.
TEST(StringGrid, TabPastTheLastCellAddsARowWhereTheGridGrows) {
    for (const bool grows : {true, false}) {
        TVertexGrid v;
        if (grows) {
            v.grid->OnAppendRow = [&v] {
                v.grid->SetRowCount(v.grid->RowCount() + 1);
                return true;
            };
        }
        // Shift+Tab in the first cell stays there and adds no row.
        v.grid->setCurrentCell(1, 1);
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(v.grid->RowCount(), 5) << grows;
        EXPECT_EQ(v.grid->currentRow(), 1) << grows;
        EXPECT_EQ(v.grid->currentColumn(), 1) << grows;
        v.grid->setCurrentCell(4, 2);
        TypeKeys(QStringLiteral("1"));
        Press(Qt::Key_Tab);
        TypeKeys(QStringLiteral("2"));
        Press(Qt::Key_Return);
        EXPECT_EQ(v.grid->RowCount(), grows ? 6 : 5);
        EXPECT_EQ(v.grid->Cells(2, 4), grows ? "1" : "2") << grows;
        if (grows) {
            EXPECT_EQ(v.grid->Cells(1, 5), "2");
            EXPECT_EQ(v.grid->Cells(0, 5), "");
        }
    }
}

TEST(StringGrid, PasteAtTheSelectedCellDropsWhatDoesNotFit) {
    TStringGrid grid;
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetColCount(5);
    grid.SetRowCount(3);
    grid.setCurrentCell(1, 2);
    SetClipboardText("a,b,c,d\r\ne,f,g,h\r\ni,j,k,l\r\n");
    PasteGridFromClipboard(&grid);
    EXPECT_EQ(grid.Cells(2, 1), "a");
    EXPECT_EQ(grid.Cells(4, 1), "c");
    EXPECT_EQ(grid.Cells(2, 2), "e");
    EXPECT_EQ(grid.Cells(4, 2), "g");
    EXPECT_EQ(grid.Cells(1, 1), "");
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.ColCount(), 5);
}

TEST(StringGrid, PasteWithoutTextChangesNothing) {
    TStringGrid grid;
    grid.SetCells(1, 1, "keep");
    grid.setCurrentCell(1, 1);
    auto* data = new QMimeData;
    data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(data);
    PasteGridFromClipboard(&grid);
    EXPECT_EQ(grid.Cells(1, 1), "keep");
}

TEST(StringGrid, CopyTheSelection) {
    TStringGrid grid;
    grid.SetCells(1, 1, "x y");
    grid.SetCells(2, 1, "2");
    grid.SetCells(3, 1, "a\"b");
    grid.setRangeSelected(QTableWidgetSelectionRange(1, 1, 1, 3), true);
    CopyGridSelectionToClipboard(&grid);
    EXPECT_EQ(ClipboardText(), "\"x y\",2,\"a\"\"b\"\r\n");

    grid.clearSelection();
    grid.setCurrentCell(2, 2);
    grid.clearSelection();
    CopyGridSelectionToClipboard(&grid);
    EXPECT_EQ(ClipboardText(), "\"\"\r\n");
}

TEST(StringGrid, DeleteRowKeepsTheFixedColumn) {
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    for (int r = 0; r < 5; ++r) {
        grid.SetCells(0, r, "h" + std::to_string(r));
        grid.SetCells(1, r, "v" + std::to_string(r));
    }
    DeleteGridRow(&grid, 1);
    EXPECT_EQ(grid.Cells(0, 1), "h1");
    EXPECT_EQ(grid.Cells(1, 1), "v2");
    EXPECT_EQ(grid.Cells(1, 3), "v4");
    EXPECT_EQ(grid.Cells(1, 4), "");
    EXPECT_EQ(grid.RowCount(), 5);
}

TEST(StringGrid, PlainTableWidgetWorksToo) {
    QTableWidget table(2, 2);
    table.setCurrentCell(0, 0);
    SetClipboardText("1\t2\n3\t4");
    PasteGridFromClipboard(&table);
    ASSERT_NE(table.item(1, 1), nullptr);
    EXPECT_EQ(table.item(1, 1)->text(), QStringLiteral("4"));
}

// ---- Spin grid ------------------------------------------------------------------

class SpinGrid : public ::testing::Test {
protected:
    void SetUp() override {
        frame.Grid->SetColCount(3);
        frame.Grid->SetRowCount(4);
        frame.SetCellValue(1, 1, 1.5);
        frame.SetCellValue(2, 1, 2);
        frame.Grid->SetCells(1, 2, "---");
        frame.RenumberRows();
        Activate(&frame);
    }

    // Opens the editor on the cell by typing text in the grid.
    void OpenWith(int col, int row, int key, const QString& text) {
        frame.Grid->setFocus();
        frame.Grid->setCurrentCell(row, col);
        Key(frame.Grid, key, text);
    }

    TdkSpinGridFrame frame;
};

TEST_F(SpinGrid, CellValues) {
    EXPECT_EQ(frame.Grid->Cells(1, 1), "1.50");
    EXPECT_DOUBLE_EQ(frame.GetCellValue(1, 1), 1.5);
    EXPECT_TRUE(std::isnan(frame.GetCellValue(1, 2)));
    frame.SetCellValue(2, 2, std::nan(""));
    EXPECT_EQ(frame.Grid->Cells(2, 2), "---");
    EXPECT_EQ(frame.Grid->Cells(0, 1), "1");
    EXPECT_EQ(frame.Grid->Cells(0, 3), "3");
    frame.SetCellValue(1, 3, 1.006);
    EXPECT_EQ(frame.Grid->Cells(1, 3), "1.01"); // the editor's two decimals
}

TEST_F(SpinGrid, TypingADigitOpensTheEditorBeforeTheSeparator) {
    OpenWith(1, 1, Qt::Key_5, QStringLiteral("5"));
    ASSERT_TRUE(frame.Edit->isVisible());
    EXPECT_EQ(frame.EditedCol(), 1);
    EXPECT_EQ(frame.EditedRow(), 1);
    EXPECT_EQ(frame.Edit->Text(), "5.00");
    EXPECT_EQ(frame.Edit->LineEdit()->cursorPosition(), 1);
    EXPECT_FALSE(frame.Edit->LineEdit()->hasSelectedText());
}

TEST_F(SpinGrid, TypingMinusSelectsTheZero) {
    OpenWith(2, 1, Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(frame.Edit->Text(), "-0.00");
    EXPECT_EQ(frame.Edit->LineEdit()->selectedText(), QStringLiteral("0"));
}

TEST_F(SpinGrid, TypingALetterSeedsFromTheCell) {
    OpenWith(1, 1, Qt::Key_Q, QStringLiteral("q"));
    EXPECT_EQ(frame.Edit->Text(), "1.50");
    frame.EditExit(nullptr);
    OpenWith(1, 2, Qt::Key_Q, QStringLiteral("q"));
    EXPECT_EQ(frame.Edit->Text(), "");
}

TEST_F(SpinGrid, EnterCommitsAndFiresCellEdited) {
    std::string edited;
    frame.OnCellEdited = [&](QObject* sender, int col, int row, const std::string& text) {
        EXPECT_EQ(sender, frame.Edit);
        edited = std::to_string(col) + "," + std::to_string(row) + "=" + text;
    };
    OpenWith(2, 3, Qt::Key_4, QStringLiteral("4"));
    Key(frame.Edit, Qt::Key_2, QStringLiteral("2"));
    Key(frame.Edit, Qt::Key_Return);
    EXPECT_FALSE(frame.Edit->isVisible());
    EXPECT_EQ(frame.Grid->Cells(2, 3), "42.00");
    EXPECT_EQ(edited, "2,3=42.00");
    EXPECT_EQ(frame.EditedCol(), -1);
}

// A grid without a header row: its first row is a data row like the others.
TEST_F(SpinGrid, EnterCommitsInTheFirstRowOfAGridWithoutAHeaderRow) {
    frame.Grid->SetFixedRows(0);
    OpenWith(2, 0, Qt::Key_7, QStringLiteral("7"));
    ASSERT_TRUE(frame.Edit->isVisible());
    EXPECT_EQ(frame.EditedRow(), 0);
    Key(frame.Edit, Qt::Key_Return);
    EXPECT_FALSE(frame.Edit->isVisible());
    EXPECT_EQ(frame.Grid->Cells(2, 0), "7.00");
    EXPECT_EQ(frame.EditedRow(), -1);
}

TEST_F(SpinGrid, InvalidTextMarksOnlyANonNumericCell) {
    bool fired = false;
    frame.OnCellEdited = [&](QObject*, int, int, const std::string&) { fired = true; };
    OpenWith(1, 1, Qt::Key_Q, QStringLiteral("q"));
    frame.Edit->LineEdit()->setText(QStringLiteral("abc"));
    frame.EditExit(nullptr);
    EXPECT_EQ(frame.Grid->Cells(1, 1), "1.50");
    frame.Grid->SetCells(2, 2, "old");
    OpenWith(2, 2, Qt::Key_Q, QStringLiteral("q"));
    frame.EditExit(nullptr);
    EXPECT_EQ(frame.Grid->Cells(2, 2), "---");
    EXPECT_FALSE(fired);
}

TEST_F(SpinGrid, EscapeLeavesTheCell) {
    OpenWith(1, 1, Qt::Key_9, QStringLiteral("9"));
    Key(frame.Edit, Qt::Key_Escape);
    EXPECT_FALSE(frame.Edit->isVisible());
    EXPECT_EQ(frame.Grid->Cells(1, 1), "1.50");
}

TEST_F(SpinGrid, UpAndDownMoveAndCommit) {
    OpenWith(1, 1, Qt::Key_7, QStringLiteral("7"));
    Key(frame.Edit, Qt::Key_Up); // first data row: nothing
    EXPECT_TRUE(frame.Edit->isVisible());
    EXPECT_EQ(frame.Grid->Row(), 1);
    Key(frame.Edit, Qt::Key_Down);
    EXPECT_EQ(frame.Grid->Row(), 2);
    EXPECT_EQ(frame.Grid->Cells(1, 1), "7.00");
    OpenWith(1, 3, Qt::Key_8, QStringLiteral("8"));
    Key(frame.Edit, Qt::Key_Down); // last row: nothing
    EXPECT_TRUE(frame.Edit->isVisible());
    EXPECT_EQ(frame.Grid->Row(), 3);
}

TEST_F(SpinGrid, TabCommitsAndMovesToTheNextCell) {
    OpenWith(1, 3, Qt::Key_6, QStringLiteral("6"));
    Key(frame.Edit, Qt::Key_Tab);
    EXPECT_EQ(frame.Grid->Cells(1, 3), "6.00");
    EXPECT_EQ(frame.Grid->Col(), 2);
}

// Values typed into the spin editor with Tab between them fill the cells in
// order, row after row, never the row numbers; Tab past the last cell adds a
// row, and Shift+Tab goes back.
TEST_F(SpinGrid, TabTypingFillsTheCellsInOrderAndAddsRows) {
    frame.Grid->setFocus();
    frame.Grid->setCurrentCell(1, 1);
    const char* typed[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
    for (const char* value : typed) {
        TypeKeys(QString::fromLatin1(value));
        Press(Qt::Key_Tab);
    }
    ASSERT_EQ(frame.Grid->RowCount(), 6);
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(frame.GetCellValue(1 + i % 2, 1 + i / 2), i + 1.0) << i;
    }
    EXPECT_EQ(frame.Grid->Cells(0, 4), "4");
    EXPECT_EQ(frame.Grid->Cells(0, 5), "5");
    EXPECT_EQ(frame.Grid->currentRow(), 5);
    EXPECT_EQ(frame.Grid->currentColumn(), 1);
    TypeKeys(QStringLiteral("9"));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(frame.GetCellValue(1, 5), 9.0);
    EXPECT_EQ(frame.Grid->currentRow(), 4);
    EXPECT_EQ(frame.Grid->currentColumn(), 2);
}

// The only data row deleted is emptied, in the spin grid and in a string
// grid; the grids keep their row.
TEST_F(SpinGrid, DeletingTheOnlyDataRowEmptiesIt) {
    frame.Grid->SetRowCount(2);
    frame.SetCellValue(1, 1, 3.0);
    frame.SetCellValue(2, 1, 4.0);
    frame.Grid->setCurrentCell(1, 2);
    frame.ActionDeleteExecute();
    EXPECT_EQ(frame.Grid->RowCount(), 2);
    EXPECT_EQ(frame.Grid->Cells(1, 1), "");
    EXPECT_EQ(frame.Grid->Cells(2, 1), "");
    EXPECT_EQ(frame.Grid->Cells(0, 1), "1");

    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.SetCells(0, 1, "1");
    grid.SetCells(1, 1, "x");
    grid.SetCells(2, 1, "y");
    DeleteGridRow(&grid, 1);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(0, 1), "1");
    EXPECT_EQ(grid.Cells(1, 1), "");
    EXPECT_EQ(grid.Cells(2, 1), "");
}

// Every data row count from one to three, each row deleted in turn, in the
// spin grid (its Delete command) and in a string grid (DeleteGridRow): the
// rows before it stay, the rows after it move up by exactly one, the heading
// row and the fixed column stay; the only data row is emptied and kept.
TEST(GridRows, DeletingEachRowAtEveryRowCount) {
    const auto value = [](int row, int col) { return 10.0 * row + col; };
    for (int rows = 1; rows <= 3; ++rows) {
        for (int deleted = 1; deleted <= rows; ++deleted) {
            const std::string where =
                std::to_string(rows) + " rows, row " + std::to_string(deleted) + " deleted";
            // The data rows left, by the number they had.
            std::vector<int> left;
            for (int r = 1; r <= rows; ++r) {
                if (r != deleted) {
                    left.push_back(r);
                }
            }

            TdkSpinGridFrame frame;
            frame.Grid->SetColCount(3);
            frame.Grid->SetRowCount(rows + 1);
            frame.Grid->SetCells(1, 0, "A");
            frame.Grid->SetCells(2, 0, "B");
            for (int r = 1; r <= rows; ++r) {
                frame.SetCellValue(1, r, value(r, 1));
                frame.SetCellValue(2, r, value(r, 2));
            }
            frame.RenumberRows();
            frame.Grid->setCurrentCell(deleted, 2);
            frame.ActionDeleteExecute();
            ASSERT_EQ(frame.Grid->RowCount(), std::max(rows, 2)) << where;
            EXPECT_EQ(frame.Grid->Cells(1, 0), "A") << where;
            EXPECT_EQ(frame.Grid->Cells(2, 0), "B") << where;
            if (left.empty()) {
                EXPECT_EQ(frame.Grid->Cells(0, 1), "1") << where;
                EXPECT_EQ(frame.Grid->Cells(1, 1), "") << where;
                EXPECT_EQ(frame.Grid->Cells(2, 1), "") << where;
            }
            for (std::size_t i = 0; i < left.size(); ++i) {
                const int row = static_cast<int>(i) + 1;
                EXPECT_EQ(frame.Grid->Cells(0, row), std::to_string(row)) << where;
                EXPECT_DOUBLE_EQ(frame.GetCellValue(1, row), value(left[i], 1)) << where;
                EXPECT_DOUBLE_EQ(frame.GetCellValue(2, row), value(left[i], 2)) << where;
            }

            TStringGrid grid;
            grid.SetColCount(3);
            grid.SetRowCount(rows + 1);
            grid.SetCells(1, 0, "A");
            grid.SetCells(2, 0, "B");
            for (int r = 1; r <= rows; ++r) {
                grid.SetCells(0, r, "h" + std::to_string(r));
                grid.SetCells(1, r, std::to_string(r) + "a");
                grid.SetCells(2, r, std::to_string(r) + "b");
            }
            DeleteGridRow(&grid, deleted);
            ASSERT_EQ(grid.RowCount(), rows + 1) << where;
            EXPECT_EQ(grid.Cells(1, 0), "A") << where;
            EXPECT_EQ(grid.Cells(2, 0), "B") << where;
            for (int row = 1; row <= rows; ++row) {
                const std::size_t i = static_cast<std::size_t>(row) - 1;
                const std::string from = i < left.size() ? std::to_string(left[i]) : "";
                EXPECT_EQ(grid.Cells(0, row), "h" + std::to_string(row)) << where;
                EXPECT_EQ(grid.Cells(1, row), from.empty() ? "" : from + "a") << where;
                EXPECT_EQ(grid.Cells(2, row), from.empty() ? "" : from + "b") << where;
            }
        }
    }
}

// A row inserted with no current cell, at the first data row and at the last
// opens an empty row there (never in the heading) and the rows from it move
// down by one, numbered anew; Tab past the last cell opens one row after it.
TEST(GridRows, InsertingAtTheEndsAndTabPastTheLastRow) {
    struct TCase {
        int current; // the current row; -1 for none
        int opened;  // where the empty row opens
    };
    for (const TCase& c : {TCase{-1, 1}, TCase{1, 1}, TCase{2, 2}, TCase{3, 3}}) {
        const std::string where = "current row " + std::to_string(c.current);
        TdkSpinGridFrame frame;
        frame.Grid->SetColCount(2);
        frame.Grid->SetRowCount(4);
        frame.Grid->SetCells(1, 0, "A");
        for (int r = 1; r <= 3; ++r) {
            frame.SetCellValue(1, r, 100.0 + r);
        }
        frame.RenumberRows();
        frame.Grid->setCurrentCell(c.current, c.current < 0 ? -1 : 1);
        frame.ActionInsertExecute();
        ASSERT_EQ(frame.Grid->RowCount(), 5) << where;
        EXPECT_EQ(frame.Grid->Cells(1, 0), "A") << where;
        for (int row = 1; row <= 4; ++row) {
            EXPECT_EQ(frame.Grid->Cells(0, row), std::to_string(row)) << where;
            if (row == c.opened) {
                EXPECT_EQ(frame.Grid->Cells(1, row), "") << where;
            } else {
                EXPECT_DOUBLE_EQ(frame.GetCellValue(1, row), 100.0 + row - (row > c.opened))
                    << where << ", row " << row;
            }
        }
    }

    TdkSpinGridFrame frame;
    frame.Grid->SetColCount(2);
    frame.Grid->SetRowCount(3);
    frame.RenumberRows();
    Activate(&frame);
    frame.Grid->setFocus();
    frame.Grid->setCurrentCell(2, 1);
    TypeKeys(QStringLiteral("5"));
    Press(Qt::Key_Tab);
    ASSERT_EQ(frame.Grid->RowCount(), 4);
    EXPECT_EQ(frame.Grid->Cells(0, 3), "3");
    EXPECT_EQ(frame.Grid->currentRow(), 3);
    EXPECT_EQ(frame.Grid->currentColumn(), 1);
    TypeKeys(QStringLiteral("6"));
    Press(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(frame.GetCellValue(1, 2), 5.0);
    EXPECT_DOUBLE_EQ(frame.GetCellValue(1, 3), 6.0);
    // Enter on the last row keeps the rows as they are.
    EXPECT_EQ(frame.Grid->RowCount(), 4);
}

TEST_F(SpinGrid, Alignment) {
    EXPECT_EQ(frame.GridGetCellAlignment(0, 1), Qt::AlignCenter);
    EXPECT_EQ(frame.GridGetCellAlignment(1, 1), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(frame.GridGetCellAlignment(1, 2), Qt::AlignCenter);
}

TEST_F(SpinGrid, CopyThenPasteReproducesTheData) {
    frame.ActionCopyExecute();
    EXPECT_EQ(ClipboardText(), "1.50,2.00\r\n---,\r\n,\r\n");
    frame.Grid->SetRowCount(11);
    frame.ActionPasteExecute();
    EXPECT_EQ(frame.Grid->RowCount(), 4);
    EXPECT_EQ(frame.Grid->Cells(1, 1), "1.50");
    EXPECT_EQ(frame.Grid->Cells(2, 1), "2.00");
    EXPECT_EQ(frame.Grid->Cells(1, 2), "---");
    EXPECT_FALSE(frame.Gauge->isVisible());
}

TEST_F(SpinGrid, PasteSizesTheGridAndNumbersTheRows) {
    frame.Grid->SetRowCount(11);
    SetClipboardText("1,2\r\n3,4,5\r\n6\r\n");
    frame.ActionPasteExecute();
    EXPECT_EQ(frame.Grid->RowCount(), 4);
    EXPECT_EQ(frame.Grid->Cells(0, 1), "1");
    EXPECT_EQ(frame.Grid->Cells(0, 3), "3");
    EXPECT_EQ(frame.Grid->Cells(2, 2), "4");
    EXPECT_EQ(frame.Grid->Cells(1, 3), "6");

    auto* data = new QMimeData;
    data->setImageData(QImage(2, 2, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(data);
    frame.ActionPasteExecute();
    EXPECT_EQ(frame.Grid->RowCount(), 4);
}

TEST_F(SpinGrid, AnEmptyTextPastesNothingAndTheRowsStay) {
    auto* data = new QMimeData;
    data->setText(QString());
    QApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasText());
    frame.ActionPasteExecute();
    EXPECT_EQ(frame.Grid->RowCount(), 4);
    EXPECT_EQ(frame.Grid->Cells(1, 1), "1.50");
    EXPECT_EQ(frame.Grid->Cells(0, 3), "3");
}

TEST_F(SpinGrid, InsertAndDeleteRows) {
    frame.Grid->setCurrentCell(2, 1);
    frame.ActionInsertExecute();
    EXPECT_EQ(frame.Grid->RowCount(), 5);
    EXPECT_EQ(frame.Grid->Cells(1, 2), "");
    EXPECT_EQ(frame.Grid->Cells(1, 3), "---");
    EXPECT_EQ(frame.Grid->Cells(0, 4), "4");
    frame.Grid->setCurrentCell(1, 1);
    frame.ActionDeleteExecute();
    EXPECT_EQ(frame.Grid->RowCount(), 4);
    EXPECT_EQ(frame.Grid->Cells(1, 1), "");
    EXPECT_EQ(frame.Grid->Cells(0, 3), "3");
}

} // namespace

}  // namespace core_ui_stringgrid_test_file
