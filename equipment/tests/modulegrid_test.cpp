// The module database editor's rules over a plain table of cells.
#include "equipment/modulegrid.h"
#include "equipment/tests/cellstore.h"
#include "equipment/tests/equipmentfolders.h"

#include "core/numformat.h"
#include "core/tests/recordingsink.h"
#include "core/tests/zipentries.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <filesystem>

namespace equipment_modulegrid_test_file {

namespace {

using G = TModuleGridEditor;
constexpr int kRow = 2; // the first data row
constexpr int kPmaxColumn = TModuleGridEditor::kPmaxCol;

// A complete module whose values the cell tests rely on: typing a refused text brings back 12,500
// or 37.50 from here. It starts as adjusted, so that an edit which clears the mark can be seen.
Tpvmodule Module(const std::string& maker, const std::string& model) {
    Tpvmodule m;
    m.Valid = true;
    m.Maker = maker;
    m.Model = model;
    m.Price = 12500;
    m.Pmax = 250;
    m.Voc = 37.5;
    m.Isc = 8.9;
    m.Vpm = 30.2;
    m.Ipm = 8.28;
    m.CellCount = 60;
    m.LongSide = 1640;
    m.ShortSide = 992;
    m.CellType = 2;
    m.HasTempCoef = true;
    m.TempCoef = -0.41;
    m.Adjusted = true;
    return m;
}

// A record of the database file: 16-bit tag, 16-bit length, payload.
std::string DatabaseRecord(int tag, const std::string& payload) {
    // Tag and length are written low byte first, so tag 300 becomes 2C 01 and tag -2 becomes FE
    // FF. The length field has 16 bits, so a payload must stay below 65536 bytes. The payload is a
    // std::string because it may contain zero bytes.
    std::string r(4, '\0');
    r[0] = static_cast<char>(tag & 0xff);
    r[1] = static_cast<char>(tag >> 8);
    r[2] = static_cast<char>(payload.size() & 0xff);
    r[3] = static_cast<char>(payload.size() >> 8);
    return r + payload;
}

// Holds a plain table of cells and an editor working on it, and plays the user: entering cells,
// typing and leaving rows. Tests of loading and saving build their own editors over the same table
// instead of calling Open.
class ModuleGrid : public EquipmentFiles {
protected:
    // 1001 rows are two heading rows and 999 data rows, so data row 999 is grid row 1000, the last
    // one the tests use as such.
    ModuleGrid() : cells_(G::kColCount, 1001, 1, 2) {
        // Prices are compared as text such as 12,500, so the separator is fixed rather than taken
        // from the machine. Resetting the translations does the same for the messages. The
        // destructor puts the separator back, as it is a setting shared with other tests.
        SetThousandSeparatorChar(',');
        Translation::ResetTransString();
    }
    ~ModuleGrid() override { ResetThousandSeparatorChar(); }

    // The editor over the working database of the given modules, first maker shown.
    G& Open(std::vector<Tpvmodule> modules, const Tpv* photon = nullptr) {
        // A test may call this repeatedly; the new editor replaces the former one but writes into
        // the same cells_. References returned by an earlier call are then dead.
        editor_ = std::make_unique<G>(cells_, TCurrency("円", 0), photon);
        editor_->Working().Modules = std::move(modules);
        // The makers are derived from the modules, so this has to follow the assignment above and
        // precede SwitchDatabase, which shows the first maker.
        editor_->Working().RebuildMakers();
        editor_->SetGridHeaders();
        editor_->SwitchDatabase(0);
        return *editor_;
    }
    // Enters the cell, types the text and goes to the next cell of the row.
    void Type(int col, int row, const std::string& text) {
        // CommitCell is told which cell is being entered and deals with the one being left. The
        // text must be set after this call, so that the editor knows the former text to go back to
        // or to compare with.
        editor_->CommitCell(col, row);
        cells_.SetCell(col, row, text);
        // The target stays in the same row, so the rules for leaving a cell run but those for
        // leaving a row do not. Column 1 moves to column 2, as entering the same cell again would
        // not leave it.
        editor_->CommitCell(col == 1 ? 2 : 1, row);
    }
    // Leaves the row (to the row below).
    void LeaveRow(int row) { editor_->CommitCell(1, row + 1); }
    std::string Cell(int col, int row = kRow) const { return cells_.Cell(col, row); }
    // Counts data rows from zero, unlike Cell, which takes grid rows: Record(0) belongs to grid
    // row 2 and Record(998) to grid row 1000.
    const Tpvmodule& Record(int index = 0) const { return editor_->RowRecord(index); }
    // Looks in the working database, not in the grid. Edits appear here once the grid has been
    // stored, by StoreGridToDatabase or by changing the maker or the database. The pointers refer
    // into the vector of modules and are good until it next changes. Maker names are compared
    // exactly, case included.
    std::vector<const Tpvmodule*> Stored(const std::string& maker) const {
        std::vector<const Tpvmodule*> found;
        for (const Tpvmodule& m : editor_->Working().Modules) {
            if (m.Valid && m.Maker == maker) {
                found.push_back(&m);
            }
        }
        return found;
    }

