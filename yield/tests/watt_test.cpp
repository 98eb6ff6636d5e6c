/*
 * Checks the settings object of a yield calculation: its defaults, its rules for PV temperature,
 * loss factors and measured data, its reading and writing, and the copies taken for dialogs. The
 * temperature settings sit in three slots picked by two flags. A slot has a selection, which names
 * the formula, beside a calculator, which holds the coefficients, and the two can differ until a
 * reset or a write brings them together. The Twatt objects are local to their tests, but the name
 * table and the message sink are shared by the process, so tests that change them put them back.
 */
#include "yield/watt.h"

#include "bytesfile.h"
#include "core/message.h"
#include "localisation/transstring.h"
#include "yield/channels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace yield_watt_test_file {

namespace {

using namespace PvTemprature;

Dovuvaz_VesmiraIni& WattIni() {
    return *Translation::TransString().GetVesmiraIni();
}

TEST(WattTest, NewObjectHoldsTheDefaults) {
    const Twatt watt;
    EXPECT_EQ(watt.calcMode, 2);
    EXPECT_EQ(watt.intervalMinutes, 10);
    EXPECT_EQ(watt.stdIntervalMinutes, 10);
    EXPECT_EQ(watt.shadowLinked, 1);
    EXPECT_EQ(watt.displayMode, 0);
    EXPECT_EQ(watt.calcYear, Ttime(Ttime::Now()).GetYear());
    EXPECT_EQ(watt.dialogYear, watt.calcYear);
    EXPECT_EQ(watt.calcMonth, 1);
    EXPECT_EQ(watt.calcDay, 15);
    EXPECT_EQ(watt.dialogMonth, 1);
    EXPECT_EQ(watt.dialogDay, 15);
    for (bool selected : watt.monthSelected) {
        EXPECT_TRUE(selected);
    }
    ASSERT_EQ(watt.inverters.size(), 1u);
    EXPECT_EQ(watt.inverters[0].Efficiency, 0.945);
    EXPECT_EQ(watt.inverters[0].NominalAcVoltage, -1.0);
    EXPECT_FALSE(watt.useInverterModels);
    EXPECT_EQ(watt.fixedInverterEfficiency, 0.945);
    EXPECT_EQ(watt.defaultInverterRating, -1.0);
    const TJisCoefficients jis{0.97, 0.95, 0.97, 0.94};
    EXPECT_EQ(watt.jisCoefficients, jis);
    EXPECT_EQ(watt.stdJisCoefficients, jis);
    EXPECT_EQ(watt.selectedInverter, -1);
    for (const TResultViewSelection* s : {&watt.reportSelection, &watt.pageSelection}) {
        EXPECT_EQ(s->periodKind, 0);
        EXPECT_EQ(s->inverter, -1);
        EXPECT_EQ(s->year, watt.calcYear);
        EXPECT_EQ(s->month, 1);
        EXPECT_EQ(s->day, 15);
        EXPECT_FALSE(s->valid);
    }
    EXPECT_TRUE(watt.showCadWindow);
    EXPECT_FALSE(watt.useJwaFile || watt.useHaspFile || watt.useMeasuredFile);
    EXPECT_TRUE(watt.userFileText.empty());
    EXPECT_EQ(watt.items.data.chCount, 0);
    EXPECT_TRUE(watt.results.empty());
    EXPECT_EQ(watt.graphAutoRange, (std::array<bool, 3>{true, true, true}));
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(watt.pvTempCalc[static_cast<std::size_t>(slot)].IsKind(Simple));
        EXPECT_EQ(watt.pvTempSelection[static_cast<std::size_t>(slot)], TPvTempSelection());
    }
    EXPECT_EQ(watt.GetSimpleParam(false, false), TSimpleParam());
    EXPECT_EQ(watt.lossFactors[0], TLossFactor());
    EXPECT_EQ(watt.lossFactors[1], TLossFactor());
    EXPECT_EQ(watt.resultConditions.param.calcMode, 2);
}

// For tests that write to the shared name table through WattIni. TearDown also runs when an
// assertion has ended the test early, so changed names don't reach the tests that follow.
class WattTextsTest : public ::testing::Test {
protected:
    void TearDown() override { Translation::ResetTransString(); }
};

TEST_F(WattTextsTest, ItemsAreNamedFromTheTableAndUnitsCutTo19) {
    // The texts have to be changed before the Twatt is built, since its construction fills the
    // item names and units.
    WattIni().ChUnit.knisha = std::string(30, 'k');
    WattIni().ChName.dcw = "DC output";
    const Twatt watt;
    EXPECT_EQ(watt.items.names[ChDcEnergy], "DC output");
    EXPECT_EQ(watt.items.units[ChTotalIrr], std::string(19, 'k'));
    EXPECT_EQ(watt.items.units[ChDirectIrr], std::string(19, 'k'));
    EXPECT_EQ(watt.items.names[ChIdealEnergy], GetChannelName(ChIdealEnergy));
    for (int c : {ChAcBeforeControl, ChReserved}) {
        EXPECT_TRUE(watt.items.names[static_cast<std::size_t>(c)].empty());
        EXPECT_TRUE(watt.items.units[static_cast<std::size_t>(c)].empty());
    }
}

