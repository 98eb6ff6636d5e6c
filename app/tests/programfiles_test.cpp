// Each file the program reads and later writes anew, on each outcome of its
// reading, through the reader and the save or OK that follows it: nothing
// that was not read whole is written over without its copy. The project's
// result files have their own table (readoutcome_test.cpp).

#include "app/tests/appfixture.h"
#include "core/binfile.h"
#include "core/currency.h"
#include "core/folders.h"
#include "core/tests/filesizelimit.h"
#include "core/tests/recordbytes.h"
#include "economics/companytariff.h"
#include "economics/expenseitems.h"
#include "economics/initialcostfiles.h"
#include "economics/tariffdialog.h"
#include "equipment/inverterdatabase.h"
#include "equipment/invertergrid.h"
#include "equipment/moduledatabase.h"
#include "equipment/tests/cellstore.h"
#include "platform/tests/noreadaccess.h"

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <optional>

namespace app_programfiles_test_file {

namespace {

using namespace AppTest;
using namespace Economy::InitialCost;

enum class TOutcome {
    Absent,
    NoPermission,
    CutBetweenRecords,
    CutInsideARecord,
    NoRoomForItsCopy,
    WithoutItsLastLineEnd, // a text file whole but for the line end of its last line
    CutBeforeItsLastByte,  // a text file cut before the last byte of its last line
};

const char* OutcomeName(TOutcome o) {
    switch (o) {
    case TOutcome::Absent:
        return "absent";
    case TOutcome::NoPermission:
        return "no permission to read it";
    case TOutcome::CutBetweenRecords:
        return "cut between two records";
    case TOutcome::CutInsideARecord:
        return "cut inside a record";
    case TOutcome::NoRoomForItsCopy:
        return "cut inside a record, no room for its copy";
    case TOutcome::WithoutItsLastLineEnd:
        return "whole, its last line without its line end";
    case TOutcome::CutBeforeItsLastByte:
        return "cut before the last byte of its last line";
    }
    return "";
}

// What the save or OK leaves of a file that stood there: the file as it was
// (Left), its bytes kept beside it as <name>.damaged before the new file was
// written (Kept), the file read whole and written back as it was (AsRead), or
// read whole and written back as the program writes it, its line ends and
// all, without a copy or a word (AsWhole). A file that was not there is
// written anew (Made).
enum class TLeft { Made, Left, Kept, AsRead, AsWhole };

// One file: where it is, a whole file of three records or more, where its
// second record ends and where a record past it is cut, and the run that
// reads it and saves it as the program's own entry does, without an edit.
struct TFile {
    std::string Name;
    std::string Path;
    std::string Whole;
    std::size_t Boundary = 0;
    std::size_t Inside = 0;
    std::function<void()> ReadAndSave;
};

// The offsets of the ends of the records of a file of records whose header
// is a tag and a length of the given width (2 or 4 bytes each).
std::vector<std::size_t> RecordEnds(const std::string& bytes, std::size_t start, int width) {
    std::vector<std::size_t> ends;
    std::size_t at = start;
    while (at + 2 * width <= bytes.size()) {
        int32_t length = 0;
        if (width == 2) {
            int16_t l16 = 0;
            std::memcpy(&l16, bytes.data() + at + 2, 2);
            length = l16;
        } else {
            std::memcpy(&length, bytes.data() + at + 4, 4);
        }
        at += 2 * static_cast<std::size_t>(width) + static_cast<std::size_t>(length);
        ends.push_back(at);
    }
    return ends;
}

// The offsets of the ends of the lines of a text.
std::vector<std::size_t> LineEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ends.push_back(i + 1);
        }
    }
    return ends;
}

class ProgramFiles : public TAppFixture {
protected:
    ProgramFiles() { Platform::SetActiveLocale("JPN"); }

