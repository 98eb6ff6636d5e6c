/*
 * Fixes the stored form of a PV module byte by byte, and what Clear, a complete, partial or
 * damaged read, and the CSV output do with its fields. FullModule and FullModuleBytes give the
 * same values as fields and as sections, so writing the one must yield the other.
 * ModuleRecord::Read passes bytes through a real file and keeps its failure state, and
 * ExpectSameStoredFields compares the outcome. A new stored field needs an entry in all three
 * helpers, or these tests will not notice its loss.
 */
#include "core/tests/recordbytes.h"
#include "model/tests/panel_testutil.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace model_pvmodule_test_file {

using namespace panel_test;

namespace {

// A record with every stored field set to a value unlike its default.
Tpvmodule FullModule() {
    Tpvmodule m;
    m.Maker = "Acme Solar";
    m.Model = "AS-250";
    m.Pmax = 250.5;
    m.Voc = 37.6;
    m.Isc = 8.9;
    m.Vpm = 30.1;
    m.Ipm = 8.32;
    m.Dn = 1.21;
    // The default is true, so false is the value that reveals a lost flag. CellCount is stored
    // regardless of it.
    m.HasCellCount = false;
    m.CellCount = 60.0;
    m.LongSide = 1650.0;
    m.ShortSide = 990.0;
    m.Df = 72.6;
    m.Dfs = 4.1;
    m.Dfb = 4.2;
    m.Io = 1.5e-7;
    m.Ios = 1.5e-6;
    m.Iob = 1.6e-6;
    m.Il = 8.91;
    m.Rp = -310.25;
    m.Rs = 0.312;
    m.CellType = 2;
    m.HasTempCoef = true;
    m.TempCoef = -0.41;
    m.HasExpectedYield = true;
    m.ExpectedYield = 1010.0;
    m.UsedVoc = 37.4;
    m.UsedIsc = 8.85;
    m.Adjusted = true;
    m.RpDumpA = 0.25;
    m.RpDumpB = -0.5;
    m.RpNegativeAtLowLight = true;
    m.IscCorrection = 0.91;
    m.PhotonIndex = 17;
    return m;
}

// The stored form of FullModule, section by section.
std::string FullModuleBytes() {
    // Section numbers do not follow the order of the fields: the cell count is in 4 but its flag
    // is in 12, and Dn stands alone in 9. Texts fill fixed fields of 200 bytes, and flags take 32
    // bits.
    return Section(2, Fixed("Acme Solar", 200) + Fixed("AS-250", 200)) +
           Section(3, F64(250.5) + F64(37.6) + F64(8.9) + F64(30.1) + F64(8.32)) +
           Section(4, F64(60.0) + F64(1650.0) + F64(990.0)) + Section(5, Le32(2)) +
           Section(6, Le32(1) + F64(-0.41)) + Section(7, Le32(1) + F64(1010.0)) +
           Section(8, F64(37.4) + F64(8.85)) + Section(9, F64(1.21)) +
           Section(10, Le32(1) + F64(0.25) + F64(-0.5)) +
           Section(11, F64(72.6) + F64(4.1) + F64(4.2) + F64(1.5e-7) + F64(1.5e-6) + F64(1.6e-6) +
                           F64(8.91) + F64(-310.25) + F64(0.312)) +
           Section(12, Le32(0)) + Section(13, Le32(1) + F64(0.91)) + Section(14, Le32(17)) +
           EndSection();
}

// Doubles are stored with all 64 bits, so values are compared exactly. Valid, Price and the
// auxiliary values are not compared here; tests that care about them check them separately.
void ExpectSameStoredFields(const Tpvmodule& a, const Tpvmodule& b) {
    EXPECT_EQ(a.Maker, b.Maker);
    EXPECT_EQ(a.Model, b.Model);
    // Both lists must keep the same order, because a mismatch is reported just by its index.
    const double av[] = {a.Pmax,    a.Voc,       a.Isc,      a.Vpm,       a.Ipm,
                         a.Dn,      a.CellCount, a.LongSide, a.ShortSide, a.Df,
                         a.Dfs,     a.Dfb,       a.Io,       a.Ios,       a.Iob,
                         a.Il,      a.Rp,        a.Rs,       a.TempCoef,  a.ExpectedYield,
                         a.UsedVoc, a.UsedIsc,   a.RpDumpA,  a.RpDumpB,   a.IscCorrection};
    const double bv[] = {b.Pmax,    b.Voc,       b.Isc,      b.Vpm,       b.Ipm,
                         b.Dn,      b.CellCount, b.LongSide, b.ShortSide, b.Df,
                         b.Dfs,     b.Dfb,       b.Io,       b.Ios,       b.Iob,
                         b.Il,      b.Rp,        b.Rs,       b.TempCoef,  b.ExpectedYield,
                         b.UsedVoc, b.UsedIsc,   b.RpDumpA,  b.RpDumpB,   b.IscCorrection};
    for (std::size_t i = 0; i < std::size(av); ++i) {
        EXPECT_EQ(av[i], bv[i]) << "value " << i;
    }
    EXPECT_EQ(a.HasCellCount, b.HasCellCount);
    EXPECT_EQ(a.CellType, b.CellType);
    EXPECT_EQ(a.HasTempCoef, b.HasTempCoef);
    EXPECT_EQ(a.HasExpectedYield, b.HasExpectedYield);
    EXPECT_EQ(a.Adjusted, b.Adjusted);
    EXPECT_EQ(a.RpNegativeAtLowLight, b.RpNegativeAtLowLight);
    EXPECT_EQ(a.PhotonIndex, b.PhotonIndex);
}

class ModuleRecord : public PanelFile {
protected:
    TReadResult Read(Tpvmodule& m, const std::string& bytes) {
        WriteRaw(bytes);
        HBINFILE file = OpenForReading();
        const TReadResult result = m.Read(file);
        // Asked before BinClose, since the handle must not be used after that. The result
        // describes the latest read.
        failed_ = BinFailed(file);
        BinClose(file);
        return result;
    }
    bool failed_ = false;
};

TEST(ModuleFields, ClearedRecordHasItsDefaults) {
    Tpvmodule m = FullModule();
    m.Price = 12.0;
    m.Valid = true;
    m.AuxValue = 3.0;
    m.AuxData = {1.0, 2.0, 3.0};
    m.CalcWork.fill(7.0);
    m.Clear();
    // A price of -1 means that there is none: the CSV line shows --- for it, whereas a price of 0
    // is printed as 0.
    EXPECT_EQ(m.Price, -1.0);
    EXPECT_FALSE(m.Valid);
    EXPECT_TRUE(m.Maker.empty());
    EXPECT_TRUE(m.Model.empty());
    EXPECT_EQ(m.Dn, 1.5);
    EXPECT_TRUE(m.HasCellCount);
    EXPECT_EQ(m.TempCoef, -0.45);
    EXPECT_EQ(m.ExpectedYield, 980.0);
    EXPECT_EQ(m.UsedVoc, -1.0);
    EXPECT_EQ(m.UsedIsc, -1.0);
    EXPECT_EQ(m.IscCorrection, 0.87);
    EXPECT_EQ(m.PhotonIndex, -1);
    EXPECT_EQ(m.AuxValue, 0.0);
    for (double v : m.AuxData) {
        EXPECT_EQ(v, -9999.0);
    }
    for (double v : {m.Pmax, m.Voc, m.Isc, m.Vpm, m.Ipm, m.CellCount, m.LongSide, m.ShortSide, m.Df,
                     m.Dfs, m.Dfb, m.Io, m.Ios, m.Iob, m.Il, m.Rp, m.Rs, m.RpDumpA, m.RpDumpB}) {
        EXPECT_EQ(v, 0.0);
    }
    EXPECT_EQ(m.CellType, 0);
    EXPECT_FALSE(m.HasTempCoef || m.HasExpectedYield || m.Adjusted || m.RpNegativeAtLowLight);
    // The work values of the I-V calculation are not the record's to clear.
    for (double v : m.CalcWork) {
        EXPECT_EQ(v, 7.0);
    }
    // A new record equals a cleared one.
    Tpvmodule fresh;
    ExpectSameStoredFields(fresh, m);
}

TEST_F(ModuleRecord, WritesTheWholeRecordAndReadsItBack) {
    const Tpvmodule m = FullModule();
    // The 740 bytes are 628 bytes of data and 14 headers of 8 bytes, a 32-bit tag and a 32-bit
    // length each, with the end section counted.
    const std::string bytes = WriteWith([&m](HBINFILE f) { EXPECT_EQ(m.Write(f), 740); });
    EXPECT_EQ(bytes, FullModuleBytes());
    Tpvmodule back;
    EXPECT_EQ(Read(back, bytes), TReadResult::Ok);
    EXPECT_FALSE(failed_);
    EXPECT_TRUE(back.Valid);
    ExpectSameStoredFields(back, m);
    // Price and the database-only values are not part of the record.
    EXPECT_EQ(back.Price, -1.0);
    EXPECT_EQ(back.AuxData[0], -9999.0);
}

TEST_F(ModuleRecord, TextsKeepAtMost199BytesWithoutSplittingACharacter) {
    Tpvmodule m;
    m.Maker = std::string(250, 'm');
    Tpvmodule back;
    Read(back, WriteWith([&m](HBINFILE f) { m.Write(f); }));
    // The last of the 200 bytes is the terminator, so 199 of the 250 letters remain.
    EXPECT_EQ(back.Maker, std::string(199, 'm'));

    // 100 two-byte characters in CP932: the cut falls before the 100th.
    const PlatformTest::TCodePageScope cp932(Platform::Codec::TCodePage::Cp932);
    std::string kanji;
    for (int i = 0; i < 100; ++i) {
        kanji += "太";
    }
    m.Maker = kanji;
    m.Model = "a" + kanji;
    const std::string bytes = WriteWith([&m](HBINFILE f) { m.Write(f); });
    Read(back, bytes);
    // A character takes 2 bytes in CP932 and 3 in the UTF-8 text in memory, hence the factor 3.
    // Here 99 characters use 198 bytes, and a 100th would need the terminator's place. With the
    // leading letter the count is 1 + 198 = 199, which just fits.
    EXPECT_EQ(back.Maker, kanji.substr(0, 99 * 3));
    EXPECT_EQ(back.Model, "a" + kanji.substr(0, 99 * 3));
    // A field written full by another program (its 200th byte
    // a trail byte the terminator overwrote) still reads as whole characters.
    std::string field = "xy" + Platform::Codec::FromUtf8(kanji);
    // The cut leaves two letters and 99 characters. Giving up the 200th byte to the terminator
    // splits the last character, and its remaining half is dropped, so 98 are read.
    field.resize(200);
    Read(back, Section(2, field + Fixed("", 200)) + EndSection());
    EXPECT_EQ(back.Maker, "xy" + kanji.substr(0, 98 * 3));
}

TEST_F(ModuleRecord, SkipsUnlistedSectionsAndKeepsFieldsWithoutOne) {
    Tpvmodule m;
    m.Dn = 1.3; // no section 9 below: kept
    // Sections 30 and 0 are passed over by their length. Section 3 has four bytes after its five
    // values, which are ignored too, so a longer section remains readable. Reading stops at the
    // end section and does not touch the text behind it.
    EXPECT_EQ(Read(m, Section(2, Fixed("Acme", 200) + Fixed("A-1", 200)) + Section(30, "skipped!") +
                          Section(0, "zero") +
                          Section(3, F64(200) + F64(30) + F64(8) + F64(25) + F64(7.5) + "more") +
                          EndSection() + "after the record"),
              TReadResult::Ok);
    EXPECT_TRUE(m.Valid);
    EXPECT_EQ(m.Maker, "Acme");
    EXPECT_EQ(m.Pmax, 200.0);
    EXPECT_EQ(m.Ipm, 7.5);
    EXPECT_EQ(m.Dn, 1.3);

    // Without names, and cut off before the end section: valid, empty texts.
    Tpvmodule unnamed;
    // A file that ends between two sections is not damaged: its values are taken and the record is
    // valid, and the missing end section shows just in the result.
    EXPECT_EQ(Read(unnamed, Section(9, F64(1.1))), TReadResult::EndOfFile);
    EXPECT_TRUE(unnamed.Valid);
    EXPECT_TRUE(unnamed.Maker.empty());
    EXPECT_EQ(unnamed.Dn, 1.1);
}

TEST_F(ModuleRecord, DamagedRecordChangesNothing) {
    const std::string names = Section(2, Fixed("New", 200) + Fixed("N-1", 200));
    const std::string cases[] = {
        // a length beyond the end of the file
        names + Le32(3) + Le32(4000) + F64(1.0),
        // a negative length
        names + Le32(9) + Le32(-8) + F64(1.0) + EndSection(),
        // a header cut in two
        names + Le32(3),
    };
    // The intact names section comes first in these cases. A reader that stored values as it went
    // would already have replaced the maker with New before meeting the damage.
    for (const std::string& bytes : cases) {
        Tpvmodule m = FullModule();
        EXPECT_EQ(Read(m, bytes), TReadResult::BadLength);
        EXPECT_TRUE(failed_);
        EXPECT_FALSE(m.Valid);
        ExpectSameStoredFields(m, FullModule());
    }
}

TEST(ModuleCsv, LineColumnsAndFormats) {
    const std::vector<std::string> names = {"Others", "Monocrystalline", "Polycrystalline"};
    Tpvmodule m = FullModule();
    m.Price = 12345.678;
    m.HasCellCount = true;
    std::string line;
    // The second argument is the number of decimals for the price, so 12345.678 becomes 12345.68.
    // The cell type 2 is an index into names and picks the third entry.
    m.WriteCsvLine(line, 2, names);
    EXPECT_EQ(line, "Acme Solar,AS-250,12345.68,250.50,37.60,8.900,30.10,8.320,60,1650,990,"
                    "Polycrystalline,-0.410\n");

    // No price, no cell count, no coefficient; a type outside the list.
    Tpvmodule bare = FullModule();
    bare.HasTempCoef = false;
    // There are three names, so 12 lies outside the list and the first one, Others, is used. The
    // price and the cell count are missing without further changes, since FullModule sets no price
    // and turns HasCellCount off.
    bare.CellType = 12;
    line.clear();
    bare.WriteCsvLine(line, 0, names);
    EXPECT_EQ(line,
              "Acme Solar,AS-250,---,250.50,37.60,8.900,30.10,8.320,---,1650,990,Others,---\n");

    // Texts that would break the columns are quoted.
    Tpvmodule quoted = bare;
    // A comma or a quote puts the text in quotes, and quotes inside it are doubled, so the model's
    // two inner quotes become four.
    quoted.Maker = "Acme, Inc.";
    quoted.Model = "AS \"big\"";
    quoted.Price = 0.0;
    line.clear();
    quoted.WriteCsvLine(line, 0, names);
    EXPECT_EQ(line,
              "\"Acme, Inc.\",\"AS \"\"big\"\"\",0,250.50,37.60,8.900,30.10,8.320,---,1650,990,"
              "Others,---\n");
}

} // namespace

}  // namespace model_pvmodule_test_file
