/*
 * Checks the calculator object around its actual calculation: the readiness checks with their
 * messages, the reset, the summary values over its answers, the module information and the mapping
 * of wired panel cells into its tree of inverters, strings and modules. CheckConditions returns
 * true when something is wrong, and reports the first failure through the global message sink,
 * which the tests replace with a recording one. The helpers build an array and a calculator that
 * pass, so that a test can spoil one property at a time.
 */
#include "iv/iv.h"

#include "core/message.h"
#include "model/panel.h"

#include <gtest/gtest.h>

namespace iv_iv_test_file {

namespace {

// Records the messages instead of showing them.
class TRecordingSink : public Message::IMessageSink {
public:
    // The object registers itself for its lifetime and its destructor sets the sink to null rather
    // than to the previous one. Two of them must therefore not overlap, or the end of the inner
    // one would also disconnect the outer.
    TRecordingSink() { Message::SetMessageSink(this); }
    ~TRecordingSink() override { Message::SetMessageSink(nullptr); }
    int ShowMessage(const std::string& text, Message::TMsgDlgType type,
                    Message::TMsgDlgButtons) override {
        texts.push_back(text);
        types.push_back(type);
        // Answers at once as if the message had been confirmed, so no test waits for a user.
        return Message::mrOk;
    }
    bool NeedsMainThread() const override { return false; }
    std::vector<std::string> texts;
    std::vector<Message::TMsgDlgType> types;
};

// A module record that passes every parameter check.
Tpanel FittedArray() {
    Tpanel p;
    Tpvmodule& m = p.Module;
    m.Df = 90.0;
    m.Io = 1e-9;
    m.Rp = 300.0;
    m.Rs = 0.3;
    m.Dfs = 1.0;
    m.Ios = 1e-6;
    m.Dfb = 1.0;
    m.Iob = 1e-6;
    return p;
}

// A calculator that passes the size and wiring checks.
TIV SizedCalculator() {
    TIV iv;
    iv.StringCount = 2;
    iv.SeriesCount = 3;
    iv.Syst.SetSize(1, 2, 3);
    // Set apart from the tree's size, because the wiring check looks at this count: with 0 here
    // the calculator is reported as incompletely wired.
    iv.Syst.Inverters[0].StringCount = 2;
    return iv;
}

} // namespace

TEST(IvTest, NewCalculatorHasOneEmptyAnswerAndFailsAtTheCounts) {
    TRecordingSink sink;
    TIV iv;
    ASSERT_EQ(iv.Answers.size(), 1u);
    EXPECT_TRUE(iv.Answers[0].Curve.empty());
    EXPECT_EQ(iv.InverterCount, 1);
    EXPECT_TRUE(iv.Syst.Inverters.empty());
    EXPECT_TRUE(iv.AutoRange);
    EXPECT_EQ(iv.PickColor[1], 0x000080u);
    // The empty array list would be a failure as well, but the missing counts are found first and
    // just one message appears.
    EXPECT_TRUE(iv.CheckConditions(std::vector<const Tpanel*>{}));
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "モジュールの直並列数が設定されていません");
    EXPECT_EQ(sink.types[0], Message::mtError);
}

