/*
 * Drives the wizard's form through its control names and checks what the controls show, what the
 * record holds and which messages the sink collects. Typing into an edit changes its text and
 * colour; leaving it checks the value, stores it in the record and recounts what depends on it,
 * and Enter does both. The form works on the record of a project, and OK is what builds that
 * record into the document. The unit converter and the translated texts are global, so tests that
 * change them put them back.
 */
#include "wizard/tests/wizardfixture.h"
#include "wizard/wizardform.h"

#include "core/unitconverter.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace wizard_wizardform_test_file {

namespace {

using namespace WizardTest;

// A database of one maker with a 250 W module of 1500 x 1000 mm, Vpm 30 V.
Tpv Database(double pmax = 250.0, double vpm = 30.0) {
    // Products_Cmb lists the modules in the order they are added here, so index 1 picks "other".
    // RebuildMakers is called once both are in, so that it covers both.
    Tpv database;
    Tpvmodule m = Module();
    m.Pmax = pmax;
    m.Vpm = vpm;
    database.Modules.push_back(m);
    Tpvmodule other = Module(1650.0, 990.0);
    other.Model = "other";
    database.Modules.push_back(other);
    database.RebuildMakers();
    return database;
}

// The form is given the record and the addresses of database and noon, so these members stand
// before it and outlive it: members are destroyed in reverse order. For the same reason a TForm
// has to stay where it was built.
struct TForm {
    TProject p;
    Tpv database;
    int noon = 3;
    std::unique_ptr<TWizardForm> form;