    // Declared before editor_, and so destroyed after it: the editor works on this table by
    // reference.
    TCellStore cells_;
    std::unique_ptr<G> editor_;
    // Not handed to the editor; it receives the editor's messages by existing. An answer has to be
    // set before the command that asks, and the texts are collected in Shown.
    TRecordingSink sink_;
};

TEST_F(ModuleGrid, ShowsTheMakersModulesInTheirFormats) {
    G& g = Open({Module("Acme", "A-250"), Module("Zeta", "Z-1")});
    EXPECT_EQ(g.Makers().Items(), (std::vector<std::string>{"Acme", "Zeta"}));
    EXPECT_EQ(g.CurrentMaker(), "Acme");
    EXPECT_EQ(Cell(0, 0), "Term");
    EXPECT_EQ(Cell(2, 1), "[円]");
    EXPECT_EQ(Cell(10, 0), "Heghit");
    EXPECT_EQ(Cell(0, 1000), "999");
    // The decimals differ by column: two for Pmax, Voc and Vpm, three for the currents and the
    // temperature coefficient. The price gets a thousand separator while the long side, 1640, does
    // not.
    const std::vector<std::string> row = {"1",     "A-250",           "12,500", "250.00", "37.50",
                                          "8.900", "30.20",           "8.280",  "60",     "1640",
                                          "992",   "Polycrystalline", "-0.410"};
    for (int c = 0; c < G::kColCount; ++c) {
        EXPECT_EQ(Cell(c), row[static_cast<std::size_t>(c)]) << c;
    }
    EXPECT_EQ(g.RowState(kRow).Adjusted, "OK");
    EXPECT_EQ(g.RowState(kRow).PhotonIndex, "-1");
    // The row after the last module is blank, without default values, until a model is typed into
    // it.
    EXPECT_EQ(Cell(1, kRow + 1), "");
}

// One cell typed and left, then its row left: the cell as left, as stored,
// and the record.
TEST_F(ModuleGrid, StoreRulesOfTheCells) {
    struct Case {
        int col;
        const char* typed;
        const char* left;   // the cell once left
        const char* stored; // once its row is left
        std::function<void(const Tpvmodule&)> check;
    };
    // Two stages are told apart. Leaving the cell judges the text: a refused price or voltage
    // brings back the former text, while a refused cell count or coefficient empties the cell.
    // Leaving the row stores the values and formats them anew: 980.75 is cut to 980 in a currency
    // without decimals, and 251.456 becomes 251.46 in the record too. The price limit is
    // inclusive: 100,000,000,000 passes and one more is refused. Sizes of 0 and 0.3 both end as
    // 1000.
    const Case cases[] = {
        {2, "12,500", "12,500", "12,500", [](const Tpvmodule& m) { EXPECT_EQ(m.Price, 12500); }},
        {2, "980.75", "980.75", "980", [](const Tpvmodule& m) { EXPECT_EQ(m.Price, 980); }},
        {2, "-5", "12,500", "12,500", [](const Tpvmodule& m) { EXPECT_EQ(m.Price, 12500); }},
        {2, "100000000001", "12,500", "12,500", nullptr},
        {2, "100,000,000,000", "100,000,000,000", "100,000,000,000",
         [](const Tpvmodule& m) { EXPECT_EQ(m.Price, 1e11); }},
        {2, "---", "---", "---", [](const Tpvmodule& m) { EXPECT_EQ(m.Price, -1); }},
        {2, "cheap", "12,500", "12,500", nullptr},
        {2, "", "12,500", "12,500", nullptr},
        {4, "abc", "37.50", "37.50", nullptr},
        {4, "", "37.50", "37.50", nullptr},
        {3, "251.456", "251.456", "251.46", [](const Tpvmodule& m) { EXPECT_EQ(m.Pmax, 251.46); }},
        {8, "sixty", "", "---",
         [](const Tpvmodule& m) {
             // The flag, not the number, says that no count is known. The record holds 50 while
             // the cell shows dashes, so code that reads CellCount alone cannot tell it from a
             // typed 50.
             EXPECT_FALSE(m.HasCellCount);
             EXPECT_EQ(m.CellCount, 50);
         }},
        {8, "0", "0", "---", [](const Tpvmodule& m) { EXPECT_FALSE(m.HasCellCount); }},
        {8, "72", "72", "72",
         [](const Tpvmodule& m) {
             EXPECT_TRUE(m.HasCellCount);
             EXPECT_EQ(m.CellCount, 72);
         }},
        {9, "0", "0", "1000", [](const Tpvmodule& m) { EXPECT_EQ(m.LongSide, 1000); }},
        {10, "", "992", "992", [](const Tpvmodule& m) { EXPECT_EQ(m.ShortSide, 992); }},
        {10, "0.3", "0.3", "1000", [](const Tpvmodule& m) { EXPECT_EQ(m.ShortSide, 1000); }},
        {12, "x", "", "---",
         [](const Tpvmodule& m) {
             // As with the cell count, an unknown coefficient leaves a number behind, here -0.45,
             // and is told by the flag.
             EXPECT_FALSE(m.HasTempCoef);
             EXPECT_EQ(m.TempCoef, -0.45);
         }},
        {11, "Crystal", "Crystal", "Others", [](const Tpvmodule& m) { EXPECT_EQ(m.CellType, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.col));
        // A fresh editor per case, so the former text that comes back is the one from Module and
        // not an edit of the case before.
        Open({Module("Acme", "A-250")});
        Type(c.col, kRow, c.typed);
        EXPECT_EQ(Cell(c.col), c.left);
        LeaveRow(kRow);
        EXPECT_EQ(Cell(c.col), c.stored);
        EXPECT_TRUE(Record().Valid);
        // Cases that merely bring the former text back have no check, and calling an empty
        // std::function would throw.
        if (c.check) {
            c.check(Record());
        }
    }
}

TEST_F(ModuleGrid, ExchangedValuesInTheRecordOnlyUntilShownAgain) {
    // The second maker is there to be switched to: leaving and returning is what makes the grid
    // show the records again.
    G& g = Open({Module("Acme", "A-250"), Module("Zeta", "Z-1")});
    Type(6, kRow, "40");    // Vpm above Voc 37.50
    Type(7, kRow, "9.5");   // Ipm above Isc 8.900
    Type(10, kRow, "2000"); // short side above the long one
    // Leaving the row puts the larger value of each pair where it belongs, in the record. Voc 37.5
    // with Vpm 40 becomes Voc 40 with Vpm 37.5, and the sides 1640 and 2000 change places. The
    // cells keep the order in which they were typed, so grid and record differ for a while.
    LeaveRow(kRow);
    EXPECT_EQ(Cell(4), "37.50");
    EXPECT_EQ(Cell(6), "40.00");
    EXPECT_EQ(Record().Voc, 40);
    EXPECT_EQ(Record().Vpm, 37.5);
    EXPECT_EQ(Record().Isc, 9.5);
    EXPECT_EQ(Record().Ipm, 8.9);
    EXPECT_EQ(Record().LongSide, 2000);
    EXPECT_EQ(Record().ShortSide, 1640);
    // Changing the maker stores the records, and coming back fills the cells from them, which is
    // when the exchange becomes visible.
    g.SelectMaker(1);
    g.SelectMaker(0);
    EXPECT_EQ(Cell(4), "40.00");
    EXPECT_EQ(Cell(6), "37.50");
    EXPECT_EQ(Cell(9), "2000");
}

TEST_F(ModuleGrid, ElectricalEditsMarkTheRowNotAdjusted) {
    struct Case {
        int col;
        const char* typed;
        bool yet;
    };
    // True stands for the columns that clear the adjusted mark: electrical values, cell count,
    // coefficient and cell type. Model, price and sizes leave it alone. The last case types the
    // text already there, so the comparison is by text and a visit without a change costs nothing.
    const Case cases[] = {{4, "38", true},      {3, "251", true},   {8, "72", true},
                          {12, "-0.3", true},   {11, "CIS", true},  {1, "A-251", false},
                          {2, "13,000", false}, {9, "1650", false}, {10, "1000", false},
                          {4, "37.50", false}}; // the text as it was: no change
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        G& g = Open({Module("Acme", "A-250")});
        Type(c.col, kRow, c.typed);
        // The row state changes as soon as the cell is left, while the record is checked after the
        // row has been left too.
        EXPECT_EQ(g.RowState(kRow).Adjusted, c.yet ? "yet" : "OK");
        LeaveRow(kRow);
        EXPECT_EQ(Record().Adjusted, !c.yet);
    }
    G& g = Open({Module("Acme", "A-250")});
    // SetCellType has no row or column argument and acts on the current cell, so the type column
    // must be entered first. The mark changes at once, without leaving the cell.
    g.CommitCell(11, kRow);
    g.SetCellType("HIT");
    EXPECT_EQ(g.RowState(kRow).Adjusted, "yet");
}

TEST_F(ModuleGrid, AnEmptiedModelClearsTheRowAndTheModule) {
    G& g = Open({Module("Acme", "A-250"), Module("Acme", "A-300")});
    Type(1, kRow, "");
    LeaveRow(kRow);
    // Starts at column 1, because column 0 holds the row number, which stays.
    for (int c = 1; c < G::kColCount; ++c) {
        EXPECT_EQ(Cell(c), "") << c;
    }
    EXPECT_FALSE(Record().Valid);
    // The record loses Valid but keeps the maker of the grid it belongs to. Storing then passes
    // over it, so the module disappears from the database without a delete command.
    EXPECT_EQ(Record().Maker, "Acme");
    EXPECT_EQ(g.RowState(kRow).Adjusted, "");
    g.StoreGridToDatabase();
    const auto stored = Stored("Acme");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Model, "A-300");
}

TEST_F(ModuleGrid, ANewRowTakesTheDefaults) {
    G& g = Open({Module("Acme", "A-250")});
    Type(1, kRow + 1, "A-NEW");
    LeaveRow(kRow + 1);
    // Defaults come in when the row is left, as a model name alone makes it a module. The list
    // starts at column 1, hence the c - 1 below. Unknown price, cell count and coefficient show
    // dashes, the sizes start at 1000, and the electrical values are zero.
    const std::vector<std::string> row = {"A-NEW", "---", "0.00", "0.00", "0.000",  "0.00",
                                          "0.000", "---", "1000", "1000", "Others", "---"};
    for (int c = 1; c < G::kColCount; ++c) {
        EXPECT_EQ(Cell(c, kRow + 1), row[static_cast<std::size_t>(c - 1)]) << c;
    }
    EXPECT_EQ(g.RowState(kRow + 1).Adjusted, "yet");
    EXPECT_EQ(Record(1).Price, -1);
    EXPECT_EQ(Record(1).PhotonIndex, -1);
    // The maker has no column in the grid; a new row takes the one currently shown.
    EXPECT_EQ(Record(1).Maker, "Acme");
}

TEST_F(ModuleGrid, RowCommands) {
    G& g = Open({Module("Acme", "A-1"), Module("Acme", "A-2"), Module("Acme", "A-3")});
    // Copy and the other row commands act on the current row, so each is preceded by a CommitCell
    // that enters the row meant.
    g.CommitCell(1, kRow);
    g.CopyRow();
    g.CommitCell(1, kRow + 5);
    g.PasteRow();
    EXPECT_EQ(Cell(1, kRow + 5), "A-1");
    EXPECT_EQ(Cell(2, kRow + 5), "12,500");
    g.CommitCell(1, kRow + 1);
    // Cutting empties the row without closing the gap, so A-3 stays two rows below A-1. The record
    // goes to the row clipboard and replaces the A-1 copied before.
    g.CutRow();
    EXPECT_EQ(Cell(1, kRow + 1), "");
    EXPECT_EQ(g.RowClipboard().Model, "A-2");
    // The empty row goes in at the current row, kRow + 1, and what was there and below moves down
    // by one: the gap left by the cut to kRow + 2, A-3 to kRow + 3 and the pasted A-1 from kRow +
    // 5 to kRow + 6.
    g.InsertRow(); // the last row is free: no question
    EXPECT_TRUE(sink_.Shown().empty());
    EXPECT_EQ(Cell(1, kRow + 2), "");
    EXPECT_EQ(Cell(1, kRow + 3), "A-3");
    EXPECT_EQ(Cell(1, kRow + 6), "A-1");
    sink_.Answer(Message::mrNo);
    // Answered with no, the command returns false. The question names data row 2, as the current
    // grid row is 3 and two heading rows stand above the data.
    EXPECT_FALSE(g.DeleteRow());
    ASSERT_EQ(sink_.Shown().size(), 1u);
    EXPECT_EQ(sink_.Shown()[0].text, "2行目のデータを削除してよろしいですか？");
    sink_.Answer(Message::mrYes);
    g.CommitCell(1, kRow + 2);
    // Deleting the empty row at kRow + 2 pulls A-3 up into it. The row number in column 0 still
    // reads 3: numbers belong to the position and do not move with the data.
    EXPECT_TRUE(g.DeleteRow());
    EXPECT_EQ(Cell(1, kRow + 2), "A-3");
    EXPECT_EQ(Cell(0, kRow + 2), "3");
    g.StoreGridToDatabase();
    std::vector<std::string> models;
    for (const Tpvmodule* m : Stored("Acme")) {
        models.push_back(m->Model);
    }
    // Stored in grid order with the gaps left out. The pasted A-1 is kept as a second module, so
    // equal models of one maker are not merged.
    EXPECT_EQ(models, (std::vector<std::string>{"A-1", "A-3", "A-1"}));
}

TEST_F(ModuleGrid, InsertWithTheLastRowUsedAsksFirst) {
    G& g = Open({Module("Acme", "A-1")});
    // The text is set while the last row is current, and going back to kRow leaves that row, which
    // turns it into a record that an insertion would push out.
    g.CommitCell(1, 1000);
    cells_.SetCell(1, 1000, "LAST");
    g.CommitCell(1, kRow);
    sink_.Answer(Message::mrNo);
    // Refusing must leave both ends as they were, the last row and the current one.
    EXPECT_FALSE(g.InsertRow());
    EXPECT_EQ(Cell(1, 1000), "LAST");
    EXPECT_EQ(Cell(1, kRow), "A-1");
    sink_.Answer(Message::mrYes);
    EXPECT_TRUE(g.InsertRow());
    ASSERT_EQ(sink_.Shown().size(), 2u);
    EXPECT_EQ(sink_.Shown()[0].text,
              "挿入操作で最終行のデータは破棄されます。\r\nよろしいですか？");
    EXPECT_EQ(Cell(1, kRow), "");
    EXPECT_EQ(Cell(1, kRow + 1), "A-1");
    // LAST has been pushed out and the row before it was empty, so the last row is now free. One
    // module is left to store.
    EXPECT_EQ(Cell(1, 1000), "");
    g.StoreGridToDatabase();
    ASSERT_EQ(Stored("Acme").size(), 1u);
}

TEST_F(ModuleGrid, DeletingTheLastRowLeavesItEmpty) {
    G& g = Open({Module("Acme", "A-1")});
    g.CommitCell(1, 1000);
    cells_.SetCell(1, 1000, "LAST");
    // Stays in the last row, so that it is still the current one when DeleteRow asks.
    g.CommitCell(2, 1000);
    sink_.Answer(Message::mrYes);
    ASSERT_TRUE(g.DeleteRow());
    EXPECT_EQ(sink_.Shown().back().text, "999行目のデータを削除してよろしいですか？");
    // No row below can move up into the last one, so it must be emptied explicitly; a copy left
    // behind would be stored as a module.
    EXPECT_EQ(Cell(1, 1000), "");
    EXPECT_EQ(Cell(0, 1000), "999");
    EXPECT_FALSE(Record(998).Valid);
    g.StoreGridToDatabase();
    ASSERT_EQ(Stored("Acme").size(), 1u);
    EXPECT_EQ(Stored("Acme")[0]->Model, "A-1");
}

TEST_F(ModuleGrid, MakersDifferingInCaseStayApartAndNoVariantIsAdded) {
    G& g = Open({Module("ACME", "UP-1"), Module("Acme", "low-1"), Module("Acme", "low-2")});
    // Names that are already in the database count as different makers when they differ in case,
    // and each keeps its own modules through showing and storing.
    EXPECT_EQ(g.Makers().Items(), (std::vector<std::string>{"ACME", "Acme"}));
    g.SelectMaker(1);
    EXPECT_EQ(Cell(1, kRow), "low-1");
    EXPECT_EQ(Cell(1, kRow + 1), "low-2");
    g.StoreGridToDatabase();
    EXPECT_EQ(Stored("ACME").size(), 1u);
    EXPECT_EQ(Stored("Acme").size(), 2u);

    g.BeginAddMaker();
    // A new name is compared without regard to case, so acme is refused although no entry is
    // spelled that way. Both entries match it, and the first one, ACME, is then shown.
    g.AddMaker("acme");
    ASSERT_EQ(sink_.Shown().size(), 1u);
    EXPECT_EQ(sink_.Shown()[0].text, "既に存在するメーカー名です。");
    EXPECT_EQ(sink_.Shown()[0].type, Message::mtError);
    EXPECT_EQ(g.Makers().Count(), 2);
    EXPECT_EQ(g.CurrentMaker(), "ACME"); // the existing entry is shown

    // An empty name is answered with a mere information, whereas the duplicate above is an error.
    g.AddMaker("");
    EXPECT_EQ(sink_.Shown().back().type, Message::mtInformation);
    g.AddMaker("Bolt");
    EXPECT_EQ(g.Makers().Items(), (std::vector<std::string>{"ACME", "Acme", "Bolt"}));
    EXPECT_EQ(g.CurrentMaker(), "Bolt");
    // The working database's list has to follow the one shown, since a maker without modules, such
    // as Bolt here, could not be found from the modules.
    EXPECT_EQ(g.Working().Makers, g.Makers().Items());
    EXPECT_EQ(Cell(1, kRow), "");
    // Renaming to a case variant of another maker is refused too.
    g.RenameMaker("ACME");
    EXPECT_EQ(sink_.Shown().back().text, "既に存在するメーカー名です。");
    EXPECT_EQ(g.CurrentMaker(), "Bolt");
}

TEST_F(ModuleGrid, RenameMovesTheModulesAtTheNextStore) {
    G& g = Open({Module("Acme", "A-1"), Module("Zeta", "Z-1")});
    g.RenameMaker("Acme"); // unchanged: nothing
    EXPECT_TRUE(sink_.Shown().empty());
    g.RenameMaker("Omega");
    EXPECT_EQ(g.Makers().Items(), (std::vector<std::string>{"Omega", "Zeta"}));
    EXPECT_EQ(g.Makers().Text(), "Omega");
    // The old name is gone from the working database at once. The modules appear under the new one
    // when the grid is next stored, which changing the maker does.
    EXPECT_TRUE(Stored("Acme").empty());
    g.SelectMaker(1);
    ASSERT_EQ(Stored("Omega").size(), 1u);
    EXPECT_EQ(Stored("Omega")[0]->Model, "A-1");
}

TEST_F(ModuleGrid, DeleteMakerAsksAndSelectsTheNeighbour) {
    G& g = Open({Module("Acme", "A-1"), Module("Bolt", "B-1"), Module("Zeta", "Z-1")});
    g.SelectMaker(2);
    sink_.Answer(Message::mrNo);
    EXPECT_FALSE(g.DeleteMaker());
    EXPECT_EQ(sink_.Shown()[0].text,
              "Zeta\r\nこのメーカーの全データを削除します。よろしいですか？");
    sink_.Answer(Message::mrYes);
    EXPECT_TRUE(g.DeleteMaker());
    // After a deletion the entry that moves into the freed position is shown, or the one before it
    // if the last entry went. Deleting index 2 of 3 therefore shows index 1, and deleting index 0
    // further down shows the former index 1, which is again Bolt.
    EXPECT_EQ(g.CurrentMaker(), "Bolt"); // the last entry went: the one before
    EXPECT_TRUE(Stored("Zeta").empty());
    g.SelectMaker(0);
    sink_.Answer(Message::mrYes);
    g.DeleteMaker();
    EXPECT_EQ(g.CurrentMaker(), "Bolt");
    sink_.Answer(Message::mrYes);
    g.DeleteMaker();
    EXPECT_TRUE(g.Makers().Empty());
    EXPECT_FALSE(g.GridEnabled());
    EXPECT_TRUE(g.Working().Makers.empty());
    // With no maker left there is nothing to confirm: a message takes the place of the question,
    // so no answer is prepared.
    g.DeleteMaker();
    EXPECT_EQ(sink_.Shown().back().text, "メーカーが選択されていません。");
    EXPECT_FALSE(g.CanRenameMaker());
}

TEST_F(ModuleGrid, NoMakersWritesAnEmptyDatabase) {
    const std::string file = folders_.User + "/MODULE.MDL";
    // Contents that are not a database, put there so that a save which quietly wrote nothing would
    // make the load below fail or differ.
    Put(file, "old bytes");
    G& g = Open({});
    EXPECT_FALSE(g.GridEnabled());
    // Without makers the save still writes a file, one that loads successfully and has no modules.
    // Otherwise deleting the last maker would leave the old data on disk.
    ASSERT_TRUE(g.SaveDatabase(folders_));
    Tpv read;
    ASSERT_TRUE(ModuleDatabase::LoadFile(file, false, read));
    EXPECT_TRUE(read.Modules.empty());
}

TEST_F(ModuleGrid, SaveStoresTheGridAndCancelLeavesTheFile) {
    Tpv db;
    db.Modules = {Module("Acme", "A-1")};
    ASSERT_TRUE(ModuleDatabase::SaveFile(folders_.User + "/MODULE.MDL", db));
    const std::string before = Bytes(folders_.User + "/MODULE.MDL");
    {
        // An editor that goes out of scope without SaveDatabase writes nothing, so cancelling
        // needs no undo: the rename was made in its working copy alone.
        G g(cells_, TCurrency("円", 0), nullptr);
        g.Load(folders_);
        g.SwitchDatabase(0);
        g.RenameMaker("Renamed"); // then the window is cancelled
    }
    EXPECT_EQ(Bytes(folders_.User + "/MODULE.MDL"), before);
    G g(cells_, TCurrency("円", 0), nullptr);
    editor_.reset();
    g.Load(folders_);
    g.SwitchDatabase(0);
    g.RenameMaker("Renamed");
    // No other maker was selected after the rename, so the save itself has to store the grid
    // before writing. Without that step the renamed rows would be lost.
    ASSERT_TRUE(g.SaveDatabase(folders_));
    Tpv read;
    ASSERT_TRUE(ModuleDatabase::LoadFile(folders_.User + "/MODULE.MDL", false, read));
    ASSERT_EQ(read.Modules.size(), 1u);
    EXPECT_EQ(read.Modules[0].Maker, "Renamed");
}

// An edit of one module in either edition leaves every other entry of the
// shipped database byte for byte and in its place: the edited maker's
// modules were moved to the end of the file (every later entry renumbered),
// and its makers' names, written in the Japanese code page, pass through the
// English edition's reading and writing unchanged.
TEST_F(ModuleGrid, AnEditInEitherEditionLeavesEveryOtherEntryByteForByte) {
    // The file's entries, each from its maker record (tag 258) to the next.
    const auto entries = [](const std::string& bytes) {
        std::vector<std::string> out;
        std::size_t at = 0;
        while (at + 4 <= bytes.size()) {
            const int tag = static_cast<unsigned char>(bytes[at]) |
                            (static_cast<unsigned char>(bytes[at + 1]) << 8);
            const auto length = static_cast<std::size_t>(
                static_cast<unsigned char>(bytes[at + 2]) |
                (static_cast<unsigned char>(bytes[at + 3]) << 8));
            // 258 is the bytes 02 01, which start a new module. Records standing before the first
            // one are gathered in an entry of their own, so no byte of the file escapes the
            // comparison.
            if (tag == 258 || out.empty()) {
                out.emplace_back();
            }
            out.back() += bytes.substr(at, 4 + length);
            at += 4 + length;
        }
        return out;
    };
    // Code page and locale are settings of the whole process; both are remembered here and put
    // back at the end for the tests that follow.
    const Platform::Codec::TCodePage page = Platform::Codec::AnsiCodePage();
    const std::string locale = Platform::ActiveLocale();
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English edition" : "Japanese edition");
        Platform::SetActiveLocale(english ? "ENU" : "JPN");
        Platform::Codec::SetAnsiCodePage(english ? Platform::Codec::TCodePage::Cp1252
                                                 : Platform::Codec::TCodePage::Cp932);
        const std::string user = folders_.User + "/MODULE.MDL";
        // Overwrites the result of the round before, so both editions start from the same shipped
        // database.
        std::filesystem::copy_file(std::string(VSM_SHARED_DATA_DIR) + "/MODULE.MDL", user,
                                   std::filesystem::copy_options::overwrite_existing);
        const auto before = entries(Bytes(user));
        G g(cells_, TCurrency("円", 0), nullptr);
        g.Load(folders_);
        g.SwitchDatabase(0);
        const int makers = static_cast<int>(g.Makers().Items().size());
        ASSERT_GT(makers, 3);
        // Shows every maker and enters a cell in each without typing. Each change of maker stores
        // the one left, so this would reveal a store that rewrites or moves modules nobody edited.
        for (int i = 0; i < makers; ++i) {
            g.SelectMaker(i);
            g.CommitCell(3, kRow + 1);
        }
        g.SelectMaker(0);
        const Tpvmodule first = g.RowRecord(0);
        // Entering the cell, setting the text and leaving for the next row stores the edit in the
        // record. The save then writes it.
        g.CommitCell(kPmaxColumn, kRow);
        cells_.SetCell(kPmaxColumn, kRow, "123.45");
        g.CommitCell(1, kRow + 1);
        ASSERT_TRUE(g.SaveDatabase(folders_));
        const auto after = entries(Bytes(user));
        ASSERT_EQ(after.size(), before.size());
        int changed = 0;
        // Entries are compared by position, so a module that moved would count as changed even
        // with equal bytes. Exactly one difference also excludes the case that the edit itself was
        // lost.
        for (std::size_t i = 0; i < before.size(); ++i) {
            changed += before[i] != after[i] ? 1 : 0;
        }
        EXPECT_EQ(changed, 1) << "entries changed";
    }
    Platform::SetActiveLocale(locale);
    Platform::Codec::SetAnsiCodePage(page);
}

