/*
 * Checks the conversion between a plan array, TF_Panel, and a model array, Tpanel, in both
 * directions. Each test gives the converter a host building before converting, since position and
 * direction are worked out relative to it. The link of a plan cell connects the two sides: it
 * names the module's index in the previous Tpanel, ToPanel uses it to carry wiring over, and then
 * rewrites it to the new index.
 */
#include "model/panelconverter.h"

#include "model/build.h"
#include "model/cadtype.h"
#include "model/pvmodule.h"

#include <gtest/gtest.h>

#include <cmath>

#include <tuple>
#include <utility>
#include <vector>

namespace model_panelconverter_test_file {

namespace {

using Cad::Fusezu::TPanelConverter;

// A rack block of the given cells (column, row, tag) on a flat face whose
// turned offset is (2, 3).
TF_Panel Rack(const std::vector<std::tuple<int32_t, int32_t, int32_t>>& cells) {
    TF_Panel array(0);
    array.type = 1;
    array.mdl_xw = 1.6;
    array.mdl_yw = 0.8;
    // With the origin equal to the face offset the array has no displacement on the face; tests
    // that need one move the origin afterwards.
    array.face_offset = TPoint2(2.0, 3.0);
    array.origin = TPoint2(2.0, 3.0);
    // The block is declared as a single row as long as the cell list, so callers pass cells that
    // lie side by side.
    array.keijo_LR = static_cast<int32_t>(cells.size());
    array.keijo_UD = 1;
    array.maisu = static_cast<int32_t>(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto& [col, row, tag] = cells[i];
        array.cells[i].col = col;
        array.cells[i].row = row;
        // The tag is either an index into the earlier Tpanel or kNotConverted for a module that
        // has no counterpart there.
        array.cells[i].link = tag;
    }
    return array;
}

// The id and group number are arbitrary but distinct, so that a mix-up of the two shows when they
// are compared with the result.
Tbuild Host(double direction) {
    Tbuild host;
    host.SetDefaultShape();
    host.Id = 12;
    host.GroupNo = 3;
    host.Direction = direction;
    return host;
}

TEST(PanelConverter, APrependedModuleKeepsEveryExistingModulesWiring) {
    const Tbuild host = Host(0.0);
    TPanelConverter converter(nullptr);
    converter.SetHost(&host);
    Tpanel before;
    for (int i = 0; i < 2; ++i) {
        before.Cell(i).CircuitIndex = 1;
        before.Cell(i).StringIndex = 4 + i;
        before.Cell(i).StringPosition = 7 + i;
        before.Cell(i).WiringAux = 2;
    }
    // The new module stands left of the two converted ones.
    TF_Panel array = Rack({{0, 0, TPlanModule::kNotConverted}, {1, 0, 0}, {2, 0, 1}});
    // ToPanel also changes its first argument: the links in the plan array are renumbered to match
    // the result, ready for the next conversion.
    const Tpanel result = converter.ToPanel(array, before);
    EXPECT_FALSE(result.Cell(0).IsWired());
    EXPECT_EQ(result.Cell(0).CircuitIndex, -1);
    // A module without a counterpart gets 0 here, which differs from the 1 that a default Tmodule
    // holds.
    EXPECT_EQ(result.Cell(0).WiringAux, 0);
    for (int i = 1; i < 3; ++i) {
        // Wiring follows the link and not the cell index: result cell 1 has link 0 and so takes
        // string 4 and position 7 from the old cell 0.
        EXPECT_EQ(result.Cell(i).StringIndex, 4 + i - 1) << i;
        EXPECT_EQ(result.Cell(i).StringPosition, 7 + i - 1) << i;
        EXPECT_EQ(result.Cell(i).Column, i) << i;
    }
    EXPECT_EQ(result.CountWiredModules(), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(array.cells[static_cast<std::size_t>(i)].link, i);
    }
    EXPECT_EQ(result.HostKind, CAD_BUILDING);
    EXPECT_EQ(result.HostId, 12);
    EXPECT_EQ(result.GroupNo, 3);
    EXPECT_EQ(result.ArrayShape, PANEL_KUKEI);
    EXPECT_EQ(result.ModuleNumberHorizontal, 3);
}

TEST(PanelConverter, ModulesNeverConvertedHaveNoWiring) {
    const Tbuild host = Host(0.0);
    TPanelConverter converter(nullptr);
    converter.SetHost(&host);
    Tpanel before;
    for (int i = 0; i < 3; ++i) {
        before.Cell(i).StringIndex = 0;
        before.Cell(i).StringPosition = i;
    }
    TF_Panel array = Rack({{0, 0, TPlanModule::kNotConverted},
                           {1, 0, TPlanModule::kNotConverted},
                           {2, 0, TPlanModule::kNotConverted}});
    // The earlier array has wiring at the same indices 0 to 2, so a match by index instead of link
    // would give 3 here.
    EXPECT_EQ(converter.ToPanel(array, before).CountWiredModules(), 0);
}

TEST(PanelConverter, AHostTurnedBy90DegreesTurnsTheOffset) {
    Tbuild host = Host(90.0);
    TPanelConverter converter(nullptr);
    converter.SetHost(&host);
    TF_Panel array = Rack({{0, 0, TPlanModule::kNotConverted}});
    array.origin = TPoint2(3.0, 3.0); // 1 m along x from the face offset
    array.Z0 = 0.5;
    const Tpanel result = converter.ToPanel(array, Tpanel());
    const TPoint3 at = result.GetPosition();
    const TPoint3 base = host.GetPosition();
    // The displacement is (3, 3) - (2, 3) = (1, 0) on the face. A quarter turn of the host makes
    // it (0, 1) in the model.
    EXPECT_NEAR(at.x - base.x, 0.0, 1e-12);
    EXPECT_NEAR(at.y - base.y, 1.0, 1e-12);
    // The base height is measured from the top of the host, so Z0 is added to it.
    EXPECT_NEAR(at.z, host.GetTopHeight() + 0.5, 1e-12);
}

TEST(PanelConverter, ToTheModelAndBackKeepsAzimuthOriginAndBase) {
    // Several pairs add up to more than half a turn, such as 30 + 170 = 200 and 250 + 20 = 270, so
    // folding on the way must not alter the azimuth that comes back.
    const std::vector<std::pair<double, double>> cases = {
        {0.0, 10.0}, {30.0, 170.0}, {100.0, -120.0}, {-45.0, 180.0}, {250.0, 20.0}};
    for (const auto& [direction, azimuth] : cases) {
        SCOPED_TRACE(direction);
        const Tbuild host = Host(direction);
        TPanelConverter converter(nullptr);
        converter.SetHost(&host);
        TF_Panel array = Rack({{0, 0, TPlanModule::kNotConverted}, {1, 0, 0}});
        array.muki = azimuth;
        array.ksha = 25.0;
        array.origin = TPoint2(4.5, -1.25);
        array.Z0 = 0.7;
        // The template is copied before ToPanel runs, because that call rewrites the links of the
        // array.
        const TF_Panel templ = array;
        const Tpanel panel = converter.ToPanel(array, Tpanel());
        const TF_Panel back = converter.ToPlan(panel, templ);
        EXPECT_NEAR(back.muki, azimuth, 1e-9);
        // The range is open at -180 and closed at 180, so each direction has exactly one value;
        // the case with azimuth 180 sits on that border.
        EXPECT_GT(back.muki, -180.0);
        EXPECT_LE(back.muki, 180.0);
        EXPECT_NEAR(back.origin.x, 4.5, 1e-9);
        EXPECT_NEAR(back.origin.y, -1.25, 1e-9);
        EXPECT_NEAR(back.Z0, 0.7, 1e-9);
        EXPECT_DOUBLE_EQ(back.ksha, 25.0);
        EXPECT_EQ(back.maisu, 2);
        EXPECT_EQ(back.cells[1].col, 1);
    }
}

TEST(PanelConverter, HugeDirectionsFoldAtOnce) {
    // A damaged record's direction: folded into one turn without stepping
    // through it turn by turn; an infinite one gives no angle.
    const std::vector<std::pair<double, bool>> cases = {
        {1e300, true}, {-1e300, true}, {-540.0, true}, {HUGE_VAL, false}, {-HUGE_VAL, false}};
    for (const auto& [direction, finite] : cases) {
        SCOPED_TRACE(direction);
        const Tbuild host = Host(0.0);
        TPanelConverter converter(nullptr);
        converter.SetHost(&host);
        TF_Panel array = Rack({{0, 0, TPlanModule::kNotConverted}});
        Tpanel panel = converter.ToPanel(array, Tpanel());
        // The direction is overwritten after ToPanel, so the extreme value reaches only the way
        // back to the plan.
        panel.Direction = direction;
        const TF_Panel back = converter.ToPlan(panel, array);
        EXPECT_EQ(std::isfinite(back.muki), finite);
        if (finite) {
            EXPECT_GT(back.muki, -180.0);
            EXPECT_LE(back.muki, 180.0);
        }
        if (direction == -540.0) {
            // -540 plus two turns is 180. The equivalent -180 lies outside the half-open range.
            EXPECT_DOUBLE_EQ(back.muki, 180.0);
        }
    }
}

TEST(PanelConverter, ToThePlanSetsTheFirstCellToo) {
    const Tbuild host = Host(0.0);
    TPanelConverter converter(nullptr);
    converter.SetHost(&host);
    // The template's cells have positions and links that differ from the expected zeros, so any
    // value left over from it is noticed.
    TF_Panel templ = Rack({{5, 4, 9}, {6, 4, 8}, {7, 4, 7}});
    Tpanel panel;
    panel.SetModuleNumberHorizontal(1);
    panel.SetModuleNumberVertical(1);
    panel.Cell(0).Column = 0;
    panel.Cell(0).Row = 0;
    const TF_Panel back = converter.ToPlan(panel, templ);
    EXPECT_EQ(back.maisu, 1);
    EXPECT_EQ(back.cells[0].link, 0);
    EXPECT_EQ(back.cells[0].col, 0);
    EXPECT_EQ(back.cells[0].row, 0);
    // The panel has one module and the template three, so the two surplus cells must be marked
    // unused.
    EXPECT_FALSE(back.cells[1].IsUsed());
    EXPECT_FALSE(back.cells[2].IsUsed());
}

TEST(PanelConverter, TheModuleComesFromTheDatabaseWhenItHasIt) {
    const Tbuild host = Host(0.0);
    Tpv database;
    Tpvmodule known;
    known.Maker = "Acme";
    known.Model = "A-100";
    known.Pmax = 123.0;
    known.Valid = true;
    database.Modules.push_back(known);
    TPanelConverter converter(&database);
    converter.SetHost(&host);
    Tpanel before;
    before.Module.Pmax = 50.0;
    // The first model is in the database and takes its Pmax of 123 from there. The second is not,
    // so the 50 of the earlier array stays while the model name still comes from the plan.
    for (const auto& [model, pmax] : {std::pair{"A-100", 123.0}, std::pair{"Z-9", 50.0}}) {
        TF_Panel array = Rack({{0, 0, TPlanModule::kNotConverted}});
        array.maker = "Acme";
        array.kata = model;
        const Tpanel result = converter.ToPanel(array, before);
        EXPECT_EQ(result.Module.Model, model);
        EXPECT_DOUBLE_EQ(result.Module.Pmax, pmax);
    }
}

} // namespace

} // namespace model_panelconverter_test_file
