// Every reader of the equipment files over damaged copies of the fixtures:
// it either reads the file or refuses it, and a refused file changes nothing.

#include "equipment/inverterdatabase.h"
#include "equipment/moduleexchange.h"
#include "equipment/publiclists.h"
#include "equipment/tests/equipmentfolders.h"

#include "core/tests/recordingsink.h"

#include <gtest/gtest.h>

#include <random>

namespace equipment_damagedfiles_test_file {

namespace {

// Damaged variants of the bytes: cut, overwritten, with bytes put in.
std::vector<std::string> Variants(const std::string& bytes, int count, unsigned seed) {
    // The generator gives the same numbers everywhere, but the distribution is left to the
    // standard library, so a seed repeats its variants only with the same library.
    std::mt19937 random(seed);
    auto below = [&random](std::size_t n) {
        // With n = 0 the upper bound n - 1 would wrap to the largest size_t.
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string v = bytes;
        // The kinds of damage take turns: 60 variants give 20 of each, 80 give 27, 27 and 26.
        switch (i % 3) {
        case 0:
            // The + 1 allows a cut at the full length, so a variant can equal the fixture and may
            // rightly be read.
            v.resize(below(v.size() + 1));
            break;
        case 1:
            // One to eight bytes change and the length stays. The same place can be hit twice, and
            // an empty text is left alone because it has no index to draw.
            for (int k = 0, n = 1 + static_cast<int>(below(8)); k < n && !v.empty(); ++k) {
                v[below(v.size())] = static_cast<char>(below(256));
            }
            break;
        default: {
            // One draw a statement: a call's arguments are in no set order.
            const std::size_t at = below(v.size() + 1);
            const std::size_t length = 1 + below(6);
            // One to six copies of a single byte go in, possibly at the very end, and shift all
            // that follows.
            v.insert(at, std::string(length, static_cast<char>(below(256))));
            break;
        }
        }
        out.push_back(std::move(v));
    }
    return out;
}

// A database with one known entry, so that a refused read which cleared, replaced or added
// anything shows up.
Tpv Preloaded() {
    Tpv db;
    Tpvmodule m;
    m.Valid = true;
    m.Maker = "Kept";
    m.Model = "K";
    db.Modules.push_back(m);
    db.Makers = {"Kept"};
    return db;
}

class DamagedEquipmentFiles : public EquipmentFiles {
protected:
    TRecordingSink sink_; // the messages of refused files stay out of the log
};

TEST_F(DamagedEquipmentFiles, ModuleDatabasesAndPhotonData) {
    int refused = 0;
    for (const char* name : {"MODULE.MDL", "MODULE.MDLP"}) {
        for (const std::string& bytes : Variants(Bytes(Fixture(name)), 60, 1)) {
            Put(Path("v.MDL"), bytes);
            // Both files are read with the flag both ways, so each reading mode also meets data of
            // the other file: 2 x 60 x 2 = 240 reads in all.
            for (bool photon : {false, true}) {
                Tpv db = Preloaded();
                if (!ModuleDatabase::LoadFile(Path("v.MDL"), photon, db)) {
                    ++refused;
                    // This has to stop the test, since the next check indexes the first module.
                    ASSERT_EQ(db.Modules.size(), 1u);
                    EXPECT_EQ(db.Modules[0].Maker, "Kept");
                    EXPECT_EQ(db.Makers.size(), 1u);
                }
            }
        }
    }
    // Without a lower limit the checks on refused files could pass by never running.
    EXPECT_GT(refused, 50);
}

TEST_F(DamagedEquipmentFiles, ExchangeFilesAndTheMakerList) {
    for (const char* name : {"good.MD0", "sizes_last.MD0"}) {
        for (const std::string& bytes : Variants(Bytes(Fixture(name)), 60, 2)) {
            Put(Path("v.MD0"), bytes);
            Tpv db = Preloaded();
            // A new record for each variant, so that a maker left from an earlier import cannot
            // hide or fake a change.
            Tpvmodule record;
            if (ModuleExchange::ImportMD0(db, Path("v.MD0"), record) !=
                ModuleExchange::TMd0Result::Imported) {
                EXPECT_EQ(db.Modules.size(), 1u);
                EXPECT_TRUE(db.Modules[0].Valid);
                EXPECT_TRUE(record.Maker.empty());
            }
        }
    }
    // A maker list may only name files of the program folder.
    Install("SUNRISE.MDL", false, "../SUNRISE.MDL");
    Install("DAYBRK.MDL", true);
    Put(folders_.Program + "/MAKER.MDL",
        "heading\nOut ../SUNRISE.MDL\nAbs /etc/passwd\nWin ..\\SUNRISE.MDL\nDaybreak DAYBRK.MDL\n");
    Tpv db;
    ASSERT_TRUE(ModuleExchange::ImportMakerList(db, folders_));
    // Only the last line of the list names a plain file, so one module is all that may arrive.
    ASSERT_EQ(db.Modules.size(), 1u);
    EXPECT_EQ(db.Modules[0].Maker, "Daybreak");
    // Two maker files in a row, so that the damage also meets data beyond the end of the first.
    const std::string makerFiles = Bytes(Fixture("DAYBRK.MDL")) + Bytes(Fixture("SUNRISE.MDL"));
    for (const std::string& bytes : Variants(makerFiles, 20, 3)) {
        Put(folders_.Program + "/DAYBRK.MDL", bytes);
        Tpv imported;
        // The result is left open, as a damaged file may give nothing. What does arrive must still
        // carry the maker named in the list and have its sides in order.
        ModuleExchange::ImportMakerList(imported, folders_);
        for (const Tpvmodule& m : imported.Modules) {
            EXPECT_EQ(m.Maker, "Daybreak");
            EXPECT_GE(m.LongSide, m.ShortSide);
        }
    }
}

TEST_F(DamagedEquipmentFiles, InverterTablesAndRecords) {
    for (const std::string& bytes : Variants(Bytes(Fixture("inverters.inv")), 60, 4)) {
        Put(Path("v.inv"), bytes);
        Tinv_DataBase table;
        // This table is not refused as a whole: every variant has to load, and damage may only
        // cost entries, not bring in one without a maker or with an efficiency outside 0 to 1.
        ASSERT_TRUE(table.LoadFile(Path("v.inv")));
        for (const Tinv& v : table.Inverters) {
            EXPECT_FALSE(v.Maker.empty());
            EXPECT_GE(v.Efficiency, 0.0);
            EXPECT_LE(v.Efficiency, 1.0);
        }
    }
    int refused = 0;
    for (const std::string& bytes : Variants(Bytes(Fixture("inverters.invp")), 80, 5)) {
        Put(Path("v.invp"), bytes);
        HBINFILE file = BinOpen(Path("v.invp"), "rb");
        ASSERT_NE(file, nullptr);
        // The vector starts with one known record, which a failed ReadPhoton must leave in place.
        std::vector<Tinv> records(1);
        records[0].Maker = "Kept";
        if (!Tinv_DataBase::ReadPhoton(file, records)) {
            ++refused;
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].Maker, "Kept");
        }
        BinClose(file);
    }
    EXPECT_GT(refused, 25);
}