TEST(IvTest, ChecksComeInOrderAndStopAtTheFirstFailure) {
    const Tpanel good = FittedArray();
    struct Case {
        const char* what;
        std::function<void(TIV&, Tpanel&)> change;
        const char* text; // nullptr: ready
    };
    // Each case changes one thing in a setup that otherwise passes. The shunt cases show that size
    // matters and not sign: -0.0004 is accepted and -0.0003 is not. The bypass diode factor is
    // held against zero without such a margin, so 1e-300 still passes.
    const std::vector<Case> cases = {
        {"ready", [](TIV&, Tpanel&) {}, nullptr},
        {"no irradiance", [](TIV& iv, Tpanel&) { iv.Irradiance = 0.0; },
         "日射強度が設定されていません"},
        {"irradiance from the model",
         [](TIV& iv, Tpanel&) {
             // An irradiance of 0 is accepted once the model supplies it.
             iv.Irradiance = 0.0;
             iv.UseCadIrradiance = true;
         },
         nullptr},
        {"inverter without strings", [](TIV& iv, Tpanel&) { iv.Syst.Inverters[0].StringCount = 0; },
         "モジュールの結線が不完全です。"},
        {"saturation current 0", [](TIV&, Tpanel& p) { p.Module.Io = 0.0; },
         "ダイオードパラメータが設定されていません"},
        {"negative shunt of size", [](TIV&, Tpanel& p) { p.Module.Rp = -0.0004; }, nullptr},
        {"shunt below the threshold", [](TIV&, Tpanel& p) { p.Module.Rp = -0.0003; },
         "抵抗値が設定されていません"},
        {"bypass diode missing", [](TIV&, Tpanel& p) { p.Module.Ios = 0.0; },
         "バイパスダイオードパラメータが設定されていません"},
        {"bypass diode not used",
         [](TIV& iv, Tpanel& p) {
             // The same zero current that fails in the case before passes here, because the diode
             // is switched off.
             p.Module.Ios = 0.0;
             iv.UseBypassDiode = 0;
         },
         nullptr},
        {"bypass diode factor 0", [](TIV&, Tpanel& p) { p.Module.Dfs = 0.0; },
         "バイパスダイオードパラメータが設定されていません"},
        {"smallest bypass diode factor", [](TIV&, Tpanel& p) { p.Module.Dfs = 1e-300; }, nullptr},
        {"blocking diode missing", [](TIV&, Tpanel& p) { p.Module.Dfb = -1.0; },
         "ブロッキングダイオードパラメータが設定されていません"},
        {"blocking diode factor 0", [](TIV&, Tpanel& p) { p.Module.Dfb = 0.0; },
         "ブロッキングダイオードパラメータが設定されていません"},
        {"blocking diode saturation current 0", [](TIV&, Tpanel& p) { p.Module.Iob = 0.0; },
         "ブロッキングダイオードパラメータが設定されていません"},
    };
    for (const Case& c : cases) {
        // A sink for each case keeps the messages of one from being counted in the next.
        TRecordingSink sink;
        TIV iv = SizedCalculator();
        Tpanel second = good;
        c.change(iv, second);
        // The changed array comes second, so a check that looked at the first array alone would
        // miss the fault.
        const std::vector<const Tpanel*> panels = {&good, &second};
        EXPECT_EQ(iv.CheckConditions(panels), c.text != nullptr) << c.what;
        if (c.text) {
            ASSERT_EQ(sink.texts.size(), 1u) << c.what;
            EXPECT_EQ(sink.texts[0], c.text) << c.what;
        } else {
            EXPECT_TRUE(sink.texts.empty()) << c.what;
        }
    }
    TRecordingSink sink;
    // With counts and wiring in order, the missing arrays are the next thing reported.
    EXPECT_TRUE(SizedCalculator().CheckConditions(std::vector<const Tpanel*>{}));
    EXPECT_EQ(sink.texts.at(0), "太陽電池がありません");
    EXPECT_EQ(sink.types.at(0), Message::mtError);
}

TEST(IvTest, ImperfectWiringIsAWarning) {
    TRecordingSink sink;
    TIV iv = SizedCalculator();
    iv.Syst.Inverters[0].StringCount = 0;
    // The array list is empty here too, yet the first message is the warning, so wiring is checked
    // before the arrays.
    EXPECT_TRUE(iv.CheckConditions(std::vector<const Tpanel*>{}));
    EXPECT_EQ(sink.types.at(0), Message::mtWarning);
}

TEST(IvTest, ResetRestoresTheInitialValuesButKeepsTheCarriedMembers) {
    TIV iv;
    iv.Irradiance = 0.3;
    iv.PickCount = 2;
    iv.Syst.SetSize(1, 1, 1);
    iv.Answers.resize(3);
    iv.SysInfValid = true;
    iv.GlobalCurveOption = true;
    iv.ShuntFactor = 2.0;
    iv.StandardEstimate = {1.0};
    iv.WarningThreshold.CapacityUpper = 150.0;
    iv.SysInf.Resize(2);
    iv.WattIvData.resize(1);
    iv.Reset();
    EXPECT_EQ(iv.Irradiance, 1.0);
    EXPECT_EQ(iv.PickCount, 0);
    EXPECT_TRUE(iv.Syst.Inverters.empty());
    EXPECT_EQ(iv.Answers.size(), 1u);
    // The module information itself survives the reset, as its two entries below show, but it no
    // longer counts as valid.
    EXPECT_FALSE(iv.SysInfValid);
    EXPECT_FALSE(iv.GlobalCurveOption);
    EXPECT_EQ(iv.ShuntFactor, 2.0);
    EXPECT_EQ(iv.StandardEstimate.size(), 1u);
    EXPECT_EQ(iv.WarningThreshold.CapacityUpper, 150.0);
    EXPECT_EQ(iv.SysInf.PanelInfos.size(), 2u);
    EXPECT_EQ(iv.WattIvData.size(), 1u);
}