TEST(WattTest, PvTemperatureSlotsFollowTheFlags) {
    Twatt watt;
    // Flags false, false lead to slot 0, true, false to slot 1 and true, true to slot 2. With the
    // first flag false the second makes no difference, so the read with false, true below finds
    // slot 0 again.
    watt.SetPvTempSelection(Jis, OnRoof, GCP, false, false);
    watt.SetPvTempSelection(Sandia, Close, PTS, true, true);
    EXPECT_EQ(watt.GetPvTempSelection(false, true), watt.pvTempSelection[0]);
    EXPECT_EQ(watt.GetPvTempSelection(false, true).formulaKind, Jis);
    EXPECT_EQ(watt.GetPvTempSelection(true, true).formulaKind, Sandia);
    EXPECT_EQ(watt.GetPvTempSelection(true, false), TPvTempSelection());
    EXPECT_TRUE(watt.UsesWindFormula());

    TJisParam jis{40.0, 0.5};
    // Sets the calculator of slot 1. Slot 0 has had Jis selected since the start of the test, yet
    // its calculator is still Simple: a selection alone doesn't switch it.
    watt.SetJisPvTempCalc(jis, true, false);
    EXPECT_TRUE(watt.pvTempCalc[1].IsKind(Jis));
    EXPECT_EQ(watt.GetJisParam(true, false), jis);
    EXPECT_TRUE(watt.pvTempCalc[0].IsKind(Simple));
}

TEST(WattTest, ResetToSimpleMovesFreeModesToOpen) {
    Twatt watt;
    watt.SetPvTempSelection(Jis, TheOthers, GCG, false, false);
    watt.SetJisPvTempCalc(TJisParam{1, 2}, false, false);
    // Both halves of the slot change: the selection becomes Simple with Open in place of
    // TheOthers, and the calculator gets the default coefficients for Open.
    watt.ResetPvTempToSimple();
    EXPECT_EQ(watt.pvTempSelection[0], (TPvTempSelection{Simple, Open, GCG}));
    EXPECT_TRUE(watt.pvTempCalc[0].IsKind(Simple));
    EXPECT_EQ(watt.GetSimpleParam(false, false), TSimpleParam(Open));

    // The calculator is already Simple for Open and just the selection says Sandia. The reset
    // still rebuilds it for OnRoof, so the selection decides and not the calculator's kind.
    watt.SetPvTempSelection(Sandia, OnRoof, GCG, false, false);
    watt.ResetPvTempToSimple();
    EXPECT_EQ(watt.pvTempSelection[0].installMode, OnRoof);
    EXPECT_EQ(watt.GetSimpleParam(false, false), TSimpleParam(OnRoof));

    // Already simple: the calculator is left alone.
    TSimpleParam own(Close);
    own.annualCoeff.b2 = 12.0;
    watt.SetSimplePvTempCalc(own, false, false);
    // Written directly, to pair Simple with a mode that the reset would turn to Open if it acted.
    // It must leave both this mode and the b2 of 12 alone.
    watt.pvTempSelection[0].installMode = TheOthers;
    watt.ResetPvTempToSimple();
    EXPECT_EQ(watt.pvTempSelection[0].installMode, TheOthers);
    EXPECT_EQ(watt.GetSimpleParam(false, false), own);
}

TEST(WattTest, LegacyCoefficientsFillMonthsAndAnnualTriple) {
    Twatt watt;
    std::vector<Tmonthly_val> values(3);
    for (int v = 0; v < 3; ++v) {
        // The flags are mixed, false for the first set and true for the other two, and the result
        // is a monthly parameter. The annual values 10, 20 and 30 are kept even so.
        values[static_cast<std::size_t>(v)].annual = v != 0;
        values[static_cast<std::size_t>(v)].annualValue = 10.0 * (v + 1);
        for (int m = 0; m < 12; ++m) {
            values[static_cast<std::size_t>(v)].monthly[static_cast<std::size_t>(m)] = v + m;
        }
    }
    watt.SetLegacySimpleCoefficients(values, true, true);
    const TSimpleParam p = watt.GetSimpleParam(true, true);
    EXPECT_FALSE(p.annual);
    EXPECT_EQ(p.annualCoeff, (TSimpleCoeff{10.0, 20.0, 30.0}));
    EXPECT_EQ(p.monthly[4], (TSimpleCoeff{4.0, 5.0, 6.0}));
    EXPECT_EQ(watt.GetSimpleParam(false, false), TSimpleParam());
}

