/*
 * These tests write and read the numbered sections that carry a Twatt's standard settings.
 * StandardBytes gives the bytes of one section, which serve both as input for ReadWattStandard and
 * as a way to compare two objects. Sections 22, 24 and 25 are only read here, from bytes put
 * together by hand, and their values must arrive in the current settings. A section that is
 * refused must leave the object as it was.
 */
#include "yield/watt.h"

#include "bytesfile.h"
#include "core/tests/recordbytes.h"

#include <gtest/gtest.h>

namespace yield_wattstandards_test_file {

namespace {

using namespace RecordBytes;
using namespace PvTemprature;

std::string StandardBytes(Twatt& watt, int32_t section) {
    return BytesWritten([&](HBINFILE f) { EXPECT_TRUE(WriteWattStandard(watt, section, f)); });
}

TEST(WattStandardsTest, SectionsRoundTrip) {
    Twatt watt;
    watt.stdIntervalMinutes = 15;
    watt.stdShadowLinked = 0;
    watt.stdDisplayMode = 2;
    watt.showCadWindow = false;
    watt.stdJisCoefficients = {0.9, 0.91, 0.92, 0.93};
    watt.SetPvTempSelection(Sandia, Close, PTS, true, true);
    watt.SetPvTempSelection(Jis, OnRoof, GCG, true, false);
    watt.SetJisPvTempCalc(TJisParam{44.0, 0.4}, true, false);
    watt.lossFactors[1].OtherAc.SetAnnual(0.97);

    // Section 27 holds two values in a fixed order, stdShadowLinked and then stdDisplayMode. The 0
    // and the 2 differ, so a swap would show.
    EXPECT_EQ(StandardBytes(watt, 26), Le32(15));
    EXPECT_EQ(StandardBytes(watt, 27), Le32(0) + Le32(2));
    EXPECT_EQ(StandardBytes(watt, 32), Le32(0));
    // One object takes the sections one after another, so a section that overwrote the settings of
    // an earlier one would fail the checks after the loop.
    Twatt read;
    for (int32_t section : {26, 27, 32, 33, 43, 44}) {
        const std::string bytes = StandardBytes(watt, section);
        TYieldScratch file(bytes);
        EXPECT_TRUE(ReadWattStandard(read, section, file)) << section;
        EXPECT_TRUE(StandardBytes(read, section) == bytes) << section;
    }
    EXPECT_EQ(read.stdIntervalMinutes, 15);
    EXPECT_FALSE(read.showCadWindow);
    EXPECT_EQ(read.stdJisCoefficients, watt.stdJisCoefficients);
    EXPECT_EQ(read.GetJisParam(true, false), (TJisParam{44.0, 0.4}));
    // The Sandia selection was made with (true, true), and its calculation is found at index 2.
    EXPECT_TRUE(read.pvTempCalc[2].IsKind(Sandia));
    EXPECT_EQ(read.GetPvTempSelection(true, true), (TPvTempSelection{Sandia, Close, PTS}));
    EXPECT_EQ(read.lossFactors[1].OtherAc.annualValue, 0.97);
    EXPECT_EQ(read.lossFactors[0], TLossFactor()); // the project's set untouched
    // Section 22 can be read, as OlderSections shows, but is no longer written.
    EXPECT_FALSE(WriteWattStandard(watt, 22, nullptr));
}

TEST(WattStandardsTest, OlderSections) {
    Twatt read;
    TYieldScratch mode(Le32(OnRoof));
    ASSERT_TRUE(ReadWattStandard(read, 22, mode));
    EXPECT_EQ(read.GetPvTempSelection(true, false), (TPvTempSelection{Simple, OnRoof, GCG}));
    EXPECT_EQ(read.GetSimpleParam(true, false), TSimpleParam(OnRoof));

    // For TheOthers the mode is followed by three Tmonthly_val, whose annual values become the
    // three simple coefficients. The other modes need no more than the four bytes of the mode, as
    // OnRoof above shows.
    std::string coefficients = Le32(TheOthers);
    for (double b : {1.0, 20.0, 3.0}) {
        Tmonthly_val v;
        v.SetAnnual(b);
        coefficients += BytesWritten([&](HBINFILE f) { v.Write(f); });
    }
    TYieldScratch free(coefficients);
    ASSERT_TRUE(ReadWattStandard(read, 22, free));
    EXPECT_EQ(read.GetSimpleParam(true, false).annualCoeff, (TSimpleCoeff{1.0, 20.0, 3.0}));
    // The old section fills the (true, false) set alone; the (true, true) set keeps its defaults.
    EXPECT_EQ(read.GetSimpleParam(true, true), TSimpleParam());

    TYieldScratch first(F64(0.8));
    ASSERT_TRUE(ReadWattStandard(read, 24, first));
    TYieldScratch third(F64(0.7));
    ASSERT_TRUE(ReadWattStandard(read, 25, third));
    EXPECT_EQ(read.lossFactors[1].AnnualIrrVar.annualValue, 0.8);
    EXPECT_EQ(read.lossFactors[1].IrrEffect.annualValue, 0.7);
}

TEST(WattStandardsTest, DamagedPayloadsChangeNothing) {
    Twatt source;
    source.SetPvTempSelection(Jis, Open, GCG, true, false);
    const std::string pvTemp = StandardBytes(source, 43);
    // Several payloads simply end early: 2 bytes of 4 for section 26, 4 of 8 for sections 27 and
    // 24. Section 44 starts with a sound part and then gives a negative length, so what was read
    // before the damage must not be kept either.
    const struct {
        int32_t section;
        std::string bytes;
    } cases[] = {
        {26, Le16(1)},
        {27, Le32(0)},
        // A short section is no damage, a length past the end of the file is.
        {33, Le32(2) + Le32(100) + F64(1.0)},
        {43, pvTemp.substr(0, pvTemp.size() - 10)},
        {44, Section(2, Le32(2)) + Le32(3) + Le32(-40)},
        {22, Le32(TheOthers) + Le32(5)},
        {24, Le32(0)},
    };
    const Twatt fresh;
    for (const auto& c : cases) {
        Twatt read;
        TYieldScratch file(c.bytes);
        EXPECT_FALSE(ReadWattStandard(read, c.section, file)) << c.section;
        // Comparing the six written sections with those of an untouched object finds a change in
        // any of them, not just in the section that was damaged.
        for (int32_t section : {26, 27, 32, 33, 43, 44}) {
            EXPECT_TRUE(StandardBytes(read, section) ==
                        StandardBytes(const_cast<Twatt&>(fresh), section))
                << c.section << " " << section;
        }
        EXPECT_EQ(read.pvTempSelection[1], TPvTempSelection()) << c.section;
    }
    Twatt read;
    // The payload is well formed; it is the number 99 that is refused.
    TYieldScratch unknown(Le32(1));
    EXPECT_FALSE(ReadWattStandard(read, 99, unknown));
}

} // namespace

}  // namespace yield_wattstandards_test_file
