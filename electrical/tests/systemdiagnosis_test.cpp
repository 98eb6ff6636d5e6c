// The configuration diagnosis: each check at and just past its limit, the
// tree's shape and texts, and module data read through the array index.
#include "electrical/systemdiagnosis.h"

#include "electrical/coldvoltage.h"

#include "document/kage.h"
#include "electrical/tests/wiringtestutil.h"
#include "equipment/inverter.h"
#include "iv/warningthreshold.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace electrical_systemdiagnosis_test_file {

using namespace wiring_test;

namespace {

// One array of 250 W modules (Voc 40 V, Vpm 32 V, Isc 9 A) wired string by
// string into one inverter; the positions beyond a string's modules stay free.
struct Config {
    Config(const std::vector<int>& stringModules, int positions, int inverters = 1) {
        int total = 0;
        for (int n : stringModules) {
            total += n;
        }
        Tpanel a = MakeArray(std::max(total, 1), 1, "A", 250.0);
        a.Module.Voc = 40.0;
        a.Module.Vpm = 32.0;
        a.Module.Isc = 9.0;
        int cell = 0;
        for (int s = 0; s < static_cast<int>(stringModules.size()); ++s) {
            for (int k = 0; k < stringModules[static_cast<std::size_t>(s)]; ++k) {
                WireCell(a, cell++, 0, s, k);
            }
        }
        arrays.push_back(a);
        wiring.SetSize(inverters, positions, static_cast<int>(stringModules.size()));
        wiring.LoadFromPanels(arrays.data(), static_cast<int>(arrays.size()));
        inverterRecords.resize(static_cast<std::size_t>(inverters));
    }

    TSystemDiagnosis Diagnosis() const {
        return TSystemDiagnosis(wiring, inverterRecords, thresholds, inputTypes,
                                ArrayModulesOf(arrays.data(), static_cast<int>(arrays.size())));
    }
    TDiagnosisTree Build(bool detailed = true) const { return Diagnosis().Build(detailed); }

    std::vector<Tpanel> arrays;
    TwiringControl wiring;
    std::vector<Tinv> inverterRecords;
    TWarningThreshold thresholds;
    std::vector<TMpptBooster> inputTypes;
};

std::vector<std::string> Lines(const TDiagnosisTree& tree) {
    std::vector<std::string> out;
    for (const TDiagnosisNode& inv : tree) {
        for (const TDiagnosisNode& check : inv.Children) {
            for (const TDiagnosisNode& line : check.Children) {
                out.push_back(inv.Text + "/" + check.Text + "/" + line.Text);
            }
        }
    }
    return out;
}

// The tree without the checks of what stops the inverter (their own tests
// below), for the cases that set one rating to reach one threshold check.
TDiagnosisTree WithoutStopChecks(TDiagnosisTree tree) {
    const std::string stop = "PCSが停止する電圧";
    for (TDiagnosisNode& inv : tree) {
        std::erase_if(inv.Children, [&](const TDiagnosisNode& n) { return n.Text == stop; });
    }
    std::erase_if(tree, [](const TDiagnosisNode& n) { return n.Children.empty(); });
    return tree;
}

} // namespace

TEST(SystemDiagnosis, QuantitiesOfStrings) {
    Config c({10, 7, 0}, 10);
    const TSystemDiagnosis d = c.Diagnosis();
    EXPECT_DOUBLE_EQ(d.GetStringVoc(0, 0), 400.0);
    EXPECT_DOUBLE_EQ(d.GetStringVpm(0, 1), 224.0);
    EXPECT_DOUBLE_EQ(d.GetStringIsc(0, 1), 9.0);
    EXPECT_DOUBLE_EQ(d.GetStringVoc(0, 2), 0.0);
    EXPECT_DOUBLE_EQ(d.GetStringIsc(0, 2), 0.0);
    EXPECT_DOUBLE_EQ(d.GetInverterDcCurrent(0), 18.0);
    EXPECT_DOUBLE_EQ(d.GetStringVoc(5, 0), 0.0); // no such inverter
}