// Records of the database that this edition does not read (a later
// edition's tag, and the old tags it skips) stay in their module through an
// edit and a save, and through a second save of the file written.
TEST_F(ModuleGrid, RecordsThisEditionDoesNotReadAreCarriedInTheirModule) {
    const auto record = DatabaseRecord;
    // Where each module's records begin (its maker record, tag 258).
    const auto starts = [](const std::string& bytes) {
        std::vector<std::size_t> out;
        for (std::size_t at = 0; at + 4 <= bytes.size();) {
            const int tag = static_cast<unsigned char>(bytes[at]) |
                            (static_cast<unsigned char>(bytes[at + 1]) << 8);
            if (tag == 258) {
                out.push_back(at);
            }
            at += 4 + static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 2]) |
                                               (static_cast<unsigned char>(bytes[at + 3]) << 8));
        }
        // The end of the file closes the list, so module i reaches from element i to element i +
        // 1, the last one included. That is why the module count below is one less than the size.
        out.push_back(bytes.size());
        return out;
    };
    const std::string user = folders_.User + "/MODULE.MDL";
    std::string file = Bytes(std::string(VSM_SHARED_DATA_DIR) + "/MODULE.MDL");
    const std::size_t modules = starts(file).size() - 1;
    // Guarantees that the first, second and last module are three different ones and that
    // untouched modules lie between them.
    ASSERT_GT(modules, 3u);
    // Each added at the end of its module's records: the first module's (the
    // one edited), the second's and the last's.
    struct TCarried {
        std::size_t module;
        std::string bytes;
    };
    // Payload lengths are given explicitly, since a string built from the literal alone would end
    // at its first zero byte. The last record has an empty payload and is four bytes of header, FE
    // FF 00 00.
    const std::vector<TCarried> carried{
        {0, record(300, std::string("a later edition's record\0\x01\x02", 27))},
        {0, record(264, std::string("\x00\x00\x2e\x00", 4))},
        {1, record(276, std::string("\x01\x00\x05\x00", 4))},
        {modules - 1, record(-2, "")},
    };
    // Inserting at the start of the next module puts the bytes at the end of the module meant. The
    // starts are computed anew for each insertion, as each one shifts what lies behind it.
    for (auto c = carried.rbegin(); c != carried.rend(); ++c) {
        file.insert(starts(file)[c->module + 1], c->bytes);
    }
    Put(user, file);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the file with the records" : "the file written");
        const std::vector<std::size_t> before = starts(file);
        G g(cells_, TCurrency("円", 0), nullptr);
        g.Load(folders_);
        g.SwitchDatabase(0);
        g.SelectMaker(0);
        g.CommitCell(kPmaxColumn, kRow);
        // A different value in each round, so the second save is also one with a real edit and not
        // a repetition of the first.
        cells_.SetCell(kPmaxColumn, kRow, round == 0 ? "123.45" : "234.5");
        g.CommitCell(1, kRow + 1);
        ASSERT_TRUE(g.SaveDatabase(folders_));
        const std::string written = Bytes(user);
        const std::vector<std::size_t> after = starts(written);
        ASSERT_EQ(after.size(), before.size());
        for (const TCarried& c : carried) {
            const std::string entry =
                written.substr(after[c.module], after[c.module + 1] - after[c.module]);
            EXPECT_NE(entry.find(c.bytes), std::string::npos) << "module " << c.module;
        }
        // Every module but the edited one as it stood, the records in it.
        for (std::size_t i = 1; i < modules; ++i) {
            // Compared inside EXPECT_TRUE, so a difference reports the module's number instead of
            // printing binary records.
            EXPECT_TRUE(written.substr(after[i], after[i + 1] - after[i]) ==
                        file.substr(before[i], before[i + 1] - before[i]))
                << "module " << i;
        }
        // The edit replaces a value within its record, so the file keeps its length; a carried
        // record written twice or left out would change it.
        EXPECT_EQ(written.size(), file.size());
        file = written;
    }
}

