#include "equipment/moduledatabase.h"
#include "equipment/tests/equipmentfolders.h"

#include "core/tests/recordbytes.h"
#include "core/tests/recordingsink.h"
#include "localisation/transstring.h"

#include "localisation/formattext.h"
#include "platform/tests/noreadaccess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>

namespace equipment_moduledatabase_test_file {

namespace {

using RecordBytes::Le16;

constexpr int kModuleBytes = 592;

double F(double v) {
    return static_cast<float>(v);
}

const Tpvmodule* Find(const Tpv& db, const std::string& maker, const std::string& model) {
    for (const Tpvmodule& m : db.Modules) {
        if (m.Maker == maker && m.Model == model) {
            return &m;
        }
    }
    return nullptr;
}

// A database that a failed load must leave alone.
Tpv Preloaded() {
    Tpv db;
    Tpvmodule m;
    m.Valid = true;
    m.Maker = "Kept";
    m.Model = "K-1";
    db.Modules.push_back(m);
    db.Makers = {"Kept"};
    return db;
}

class ModuleDatabaseFile : public EquipmentFiles {};

TEST_F(ModuleDatabaseFile, LoadsEveryRecordKindOfTheUserFile) {
    Install("MODULE.MDL", false);
    Tpv db;
    ASSERT_TRUE(ModuleDatabase::LoadFromFile(db, false, folders_));
    // The Photon entry (index 5) is left out; the duplicate is kept.
    ASSERT_EQ(db.Modules.size(), 5u);
    EXPECT_EQ(db.Makers,
              (std::vector<std::string>{"Kestrel Solar", "Lumen Thin Films", "キャノン"}));
    EXPECT_EQ(Find(db, "Kestrel Solar", "KS-P"), nullptr);

    Tpvmodule probe;
    probe.Maker = "Kestrel Solar";
    probe.Model = "KS-36";
    ASSERT_TRUE(db.FindModule(probe));
    EXPECT_EQ(probe.Pmax, F(99.76)); // the first of the two
    EXPECT_EQ(db.Modules[4].Pmax, 120.0);
    EXPECT_TRUE(probe.Valid);
    EXPECT_EQ(probe.Voc, F(21.6));
    EXPECT_EQ(probe.UsedVoc, F(21.6)); // -1 in the file: repaired
    EXPECT_EQ(probe.UsedIsc, F(6.5));
    EXPECT_EQ(probe.LongSide, 1580.0); // 808 x 1580 swapped
    EXPECT_EQ(probe.ShortSide, 808.0);
    EXPECT_EQ(probe.CellType, 1);
    EXPECT_EQ(probe.CellCount, 36.0);
    EXPECT_TRUE(probe.HasCellCount);
    EXPECT_EQ(probe.Dn, 1.5);
    EXPECT_EQ(probe.Price, 12000.0);
    EXPECT_EQ(probe.AuxValue, 0.0);

    const Tpvmodule& ks60 = *Find(db, "Kestrel Solar", "KS-60");
    EXPECT_EQ(ks60.AuxValue, 12.5); // size record of 18 bytes
    EXPECT_EQ(ks60.UsedVoc, 36.5);
    EXPECT_EQ(ks60.UsedIsc, 8.4);
    EXPECT_TRUE(ks60.HasTempCoef);
    EXPECT_EQ(ks60.TempCoef, -0.41);
    EXPECT_EQ(ks60.CellType, 2);

    EXPECT_EQ(Find(db, "Lumen Thin Films", "LT-90")->CellType, 4); // old kind 1
    const Tpvmodule& canon = *Find(db, "キャノン", "BS-40K");
    EXPECT_EQ(canon.CellType, 0); // old kind 7, after the type 3 of record 265
    EXPECT_EQ(canon.TempCoef, -0.2);
    EXPECT_EQ(canon.ExpectedYield, 1050.0);
    EXPECT_FALSE(canon.HasTempCoef); // record 265 leaves the flags
    EXPECT_EQ(canon.CellCount, 18.0);
    // The fitted values are not stored.
    EXPECT_EQ(canon.Rs, 0.0);
}

TEST_F(ModuleDatabaseFile, PhotonFlagTakesOnlyThePublishersEntries) {
    Tpv photon;
    ASSERT_TRUE(ModuleDatabase::LoadFile(Fixture("MODULE.MDL"), true, photon));
    ASSERT_EQ(photon.Modules.size(), 1u);
    EXPECT_EQ(photon.Modules[0].Model, "KS-P");
    EXPECT_EQ(photon.Modules[0].PhotonIndex, 5);

    Install("MODULE.MDLP", true);
    Tpv db = Preloaded();
    ASSERT_TRUE(ModuleDatabase::LoadFromFile(db, true, folders_));
    ASSERT_EQ(db.Modules.size(), 2u);
    EXPECT_EQ(db.Modules[0].Model, "PH-1");
    EXPECT_EQ(db.Modules[1].Model, "KS-60");
    // Without the file the Photon database is empty.
    std::filesystem::remove(std::filesystem::path(folders_.Program) / "MODULE.MDLP");
    ASSERT_TRUE(ModuleDatabase::LoadFromFile(db, true, folders_));
    EXPECT_TRUE(db.Modules.empty());
}

TEST_F(ModuleDatabaseFile, UserFileBeforeTheProgramFolders) {
    Install("MODULE.MDLP", true, "module.mdl"); // found whatever its case
    Tpv db;
    ASSERT_TRUE(ModuleDatabase::LoadFromFile(db, false, folders_));
    ASSERT_EQ(db.Modules.size(), 1u);
    EXPECT_EQ(db.Modules[0].Model, "PH-user");
    Install("MODULE.MDL", false);
    ASSERT_TRUE(ModuleDatabase::LoadFromFile(db, false, folders_));
    EXPECT_EQ(db.Modules.size(), 5u);
}

// The user's database that stands there and cannot be read (no permission;
// the folder lets anyone replace it, so that a write would pass) is said on
// reading, and a save does not write the list in memory over it.
TEST_F(ModuleDatabaseFile, AUserFileThatCannotBeReadIsNotWrittenOver) {
    const std::string user = Install("MODULE.MDL", false);
    const std::string bytes = Bytes(user);
    ASSERT_EQ(chmod(folders_.User.c_str(), 0777), 0);
    ASSERT_EQ(chmod(user.c_str(), 0200), 0);
    TRecordingSink sink;
    Tpv db;
    bool read = true;
    bool saved = true;
    {
        const TNoReadAccess nobody;
        read = ModuleDatabase::LoadFromFile(db, false, folders_);
        saved = ModuleDatabase::SaveToFile(db, folders_);
    }
    chmod(user.c_str(), 0644);
    EXPECT_FALSE(read);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Bytes(user), bytes);
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_NE(sink.Shown()[1].text.find(user), std::string::npos) << sink.Shown()[1].text;
}

TEST_F(ModuleDatabaseFile, SaveNumbersTheValidEntriesWithoutGaps) {
    Install("MODULE.MDL", false);
    Tpv db;
    ASSERT_TRUE(ModuleDatabase::LoadFromFile(db, false, folders_));
    db.Modules[1].Valid = false;
    db.Modules[1].Maker = "Only invalid";
    ASSERT_TRUE(ModuleDatabase::SaveToFile(db, folders_));
    EXPECT_EQ(db.Makers,
              (std::vector<std::string>{"Kestrel Solar", "Lumen Thin Films", "キャノン"}));
    const std::string bytes = Bytes(folders_.User + "/MODULE.MDL");
    // Each module's own records, then those of the file it does not read,
    // as they stood (the entries saved are the file's 0, 2, 3 and 4).
    const std::string carried[4] = {Le16(300) + Le16(14) + "unknown record",
                                    Le16(276) + Le16(2) + "\x01\x02", Le16(264) + Le16(4) + "skip",
                                    ""};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        const std::string record = bytes.substr(at, 6);
        EXPECT_EQ(record, Le16(258) + Le16(202) + Le16(static_cast<int16_t>(i))) << i;
        at += kModuleBytes;
        EXPECT_EQ(bytes.substr(at, carried[i].size()), carried[i]) << i;
        at += carried[i].size();
    }
    ASSERT_EQ(bytes.size(), at);
    Tpv back;
    ASSERT_TRUE(ModuleDatabase::LoadFromFile(back, false, folders_));
    ASSERT_EQ(back.Modules.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Tpvmodule& a = db.Modules[i < 1 ? i : i + 1];
        const Tpvmodule& b = back.Modules[i];
        EXPECT_EQ(a.Maker, b.Maker);
        EXPECT_EQ(a.Model, b.Model);
        EXPECT_EQ(a.Pmax, b.Pmax);
        EXPECT_EQ(a.LongSide, b.LongSide);
        EXPECT_EQ(a.CellType, b.CellType);
        EXPECT_EQ(a.TempCoef, b.TempCoef);
        EXPECT_EQ(a.UsedVoc, b.UsedVoc);
        EXPECT_EQ(a.Price, b.Price);
        EXPECT_EQ(a.PhotonIndex, b.PhotonIndex);
    }
}