TEST(SystemDiagnosis, CapacityAgainstRatedCapacity) {
    struct Case {
        int modules; // of 250 W
        std::vector<std::string> lines;
    };
    const std::string over = "PCS1/定格容量/"
                             "PCS1に接続された太陽電池の容量(5.50kW)が、PCS1の定格容量(4.50kW)"
                             "の上限(5.40kW)を超えています";
    const std::string under = "PCS1/定格容量/"
                              "PCS1に接続された太陽電池の容量(3.50kW)が、PCS1の定格容量(4.50kW)"
                              "の下限(3.60kW)を下回っています";
    const Case cases[] = {{22, {over}}, {14, {under}}, {16, {}}};
    for (const Case& k : cases) {
        Config c({k.modules}, k.modules);
        c.inverterRecords[0].NominalAcPower = 4.5;
        EXPECT_EQ(Lines(c.Build()), k.lines) << k.modules;
    }
}

// Each check with the value exactly at its limit (no warning) and just past it.
TEST(SystemDiagnosis, EachCheckAtAndPastItsLimit) {
    // Two strings of 10: Voc 400 V, Vpm 320 V, DC current 18 A, 5 kW.
    using Setup = std::function<void(Tinv&, TWarningThreshold&, double)>;
    struct Case {
        const char* name;
        double at, past; // the rating giving a limit at the value, and just past it
        Setup setup;
        const char* check;
        int linesPast;
    };
    const Case cases[] = {
        {"capacity over", 5.0, 4.999,
         [](Tinv& v, TWarningThreshold& t, double r) {
             v.NominalAcPower = r;
             t.CapacityUpper = 100;
         },
         "定格容量", 1},
        {"capacity under", 5.0, 5.001,
         [](Tinv& v, TWarningThreshold& t, double r) {
             v.NominalAcPower = r;
             t.CapacityLower = 100;
         },
         "定格容量", 1},
        {"voc over", 400.0, 399.99,
         [](Tinv& v, TWarningThreshold& t, double r) {
             v.DcVoltageMax = r;
             t.WorkVoltageUpper = 100;
         },
         "運転可能電圧範囲", 2},
        {"voc under", 400.0, 400.01,
         [](Tinv& v, TWarningThreshold& t, double r) {
             v.DcVoltageMin = r;
             t.WorkVoltageLower = 100;
         },
         "運転可能電圧範囲", 2},
        {"vpm over", 320.0, 319.99,
         [](Tinv& v, TWarningThreshold& t, double r) {
             v.MpptVoltageMax = r;
             t.MpptVoltageUpper = 100;
         },
         "MPPT動作電圧範囲", 2},
        {"vpm under", 320.0, 320.01,
         [](Tinv& v, TWarningThreshold& t, double r) {
             v.MpptVoltageMin = r;
             t.MpptVoltageLower = 100;
         },
         "MPPT動作電圧範囲", 2},
        {"current over", 18.0, 17.999,
         [](Tinv& v, TWarningThreshold& t, double r) {
             v.MaxDcCurrent = r;
             t.MaxDcCurrentUpper = 100;
         },
         "最大入力電流(PCS全体)", 1},
        {"current under", 18.0, 18.001,
         [](Tinv& v, TWarningThreshold& t, double r) {
             v.MaxDcCurrent = r;
             t.MaxDcCurrentLower = 100;
         },
         "最大入力電流(PCS全体)", 1},
    };
    for (const Case& k : cases) {
        Config at({10, 10}, 10);
        k.setup(at.inverterRecords[0], at.thresholds, k.at);
        EXPECT_TRUE(WithoutStopChecks(at.Build()).empty()) << k.name;

        Config past({10, 10}, 10);
        k.setup(past.inverterRecords[0], past.thresholds, k.past);
        const TDiagnosisTree tree = WithoutStopChecks(past.Build());
        ASSERT_EQ(tree.size(), 1u) << k.name;
        ASSERT_EQ(tree[0].Children.size(), 1u) << k.name;
        EXPECT_EQ(tree[0].Children[0].Text, k.check) << k.name;
        EXPECT_EQ(static_cast<int>(tree[0].Children[0].Children.size()), k.linesPast) << k.name;
        // Detailed off: the ratings are not checked.
        EXPECT_TRUE(past.Build(false).empty()) << k.name;
    }
}