    TFile SettingsFile() {
        TFile f;
        f.Name = "SETTING.SET";
        f.Path = App::TApplicationCore::UserSettingPath();
        f.ReadAndSave = [] {
            App::TApplicationCore core;
            core.FinishInitialising();
            core.WriteSettingFile();
        };
        f.ReadAndSave();
        const std::string written = Bytes(f.Path);
        fs::remove(f.Path);
        // The file the program writes, with a later edition's record of 20000
        // bytes before its end record (carried and written back): cut inside
        // that record, it is larger than the file written anew without it.
        const std::string end = RecordBytes::EndSection();
        EXPECT_EQ(written.substr(written.size() - end.size()), end);
        const std::string body = written.substr(0, written.size() - end.size());
        f.Whole = body + RecordBytes::Section(999, std::string(20000, 'x')) + end;
        const std::vector<std::size_t> ends = RecordEnds(body, 0, 4);
        f.Boundary = ends.at(ends.size() / 2);
        f.Inside = body.size() + 8 + 10000;
        return f;
    }
    TFile ModuleDatabaseFile() {
        TFile f;
        f.Name = "MODULE.MDL";
        f.Path = EquipmentFilePath(GetSettingsDir(), ModuleDatabase::kFileName);
        // The shipped database's first three modules, 14 records each.
        const std::string shipped = Bytes(std::string(VSM_DATA_DIR) + "/MODULE.MDL");
        const std::vector<std::size_t> ends = RecordEnds(shipped, 0, 2);
        f.Whole = shipped.substr(0, ends.at(3 * 14 - 1));
        f.Boundary = ends.at(2 * 14 - 1);
        f.Inside = f.Boundary + 300;
        f.ReadAndSave = [] {
            Tpv database;
            ModuleDatabase::LoadFromFile(database, false, DefaultEquipmentFolders());
            ModuleDatabase::SaveToFile(database, DefaultEquipmentFolders());
        };
        return f;
    }
    TFile InverterDatabaseFile() {
        TFile f;
        f.Name = "inverters.inv";
        f.Path = GetSettingsDir() + "inverters.inv";
        Tinv_DataBase table;
        for (const char* model : {"A-55", "A-40", "B-30"}) {
            Tinv v(0.945, -1.0);
            v.Maker = "Acme";
            v.Model = model;
            v.Price = 250000;
            v.NominalAcPower = 5.5;
            v.NominalDcVoltage = 320;
            v.NominalAcVoltage = 202;
            v.Efficiency = 0.955;
            v.Validate();
            table.Inverters.push_back(v);
        }
        fs::create_directories(GetSettingsDir());
        EXPECT_TRUE(table.SaveFile(f.Path));
        f.Whole = Bytes(f.Path);
        fs::remove(f.Path);
        const std::vector<std::size_t> ends = LineEnds(f.Whole);
        f.Boundary = ends.at(ends.size() - 2);
        f.Inside = f.Boundary + (ends.back() - f.Boundary) / 2;
        f.ReadAndSave = [] {
            TCellStore cells(TInverterGridEditor::kColCount, 1001, 1, 2);
            TInverterGridEditor editor(cells, TCurrency("円", 0));
            editor.Load(false, DefaultEquipmentFolders());
            editor.SetupGrid();
            editor.SwitchTable(0);
            editor.CommitAndSave(DefaultEquipmentFolders());
        };
        return f;
    }
    TFile ExpenseItemFile() {
        TFile f;
        f.Name = "InitCostList.tpl";
        f.Path = ExpenseItemFilePath();
        fs::create_directories(GetSettingsDir());
        EXPECT_TRUE(SaveExpenseItems(
            {{"Solar roof survey", "1200"}, {"Scaffolding", "800"}, {"Cleaning", "10"}}));
        f.Whole = Bytes(f.Path);
        fs::remove(f.Path);
        const std::vector<std::size_t> ends = LineEnds(f.Whole);
        f.Boundary = ends.at(ends.size() - 2);
        f.Inside = f.Boundary + 3;
        f.ReadAndSave = [] {
            std::vector<TExpenseItem> list;
            LoadEditorExpenseItems(list, TCurrency("円", 0));
            SaveExpenseItems(list);
        };
        return f;
    }
    TFile TariffFile() {
        TFile f;
        f.Name = Tariff::kResidentialFileName;
        f.Path = GetSettingsDir() + Tariff::kResidentialFileName;
        std::vector<TCompanyPowerPrice> all(TCompanyPowerPrice::kCompanyCount);
        for (int i = 0; i < TCompanyPowerPrice::kCompanyCount; ++i) {
            all[static_cast<std::size_t>(i)].SetDefaults(i);
            all[static_cast<std::size_t>(i)].ResidentialPrice = 100.0 + i;
        }
        EXPECT_TRUE(WritePowerPriceFiles(all, std::vector<int>(10, 0), std::vector<int>(10, 0)));
        f.Whole = Bytes(f.Path);
        fs::remove(f.Path);
        fs::remove(GetSettingsDir() + Tariff::kIndustryFileName);
        // A header of three shorts, then a section of each utility.
        const std::vector<std::size_t> ends = RecordEnds(f.Whole, 6, 4);
        f.Boundary = ends.at(4);
        f.Inside = f.Boundary + (ends.at(5) - f.Boundary) / 2;
        f.ReadAndSave = [this] {
            TariffDialog::TTariffDialog dialog({});
            dialog.Ask = [](const std::string&) { return false; };
            dialog.Warn = [this](const std::string& text) { tariffWarnings_.push_back(text); };
            dialog.FormShow();
            dialog.WarnOfDamagedFiles();
            dialog.Ok();
        };
        return f;
    }