    explicit TForm(Tpv db = Database(), bool feet = false) : database(std::move(db)) {
        TWizardFormHooks hooks;
        // The units are chosen before the form is made, as its unitFactor follows them. They are
        // set in both cases, because the global converter could still hold another test's choice.
        if (feet) {
            GlobalUnitConverter().SetImperial();
        } else {
            GlobalUnitConverter().SetMetric();
        }
        form = std::make_unique<TWizardForm>(p.wizard, &database, &noon, hooks);
    }
    TWizardForm& operator*() { return *form; }
    TWizardForm* operator->() { return form.get(); }
    // The user types and leaves.
    void Enter(const std::string& name, const std::string& text) {
        form->TypeText(name, text);
        form->Leave(name);
    }
    const std::string& Text(const std::string& name) { return form->Control(name).text; }
};

// 4 x 3 modules of 250 W make 3.00 kW. The circuit proposed at a Vpm of 30 V has 10 in series, and
// 12 modules need 2 such strings, the division being rounded up.
TEST(WizardForm, StepOneFirstAndOkOnlyWhenComplete) {
    TForm f;
    EXPECT_EQ(f->ActivePage(), TWizardForm::Step1);
    EXPECT_FALSE(f->BackEnabled());
    EXPECT_TRUE(f->NextEnabled());
    EXPECT_FALSE(f->OkEnabled());
    EXPECT_EQ(f.Text("Calc_IC_Lbl"), "0.00");
    // Side [1] with 12 modules: the circuit is proposed and OK may finish.
    f.Enter("LblEdt_Sw", "4");
    f.Enter("LblEdt_Sl", "3");
    EXPECT_EQ(f.Text("total_LblEdt"), "12");
    EXPECT_EQ(f.Text("Calc_IC_Lbl"), "3.00");
    EXPECT_EQ(f.Text("Serial_LblEdt"), "10");
    EXPECT_EQ(f.Text("Parallel_LblEdt"), "2");
    EXPECT_TRUE(f->OkEnabled());
    // Without a side nothing is counted: the capacity rule, which comes
    // before the roof rule, stops OK.
    f->Click("S_ChkBox");
    EXPECT_FALSE(f->OkEnabled());
    EXPECT_FALSE(f->Ok());
    ASSERT_FALSE(f.p.sink.Shown().empty());
    EXPECT_EQ(f.p.sink.Shown().back().text, "システム容量を入力してください");
}

TEST(WizardForm, GroundWalksSixPagesAndGabledFive) {
    TForm f;
    // Presses Next until it is disabled and gathers the pages met, starting from the current one;
    // hence the Activate(0) before the second walk.
    auto walk = [&] {
        std::vector<TWizardForm::TPage> pages{f->ActivePage()};
        while (f->NextEnabled()) {
            f->Next();
            pages.push_back(f->ActivePage());
        }
        return pages;
    };
    using P = TWizardForm;
    EXPECT_EQ(walk(),
              (std::vector<TWizardForm::TPage>{P::Step1, P::Step2, P::Step3, P::Step4a, P::Step5}));
    EXPECT_FALSE(f->IsTabVisible(P::Step4b));
    EXPECT_EQ(f->PageCaption(P::Step4a), "Step4");
    f->Click("Ground_RdBtn");
    f->Activate(0);
    EXPECT_EQ(walk(), (std::vector<TWizardForm::TPage>{P::Step1, P::Step2, P::Step3, P::Step4a,
                                                       P::Step4b, P::Step5}));
    EXPECT_EQ(f->PageCaption(P::Step4a), "Step4-A");
    f->Back();
    EXPECT_EQ(f->ActivePage(), P::Step4b);
}

TEST(WizardForm, TheEstimateSeedsSideOne) {
    TForm f;
    // 3 / 0.25 kW is exactly 12 modules; 3.1 / 0.25 = 12.4 goes up to 13, so that the target is
    // reached.
    f.Enter("Dst_kW_Edt", "3");
    f->Click("Est_maisu_Btn");
    EXPECT_EQ(f.p.wizard.moduleCount, 12);
    f.Enter("Dst_kW_Edt", "3.1");
    f->Click("Est_maisu_Btn");
    EXPECT_EQ(f.p.wizard.moduleCount, 13);
    // By area, 1650 x 990 landscape: 20 m2 take 12.
    f->Select("Products_Cmb", 1);
    EXPECT_EQ(f.p.wizard.mainModule.Model, "other");
    f->Click("Dst_Area_RB");
    // A module covers 1.65 x 0.99 = 1.6335 m2: twelve take 19.6 m2 and thirteen 21.2, so an area
    // is rounded down where a capacity is rounded up. Turning the module leaves its area, and so
    // the count, as it is.
    f.Enter("Dst_Area_Edt", "20");
    f->Click("Est_maisu_Btn");
    EXPECT_EQ(f.p.wizard.moduleCount, 12);
    f->Select("Panel_hoko_rbtn", 1);
    f->Click("Est_maisu_Btn");
    EXPECT_EQ(f.p.wizard.moduleCount, 12);
    // 500 seed side [1] with 400, 20 per row, by total.
    f->Select("s1_Modules_CSedt", 500);
    EXPECT_EQ(f.p.wizard.roofSides[0].total, 400);
    EXPECT_EQ(f.p.wizard.roofSides[0].horizontal, 20);
    EXPECT_EQ(f->Control("cal_frm_RB").index, 1);
    EXPECT_TRUE(f->Control("S_ChkBox").checked);
    EXPECT_FALSE(f->Control("N_ChkBox").checked);
    // The count has a limit of its own, far above the 400 that a side is cut to.
    f->Select("s1_Modules_CSedt", 170000);
    EXPECT_EQ(f.p.wizard.moduleCount, 160000);
    // Capacity limits: above the maximum, not a number.
    f->Click("Dst_kW_RB");
    f.Enter("Dst_kW_Edt", "600000");
    EXPECT_EQ(f.Text("Dst_kW_Edt"), "500000.00");
    // An empty text is no number, so the edit goes back to the last stored value instead of taking
    // 0.
    f.Enter("Dst_kW_Edt", "");
    EXPECT_EQ(f.Text("Dst_kW_Edt"), "500000.00");
}

TEST(WizardForm, TheCountSeedsSideOneWithTheCeilingOfItsSquareRoot) {
    // Counts whose square root is not whole, on either side of the squares
    // and of the array limit: the row takes the next whole number up.
    struct TCase {
        int count;
        int total;
        int perRow;
    };
    const TCase cases[] = {{1, 1, 1},       {2, 2, 2},       {3, 3, 2},     {5, 5, 3},
                           {8, 8, 3},       {10, 10, 4},     {17, 17, 5},   {24, 24, 5},
                           {26, 26, 6},     {99, 99, 10},    {101, 101, 11}, {399, 399, 20},
                           {401, 400, 20},  {1000, 400, 20}};
    TForm f;
    // One form serves all cases, so each selection also has to overwrite the side that the case
    // before it seeded.
    for (const TCase& c : cases) {
        f->Select("s1_Modules_CSedt", c.count);
        EXPECT_EQ(f.p.wizard.moduleCount, c.count) << c.count;
        EXPECT_EQ(f.p.wizard.roofSides[0].total, c.total) << c.count;
        EXPECT_EQ(f.p.wizard.roofSides[0].horizontal, c.perRow) << c.count;
        EXPECT_EQ(f.Text("LblEdt_Sw"), std::to_string(c.perRow)) << c.count;
        EXPECT_EQ(f.Text("LblEdt_St"), std::to_string(c.total)) << c.count;
    }
}

TEST(WizardForm, FeetShowAreasInSquareFeet) {
    {
        TForm f(Database(), true);
        EXPECT_DOUBLE_EQ(f->unitFactor, 0.3048);
        f->Click("Dst_Area_RB");
        // The record stays in square metres, and an area takes the factor twice: 100 x 0.3048 x
        // 0.3048 = 9.290304.
        f.Enter("Dst_Area_Edt", "100");
        EXPECT_NEAR(f.p.wizard.targetArea, 9.290304, 1e-12);
    }
    GlobalUnitConverter().SetMetric();
}

// The steps build on each other: all sides are checked under Hip, then Gable drops E and W but
// keeps N, and Slope drops N as well.
TEST(WizardForm, MountingKindsArrangeTheSides) {
    TForm f;
    f->Click("Hip_RdBtn");
    // A click on a box that is already checked would turn it off, so such boxes are skipped.
    for (const char* box : kWizardSideChecks) {
        if (!f->Control(box).checked) {
            f->Click(box);
        }
    }
    f->Click("Gable_RdBtn");
    EXPECT_TRUE(f->Control("N_ChkBox").checked);
    EXPECT_FALSE(f->Control("E_ChkBox").checked);
    EXPECT_FALSE(f->Control("W_ChkBox").checked);
    EXPECT_FALSE(f->Control("Pnl_E").visible);
    f->Click("Slope_RdBtn");
    EXPECT_FALSE(f->Control("N_ChkBox").checked);
    // This kind puts the house in plan mode and closes the tilt edit; the return to Hip has to
    // undo both.
    f->Click("Fusezu_RdBtn");
    EXPECT_FALSE(f->Control("edt_keisha_deg").enabled);
    EXPECT_TRUE(f->Control("Fusezu_Pnl").visible);
    EXPECT_TRUE(f->editHouses[0]->IsPlanMode);
    f->Click("Hip_RdBtn");
    EXPECT_TRUE(f->Control("edt_keisha_deg").enabled);
    EXPECT_FALSE(f->editHouses[0]->IsPlanMode);
    f->Click("Wall_RdBtn");
    EXPECT_FALSE(f->Control("StandH_LblEdt").enabled);
    EXPECT_EQ(f->Control("line3_2_Lbl").text, "Height from Array base");
}

// A tilt is cut, not rounded, to hundredths of a degree and held between 0.02 and 89.97.
TEST(WizardForm, SlopesAreClampedAndFlooredToHundredths) {
    TForm f;
    const std::pair<const char*, const char*> cases[] = {
        {"30.456", "30.45"}, {"0", "0.02"}, {"95", "89.97"}};
    for (const auto& [typed, shown] : cases) {
        f.Enter("House_Keisha_edt", typed);
        EXPECT_EQ(f.Text("House_Keisha_edt"), shown) << typed;
    }
    // A rise of 5 in 10 is atan(0.5) = 26.565 degrees, cut to 26.56. That tilt gives back a rise
    // of 4.999, shown as 5.00, so the typed figure survives the round trip.
    f.Enter("House_Keisha_sun_edt", "5");
    EXPECT_EQ(f.Text("House_Keisha_edt"), "26.56");
    EXPECT_EQ(f.Text("House_Keisha_sun_edt"), "5.00");
    // Leaving an untouched edit changes nothing.
    const double before = f->editHouses[0]->RoofTilt;
    f->Leave("House_Keisha_edt");
    // Compared exactly: the text has two decimals, so storing it again could shift a tilt that
    // holds more.
    EXPECT_EQ(f->editHouses[0]->RoofTilt, before);
    // Eave height clamped to 100 m.
    f.Enter("House_WHight_edt", "150");
    EXPECT_DOUBLE_EQ(f->editHouses[0]->EaveHeight, 100.0);
}

TEST(WizardForm, ArraySizeAndStandFields) {
    TForm f;
    f->Select("Products_Cmb", 1); // 1650 x 990
    // Ten modules of 0.99 m with a 20 mm gap each make 10 x 1.01 = 10.1 m up the slope, so ten
    // gaps count and not nine. At 30 degrees the plan depth is 10.1 x cos 30 = 8.747.
    f.Enter("Edt_pitch_UD", "20");
    f->Click("Ground_RdBtn");
    f.Enter("ModulesW_LblEdt", "1");
    f.Enter("ModulesL_LblEdt", "10");
    EXPECT_EQ(f.Text("PVLong_LblEdt"), "10.100");
    EXPECT_EQ(f.Text("PV_h_depth_edt"), "8.747");
    // 30 x 20 modules: 13 along, 390, with the message.
    f.Enter("ModulesW_LblEdt", "30");
    // 30 x 20 = 600 passes the limit of 400, and the edit left last gives way: 400 / 30 is cut to
    // 13, which makes 390.
    f.Enter("ModulesL_LblEdt", "20");
    EXPECT_EQ(f.Text("ModulesL_LblEdt"), "13");
    EXPECT_EQ(f.Text("ModulesT_LblEdt"), "390");
    EXPECT_EQ(f.p.sink.Shown().back().text, "1つのアレイにつきモジュール枚数は400までです");
    f.Enter("StandW_LblEdt", "");
    EXPECT_EQ(f.p.wizard.standW, 0);
    // Spacings: 100 m accepted, 100.001 m not; width 0 refused.
    f.Enter("FIntervalA_LblEdt", "100");
    EXPECT_DOUBLE_EQ(f.p.wizard.fInterval[0], 100.0);
    // A spacing past the limit is refused and the stored one stays, unlike the eave height, which
    // is clamped.
    f.Enter("FIntervalA_LblEdt", "100.001");
    EXPECT_DOUBLE_EQ(f.p.wizard.fInterval[0], 100.0);
    f->Click("bil_size_manu_btn");
    f.Enter("bil_width_edt", "0");
    EXPECT_DOUBLE_EQ(f.p.wizard.buildingSize[0], 10.0);
}

// Rows of stands closer than a stand reaches along spacing B stand in each
// other: Next on the spacings' page and OK refuse such a spacing with the
// least one that fits, in both editions; at that spacing the wizard goes on.
// The reach is the plan depth on a flat roof and on the ground, the rise up
// the wall on a facade.
TEST(WizardForm, StandRowsCloserThanAStandReachesAreRefused) {
    // Each format takes the spacing in force and then the least that fits. JPN comes first because
    // the texts loaded for USA stay in place until the reset at the end.
    const struct {
        const char* edition;
        const char* format;
    } editions[] = {
        {"JPN", "間隔B(%s)がアレイの奥行より狭く、アレイが重なります。間隔Bは%s以上にしてください"},
        {"USA", "Spacing B (%s) is less than the rack's depth: the racks would overlap. Make "
                "spacing B at least %s."},
    };
    // Two 1 m modules up a stand tilted 30 degrees.
    const double depth = 2.0 * std::cos(30.0 * std::numbers::pi / 180.0);
    const double rise = 2.0 * std::sin(30.0 * std::numbers::pi / 180.0);
    char depthText[16];
    char riseText[16];
    // 2 x cos 30 = 1.73205 is rounded up to 1.733, since 1.732 would itself be too small. The rise
    // is 2 x sin 30 = 1.000, where the 1e-9 keeps a tiny floating-point excess from lifting it to
    // 1.001.
    std::snprintf(depthText, sizeof depthText, "%.3f", std::ceil(depth * 1000.0) / 1000.0);
    std::snprintf(riseText, sizeof riseText, "%.3f", std::ceil(rise * 1000.0 - 1e-9) / 1000.0);
    const struct {
        const char* radio;
        const char* least;
    } kinds[] = {{"Flat_RdBtn", depthText}, {"Wall_RdBtn", riseText}, {"Ground_RdBtn", depthText}};
    for (const auto& edition : editions) {
        if (std::string(edition.edition) == "USA") {
            ASSERT_TRUE(Translation::TransString().GetVesmiraIni()->Load(
                std::string(VSM_SHARED_DATA_DIR) + "/Lang/default.ini"));
        }
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(edition.edition) + " " + kind.radio);
            TForm f;
            f.Enter("Edt_pitch_UD", "0");
            f->Click(kind.radio);
            f.Enter("StandW_LblEdt", "2");
            // The rule needs neighbours along spacing B, so there are three rows of stands; the
            // 0.5 m typed below is less than the reach of each of the three kinds.
            f.Enter("StandL_LblEdt", "3");
            f.Enter("ModulesW_LblEdt", "4");
            f.Enter("ModulesL_LblEdt", "2");
            f.Enter("FIntervalB_LblEdt", "0.5");
            f->Activate(4);
            ASSERT_EQ(f->ActivePage(), TWizardForm::Step4b);
            // Messages are counted from here: Next adds one and Ok the same one again. The later
            // checks for shown + 2 prove that nothing more pops up, as step 5 reports through its
            // label.
            const std::size_t shown = f.p.sink.Shown().size();
            f->Next();
            EXPECT_EQ(f->ActivePage(), TWizardForm::Step4b);
            ASSERT_EQ(f.p.sink.Shown().size(), shown + 1);
            EXPECT_EQ(f.p.sink.Shown().back().text,
                      Localisation::FormatText(edition.format, "0.500", kind.least));
            EXPECT_FALSE(f->OkEnabled());
            EXPECT_FALSE(f->Ok());
            EXPECT_EQ(f.p.sink.Shown().back().text,
                      Localisation::FormatText(edition.format, "0.500", kind.least));
            EXPECT_EQ(f.p.doc.GetPanelCount(), 0u);
            // The least spacing shown fits.
            f.Enter("FIntervalB_LblEdt", kind.least);
            f->Next();
            EXPECT_EQ(f->ActivePage(), TWizardForm::Step5);
            EXPECT_EQ(f.p.sink.Shown().size(), shown + 2);
            EXPECT_FALSE(f->Control("Step5Fault_Lbl").visible);
            // Step 5's tilt lays the rows into each other again (flatter on
            // a roof or the ground, steeper up a wall): OK greys and the step
            // says why, in Next's words; the tilt taken back clears both.
            const bool wall = std::string(kind.radio) == "Wall_RdBtn";
            // At 10 degrees the depth is 2 x cos 10, shown as 1.970, against a spacing of 1.733.
            // Up the wall at 60 degrees the rise is 2 x sin 60, shown as 1.733, against 1.000.
            const double tilt = (wall ? 60.0 : 10.0) * std::numbers::pi / 180.0;
            const double reach = wall ? 2.0 * std::sin(tilt) : 2.0 * std::cos(tilt);
            char reachText[16];
            std::snprintf(reachText, sizeof reachText, "%.3f", std::ceil(reach * 1000.0 - 1e-9) / 1000.0);
            f.Enter("edt_keisha_deg", wall ? "60" : "10");
            EXPECT_FALSE(f->OkEnabled());
            EXPECT_TRUE(f->Control("Step5Fault_Lbl").visible);
            EXPECT_EQ(f->Control("Step5Fault_Lbl").text,
                      Localisation::FormatText(edition.format, kind.least, reachText));
            EXPECT_EQ(f.p.sink.Shown().size(), shown + 2);
            f.Enter("edt_keisha_deg", "30");
            EXPECT_FALSE(f->Control("Step5Fault_Lbl").visible);
            // One row of stands has no spacing B to keep.
            f->Back();
            // This is typed while there are still three rows; the spacing is judged on Next, when
            // one row is left.
            f.Enter("FIntervalB_LblEdt", "0.5");
            f.Enter("StandL_LblEdt", "1");
            f->Next();
            EXPECT_EQ(f->ActivePage(), TWizardForm::Step5);
            EXPECT_EQ(f.p.sink.Shown().size(), shown + 2);
        }
    }
    Translation::ResetTransString();
}