TEST(SystemDiagnosis, StringTextsAndOrder) {
    Config c({10, 10}, 10);
    Tinv& v = c.inverterRecords[0];
    v.DcVoltageMax = 300.0;   // limit 360
    v.DcVoltageMin = 600.0;   // limit 480
    v.MpptVoltageMin = 500.0; // limit 400
    const std::vector<std::string> expected = {
        "PCS1/運転可能電圧範囲/"
        "ストリングPCS1-1の開放電圧(400.00V)が、PCS1の運転可能電圧範囲(最大値)(300.00V)の上限(360."
        "00V)を超えています",
        "PCS1/運転可能電圧範囲/"
        "ストリングPCS1-2の開放電圧(400.00V)が、PCS1の運転可能電圧範囲(最大値)(300.00V)の上限(360."
        "00V)を超えています",
        "PCS1/運転可能電圧範囲/"
        "ストリングPCS1-1の開放電圧(400.00V)が、PCS1の運転可能電圧範囲(最小値)(600.00V)の下限(480."
        "00V)を下回っています",
        "PCS1/運転可能電圧範囲/"
        "ストリングPCS1-2の開放電圧(400.00V)が、PCS1の運転可能電圧範囲(最小値)(600.00V)の下限(480."
        "00V)を下回っています",
        "PCS1/MPPT動作電圧範囲/"
        "ストリングPCS1-1の最大出力時電圧(320.00V)が、PCS1のMPPT動作電圧範囲(最小値)(500.00V)"
        "の下限(400.00V)を下回っています",
        "PCS1/MPPT動作電圧範囲/"
        "ストリングPCS1-2の最大出力時電圧(320.00V)が、PCS1のMPPT動作電圧範囲(最小値)(500.00V)"
        "の下限(400.00V)を下回っています",
    };
    EXPECT_EQ(Lines(WithoutStopChecks(c.Build())), expected);
    EXPECT_EQ(CountDiagnosisNodes(WithoutStopChecks(c.Build())), 1 + 2 + 6);

    Config current({10, 10}, 10);
    current.inverterRecords[0].MaxDcCurrent = 10.0;
    EXPECT_EQ(Lines(current.Build()),
              std::vector<std::string>{"PCS1/最大入力電流(PCS全体)/"
                                       "PCS1の短絡電流(18.000A)が、PCS1全体の最大入力電流(10.000A)"
                                       "の上限(12.000A)を超えています"});
}

TEST(SystemDiagnosis, UnsetRatingsGiveNothing) {
    Config c({10, 3}, 10); // a rating of 0 would warn; -1 skips
    EXPECT_TRUE(c.Build().empty());
    c.inverterRecords[0].DcVoltageMax = 0.0;
    EXPECT_EQ(Lines(c.Build()).size(), 2u);
}

TEST(SystemDiagnosis, EqualStringVoltagesByInputType) {
    struct Case {
        TMpptBooster type;
        std::vector<int> strings;
        size_t lines;
    };
    const Case cases[] = {
        {PcsMppt, {10, 10, 9}, 1},        {PcsMppt, {10, 9, 8}, 1},
        {PcsMppt, {10, 10, 10}, 0},       {PcsMppt, {10}, 0},
        {PcsMpptBooster, {10, 10, 9}, 0}, {ModuleMppt, {10, 10, 9}, 0},
        {StringMppt, {10, 10, 9}, 0},
    };
    for (const Case& k : cases) {
        Config c(k.strings, 10);
        c.inputTypes = {k.type};
        c.inverterRecords[0].NominalAcPower = 100.0; // would warn if checked
        const TDiagnosisTree tree = c.Build(false);
        const std::vector<std::string> lines = Lines(tree);
        ASSERT_EQ(lines.size(), k.lines) << k.type;
        if (k.lines == 1) {
            EXPECT_EQ(lines[0],
                      "PCS1/ストリングごとの電圧/PCS1のストリングごとの開放電圧が異なります");
        }
    }
    // No input type for the inverter: not checked.
    Config none({10, 9}, 10);
    EXPECT_TRUE(none.Build().empty());
}

TEST(SystemDiagnosis, DefinedStringWithoutModulesWarnsButNoStringDoesNot) {
    Config c({10, 0, 10}, 10);
    c.inverterRecords[0].DcVoltageMin = 100.0; // limit 80
    c.inputTypes = {PcsMppt};
    // Loading leaves an empty string without length: no string at all.
    ASSERT_EQ(c.wiring.GetStringLength(0, 1), 0);
    EXPECT_TRUE(WithoutStopChecks(c.Build()).empty());

    // Defined but without modules: 0 V under the limit, and a different voltage.
    c.wiring.SetStringLength(0, 1, 10);
    EXPECT_EQ(Lines(WithoutStopChecks(c.Build())).size(), 2u);

    c.wiring.SetStringLength(0, 1, 0);
    EXPECT_TRUE(WithoutStopChecks(c.Build()).empty());
}