TEST_F(ModuleDatabaseFile, StoredFilesAreWrittenBackAsRead) {
    // The bundled database and a file with the records of earlier versions
    // open; saved, they read back the same, and a second save keeps every byte.
    for (const std::string& file :
         {std::string(VSM_SHARED_DATA_DIR) + "/MODULE.MDL", Fixture("MODULE.MDL")}) {
        SCOPED_TRACE(file);
        Tpv db;
        ASSERT_TRUE(ModuleDatabase::LoadFile(file, false, db));
        ASSERT_FALSE(db.Modules.empty());
        ASSERT_TRUE(ModuleDatabase::SaveToFile(db, folders_));
        const std::string once = Bytes(folders_.User + "/MODULE.MDL");
        Tpv back;
        ASSERT_TRUE(ModuleDatabase::LoadFromFile(back, false, folders_));
        ASSERT_EQ(back.Modules.size(), db.Modules.size());
        for (std::size_t i = 0; i < db.Modules.size(); ++i) {
            const Tpvmodule& a = db.Modules[i];
            const Tpvmodule& b = back.Modules[i];
            EXPECT_TRUE(a.Maker == b.Maker && a.Model == b.Model && a.Pmax == b.Pmax &&
                        a.Voc == b.Voc && a.Isc == b.Isc && a.Vpm == b.Vpm && a.Ipm == b.Ipm &&
                        a.Dn == b.Dn && a.CellCount == b.CellCount &&
                        a.HasCellCount == b.HasCellCount && a.LongSide == b.LongSide &&
                        a.ShortSide == b.ShortSide && a.CellType == b.CellType &&
                        a.HasTempCoef == b.HasTempCoef && a.TempCoef == b.TempCoef &&
                        a.HasExpectedYield == b.HasExpectedYield &&
                        a.ExpectedYield == b.ExpectedYield && a.UsedVoc == b.UsedVoc &&
                        a.UsedIsc == b.UsedIsc && a.Adjusted == b.Adjusted &&
                        a.RpDumpA == b.RpDumpA && a.RpDumpB == b.RpDumpB &&
                        a.RpNegativeAtLowLight == b.RpNegativeAtLowLight &&
                        a.IscCorrection == b.IscCorrection && a.PhotonIndex == b.PhotonIndex &&
                        a.Price == b.Price)
                << i;
        }
        ASSERT_TRUE(ModuleDatabase::SaveToFile(back, folders_));
        EXPECT_TRUE(Bytes(folders_.User + "/MODULE.MDL") == once);
    }
}