TEST_F(DamagedEquipmentFiles, PublicLists) {
    // Only the start of each list is used, which keeps the passes short; the cut may fall inside a
    // row.
    const std::string sandia =
        Bytes(std::string(VSM_EQUIPMENT_SOURCES_DIR) + "/sandia-modules-2015-6-30.csv")
            .substr(0, 6000);
    const std::string cec =
        Bytes(std::string(VSM_EQUIPMENT_SOURCES_DIR) + "/cec-inverters-2019-03-05.csv")
            .substr(0, 6000);
    for (const std::string& bytes : Variants(sandia, 60, 6)) {
        for (const Tpvmodule& m : PublicLists::ModulesFromSandiaList(bytes).Modules) {
            // RepairEntry changes its argument, so it works on a copy. The fit must succeed on the
            // repaired values, because those are what a calculation gets after a load.
            Tpvmodule copy = m;
            ModuleDatabase::RepairEntry(copy); // as a load gives it
            EXPECT_TRUE(copy.FitDiodeParameters(true));
        }
    }
    for (const std::string& bytes : Variants(cec, 60, 7)) {
        for (const Tinv& v : PublicLists::InvertersFromCecList(bytes).Inverters) {
            EXPECT_LE(v.Efficiency, 1.0);
        }
    }
    // A list without the needed columns gives an empty database.
    EXPECT_TRUE(PublicLists::ModulesFromSandiaList("no,columns\n").Modules.empty());
}

} // namespace

}  // namespace equipment_damagedfiles_test_file