// Stands whose modules have gaps between them up the slope reach as far as
// their modules and gaps together: the refusal of spacing B names the least
// spacing with the gaps, that spacing lets the wizard go on, and the
// reference row spacing is the one for the stand's length with its gaps, as
// the stand's size on the same page shows it.
TEST(WizardForm, StandsWithGapsBetweenTheirModulesKeepTheGapsInTheirSpacings) {
    // Two 1 m modules with 50 mm gaps up a stand tilted 30 degrees.
    const double length = 2.0 * (1.0 + 0.05);
    // With the gaps the depth is 2.1 x cos 30, so 1.819, and the rise 2.1 x sin 30 = 1.050;
    // without them they would be 1.733 and 1.000.
    char depthText[16];
    char riseText[16];
    std::snprintf(depthText, sizeof depthText, "%.3f",
                  std::ceil(length * std::cos(std::numbers::pi / 6.0) * 1000.0) / 1000.0);
    std::snprintf(riseText, sizeof riseText, "%.3f",
                  std::ceil(length * std::sin(std::numbers::pi / 6.0) * 1000.0 - 1e-9) / 1000.0);
    const struct {
        const char* radio;
        const char* least;
    } kinds[] = {{"Flat_RdBtn", depthText}, {"Wall_RdBtn", riseText}, {"Ground_RdBtn", depthText}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.radio);
        TForm f;
        f.Enter("Edt_pitch_UD", "50");
        f->Click(kind.radio);
        f.Enter("StandW_LblEdt", "2");
        f.Enter("StandL_LblEdt", "3");
        f.Enter("ModulesW_LblEdt", "4");
        f.Enter("ModulesL_LblEdt", "2");
        f.Enter("FIntervalB_LblEdt", "0.5");
        f->Activate(4);
        ASSERT_EQ(f->ActivePage(), TWizardForm::Step4b);
        EXPECT_EQ(f.Text("PVLong_LblEdt"), "2.100");
        EXPECT_EQ(f.Text("B_kankaku"),
                  Tsun::FormatRowSpacing(f.p.wizard.setubi, length, f.p.wizard.tilt, 3));
        // Shows that the gaps change the text at all; if both lengths gave the same text, the
        // check above would say nothing about them.
        EXPECT_NE(f.Text("B_kankaku"),
                  Tsun::FormatRowSpacing(f.p.wizard.setubi, 2.0, f.p.wizard.tilt, 3));
        const std::size_t shown = f.p.sink.Shown().size();
        f->Next();
        EXPECT_EQ(f->ActivePage(), TWizardForm::Step4b);
        ASSERT_EQ(f.p.sink.Shown().size(), shown + 1);
        // Looking for the number alone keeps this test free of the message's wording.
        EXPECT_NE(f.p.sink.Shown().back().text.find(kind.least), std::string::npos)
            << f.p.sink.Shown().back().text;
        f.Enter("FIntervalB_LblEdt", kind.least);
        f->Next();
        EXPECT_EQ(f->ActivePage(), TWizardForm::Step5);
    }
}