TEST_F(ModuleDatabaseFile, DamagedFileChangesNothing) {
    const std::string good = Bytes(Fixture("MODULE.MDL"));
    const std::string cases[] = {
        good + Le16(300) + Le16(-4) + "abcd",   // a negative length
        good + Le16(259) + Le16(202) + "short", // a record running past the end
        good.substr(0, 700),                    // cut inside a record
        good + Le16(258),                       // a header cut in two
        good.substr(0, 3510),                   // the last module cut after its sizes
    };
    // The user's file, which the next save writes anew, is kept beside
    // itself first, one copy for each damaged form, and the message says
    // where.
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    const std::string user = folders_.User + "/MODULE.MDL";
    const std::string copies[] = {user + ".damaged", user + ".damaged2", user + ".damaged3",
                                  user + ".damaged4", user + ".damaged5"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string& bytes = cases[i];
        Put(user, bytes);
        Tpv db = Preloaded();
        TRecordingSink sink;
        EXPECT_FALSE(ModuleDatabase::LoadFromFile(db, false, folders_));
        ASSERT_EQ(db.Modules.size(), 1u);
        EXPECT_EQ(db.Modules[0].Maker, "Kept");
        EXPECT_EQ(db.Makers, std::vector<std::string>{"Kept"});
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_EQ(sink.Shown()[0].text,
                  texts.FailureRead + "\n" +
                      Localisation::FormatText(texts.DamagedKept, user, copies[i]));
        EXPECT_EQ(Bytes(copies[i]), bytes);
    }
    // Read again: the copy already kept is the one named.
    {
        Tpv db = Preloaded();
        TRecordingSink sink;
        EXPECT_FALSE(ModuleDatabase::LoadFromFile(db, false, folders_));
        EXPECT_FALSE(std::filesystem::exists(user + ".damaged6"));
    }
    // The last module without the old records that the one before it holds
    // after its own (a kind and a record of no module of this writer) is
    // whole.
    {
        std::filesystem::remove(user);
        const std::string whole = good.substr(0, 1814) + good.substr(3038);
        Put(user, whole);
        Tpv db = Preloaded();
        TRecordingSink sink;
        EXPECT_TRUE(ModuleDatabase::LoadFromFile(db, false, folders_));
        // The first three and the last (without the Photon entry before it).
        EXPECT_EQ(db.Modules.size(), 4u);
        EXPECT_TRUE(sink.Shown().empty());
    }
    // The program folder's file is never written over: no copy.
    std::filesystem::remove(user);
    Put(folders_.Program + "/MODULE.MDL", cases[0]);
    {
        Tpv db = Preloaded();
        TRecordingSink sink;
        EXPECT_FALSE(ModuleDatabase::LoadFromFile(db, false, folders_));
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_EQ(sink.Shown()[0].text, texts.FailureRead);
        EXPECT_FALSE(std::filesystem::exists(folders_.Program + "/MODULE.MDL.damaged"));
    }
    // The same for the Photon file.
    Put(folders_.Program + "/MODULE.MDLP", good.substr(0, 100));
    Tpv photon = Preloaded();
    TRecordingSink sink;
    EXPECT_FALSE(ModuleDatabase::LoadFromFile(photon, true, folders_));
    EXPECT_EQ(photon.Modules.size(), 1u);
    EXPECT_EQ(sink.Shown().size(), 1u);
}

