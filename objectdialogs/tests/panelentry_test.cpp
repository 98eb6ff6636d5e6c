/*
 * Checks the functions behind the entry of a module array: the refusal of bad entries, the
 * conversion between edit texts and values, the size labels, and the small choices for tracking,
 * colours and wiring. Most tests start from ArrayOf, which names a module, and OneModuleDatabase,
 * which holds that module's sizes. The sizes reach the panel through SetModule or CheckPanelEntry,
 * so one of them has to run before a width or depth is used. The parsers return false for a
 * refused text and leave the caller's value alone.
 */
#include "objectdialogs/panelentry.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/pvmodule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>

namespace objectdialogs_panelentry_test_file {

namespace {

using namespace ObjectDialogs;

// The sides are given in millimetres, while the panel keeps metres: 1600 here becomes a
// ModuleWidth of 1.6.
Tpv OneModuleDatabase() {
    Tpv database;
    Tpvmodule module;
    module.Valid = true;
    module.Maker = "Alpha";
    module.Model = "A-200";
    module.LongSide = 1600.0;
    module.ShortSide = 800.0;
    database.AddModule(module);
    return database;
}

// Only maker and model are filled in for the module. They are the key to the database entry, so
// they must match the names used there.
Tpanel ArrayOf(int perRow, int rows) {
    Tpanel p;
    p.Module.Maker = "Alpha";
    p.Module.Model = "A-200";
    p.ModuleNumberHorizontal = perRow;
    p.ModuleNumberVertical = rows;
    p.Tilt = 30.0;
    return p;
}

TEST(PanelEntryCheck, RefusalsInTheirOrder) {
    const Tpv database = OneModuleDatabase();
    struct TCase {
        const char* name;
        std::function<void(Tpanel&)> change;
        bool chosen;
        TPanelEntryFault fault;
    };
    // The base array of 20 x 20 = 400 modules is exactly at the limit, and 20 x 21 = 420 is over
    // it. A missing choice of model is reported before the count. Zero rows and an unknown model
    // both end as ModuleSize, because neither leaves an array with a size.
    const TCase cases[] = {
        {"20 x 20", [](Tpanel&) {}, true, TPanelEntryFault::None},
        {"20 x 21", [](Tpanel& p) { p.ModuleNumberVertical = 21; }, true,
         TPanelEntryFault::ModuleCount},
        {"negative tilt", [](Tpanel& p) { p.Tilt = -5.0; }, true, TPanelEntryFault::Tilt},
        {"negative tilt of an arch",
         [](Tpanel& p) {
             p.Tilt = -5.0;
             // The same tilt of -5 that is refused above passes once the array is an arch.
             p.ArchChecked = true;
         },
         true, TPanelEntryFault::None},
        {"no model, before the count", [](Tpanel& p) { p.ModuleNumberVertical = 21; }, false,
         TPanelEntryFault::Module},
        {"no module", [](Tpanel& p) { p.ModuleNumberVertical = 0; }, true,
         TPanelEntryFault::ModuleSize},
        {"unknown module has no size", [](Tpanel& p) { p.Module.Model = "gone"; }, true,
         TPanelEntryFault::ModuleSize},
        {"arch beyond 180",
         [](Tpanel& p) {
             p.ArchChecked = true;
             p.ArchTiltEnd = 181.0;
         },
         true, TPanelEntryFault::Arch},
        {"arch end on its start",
         [](Tpanel& p) {
             p.ArchChecked = true;
             // Equal start and end angles would leave the arch without any extent.
             p.ArchTiltStart = 10.0;
             p.ArchTiltEnd = 10.0;
         },
         true, TPanelEntryFault::Arch},
    };
    for (const TCase& c : cases) {
        // A new array for each case keeps one case's change out of the next.
        Tpanel p = ArrayOf(20, 20);
        c.change(p);
        EXPECT_EQ(CheckPanelEntry(p, &database, c.chosen), c.fault) << c.name;
    }
}

TEST(PanelEntryCheck, TheCheckTakesTheModuleSizesAndNamesTheLimit) {
    const Tpv database = OneModuleDatabase();
    Tpanel p = ArrayOf(2, 3);
    EXPECT_EQ(CheckPanelEntry(p, &database, true), TPanelEntryFault::None);
    // The check writes to the panel it is given: these sizes come from the database during the
    // call above.
    EXPECT_DOUBLE_EQ(p.ModuleWidth, 1.6);
    EXPECT_DOUBLE_EQ(p.ModuleHeight, 0.8);
    const auto& texts = Translation::TransString().GetVesmiraIni()->Panel;
    EXPECT_EQ(PanelEntryFaultText(TPanelEntryFault::ModuleCount),
              Localisation::FormatText(texts.Msg1, 400));
    // Looks for the number itself, because the comparison above would also hold if the text had no
    // place for it.
    EXPECT_NE(PanelEntryFaultText(TPanelEntryFault::ModuleCount).find("400"), std::string::npos);
    EXPECT_EQ(PanelEntryFaultText(TPanelEntryFault::Tilt), texts.Msg0);
    EXPECT_EQ(PanelEntryFaultText(TPanelEntryFault::None), "");
}

TEST(PanelEntryCheck, TrackingArraysNeedTheirHeight) {
    const Tpv database = OneModuleDatabase();
    Tpanel p = ArrayOf(4, 2);
    p.SetModule(database);
    EXPECT_TRUE(HasTrackingHeight(p));
    p.TrackingType = PANEL_TUIBI_BOTH;
    // A tracking array at height 0 is refused until UpdateTrackingHeight has raised it; the
    // untracked one above was accepted.
    p.Z = 0.0;
    EXPECT_FALSE(HasTrackingHeight(p));
    p.UpdateTrackingHeight();
    EXPECT_TRUE(HasTrackingHeight(p));
}

TEST(PanelEntrySunPitch, TextsAndValues) {
    double pitch = 0.0;
    ASSERT_TRUE(ParseSunPitch("5", pitch));
    Tpanel p;
    p.SetTiltPitch(pitch);
    // Half of one is atan(0.5) = 26.565 degrees, cut to 26.56. The 0.0001 keeps a value that lies
    // a rounding error below a full hundredth from losing a whole one.
    EXPECT_DOUBLE_EQ(
        p.Tilt, std::floor(std::atan(0.5) * 180.0 / std::numbers::pi * 100.0 + 0.0001) / 100.0);
    // The cut tilt gives back 4.9989, which two decimals still show as the 5.00 that was typed.
    EXPECT_EQ(FormatSunPitch(p.GetTiltPitch()), "5.00");
    // The dashes stand for a vertical array, whose pitch has no finite value, and they must
    // survive the way there and back.
    ASSERT_TRUE(ParseSunPitch("---", pitch));
    p.SetTiltPitch(pitch);
    EXPECT_EQ(p.Tilt, 90.0);
    EXPECT_EQ(FormatSunPitch(p.GetTiltPitch()), "---");
    for (const char* refused : {"", "x", "5x", " "}) {
        // The 7.0 is a marker: it shows that a refused text leaves the output value untouched.
        pitch = 7.0;
        EXPECT_FALSE(ParseSunPitch(refused, pitch)) << refused;
        EXPECT_EQ(pitch, 7.0) << refused;
    }
    // A small negative value that rounds to zero must not be shown with a minus sign.
    EXPECT_EQ(FormatSunPitch(-0.001), "0.00");
    EXPECT_EQ(FormatSunPitch(-2.5), "-2.50");
}

// Against the closed form: the tilt of a shown pitch p is atan(p / 10) in
// degrees, folded into [0, 180) and cut to hundredths.
TEST(PanelEntrySunPitch, ShownPitchesGiveTheirTiltProperty) {
    std::mt19937 random(111);
    std::uniform_real_distribution<double> pitches(-400.0, 400.0);
    for (int i = 0; i < 2000; ++i) {
        double pitch = 0.0;
        // The random pitch is turned into text first, and the expected tilt is worked out from
        // that text. Otherwise the rounding to two decimals would count as an error.
        const std::string shown = FormatSunPitch(pitches(random));
        ASSERT_TRUE(ParseSunPitch(shown, pitch)) << shown;
        Tpanel p;
        p.SetTiltPitch(pitch);
        double expected = std::atan(std::stod(shown) / 10.0) * 180.0 / std::numbers::pi;
        // The arc tangent lies between -90 and 90 degrees. A pitch of -10 gives -45, which is
        // folded to 135.
        if (expected < 0.0) {
            expected += 180.0;
        }
        expected = std::floor(expected * 100.0 + 0.0001) / 100.0;
        EXPECT_NEAR(p.Tilt, expected, 1e-9) << shown;
        EXPECT_GE(p.Tilt, 0.0);
        EXPECT_LE(p.Tilt, 180.0);
    }
}

TEST(PanelEntryRhombus, OffsetsInHalfModules) {
    Tpanel p;
    p.ArrayShape = PANEL_HISI;
    p.ModuleNumberHorizontal = 10;
    EXPECT_TRUE(ApplyRhombusOffset(p, "9.5"));
    // The offset is stored in half modules, so 9.5 becomes 19.
    EXPECT_EQ(p.RhombusDifference, 19);
    EXPECT_EQ(FormatRhombusOffset(p.RhombusDifference), "9.5");
    // With 10 modules in a row the offset must stay below 10 and must not be negative.
    for (const char* refused : {"10", "-0.5", "x", ""}) {
        EXPECT_FALSE(ApplyRhombusOffset(p, refused)) << refused;
        EXPECT_EQ(p.RhombusDifference, 19) << refused;
    }
    EXPECT_TRUE(ApplyRhombusOffset(p, "2.7"));
    // 2.7 modules are 5.4 halves, stored as 5, so the array gets an offset of 2.5.
    EXPECT_EQ(p.RhombusDifference, 5);
    EXPECT_EQ(FormatRhombusOffset(4), "2");
    // In a row without modules no offset is smaller than the row, so even 0 is refused.
    p.ModuleNumberHorizontal = 0;
    EXPECT_FALSE(ApplyRhombusOffset(p, "0"));
}

TEST(PanelEntrySize, LabelsByShapeAndOrientation) {
    const Tpv database = OneModuleDatabase();
    Tpanel p = ArrayOf(4, 2);
    p.SetModule(database);
    p.PitchHorizontal = 0.02;
    p.PitchVertical = 0.01;
    TPanelSizeLabels size = PanelSizeLabels(p, "4", "2", false);
    // The pitch is added to every module, the last one included: 4 x (1.6 + 0.02).
    EXPECT_DOUBLE_EQ(size.Width, 4 * 1.62);
    EXPECT_DOUBLE_EQ(size.Depth, 2 * 0.81);
    // One unreadable count is enough to make the width 0, although the other text is valid.
    EXPECT_EQ(PanelSizeLabels(p, "4", "x", false).Width, 0.0);
    p.ModuleOrientation = TATE;
    // SetModule has to run again after the orientation changes; it puts the short side across, so
    // the width is now based on 0.8.
    p.SetModule(database);
    size = PanelSizeLabels(p, "4", "2", false);
    EXPECT_DOUBLE_EQ(size.Width, 4 * 0.82);
    EXPECT_DOUBLE_EQ(size.Depth, 2 * 1.61);
    p.ArrayShape = PANEL_HISI;
    p.RhombusDifference = 3;
    size = PanelSizeLabels(p, "", "", false);
    // Both texts are empty, so the counts come from the panel. The second row is shifted by 3 half
    // modules, which makes the width (1.5 + 4) x 0.82 = 4.51.
    EXPECT_DOUBLE_EQ(size.Width, (1.5 * 1 + 4) * 0.82);
    p.ArrayShape = PANEL_NINI;
    p.FreeRowCount = 3;
    p.FreeRowModules[0] = 2;
    p.FreeRowModules[1] = 5;
    p.FreeRowModules[2] = 1;
    size = PanelSizeLabels(p, "", "", true);
    // The widest of the rows 2, 5 and 1 sets the width, and the number of rows sets the depth.
    EXPECT_DOUBLE_EQ(size.Width, 5 * 0.82);
    EXPECT_DOUBLE_EQ(size.Depth, 3 * 1.61);
}

TEST(PanelEntryWiring, CountsOfTheWiredArraysAndTheirRemoval) {
    Tpanel a = ArrayOf(2, 2);
    Tpanel b = ArrayOf(3, 1);
    Tpanel c = ArrayOf(1, 1);
    // One wired cell makes an array count as wired. b gets none and stays out of the list below,
    // while a counts with all 4 modules.
    for (Tpanel* p : {&a, &c}) {
        p->Cell(0).CircuitIndex = 0;
        p->Cell(0).StringIndex = 0;
        p->Cell(0).StringPosition = 0;
    }
    EXPECT_EQ(WiredModuleCounts({&a, &b, &c}), (std::vector<int>{4, 1}));
    a.ReflectedLightVisible = true;
    a.GroupNo = 3;
    a.Id = 8;
    // The appended panel takes the new id and the azimuth offset from the callback, and it loses
    // its wiring, group and reflected light.
    PrepareAppendedPanel(a, 12, [] { return 15.0; });
    EXPECT_FALSE(a.HasWiredModules());
    EXPECT_FALSE(a.ReflectedLightVisible);
    EXPECT_EQ(a.GroupNo, -1);
    EXPECT_EQ(a.Id, 12);
    EXPECT_EQ(a.GetAzimuthOffset(), 15.0);
    for (const Tmodule& cell : a.Cells()) {
        EXPECT_EQ(cell.CircuitIndex, -1);
        EXPECT_EQ(cell.WiringAux, 0);
        EXPECT_FALSE(cell.Excluded);
    }
}

TEST(PanelEntryCounts, WholeNumbers) {
    int n = 0;
    EXPECT_TRUE(ParseWholeNumber("20", n));
    EXPECT_EQ(n, 20);
    // A trailing space is accepted, while a fraction or a number too large for an int is refused.
    EXPECT_TRUE(ParseWholeNumber("20 ", n));
    for (const char* refused : {"", "x", "2.5", "1e99"}) {
        n = 3;
        EXPECT_FALSE(ParseWholeNumber(refused, n)) << refused;
        EXPECT_EQ(n, 3);
    }
}

TEST(PanelEntryOptions, TrackingItemsStandForTheirTypes) {
    const TTrackingType types[] = {PANEL_TUIBI_NASI, PANEL_TUIBI_HOI, PANEL_TUIBI_KSYA,
                                   PANEL_TUIBI_BOTH};
    for (int item = 0; item < 4; ++item) {
        EXPECT_EQ(TrackingTypeOfItem(item), types[item]) << item;
        EXPECT_EQ(TrackingItemOf(types[item]), item) << item;
    }
    // The position in the list is not the stored value, so an item must go through these two
    // functions and never through a cast.
    EXPECT_EQ(TrackingTypeOfItem(2), 3); // "垂直追尾（傾斜角のみ）" stores 3
    // A value that is none of the types gives -1, no item.
    EXPECT_EQ(TrackingItemOf(static_cast<TTrackingType>(9)), -1);
    EXPECT_EQ(FormatTransmittance(1.0), "1.00");
    EXPECT_EQ(FormatTransmittance(2.5), "2.50");
}

TEST(PanelEntryOptions, ContrastColours) {
    // A channel counts as being at an end when it is 68 or less, or 188 or more; one such channel
    // is enough to invert the whole colour. Otherwise the result is black if a channel reaches
    // 128, else white. Inverting a middle grey would not do: 0x808080 would become 0x7F7F7F, which
    // is hardly different.
    const struct {
        TColor background;
        TColor contrast;
    } cases[] = {
        {0xFFFFFF, 0x000000}, // white: inverted
        {0x000000, 0xFFFFFF}, // black: inverted
        {0x808080, 0x000000}, // no channel at an end, one at 128 or above
        {0x707070, 0xFFFFFF}, // no channel at an end, all below 128
        {0x45BB80, 0x000000}, // 69 and 187 are not at an end
        {0x44BB80, 0xBB447F}, // 68 is: inverted
        {0x45BC80, 0xBA437F}, // so is 188
        {0x7F7F45, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContrastColor(c.background), c.contrast) << std::hex << c.background;
    }
    EXPECT_EQ(ContrastColor(0x444444), 0xBBBBBB); // 68: inverted
}

TEST(PanelEntryOptions, LegacyTrackingPoints) {
    const Tpv database = OneModuleDatabase();
    Tpanel p = ArrayOf(4, 2);
    p.SetModule(database);
    const int l = 10;
    const int r = 110;
    // Pixels per metre: the 100 pixels between l and r cover a row of 4 x 1.6 = 6.4 m.
    const double scale = 100.0 / (4 * 1.6);
    EXPECT_EQ(LegacyTrackingPointX(p, 2, l, r, scale), l);
    // Point 1 is the middle, (10 + 110) / 2 = 60, and point 2 is the left end.
    EXPECT_EQ(LegacyTrackingPointX(p, 1, l, r, scale), 60);
    p.ArrayShape = PANEL_HISI;
    p.RhombusDirection = rdRight;
    EXPECT_EQ(LegacyTrackingPointX(p, 3, l, r, scale), 60);
    EXPECT_EQ(LegacyTrackingPointX(p, 2, l, r, scale), l);
    p.RhombusDirection = rdLeft;
    EXPECT_EQ(LegacyTrackingPointX(p, 2, l, r, scale), 10);
    p.ArrayShape = PANEL_NINI;
    p.FreeRowCount = 2;
    p.FreeRowModules[0] = 4;
    p.FreeRowModules[1] = 2;
    p.FreeArrayJustification = PANEL_LEFT;
    // That row is 2 x 1.6 m x 15.625 = 50 pixels wide, so its middle lies 25 from the left end at
    // 10.
    EXPECT_EQ(LegacyTrackingPointX(p, 1, l, r, scale), 35); // half the lowest row of 2
    p.FreeArrayJustification = PANEL_RIGHT;
    // The same 25 pixels are now counted back from the right end at 110, and point 2 moves to that
    // end too.
    EXPECT_EQ(LegacyTrackingPointX(p, 1, l, r, scale), 85);
    EXPECT_EQ(LegacyTrackingPointX(p, 2, l, r, scale), r);
}

} // namespace

} // namespace objectdialogs_panelentry_test_file