    std::vector<std::string> tariffWarnings_;
};

struct TRow {
    TOutcome Outcome;
    TLeft Left;
};

TEST_F(ProgramFiles, NothingNotReadWholeIsWrittenOverWithoutItsCopy) {
    struct TTable {
        std::function<TFile()> File;
        std::vector<TRow> Rows;
    };
    const std::vector<TTable> tables = {
        {[this] { return SettingsFile(); },
         {{TOutcome::Absent, TLeft::Made},
          {TOutcome::NoPermission, TLeft::Left},
          {TOutcome::CutBetweenRecords, TLeft::Kept},
          {TOutcome::CutInsideARecord, TLeft::Kept},
          {TOutcome::NoRoomForItsCopy, TLeft::Left}}},
        {[this] { return ModuleDatabaseFile(); },
         {{TOutcome::Absent, TLeft::Made},
          {TOutcome::NoPermission, TLeft::Left},
          {TOutcome::CutBetweenRecords, TLeft::AsRead},
          {TOutcome::CutInsideARecord, TLeft::Kept},
          {TOutcome::NoRoomForItsCopy, TLeft::Left}}},
        {[this] { return InverterDatabaseFile(); },
         {{TOutcome::Absent, TLeft::Made},
          {TOutcome::NoPermission, TLeft::Left},
          {TOutcome::CutBetweenRecords, TLeft::AsRead},
          {TOutcome::CutInsideARecord, TLeft::Kept},
          {TOutcome::NoRoomForItsCopy, TLeft::Left},
          {TOutcome::WithoutItsLastLineEnd, TLeft::AsRead},
          {TOutcome::CutBeforeItsLastByte, TLeft::Kept}}},
        {[this] { return ExpenseItemFile(); },
         {{TOutcome::Absent, TLeft::Made},
          {TOutcome::NoPermission, TLeft::Left},
          {TOutcome::CutBetweenRecords, TLeft::AsRead},
          {TOutcome::CutInsideARecord, TLeft::Kept},
          {TOutcome::NoRoomForItsCopy, TLeft::Left},
          {TOutcome::WithoutItsLastLineEnd, TLeft::AsWhole}}},
        {[this] { return TariffFile(); },
         {{TOutcome::Absent, TLeft::Made},
          {TOutcome::NoPermission, TLeft::Left},
          {TOutcome::CutBetweenRecords, TLeft::Kept},
          {TOutcome::CutInsideARecord, TLeft::Kept},
          {TOutcome::NoRoomForItsCopy, TLeft::Left}}},
    };
    for (const TTable& table : tables) {
        const TFile file = table.File();
        ASSERT_GT(file.Whole.size(), file.Inside);
        ASSERT_LT(file.Boundary, file.Inside);
        for (const TRow& row : table.Rows) {
            SCOPED_TRACE(file.Name + ": " + OutcomeName(row.Outcome));
            const std::string folder = fs::path(file.Path).parent_path().string();
            fs::remove_all(folder);
            fs::create_directories(folder);
            // The folder lets anyone replace its files, so that a write
            // without read permission would pass.
            ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
            std::string stood;
            switch (row.Outcome) {
            case TOutcome::Absent:
                break;
            case TOutcome::NoPermission:
                stood = file.Whole;
                break;
            case TOutcome::CutBetweenRecords:
                stood = file.Whole.substr(0, file.Boundary);
                break;
            case TOutcome::CutInsideARecord:
            case TOutcome::NoRoomForItsCopy:
                stood = file.Whole.substr(0, file.Inside);
                break;
            case TOutcome::WithoutItsLastLineEnd:
            case TOutcome::CutBeforeItsLastByte: {
                ASSERT_EQ(file.Whole.back(), '\n');
                const std::size_t lineEnd = file.Whole.ends_with("\r\n") ? 2 : 1;
                const std::size_t cut = row.Outcome == TOutcome::CutBeforeItsLastByte ? 1 : 0;
                stood = file.Whole.substr(0, file.Whole.size() - lineEnd - cut);
                break;
            }
            }
            if (row.Outcome != TOutcome::Absent) {
                Put(file.Path, stood);
            }
            if (row.Outcome == TOutcome::NoPermission) {
                ASSERT_EQ(::chmod(file.Path.c_str(), 0200), 0);
            }
            const std::size_t said = Messages().size() + tariffWarnings_.size();
            {
                std::optional<TNoReadAccess> nobody;
                std::optional<TFileSizeLimit> limit;
                if (row.Outcome == TOutcome::NoPermission) {
                    nobody.emplace();
                }
                if (row.Outcome == TOutcome::NoRoomForItsCopy) {
                    limit.emplace(stood.size() - 1);
                }
                file.ReadAndSave();
            }
            ::chmod(file.Path.c_str(), 0644);
            const bool spoke = Messages().size() + tariffWarnings_.size() > said;
            const std::string copy = file.Path + ".damaged";
            switch (row.Left) {
            case TLeft::Made:
                EXPECT_TRUE(Exists(file.Path));
                EXPECT_FALSE(Exists(copy));
                break;
            case TLeft::Left:
                EXPECT_TRUE(Bytes(file.Path) == stood) << "the file was written over";
                EXPECT_TRUE(spoke) << "nothing was said";
                break;
            case TLeft::Kept:
                EXPECT_TRUE(Bytes(copy) == stood) << "no copy of the file before it was written";
                EXPECT_TRUE(spoke) << "nothing was said";
                break;
            case TLeft::AsRead:
                EXPECT_TRUE(Bytes(file.Path) == stood) << "the file read whole was not written back as read";
                EXPECT_FALSE(Exists(copy));
                break;
            case TLeft::AsWhole:
                EXPECT_TRUE(Bytes(file.Path) == file.Whole)
                    << "the file read whole was not written back whole";
                EXPECT_FALSE(Exists(copy));
                EXPECT_FALSE(spoke) << "a file read whole was said";
                break;
            }
        }
    }
}

} // namespace

} // namespace app_programfiles_test_file