// A MODULE.MDL whose entry holds a NaN or an infinity, in a float of the
// data sheet or a double of the fit or the price, is damaged: nothing is
// taken, the file is kept beside itself and named, as a file cut short.
TEST_F(ModuleDatabaseFile, ANumberThatIsNoNumberMakesTheFileDamaged) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    const std::string user = folders_.User + "/MODULE.MDL";
    struct TCase {
        const char* name;
        double Tpvmodule::*field;
        double value;
    };
    const TCase cases[] = {
        {"a NaN Voc", &Tpvmodule::Voc, std::nan("")},
        {"an infinite Pmax", &Tpvmodule::Pmax, HUGE_VAL},
        {"a NaN temperature coefficient", &Tpvmodule::TempCoef, std::nan("")},
        {"an infinite price", &Tpvmodule::Price, -HUGE_VAL},
        {"a NaN Voc used", &Tpvmodule::UsedVoc, std::nan("")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(user);
        std::filesystem::remove(user + ".damaged");
        Tpv written;
        Tpvmodule m;
        m.Valid = true;
        m.Maker = "Acme";
        m.Model = "A-1";
        m.Pmax = 250;
        m.Voc = 37.5;
        m.Vpm = 30;
        m.HasTempCoef = true;
        m.*c.field = c.value;
        written.Modules.push_back(m);
        ASSERT_TRUE(ModuleDatabase::SaveFile(user, written));
        const std::string bytes = Bytes(user);
        Tpv db = Preloaded();
        TRecordingSink sink;
        EXPECT_FALSE(ModuleDatabase::LoadFromFile(db, false, folders_));
        ASSERT_EQ(db.Modules.size(), 1u);
        EXPECT_EQ(db.Modules[0].Maker, "Kept");
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_EQ(sink.Shown()[0].text,
                  texts.FailureRead + "\n" +
                      Localisation::FormatText(texts.DamagedKept, user, user + ".damaged"));
        EXPECT_EQ(Bytes(user + ".damaged"), bytes);
    }
}

TEST_F(ModuleDatabaseFile, FailedSaveShowsCantSaveAndKeepsThePreviousFile) {
    Install("MODULE.MDL", false);
    Tpv db;
    ASSERT_TRUE(ModuleDatabase::LoadFromFile(db, false, folders_));
    const std::string before = Bytes(folders_.User + "/MODULE.MDL");
    TEquipmentFolders gone = folders_;
    gone.User = Path("no such folder");
    TRecordingSink sink;
    EXPECT_FALSE(ModuleDatabase::SaveToFile(db, gone));
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, Translation::TransString().GetVesmiraIni()->Message.CantSave);
    // A target that cannot be replaced.
    std::filesystem::create_directory(Path("blocked"));
    std::filesystem::create_directory(Path("blocked") + "/MODULE.MDL");
    gone.User = Path("blocked");
    EXPECT_FALSE(ModuleDatabase::SaveToFile(db, gone));
    EXPECT_TRUE(std::filesystem::is_directory(Path("blocked") + "/MODULE.MDL"));
    EXPECT_EQ(Bytes(folders_.User + "/MODULE.MDL"), before);
}

Tpvmodule Named(const std::string& maker, const std::string& model, bool valid = true) {
    Tpvmodule m;
    m.Maker = maker;
    m.Model = model;
    m.Valid = valid;
    return m;
}