TEST(WattTest, MeanDayCorrectionOnlyForMonthlyData) {
    Twatt watt;
    const double plain = watt.CalcPvTemperature(6, 20.0, 0.8, 0.0, false, false);
    // The last argument asks for the mean day correction, which raises the result. Passing true as
    // the fifth argument, or using a measured file, turns it off, and the plain value must come
    // back exactly.
    const double mean = watt.CalcPvTemperature(6, 20.0, 0.8, 0.0, false, true);
    EXPECT_GT(mean, plain);
    EXPECT_EQ(watt.CalcPvTemperature(6, 20.0, 0.8, 0.0, true, true), plain);
    watt.useMeasuredFile = true;
    EXPECT_EQ(watt.CalcPvTemperature(6, 20.0, 0.8, 0.0, false, true), plain);
}

TEST(WattTest, StandardSlotWrittenWithItsSelectedFormula) {
    Twatt watt;
    watt.SetPvTempSelection(Jis, Open, GCG, true, false); // calculator still simple
    // Writing changes the object: the Simple calculator of slot 1 is replaced by a Jis one with
    // default coefficients, so that what is stored agrees with the selection.
    const std::string bytes = BytesWritten([&](HBINFILE f) { watt.WritePvTemp(f, true); });
    EXPECT_TRUE(watt.pvTempCalc[1].IsKind(Jis));
    EXPECT_EQ(watt.GetJisParam(true, false), TJisParam());

    // A fresh object starts with Simple in its slots, so the Jis found in slot 1 must come from
    // the bytes.
    Twatt read;
    TYieldScratch file(bytes);
    ASSERT_TRUE(read.ReadPvTemp(file, true));
    EXPECT_EQ(read.pvTempSelection[1].formulaKind, Jis);
    EXPECT_TRUE(read.pvTempCalc[1].IsKind(Jis));
    EXPECT_TRUE(read.pvTempCalc[2].IsKind(Simple));
}

TEST(WattTest, LossFactorSetsAreSeparate) {
    Twatt watt;
    // The five sets come as a separate list, in which index 2 is IrrEffect. A change reaches the
    // Twatt when SetLossFactors puts the list back; the flag true picks lossFactors[1].
    std::vector<Tmonthly_val> factors = watt.GetLossFactors(true);
    ASSERT_EQ(factors.size(), 5u);
    factors[2].SetAnnual(0.5);
    watt.SetLossFactors(factors, true);
    EXPECT_EQ(watt.lossFactors[1].IrrEffect.annualValue, 0.5);
    EXPECT_EQ(watt.lossFactors[0], TLossFactor());
    watt.ResetLossFactors(true);
    EXPECT_EQ(watt.lossFactors[1], TLossFactor());
}

// A measured file with records on the first day of the months given, named
// from the stem and the process id in the temporary folder.
std::string MeasuredFile(const std::string& stem, int year, std::initializer_list<int> months) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              (stem + "_" + std::to_string(::getpid()) + ".csv"))
                                 .string();
    // The stream flushes and closes when the function returns, so the caller can load the file at
    // once.
    std::ofstream out(path);
    for (int month : months) {
        out << year << "," << month << ",1,12,0,0.5,20\n";
    }
    return path;
}