TEST(IvTest, LargestAnswerValuesAndTheTemperatureFactor) {
    TIV iv;
    iv.Answers.resize(3);
    // Each maximum sits in a different answer, so looking at a single answer would fail at least
    // two of the checks.
    iv.Answers[1].Voc = 400.0;
    iv.Answers[2].Isc = 9.0;
    iv.Answers[0].Pmax = 3000.0;
    EXPECT_EQ(iv.MaxAnswerVoc(), 400.0);
    EXPECT_EQ(iv.MaxAnswerIsc(), 9.0);
    EXPECT_EQ(iv.MaxAnswerPmax(), 3000.0);
    iv.Answers.clear();
    // Without answers the result is -1 and not 0.
    EXPECT_EQ(iv.MaxAnswerVoc(), -1.0);
    EXPECT_DOUBLE_EQ(TemperatureFactor(20.0), 1.035);
    // Going from 20 to 30 multiplies the factor by 1.05.
    EXPECT_DOUBLE_EQ(TemperatureFactor(30.0), 1.035 * 1.05);
}

TEST(IvTest, SystemInformationNamesEveryArraysModule) {
    Tpanel a;
    a.Module.Maker = "maker";
    a.Module.Model = "model";
    Tpanel b;
    TIV iv;
    iv.UpdateSysInf(std::vector<const Tpanel*>{&a, &b});
    EXPECT_TRUE(iv.IsSysInfValid());
    ASSERT_EQ(iv.SysInf.PanelInfos.size(), 2u);
    EXPECT_EQ(iv.SysInf.PanelInfos[0].Maker, "maker");
    EXPECT_EQ(iv.SysInf.PanelInfos[0].Model, "model");
    // An array without a maker still gets its entry, which keeps the entries in step with the
    // array indices.
    EXPECT_EQ(iv.SysInf.PanelInfos[1].Maker, "");
}

TEST(IvTest, DocumentCellsAreMappedIntoTheSizedTree) {
    Tpanel a;
    a.ArrayShape = PANEL_KUKEI;
    a.ModuleNumberHorizontal = 3;
    a.ModuleNumberVertical = 1;
    for (int j = 0; j < 3; ++j) {
        a.Cell(j).CircuitIndex = 0;
        a.Cell(j).StringIndex = 0;
        a.Cell(j).StringPosition = j;
        a.Cell(j).Row = 0;
        a.Cell(j).Shaded = true;
    }
    a.Cell(2).StringPosition = 5; // beyond the string: not mapped
    // Copied after the cells are wired, so the second array starts with the same places as the
    // first. Its cell 0 then moves to string 1, cell 1 is unwired, and cell 2 keeps the position 5
    // that lies outside a string of 2.
    Tpanel b = a;
    b.Cell(0).StringIndex = 1;
    b.Cell(0).Row = 4;
    b.Cell(1).CircuitIndex = -1; // unwired
    TIV iv;
    iv.StringCount = 2;
    iv.SeriesCount = 2;
    iv.MapPanelCells({&a, &b});
    // The tree was not sized by the test: the mapping does it from the two counts, but leaves the
    // inverter's own string count at 0.
    ASSERT_EQ(iv.Syst.Inverters.size(), 1u);
    EXPECT_EQ(iv.Syst.Inverters[0].StringCount, 0);
    const Tivmodule& m = iv.Syst.At(0, 0, 1);
    EXPECT_EQ(m.ArrayIndex, 0);
    EXPECT_EQ(m.CellIndex, 1);
    // The cell was marked as shaded above, but that mark is not carried into the tree.
    EXPECT_FALSE(m.Shaded);
    EXPECT_EQ(iv.Syst.At(0, 1, 0).ArrayIndex, 1);
    EXPECT_EQ(iv.Syst.At(0, 1, 0).Row, 4);
    // A place that no cell claims keeps -1 as its array index.
    EXPECT_EQ(iv.Syst.At(0, 1, 1).ArrayIndex, -1);
}

}  // namespace iv_iv_test_file
