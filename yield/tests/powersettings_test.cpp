/*
 * Drives TPowerSettings, the editing state built over a Tsetubi and a Twatt, and the free
 * functions that map list items to temperature formulas, install modes and modules. Texts go in
 * through the Typing and Exit calls, the edited values stay inside the object, and Store writes
 * them to the Twatt it was constructed on and returns the changed Tsetubi. The first constructor
 * flag picks the set being edited, the document's when false and the standard one when true. The
 * last flag is the Japanese edition, which decides the wind formula on offer and whether snow data
 * can show.
 */
#include "yield/powersettings.h"

#include "yield/pvtempchoice.h"

#include <gtest/gtest.h>

namespace yield_powersettings_test_file {

using namespace PvTemprature;

namespace {

// With this meteoDB the formula list of a document holds Simple alone in both editions; with
// kMetpv a wind formula joins it.
constexpr int kMonthlyTable = 12;
constexpr int kMetpv = 10;

// Document and standard values differ in each pair (5 and 20 minutes, ageing 0.9 and 0.8, albedo
// 0.3 and 0.25), so a result taken from the wrong set shows up as a wrong number.
struct Fixture {
    Twatt watt;
    Tsetubi setubi;
    explicit Fixture(int meteoDB = kMonthlyTable) {
        setubi.meteoDB = meteoDB;
        watt.intervalMinutes = 5;
        watt.stdIntervalMinutes = 20;
        watt.shadowLinked = 0;
        watt.jisCoefficients.ageing = 0.9;
        watt.stdJisCoefficients.ageing = 0.8;
        setubi.albedo.SetAnnual(0.3);
        setubi.defaultAlbedo.SetAnnual(0.25);
        setubi.useSnowData = false;
    }
};

} // namespace

// IntervalTyping judges a text while it is being typed, and IntervalExit commits it and returns
// what the field then shows. The two differ for "0.5": it passes as typing, but on exit the field
// goes back to "5".
TEST(PowerSettings, IntervalChecks) {
    Fixture f;
    TPowerSettings s(false, f.setubi, f.watt, true);
    struct Case {
        const char* text;
        bool white;
        const char* shown;
    } cases[] = {{"0", false, "5"},   {"61", false, "5"}, {"0.5", true, "5"},
                 {"abc", false, "5"}, {"30", true, "30"}, {"60", true, "60"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TPowerSettings::IntervalTyping(c.text), c.white) << c.text;
        EXPECT_EQ(s.IntervalExit(c.text), c.shown) << c.text;
        // Puts the value back to 5, so the fallback expected for a refused text does not depend on
        // the order of the rows.
        s.IntervalExit("5");
    }
}

TEST(PowerSettings, JisAndAlbedoAreKeptAsShown) {
    Fixture f;
    TPowerSettings s(false, f.setubi, f.watt, true);
    EXPECT_TRUE(TPowerSettings::JisTyping("3.0"));
    EXPECT_FALSE(TPowerSettings::JisTyping("3.0001"));
    EXPECT_EQ(s.JisExit(1, "3.0"), "3.000");
    // 3.0 is the upper limit. The refused 3.0001 gives back the previous value, not a value
    // clamped or rounded to the limit.
    EXPECT_EQ(s.JisExit(1, "3.0001"), "3.000");
    EXPECT_EQ(s.JisExit(0, "0.12345"), "0.123");
    // The kept number is the rounded one that the field shows: 0.12345 becomes 0.123 in the text
    // and in the working copy alike.
    EXPECT_DOUBLE_EQ(s.Working().jisCoefficients.annualIrradiationVariation, 0.123);
    EXPECT_EQ(s.AlbedoText(), "0.30");
    EXPECT_EQ(s.AlbedoExit("0.123"), "0.12");
    EXPECT_DOUBLE_EQ(s.Albedo().annualValue, 0.12);
    EXPECT_FALSE(TPowerSettings::AlbedoTyping("1.01"));
    // Albedo stops at 1 and keeps two decimals, so 1.01 is refused and the 0.12 left by the
    // earlier exit returns.
    EXPECT_EQ(s.AlbedoExit("1.01"), "0.12");
}

TEST(PowerSettings, SnowDisablesTheAlbedoInputs) {
    Fixture f(kMetpv);
    TPowerSettings s(false, f.setubi, f.watt, true);
    ASSERT_TRUE(s.SnowVisible());
    // With an annual albedo the single edit field is open and the button for the monthly set is
    // closed; line by line below, SetAlbedoAnnual(false) swaps the two, and snow closes both.
    EXPECT_TRUE(s.AlbedoEditEnabled());
    EXPECT_FALSE(s.AlbedoSetEnabled());
    s.SetSnow(true);
    EXPECT_FALSE(s.AlbedoRadiosEnabled());
    EXPECT_FALSE(s.AlbedoEditEnabled());
    EXPECT_FALSE(s.AlbedoSetEnabled());
    s.SetSnow(false);
    s.SetAlbedoAnnual(false);
    EXPECT_TRUE(s.AlbedoRadiosEnabled());
    EXPECT_FALSE(s.AlbedoEditEnabled());
    EXPECT_TRUE(s.AlbedoSetEnabled());
    // Snow data are offered for some databases only, and never outside the
    // Japanese edition.
    Fixture g(5);
    EXPECT_FALSE(TPowerSettings(false, g.setubi, g.watt, true).SnowVisible());
    // The same database 5 that hides the snow choice for a document shows it in standard mode, so
    // there the database does not decide.
    EXPECT_TRUE(TPowerSettings(true, g.setubi, g.watt, true).SnowVisible());
    EXPECT_FALSE(TPowerSettings(true, g.setubi, g.watt, false).SnowVisible());
}

TEST(PowerSettings, DocumentModeWritesOnlyOnStore) {
    Fixture f;
    {
        TPowerSettings s(false, f.setubi, f.watt, true);
        EXPECT_EQ(s.IntervalText(), "5");
        EXPECT_FALSE(s.ShadowLinked());
        s.IntervalExit("30");
        s.SetShadowLinked(true);
        s.AlbedoExit("0.5");
        s.SetSnow(true);
        s.LossFactors(0).OtherDc.SetAnnual(0.5);
        // Dropped without Store: the cancel path.
    }
    EXPECT_EQ(f.watt.intervalMinutes, 5);
    EXPECT_EQ(f.watt.shadowLinked, 0);
    // The fixture sets no loss factors, so 1.0 is the value a fresh Twatt starts with, and the 0.5
    // typed above has not reached it.
    EXPECT_EQ(f.watt.lossFactors[0].OtherDc.annualValue, 1.0);

    // A new object starts again from the untouched document, so the edits of the dropped one have
    // to be repeated.
    TPowerSettings s(false, f.setubi, f.watt, true);
    s.IntervalExit("30");
    s.AlbedoExit("0.5");
    s.SetSnow(true);
    s.LossFactors(0).OtherDc.SetAnnual(0.5);
    // Twatt is changed in place, while the Tsetubi result comes back by value and has to be taken
    // from here. The standard interval 20 and the default albedo 0.25 stay as they were.
    const Tsetubi stored = s.Store();
    EXPECT_EQ(f.watt.intervalMinutes, 30);
    EXPECT_EQ(f.watt.stdIntervalMinutes, 20);
    EXPECT_EQ(f.watt.lossFactors[0].OtherDc.annualValue, 0.5);
    EXPECT_EQ(stored.albedo.annualValue, 0.5);
    EXPECT_TRUE(stored.useSnowData);
    EXPECT_EQ(stored.defaultAlbedo.annualValue, 0.25);
}

TEST(PowerSettings, StandardModeLeavesTheDocumentAlone) {
    Fixture f;
    TPowerSettings s(true, f.setubi, f.watt, true);
    EXPECT_EQ(s.IntervalText(), "20");
    EXPECT_EQ(s.JisText(1), "0.800");
    EXPECT_EQ(s.AlbedoText(), "0.25");
    s.IntervalExit("45");
    s.JisExit(1, "0.7");
    s.AlbedoExit("0.4");
    s.LossFactors(1).OtherAc.SetAnnual(0.9);
    // In standard mode this selects slot 2, the wind slot. It has to come before FormulaChanged,
    // because without it the list holds Simple alone and item 1 does not exist.
    s.SetWindHolder(true);
    // The argument is a position in FormulaItems, not a formula number: item 1 of the Japanese
    // list is Jis.
    s.FormulaChanged(1);
    const Tsetubi stored = s.Store();
    EXPECT_EQ(f.watt.intervalMinutes, 5);
    EXPECT_EQ(f.watt.stdIntervalMinutes, 45);
    EXPECT_EQ(f.watt.jisCoefficients.ageing, 0.9);
    EXPECT_DOUBLE_EQ(f.watt.stdJisCoefficients.ageing, 0.7);
    EXPECT_EQ(f.watt.lossFactors[1].OtherAc.annualValue, 0.9);
    EXPECT_EQ(f.watt.pvTempSelection[2].formulaKind, Jis);
    EXPECT_EQ(f.watt.pvTempSelection[0].formulaKind, Simple);
    // The typed 0.4 lands in defaultAlbedo, and the document's own albedo keeps 0.3.
    EXPECT_EQ(stored.albedo.annualValue, 0.3);
    EXPECT_EQ(stored.defaultAlbedo.annualValue, 0.4);
}

TEST(PowerSettings, DefaultResetsTheEditedSet) {
    for (bool standard : {false, true}) {
        Fixture f;
        f.watt.lossFactors[0].OtherDc.SetAnnual(0.5);
        f.watt.lossFactors[1].OtherDc.SetAnnual(0.6);
        TPowerSettings s(standard, f.setubi, f.watt, true);
        s.Default();
        EXPECT_EQ(s.IntervalText(), "10");
        EXPECT_TRUE(s.ShadowLinked());
        EXPECT_EQ(s.AlbedoText(), "0.20");
        EXPECT_TRUE(s.Snow());
        EXPECT_EQ(s.JisText(0), "0.970");
        s.Store();
        // Loss factor 0 belongs to the document and 1 to the standard set. Default resets the one
        // being edited to 1.0 and leaves the other at its 0.5 or 0.6.
        EXPECT_EQ(f.watt.lossFactors[0].OtherDc.annualValue, standard ? 0.5 : 1.0);
        EXPECT_EQ(f.watt.lossFactors[1].OtherDc.annualValue, standard ? 1.0 : 0.6);
    }
}

TEST(PowerSettings, StandardButtonTakesTheMatchingStandardHolder) {
    Fixture f(kMetpv);
    // Slot 2 holds the standard wind choice and slot 1 the standard simple one. A document on
    // kMetpv takes slot 2, so Jis on the roof must arrive and not Simple with BuiltIn.
    f.watt.pvTempSelection[2] = {Jis, OnRoof, GCG};
    f.watt.pvTempCalc[2].SetJisCalc({50.0, 0.38});
    f.watt.pvTempSelection[1] = {Simple, BuiltIn, GCG};
    f.watt.lossFactors[1].IrrEffect.SetAnnual(0.8);
    TPowerSettings s(false, f.setubi, f.watt, true);
    s.TakeStandard();
    EXPECT_EQ(s.IntervalText(), "20");
    EXPECT_EQ(s.AlbedoText(), "0.25");
    EXPECT_EQ(s.Selection().formulaKind, Jis);
    EXPECT_EQ(s.Selection().installMode, OnRoof);
    // The pair 50.0 and 0.38 is the recommended JIS pair for OnRoof, so the copied coefficients do
    // not count as the user's own.
    EXPECT_FALSE(s.UserCoeffLabelVisible());
    EXPECT_TRUE(s.RecommendedFlag());
    EXPECT_EQ(s.LossFactors(0).IrrEffect.annualValue, 0.8);
}

TEST(PowerSettings, FormulaListPerEditionAndSource) {
    struct Case {
        int meteoDB;
        bool japanese;
        std::vector<int32_t> items;
    } cases[] = {{kMetpv, true, {Simple, Jis}},
                 {kMetpv, false, {Simple, Sandia}},
                 {kMonthlyTable, true, {Simple}},
                 {kMonthlyTable, false, {Simple}}};
    for (const Case& c : cases) {
        Fixture f(c.meteoDB);
        TPowerSettings s(false, f.setubi, f.watt, c.japanese);
        EXPECT_EQ(s.FormulaItems(), c.items) << c.meteoDB << c.japanese;
    }
    // In standard mode the wind choice decides.
    Fixture f;
    // This fixture has the monthly table, for which a document would be offered Simple alone; in
    // standard mode SetWindHolder(true) adds Sandia all the same.
    TPowerSettings s(true, f.setubi, f.watt, false);
    EXPECT_EQ(s.FormulaItems(), std::vector<int32_t>{Simple});
    s.SetWindHolder(true);
    EXPECT_EQ(s.FormulaItems(), (std::vector<int32_t>{Simple, Sandia}));
    EXPECT_EQ(s.EditedSlot(), 2);
}

TEST(PowerSettings, WindFormulaOfTheOtherEditionStartsOver) {
    Fixture f(kMetpv);
    f.watt.pvTempSelection[0] = {Sandia, Close, GCG};
    f.watt.pvTempCalc[0].SetSandiaCalc({-1.0, -0.1});
    TPowerSettings jp(false, f.setubi, f.watt, true);
    // The Japanese list has no Sandia, so the stored choice falls back to Simple, Open and GCG,
    // and the holder changes its kind with it.
    EXPECT_EQ(jp.Selection(), (TPvTempSelection{Simple, Open, GCG}));
    EXPECT_TRUE(jp.Holder().IsKind(Simple));
    // The first object was not stored, so the document still holds Sandia with its own
    // coefficients and the other edition picks them up unchanged.
    TPowerSettings other(false, f.setubi, f.watt, false);
    EXPECT_EQ(other.Selection().formulaKind, Sandia);
    EXPECT_EQ(other.Holder().GetSandiaParam().a, -1.0);
    EXPECT_TRUE(other.UserCoeffLabelVisible());
}

TEST(PowerSettings, FormulaAndInstallModeChanges) {
    {
        // JIS with "other" to the simple formula keeps "other".
        Fixture f(kMetpv);
        f.watt.pvTempSelection[0] = {Jis, TheOthers, GCG};
        TPowerSettings s(false, f.setubi, f.watt, true);
        EXPECT_EQ(s.InstallModeItem(), 3);
        // True comes back where the mode stays TheOthers, which has no recommended coefficients to
        // fall back on; the Sandia case below ends at Open and returns false.
        EXPECT_TRUE(s.FormulaChanged(0));
        EXPECT_EQ(s.Selection().installMode, TheOthers);
        // "Other" is item 3 in the JIS list but item 4 in the simple one, so the position moves
        // while the mode stays.
        EXPECT_EQ(s.InstallModeItem(), 4);
    }
    {
        // On-roof under the simple formula to Sandia gives Open.
        Fixture f(kMetpv);
        f.watt.pvTempSelection[0] = {Simple, OnRoof, GCG};
        TPowerSettings s(false, f.setubi, f.watt, false);
        EXPECT_FALSE(s.FormulaChanged(1));
        EXPECT_EQ(s.Selection(), (TPvTempSelection{Sandia, Open, GCG}));
        EXPECT_EQ(s.ModuleItems().size(), 3u);
        EXPECT_TRUE(s.ModuleVisible());
        // Install mode 1: one construction, and its recommended pair.
        EXPECT_FALSE(s.InstallModeChanged(1));
        EXPECT_EQ(s.ModuleItems(), std::vector<int32_t>{GCG});
        EXPECT_EQ(s.Holder().GetSandiaParam(), RecommendedSandiaParam(Close, GCG));
        EXPECT_EQ(s.Holder().GetSandiaParam().a, -2.98);
        EXPECT_FALSE(s.UserCoeffLabelVisible());
    }
    {
        // Choosing "other" asks for the formula dialog; leaving it without
        // OK returns to Open with the recommended coefficients.
        Fixture f(kMetpv);
        TPowerSettings s(false, f.setubi, f.watt, true);
        EXPECT_TRUE(s.InstallModeChanged(4));
        EXPECT_TRUE(s.UserCoeffLabelVisible());
        EXPECT_TRUE(s.RecommendedFlag());
        // RecommendedFlag is still true here, which means the dialog was left without OK: the
        // passed coefficients are ignored and Open with 34.0 returns.
        s.SimpleDialogClosed(TSimpleParam(TheOthers));
        EXPECT_EQ(s.Selection().installMode, Open);
        EXPECT_EQ(s.InstallModeItem(), 0);
        EXPECT_EQ(s.Holder().GetSimpleParam().annualCoeff.b2, 34.0);
        EXPECT_FALSE(s.UserCoeffLabelVisible());
        // With OK the typed coefficients are installed.
        s.InstallModeChanged(1);
        // The accessor returns a reference, and clearing the flag through it plays the part of OK.
        // SimpleDialogClosed then installs the 40.0 it is given.
        s.RecommendedFlag() = false;
        TSimpleParam typed;
        typed.annualCoeff.b2 = 40.0;
        s.SimpleDialogClosed(typed);
        EXPECT_EQ(s.Holder().GetSimpleParam().annualCoeff.b2, 40.0);
        EXPECT_TRUE(s.UserCoeffLabelVisible());
    }
}

TEST(PowerSettings, OwnCoefficientsSurviveALeftFormulaDialog) {
    Fixture f;
    TSimpleParam own;
    own.annualCoeff = {1.0, 30.0, 1.0};
    f.watt.pvTempCalc[0].SetSimpleCalc(own);
    TPowerSettings s(false, f.setubi, f.watt, true);
    EXPECT_TRUE(s.UserCoeffLabelVisible());
    // Coefficients that differ from the recommended ones (30.0 against 34.0) clear the flag at
    // construction. Closing the dialog with the held values therefore puts them back and does not
    // reset them.
    EXPECT_FALSE(s.RecommendedFlag());
    s.SimpleDialogClosed(s.Holder().GetSimpleParam());
    EXPECT_EQ(s.Holder().GetSimpleParam().annualCoeff.b2, 30.0);
}

TEST(PvTempChoice, InstallModeTables) {
    // Every form offered by a formula maps to its own item and back.
    for (int32_t formula : {Simple, Jis, Sandia}) {
        const std::vector<int32_t> items = InstallModeItems(formula);
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(InstallModeIndex(formula, items[i]), static_cast<int>(i));
        }
    }
    EXPECT_EQ(InstallModeIndex(Simple, InsulatedBack), 2);
    EXPECT_EQ(InstallModeIndex(Jis, Close), 1);
    EXPECT_EQ(InstallModeIndex(Sandia, OnRoof), 0);
    // An unknown formula answers item 0 instead of failing.
    EXPECT_EQ(InstallModeIndex(7, OnRoof), 0);
    // The result depends on the old mode as well as the item: for Simple item 2, BuiltIn stays but
    // InsulatedBack becomes Open. The last flag matters for Simple item 3, where TheOthers stays
    // if it is true and turns into Close if not. An item past the list, such as Simple 5, gives
    // Open.
    struct Case {
        int32_t formula;
        int index;
        int32_t old;
        bool previousNotSimple;
        int32_t mode;
    } cases[] = {
        {Simple, 1, Close, true, Open},
        {Simple, 1, OnRoof, true, OnRoof},
        {Simple, 2, InsulatedBack, true, Open},
        {Simple, 2, BuiltIn, true, BuiltIn},
        {Simple, 3, TheOthers, true, TheOthers},
        {Simple, 3, TheOthers, false, Close},
        {Simple, 4, Open, false, TheOthers},
        {Simple, 5, Open, false, Open},
        {Jis, 3, Close, false, Open},
        {Jis, 3, TheOthers, false, TheOthers},
        {Jis, 4, TheOthers, false, TheOthers},
        {Jis, 4, Close, false, Open},
        {Sandia, 1, OnRoof, false, Open},
        {Sandia, 1, Close, false, Close},
        {Sandia, 2, BuiltIn, false, Open},
        {Sandia, 2, InsulatedBack, false, InsulatedBack},
        {Sandia, 3, Close, false, Open},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InstallModeFromIndex(c.formula, c.index, c.old, c.previousNotSimple), c.mode)
            << c.formula << "/" << c.index << "/" << c.old;
    }
    // Module positions count within the list of the install mode, so item 0 is GCP for
    // InsulatedBack. Close offers GCG alone, and PTS there falls to item 0.
    EXPECT_EQ(ModuleKindFromIndex(InsulatedBack, 0), GCP);
    EXPECT_EQ(ModuleKindFromIndex(Open, 2), PTS);
    EXPECT_EQ(ModuleKindIndex(Close, PTS), 0);
}