TEST(ModuleList, MergeKeepsTheFirstListsEntries) {
    Tpv a;
    a.Modules = {Named("P", "1"), Named("P", "2", false)};
    a.Makers = {"P"};
    Tpv b;
    Tpvmodule same = Named("P", "1");
    same.Pmax = 99.0;
    b.Modules = {same, Named("U", "1"), Named("Q", "9", false), Named("U", "1")};
    Tpv merged;
    merged.Merge(&a, &b);
    ASSERT_EQ(merged.Modules.size(), 4u);
    EXPECT_EQ(merged.Modules[0].Pmax, 0.0); // A's entry wins
    EXPECT_FALSE(merged.Modules[1].Valid);  // A's entries, valid or not
    EXPECT_EQ(merged.Modules[2].Maker, "U");
    EXPECT_EQ(merged.Modules[3].Maker, "Q");
    // A maker that only an invalid entry of B uses is not listed.
    EXPECT_EQ(merged.Makers, (std::vector<std::string>{"P", "U"}));

    Tpv alone;
    alone.Merge(&b, nullptr);
    EXPECT_EQ(alone.Modules.size(), 4u);
    alone.Merge(nullptr, &a);
    EXPECT_EQ(alone.Modules.size(), 2u);
    EXPECT_EQ(alone.Makers, std::vector<std::string>{"P"});
    // Merging a list with itself as a source.
    alone.Merge(&alone, &b);
    EXPECT_EQ(alone.Modules.size(), 4u);
}

// A module record is the one asked for when its maker and its model both
// match (and, to be found, it is valid): beside it in the list, records that
// differ from it in one key each. Finding, replacing and merging take the
// record alone and leave each of the others as it was.
TEST(ModuleList, EachKeyOfAModuleRecordTellsItApart) {
    auto record = [](const std::string& maker, const std::string& model, double pmax,
                     bool valid = true) {
        Tpvmodule m = Named(maker, model, valid);
        m.Pmax = pmax;
        return m;
    };
    Tpv db;
    db.Modules = {record("M", "Y", 1.0), record("N", "X", 2.0), record("M", "X", 3.0, false),
                  record("M", "X", 4.0)};
    db.Makers = {"M", "N"};
    Tpvmodule probe = Named("M", "X");
    ASSERT_TRUE(db.FindModule(probe));
    EXPECT_EQ(probe.Pmax, 4.0) << "found by maker and model among the valid records";

    Tpv added = db;
    added.AddModule(record("M", "X", 5.0));
    ASSERT_EQ(added.Modules.size(), 5u);
    const std::vector<bool> valid = {added.Modules[0].Valid, added.Modules[1].Valid,
                                     added.Modules[2].Valid, added.Modules[3].Valid,
                                     added.Modules[4].Valid};
    EXPECT_EQ(valid, (std::vector<bool>{true, true, false, false, true}));

    Tpv source;
    source.Modules = {record("M", "Y", 6.0), record("N", "X", 7.0), record("M", "X", 8.0),
                      record("N", "Y", 9.0)};
    Tpv merged;
    Tpv first;
    first.Modules = {record("M", "X", 10.0)};
    first.Makers = {"M"};
    merged.Merge(&first, &source);
    std::vector<double> powers;
    for (const Tpvmodule& m : merged.Modules) {
        powers.push_back(m.Pmax);
    }
    EXPECT_EQ(powers, (std::vector<double>{10.0, 6.0, 7.0, 9.0}));
}

TEST(ModuleList, AddModuleReplacesEveryOlderEntry) {
    Tpv db;
    db.Modules = {Named("M", "X"), Named("M", "Y"), Named("M", "X")};
    db.Makers = {"M"};
    Tpvmodule added = Named("M", "X", false);
    added.Pmax = 321.0;
    db.AddModule(added);
    ASSERT_EQ(db.Modules.size(), 4u);
    EXPECT_FALSE(db.Modules[0].Valid);
    EXPECT_TRUE(db.Modules[1].Valid);
    EXPECT_FALSE(db.Modules[2].Valid);
    EXPECT_TRUE(db.Modules[3].Valid);
    Tpvmodule probe = Named("M", "X");
    ASSERT_TRUE(db.FindModule(probe));
    EXPECT_EQ(probe.Pmax, 321.0);
    db.AddModule(Named("N", "1"));
    EXPECT_EQ(db.Makers, (std::vector<std::string>{"M", "N"}));
    db.InvalidateModule(Named("N", "1"));
    EXPECT_FALSE(db.Modules.back().Valid);
}

} // namespace

}  // namespace equipment_moduledatabase_test_file