TEST(WattTest, MeasuredCoverageFollowsTheCalculationMode) {
    Twatt watt;
    watt.calcYear = 2020;
    const std::string path = MeasuredFile("vsm_watt_measured", 2020,
                                          {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    ASSERT_EQ(watt.measuredMeteo.LoadFromFile(path), TMeasuredMeteo::LoadOk);
    std::filesystem::remove(path);

    // Mode 2 looks at the selected months. December has no record, which gives 3, the code for
    // which ShowMeasuredDataError reports a date missing from the file. Deselecting index 11 takes
    // December out of the check.
    watt.calcMode = 2;
    EXPECT_EQ(watt.CheckMeasuredCoverage(), 3); // no December
    watt.monthSelected[11] = false;
    EXPECT_EQ(watt.CheckMeasuredCoverage(), 0);
    watt.calcMode = 3;
    EXPECT_EQ(watt.CheckMeasuredCoverage(), 0);
    // Mode 1 looks at calcMonth and not at the selection: December is deselected by now and still
    // gives 3.
    watt.calcMode = 1;
    watt.calcMonth = 12;
    EXPECT_EQ(watt.CheckMeasuredCoverage(), 3);
    watt.calcMonth = 5;
    EXPECT_EQ(watt.CheckMeasuredCoverage(), 0);
    // Mode 0 needs the very day. The file holds the first of May but not the second, although May
    // passed in mode 1.
    watt.calcMode = 0;
    watt.calcDay = 1;
    EXPECT_EQ(watt.CheckMeasuredCoverage(), 0);
    watt.calcDay = 2;
    EXPECT_EQ(watt.CheckMeasuredCoverage(), 3);
    // A mode outside those above passes with 0, even though the second of May is still set and has
    // no record.
    watt.calcMode = 7;
    EXPECT_EQ(watt.CheckMeasuredCoverage(), 0);
}

// Takes the place of a message window: text and type of a message are stored at the same index of
// two lists and the answer is OK at once, so no user is needed.
class CountingSink : public Message::IMessageSink {
public:
    int ShowMessage(const std::string& text, Message::TMsgDlgType type,
                    Message::TMsgDlgButtons) override {
        texts.push_back(text);
        types.push_back(type);
        return Message::mrOk;
    }
    bool NeedsMainThread() const override { return false; }
    std::vector<std::string> texts;
    std::vector<Message::TMsgDlgType> types;
};

TEST(WattTest, MeasuredDataErrorsShowTheirTexts) {
    CountingSink sink;
    Message::SetMessageSink(&sink);
    ShowMeasuredDataError(0);
    ShowMeasuredDataError(4);
    EXPECT_TRUE(sink.texts.empty());
    ShowMeasuredDataError(1);
    ShowMeasuredDataError(2);
    ShowMeasuredDataError(3);
    // Has to come before the ASSERT, which leaves the function on failure: the sink is a local
    // variable, and the registered pointer would outlive it.
    Message::SetMessageSink(nullptr);
    ASSERT_EQ(sink.texts.size(), 3u);
    EXPECT_EQ(sink.texts[0], "実測値参照ファイルが開けません");
    EXPECT_EQ(sink.texts[1], "数値以外のデータが含まれています。");
    EXPECT_EQ(sink.texts[2], "指定された日付データが実測値ファイル内にありません");
    EXPECT_EQ(sink.types[0], Message::mtError);
}

TEST(WattTest, SpareListRefusesAnOverCount) {
    Twatt watt;
    watt.spareIntList = {7, 8};
    // The length is given because the literal contains zero bytes; without it the string would end
    // after the first byte.
    TYieldScratch file(std::string("\x10\0\0\0\x01\0\0\0", 8));
    EXPECT_FALSE(watt.ReadSpareIntList(file));
    EXPECT_EQ(watt.spareIntList, (std::vector<int32_t>{7, 8}));
}

} // namespace

namespace {

TEST(WattTest, EditingCopiesTakeTheirMembersOnly) {
    Twatt document;
    document.intervalMinutes = 30;
    document.stdDisplayMode = 2;
    document.useJwaFile = true;
    document.userFileText = "jwa.csv";
    document.lossFactors[1].OtherDc.SetAnnual(0.5);
    document.SetPvTempSelection(Jis, Open, GCG, false, false);
    document.SetJisPvTempCalc(TJisParam{41.0, 0.2}, false, false);
    document.SetSandiaPvTempCalc(TSandiaParam{-3.0, -0.1}, true, true);
    document.calcMode = 0;
    document.inverters.assign(3, Tinv(0.9, 100.0));
    document.useInverterModels = true;

    Twatt project;
    // With false, the calculator of slot 0 is taken and that of slot 2 stays Simple, while
    // stdDisplayMode and lossFactors[1] come across even so. The calculation mode and the
    // inverters are not part of this copy and keep their defaults.
    CopyYieldDialogMembers(document, project, false);
    EXPECT_EQ(project.intervalMinutes, 30);
    EXPECT_EQ(project.stdDisplayMode, 2);
    EXPECT_TRUE(project.useJwaFile);
    EXPECT_EQ(project.userFileText, "jwa.csv");
    EXPECT_EQ(project.lossFactors[1], document.lossFactors[1]);
    EXPECT_EQ(project.GetJisParam(false, false), (TJisParam{41.0, 0.2}));
    EXPECT_TRUE(project.pvTempCalc[2].IsKind(Simple));
    EXPECT_EQ(project.calcMode, 2);
    EXPECT_EQ(project.inverters.size(), 1u);

    Twatt standards;
    CopyYieldDialogMembers(document, standards, true);
    EXPECT_EQ(standards.GetSandiaParam(true, true), (TSandiaParam{-3.0, -0.1}));

    Twatt circuit;
    // This copy takes the three inverters and useInverterModels, and leaves the interval at its
    // default of 10 instead of the document's 30.
    CopyCircuitDialogMembers(document, circuit);
    EXPECT_EQ(circuit.inverters.size(), 3u);
    EXPECT_TRUE(circuit.useInverterModels);
    EXPECT_EQ(circuit.intervalMinutes, 10);
}

} // namespace

}  // namespace yield_watt_test_file