TEST(PvTempChoice, RecommendedCoefficientsAndTheirComparison) {
    EXPECT_EQ(RecommendedJisParam(BuiltIn), (TJisParam{57.0, 0.33}));
    EXPECT_EQ(RecommendedSimpleParam(OnRoof).annualCoeff.b2, 37.55);
    EXPECT_EQ(RecommendedSimpleParam(OnRoof).monthly[6].b2, 37.55);
    TCalcPvTemprature calc;
    const TPvTempSelection sandia{Sandia, Open, GCG};
    // The first coefficient is compared to two decimals and the second to four: offsets of 0.004
    // and 0.00008 still pass as recommended, while 0.0001 on the second below does not.
    calc.SetSandiaCalc({-3.474, RecommendedSandiaParam(Open, GCG).b + 0.00008});
    EXPECT_FALSE(IsUserCoefficients(calc, sandia));
    calc.SetSandiaCalc({-3.47, RecommendedSandiaParam(Open, GCG).b + 0.0001});
    EXPECT_TRUE(IsUserCoefficients(calc, sandia));
    // Monthly coefficients compare month by month.
    TSimpleParam monthly(Open);
    monthly.annual = false;
    // One deviating month, 35.0 against 34.0 in April, is enough to make the whole set the user's
    // own.
    monthly.monthly[3].b2 = 35.0;
    calc.SetSimpleCalc(monthly);
    EXPECT_TRUE(IsUserCoefficients(calc, {Simple, Open, GCG}));
    EXPECT_TRUE(IsUserCoefficients(calc, {Simple, TheOthers, GCG}));
}

}  // namespace yield_powersettings_test_file
