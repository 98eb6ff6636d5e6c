// The rows of the calculation-conditions list: the output-control row only in
// the Japanese edition with the rows mapped to their conditions, the texts of
// each condition at their edges, and the window's height.

#include "reports/conditionslist.h"

#include "document/kage.h"
#include "iv/iv.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

namespace reports_conditionslist_test_file {

namespace {

using namespace Report;

// GoogleTest builds a new fixture for each test, so the models a test changes start fresh in the
// next one.
class ConditionsList : public ::testing::Test {
protected:
    // Reads the three models at the time of the call, so a test can change a field and ask again
    // without rebuilding anything.
    std::string Value(int condition) { return ConditionValue(condition, watt, document, iv); }
    // The local site is a copy: the new position reaches the document through SetSetubi, and the
    // other site fields go back as they were read.
    void Site(double latitude, double longitude) {
        Tsetubi site = document.GetSetubi();
        site.siteLatitude = latitude;
        site.siteLongitude = longitude;
        document.SetSetubi(site);
    }

    Twatt watt;
    Tkage document;
    TIV iv;
};

TEST_F(ConditionsList, OutputControlRowOnlyInTheJapaneseEdition) {
    const std::vector<TConditionRow> japanese = BuildConditionRows(watt, document, iv, "JPN");
    ASSERT_EQ(japanese.size(), 21u);
    const std::vector<TConditionRow> other = BuildConditionRows(watt, document, iv, "USA");
    ASSERT_EQ(other.size(), 20u);
    // Without the output-control row, condition 17 is skipped: row 16 still shows condition 16,
    // but row 17 shows 18 and row 19 shows 20. A row index therefore cannot stand in for a
    // condition number.
    for (std::size_t r = 0; r < other.size(); ++r) {
        const int expected = r < 17 ? static_cast<int>(r) : static_cast<int>(r) + 1;
        EXPECT_EQ(other[r].condition, expected) << r;
    }
    // The rows after it open the dialog of the condition they show.
    EXPECT_EQ(ConditionDialogOf(other[17].condition), TConditionDialog::Shadow);
    EXPECT_EQ(ConditionDialogOf(japanese[17].condition), TConditionDialog::OutputControl);
    // Indexed by condition number, not by row: 0 to 4 site, 5 to 11 circuit, 12 parameters, 13 to
    // 16 power settings, 17 output control, 18 to 20 shadow.
    const TConditionDialog dialogs[kConditionCount] = {
        TConditionDialog::Site,          TConditionDialog::Site,
        TConditionDialog::Site,          TConditionDialog::Site,
        TConditionDialog::Site,          TConditionDialog::Circuit,
        TConditionDialog::Circuit,       TConditionDialog::Circuit,
        TConditionDialog::Circuit,       TConditionDialog::Circuit,
        TConditionDialog::Circuit,       TConditionDialog::Circuit,
        TConditionDialog::Parameters,    TConditionDialog::PowerSettings,
        TConditionDialog::PowerSettings, TConditionDialog::PowerSettings,
        TConditionDialog::PowerSettings, TConditionDialog::OutputControl,
        TConditionDialog::Shadow,        TConditionDialog::Shadow,
        TConditionDialog::Shadow};
    for (int n = 0; n < kConditionCount; ++n) {
        EXPECT_EQ(ConditionDialogOf(n), dialogs[n]) << n;
        EXPECT_FALSE(japanese[static_cast<std::size_t>(n)].caption.empty()) << n;
    }
    // One row more makes the window 25 higher: 22 * 25 + 29 = 579 and 21 * 25 + 29 = 554.
    EXPECT_EQ(ConditionsListHeight(22), 579);
    EXPECT_EQ(ConditionsListHeight(21), 554);
}

TEST_F(ConditionsList, SiteTexts) {
    // Zero counts as south and west; north and east need a value above zero.
    Site(0.0, 0.0);
    EXPECT_EQ(Value(3), "S.L.0度0.0分");
    EXPECT_EQ(Value(4), "W.L.0度0.0分");
    // The fraction of a degree becomes minutes: 0.5 * 60 = 30.0 and 0.75 * 60 = 45.0.
    Site(35.5, 139.75);
    EXPECT_EQ(Value(3), "N.L.35度30.0分");
    EXPECT_EQ(Value(4), "E.L.139度45.0分");
    // 0.9999 * 60 = 59.994 rounds to 60.0 after the degrees are split off, and nothing carries
    // over to 36 degrees. For -0.5 the sign goes into the letter alone, leaving 0 degrees 30.0
    // minutes.
    Site(35.9999, -0.5);
    EXPECT_EQ(Value(3), "N.L.35度60.0分");
    EXPECT_EQ(Value(4), "W.L.0度30.0分");
    const auto& t = Translation::Texts().ConditionsListForm;
    EXPECT_EQ(RegionCaption(2), t.Tihou);
    EXPECT_EQ(RegionCaption(8), t.Country);
    EXPECT_EQ(RegionCaption(9), t.State);
    EXPECT_EQ(RegionCaption(12), t.Kenmei);
    // The second argument is the region code, so condition 1 takes the same caption as
    // RegionCaption(9).
    EXPECT_EQ(ConditionCaption(1, 9), t.State);
}

TEST_F(ConditionsList, SystemAndSettingsTexts) {
    const auto& t = Translation::Texts().ConditionsListForm;
    iv.CircuitModuleCount = 30;
    iv.SystemCapacity = 6.912;
    iv.InverterCount = 2;
    iv.StringCount = 3;
    iv.SeriesCount = 5;
    iv.ShadeDensity = 30;
    EXPECT_EQ(Value(5), "30");
    EXPECT_EQ(Value(6), "6.91 kW");
    EXPECT_EQ(Value(7), "2");
    EXPECT_EQ(Value(8), "3");
    EXPECT_EQ(Value(9), "5");
    EXPECT_EQ(Value(20), "30 %");
    // The fixed efficiency, rounded to three decimals, is shown while inverter models are off.
    // Switching them on replaces it with dashes although the field keeps its value.
    watt.useInverterModels = false;
    watt.fixedInverterEfficiency = 0.9456;
    EXPECT_EQ(Value(10), t.NormalSetting);
    EXPECT_EQ(Value(11), "0.946");
    watt.useInverterModels = true;
    EXPECT_EQ(Value(10), t.CustomSetting);
    EXPECT_EQ(Value(11), "---");
    watt.intervalMinutes = 10;
    EXPECT_EQ(Value(14), "10 分");
    // Mode 0 has no shadow pattern to name, so condition 19 shows dashes. In mode 1 the curve kind
    // picks the text.
    document.ShadeMode = 0;
    EXPECT_EQ(Value(18), t.CenterPoint);
    EXPECT_EQ(Value(19), "---");
    document.ShadeMode = 1;
    document.ShadeCurveKind = 5;
    EXPECT_EQ(Value(18), t.Area);
    EXPECT_EQ(Value(19), Translation::Texts().Zuzi_Handan_frm.UserSetting1);
}

// The circuit rows name the strings the cells' wiring holds: 31 modules wired
// into strings of at most 10 on one inverter are 4 strings, of 10, 10, 10
// and 1 modules; wiring of one length gives its counts; no wiring the
// configured ones.
TEST_F(ConditionsList, TheCircuitRowsNameTheStringsTheWiringHolds) {
    iv.InverterCount = 1;
    iv.StringCount = 4;
    iv.SeriesCount = 10;
    // Takes one inner list per inverter with the wired modules of each string, and replaces the
    // wiring of the previous call. Counts must not exceed 10, the places a string gets here.
    const auto wired = [&](const std::vector<std::vector<int>>& inverters) {
        iv.Syst.Inverters.assign(inverters.size(), TivInv());
        for (std::size_t i = 0; i < inverters.size(); ++i) {
            for (const int modules : inverters[i]) {
                TivStr string;
                // A string of 10 places, the first ones wired.
                string.Modules.resize(10);
                for (int m = 0; m < modules; ++m) {
                    // An ArrayIndex of 0 marks a place as wired; the places left alone keep their
                    // default and are not counted.
                    string.Modules[static_cast<std::size_t>(m)].ArrayIndex = 0;
                }
                iv.Syst.Inverters[i].Strings.push_back(string);
            }
        }
    };
    // Differing lengths are grouped as strings x modules: three of 10 and one of 1.
    wired({{10, 10, 10, 1}});
    EXPECT_EQ(Value(8), "4");
    EXPECT_EQ(Value(9), "3x10+1x1");
    // Strings without a wired module are left out of both rows: two of the four count, and their
    // common length 8 stands alone.
    wired({{8, 8, 0, 0}});
    EXPECT_EQ(Value(8), "2");
    EXPECT_EQ(Value(9), "8");
    // With two inverters the string counts are listed per inverter, while the length stays a
    // single 6 because all three strings agree.
    iv.InverterCount = 2;
    wired({{6, 6}, {6}});
    EXPECT_EQ(Value(8), "2/1");
    EXPECT_EQ(Value(9), "6");
    // With no inverters in the wiring the texts fall back to StringCount 4 and SeriesCount 10,
    // undivided even though InverterCount is still 2.
    wired({});
    EXPECT_EQ(Value(8), "4");
    EXPECT_EQ(Value(9), "10");
}

TEST_F(ConditionsList, CodesOutsideTheTablesAreEmpty) {
    EXPECT_EQ(PvTempFormulaText(3), "");
    EXPECT_EQ(PvTempFormulaText(-1), "");
    EXPECT_EQ(PvInstallModeText(6), "");
    // The first argument is the shade mode: mode 1 looks the code up and finds nothing for 7,
    // while mode 0 answers with dashes whatever the code.
    EXPECT_EQ(ShadowPatternText(1, 7), "");
    EXPECT_EQ(ShadowPatternText(0, 7), "---");
    // 21 is one past the last condition, 20.
    EXPECT_EQ(Value(21), "");
    EXPECT_EQ(ConditionCaption(21, 0), "");
    // 5 is still a known install mode, which puts the edge between it and the empty 6 above.
    EXPECT_NE(PvInstallModeText(5), "");
    EXPECT_NE(OutputControlText(true), OutputControlText(false));
}

} // namespace

} // namespace reports_conditionslist_test_file