// Records this edition does not read that stand before the first module's
// maker record belong to no module: they stay at the top of the file when the
// first maker is deleted, and a file of nothing else keeps them through OK
// without an edit and through a module added.
TEST_F(ModuleGrid, RecordsBeforeTheFirstModuleStayAtTheTopOfTheFile) {
    // Three records of 30, 4 and 6 bytes, 40 in all, none of them a maker record. With nothing
    // before them that names a module, they have no module to travel with.
    const std::string lead =
        DatabaseRecord(300, std::string("a later edition's header\0\x07", 26)) +
        DatabaseRecord(-2, "") + DatabaseRecord(276, std::string("\x01\x00", 2));
    const std::string shipped = Bytes(std::string(VSM_SHARED_DATA_DIR) + "/MODULE.MDL");
    const std::string user = folders_.User + "/MODULE.MDL";
    struct TCase {
        const char* name;
        std::string file;
        std::function<void(G&)> edit;
        std::size_t modulesAfter; // maker records (tag 258) of the file written
    };
    // Steps from record to record by the stored lengths, so from must be the start of a record. A
    // plain search for 02 01 would also hit payload bytes.
    const auto makerRecords = [](const std::string& bytes, std::size_t from) {
        std::size_t count = 0;
        for (std::size_t at = from; at + 4 <= bytes.size();) {
            count += bytes[at] == '\x02' && bytes[at + 1] == '\x01';
            at += 4 + static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 2]) |
                                               (static_cast<unsigned char>(bytes[at + 3]) << 8));
        }
        return count;
    };
    const std::size_t shippedModules = makerRecords(shipped, 0);
    ASSERT_GT(shippedModules, 3u);
    // Counted from the shipped file rather than written as a number, so the expectation below
    // follows the data. The first maker of the list is the one that SelectMaker(0) shows and the
    // first case deletes.
    std::size_t firstMakers = 0;
    {
        Tpv db;
        Put(user, shipped);
        ASSERT_TRUE(ModuleDatabase::LoadFromFile(db, false, folders_));
        for (const Tpvmodule& m : db.Modules) {
            firstMakers += m.Valid && m.Maker == db.Makers.front();
        }
    }
    ASSERT_GT(firstMakers, 0u);
    const std::vector<TCase> cases{
        {"the first maker deleted", lead + shipped,
         [&](G& g) {
             g.SelectMaker(0);
             // The answer is set before DeleteMaker asks, otherwise the outcome would not be the
             // confirmed one.
             sink_.Answer(Message::mrYes);
             ASSERT_TRUE(g.DeleteMaker());
         },
         shippedModules - firstMakers},
        {"a file of nothing else, OK without an edit", lead, [](G&) {}, 0},
        {"a file of nothing else, a module added", lead,
         [&](G& g) {
             g.BeginAddMaker();
             g.AddMaker("Acme");
             // The new maker has an empty grid. Entering the model cell, setting a text and
             // leaving the row makes one module with default values, hence the one maker record
             // expected.
             g.CommitCell(1, kRow);
             cells_.SetCell(1, kRow, "A-1");
             g.CommitCell(1, kRow + 1);
         },
         1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Put(user, c.file);
        G g(cells_, TCurrency("円", 0), nullptr);
        g.Load(folders_);
        g.SwitchDatabase(0);
        c.edit(g);
        ASSERT_TRUE(g.SaveDatabase(folders_));
        // The file written, and that file read and saved again.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "written" : "read and saved again");
            if (round == 1) {
                Tpv back;
                // The second round goes through ModuleDatabase without an editor, so reading and
                // writing on their own must keep the records as well.
                ASSERT_TRUE(ModuleDatabase::LoadFromFile(back, false, folders_));
                ASSERT_TRUE(ModuleDatabase::SaveFile(user, back));
            }
            const std::string written = Bytes(user);
            EXPECT_EQ(written.substr(0, lead.size()), lead);
            // The search starts at position 1 to pass over the copy at the top; a hit would mean
            // the records had been written a second time.
            EXPECT_EQ(written.find(lead, 1), std::string::npos);
            // Counting starts right after the lead, which is a record boundary, and the lead
            // itself holds no maker record.
            EXPECT_EQ(makerRecords(written, lead.size()), c.modulesAfter);
        }
    }
}