TEST(WizardForm, RoofSideCountsKeepTheirLimits) {
    TForm f;
    // 21 x 20 = 420 is past 400, so the rows are cut to 400 / 21 = 19, or 399 modules. The limit
    // of 40 rows holds besides, even where the total would still fit: 8 x 41 = 328.
    f.Enter("LblEdt_Sw", "21");
    f.Enter("LblEdt_Sl", "20");
    EXPECT_EQ(f.Text("LblEdt_Sl"), "19");
    EXPECT_EQ(f.Text("LblEdt_St"), "399");
    f.Enter("LblEdt_Sw", "8");
    f.Enter("LblEdt_Sl", "41");
    EXPECT_EQ(f.p.sink.Shown().back().text, "設定できるのは40段までです");
    EXPECT_EQ(f.p.wizard.roofSides[0].vertical, 40);
    EXPECT_EQ(f.Text("LblEdt_St"), "320");
    // By total: 100 at 2 per row gives 3 per row and 34 rows.
    f->Select("cal_frm_RB", 1);
    f.Enter("LblEdt_St", "100");
    // 2 per row would need 50 rows, past the 40 allowed. The row is widened to 100 / 40 = 2.5, so
    // 3, and 100 / 3 = 33.3 then makes 34 rows.
    f.Enter("LblEdt_Sw", "2");
    EXPECT_EQ(f.Text("LblEdt_Sw"), "3");
    EXPECT_EQ(f.Text("LblEdt_Sl"), "34");
    // Three sides of 10 at 250 W: 30 modules, 7.50 kW.
    f->Click("Hip_RdBtn");
    // Index 0 counts by width and rows, so that the two edits of a side set its total, 5 x 2 = 10.
    f->Select("cal_frm_RB", 0);
    for (int s = 0; s < 3; ++s) {
        if (!f->Control(kWizardSideChecks[static_cast<std::size_t>(s)]).checked) {
            f->Click(kWizardSideChecks[static_cast<std::size_t>(s)]);
        }
        f.Enter(kWizardSideEdits[static_cast<std::size_t>(s)][0], "5");
        f.Enter(kWizardSideEdits[static_cast<std::size_t>(s)][1], "2");
    }
    EXPECT_EQ(f.Text("total_LblEdt"), "30");
    EXPECT_EQ(f.Text("Calc_IC_Lbl"), "7.50");
    // Unchecking a side drops it from the total, not from the record.
    f->Click("N_ChkBox");
    EXPECT_EQ(f.Text("total_LblEdt"), "20");
    EXPECT_FALSE(f->Control("LblEdt_Nw").enabled);
    EXPECT_EQ(f.p.wizard.roofSides[1].total, 10);
}

