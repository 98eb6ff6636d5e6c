// The power report's condition lines: site, one inverter or the whole
// system, options, correction factors and the counting of module types.

#include "localisation/transstring.h"
#include "reports/powerchohyo.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reports_powerconditions_test_file {

namespace {

// Two inverters; inverter 0 carries arrays 0 and 1, inverter 1 array 2.
void FillConditions(Twatt& watt) {
    TSysInf& info = watt.resultConditions;
    info.facilities.areaName = "Japan";
    info.facilities.placeName = "Tokyo";
    info.meteoName = "METPV";
    info.spec.inverterCount = 2;
    info.spec.capacity = 5.5;
    // Differs on purpose from the inverters' sum, 2 + 1 = 3, so that a test can tell which of the
    // two was used.
    info.spec.parallelCount = 10;
    info.spec.seriesCount = 8;
    info.spec.inverterCapacities = {4.5, 1.0};
    info.spec.inverterParallelCounts = {2, 1};
    info.spec.inverterSeriesCounts = {8, 4};
    info.param.inverterEfficiencies = {0.95, 0.9};
    info.param.inverterEfficiency = 0.945;
    // The flag alone decides whether one efficiency is shown for the system. It is set here
    // although the two inverters' values differ, and the system line then shows 0.945.
    info.uniformInverterEfficiency = true;
    info.panelInfos.resize(3);
    info.panelInfos[0].makerModel = {"MAKER", "MODEL"};
    info.panelInfos[1].makerModel = {"MAKER", "MODEL"};
    info.panelInfos[2].makerModel = {"MAKER", "MODEL"};
    // One list per inverter, each entry a pair of array index and number of modules.
    info.inverterArrayModules = {{{0, 10}, {1, 6}}, {{2, 4}}};
}

std::vector<std::string> Values(const std::vector<TCalcCondition>& list) {
    std::vector<std::string> out;
    for (const TCalcCondition& c : list) {
        out.push_back(c.Value);
    }
    return out;
}

} // namespace

// Numeric values are turned into text on construction with three fixed decimals, trailing zeros
// included.
TEST(PowerConditions, NumbersHaveThreeDecimals) {
    EXPECT_EQ(TCalcCondition("x", 0.95).Value, "0.950");
    EXPECT_EQ(TCalcCondition("x", 1.0).Value, "1.000");
}

TEST(PowerConditions, OneInverterGivesThirteenLines) {
    Twatt watt;
    FillConditions(watt);
    watt.selectedInverter = 0;
    TPowerChohyo report(&watt, nullptr, nullptr);
    const std::vector<TCalcCondition> list = report.GetCalcConditions();
    // Four site lines, six inverter lines and three option lines. Entries 4 to 9 are thus the
    // inverter's part, and the position of each line matters to the checks below.
    ASSERT_EQ(list.size(), 13u);
    const auto& texts = Translation::TransString().GetVesmiraIni()->Report;
    EXPECT_EQ(list[0].Value, "Japan");
    EXPECT_EQ(list[2].Value, "METPV");
    EXPECT_EQ(list[3].Value, "2");
    EXPECT_EQ(list[4].Name, "Inverter");
    // Inverters are numbered from 0 in the code and from 1 in the text.
    EXPECT_EQ(list[4].Value, "Inverter1");
    // The model is followed by two spaces and then by "etc" or nothing, so a single type leaves
    // the spaces at the end.
    EXPECT_EQ(list[6].Value, "MODEL  ");
    EXPECT_EQ(list[7].Value, "4.50kW");
    // Strings in parallel times modules in series, from the inverter's own entries.
    EXPECT_EQ(list[8].Value, "2x8");
    EXPECT_EQ(list[9].Value, "0.950");
    EXPECT_EQ(list[10].Value, texts.Without);
    EXPECT_EQ(list[12].Value, texts.Without);

    // Another maker on the same inverter: the first group's model and "etc".
    watt.resultConditions.panelInfos[1].makerModel = {"OTHER", "MODEL"};
    // A type is the pair of maker and model. Array 1 now has another maker with the same model
    // name, and that is enough for "etc".
    EXPECT_EQ(report.GetSingleInverterConditions()[2].Value, "MODEL  etc");
    // The measured-irradiance note; anneal with the characteristic off.
    watt.resultConditions.param.useMeasuredFile = true;
    watt.resultConditions.param.tempCharacteristic = false;
    watt.resultConditions.annealEffect = true;
    watt.resultConditions.param.windDataUse = true;
    // The report was not rebuilt after the changes: the condition lines are worked out from the
    // result's conditions at each call.
    EXPECT_EQ(report.GetSiteConditions()[2].Value, "METPV[実測日射データ使用]");
    // The anneal note is added even when the temperature characteristic itself is off.
    EXPECT_EQ(report.GetOptionConditions()[1].Value, texts.Without + "  Anneal Effect:ON");
    EXPECT_EQ(report.GetOptionConditions()[2].Value, texts.With);
}