TEST(SystemDiagnosis, SecondInverterNumbering) {
    Config c({10, 10}, 10, 2);
    c.inverterRecords[1].NominalAcPower = 1.0; // nothing wired to PCS2: 0 kW under 0.8
    const TDiagnosisTree tree = c.Build();
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].Text, "PCS2");
    EXPECT_EQ(Lines(tree),
              std::vector<std::string>{"PCS2/定格容量/"
                                       "PCS2に接続された太陽電池の容量(0.00kW)が、PCS2の定格容量(1."
                                       "00kW)の下限(0.80kW)を下回っています"});
    // A record beyond the wiring model's inverters is checked with empty values.
    c.inverterRecords.resize(3);
    c.inverterRecords[2].NominalAcPower = 1.0;
    EXPECT_EQ(c.Build().size(), 2u);
}

TEST(SystemDiagnosis, ModuleDataOfTheWiredArray) {
    // An array without a valid module type comes first and is left out of
    // the wiring model, so the model's panel 0 is array 1.
    Config c({10}, 10);
    Tpanel skipped = MakeArray(2, 1, "skipped");
    skipped.Module.Valid = false;
    skipped.Module.Voc = 100.0;
    c.arrays.insert(c.arrays.begin(), skipped);
    c.wiring.LoadFromPanels(c.arrays.data(), static_cast<int>(c.arrays.size()));
    ASSERT_EQ(c.wiring.GetPanelArrayIndex(0), 1);

    c.inverterRecords[0].DcVoltageMax = 400.0; // limit 480: 400 V passes, 1000 V would not
    c.inverterRecords[0].DcVoltageMin = 600.0; // limit 480: 400 V warns
    EXPECT_DOUBLE_EQ(c.Diagnosis().GetStringVoc(0, 0), 400.0);
    const std::vector<std::string> lines = Lines(WithoutStopChecks(c.Build()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(400.00V)"), std::string::npos);
}

TEST(SystemDiagnosis, DocumentLookupOutsideItsArrays) {
    const Tkage document; // no arrays: no module data, no exception
    const TArrayModuleLookup lookup = ArrayModulesOf(document);
    EXPECT_EQ(lookup(0), nullptr);
    EXPECT_EQ(lookup(-1), nullptr);
}

} // namespace electrical_systemdiagnosis_test_file

namespace electrical_systemdiagnosis_stop_test_file {

using electrical_systemdiagnosis_test_file::Config;
using electrical_systemdiagnosis_test_file::Lines;

namespace {

// A crystalline module of 60 cells fitted to its data sheet, as the module
// database holds them.
Tpvmodule FittedModule() {
    Tpvmodule m;
    m.Valid = true;
    m.Maker = "M";
    m.Model = "60";
    m.Pmax = 250.0;
    m.Voc = 37.5;
    m.Isc = 8.9;
    m.Vpm = 30.2;
    m.Ipm = 8.28;
    m.CellCount = 60.0;
    m.UsedVoc = m.Voc;
    m.UsedIsc = m.Isc;
    return m;
}

// The open-circuit voltage of the single-diode equation by bisection, with
// the model's temperature laws written out here.
double BisectedVoc(const Tpvmodule& m, double t) {
    const double q = 1.602176565e-19;
    const double k = 1.3806503e-23;
    const double beta = q / (m.Df * k * (t + 273.15));
    const double io = m.Io * std::exp(0.09672 * (t - 25.0));
    const double iph = m.Il * (1.0 + 0.00051029 * (t - 25.0));
    const double gsh = m.Rp > 0.0 ? 1.0 / m.Rp : 0.0;
    double lo = 0.0;
    double hi = 200.0;
    for (int i = 0; i < 200; ++i) {
        const double v = 0.5 * (lo + hi);
        const double f = iph - io * (std::exp(beta * v) - 1.0) - gsh * v;
        (f > 0.0 ? lo : hi) = v;
    }
    return 0.5 * (lo + hi);
}

} // namespace

TEST(SystemDiagnosisStops, OpenCircuitVoltageAboveTheMaximumInput) {
    // The bundled list's case: two strings of 13 modules of Voc 43.6 V
    // (566.8 V) on an inverter of 480 V maximum input. The threshold check
    // (120 %: 576 V) passes it, the inverter stops all the same.
    Config c({13, 13}, 13);
    c.arrays[0].Module.Voc = 43.6;
    c.arrays[0].Module.Vpm = 35.0; // 455 V, inside 100-480 V
    Tinv& v = c.inverterRecords[0];
    v.DcVoltageMax = 480.0;
    v.DcVoltageMin = 100.0;
    const std::string line =
        "PCS1/PCSが停止する電圧/ストリングPCS1-%dの開放電圧(566.80V、モジュール温度25.0℃)が、PCS1の"
        "最大入力電圧(480.00V)を超えています。PCSは停止します";
    auto of = [&](int s) {
        std::string text = line;
        text.replace(text.find("%d"), 2, std::to_string(s));
        return text;
    };
    EXPECT_EQ(Lines(c.Build()), (std::vector<std::string>{of(1), of(2)}));
    EXPECT_TRUE(c.Build(false).empty());

    // A maximum above the string's voltage passes.
    v.DcVoltageMax = 567.0;
    EXPECT_TRUE(c.Build().empty());
}

TEST(SystemDiagnosisStops, MaximumPowerVoltageOutsideTheOperatingRange) {
    // Two strings of 10: Vpm 320 V, Voc 400 V.
    struct Case {
        const char* name;
        double min, max;
        const char* text; // for string 1; empty: no warning
    };
    const Case cases[] = {
        {"inside", 320.0, 400.0, ""},
        {"above", 100.0, 319.99,
         "ストリングPCS1-1の最大出力時電圧(320.00V)が、PCS1の運転可能電圧範囲の最大値(319.99V)"
         "を超えています"},
        {"below", 320.01, 1000.0,
         "ストリングPCS1-1の最大出力時電圧(320.00V)が、PCS1の運転可能電圧範囲の最小値(320.01V)"
         "を下回っています"},
        {"no range", -1.0, -1.0, ""},
    };
    for (const Case& k : cases) {
        Config c({10, 10}, 10);
        c.inverterRecords[0].DcVoltageMin = k.min;
        c.inverterRecords[0].DcVoltageMax = k.max;
        c.thresholds.WorkVoltageUpper = c.thresholds.WorkVoltageLower = 1000.0; // not those
        c.thresholds.WorkVoltageLower = 0.0;
        std::vector<std::string> lines;
        for (const std::string& l : Lines(c.Build())) {
            if (l.find("最大出力時電圧") != std::string::npos) {
                lines.push_back(l);
            }
        }
        if (*k.text == '\0') {
            EXPECT_TRUE(lines.empty()) << k.name;
        } else {
            ASSERT_EQ(lines.size(), 2u) << k.name;
            EXPECT_EQ(lines[0], std::string("PCS1/PCSが停止する電圧/") + k.text) << k.name;
        }
    }
}

TEST(SystemDiagnosisStops, OpenCircuitVoltageAtTheColdestModuleTemperature) {
    Tpvmodule m = FittedModule();
    ASSERT_TRUE(m.FitDiodeParameters(true));
    // Against the equation solved independently, at and away from 25 degC.
    for (double t : {-25.0, -10.0, 0.0, 25.0, 45.0}) {
        const double expected = m.Voc * BisectedVoc(m, t) / BisectedVoc(m, 25.0);
        EXPECT_NEAR(ModuleVocAt(m, t), expected, 1e-6) << t;
    }
    EXPECT_DOUBLE_EQ(ModuleVocAt(m, 25.0), 37.5);
    // Without a fit the data sheet's value stands.
    EXPECT_DOUBLE_EQ(ModuleVocAt(FittedModule(), -10.0), 37.5);

    // 12 modules: 450 V at 25 degC passes 470 V, not at -10 degC (479.7 V).
    Config c({12}, 12);
    c.arrays[0].Module = m;
    c.inverterRecords[0].DcVoltageMax = 470.0;
    EXPECT_TRUE(c.Build().empty());
    TSystemDiagnosis d = c.Diagnosis();
    d.SetColdestModuleTemperature(-10.0);
    const double cold = 12.0 * ModuleVocAt(m, -10.0);
    EXPECT_NEAR(d.GetStringVocAt(0, 0, -10.0), cold, 1e-9);
    char text[64];
    std::snprintf(text, sizeof text, "(%.2fV、モジュール温度-10.0℃)", cold);
    const std::vector<std::string> lines = Lines(d.Build(true));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(text), std::string::npos) << lines[0];
}

} // namespace electrical_systemdiagnosis_stop_test_file
