// The inverter database editor's rules over a plain table of cells.
#include "equipment/invertergrid.h"
#include "equipment/tests/cellstore.h"
#include "equipment/tests/equipmentfolders.h"

#include "core/numformat.h"
#include "core/tests/recordingsink.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/locale.h"
#include "platform/tests/noreadaccess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace equipment_invertergrid_test_file {

namespace {

using G = TInverterGridEditor;
// The first row of inverters. Row 0 holds the titles and row 1 the units, so grid row r is
// labelled r - 1.
constexpr int kRow = 2;

// Opens in binary mode so that line ends are compared as they are in the file. A file that cannot
// be opened gives an empty text.
std::string WholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds a valid record with known values. What is not set here stays at -1 and shows in the grid
// as "---"; the tests rely on that for columns such as 4 and 17.
Tinv Inverter(const std::string& maker, const std::string& model) {
    Tinv v(0.945, -1.0);
    v.Maker = maker;
    v.Model = model;
    v.Price = 250000;
    v.NominalAcPower = 5.5;
    v.NominalDcVoltage = 320;
    v.NominalAcVoltage = 202;
    v.Efficiency = 0.955;
    v.Width = 500;
    v.Frequency = "50/60";
    v.StagePower[0] = 0.5;
    v.StageEfficiency[0] = 0.9;
    v.InputType = 1;
    v.StartCurrent = 0.25;
    v.Validate();
    return v;
}

// Holds the cell store, the editor working on it and the sink for its messages. Tests type by
// writing to the store directly and then tell the editor where the cursor goes. cells_ is declared
// before editor_ and is therefore destroyed after it.
class InverterGrid : public EquipmentFiles {
protected:
    // The thousand separator is fixed, as the expected texts contain commas and must not depend on
    // the machine's settings. With 1001 rows the last one has index 1000. The destructor takes the
    // separator back.
    InverterGrid() : cells_(G::kColCount, 1001, 1, 2) {
        SetThousandSeparatorChar(',');
        Translation::ResetTransString();
    }
    ~InverterGrid() override { ResetThousandSeparatorChar(); }

    // Goes through SaveFile, so the editor later reads a table in the form the database writes. A
    // failed ASSERT_TRUE leaves only this function, not the test that called it.
    void Write(const std::vector<Tinv>& records, bool program = false) const {
        Tinv_DataBase table;
        table.Inverters = records;
        ASSERT_TRUE(
            table.SaveFile((program ? folders_.Program : folders_.User) + "/inverters.inv"));
    }
    // Writes the records as the user's table and opens the editor on it. The decimals are those of
    // the currency and decide how prices are shown and cut.
    G& Open(const std::vector<Tinv>& records, int decimals = 0) {
        Write(records);
        return OpenWritten(decimals);
    }
    // Loads the files, prepares the grid and shows table 0, in this order. Each call replaces the
    // editor, so references returned by an earlier call and pointers taken from Active end here.
    G& OpenWritten(int decimals = 0, bool photon = false) {
        editor_ = std::make_unique<G>(cells_, TCurrency("円", decimals));
        editor_->Load(photon, folders_);
        editor_->SetupGrid();
        editor_->SwitchTable(0);
        return *editor_;
    }
    // Imitates one edit. LeaveCell takes the cell the cursor moves to: the first call enters the
    // cell, the second leaves it after the text is set. The second target lies in the same row but
    // in another column, so the cell is checked without the row being left.
    void Type(int col, int row, const std::string& text) {
        editor_->LeaveCell(col, row);
        cells_.SetCell(col, row, text);
        editor_->LeaveCell(col == 1 ? 2 : 1, row);
    }
    std::string Cell(int col, int row = kRow) const { return cells_.Cell(col, row); }
    // Looks in the standard table, whichever table the grid shows, and passes over records marked
    // as deleted. The pointers lead into the editor's own list, so they must be fetched again
    // after a commit.
    std::vector<const Tinv*> Active(const std::string& maker) const {
        std::vector<const Tinv*> found;
        for (const Tinv& v : editor_->Standard().Inverters) {
            if (v.Active && v.Maker == maker) {
                found.push_back(&v);
            }
        }
        return found;
    }