TEST(PowerConditions, TheWholeSystem) {
    Twatt watt;
    FillConditions(watt);
    watt.selectedInverter = -1;
    TPowerChohyo report(&watt, nullptr, nullptr);
    EXPECT_EQ(Values(report.GetSystemConditions()),
              (std::vector<std::string>{"All Inverter", "MAKER", "MODEL  ", "5.50kW", "3x8",
                                        "0.945"}))
        << "the whole system's parallels: 2 + 1, not one inverter's 10";
    EXPECT_EQ(report.GetCalcConditions().size(), 13u);
    watt.resultConditions.panelInfos[2].makerModel = {"MAKER", "MODEL2"};
    // Array 2 belongs to inverter 1, so the change shows when the arrays of the whole system are
    // compared.
    EXPECT_EQ(report.GetSystemConditions()[2].Value, "MODEL  etc");
    // Efficiencies that differ: five lines; no arrays: empty maker and model.
    watt.resultConditions.uniformInverterEfficiency = false;
    watt.resultConditions.panelInfos.clear();
    // Without a uniform efficiency the sixth line is left out, not shown empty. Code that reads
    // the lines by position has to allow for that.
    EXPECT_EQ(Values(report.GetSystemConditions()),
              (std::vector<std::string>{"All Inverter", "", "  ", "5.50kW", "3x8"}));
    // An inverter the result does not know reads as the whole system.
    watt.selectedInverter = 7;
    EXPECT_EQ(report.GetInverterConditions()[0].Value, "All Inverter");
}

// The count goes up wherever the type differs from the one before it. It is not the number of
// distinct types: A, B, A gives 3 although A occurs twice, while A, A, A with a new model last
// gives 2.
TEST(PowerConditions, ModuleTypesAreCountedInOrder) {
    Twatt watt;
    FillConditions(watt);
    TPowerChohyo report(&watt, nullptr, nullptr);
    struct Case {
        std::vector<std::pair<std::string, std::string>> groups;
        int count;
    };
    for (const Case& c : {Case{{{"A", "X"}, {"B", "Y"}, {"A", "X"}}, 3},
                          Case{{{"A", "X"}, {"A", "X"}, {"A", "Y"}}, 2},
                          Case{{{"A", "X"}}, 1}, Case{{}, 0}}) {
        watt.resultConditions.panelInfos.clear();
        for (const auto& g : c.groups) {
            TSysInf::TPanelInfo panel;
            panel.makerModel = g;
            watt.resultConditions.panelInfos.push_back(panel);
        }
        EXPECT_EQ(report.CountModuleTypes(-1), c.count);
    }
}

TEST(PowerConditions, CorrectionFactorsByModeAndMonth) {
    Twatt watt;
    FillConditions(watt);
    TLossFactor& factors = watt.resultConditions.param.lossFactors;
    // Switches this factor from one annual value to its twelve monthly ones.
    factors.OtherDc.annual = false;
    for (int m = 1; m <= 12; ++m) {
        factors.OtherDc.monthly[static_cast<size_t>(m - 1)] = m == 7 ? 0.9 : 1.2;
    }
    factors.AnnualIrrVar.SetAnnual(1.0);
    TPowerChohyo report(&watt, nullptr, nullptr);
    const auto& texts = Translation::TransString().GetVesmiraIni()->CorrectionFactor;
    watt.resultConditions.param.calcMode = 2;
    std::vector<TCalcCondition> list = report.GetCorrectionFactors();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[3].Name, texts.OtherDc);
    // The mean over the year: (11 x 1.2 + 0.9) / 12 = 14.1 / 12 = 1.175.
    EXPECT_EQ(list[3].Value, "1.175");
    EXPECT_EQ(list[0].Name, texts.AnnualIrrVar);
    EXPECT_EQ(list[0].Value, "1.000");
    watt.resultConditions.param.calcMode = 1;
    // In mode 1 the factor of the selected month is used, July's 0.9, instead of the mean. The
    // month is read at the call, so the same report object gives the new value.
    watt.reportSelection.month = 7;
    list = report.GetCorrectionFactors();
    // The label of the DC factor changes with the mode, while that of the yearly variation stays
    // the same.
    EXPECT_EQ(list[3].Name, texts.OtherDcAve);
    EXPECT_EQ(list[3].Value, "0.900");
    EXPECT_EQ(list[0].Name, texts.AnnualIrrVar);
}

} // namespace reports_powerconditions_test_file