TEST(WizardForm, TiltAzimuthAndOrigin) {
    TForm f;
    const std::pair<const char*, const char*> tilts[] = {{"0.01", "0.02"}, {"95", "89.97"}};
    for (const auto& [typed, shown] : tilts) {
        f.Enter("edt_keisha_deg", typed);
        EXPECT_EQ(f.Text("edt_keisha_deg"), shown);
    }
    // 0 is refused and the 89.97 of the last case stays, whereas 0.01 was lifted to the minimum.
    f.Enter("edt_keisha_deg", "0");
    EXPECT_EQ(f.Text("edt_keisha_deg"), "89.97");
    f.Enter("edt_keisha_sun", "5");
    EXPECT_DOUBLE_EQ(f.p.wizard.tilt, 26.56);
    EXPECT_EQ(f.Text("edt_keisha_sun"), "5.00");
    // An empty rise is not refused but counts as 0, which the minimum then lifts to 0.02.
    f.Enter("edt_keisha_sun", "");
    EXPECT_DOUBLE_EQ(f.p.wizard.tilt, 0.02);
    // Whole turns are dropped and the sign is kept: 725 - 720 = 5, but -200 does not become 160. A
    // text that is no number gives 0.
    const std::pair<const char*, const char*> azimuths[] = {
        {"725", "5.00"}, {"-360", "0.00"}, {"-200", "-200.00"}, {"abc", "0.00"}};
    for (const auto& [typed, shown] : azimuths) {
        f.Enter("Azimuth_LblEdt", typed);
        EXPECT_EQ(f.Text("Azimuth_LblEdt"), shown) << typed;
    }
    f.Enter("ORG_pointX_LblEdt", "12000");
    EXPECT_DOUBLE_EQ(f.p.wizard.originX, 0.0);
    // The limit itself is accepted, while the 12000 before it was refused and left the origin at
    // 0.
    f.Enter("ORG_pointX_LblEdt", "-10000");
    EXPECT_DOUBLE_EQ(f.p.wizard.originX, -10000.0);
    // The record holds Y with the opposite sign to the one shown, so code that moves it between
    // edit and record has to turn it round.
    f.Enter("ORG_pointY_LblEdt", "25");
    EXPECT_DOUBLE_EQ(f.p.wizard.originY, -25.0);
    EXPECT_EQ(f.Text("ORG_pointY_LblEdt"), "25.000");
}