    TCellStore cells_;
    std::unique_ptr<G> editor_;
    TRecordingSink sink_;
};

TEST_F(InverterGrid, ShowsTheMakersRowsInTheColumnsOfTheGrid) {
    G& g = Open({Inverter("Zeta", "Z-1"), Inverter("Acme", "A-55")}, 2);
    // The file has Zeta first; the list is sorted by name and its first entry is the one shown.
    EXPECT_EQ(g.Makers().Items(), (std::vector<std::string>{"Acme", "Zeta"}));
    EXPECT_EQ(g.CurrentMaker(), "Acme");
    EXPECT_EQ(Cell(1, 0), "Model");
    // Grid column 7 shows file column 39, so the titles must follow the same column mapping as the
    // values.
    EXPECT_EQ(Cell(7, 0), Tinv_DataBase::Titles()[39]);
    EXPECT_EQ(Cell(10, 0), "入力方式");
    EXPECT_EQ(Cell(2, 1), "[円]");
    EXPECT_EQ(Cell(0, 1000), "999");
    struct Shown {
        int col;
        const char* text;
    };
    // The decimals depend on the column: the price follows the currency's two, voltages and powers
    // have two, efficiencies and the starting current three, the width none. A value of -1 appears
    // as "---".
    for (const Shown& s :
         {Shown{1, "A-55"}, Shown{2, "250000.00"}, Shown{3, "320.00"}, Shown{4, "---"},
          Shown{6, "5.50"}, Shown{10, "マルチストリング方式"}, Shown{11, "202.00"},
          Shown{14, "50/60"}, Shown{15, "0.955"}, Shown{16, "500"}, Shown{17, "---"},
          Shown{19, "0.50"}, Shown{20, "0.900"}, Shown{21, "---"}, Shown{37, "---"},
          Shown{40, "0.250"}, Shown{42, "---"}}) {
        EXPECT_EQ(Cell(s.col), s.text) << s.col;
    }
    // A row without an inverter stays empty; "---" appears only for unset values of a row in use.
    EXPECT_EQ(Cell(1, kRow + 1), "");
}

TEST_F(InverterGrid, LeavingACellChecksIt) {
    struct Case {
        int col;
        const char* typed;
        const char* left;
    };
    // With a currency without decimals a price is cut, not rounded: 12.75 leaves 12 and 12345.6
    // leaves 12,345. A text that is no number brings back the text the cell had on entry, and an
    // empty one becomes "---". Column 3 refuses the separator that the price accepts, so 1,000
    // there returns to 320.00.
    const Case cases[] = {
        {2, "12.75", "12"},    {2, "12345.6", "12,345"}, {2, "1,234,567", "1,234,567"},
        {2, "abc", "250,000"}, {2, "", "---"},           {2, "---", "---"},
        {3, "310.5", "310.5"}, {3, "x", "320.00"},       {3, "1,000", "320.00"},
        {1, "", "---"},        {14, "", "---"},          {14, "60Hz", "60Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.col));
        Open({Inverter("Acme", "A-55")});
        // Gives the price cell a text with a separator and walks through it once, so that the
        // rejected "abc" has exactly "250,000" to return to.
        cells_.SetCell(2, kRow, "250,000");
        editor_->LeaveCell(2, kRow);
        editor_->LeaveCell(1, kRow);
        Type(c.col, kRow, c.typed);
        EXPECT_EQ(Cell(c.col), c.left);
    }
    G& g = Open({Inverter("Acme", "A-55")});
    Type(2, kRow, "12345.6");
    g.CommitGrid("Acme");
    ASSERT_EQ(Active("Acme").size(), 1u);
    // The cell shows 12,345; the commit must read past the separator and store the number as cut,
    // not the 12345.6 typed.
    EXPECT_EQ(Active("Acme")[0]->Price, 12345);
}

TEST_F(InverterGrid, OkWithoutAnEditLeavesTheTableByteForByte) {
    // The shipped list as the user's table, its values to three decimals and
    // more (ABB 5.169 and 10.136 kW), every maker shown once.
    const std::string user = folders_.User + "/inverters.inv";
    std::filesystem::copy_file(std::string(VSM_SHARED_DATA_DIR) + "/inverters.inv", user,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string before = WholeFile(user);
    G& g = OpenWritten();
    ASSERT_GT(g.Makers().Items().size(), 3u);
    // Showing every maker sends each row through its grid text, which has fewer digits than the
    // file for some values. A record rebuilt from that text would lose them.
    for (int i = 0; i < static_cast<int>(g.Makers().Items().size()); ++i) {
        g.SelectMaker(i);
        g.LeaveCell(3, kRow + 1); // walked over, nothing typed
    }
    g.SelectMaker(0);
    ASSERT_TRUE(g.CommitAndSave(folders_));
    // Compared with == inside EXPECT_TRUE, so a failure prints the short message and not two whole
    // tables.
    EXPECT_TRUE(WholeFile(user) == before) << "the table was written anew";
    EXPECT_TRUE(sink_.Shown().empty());

    // One value typed: that value changes, every other keeps its digits.
    G& edited = OpenWritten();
    const std::string maker = edited.CurrentMaker();
    const std::vector<const Tinv*> was = Active(maker);
    ASSERT_FALSE(was.empty());
    // Copied before the edit: the pointers in was lead into the editor's list, whose records the
    // commit may change.
    const Tinv first = *was[0];
    Type(3, kRow, "333");
    ASSERT_TRUE(edited.CommitAndSave(folders_));
    const std::vector<const Tinv*> now = Active(maker);
    ASSERT_EQ(now.size(), was.size());
    EXPECT_EQ(now[0]->Model, first.Model);
    // Column 1 is the model, checked above. Column 3 was typed and text columns have no number
    // field, so these two kinds are skipped.
    for (int c = 2; c < G::kColCount; ++c) {
        if (c == 3 || G::IsTextColumn(c)) {
            continue;
        }
        Tinv a = *now[0];
        Tinv b = first;
        // The loop runs over grid columns, while NumberField counts in file columns.
        const int f = Tinv_DataBase::GetFieldColumn(c);
        EXPECT_EQ(*Tinv_DataBase::NumberField(a, f), *Tinv_DataBase::NumberField(b, f)) << c;
    }
}

// A user's table as another editor left it (CR LF line ends, a number as a
// spreadsheet writes it, the titles of the other edition): OK without an
// edit leaves it as it stands in either edition. Each OK wrote it anew in
// this edition's form: LF, three decimals, the titles in this edition's
// language (the English edition's for the shipped table's Japanese ones).
TEST_F(InverterGrid, OkWithoutAnEditLeavesATableOfEitherEditionAsItStands) {
    std::string shipped = WholeFile(std::string(VSM_SHARED_DATA_DIR) + "/inverters.inv");
    // Start of the first record, right after the title line.
    const std::size_t second = shipped.find('\n') + 1;
    // Two commas further begins field 2, the price. This holds as long as the maker and model of
    // that row contain no comma, and the assertion below stops the test if the position is not a
    // price.
    const std::size_t comma = shipped.find(",", shipped.find(",", second) + 1) + 1;
    const std::size_t price = shipped.find(",", comma);
    ASSERT_EQ(shipped.substr(price - 4, 4), ".000") << "the first row's price";
    shipped.erase(price - 4, 4); // as a spreadsheet writes a whole number
    std::string crlf;
    for (const char c : shipped) {
        // Only the line ends change, so both variants hold the same records and each must come
        // back with its own bytes.
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    // The active locale is global, so it is kept here and set again at the end for the tests that
    // follow.
    const std::string locale = Platform::ActiveLocale();
    const std::filesystem::path program = folders_.Program;
    for (const char* edition : {"JPN", "ENU"}) {
        SCOPED_TRACE(edition);
        const bool japanese = std::string(edition) == "JPN";
        std::filesystem::create_directories(program / "Lang");
        const char* language = japanese ? "japanese.ini" : "default.ini";
        std::filesystem::copy_file(std::string(VSM_SHARED_DATA_DIR) + "/Lang/" + language,
                                   program / "Lang" / language,
                                   std::filesystem::copy_options::overwrite_existing);
        // The temporary stream closes at the end of the statement, so the setting is on disk
        // before the texts are loaded from this folder.
        std::ofstream(program / "setting.ini") << "[Localization]\nLocale=" << edition << "\n";
        Platform::SetActiveLocale(edition);
        Translation::ResetTransString(
            std::make_unique<Translation::TTransString>(program.string()));
        for (const std::string& bytes : {shipped, crlf}) {
            const std::string user = folders_.User + "/inverters.inv";
            // Binary mode keeps the CR LF as given, and the stream is closed again before the
            // editor reads the table.
            std::ofstream(user, std::ios::binary | std::ios::trunc) << bytes;
            G& g = OpenWritten();
            ASSERT_GT(g.Makers().Items().size(), 3u);
            for (int i = 0; i < static_cast<int>(g.Makers().Items().size()); ++i) {
                g.SelectMaker(i);
                g.LeaveCell(3, kRow + 1); // walked over, nothing typed
            }
            g.SelectMaker(0);
            ASSERT_TRUE(g.CommitAndSave(folders_));
            EXPECT_TRUE(WholeFile(user) == bytes) << "the table was written anew";
            EXPECT_TRUE(sink_.Shown().empty());
        }
    }
    // Drops the texts of the last edition tried, which would otherwise stay in use after this
    // test.
    Translation::ResetTransString();
    Platform::SetActiveLocale(locale);
}

// A value typed in one maker's row leaves every other line of the shipped
// table as it was and where it was: the edited maker's lines were moved to
// the end of the table.
TEST_F(InverterGrid, AnEditLeavesEveryOtherLineInItsPlace) {
    const std::string user = folders_.User + "/inverters.inv";
    std::filesystem::copy_file(std::string(VSM_SHARED_DATA_DIR) + "/inverters.inv", user,
                               std::filesystem::copy_options::overwrite_existing);
    // Splits at line feeds and keeps the rest of each line as it is. A last line without a line
    // feed is taken up to the end of the text, and no empty line is added after a final one.
    const auto lines = [](const std::string& bytes) {
        std::vector<std::string> out;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = bytes.find('\n', at);
            out.push_back(bytes.substr(at, end - at));
            at = end == std::string::npos ? bytes.size() : end + 1;
        }
        return out;
    };
    const std::vector<std::string> before = lines(WholeFile(user));
    G& g = OpenWritten();
    ASSERT_GT(g.Makers().Items().size(), 3u);
    g.SelectMaker(1);
    const std::string maker = g.CurrentMaker();
    Type(3, kRow, "333");
    ASSERT_TRUE(g.CommitAndSave(folders_));
    const std::vector<std::string> after = lines(WholeFile(user));
    // Asserted before the loop, which uses one index for both lists.
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (after[i] != before[i]) {
            ++changed;
            // The changed line must still begin with the edited maker; a line that had moved would
            // bring another text to this place.
            EXPECT_EQ(after[i].rfind(maker + ",", 0), 0u) << "line " << i << " moved or changed";
        }
    }
    // One typed value may change one line: the maker's other inverters keep theirs too.
    EXPECT_EQ(changed, 1);
}

TEST_F(InverterGrid, ANewInverterWithoutAnEfficiencyIsSaidBeforeAnythingIsDropped) {
    G& g = Open({Inverter("Acme", "A-55"), Inverter("Zeta", "Z-1")});
    const std::string user = folders_.User + "/inverters.inv";
    const std::string before = WholeFile(user);
    cells_.SetCell(1, kRow + 1, "no-eff");
    // Written straight into the store without leaving the row, so the editor meets the unfinished
    // inverter only when it is asked to move on.
    cells_.SetCell(3, kRow + 1, "300");
    // Neither another maker nor OK takes the grid past it.
    g.SelectMaker(1);
    EXPECT_EQ(g.CurrentMaker(), "Acme");
    EXPECT_EQ(Cell(1, kRow + 1), "no-eff");
    EXPECT_FALSE(g.CommitAndSave(folders_));
    EXPECT_TRUE(WholeFile(user) == before);
    // One message for the refused change of maker and one for the refused OK. Both name the maker
    // and the model, so the user can find the row.
    ASSERT_EQ(sink_.Shown().size(), 2u);
    for (const auto& shown : sink_.Shown()) {
        EXPECT_NE(shown.text.find("Acme no-eff"), std::string::npos) << shown.text;
        EXPECT_EQ(shown.type, Message::mtError);
    }
    // Finished, it is kept.
    Type(15, kRow + 1, "0.95");
    EXPECT_TRUE(g.CommitAndSave(folders_));
    EXPECT_EQ(Active("Acme").size(), 2u);
}

TEST_F(InverterGrid, EditingWithoutAMakerIsRefused) {
    // A table without records gives an empty list of makers, so there is nobody a typed inverter
    // could belong to.
    G& g = Open({});
    EXPECT_FALSE(g.GridEnabled());
    g.LeaveCell(3, kRow);
    cells_.SetCell(3, kRow, "5");
    g.LeaveCell(4, kRow);
    // The typed 5 is taken back on leaving the cell, and the message is shown once.
    EXPECT_EQ(Cell(3), "");
    ASSERT_EQ(sink_.Shown().size(), 1u);
    EXPECT_EQ(sink_.Shown()[0].text, "メーカーが選択されていません。");
    EXPECT_EQ(sink_.Shown()[0].type, Message::mtInformation);
}

TEST_F(InverterGrid, LeavingARowTidiesIt) {
    G& g = Open({Inverter("Acme", "A-55")});
    // Enters the empty row below the inverter, so that the later move to another row counts as
    // leaving this one.
    g.LeaveCell(1, kRow + 1);
    const std::pair<int, const char*> typed[] = {{1, "N-1"},   {2, "1,000.456"}, {3, "abc"},
                                                 {5, "1,200"}, {15, ".97"},      {16, "450.6"},
                                                 {40, "2"},    {14, ""}};
    for (const auto& [col, text] : typed) {
        cells_.SetCell(col, kRow + 1, text);
    }
    // The move to the next row tidies the one left as a whole, although its cells were never left
    // one by one.
    g.LeaveCell(1, kRow + 2);
    // Numbers get the form of their column: .97 becomes 0.970, 2 becomes 2.000, and the width
    // 450.6 is rounded to 451. Here 1,200 is read as 1200.00, whereas leaving a single cell of
    // column 3 refused a separator. Unreadable and empty cells become "---", and the price keeps
    // its text.
    const std::pair<int, const char*> tidied[] = {
        {1, "N-1"},  {2, "1,000.456"}, {3, "---"},  {4, "---"},    {5, "1200.00"}, {10, "---"},
        {14, "---"}, {15, "0.970"},    {16, "451"}, {40, "2.000"}, {42, "---"}};
    for (const auto& [col, text] : tidied) {
        EXPECT_EQ(Cell(col, kRow + 1), text) << col;
    }
    // A row without a model is no inverter: on leaving it the 7 is cleared, not turned into "---".
    cells_.SetCell(1, kRow + 2, "");
    cells_.SetCell(3, kRow + 2, "7");
    g.LeaveCell(1, kRow + 3);
    EXPECT_EQ(Cell(3, kRow + 2), "");
}

TEST_F(InverterGrid, CommitBuildsTheMakersRecords) {
    G& g = Open({Inverter("Acme", "A-55"), Inverter("Zeta", "Z-1")});
    // Only a price and an efficiency: every other value is unset.
    cells_.SetCell(1, kRow + 1, "P-only");
    cells_.SetCell(2, kRow + 1, "98000");
    cells_.SetCell(15, kRow + 1, "0.96");
    // A model without an efficiency is dropped.
    cells_.SetCell(1, kRow + 2, "no-eff");
    cells_.SetCell(3, kRow + 2, "300");
    // Takes the cells as they stand, without any cell being left first. Unlike CommitAndSave,
    // which refuses an unfinished row, this call drops it without stopping.
    g.CommitGrid("Acme");
    const auto acme = Active("Acme");
    ASSERT_EQ(acme.size(), 2u);
    EXPECT_EQ(acme[0]->Model, "A-55");
    // The grid shows the input type as a text; the commit must turn it back into 1. For the row
    // below, whose cell is empty, the type is 0.
    EXPECT_EQ(acme[0]->InputType, 1);
    EXPECT_EQ(acme[0]->Frequency, "50/60");
    EXPECT_EQ(acme[0]->StartCurrent, 0.25);
    const Tinv& p = *acme[1];
    EXPECT_EQ(p.Model, "P-only");
    EXPECT_EQ(p.Price, 98000);
    EXPECT_EQ(p.Efficiency, 0.96);
    EXPECT_EQ(p.InputType, 0);
    EXPECT_EQ(p.Frequency, "---");
    // Runs over file columns 3 to 41. The price in column 2 and the efficiency in column 11 were
    // typed and column 10 is the frequency text, so they are left out.
    for (int f = 3; f < Tinv_DataBase::kColumnCount - 1; ++f) {
        if (f == 10 || f == 11) {
            continue;
        }
        Tinv copy = p;
        EXPECT_EQ(*Tinv_DataBase::NumberField(copy, f), -1.0) << f;
    }
    // The dropped row stays in the grid, with its missing efficiency shown as unset.
    EXPECT_EQ(Cell(15, kRow + 2), "---");
    EXPECT_EQ(Active("Zeta").size(), 1u);
}

TEST_F(InverterGrid, SwitchingToTheOutsideTableCommitsFirstAndBackChangesNothing) {
    Install("inverters.invp", true); // holds a maker Acme as the user's table does
    Write({Inverter("Acme, Inc.", "A-55")});
    G& g = OpenWritten(0, true);
    Type(1, kRow + 1, "A-typed");
    Type(15, kRow + 1, "0.9");
    // The switch must commit the typed row to the standard table before the cells are filled from
    // the other one.
    g.SwitchTable(1);
    EXPECT_EQ(g.ShownTable(), 1);
    ASSERT_EQ(Active("Acme, Inc.").size(), 2u);
    EXPECT_EQ(g.Makers().Items(), (std::vector<std::string>{"Acme, Inc.", "Photon PCS"}));
    EXPECT_NE(Cell(1, kRow), "A-55");
    // The outside maker has a single inverter, so the typed row must be gone from the cells.
    EXPECT_EQ(Cell(1, kRow + 1), "");
    // Both tables have a maker of this name. If the way back committed the cells as well, the
    // outside inverter would end up among the user's records; the count of two below rules that
    // out.
    g.SwitchTable(0);
    EXPECT_EQ(g.CurrentMaker(), "Acme, Inc.");
    EXPECT_EQ(Cell(1, kRow), "A-55");
    EXPECT_EQ(Cell(1, kRow + 1), "A-typed");
    const auto acme = Active("Acme, Inc.");
    ASSERT_EQ(acme.size(), 2u);
    EXPECT_EQ(acme[0]->Model, "A-55");
    EXPECT_EQ(acme[1]->Model, "A-typed");
}

TEST_F(InverterGrid, OkWritesTheSettingsFoldersTable) {
    // Only the program folder has a table here, so the editor starts from that one.
    Write({Inverter("Acme", "A-55")}, true);
    G& g = OpenWritten();
    ASSERT_EQ(Cell(1, kRow), "A-55");
    // Nothing was edited, but the user has no table yet, so OK still writes one to the settings
    // folder.
    ASSERT_TRUE(g.CommitAndSave(folders_));
    Tinv_DataBase read;
    ASSERT_TRUE(read.LoadFile(folders_.User + "/inverters.inv"));
    ASSERT_EQ(read.Inverters.size(), 1u);
    EXPECT_EQ(read.Inverters[0].Model, "A-55");
    EXPECT_EQ(read.Inverters[0].Price, 250000);
}

// A line of the user's table that does not validate is not among the records
// and would be lost when OK writes the table anew: the table is kept beside
// itself first, once, and the message names the copy. Reading it says
// nothing (the economy reads it at every extraction); the program folder's
// table is never written over and gets no copy.
TEST_F(InverterGrid, OkKeepsADamagedUserTableBesideItselfBeforeWritingIt) {
    const std::string user = folders_.User + "/inverters.inv";
    Write({Inverter("Acme", "A-55")});
    // The added line has an empty model. Its CR LF differs from the rest of the table, so a copy
    // made from the bytes can be told from one written anew.
    const std::string bytes = Bytes(user) + "Acme,,250000,320\r\n";
    Put(user, bytes);
    Tinv_DataBase economy;
    economy.Load(folders_);
    EXPECT_EQ(economy.Inverters.size(), 1u);
    G& g = OpenWritten();
    // Opening the editor neither reports the dropped line nor makes the copy; both wait for OK.
    EXPECT_TRUE(sink_.Shown().empty());
    EXPECT_FALSE(std::filesystem::exists(user + ".damaged"));

    ASSERT_TRUE(g.CommitAndSave(folders_));
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    ASSERT_EQ(sink_.Shown().size(), 1u);
    EXPECT_EQ(sink_.Shown()[0].text,
              Localisation::FormatText(texts.DamagedKept, user, user + ".damaged"));
    // The copy has the table as it was before the write, including the line that was dropped.
    EXPECT_EQ(Bytes(user + ".damaged"), bytes);
    Tinv_DataBase read;
    ASSERT_TRUE(read.LoadFile(user));
    ASSERT_EQ(read.Inverters.size(), 1u);
    EXPECT_EQ(read.Inverters[0].Model, "A-55");
    // The table written holds only valid records, so it counts no dropped line and the next OK has
    // nothing to keep.
    EXPECT_EQ(read.DroppedLines, 0);
    ASSERT_TRUE(g.CommitAndSave(folders_)); // said once
    EXPECT_EQ(sink_.Shown().size(), 1u);

    // With the user's table and its copy gone, the editor falls back to the program's table, which
    // now has the same bad line.
    std::filesystem::remove(user);
    std::filesystem::remove(user + ".damaged");
    const std::string program = folders_.Program + "/inverters.inv";
    Put(program, bytes);
    G& shipped = OpenWritten();
    ASSERT_TRUE(shipped.CommitAndSave(folders_));
    // Still the one message from before: saving from the program's table adds none.
    EXPECT_EQ(sink_.Shown().size(), 1u);
    EXPECT_EQ(Bytes(program), bytes);
    EXPECT_FALSE(std::filesystem::exists(program + ".damaged"));
    EXPECT_FALSE(std::filesystem::exists(user + ".damaged"));
}

// The user's table not read whole is not written anew without its copy: a
// line that is no inverter counts as dropped, and so does a first line that
// holds an inverter (a table without its title line, whose first line reading
// passes over as the titles), so OK keeps the table beside itself first; one
// that cannot be read (no permission; the folder lets anyone replace it, so
// that a write would pass) is refused by name and stays.
TEST_F(InverterGrid, OkWritesNoUserTableThatWasNotReadWholeWithoutItsCopy) {
    const std::string user = folders_.User + "/inverters.inv";
    ASSERT_EQ(chmod(folders_.User.c_str(), 0777), 0);
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    enum class TFault { NoInverter, NoPermission, NoTitleLine };
    for (const TFault fault : {TFault::NoInverter, TFault::NoPermission, TFault::NoTitleLine}) {
        const bool locked = fault == TFault::NoPermission;
        SCOPED_TRACE(locked                        ? "no permission"
                     : fault == TFault::NoInverter ? "a line that is no inverter"
                                                   : "no title line");
        // Removes the copy of the round before, so that one found later was made in this round.
        std::filesystem::remove(user + ".damaged");
        // Two inverters, so that one record is still read when the title line is cut off and the
        // first inverter is passed over in its place.
        Write({Inverter("Acme", "A-55"), Inverter("Acme", "A-40")});
        std::string bytes = Bytes(user);
        if (fault == TFault::NoInverter) {
            bytes += "not an inverter\n";
        } else if (fault == TFault::NoTitleLine) {
            // Cuts up to and including the first line feed, which leaves the first inverter as the
            // first line.
            bytes.erase(0, bytes.find('\n') + 1);
            ASSERT_EQ(bytes.rfind("Acme,A-55,", 0), 0u) << bytes;
        }
        Put(user, bytes);
        // Mode 0200 lets the owner write but not read: the table cannot be loaded, yet a write to
        // it could succeed.
        ASSERT_EQ(chmod(user.c_str(), locked ? 0200 : 0644), 0);
        const std::size_t before = sink_.Shown().size();
        bool saved = false;
        {
            // Filled only in the locked round, and held just for opening and saving. It ends with
            // this block, so the checks below can read the files again.
            std::optional<TNoReadAccess> nobody;
            if (locked) {
                nobody.emplace();
            }
            G& g = OpenWritten();
            saved = g.CommitAndSave(folders_);
        }
        // Reading is allowed again before Bytes compares the table.
        chmod(user.c_str(), 0644);
        ASSERT_EQ(sink_.Shown().size(), before + 1);
        if (locked) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(sink_.Shown().back().text, Localisation::FormatText(texts.DamagedNotKept, user));
            // The refused save must leave the unread table as it was, as its records are not known
            // to the editor.
            EXPECT_EQ(Bytes(user), bytes);
        } else {
            EXPECT_TRUE(saved);
            EXPECT_EQ(sink_.Shown().back().text,
                      Localisation::FormatText(texts.DamagedKept, user, user + ".damaged"));
            EXPECT_EQ(Bytes(user + ".damaged"), bytes);
        }
    }
}

// A cell holds one line: a pasted text of several takes its first, so the
// table written keeps one record per inverter.
TEST_F(InverterGrid, APasteOfSeveralLinesTakesTheFirstAndTheTableReadsBack) {
    G& g = Open({Inverter("Acme", "A-55"), Inverter("Acme", "A-40")});
    // The first line ends with CR LF, CR and LF in turn, and the first text also has quotes and a
    // comma behind the break. Each must leave just "two".
    for (const char* text : {"two\r\nlines,\"and\"\n", "two\rlines", "two\n"}) {
        g.LeaveCell(1, kRow);
        g.PasteCell(text);
        g.LeaveCell(2, kRow);
        EXPECT_EQ(Cell(1, kRow), "two") << text;
    }
    // A character the code page lacks shows as the table keeps it.
    g.LeaveCell(1, kRow + 1);
    // The four bytes are one character, so it is replaced by one question mark, visible right
    // after the paste.
    g.PasteCell("A-40\xF0\x9F\x94\x8C");
    EXPECT_EQ(Cell(1, kRow + 1), "A-40?");
    g.LeaveCell(14, kRow + 1);
    g.PasteCell("50\r\n60");
    // Leaves the row as well, so the pasted frequency also passes the tidying of the row.
    g.LeaveCell(1, kRow + 3);
    EXPECT_EQ(Cell(14, kRow + 1), "50");
    ASSERT_TRUE(g.CommitAndSave(folders_));
    Tinv_DataBase read;
    ASSERT_TRUE(read.LoadFile(folders_.User + "/inverters.inv"));
    // A line break kept inside a model or frequency would have split a record over two lines of
    // the file.
    ASSERT_EQ(read.Inverters.size(), 2u);
    EXPECT_EQ(read.Inverters[0].Model, "two");
    EXPECT_EQ(read.Inverters[1].Model, "A-40?");
    EXPECT_EQ(read.Inverters[1].Frequency, "50");
}

TEST_F(InverterGrid, MakerCommands) {
    G& g = Open({Inverter("Acme", "A-55"), Inverter("Zeta", "Z-1")});
    cells_.SetCell(1, kRow + 1, "A-new");
    cells_.SetCell(15, kRow + 1, "0.9");
    g.BeginAddMaker(); // commits the rows first
    EXPECT_EQ(Active("Acme").size(), 2u);
    // Names are compared without regard to case, so ZETA counts as the existing Zeta. No maker is
    // added, and the existing one is shown.
    g.AddMaker("ZETA");
    EXPECT_EQ(sink_.Shown().back().text, "既に存在するメーカー名です。");
    EXPECT_EQ(g.CurrentMaker(), "Zeta");
    g.AddMaker("Bolt");
    // The new maker is sorted into the list and shown with an empty grid.
    EXPECT_EQ(g.Makers().Items(), (std::vector<std::string>{"Acme", "Bolt", "Zeta"}));
    EXPECT_EQ(g.CurrentMaker(), "Bolt");
    EXPECT_EQ(Cell(1), "");
    g.SelectMaker(0);
    g.RenameMaker("Zeta");
    EXPECT_EQ(sink_.Shown().back().text, "既に存在するメーカー名です。");
    g.RenameMaker("Omega");
    // The renamed maker moves to its sorted place, and its records, including the one just typed,
    // carry the new name.
    EXPECT_EQ(g.Makers().Items(), (std::vector<std::string>{"Bolt", "Omega", "Zeta"}));
    EXPECT_EQ(Active("Omega").size(), 2u);
    EXPECT_TRUE(Active("Acme").empty());

    // The answer is set beforehand, since DeleteMaker asks while it runs.
    sink_.Answer(Message::mrYes);
    ASSERT_TRUE(g.DeleteMaker());
    EXPECT_EQ(g.CurrentMaker(), "Zeta"); // the entry at the same place
    EXPECT_TRUE(Active("Omega").empty());
    ASSERT_TRUE(g.CommitAndSave(folders_));
    Tinv_DataBase read;
    ASSERT_TRUE(read.LoadFile(folders_.User + "/inverters.inv"));
    // Omega's inverters are deleted and Bolt never had one. A maker exists in the file only
    // through its records, so Zeta's alone is left.
    ASSERT_EQ(read.Inverters.size(), 1u);
    EXPECT_EQ(read.Inverters[0].Maker, "Zeta");
}

TEST_F(InverterGrid, DeletingTheOnlyMakerLeavesNothing) {
    G& g = Open({Inverter("Acme", "A-55")});
    sink_.Answer(Message::mrYes);
    ASSERT_TRUE(g.DeleteMaker());
    // With no maker left nothing is selected, the grid is closed to editing and its cells are
    // emptied.
    EXPECT_EQ(g.Makers().ItemIndex(), -1);
    EXPECT_FALSE(g.GridEnabled());
    EXPECT_EQ(Cell(1), "");
    // An empty table is still written, otherwise the deleted inverter would be back at the next
    // reading.
    ASSERT_TRUE(g.CommitAndSave(folders_));
    Tinv_DataBase read;
    ASSERT_TRUE(read.LoadFile(folders_.User + "/inverters.inv"));
    EXPECT_TRUE(read.Inverters.empty());
    // Without a maker there is nothing to ask about: the call fails with an error message.
    EXPECT_FALSE(g.DeleteMaker());
    EXPECT_EQ(sink_.Shown().back().type, Message::mtError);
}

TEST_F(InverterGrid, LineCommands) {
    G& g = Open({Inverter("Acme", "A-1"), Inverter("Acme", "A-2")});
    g.LeaveCell(1, 1000);
    cells_.SetCell(1, 1000, "LAST");
    g.LeaveCell(1, kRow);
    // Inserting pushes the rows down and the last one out of the grid. As that row is filled, the
    // editor asks first, and No leaves everything in place.
    sink_.Answer(Message::mrNo);
    EXPECT_FALSE(g.InsertLine());
    EXPECT_EQ(Cell(1, 1000), "LAST");
    sink_.Answer(Message::mrYes);
    EXPECT_TRUE(g.InsertLine());
    EXPECT_EQ(sink_.Shown().size(), 2u);
    EXPECT_EQ(Cell(1, kRow), "");
    // All cells of a row move together: A-1 goes from row 2 to 3, and A-2 from 3 to 4 with its
    // efficiency. LAST has left the grid.
    EXPECT_EQ(Cell(1, kRow + 1), "A-1");
    EXPECT_EQ(Cell(15, kRow + 2), "0.955");
    EXPECT_EQ(Cell(1, 1000), "");
    g.LeaveCell(1, kRow + 1);
    sink_.Answer(Message::mrYes);
    EXPECT_TRUE(g.DeleteLine());
    EXPECT_EQ(sink_.Shown().back().text, "2行目のデータを削除してよろしいですか？");
    EXPECT_EQ(Cell(1, kRow + 1), "A-2");
    // The cursor stays on its row, and the entry text follows the inverter that moved up into it.
    EXPECT_EQ(g.EntryText(), "A-2");
    g.CommitGrid("Acme");
    // A-1 was deleted and the inserted row is blank, so A-2 is the only record left.
    ASSERT_EQ(Active("Acme").size(), 1u);

    EXPECT_EQ(g.CutCell(), "A-2");
    EXPECT_EQ(Cell(1, kRow + 1), "");
    g.PasteCell("形" + std::string(250, 'y'));
    // The limit counts bytes of the code page: the first character takes 2, which leaves room for
    // 197 of the 250 letters.
    EXPECT_EQ(Cell(1, kRow + 1), "形" + std::string(197, 'y')); // 199 bytes in CP932
}

TEST_F(InverterGrid, AMakerBeyondTheUsualRowsKeepsEveryInverter) {
    std::vector<Tinv> records;
    // More inverters than the 999 numbered rows of the usual grid, so the grid has to grow.
    for (int i = 0; i < 1200; ++i) {
        records.push_back(Inverter("Acme", "I-" + std::to_string(i)));
    }
    G& g = Open(records);
    EXPECT_EQ(g.DataRows(), 1200);
    // The first inverter is in row 2, so number 1199 is in row 1201.
    EXPECT_EQ(Cell(1, 1201), "I-1199");
    g.CommitGrid("Acme");
    EXPECT_EQ(Active("Acme").size(), 1200u);
}

TEST_F(InverterGrid, KeyFilters) {
    struct Case {
        int col;
        std::string text;
        char key;
        bool passes;
    };
    // Column 16 takes digits only and 17 refuses a minus. The price takes a minus and a separator
    // but no exponent, which column 3 allows. At 19 characters another digit is refused, while
    // backspace, code 8, still passes. Text columns take letters.
    const Case cases[] = {{16, "", '5', true},
                          {16, "", '.', false},
                          {17, "", '-', false},
                          {2, "", '-', true},
                          {2, "", ',', true},
                          {2, "", 'e', false},
                          {2, std::string(19, '9'), '9', false},
                          {2, std::string(19, '9'), 8, true},
                          {3, "", 'e', true},
                          {1, "", 'x', true}};
    for (const Case& c : cases) {
        // FilterKey sets a refused key to 0 in place, so it works on a copy and the case keeps its
        // key for the failure message.
        char key = c.key;
        G::FilterKey(c.col, c.text, key);
        EXPECT_EQ(key != 0, c.passes) << c.col << " " << c.key;
    }
}

} // namespace

}  // namespace equipment_invertergrid_test_file