TEST_F(ModuleGrid, OkWithoutAnEditLeavesTheDatabaseByteForByte) {
    // The shipped database as the user's, its values to three decimals and
    // more than the grid shows (AS160's Voc 42.832), every maker shown once.
    const std::string user = folders_.User + "/MODULE.MDL";
    std::filesystem::copy_file(std::string(VSM_SHARED_DATA_DIR) + "/MODULE.MDL", user,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string before = Bytes(user);
    G g(cells_, TCurrency("円", 0), nullptr);
    g.Load(folders_);
    g.SwitchDatabase(0);
    const int makers = static_cast<int>(g.Makers().Items().size());
    ASSERT_GT(makers, 3);
    for (int i = 0; i < makers; ++i) {
        // Each selection stores the maker shown before. If storing took its values from the cells,
        // the decimals the grid does not show would be lost here.
        g.SelectMaker(i);
        g.CommitCell(3, kRow + 1); // walked over, nothing typed
        g.CommitCell(3, kRow);
    }
    g.SelectMaker(0);
    // The first maker is selected again beforehand, so the last one has been stored as well before
    // the file is written.
    ASSERT_TRUE(g.SaveDatabase(folders_));
    EXPECT_TRUE(Bytes(user) == before) << "the database was written anew";

    // One value typed: every other value of the module keeps its digits.
    G e(cells_, TCurrency("円", 0), nullptr);
    e.Load(folders_);
    e.SwitchDatabase(0);
    // A copy taken before the edit; it serves both to find the module in the saved file and to
    // compare its other values.
    const Tpvmodule first = e.RowRecord(0);
    e.CommitCell(kPmaxColumn, kRow);
    cells_.SetCell(kPmaxColumn, kRow, "123.45");
    e.CommitCell(1, kRow + 1);
    ASSERT_TRUE(e.SaveDatabase(folders_));
    Tpv read;
    ASSERT_TRUE(ModuleDatabase::LoadFile(user, false, read));
    const Tpvmodule* stored = nullptr;
    for (const Tpvmodule& m : read.Modules) {
        if (m.Valid && m.Maker == first.Maker && m.Model == first.Model) {
            stored = &m;
        }
    }
    ASSERT_NE(stored, nullptr);
    EXPECT_NEAR(stored->Pmax, 123.45, 1e-4); // stored as the file stores it
    // Compared exactly, without the tolerance used for Pmax: these values were read from the file
    // and must go back as they were, not as the rounded text in their cells.
    for (const auto& [name, a, b] :
         {std::tuple{"Voc", stored->Voc, first.Voc}, {"Isc", stored->Isc, first.Isc},
          {"Vpm", stored->Vpm, first.Vpm}, {"Ipm", stored->Ipm, first.Ipm},
          {"long side", stored->LongSide, first.LongSide},
          {"temperature coefficient", stored->TempCoef, first.TempCoef},
          {"price", stored->Price, first.Price}}) {
        EXPECT_EQ(a, b) << name;
    }
}

TEST_F(ModuleGrid, AMakerBeyondTheUsualRowsKeepsEveryModule) {
    std::vector<Tpvmodule> modules;
    // 1001 modules are two more than the 999 usual data rows. The grid has to grow to 1003 rows
    // with the headings, so the last module stands in row 1002.
    for (int i = 0; i < 1001; ++i) {
        modules.push_back(Module("Acme", "M-" + std::to_string(i)));
    }
    modules.push_back(Module("Zeta", "Z-1"));
    G& g = Open(modules);
    EXPECT_EQ(g.DataRows(), 1001);
    EXPECT_EQ(cells_.RowCount(), 1003);
    EXPECT_EQ(Cell(1, 1002), "M-1000");
    EXPECT_EQ(Cell(0, 1002), "1001");
    g.SelectMaker(1);
    // A small maker brings the grid back to its usual size. The large one must have been stored
    // before the rows were taken away, which the count of 1001 below confirms.
    EXPECT_EQ(g.DataRows(), 999);
    EXPECT_EQ(Stored("Acme").size(), 1001u);
    g.SelectMaker(0);
    g.StoreGridToDatabase();
    EXPECT_EQ(Stored("Acme").size(), 1001u);
    EXPECT_EQ(Stored("Acme").back()->Model, "M-1000");
}

TEST_F(ModuleGrid, PhotonDataAreShownReadOnlyAndEditsOfTheUserDataKept) {
    Tpv photon;
    Tpvmodule p = Module("Photon Maker", "P-1");
    p.PhotonIndex = 7;
    photon.Modules = {p};
    photon.RebuildMakers();
    // The second database is passed as a pointer to const and belongs to the test, which has to
    // keep it alive as long as the editor.
    G& g = Open({Module("Acme", "A-1")}, &photon);
    // The row is not left before the switch, so SwitchDatabase must finish the pending row and
    // store the user's grid; otherwise A-2 would be missing from the two modules counted below.
    Type(1, kRow + 1, "A-2");
    g.SwitchDatabase(1);
    EXPECT_EQ(g.Mode(), 1);
    EXPECT_EQ(Cell(1, kRow), "P-1");
    EXPECT_EQ(g.RowState(kRow).PhotonIndex, "7");
    ASSERT_EQ(Stored("Acme").size(), 2u);
    // The text reaches the table, as the test writes the cell directly, but storing does nothing
    // in this mode: neither the user's modules nor the second database take it over.
    Type(1, kRow, "changed");
    g.StoreGridToDatabase(); // nothing in this mode
    EXPECT_TRUE(Stored("changed").empty());
    EXPECT_EQ(photon.Modules[0].Model, "P-1");
    g.SwitchDatabase(0);
    // The user's grid is filled again from the working database, so the module typed before the
    // switch is back in its row.
    EXPECT_EQ(Cell(1, kRow + 1), "A-2");
    EXPECT_TRUE(g.SaveDatabase(folders_)); // written in both modes
}

} // namespace

}  // namespace equipment_modulegrid_test_file
