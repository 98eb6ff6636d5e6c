/*
 * Checks that a Twatt survives being written as a tagged binary document and read back, and that a
 * refused read leaves it as it was. FillEveryTag builds an object away from its defaults, and
 * DocumentBytes turns an object into the bytes it writes, which are then compared. Other inputs
 * are put together by hand from sections, which allows tags that WriteDocument does not emit.
 * ReadDocument takes the bytes from a TYieldScratch, along with a module area and a flag that can
 * force inverter models on.
 */
#include "yield/watt.h"

#include "bytesfile.h"
#include "core/sections.h"
#include "core/tests/recordbytes.h"

#include <gtest/gtest.h>

namespace yield_wattdocument_test_file {

namespace {

using namespace RecordBytes;
using namespace PvTemprature;

// Two objects count as equal here when they write the same bytes, so a member that WriteDocument
// leaves out, such as totalModuleArea, has to be checked separately.
std::string DocumentBytes(const Twatt& watt) {
    return BytesWritten([&](HBINFILE f) { watt.WriteDocument(f); });
}

// A Twatt whose every stored member differs from a new one.
void FillEveryTag(Twatt& w) {
    // A value left at its default would come back right even if the reader skipped its tag, so a
    // newly stored member needs a different value here too.
    w.intervalMinutes = 5;
    w.useMeasuredFile = true;
    w.userFileText = "/data/measured.csv";
    w.useHaspFile = true;
    w.dialogYear = 2019;
    w.dialogMonth = 3;
    w.dialogDay = 4;
    w.calcYear = 2018;
    w.calcMonth = 6;
    w.calcDay = 7;
    w.monthSelected[1] = w.monthSelected[10] = false;
    w.calcMode = 3;
    w.averageDayPattern = 1;
    w.fixedInverterEfficiency = 0.93;
    w.defaultInverterRating = 202.0;
    w.useInverterModels = true;
    w.inverters.assign(2, Tinv(0.96, 210.0));
    w.inverters[1].Maker = "Maker";
    w.inverters[1].NominalAcPower = 5.5;
    w.inverters[1].FromDatabase = true;
    w.shadowLinked = 0;
    w.displayMode = 2;
    w.jisCoefficients = {0.9, 0.8, 0.7, 0.6};
    w.SetMeasuredMode(1);
    w.resultConditions.meteoName = "JWA";
    // Differs from calcMode 3 above, so a test can tell the stored result conditions from the
    // current settings.
    w.resultConditions.param.calcMode = 1;
    w.resultConditions.panelInfos.resize(1);
    w.SetPvTempSelection(Jis, OnRoof, GCP, false, false);
    w.SetJisPvTempCalc(TJisParam{40.0, 0.3}, false, false);
    w.lossFactors[0].OtherDc.SetAnnual(0.9);
    w.spareIntList = {1, -2, 3};
    w.reportSelection = {3, 1, 2018, 6, 7, 1, true};
    w.pageSelection = {1, 0, 2018, 5, 2, 2, true};
    w.outputControl.ReferenceYear = 2031;
    w.outputControl.Enabled = true;
    w.outputControl.SetTarget(PowerControl::TargetPv);
    w.outputControl.SetPatternIdOfDay(Ttime(2030, 5, 3, 0, 0, 0), 7);
    w.CommitOutputControl(); // a stored applied model reads back as valid
    w.graphAutoRange = {false, true, false};
    w.graphControlRateReference = true;
    w.useJwaFile = true;
}

// The top-level tags of a written section, in order.
std::vector<int32_t> TagsOf(const std::string& bytes) {
    std::vector<int32_t> tags;
    TYieldScratch file(bytes);
    // The callback reads no payload; ReadRecord finds the next header by itself, and tags nested
    // inside a section are not listed.
    ReadRecord(file, [&](HBINFILE, int32_t tag, int32_t) { tags.push_back(tag); });
    return tags;
}

TEST(WattDocumentTest, EveryTagRoundTripsByteForByte) {
    Twatt original;
    FillEveryTag(original);
    const std::string first = DocumentBytes(original);
    // The order is part of the expectation, with 20 ahead of 19. Tags 2, 5, 6, 7 and 11 to 14 are
    // absent: the reader accepts them, but the writer does not emit them.
    EXPECT_EQ(TagsOf(first), (std::vector<int32_t>{3, 4, 8, 9, 10, 15, 16, 17, 18, 20, 19, 21, 22,
                                                   23, 24, 25, 26}));
    Twatt read;
    TYieldScratch file(first);
    ASSERT_TRUE(read.ReadDocument(file, 12.5, false));
    EXPECT_EQ(BinTell(file), static_cast<int32_t>(first.size()));
    EXPECT_TRUE(DocumentBytes(read) == first);

    EXPECT_EQ(read.userFileText, "/data/measured.csv");
    EXPECT_TRUE(read.useJwaFile); // a JWA project reopens on its file
    EXPECT_TRUE(read.reportSelection.valid);
    EXPECT_EQ(read.pageSelection.day, 2);
    ASSERT_EQ(read.inverters.size(), 2u);
    EXPECT_TRUE(read.inverters[1].FromDatabase);
    EXPECT_EQ(read.inverters[1].Maker, "Maker");
    EXPECT_TRUE(read.outputControl == original.outputControl);
    EXPECT_TRUE(read.HasLoadedResultConditions());
    // The area comes from the ReadDocument argument and is not written back, which is why the
    // bytes above match although the two objects differ in it.
    EXPECT_EQ(read.totalModuleArea, 12.5);
    EXPECT_EQ(read.resultConditions.moduleArea, 0.0); // the stored block wins
    EXPECT_EQ(read.GetResultCalcMode(), 1);
    EXPECT_EQ(read.GetJisParam(false, false), (TJisParam{40.0, 0.3}));
}

TEST(WattDocumentTest, NewObjectRoundTrips) {
    const Twatt fresh;
    const std::string bytes = DocumentBytes(fresh);
    Twatt read;
    TYieldScratch file(bytes);
    ASSERT_TRUE(read.ReadDocument(file, 0.0, false));
    EXPECT_TRUE(DocumentBytes(read) == bytes);
    EXPECT_FALSE(read.useJwaFile);
}

TEST(WattDocumentTest, OldRunModeCodes) {
    // One old code sets two members: 3 gives shadowLinked 1 and displayMode 2. A code outside 0 to
    // 3, such as 7, is kept as shadowLinked with displayMode 0.
    const struct {
        int32_t code, shadowLinked, displayMode;
    } cases[] = {{0, 0, 1}, {1, 1, 1}, {2, 1, 0}, {3, 1, 2}, {7, 7, 0}};
    for (const auto& c : cases) {
        Twatt read;
        TYieldScratch file(Section(2, Le32(c.code)) + EndSection());
        ASSERT_TRUE(read.ReadDocument(file, 0.0, false));
        EXPECT_EQ(read.shadowLinked, c.shadowLinked) << c.code;
        EXPECT_EQ(read.displayMode, c.displayMode) << c.code;
    }
}

TEST(WattDocumentTest, DialogDateFollowsTheCalculationDateWithoutItsTag) {
    Twatt read;
    // Section 9 carries calcMode and averageDayPattern but no date, so the dialog date is filled
    // from the calculation date of a new Twatt, 15 January.
    TYieldScratch file(Section(9, Le32(0) + Le32(1)) + EndSection());
    ASSERT_TRUE(read.ReadDocument(file, 0.0, false));
    EXPECT_EQ(read.dialogYear, read.calcYear);
    EXPECT_EQ(read.dialogMonth, 1);
    EXPECT_EQ(read.dialogDay, 15);
    EXPECT_EQ(read.calcMode, 0);
    EXPECT_EQ(read.averageDayPattern, 1);
    // No stored conditions: the file conditions come from the settings.
    EXPECT_EQ(read.GetResultCalcMode(), 0);
    EXPECT_FALSE(read.HasLoadedResultConditions());
    EXPECT_FALSE(read.reportSelection.valid);
}

TEST(WattDocumentTest, InverterSectionWithoutInverters) {
    Twatt read;
    TYieldScratch file(Section(10, F64(0.9) + F64(-1.0) + Le32(0) + Le32(0)) + EndSection());
    ASSERT_TRUE(read.ReadDocument(file, 0.0, true));
    // A new Twatt already holds an inverter, so the empty list shows that a stored count of zero
    // replaces the default.
    EXPECT_TRUE(read.inverters.empty());
    EXPECT_EQ(read.fixedInverterEfficiency, 0.9);
    EXPECT_TRUE(read.useInverterModels); // forced by the I-V calculator's flag
}

TEST(WattDocumentTest, OlderTagsStillRead) {
    Tmonthly_val monthly;
    monthly.annual = false;
    monthly.monthly[3] = 0.5;
    const std::string monthlyBytes = BytesWritten([&](HBINFILE f) { monthly.Write(f); });
    std::string coefficients;
    for (double b : {1.1, 30.0, 2.0}) {
        Tmonthly_val v;
        v.SetAnnual(b);
        coefficients += BytesWritten([&](HBINFILE f) { v.Write(f); });
    }
    Twatt read;
    // Tag 12 fills OtherInclinedIrr; 13 fills AnnualIrrVar, then IrrEffect. The 200 bytes under
    // tag 11 have to be stepped over by their length for 14 and 7 to be reached. Tag 7 holds a
    // record of its own, which needs its own end marker before the outer one.
    TYieldScratch file(Section(12, monthlyBytes) + Section(13, F64(0.8) + F64(0.7)) +
                       Section(11, std::string(200, 'x')) + Section(14, Le32(2) + coefficients) +
                       Section(7, Section(2, Le32(1) + Le32(0)) + Section(6, F64(1.0)) +
                                      EndSection()) +
                       EndSection());
    ASSERT_TRUE(read.ReadDocument(file, 0.0, false));
    EXPECT_FALSE(read.lossFactors[0].OtherInclinedIrr.annual);
    EXPECT_EQ(read.lossFactors[0].OtherInclinedIrr.monthly[3], 0.5);
    EXPECT_EQ(read.lossFactors[0].AnnualIrrVar.annualValue, 0.8);
    EXPECT_EQ(read.lossFactors[0].IrrEffect.annualValue, 0.7);
    EXPECT_EQ(read.pvTempSelection[0].installMode, TheOthers);
    EXPECT_EQ(read.GetSimpleParam(false, false).annualCoeff, (TSimpleCoeff{1.1, 30.0, 2.0}));

    // A second object is needed because tags 5 and 6 end in the same members as 12 and 14, so one
    // file with all four could not show which tag supplied a value.
    Twatt six;
    TYieldScratch sixFile(Section(6, F64(1.0) + F64(25.0) + F64(1.5)) + Section(5, F64(0.9)) +
                          EndSection());
    ASSERT_TRUE(six.ReadDocument(sixFile, 0.0, false));
    EXPECT_EQ(six.GetSimpleParam(false, false).annualCoeff, (TSimpleCoeff{1.0, 25.0, 1.5}));
    EXPECT_EQ(six.lossFactors[0].OtherInclinedIrr.annualValue, 0.9);
}

TEST(WattDocumentTest, DamagedSectionsChangeNothing) {
    Twatt full;
    FillEveryTag(full);
    const std::string sound = DocumentBytes(full);
    const std::string fresh = DocumentBytes(Twatt());
    // Where a valid section 3 precedes the broken part, its interval of 2 must not survive either:
    // a failure undoes the sections before it.
    const std::vector<std::string> damaged = {
        sound.substr(0, sound.size() - 40),  // cut inside a section
        sound.substr(0, 300),
        Section(3, Le32(2)) + Section(10, F64(1) + F64(1) + Le32(0) + Le32(1000000)) +
            EndSection(),                                           // inverters over-counted
        Section(10, F64(1) + F64(1) + Le32(0) + Le32(1) + Le32(2) + Le32(-5) + Le32(0)) +
            EndSection(),                                           // inverter record damaged
        Section(3, Le32(2)) + Section(21, Le32(3) + Le32(1)) + EndSection(), // spare list
        Section(18, Section(2, Section(6, Le32(99)) + EndSection()) + EndSection()) +
            EndSection(),                                           // conditions over-counted
        Section(20, Le32(2) + Le32(40) + Le32(1)) + EndSection(), // selection past its section
        Section(8, Le32(2000)) + EndSection(),                     // dates cut short
        Section(3, Le32(2)) + Le32(4) + Le32(-100),                // negative length
        Section(3, Le32(2)) + Le32(4) + Le32(1000),                // length past the end
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        Twatt read;
        TYieldScratch file(damaged[i]);
        EXPECT_FALSE(read.ReadDocument(file, 5.0, false)) << i;
        EXPECT_TRUE(BinFailed(file)) << i;
        EXPECT_TRUE(DocumentBytes(read) == fresh) << i;
        // Not part of the written bytes, so checked on its own: the 5.0 passed in must not be
        // stored when the read fails.
        EXPECT_EQ(read.totalModuleArea, 0.0) << i;
    }
}

TEST(WattDocumentTest, BlockCutBeforeItsEndKeepsWhatWasRead) {
    Twatt read;
    // No end marker follows. Running out of bytes between two sections ends the document normally,
    // unlike a section whose stated length runs past the end.
    TYieldScratch file(Section(3, Le32(30)));
    ASSERT_TRUE(read.ReadDocument(file, 0.0, false));
    EXPECT_EQ(read.intervalMinutes, 30);
}

TEST(WattDocumentTest, UserFileTextKeepsAtMost499Bytes) {
    Twatt watt;
    // The 101 bytes beyond 499 are dropped on the way through the file without failing the read.
    watt.userFileText = std::string(600, 'p');
    const std::string bytes = DocumentBytes(watt);
    Twatt read;
    TYieldScratch file(bytes);
    ASSERT_TRUE(read.ReadDocument(file, 0.0, false));
    EXPECT_EQ(read.userFileText, std::string(499, 'p'));
}

} // namespace

namespace {

// Every cut and a flipped byte at many places: each read either succeeds or
// leaves the object as constructed.
TEST(WattDocumentTest, AnyCutOrFlipIsReadOrRefusedCleanly) {
    Twatt full;
    FillEveryTag(full);
    const std::string sound = DocumentBytes(full);
    const std::string fresh = DocumentBytes(Twatt());
    // A successful read is not examined further, since a changed byte inside a plain value can
    // give a different but still valid document.
    auto check = [&](const std::string& bytes, const std::string& what) {
        Twatt read;
        TYieldScratch file(bytes);
        if (!read.ReadDocument(file, 0.0, false)) {
            EXPECT_TRUE(DocumentBytes(read) == fresh) << what;
        }
    };
    for (std::size_t n = 0; n < sound.size(); n += 13) {
        check(sound.substr(0, n), "cut at " + std::to_string(n));
    }
    for (std::size_t at = 0; at < sound.size(); at += 17) {
        std::string flipped = sound;
        // XOR with a non-zero mask changes the byte whatever it held: 0x00 becomes 0xA5. The copy
        // is made anew in each round, so a file has a single altered byte.
        flipped[at] = static_cast<char>(flipped[at] ^ 0xA5);
        check(flipped, "flip at " + std::to_string(at));
    }
}

} // namespace

}  // namespace yield_wattdocument_test_file