TEST(WizardForm, CircuitLimitsAndTheProposal) {
    TForm f;
    // Inverters x strings x modules in series may not pass 320000. The inverter count is cut to
    // what fits, 320000 / (20 x 100) = 160, and is at least 1.
    f.Enter("Serial_LblEdt", "20");
    f.Enter("Parallel_LblEdt", "100");
    f.Enter("Inv_su_LblEdt", "200");
    EXPECT_EQ(f.Text("Inv_su_LblEdt"), "160");
    f.Enter("Inv_su_LblEdt", "0");
    EXPECT_EQ(f.Text("Inv_su_LblEdt"), "1");
    f.Enter("Inv_su_LblEdt", "2");
    f.Enter("Parallel_LblEdt", "400");
    // 2 x 400 x 401 = 320800 is past the limit, and here the edit is set to 0 instead of being cut
    // to fit.
    f.Enter("Serial_LblEdt", "401");
    EXPECT_EQ(f.Text("Serial_LblEdt"), "0");
    // 1 to 2 inverters with 3 strings of 10: two lists of three 10s.
    f->SetCircuit(1, 3, 10);
    f.p.wizard.stringLengths[0][0] = 7;
    f->SetCircuit(1, 3, 10);
    EXPECT_EQ(f.p.wizard.stringLengths[0][0], 7);
    f->SetCircuit(2, 3, 10);
    EXPECT_EQ(f.p.wizard.stringLengths,
              (std::vector<std::vector<int>>{{10, 10, 10}, {10, 10, 10}}));

    // The proposal of a project without a circuit: Vpm 30 V, 95 modules.
    for (const auto& [vpm, parallel, series] :
         {std::tuple{30.0, 10, 10}, std::tuple{35.2, 11, 9}, std::tuple{0.0, 19, 5}}) {
        // The strings are 95 / series, rounded up: 95 / 10 gives 10, 95 / 9 gives 11, 95 / 5 gives
        // 19. A Vpm of 0 still leads to a circuit, with 5 in series.
        TForm g(Database(250.0, vpm));
        ASSERT_TRUE(g->noWiring);
        g.Enter("LblEdt_Sw", "5");
        g.Enter("LblEdt_Sl", "19");
        EXPECT_EQ(g.Text("wiring_total_LblEdt"), "95");
        EXPECT_EQ(g.p.wizard.parallelCount, parallel) << vpm;
        EXPECT_EQ(g.p.wizard.seriesCount, series) << vpm;
        EXPECT_EQ(g.p.wizard.inverterCount, 1);
        // A count typed on step 5 is kept through a recount.
        g.Enter("Serial_LblEdt", "8");
        g.Enter("LblEdt_Sl", "10");
        EXPECT_EQ(g.p.wizard.seriesCount, 8);
    }
}

