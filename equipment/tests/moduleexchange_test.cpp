/*
 * Checks how module records get into and out of the module database by text lists and by MD0
 * files. The import tests put a maker list and module files into the program folder, or an MD0
 * record into a scratch folder, and look at the modules and maker names that arrive in a Tpv.
 * Failed MD0 imports are checked for both halves of the contract: the result code, and a database
 * that still has its one module. Export tests write through the same class and read the file back,
 * so writer and reader have to agree on the format. The line parsers and the file name escaping
 * are also called directly, since the imports and exports depend on their limits.
 */
#include "equipment/moduleexchange.h"
#include "equipment/tests/equipmentfolders.h"
#include "platform/tests/textforms.h"

#include "core/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <functional>

namespace equipment_moduleexchange_test_file {

namespace {

using RecordBytes::Le16;

// Passes a value through float, giving the double it becomes after being kept in single precision.
// 5.84 has no exact binary form, so F(5.84) differs from 5.84 and an exact comparison needs this
// helper, while 101.0 and 1580.0 survive unchanged and are compared directly.
double F(double v) {
    return static_cast<float>(v);
}

// Only the identity is filled in; the other fields keep their defaults. Valid has to be set,
// because the exports skip a module without it.
Tpvmodule Named(const std::string& maker, const std::string& model) {
    Tpvmodule m;
    m.Valid = true;
    m.Maker = maker;
    m.Model = model;
    return m;
}

class ModuleExchangeFiles : public EquipmentFiles {};

TEST_F(ModuleExchangeFiles, MakerListImportWithoutAnyModuleDatabase) {
    // No MODULE.MDL is put in place, so LoadFromFile has to build the database from the maker list
    // and the module files it names.
    Install("MAKER.MDL", true);
    Install("SUNRISE.MDL", true); // named SUNRISE.MDLX in the list
    Install("DAYBRK.MDL", true);
    Tpv db;
    // Records of a database read before: the lists' database holds none.
    db.DatabaseLead = {std::string("\x2c\x01\x02\x00" "ab", 6)};
    ASSERT_TRUE(ModuleDatabase::LoadFromFile(db, false, folders_));
    EXPECT_TRUE(db.DatabaseLead.empty());
    // The bytes 02 01 are the low and high byte of 258, the tag of a maker record. The new file
    // thus starts directly with a module, with nothing of the old lead in front of it.
    EXPECT_EQ(Bytes(folders_.User + "/MODULE.MDL").substr(0, 2), "\x02\x01");
    ASSERT_EQ(db.Modules.size(), 3u);
    // Makers keep the order of the list rather than being sorted, and three modules give two
    // names.
    EXPECT_EQ(db.Makers, (std::vector<std::string>{"Sunrise", "Daybreak"}));
    const Tpvmodule& sr = db.Modules[0];
    EXPECT_EQ(sr.Maker, "Sunrise");
    EXPECT_EQ(sr.Model, "SR-100");
    EXPECT_EQ(sr.Pmax, 100.0);
    EXPECT_EQ(sr.Voc, 21.5);
    EXPECT_EQ(sr.Ipm, 5.75);
    EXPECT_EQ(sr.CellCount, 36.0);
    EXPECT_EQ(sr.LongSide, 1580.0);
    EXPECT_EQ(sr.ShortSide, 808.0);
    EXPECT_EQ(sr.Dn, 1.3);
    EXPECT_EQ(sr.UsedVoc, 21.5);
    EXPECT_EQ(sr.UsedIsc, 6.3);
    const Tpvmodule& db200 = db.Modules[2];
    EXPECT_EQ(db200.LongSide, 1650.0); // 990x1650 swapped
    EXPECT_EQ(db200.ShortSide, 990.0);
    EXPECT_EQ(db200.Dn, 1.2);
    // Saved as the user's database, which is read from then on.
    ASSERT_TRUE(std::filesystem::exists(folders_.User + "/MODULE.MDL"));
    Tpv back;
    ASSERT_TRUE(ModuleDatabase::LoadFromFile(back, false, folders_));
    // The second load finds the saved MODULE.MDL, so equal contents here show that the import
    // survives a write and a read.
    ASSERT_EQ(back.Modules.size(), 3u);
    EXPECT_EQ(back.Modules[1].Model, "SR-50");

    // Without MAKER.MDL the database stays empty and nothing is written.
    std::filesystem::remove(folders_.User + "/MODULE.MDL");
    // Both files have to go: a remaining MODULE.MDL would be read before the maker list was looked
    // for. The variable back still holds three modules at this point, so the empty result also
    // shows that loading clears what was there. The load itself still counts as successful.
    std::filesystem::remove(folders_.Program + "/MAKER.MDL");
    ASSERT_TRUE(ModuleDatabase::LoadFromFile(back, false, folders_));
    EXPECT_TRUE(back.Modules.empty());
    EXPECT_FALSE(std::filesystem::exists(folders_.User + "/MODULE.MDL"));
}

// The maker list and a maker's module file saved as editors save them (the
// code page with LF and with CR alone, UTF-8 with LF, CR LF, CR and a mark,
// UTF-16 with a mark) give the same makers and modules, a Japanese maker and
// model named as written.
TEST_F(ModuleExchangeFiles, MakerListsSavedByEditorsGiveTheSameModules) {
    using Platform::Codec::TCodePage;
    // The first line of both texts is a heading and yields neither a maker nor a module, which is
    // why two makers and three modules are expected below. The third module comes from the
    // installed DAYBRK.MDL.
    const std::string list = "maker list\n京セラ KYOCERA.MDL\nDaybreak DAYBRK.MDL\n";
    const std::string modules = "model Pmax Voc Isc Vpm Ipm\n"
                                "太陽-100 100.0 21.5 6.30 17.4 5.75 1.0 2.0 3.0 4.0 5.0 36 1580x808 1.3\n"
                                "SR-50 50.0 21.0 3.20 17.0 2.94 1.0 2.0 3.0 4.0 5.0 36 808x540 1.4\n";
    // The conversion comes first and the line ends are replaced afterwards, on bytes. That is
    // sound in code page 932, because the second byte of a double-byte character is never 0x0A, so
    // only real line ends are hit.
    const auto codePage = [](const std::string& utf8, char lineEnd) {
        std::string bytes = Platform::Codec::FromUtf8(utf8, TCodePage::Cp932);
        std::replace(bytes.begin(), bytes.end(), '\n', lineEnd);
        return bytes;
    };
    std::vector<PlatformTest::TTextForm> lists = PlatformTest::TextForms(list);
    std::vector<PlatformTest::TTextForm> files = PlatformTest::TextForms(modules);
    // The lists and the module files get the same forms in the same order, as the loop below pairs
    // lists[i] with files[i].
    for (const char lineEnd : {'\n', '\r'}) {
        const std::string name = lineEnd == '\n' ? "CP932, LF" : "CP932, CR";
        lists.push_back({name, codePage(list, lineEnd)});
        files.push_back({name, codePage(modules, lineEnd)});
    }
    Install("DAYBRK.MDL", true);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(lists[i].Name);
        Put(folders_.Program + "/MAKER.MDL", lists[i].Bytes);
        Put(folders_.Program + "/KYOCERA.MDL", files[i].Bytes);
        Tpv db;
        // Called directly instead of through LoadFromFile, which would prefer a MODULE.MDL in the
        // user folder to the lists written for this round.
        EXPECT_TRUE(ModuleExchange::ImportMakerList(db, folders_));
        // An ASSERT would leave the whole test and hide the results of the remaining text forms.
        // The round is skipped instead, since the checks below index three modules.
        if (db.Modules.size() != 3u) {
            ADD_FAILURE() << db.Modules.size() << " modules";
            continue;
        }
        EXPECT_EQ(db.Modules[0].Maker, "京セラ");
        EXPECT_EQ(db.Modules[0].Model, "太陽-100");
        EXPECT_EQ(db.Modules[0].Isc, 6.3);
        EXPECT_EQ(db.Modules[0].ShortSide, 808.0);
        EXPECT_EQ(db.Modules[1].Model, "SR-50");
        EXPECT_EQ(db.Modules[1].Dn, 1.4);
        EXPECT_EQ(db.Modules[2].Maker, "Daybreak");
        EXPECT_EQ(db.Modules[2].LongSide, 1650.0);
        EXPECT_EQ(db.Makers, (std::vector<std::string>{"京セラ", "Daybreak"}));
    }
}

TEST(ModuleTextLines, MakerAndModuleLines) {
    std::string maker;
    std::string file;
    // The extension is cut to three letters, so SHARP.MDLX names the file SHARP.MDL.
    ASSERT_TRUE(ModuleExchange::ParseMakerLine("Sharp SHARP.MDLX", maker, file));
    EXPECT_EQ(maker, "Sharp");
    EXPECT_EQ(file, "SHARP.MDL");
    // Blanks, a tab and the carriage return of a CR LF file are separators or padding and must not
    // end up in the file name.
    ASSERT_TRUE(ModuleExchange::ParseMakerLine("  AP\tAP  \r", maker, file));
    EXPECT_EQ(file, "AP"); // no dot: unchanged
    // At most 20 characters of maker; the rest starts the file name.
    ASSERT_TRUE(ModuleExchange::ParseMakerLine("ABCDEFGHIJKLMNOPQRSTUV.MDL", maker, file));
    EXPECT_EQ(maker, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(file, "UV.MDL");
    // The name is looked up in the program folder, so one with a slash or a backslash, or one that
    // is just two dots, is refused rather than followed out of it. The last two lines have no file
    // name at all: one holds a maker alone, the other is empty.
    for (const char* line :
         {"Evil ../x.MDL", "Evil a/b.MDL", "Evil a\\b.MDL", "Evil ..", "Lonely", ""}) {
        EXPECT_FALSE(ModuleExchange::ParseMakerLine(line, maker, file)) << line;
    }

    Tpvmodule m;
    ASSERT_TRUE(ModuleExchange::ParseModuleLine(
        "SR-100 100.0 21.5 6.30 17.4 5.75 1.0 2.0 3.0 4.0 5.0 36 1580x808 1.3", m));
    EXPECT_EQ(m.Model, "SR-100");
    EXPECT_EQ(m.Isc, 6.3);
    EXPECT_EQ(m.ShortSide, 808.0);
    // Field widths: "123456789" in a 6-wide field reads 123456, the rest goes on.
    Tpvmodule w;
    ASSERT_TRUE(ModuleExchange::ParseModuleLine("W 123456789", w));
    EXPECT_EQ(w.Pmax, 123456.0);
    EXPECT_EQ(w.Voc, 789.0);
    // A line that ends early keeps the cleared values.
    Tpvmodule part;
    // The two numbers go to Pmax and Voc, and the line is accepted although Isc and what follows
    // are absent. The cleared value is not zero everywhere: Dn starts at 1.5.
    ASSERT_TRUE(ModuleExchange::ParseModuleLine("P 50 20", part));
    EXPECT_EQ(part.Voc, 20.0);
    EXPECT_EQ(part.Isc, 0.0);
    EXPECT_EQ(part.Dn, 1.5);
    Tpvmodule none;
    // Blanks and a carriage return hold no model name, so a blank line in a module file adds no
    // module.
    EXPECT_FALSE(ModuleExchange::ParseModuleLine("   \r", none));
    // A value that is no number refuses the line, wherever it stands.
    for (const char* line : {"N nan 21.5 6.30", "N 100.0 inf 6.30", "N 100.0 21.5 -inf",
                             "N 100.0 21.5 6.30 17.4 5.75 1.0 2.0 3.0 4.0 5.0 36 1580xnan",
                             "N 100.0 21.5 6.30 17.4 5.75 1.0 2.0 3.0 4.0 5.0 36 1580x808 nan"}) {
        Tpvmodule spoilt;
        EXPECT_FALSE(ModuleExchange::ParseModuleLine(line, spoilt)) << line;
    }
}

// Importing a module whose maker and model are already present marks the old entries invalid and
// appends the new one; nothing is erased. Three entries become four: indexes 0 and 2 match and
// lose Valid, the other maker's entry stays at 1, and the import stands at 3.
TEST_F(ModuleExchangeFiles, Md0ImportReplacesTheModule) {
    Tpv db;
    db.Modules = {Named("Kestrel Solar", "KS-36"), Named("Other", "O"),
                  Named("Kestrel Solar", "KS-36")};
    db.Makers = {"Kestrel Solar", "Other"};
    Tpvmodule record;
    ASSERT_EQ(ModuleExchange::ImportMD0(db, Fixture("good.MD0"), record),
              ModuleExchange::TMd0Result::Imported);
    ASSERT_EQ(db.Modules.size(), 4u);
    EXPECT_FALSE(db.Modules[0].Valid);
    EXPECT_FALSE(db.Modules[2].Valid);
    const Tpvmodule& m = db.Modules[3];
    EXPECT_TRUE(m.Valid);
    EXPECT_EQ(m.Pmax, 101.0);
    EXPECT_EQ(m.Ipm, F(5.84));
    EXPECT_EQ(m.CellCount, 36.0);
    EXPECT_EQ(m.Dn, F(1.4));
    EXPECT_EQ(m.LongSide, 1580.0); // 808 x 1580 swapped
    EXPECT_EQ(m.UsedVoc, F(21.7)); // -1: from Voc
    EXPECT_EQ(m.UsedIsc, F(6.6));  // 0: from Isc
    EXPECT_EQ(m.Price, -1.0);      // -5 in the file
    EXPECT_EQ(m.CellType, 6);
    EXPECT_TRUE(m.HasTempCoef);
    // Compared with plain -0.3, unlike the neighbouring F values: the coefficient has to arrive in
    // double precision, since -0.3 passed through float would not be equal.
    EXPECT_EQ(m.TempCoef, -0.3);
    EXPECT_TRUE(m.Adjusted);
    EXPECT_EQ(m.RpDumpB, 0.2);
    EXPECT_EQ(m.AuxValue, 7.0);
    EXPECT_EQ(m.AuxData, (std::array<double, 3>{1.0, 2.0, 3.0}));
    EXPECT_EQ(record.Model, "KS-36");

    // The size record last, no type record: the cleared type.
    ASSERT_EQ(ModuleExchange::ImportMD0(db, Fixture("sizes_last.MD0"), record),
              ModuleExchange::TMd0Result::Imported);
    EXPECT_EQ(db.Modules.back().Maker, "キャノン");
    EXPECT_EQ(db.Modules.back().CellType, 0);
    EXPECT_EQ(db.Modules.back().LongSide, 1000.0);
    EXPECT_EQ(db.Makers, (std::vector<std::string>{"Kestrel Solar", "Other", "キャノン"}));
}

TEST_F(ModuleExchangeFiles, Md0ThatCannotBeImportedChangesNothing) {
    const std::string good = Bytes(Fixture("good.MD0"));
    // A whole valid record followed by one more header, tag 280 with length -2. The negative
    // length must stop the import although everything before it was readable.
    Put(Path("negative.MD0"), good + Le16(280) + Le16(-2));
    // Cutting at 300 bytes leaves a record whose length reaches past the end of the data, which
    // counts as damage. The cut at 204 in the next line leaves whole records but no model, so that
    // file is rejected instead.
    Put(Path("past.MD0"), good.substr(0, 300));
    Put(Path("nomodel.MD0"), good.substr(0, 204));
    const struct {
        std::string path;
        ModuleExchange::TMd0Result result;
    } cases[] = {
        {Fixture("bad_ipm.MD0"), ModuleExchange::TMd0Result::Rejected},
        {Path("nomodel.MD0"), ModuleExchange::TMd0Result::Rejected},
        {Path("negative.MD0"), ModuleExchange::TMd0Result::Damaged},
        {Path("past.MD0"), ModuleExchange::TMd0Result::Damaged},
        {Path("missing.MD0"), ModuleExchange::TMd0Result::Unreadable},
    };
    for (const auto& c : cases) {
        Tpv db;
        db.Modules = {Named("Kestrel Solar", "KS-99")};
        db.Makers = {"Kestrel Solar"};
        // Filled beforehand so that the checks below prove the clearing: after any of these
        // failures the caller's record must be empty, not hold the former contents or half of the
        // file.
        Tpvmodule record = Named("Left", "over");
        EXPECT_EQ(ModuleExchange::ImportMD0(db, c.path, record), c.result) << c.path;
        EXPECT_TRUE(record.Maker.empty());
        EXPECT_FALSE(record.Valid);
        ASSERT_EQ(db.Modules.size(), 1u);
        EXPECT_TRUE(db.Modules[0].Valid);
    }
}

TEST_F(ModuleExchangeFiles, Md0WithANumberThatIsNoNumberIsRefused) {
    // A record written whole whose values include one that is not finite:
    // refused as the negative ones are, nothing taken.
    const struct {
        const char* field;
        std::function<void(Tpvmodule&)> spoil;
    } cases[] = {
        {"Voc NaN", [](Tpvmodule& m) { m.Voc = std::nan(""); }},
        {"Pmax +Inf", [](Tpvmodule& m) { m.Pmax = HUGE_VAL; }},
        {"Price NaN", [](Tpvmodule& m) { m.Price = std::nan(""); }},
        {"Isc -Inf", [](Tpvmodule& m) { m.Isc = -HUGE_VAL; }},
        {"temperature coefficient NaN", [](Tpvmodule& m) { m.TempCoef = std::nan(""); }},
        {"long side +Inf", [](Tpvmodule& m) { m.LongSide = HUGE_VAL; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Tpvmodule m = Named("Kestrel Solar", "KS-36");
        // The base values are all acceptable, so a refusal can come only from the one field that
        // the case spoils.
        m.Pmax = 99.76;
        m.Voc = 21.6;
        m.Isc = 6.2;
        m.Vpm = 17.2;
        m.Ipm = 5.8;
        m.CellCount = 36;
        m.LongSide = 1580;
        m.ShortSide = 808;
        m.Price = 100.0;
        c.spoil(m);
        const std::string folder = Path("spoilt");
        // Each case writes the same file name. Emptying the folder first makes sure the import
        // reads this case's file and not one left by the case before.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        // Writing does not check the numbers; the not finite value reaches the file, and it is the
        // import that has to refuse it.
        ASSERT_TRUE(ModuleExchange::WriteMD0(folder, m));
        Tpv db;
        db.Modules = {Named("Other", "O-1")};
        db.Makers = {"Other"};
        Tpvmodule record;
        EXPECT_EQ(ModuleExchange::ImportMD0(db, folder + "/Kestrel Solar/KS-36.MD0", record),
                  ModuleExchange::TMd0Result::Rejected);
        EXPECT_TRUE(record.Maker.empty());
        ASSERT_EQ(db.Modules.size(), 1u);
        EXPECT_EQ(db.Modules[0].Model, "O-1");
    }
}

TEST_F(ModuleExchangeFiles, ExportWritesOneFilePerModuleInItsMakersFolder) {
    Tpv db;
    Tpvmodule a = Named("Kestrel Solar", "KS-36");
    a.Pmax = 99.76;
    a.Voc = 21.6;
    a.CellCount = 36;
    a.LongSide = 1580;
    a.ShortSide = 808;
    a.AuxValue = 5.0;
    a.Price = 100.0;
    // Of these four entries just the first qualifies for the maker's export: the second has no
    // model, the third is made invalid below, and the last belongs to another maker. Skipped
    // entries count neither as written nor as failed.
    db.Modules = {a, Named("Kestrel Solar", ""), Named("Kestrel Solar", "KS-60"),
                  Named("Other", "O-1")};
    db.Modules[2].Valid = false;
    const std::string folder = Path("export");
    std::filesystem::create_directory(folder);
    const ModuleExchange::TExportCount count =
        ModuleExchange::ExportMakerMD0(db, folder, "Kestrel Solar");
    EXPECT_EQ(count.written, 1);
    EXPECT_EQ(count.failed, 0);
    std::vector<std::string> written;
    // The whole tree is walked and paths are taken relative to the folder, so an extra file or a
    // wrong subfolder would show up as well as a wrong name.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            written.push_back(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    EXPECT_EQ(written, std::vector<std::string>{"Kestrel Solar/KS-36.MD0"});

    Tpv back;
    Tpvmodule record;
    ASSERT_EQ(ModuleExchange::ImportMD0(back, folder + "/Kestrel Solar/KS-36.MD0", record),
              ModuleExchange::TMd0Result::Imported);
    EXPECT_EQ(record.Pmax, F(99.76));
    EXPECT_EQ(record.Voc, F(21.6));
    EXPECT_EQ(record.LongSide, 1580.0);
    EXPECT_EQ(record.Price, 100.0);
    EXPECT_EQ(record.AuxValue, 0.0); // not written
    // The auxiliary values have no place in the written file, so the import leaves their cleared
    // values: 0 for AuxValue and -9999 for the array.
    EXPECT_EQ(record.AuxData[0], -9999.0);

    // The two files are KS-36, which replaces the one written above, and O-1. Exporting O-1 alone
    // afterwards again counts as one file written, although it exists by then.
    EXPECT_EQ(ModuleExchange::ExportAllMD0(db, folder).written, 2);
    EXPECT_EQ(ModuleExchange::ExportModuleMD0(db, folder, "Other", "O-1").written, 1);
    EXPECT_TRUE(std::filesystem::exists(folder + "/Other/O-1.MD0"));
}

TEST_F(ModuleExchangeFiles, NamesNeverLeaveTheExportFolder) {
    EXPECT_EQ(ModuleExchange::SafeFileName("KS-36"), "KS-36");
    // Separators become a percent sign and their hexadecimal code, 2F for the slash and 5C for the
    // backslash. The percent sign is itself escaped to %25, otherwise the names a/b and a%2Fb
    // would give the same file.
    EXPECT_EQ(ModuleExchange::SafeFileName("a/b\\c%d"), "a%2Fb%5Cc%25d");
    // Dots are escaped in a name that is nothing but two dots, as that would mean the parent
    // folder; the dot inside v1.0 does no harm and stays.
    EXPECT_EQ(ModuleExchange::SafeFileName(".."), "%2E%2E");
    EXPECT_EQ(ModuleExchange::SafeFileName("v1.0"), "v1.0");
    EXPECT_EQ(ModuleExchange::SafeFileName("キャノン"), "キャノン");

    Tpv db;
    db.Modules = {Named("..", "../../escaped"), Named("a/../..", "x")};
    const std::string folder = Path("export");
    std::filesystem::create_directory(folder);
    EXPECT_EQ(ModuleExchange::ExportAllMD0(db, folder).written, 2);
    int files = 0;
    // The walk starts at root_, above the export folder, so a file that got out of the folder
    // would be found and counted. The slash added to the prefix keeps a sibling such as export2
    // from passing as inside.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
        if (entry.is_regular_file()) {
            ++files;
            EXPECT_EQ(entry.path().string().rfind(folder + "/", 0), 0u) << entry.path();
        }
    }
    EXPECT_EQ(files, 2);
    EXPECT_TRUE(std::filesystem::exists(folder + "/%2E%2E/..%2F..%2Fescaped.MD0"));
    // A file that cannot be created is counted and the export goes on.
    std::filesystem::create_directory(folder + "/Blocked");
    // A directory already has the name B.MD0 needs, so creating that file fails. C comes after it
    // and must still be written, giving one failure and one success.
    std::filesystem::create_directory(folder + "/Blocked/B.MD0");
    db.Modules = {Named("Blocked", "B"), Named("Blocked", "C")};
    const ModuleExchange::TExportCount count = ModuleExchange::ExportAllMD0(db, folder);
    EXPECT_EQ(count.failed, 1);
    EXPECT_EQ(count.written, 1);
}

} // namespace

}  // namespace equipment_moduleexchange_test_file
