/*
 * Checks the inverter table, Tinv_DataBase, on the way from its files to its records and back. The
 * tests put files into a program folder and a user folder, load them and compare the records with
 * known values; Load takes the user's table when there is one and the program's otherwise. Single
 * lines go through ParseLine and FormatLine without a file. A second, binary table is read by
 * LoadPhoton and joined with the text table through AppendMissing. An unset number is -1, and a
 * TRecordingSink catches the messages of failed reads and writes.
 */
#include "equipment/inverterdatabase.h"
#include "equipment/tests/equipmentfolders.h"

#include "core/tests/recordbytes.h"
#include "core/tests/recordingsink.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/textfile.h"
#include "platform/tests/textforms.h"

#include <gtest/gtest.h>

namespace equipment_inverterdatabase_test_file {

namespace {

using namespace RecordBytes;

// Adds nothing to its base: it only gives these tests a suite name, while folders_ is inherited.
class InverterTable : public EquipmentFiles {};

TEST_F(InverterTable, LoadsTheProgramFoldersTableWithoutTheUsers) {
    Install("inverters.inv", true);
    Tinv_DataBase table;
    table.Load(folders_);
    // The file's columns count from 0, so 43 titles end at index 42, the input type.
    ASSERT_EQ(table.ColumnTitles.size(), 43u);
    EXPECT_EQ(table.ColumnTitles[0], "Manufacturer");
    EXPECT_EQ(table.ColumnTitles[42], "入力方式");
    ASSERT_EQ(table.Inverters.size(), 2u); // the row of negative efficiency is dropped
    const Tinv& a = table.Inverters[0];
    // The name holds a comma and is quoted in the file. A reader that split inside the quotes
    // would shift every later column of this row.
    EXPECT_EQ(a.Maker, "Acme, Inc.");
    EXPECT_EQ(a.Model, "AP-55");
    EXPECT_EQ(a.Price, 150000.0);
    EXPECT_EQ(a.DcVoltageMax, 450.0);
    EXPECT_EQ(a.NominalAcVoltage, 202.0);
    EXPECT_EQ(a.AcVoltageMin, -1.0); // empty field: the default
    EXPECT_EQ(a.Frequency, "50Hz");
    EXPECT_EQ(a.Efficiency, 0.96);
    EXPECT_EQ(a.StagePower[1], 2.0);
    // Stage power and stage efficiency are separate fields: this stage has no power but keeps its
    // efficiency of 0.97 below.
    EXPECT_EQ(a.StagePower[2], -1.0);
    EXPECT_EQ(a.StageEfficiency[2], 0.97);
    EXPECT_EQ(a.MaxAcPower, 5.9);
    EXPECT_EQ(a.MaxDcCurrent, 28.0);
    EXPECT_EQ(a.MpptVoltageMax, 420.0);
    EXPECT_EQ(a.InputType, 1);
    const Tinv& c = table.Inverters[1];
    EXPECT_EQ(c.Maker, "Calm Power");
    EXPECT_EQ(c.Efficiency, 0.945); // empty efficiency
    EXPECT_EQ(c.NominalAcVoltage, -1.0);
    EXPECT_EQ(c.InputType, 0);
    EXPECT_EQ(c.Frequency, "---");
}

// The table as editors save it: lines ended by CR alone or CR LF, UTF-8 with
// its mark, are read whole.
TEST_F(InverterTable, EveryLineEndAnEditorWritesIsReadWhole) {
    const std::string program = Install("inverters.inv", true);
    // Serves as the reference: the rewritten tables must give the same records and the same number
    // of dropped lines.
    Tinv_DataBase shipped;
    ASSERT_TRUE(shipped.LoadFile(program));
    ASSERT_EQ(shipped.Inverters.size(), 2u);
    // These lines keep the bytes of the file. The unmarked variant writes them back as they are,
    // the marked one converts them to UTF-8 first.
    const std::vector<std::string> lines = Platform::TextFile::RawLines(
        Bytes(program), Platform::TextFile::FormOf(Bytes(program)));
    ASSERT_GT(lines.size(), 3u);
    for (const std::string end : {"\r", "\r\n", "\n"}) {
        for (const bool mark : {false, true}) {
            SCOPED_TRACE((end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF") +
                         std::string(mark ? ", UTF-8 with its mark" : ""));
            std::string bytes = mark ? "\xEF\xBB\xBF" : "";
            for (const std::string& line : lines) {
                bytes += (mark ? Platform::Codec::ToUtf8(line) : line) + end;
            }
            Put(Path("edited.inv"), bytes);
            Tinv_DataBase table;
            ASSERT_TRUE(table.LoadFile(Path("edited.inv")));
            ASSERT_EQ(table.Inverters.size(), 2u);
            // Compared with the shipped table's own count, which covers its dropped row. Another
            // number would mean that the line end changed what is taken for a line.
            EXPECT_EQ(table.DroppedLines, shipped.DroppedLines);
            EXPECT_EQ(table.Inverters[0].Maker, "Acme, Inc.");
            EXPECT_EQ(table.Inverters[0].InputType, 1);
            EXPECT_EQ(table.Inverters[1].Maker, "Calm Power");
            EXPECT_EQ(table.Inverters[1].Frequency, "---");
        }
    }
}

// The user's table in every form an editor saves it, UTF-16 included, drops
// no more lines than the shipped one: its lines are counted as the reader
// reads them, not as its bytes hold line-end bytes.
TEST_F(InverterTable, TheUsersTableInEveryFormDropsNoLineItHolds) {
    const std::string program = Install("inverters.inv", true);
    Tinv_DataBase shipped;
    ASSERT_TRUE(shipped.LoadFile(program));
    std::string text;
    // Read gives decoded lines, so the text joined here no longer depends on the file's encoding
    // and can be written out in each form.
    for (const std::string& line : Platform::TextFile::Read(Bytes(program)).Lines) {
        text += line + "\n";
    }
    for (const PlatformTest::TTextForm& form : PlatformTest::TextForms(text)) {
        SCOPED_TRACE(form.Name);
        // The program's table stays installed, so Load has both to choose from and must take this
        // one. Each form overwrites the one before.
        Put(folders_.User + "/inverters.inv", form.Bytes);
        Tinv_DataBase table;
        table.Load(folders_);
        ASSERT_EQ(table.Inverters.size(), 2u);
        EXPECT_EQ(table.DroppedLines, shipped.DroppedLines);
        EXPECT_EQ(table.Inverters[0].Maker, "Acme, Inc.");
        EXPECT_EQ(table.Inverters[1].Frequency, "---");
    }
}

TEST_F(InverterTable, SaveWritesTheUsersTableWhichIsReadFromThenOn) {
    Install("inverters.inv", true);
    Tinv_DataBase table;
    table.Load(folders_);
    // Has more than three decimals on purpose: the file keeps three, so 1234.5678 is written as
    // 1234.568 and comes back as that.
    table.Inverters[1].Price = 1234.5678;
    table.Inverters[1].Model = "CP \"3\"";
    Tinv deleted = table.Inverters[0];
    deleted.Maker = "Deleted";
    // An inactive record stays in the list in memory, but Save must leave it out of the file.
    deleted.Active = false;
    table.Inverters.push_back(deleted);
    ASSERT_TRUE(table.Save(folders_));
    const std::string bytes = Bytes(folders_.User + "/inverters.inv");
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_EQ(bytes.find("Deleted"), std::string::npos);
    // The first line holds the titles, so the records begin after the first line feed.
    const std::string secondLine = bytes.substr(bytes.find('\n') + 1);
    // rfind with position 0 tests only the start of the text, so a result of 0 means the line
    // begins this way. Numbers carry three decimals, an unset one is written as -1.000, and only
    // the text with a comma is quoted.
    EXPECT_EQ(secondLine.rfind("\"Acme, Inc.\",AP-55,150000.000,320.000,50.000,450.000,5.500,"
                               "202.000,-1.000,-1.000,50Hz,0.960,",
                               0),
              0u);
    // The input type is the last field of a line: m for 1 here, s for 0 below.
    EXPECT_NE(bytes.find(",m\n"), std::string::npos);
    EXPECT_NE(bytes.find("Calm Power,\"CP \"\"3\"\"\",1234.568,"), std::string::npos);
    EXPECT_NE(bytes.find(",s\n"), std::string::npos);

    Tinv_DataBase back;
    back.Load(folders_);
    ASSERT_EQ(back.Inverters.size(), 2u);
    EXPECT_EQ(back.Inverters[0].Maker, "Acme, Inc.");
    EXPECT_EQ(back.Inverters[1].Model, "CP \"3\"");
    EXPECT_EQ(back.Inverters[1].Price, 1234.568);
    EXPECT_EQ(back.Inverters[0].StageEfficiency, table.Inverters[0].StageEfficiency);
    EXPECT_EQ(back.Inverters[0].InputType, 1);
}

// Texts of every kind a name may hold come back as they were written: the
// table quotes with double quotes only, so an apostrophe is a letter.
TEST_F(InverterTable, TextFieldsRoundTripWhateverTheyHold) {
    // The last text is given with its length of 6, as the zero byte inside would otherwise end it
    // after "nul".
    for (const std::string& text : std::vector<std::string>{
             "O'Neil 5.5", "5' cable", "'quoted'", "it''s", "a \"b\", c", "x\"\", y",
             " lead, trail ", "tab\there", "形式'A'", std::string("nul\0in", 6)}) {
        Tinv v(0.95, -1.0);
        // The letter in front keeps the maker from starting with a quote or a space; the model and
        // the frequency cover those starts.
        v.Maker = "M" + text;
        v.Model = text;
        v.Frequency = text;
        v.NominalAcPower = 5.5;
        v.InputType = 1;
        const Tinv back = Tinv_DataBase::ParseLine(Tinv_DataBase::FormatLine(v));
        EXPECT_EQ(back.Maker, v.Maker) << text;
        EXPECT_EQ(back.Model, text) << text;
        EXPECT_EQ(back.Frequency, text) << text;
        // Column 6 lies behind the maker and the model, and the input type behind all three texts,
        // so a text split in the wrong place would move these values.
        EXPECT_EQ(back.NominalAcPower, 5.5) << text;
        EXPECT_EQ(back.InputType, 1) << text;
    }
}

TEST_F(InverterTable, LinesOfAnyLength) {
    // Fields 2 to 5 are empty and 7.5 is field 6, the nominal AC power. The fields the line does
    // not reach take their defaults, such as 0.945 for the efficiency.
    Tinv few = Tinv_DataBase::ParseLine("M,X,,,,,7.5");
    EXPECT_EQ(few.NominalAcPower, 7.5);
    EXPECT_EQ(few.Efficiency, 0.945);
    // Fields after the last known column are passed over and do not disturb those before them.
    std::string many = Tinv_DataBase::FormatLine(few) + ",extra,fields";
    Tinv more = Tinv_DataBase::ParseLine(many);
    EXPECT_EQ(more.NominalAcPower, 7.5);
    for (const char* type : {"s", "n", "x", "multi", "m"}) {
        std::string line = "M,X";
        // Forty commas stand for the empty fields 2 to 41, so the type appended next lands in
        // field 42.
        for (int i = 2; i < 42; ++i) {
            line += ",";
        }
        line += std::string(",") + type;
        // The first letter decides: "m" and "multi" give 1, the other texts give 0.
        EXPECT_EQ(Tinv_DataBase::ParseLine(line).InputType, type[0] == 'm' ? 1 : 0) << type;
    }
    // Junk survives: rows that do not validate are dropped.
    Put(Path("junk.inv"),
        std::string("\xff\xfe\0,,\n\n,,,\n\"unclosed,x\n", 22) + std::string(5000, ','));
    Tinv_DataBase table;
    // A file that can be read counts as loaded even if no row of it is kept; a missing one gives
    // false.
    EXPECT_TRUE(table.LoadFile(Path("junk.inv")));
    EXPECT_TRUE(table.Inverters.empty());
    EXPECT_FALSE(table.LoadFile(Path("missing.inv")));
}

TEST_F(InverterTable, FindSkipsDeletedRecords) {
    Tinv_DataBase table;
    Tinv first;
    first.Maker = "M";
    first.Model = "X";
    first.Price = 1.0;
    // The inactive record comes first and has the same maker and model, so a search that ignored
    // the mark would return the price 1.0.
    first.Active = false;
    Tinv later = first;
    later.Price = 2.0;
    later.Active = true;
    table.Inverters = {first, later};
    Tinv probe;
    probe.Maker = "M";
    probe.Model = "X";
    // Find looks up by the probe's maker and model and fills the rest of the probe from the record
    // found.
    ASSERT_TRUE(table.Find(probe));
    EXPECT_EQ(probe.Price, 2.0);
    Tinv missing;
    // Differs from the stored maker only in case, which is enough for no match. The probe then
    // keeps its default price.
    missing.Maker = "m";
    missing.Model = "X";
    EXPECT_FALSE(table.Find(missing));
    EXPECT_EQ(missing.Price, -1.0);
}

TEST_F(InverterTable, PhotonTableAndTheMergedTable) {
    Install("inverters.invp", true);
    Install("inverters.inv", true);
    Tinv_DataBase merged;
    ASSERT_TRUE(merged.LoadPhoton(folders_));
    ASSERT_EQ(merged.Inverters.size(), 2u);
    const Tinv& p = merged.Inverters[0];
    EXPECT_EQ(p.Maker, "Photon PCS");
    EXPECT_EQ(p.Frequency, "50/60Hz");
    EXPECT_EQ(p.StagePower[1], 2.0);
    EXPECT_EQ(p.StageEfficiency[2], 0.96);
    EXPECT_EQ(p.InputType, 1);
    EXPECT_EQ(p.OutputLimit, 4.4); // derived from the ratings read
    EXPECT_EQ(merged.Inverters[1].OutputLimit, 5.5);
    Tinv_DataBase user;
    user.Load(folders_);
    // Adds only what is not there yet: two Photon records and two of the text table share the Acme
    // one, which leaves 2 + 2 - 1 = 3.
    merged.AppendMissing(user);
    ASSERT_EQ(merged.Inverters.size(), 3u);
    EXPECT_EQ(merged.Inverters[1].Efficiency, 0.96); // the Photon record of Acme wins
    // The Photon record is not completed from the other table either: that table's price of 150000
    // is not carried over.
    EXPECT_EQ(merged.Inverters[1].Price, -1.0);
    EXPECT_EQ(merged.Inverters[2].Maker, "Calm Power");
}

TEST_F(InverterTable, DamagedPhotonTableAddsNothing) {
    const std::string good = Bytes(Fixture("inverters.invp"));
    // Cuts one well-formed record out of the good file, so that the fault of the first three cases
    // lies in the count or in what follows the record.
    const std::string record = good.substr(12 + 12, 1044);
    auto file = [](int32_t count, const std::string& records) {
        return Section(0, Le32(0)) + Section(2, Le32(count) + records) + EndSection();
    };
    const std::string cases[] = {
        file(1000, record),                          // more records than the section holds
        file(-1, record),                            // a negative count
        file(2, record + Le32(3) + Le32(900) + "x"), // a record running past its section
        good.substr(0, good.size() - 20),            // cut off
        Section(0, "") + EndSection(),               // a header without its value
    };
    for (const std::string& bytes : cases) {
        Put(folders_.Program + "/inverters.invp", bytes);
        Tinv_DataBase table;
        // A record that is already there must survive a failed read. The third case has a readable
        // first record, which must not be added either.
        table.Inverters.resize(1);
        table.Inverters[0].Maker = "Kept";
        // Made anew for each case, so exactly one message per failed load can be asserted.
        TRecordingSink sink;
        EXPECT_FALSE(table.LoadPhoton(folders_));
        ASSERT_EQ(table.Inverters.size(), 1u);
        EXPECT_EQ(table.Inverters[0].Maker, "Kept");
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_EQ(sink.Shown()[0].text,
                  Translation::TransString().GetVesmiraIni()->Message.FailureRead);
    }
    // A table that is not there is no failure: LoadPhoton returns true and adds nothing.
    std::filesystem::remove(folders_.Program + "/inverters.invp");
    Tinv_DataBase table;
    EXPECT_TRUE(table.LoadPhoton(folders_));
    EXPECT_TRUE(table.Inverters.empty());
}

TEST_F(InverterTable, FailedSaveShowsCantSave) {
    // A folder of the table's name makes the write fail, and it must still be there after the
    // failed save.
    std::filesystem::create_directory(folders_.User + "/inverters.inv");
    Tinv_DataBase table;
    table.Load(folders_);
    TRecordingSink sink;
    EXPECT_FALSE(table.Save(folders_));
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, Translation::TransString().GetVesmiraIni()->Message.CantSave);
    EXPECT_TRUE(std::filesystem::is_directory(folders_.User + "/inverters.inv"));
}

TEST(InverterColumns, FileAndGridColumns) {
    EXPECT_EQ(Tinv_DataBase::GetGridColumn(10), 14);
    EXPECT_EQ(Tinv_DataBase::GetFieldColumn(14), 10);
    EXPECT_EQ(Tinv_DataBase::GetGridColumn(42), 10);
    EXPECT_EQ(Tinv_DataBase::GetGridColumn(3), 3);
    EXPECT_EQ(Tinv_DataBase::GetGridColumn(39), 7);
    // Outside 1 to 42 both directions give 0. File column 0 is the maker, which has no column of
    // its own in the grid.
    for (int c : {0, 43, -1}) {
        EXPECT_EQ(Tinv_DataBase::GetGridColumn(c), 0);
        EXPECT_EQ(Tinv_DataBase::GetFieldColumn(c), 0);
    }
    // Going to the grid and back gives the same number for each column, so no two file columns
    // share a grid column.
    for (int c = 1; c <= 42; ++c) {
        EXPECT_EQ(Tinv_DataBase::GetFieldColumn(Tinv_DataBase::GetGridColumn(c)), c);
    }
}

} // namespace

}  // namespace equipment_inverterdatabase_test_file