TEST(WizardForm, CircuitCountsAtThePositionLimitAndPastIt) {
    TForm f;
    // 2 x 400 x 400 is just allowed; one more string makes 320800, and the edit left last falls to
    // 0 while the others keep their counts.
    f.Enter("Inv_su_LblEdt", "2");
    f.Enter("Parallel_LblEdt", "400");
    f.Enter("Serial_LblEdt", "400"); // exactly 320000
    EXPECT_EQ(f.Text("Serial_LblEdt"), "400");
    EXPECT_EQ(f.p.wizard.seriesCount, 400);
    EXPECT_EQ(f.p.wizard.stringLengths.size(), 2u);
    f.Enter("Parallel_LblEdt", "401"); // one string past
    EXPECT_EQ(f.Text("Parallel_LblEdt"), "0");
    EXPECT_EQ(f.p.wizard.parallelCount, 0);
    // Counts whose product passes 64 bits are past the limit, not wrapped
    // below it into a circuit of billions of strings.
    f.Enter("Inv_su_LblEdt", "3");
    f.Enter("Serial_LblEdt", "2000000000"); // no strings yet: 0 positions
    EXPECT_EQ(f.p.wizard.seriesCount, 2000000000);
    // 3 x 2000000000 x 2000000000 = 1.2e19 is more than a signed 64-bit integer holds, about
    // 9.2e18, so the limit has to be tested in a way that such a product cannot slip through.
    f.Enter("Parallel_LblEdt", "2000000000");
    EXPECT_EQ(f.Text("Parallel_LblEdt"), "0");
    EXPECT_EQ(f.p.wizard.parallelCount, 0);
    EXPECT_EQ(f.p.wizard.inverterCount, 3);
    for (const std::vector<int>& strings : f.p.wizard.stringLengths) {
        EXPECT_TRUE(strings.empty());
    }
}

TEST(WizardForm, LiveChecksPaintAndNeverStore) {
    TForm f;
    struct TCase {
        const char* edit;
        const char* text;
        bool yellow;
    };
    // The colour does not follow the rules for leaving an edit: 360 is yellow though leaving would
    // wrap it, and a building width of 0 is not, though leaving refuses it. An empty tilt is
    // yellow, an empty azimuth is not.
    const TCase cases[] = {
        {"Azimuth_LblEdt", "", false},
        {"Azimuth_LblEdt", "360", true},
        {"Azimuth_LblEdt", "359.99", false},
        {"edt_keisha_deg", "", true},
        {"edt_keisha_deg", "89.97", false},
        {"edt_keisha_deg", "89.98", true},
        {"edt_keisha_deg", "0.01", true},
        {"edt_keisha_sun", "", false},
        {"LblEdt_Sw", "0", true},
        {"LblEdt_Sw", "400", false},
        {"LblEdt_Sw", "401", true},
        {"LblEdt_Sl", "40", false},
        {"LblEdt_Sl", "41", true},
        {"Serial_LblEdt", "320000", false},
        {"Dst_Area_Edt", "600000", true},
        {"bil_width_edt", "0", false},
        {"Edt_pitch_LR", "5000", false},
        {"Edt_pitch_LR", "12000", true},
        {"LblEdt_St", "abc", true},
    };
    const double tilt = f.p.wizard.tilt;
    for (const TCase& c : cases) {
        f->TypeText(c.edit, c.text);
        EXPECT_EQ(f->Control(c.edit).yellow, c.yellow) << c.edit << " " << c.text;
        EXPECT_EQ(f.Text(c.edit), c.text);
    }
    // Several tilts were typed above, so an unchanged value shows that none of them was stored.
    EXPECT_EQ(f.p.wizard.tilt, tilt);
    // Key filters.
    EXPECT_FALSE(f->FilterKey("LblEdt_Sw", 'a'));
    // A minus is let through for the azimuth and the origin, which may be negative, and held back
    // for tilts and spacings.
    EXPECT_FALSE(f->FilterKey("edt_keisha_deg", '-'));
    EXPECT_TRUE(f->FilterKey("Azimuth_LblEdt", '-'));
    EXPECT_TRUE(f->FilterKey("ORG_pointX_LblEdt", '-'));
    EXPECT_FALSE(f->FilterKey("FIntervalA_LblEdt", '-'));
}

TEST(WizardForm, ABadTextCollectsNothing) {
    TForm f;
    f.Enter("LblEdt_Sw", "4");
    f.Enter("LblEdt_Sl", "3");
    // The capacity of 7 is a good value, but the azimuth is not a number. The texts are stored all
    // together or not at all, so the capacity has to stay at 3.0.
    f->TypeText("Azimuth_LblEdt", "x");
    f->TypeText("Dst_kW_Edt", "7");
    EXPECT_FALSE(f->CollectInputs());
    EXPECT_EQ(f.p.sink.Shown().back().text,
              Translation::TransString().GetVesmiraIni()->CAD_Wiz_Msg.InvalidValue);
    EXPECT_DOUBLE_EQ(f.p.wizard.targetCapacity, 3.0);
    // A house tilt of 0 is raised when collected.
    f->TypeText("Azimuth_LblEdt", "10");
    // Written straight into the record, since the tilt edit would not store a 0; CollectInputs has
    // to lift it.
    f.p.wizard.tilt = 0.0;
    EXPECT_TRUE(f->CollectInputs());
    EXPECT_DOUBLE_EQ(f.p.wizard.tilt, TCalcCADWizard::kMinTiltDegrees);
    EXPECT_DOUBLE_EQ(f.p.wizard.targetCapacity, 7.0);
    EXPECT_DOUBLE_EQ(f.p.wizard.azimuth, 10.0);
}

TEST(WizardForm, OkBuildsTheGabledHouseAndCancelLeavesTheProject) {
    TProject p;
    Tpv database = Database();
    Tpanel mine = Array("mine", 2, 2);
    p.doc.AddObject(&mine);
    Tpanel earlier = Array("earlier", 3, 3, 0);
    p.doc.AddObject(&earlier);
    int runs = 0;
    // The first run cancels with 2, the second builds and gives 1. Each run makes a new form on
    // the record that RunCadWizard passes in.
    p.doc.Dialogs.WizardDialog = [&](TWizardDialogArgs& args) {
        int noon = 3;
        TWizardForm form(*args.Wizard, &database, &noon, {});
        // The earlier wizard array is taken out while the form is open.
        EXPECT_EQ(args.Document.GetPanelCount(), 1u);
        if (runs++ == 0) {
            return 2;
        }
        form.Click("N_ChkBox");
        for (int s = 0; s < 2; ++s) {
            form.TypeText(kWizardSideEdits[static_cast<std::size_t>(s)][0], "5");
            form.Leave(kWizardSideEdits[static_cast<std::size_t>(s)][0]);
            form.TypeText(kWizardSideEdits[static_cast<std::size_t>(s)][1], "3");
            form.Leave(kWizardSideEdits[static_cast<std::size_t>(s)][1]);
        }
        return form.Ok() ? 1 : 2;
    };
    EXPECT_EQ(p.doc.RunCadWizard(nullptr, &database, 0, &p.wizard), 2);
    // After the cancel the wizard's array is back behind the free one, as before the run.
    ASSERT_EQ(p.doc.GetPanelCount(), 2u);
    EXPECT_EQ(p.doc.GetPanel(1)->Name, "earlier");
    EXPECT_EQ(p.doc.RunCadWizard(nullptr, &database, 0, &p.wizard), 1);
    ASSERT_EQ(p.doc.GetPanelCount(), 3u);
    EXPECT_EQ(p.doc.GetPanel(1)->Name, "PV array-001");
    EXPECT_EQ(p.doc.GetPanel(2)->Name, "PV array-002");
    EXPECT_EQ(p.doc.CountOfKind(CAD_HOUSE), 1u);
    EXPECT_EQ(p.iv.SeriesCount, 10);
    // The free array counts too: 4 + 2 x 15 = 34 modules at 10 in series need 4 strings, where the
    // 30 new ones alone would need 3.
    EXPECT_EQ(p.iv.StringCount, 4);
}

} // namespace

} // namespace wizard_wizardform_test_file
