/*
 * Drives the roof plan editor with mouse events at pixel positions and with direct calls, then
 * checks what they leave behind: plan items, undo steps and their names, messages, the view and
 * the pick. The tests fall into three groups: drawing items, commands on the whole plan or house,
 * and picking and dragging. A roof has to exist before dormers, chimneys, areas or modules can go
 * on its faces, so set-up draws it first. Where undo steps matter, the count is read after the
 * set-up and compared later. Comparing written bytes before an edit and after Undo shows whether a
 * step was taken back whole.
 */
#include "roofplan/ui/fszeditor.h"

#include "core/command.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "core/tests/recordingsink.h"
#include "core/unitconverter.h"
#include "geometry/plateedit.h"
#include "localisation/transstring.h"
#include "model/house.h"
#include "roofplan/fusezu.h"
#include "roofplan/tests/recordfile.h"
#include "roofplan/ui/tests/fszfixture.h"
#include "roofplan/ui/tests/inputfixture.h"
#include "roofplan/ui/tests/planedition.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

namespace {

using FszTest::TInputFixture;

TEST(FszInput, OutlinesCloseNearTheirFirstVertex) {
    // Event, then the vertices held and whether the input still runs.
    TInputFixture f;
    f.editor.SetInputMode(TPlanCommandState::kRoof);
    struct TStep {
        TPoint2 click;
        std::size_t vertices;
        bool active;
    } steps[] = {
        {{0, 0}, 1, true},    {{0, 0}, 1, true}, // the same point again adds nothing
        {{0, 9}, 2, true},    {{12, 9}, 3, true},
        {{0.25, 0}, 4, true}, // 0.25 m from the first in x: a vertex
    };
    // The rows give totals after each click, not changes, so they depend on their order: the fifth
    // expects 4 vertices because the repeated (0, 0) left the count at 1.
    for (const TStep& s : steps) {
        f.Click(s.click);
        EXPECT_EQ(f.editor.points.size(), s.vertices) << s.click.x << "," << s.click.y;
        EXPECT_EQ(f.editor.input.Active, s.active);
    }
    // Esc or the right button takes the last vertex back.
    EXPECT_FALSE(f.editor.CancelInputStep());
    // CancelInputStep answers false although it did take a vertex: four were held, (0.25, 0) is
    // dropped, and the input runs on with three.
    EXPECT_EQ(f.editor.points.size(), 3u);
    f.Click({12, 0});
    f.Click({0.2, 0}); // within 0.2 m: the outline closes
    // At 20 pixels to the metre, 0.2 m is 4 pixels and 0.25 m is 5, so the two clicks near the
    // start are one pixel apart; one closes the outline and the other becomes a vertex. The
    // closing click adds no vertex itself.
    EXPECT_FALSE(f.editor.input.Active);
    EXPECT_EQ(f.editor.GetRoofCount(), 1);
    EXPECT_EQ(f.editor.Plan().GetYane(0)->GetYanemenCount(), 2) << "a gable house";
    EXPECT_TRUE(f.messages.Shown().empty());

    // A second roof cannot start.
    f.editor.SetInputMode(TPlanCommandState::kRoof);
    // Asking for the roof mode with a roof present leaves the input off without a message, so a
    // caller has to read input.Active to learn that drawing did not begin.
    EXPECT_FALSE(f.editor.input.Active);
    EXPECT_TRUE(f.messages.Shown().empty());

    // Three vertices and a click near the first close a four-vertex outline.
    f.editor.SetInputMode(TPlanCommandState::kNoInstallArea);
    // Outlines with a slanted edge, such as (9, 3) to (11, 1) here, are entered in these tests
    // with this option off.
    f.editor.Plan().info.choko = false;
    f.Outline({{9, 1}, {9, 3}, {11, 1}});
    EXPECT_EQ(f.editor.GetNoInstallAreaCount(), 1);
    // Three points, not four: the click that closes the outline is not stored as a vertex.
    EXPECT_EQ(f.editor.Plan().GetShogai(0)->Area.GetPointCount(), 3);
    EXPECT_TRUE(f.editor.input.Active) << "area input starts again while more may come";
    EXPECT_TRUE(f.editor.points.empty());
}

// A triangle does not cross itself, so the outline is accepted and no error is shown; the failure
// comes when the house is built from it. The roof then leaves without an undo step, and roof input
// is started again so that the user can draw another.
TEST(FszInput, ARoofThatYieldsNoHouseIsTakenOutAndRoofInputStartsAgain) {
    TInputFixture f;
    f.editor.Plan().info.choko = false;
    f.editor.SetInputMode(TPlanCommandState::kRoof);
    f.editor.Plan().info.choko = false;
    f.Outline({{0, 0}, {0, 9}, {12, 9}}); // a triangle: no rectangles to build
    EXPECT_EQ(f.editor.Plan().GetYaneCount(), 0);
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), 0u);
    EXPECT_TRUE(f.editor.input.Active);
    EXPECT_EQ(f.editor.input.Mode, TPlanCommandState::kRoof);
    EXPECT_TRUE(f.messages.Shown().empty());
}

// The edges (0, 0) to (6, 6) and (6, 0) to (0, 6) meet at (3, 3). Unlike a roof that merely yields
// no house, a crossing outline is reported with an error message before input starts again.
TEST(FszInput, ACrossingRoofOutlineIsRefusedAndInputStartsAgain) {
    TInputFixture f;
    f.editor.SetInputMode(TPlanCommandState::kRoof);
    f.editor.Plan().info.choko = false;
    f.Outline({{0, 0}, {6, 6}, {6, 0}, {0, 6}});
    // An assertion that ends the test, because the next lines index the first message.
    ASSERT_EQ(f.messages.Shown().size(), 1u);
    EXPECT_EQ(f.messages.Shown()[0].text, Translation::Texts().Fusezu.Msg0);
    EXPECT_EQ(f.messages.Shown()[0].type, Message::mtError);
    EXPECT_TRUE(f.editor.input.Active);
    EXPECT_EQ(f.editor.input.Mode, TPlanCommandState::kRoof);
    EXPECT_TRUE(f.editor.points.empty());
    EXPECT_EQ(f.editor.Plan().GetYaneCount(), 0);
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), 0u);
}

// A no-install area is drawn on one face: one across the ridge is refused
// with the reason, one that crosses itself with the plain refusal, and the
// input starts again each time with nothing added.
TEST(FszInput, ANoInstallAreaOverAFaceEdgeIsRefusedSayingWhy) {
    const auto& texts = Translation::Texts().Fusezu;
    struct TCase {
        const char* name;
        // Holds no copy of the points. It refers to an array that lives as long as the cases
        // table, because the table is an aggregate filled from braces in place; a constructor on
        // TCase or a case built elsewhere would end that.
        std::initializer_list<TPoint2> corners;
        std::string said;
        bool hip = false;
    };
    // The corners of the last case all lie on the south slope, so the crossing is its sole reason
    // for refusal and the general text is expected, not the one about face edges.
    const TCase cases[] = {
        {"across the ridge", {{9, 1}, {9, 6}, {11, 6}, {11, 1}}, texts.msg_AreaOverFaceEdge},
        // The hip roof's south face: y below x and below 12 - x; (1, 1.5)
        // lies on the west end.
        {"across a hip line", {{1, 0.5}, {1, 1.5}, {2, 1.5}, {2, 0.5}}, texts.msg_AreaOverFaceEdge,
         true},
        {"off the roof", {{13, 1}, {13, 3}, {15, 3}, {15, 1}}, texts.msg_AreaOverFaceEdge},
        {"crossing itself", {{9, 1}, {11, 3}, {11, 1}, {9, 3}}, texts.Msg0},
    };
    // Each case gets a fresh fixture, so message and undo counts start from nothing and one
    // refusal cannot hide another.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TInputFixture f;
        if (c.hip) {
            // The shape has to be set before GableRoof, since the faces are made when the house is
            // built from the drawn roof. Set afterwards, the case would still run on a two-faced
            // gable.
            f.editor.Plan().roof_shape = HUS_YOSEMUNE;
        }
        f.GableRoof();
        f.editor.Plan().info.choko = false;
        f.editor.SetInputMode(TPlanCommandState::kNoInstallArea);
        f.Outline(c.corners);
        ASSERT_EQ(f.messages.Shown().size(), 1u);
        EXPECT_EQ(f.messages.Shown()[0].text, c.said);
        EXPECT_EQ(f.messages.Shown()[0].type, Message::mtError);
        EXPECT_EQ(f.editor.GetNoInstallAreaCount(), 0);
        EXPECT_EQ(f.editor.com_manager->GetUndoCount(), 1u) << "the roof's step only";
        EXPECT_TRUE(f.editor.input.Active);
        EXPECT_EQ(f.editor.input.Mode, TPlanCommandState::kNoInstallArea);
        EXPECT_TRUE(f.editor.points.empty());
    }
}

// A dormer or chimney whose corners are not on one face is refused saying
// so (on a hip roof also one whose two clicked corners lie on one face while
// the rectangle's other corners stand across a hip line); a dormer that
// meets another item is refused as the dormer dialog refuses it. Nothing is
// added and the tool stays on.
TEST(FszInput, ADormerOrChimneyOverAFaceEdgeIsRefusedSayingWhy) {
    const auto& texts = Translation::Texts().Fusezu;
    struct TCase {
        const char* name;
        int32_t mode;
        TPoint2 first;
        TPoint2 second;
        std::string said;
        bool hip = false;
    };
    // The hip cases click (1, 0.5) and (2, 1.5), both with y below x and so on the south face; the
    // rectangle's corner (1, 1.5) has y above x. Checking just the clicked points would accept it.
    // In the last case the dormer from (5, 1) to (7, 3) encloses the chimney, so their edges never
    // cross and an edge test alone would miss the overlap.
    const TCase cases[] = {
        // The hip roof's south face: y below x and below 12 - x; (1, 1.5)
        // lies on the west face.
        {"dormer across a hip line", TPlanCommandState::kDormer, {1, 0.5}, {2, 1.5},
         texts.msg_DormerOverFaceEdge, true},
        {"chimney across a hip line", TPlanCommandState::kChimney, {1, 0.5}, {2, 1.5},
         texts.msg_ChimneyOverFaceEdge, true},
        {"dormer across the ridge", TPlanCommandState::kDormer, {1, 2}, {2, 7},
         texts.msg_DormerOverFaceEdge},
        {"dormer off the roof", TPlanCommandState::kDormer, {11, 1}, {13, 2},
         texts.msg_DormerOverFaceEdge},
        {"chimney across the ridge", TPlanCommandState::kChimney, {1, 2}, {2, 7},
         texts.msg_ChimneyOverFaceEdge},
        {"chimney off the roof", TPlanCommandState::kChimney, {11, 1}, {13, 2},
         texts.msg_ChimneyOverFaceEdge},
        {"dormer over a chimney", TPlanCommandState::kDormer, {5, 1}, {7, 3}, texts.Msg0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TInputFixture f;
        if (c.hip) {
            f.editor.Plan().roof_shape = HUS_YOSEMUNE;
        }
        f.GableRoof();
        // This chimney, 5.5 to 6.5 by 1.5 to 2.5, is present in each case but is touched just by
        // the last one; the others stay at x 1 to 2 or from 11 outwards, so their refusal comes
        // from the face edge.
        ASSERT_TRUE(f.editor.AddChimney({5.5, 1.5}, {6.5, 2.5}));
        const std::size_t steps = f.editor.com_manager->GetUndoCount();
        f.editor.SetInputMode(c.mode);
        f.Click(c.first);
        // The second click completes the box, and the item is judged then; a refusal has to empty
        // the points while keeping the mode, so the next click starts a new box.
        f.Click(c.second);
        ASSERT_EQ(f.messages.Shown().size(), 1u);
        EXPECT_EQ(f.messages.Shown()[0].text, c.said);
        EXPECT_EQ(f.messages.Shown()[0].type, Message::mtError);
        EXPECT_EQ(f.editor.GetDormerCount(), 0);
        EXPECT_EQ(f.editor.GetChimneyCount(), 1);
        EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps);
        EXPECT_TRUE(f.editor.input.Active);
        EXPECT_EQ(f.editor.input.Mode, c.mode);
        EXPECT_TRUE(f.editor.points.empty());
    }
}

// The face editor of a hip roof's west end takes the points of its own view,
// the face's frame (x along the eaves from the face's north end, y the
// distance from the eaves: the end is the triangle (0, 0), (9, 0), (4.5,
// 4.5)). A dormer, a chimney or a no-install area wholly on that face is
// added; one that reaches over the hip line onto the north face is refused
// saying so, and nothing is added.
TEST(FszInput, TheFaceEditorJudgesItemsByTheirFootprintInTheFacesOwnFrame) {
    const auto& texts = Translation::Texts().Fusezu;
    struct TCase {
        const char* name;
        int32_t mode;
        // The number of corners also decides how the loop clicks: two complete a box, more need a
        // further click on the first to close the outline.
        std::initializer_list<TPoint2> corners; // two for a box, else an outline
        std::string said;                       // empty: added
    };
    // In this triangle a point is on the face while y is at most x and at most 9 - x. At y 1.5
    // that allows x from 1.5 to 7.5, which holds the chimney from 3.5 to 5. At x 1 it allows y up
    // to 1, so a box starting at (1, 3) is off the face.
    const TCase cases[] = {
        {"chimney on the face", TPlanCommandState::kChimney, {{3.5, 0.5}, {5, 1.5}}, ""},
        {"dormer on the face", TPlanCommandState::kDormer, {{3, 0.3}, {5.5, 1.2}}, ""},
        {"area on the face",
         TPlanCommandState::kNoInstallArea,
         {{3.5, 0.5}, {3.5, 1.5}, {5, 1.5}, {5, 0.5}},
         ""},
        {"chimney over the hip", TPlanCommandState::kChimney, {{1, 3}, {2, 5}},
         texts.msg_ChimneyOverFaceEdge},
        {"dormer over the hip", TPlanCommandState::kDormer, {{1, 3}, {2.5, 5}},
         texts.msg_DormerOverFaceEdge},
        {"area over the hip",
         TPlanCommandState::kNoInstallArea,
         {{1, 3}, {1, 5}, {2, 5}, {2, 3}},
         texts.msg_AreaOverFaceEdge},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TInputFixture f;
        f.editor.Plan().roof_shape = HUS_YOSEMUNE;
        f.GableRoof();
        const TYane* roof = f.editor.Plan().GetYane(0);
        ASSERT_NE(roof, nullptr);
        int west = -1;
        for (int i = 0; i < roof->GetYanemenCount(); ++i) {
            // The face is found by its direction, not by a fixed index, because the numbering of
            // faces depends on the roof shape. If none matches, west stays -1 and the assertion
            // below stops the test before a face editor is opened on it.
            if (std::fabs(roof->GetYanemen(i)->azimuth - std::numbers::pi / 2) < 1e-6) {
                west = i;
            }
        }
        ASSERT_GE(west, 0);
        // A second editor opened on one face of the first one's plan. Its refusals still reach
        // f.messages, which is why the checks below can read them there.
        TFszEditor face(f.editor, west);
        face.SetViewSize(600, 400);
        // The fixture's Click works on f.editor, so this editor needs a click of its own that
        // converts through its own PlanToScreen: the same numbers mean another place in the face's
        // frame. The move comes before the press because MouseMove sets the pointer position.
        const auto click = [&face](TPoint2 p) {
            const TPoint at = face.PlanToScreen(p);
            face.MouseMove(0, at.x, at.y);
            face.MouseDown(TFszEditor::kLeftButton, at.x, at.y);
            face.MouseUp(TFszEditor::kLeftButton, at.x, at.y);
        };
        face.SetInputMode(c.mode);
        for (const TPoint2 p : c.corners) {
            click(p);
        }
        // A box is finished by its second corner, but an outline stays open until its first vertex
        // is clicked again. An extra click on a box would start the next one.
        if (c.corners.size() > 2) {
            click(*c.corners.begin());
        }
        const int added = c.mode == TPlanCommandState::kChimney ? face.GetChimneyCount()
                          : c.mode == TPlanCommandState::kDormer ? face.GetDormerCount()
                                                                 : face.GetNoInstallAreaCount();
        if (c.said.empty()) {
            EXPECT_TRUE(f.messages.Shown().empty());
            EXPECT_EQ(added, 1);
            // An assertion would leave the whole test here; going on to the next case keeps the
            // rest of the table running and avoids reading an item that was not added.
            if (added != 1) {
                continue;
            }
            const TFusezu& plan = face.Plan();
            // The three item types have no common type for the conditional operator, so each
            // branch is cast to the shared base, which carries face_index.
            const TPlanItem* item = c.mode == TPlanCommandState::kChimney
                                        ? static_cast<const TPlanItem*>(plan.GetEntotu(0))
                                    : c.mode == TPlanCommandState::kDormer
                                        ? static_cast<const TPlanItem*>(plan.GetDemado(0))
                                        : static_cast<const TPlanItem*>(plan.GetShogai(0));
            EXPECT_EQ(item->face_index, west);
        } else {
            EXPECT_EQ(added, 0);
            ASSERT_EQ(f.messages.Shown().size(), 1u);
            EXPECT_EQ(f.messages.Shown()[0].text, c.said);
        }
    }
}

TEST(FszInput, DormersUpToTheLimitAndOnOneFaceOnly) {
    TInputFixture f;
    f.GableRoof();
    f.editor.SetInputMode(TPlanCommandState::kDormer);
    ASSERT_TRUE(f.editor.input.Active);
    // Across the ridge: two faces; dropped, the mode stays.
    f.Click({1, 2});
    f.Click({2, 7});
    // The refused box uses up none of the ten places, and since the mode is kept the loop below
    // can click on without setting it again.
    EXPECT_EQ(f.editor.GetDormerCount(), 0);
    EXPECT_TRUE(f.editor.input.Active);
    for (int i = 0; i < 10; ++i) {
        // The dormers are 0.8 m wide at a pitch of 1.1 m, which leaves 0.3 m between them. The
        // tenth runs from 10.4 to 11.2, still inside the 12 m roof, so neither overlap nor the
        // roof's edge can refuse one.
        const double x = 0.5 + 1.1 * i;
        f.Click({x, 1});
        f.Click({x + 0.8, 2});
    }
    EXPECT_EQ(f.editor.GetDormerCount(), 10);
    EXPECT_FALSE(f.editor.input.Active) << "the tenth ends dormer input";
    f.editor.SetInputMode(TPlanCommandState::kDormer);
    // The rectangle (1, 3) to (2, 3.5) is free, as the dormers end at y 2, so it is the limit that
    // refuses it. The limit holds for clicks and for a direct AddDormer, and the tool's button is
    // disabled as well.
    f.Click({1, 3});
    f.Click({2, 3.5});
    EXPECT_EQ(f.editor.GetDormerCount(), 10);
    EXPECT_FALSE(f.editor.AddDormer({1, 3}, {2, 3.5}));
    EXPECT_FALSE(f.editor.Controls().IsEnabled("tbt_demado"));
}

// PlaceModuleAt answers with a code. As seen in these tests, 1 means placed, 2 off the roof, 3 the
// array is full, and 4 that the place is taken or too many rows away.
TEST(FszInput, ModulesByClicks) {
    TInputFixture f;
    f.GableRoof();
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    f.editor.SetInputMode(TPlanCommandState::kModuleArray);
    f.Click({6, 8});
    ASSERT_EQ(f.editor.GetModuleCount(), 1);
    // The same spot again: the click is ignored as a repeat; placed directly,
    // the place is taken.
    f.Click({6, 8});
    EXPECT_EQ(f.editor.GetModuleCount(), 1);
    // A direct call goes round the mouse handlers, so the pointer is set by hand to the same spot
    // that is passed in.
    f.editor.pointer_point = TPoint2(6, 8);
    EXPECT_EQ(f.editor.PlaceModuleAt({6, 8}), 4);
    // One step for the first click; neither the ignored repeat nor the refused placement adds to
    // the history.
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps + 1);
    f.editor.pointer_point = TPoint2(-3, -3);
    EXPECT_EQ(f.editor.PlaceModuleAt({-3, -3}), 2) << "off the roof";

    // Rows: a module 40 rows from the lowest is refused, 39 rows is not.
    for (const auto& [lowest, result] : {std::pair{-40, 4}, std::pair{-39, 1}}) {
        TFusezu& plan = f.editor.Plan();
        // A changed copy with its one module moved away frees the place at (6, 8) and fixes how
        // far the lowest row is. -40 has to be tried first: its refusal leaves one module, so the
        // -39 case starts from the same state, whereas a success would leave two.
        TF_Panel moved(*plan.GetPanel(0));
        moved.cells[0].row = lowest;
        f.editor.com_manager->Execute(NewComSetPlanItem(plan, plan.IndexOfItem(plan.GetPanel(0)), moved));
        f.editor.pointer_point = TPoint2(6, 8);
        EXPECT_EQ(f.editor.PlaceModuleAt({6, 8}), result) << lowest;
    }
}

TEST(FszInput, TheFourHundredAndFirstModuleWarns) {
    TInputFixture f;
    f.GableRoof();
    f.editor.SetInputMode(TPlanCommandState::kModuleArray);
    f.Click({6, 8});
    // The array is filled by hand instead of by clicks: cell 0 is the module just placed, the
    // others are given columns of their own in row 0. They need not fit the roof, since what
    // counts is how many there are. maisu is set to the same number so that the count agrees with
    // the cells.
    TF_Panel full(*f.editor.Plan().GetPanel(0));
    for (int i = 1; i < TF_Panel::kMaxModules; ++i) {
        full.cells[static_cast<std::size_t>(i)].link = TPlanModule::kNotConverted;
        full.cells[static_cast<std::size_t>(i)].col = 4 * i;
        full.cells[static_cast<std::size_t>(i)].row = 0;
    }
    full.maisu = TF_Panel::kMaxModules;
    f.editor.com_manager->Execute(NewComSetPlanItem(f.editor.Plan(), 0 + f.editor.Plan().IndexOfItem(f.editor.Plan().GetPanel(0)), full));
    f.editor.pointer_point = TPoint2(4, 8);
    // (4, 8) is on the roof, so what stops this module is the full array, and the caller learns it
    // from code 3 as well as from the warning.
    EXPECT_EQ(f.editor.PlaceModuleAt({4, 8}), 3);
    ASSERT_FALSE(f.messages.Shown().empty());
    // Looks at the latest message, so earlier ones do not disturb the check. The text names the
    // kind in brackets after the general limit message.
    EXPECT_EQ(f.messages.Shown().back().text,
              Translation::Texts().Fusezu.Msg10 + " (" + Translation::Texts().Items.PV_Module + ")");
    EXPECT_EQ(f.messages.Shown().back().type, Message::mtWarning);
}

TEST(FszInput, RightDragPansAtTheSameScaleAndTheReadouts) {
    TInputFixture f;
    TFusezu_info& info = f.editor.Plan().info;
    // With a grid step of 1 and a unit of 0.91 m the grid lines lie at 0, 0.91, 1.82 and so on.
    // The point 1.82 is therefore the second line, read as 2.000P and 1.820m.
    info.module_unit = 0.91;
    info.pull_grid = true; // a grid of 1P
    info.grid_unit_x = info.grid_unit_y = 1.0;
    info.grid_origin_x = info.grid_origin_y = 0.0;
    // The converter is global and outlives a test, so the unit is set here, not taken from
    // whatever ran before.
    GlobalUnitConverter().SetMetric();
    const double scale = f.editor.view.scale;
    const TPoint start = f.Pixel({1.82, 1});
    f.editor.MouseMove(0, start.x, start.y);
    // 1.82 m is 136.4 pixels from the view's left edge at -5, which no whole pixel hits. The exact
    // value comes from snapping to the grid, so cursor_point holds the snapped place.
    EXPECT_NEAR(f.editor.cursor_point.x, 1.82, 1e-9);
    EXPECT_EQ(f.editor.Controls().Text("Lbl_px_p"), "2.000P");
    EXPECT_EQ(f.editor.Controls().Text("Lbl_px_m"), "1.820m");
    // The pan is checked on pointer_point, the place under the mouse, since cursor_point would
    // jump from one grid line to the next.
    const TPoint2 grabbed = f.editor.pointer_point;
    f.editor.MouseDown(TFszEditor::kRightButton, start.x, start.y);
    f.editor.MouseMove(TFszEditor::kRightButton, start.x + 40, start.y);
    // Compared exactly: a pan shifts the window and must not recompute the scale, or repeated
    // drags could let the zoom drift.
    EXPECT_EQ(f.editor.view.scale, scale);
    EXPECT_NEAR(f.editor.view.view_xmin, -5.0 - 2.0, 1e-9) << "40 pixels are 2 m";
    EXPECT_NEAR(f.editor.pointer_point.x, grabbed.x, 1e-9) << "the grabbed point stays under the pointer";
    // x -10 is left of the drawing area, where there is no plan position to show, so the readout
    // turns to dashes instead of keeping the last value.
    f.editor.MouseMove(0, -10, 10);
    EXPECT_EQ(f.editor.Controls().Text("Lbl_px_p"), "---P");
}

TEST(FszInput, DoubleClicksOpenTheItemsDialogAndTheFaceEditorInOneStep) {
    TInputFixture f;
    f.GableRoof();
    f.editor.SetInputMode(TPlanCommandState::kChimney);
    f.Click({2, 1});
    f.Click({3, 2});
    // Input is ended first, because while a tool is on a click draws, and the double click below
    // needs to find the chimney.
    f.editor.SetInputMode(TPlanCommandState::kNone);
    ASSERT_EQ(f.editor.GetChimneyCount(), 1);
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    int opened = 0;
    // Stands in for the item's dialog. Returning true accepts the change, and the caption it fills
    // in becomes the end of the undo step's name.
    f.editor.OnEditItem = [&](TPlanItem& item, const TYanemen&, std::string& caption) {
        ++opened;
        EXPECT_EQ(item.GetKind(), kPlanItemEntotu);
        TEntotu changed(static_cast<TEntotu&>(item));
        changed.RidgeHeight = 2.0;
        // The handler runs its own command on the plan, yet the history below grows by one: the
        // editor gathers what happens during the dialog into a single named step. The item is
        // copied first, so the original is still in the plan when its index is looked up.
        f.editor.Plan().com_manager->Execute(
            NewComSetPlanItem(f.editor.Plan(), f.editor.Plan().IndexOfItem(&item), changed));
        caption = "chimney";
        return true;
    };
    const TPoint at = f.Pixel({2.5, 1.5});
    // The press comes before the double click, the order in which a window system delivers them.
    // (2.5, 1.5) is the middle of the chimney.
    f.editor.MouseDown(TFszEditor::kLeftButton, at.x, at.y);
    f.editor.DoubleClick(at.x, at.y);
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(f.editor.com_manager->GetUndoCount(), steps + 1);
    EXPECT_EQ(f.editor.com_manager->GetUndoNames().front(),
              Translation::Texts().Undo.Edit + "chimney");

    // A face of the roof: the face editor's plan replaces this one in one step.
    f.editor.OnEditFace = [&](int face, TFusezu& edited) {
        EXPECT_EQ(face, 0);
        // The whole plan is copied and then changed, and the chimney is looked up in the copy:
        // DeleteItem needs an item that belongs to the plan it is called on.
        edited = f.editor.Plan();
        edited.DeleteItem(edited.GetEntotu(0));
        return true;
    };
    // (8, 3) is clear of the chimney, so the double click falls through to the roof face and opens
    // the face editor.
    const TPoint roof = f.Pixel({8, 3});
    f.editor.MouseDown(TFszEditor::kLeftButton, roof.x, roof.y);
    f.editor.DoubleClick(roof.x, roof.y);
    EXPECT_EQ(f.editor.GetChimneyCount(), 0);
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps + 2);
    f.editor.com_manager->Undo();
    EXPECT_EQ(f.editor.GetChimneyCount(), 1);
    // The height of 2.0 from the first dialog is still there, so this Undo took back the face edit
    // alone and not the item edit before it.
    EXPECT_EQ(f.editor.Plan().GetEntotu(0)->RidgeHeight, 2.0);
}

TEST(FszInput, EveryItemIsOneStepAndUndoingAllRestoresThePlan) {
    TInputFixture f;
    const std::string start = f.PlanBytes();
    f.GableRoof();
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), 1u);
    f.editor.SetInputMode(TPlanCommandState::kDormer);
    f.Click({1, 1});
    f.Click({3, 2.5});
    f.editor.SetInputMode(TPlanCommandState::kChimney);
    f.Click({6, 1});
    f.Click({7, 2});
    f.editor.SetInputMode(TPlanCommandState::kNoInstallArea);
    f.Outline({{9, 1}, {9, 3}, {11, 3}, {11, 1}});
    f.editor.SetInputMode(TPlanCommandState::kModuleArray);
    // The modules stand at y 8 on the north slope, away from the other items at y 1 to 3 on the
    // south one.
    for (TPoint2 p : {TPoint2(6, 8), TPoint2(4, 8), TPoint2(8, 8)}) {
        f.Click(p);
    }
    EXPECT_EQ(f.editor.GetDormerCount(), 1);
    EXPECT_EQ(f.editor.GetChimneyCount(), 1);
    EXPECT_EQ(f.editor.GetNoInstallAreaCount(), 1);
    EXPECT_EQ(f.editor.GetModuleCount(), 3);
    // One step each for the roof, dormer, chimney and area, plus one for each of the three
    // modules: 4 + 3 = 7. Modules clicked in one go are not merged.
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), 7u);
    while (f.editor.com_manager->GetUndoCount() > 0) {
        f.editor.com_manager->Undo();
    }
    // Compares the written plan, not a few counts, so a leftover in anything the record holds
    // would show.
    EXPECT_EQ(f.PlanBytes(), start);
    EXPECT_TRUE(f.messages.Shown().empty());
}

} // namespace

namespace {

TEST(FszCommands, KindNamesAndWheelZoom) {
    TInputFixture f;
    const auto& items = Translation::Texts().Items;
    EXPECT_EQ(f.editor.GetKindName(6), items.Yanemen);
    EXPECT_EQ(f.editor.GetKindName(8), items.Domer);
    // A number without a name gives an empty string, not an error.
    EXPECT_EQ(f.editor.GetKindName(11), "");
    const double height = f.editor.view.view_height;
    // 120 is one notch of the wheel. A view 20 m high shrinks to 20 / 1.12, about 17.86 m, and a
    // notch back multiplies by the same factor, so a pair of notches cancels out.
    f.editor.WheelZoom(120);
    EXPECT_NEAR(f.editor.view.view_height, height / 1.12, 1e-9);
    f.editor.WheelZoom(-120);
    EXPECT_NEAR(f.editor.view.view_height, height, 1e-9);
    EXPECT_TRUE(f.messages.Shown().empty());
}

TEST(FszCommands, ZoomLimits) {
    TInputFixture f;
    TFusezu_info& info = f.editor.Plan().info;
    // Keeps the grid's colour different from the background's whatever the defaults are.
    info.grid_color1 = info.back_color + 1;
    // Pixels per metre. For a view 20 m high this is 400 / 20 = 20, so the step set below is 10 /
    // 20 = 0.5 m, divided by the unit's length because grid steps are counted in units.
    const double s = 400.0 / f.editor.view.view_height;
    // A grid cell of exactly 10 pixels: no zooming out.
    info.grid_unit_x = info.grid_unit_y = 10.0 / s / info.GetUnitLength();
    const double height = f.editor.view.view_height;
    // The factor multiplies the size of the view, so values above 1 zoom out and values below 1
    // zoom in. A refused zoom leaves the height exactly as it was.
    f.editor.ZoomAtCentre(1.2);
    ASSERT_EQ(f.messages.Shown().size(), 1u);
    // This text is stored with escaped line breaks, which are turned into real ones before it is
    // shown; the comparison has to do the same.
    EXPECT_EQ(f.messages.Shown()[0].text, UnescapeNewlines(Translation::Texts().Fusezu.Msg7));
    EXPECT_EQ(f.messages.Shown()[0].type, Message::mtInformation);
    EXPECT_EQ(f.editor.view.view_height, height);
    // Puts an ordinary grid back, so the zoom-in limit tested next is met without the small cell
    // playing a part.
    info.grid_unit_x = info.grid_unit_y = 0.5;
    // A view 0.5 m high: s is twice the box's height, no zooming in.
    f.editor.view.SetWindow(0.0, 1.0, 0.0, 0.5);
    f.editor.view.Fit(600, 400);
    f.editor.ZoomAtCentre(5.0 / 6.0);
    ASSERT_EQ(f.messages.Shown().size(), 2u);
    EXPECT_EQ(f.messages.Shown()[1].text, Translation::Texts().Fusezu.Msg9);
    EXPECT_NEAR(f.editor.view.view_height, 0.5, 1e-12);
    // Zooming in about a point keeps it where it was.
    f.editor.view.SetWindow(-5.0, 25.0, -4.0, 16.0);
    f.editor.view.Fit(600, 400);
    f.editor.ZoomAt(0.5, TPoint2(5.0, 6.0));
    // The height halves from 20 to 10 about y 6: the lower edge was 10 below that point and is now
    // 5 below it, 6 - 5 = 1.
    EXPECT_NEAR(f.editor.view.view_ymin, 1.0, 1e-9);
    EXPECT_NEAR(f.editor.view.view_height, 10.0, 1e-9);
}

TEST(FszCommands, DeletingAKindIsOneStepAndTheRoofsEndTheInput) {
    TInputFixture f;
    f.GableRoof();
    f.editor.SetInputMode(TPlanCommandState::kDormer);
    f.Click({1, 1});
    f.Click({2, 2});
    f.Click({3, 1});
    f.Click({4, 2});
    ASSERT_EQ(f.editor.GetDormerCount(), 2);
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    // The reply is laid down beforehand, because the question is asked and answered inside
    // DeleteKind.
    f.messages.Answer(Message::mrNo);
    f.editor.DeleteKind(TPlanCommandState::kDormer);
    EXPECT_EQ(f.editor.GetDormerCount(), 2) << "No keeps them";
    f.messages.Answer(Message::mrYes);
    f.editor.DeleteKind(TPlanCommandState::kDormer);
    EXPECT_EQ(f.editor.GetDormerCount(), 0);
    ASSERT_EQ(f.editor.com_manager->GetUndoCount(), steps + 1);
    const auto& strings = Translation::Texts();
    // The name is put together from delete, all and the kind, so the undo list tells this step
    // from the removal of a single dormer.
    EXPECT_EQ(f.editor.com_manager->GetUndoNames().front(),
              strings.Undo.Del + strings.Undo.All + strings.Items.Domer);
    EXPECT_EQ(f.messages.Shown().back().text,
              strings.Fusezu.KillDemado);
    f.editor.com_manager->Undo();
    EXPECT_EQ(f.editor.GetDormerCount(), 2) << "every dormer back in one step";

    f.editor.SetInputMode(TPlanCommandState::kModuleArray);
    ASSERT_TRUE(f.editor.input.Active);
    f.messages.Answer(Message::mrYes);
    f.editor.DeleteKind(TPlanCommandState::kRoof);
    // The two dormers that the Undo brought back go with the roof: the items list holds roofs and
    // everything placed on them, and none may stay behind without a face.
    EXPECT_EQ(f.editor.Plan().items.size(), 0u);
    EXPECT_FALSE(f.editor.input.Active) << "no module input without a roof";
}

// The question before every item of a kind is deleted reads as a sentence in
// both editions: the kind's name in the plural, neither the roof's undo name
// ("All All Roofs will be erased.") nor one module's.
TEST(FszCommands, TheQuestionsBeforeDeletingAKindReadInBothEditions) {
    using K = TPlanCommandState;
    const struct {
        const char* locale;
        int kind;
        const char* question;
    } cases[] = {
        {"ENU", K::kRoof, "All roofs will be erased."},
        {"ENU", K::kModuleArray, "All PV modules will be erased."},
        {"ENU", K::kDormer, "All dormers will be erased."},
        {"ENU", K::kChimney, "All chimneys will be erased."},
        {"ENU", K::kNoInstallArea, "All no-install areas will be erased."},
        {"JPN", K::kRoof, "屋根を全て消去します。"},
        {"JPN", K::kModuleArray, "太陽電池モジュールを全て消去します。"},
        {"JPN", K::kDormer, "ドーマーを全て消去します。"},
        {"JPN", K::kChimney, "煙突を全て消去します。"},
        {"JPN", K::kNoInstallArea, "設置禁止エリアを全て消去します。"},
    };
    for (const auto& c : cases) {
        // Declared before the fixture so that the language is in place while the editor is made
        // and is given up after the editor is gone; locals are destroyed in reverse order.
        const FszTest::TPlanEdition edition(c.locale);
        TInputFixture f;
        f.GableRoof();
        const std::size_t items = f.editor.Plan().items.size();
        // Answering No makes the question the sole effect, so the count of items below must not
        // change.
        f.messages.Answer(Message::mrNo);
        f.editor.DeleteKind(c.kind);
        ASSERT_FALSE(f.messages.Shown().empty()) << c.question;
        EXPECT_EQ(f.messages.Shown().back().text, c.question) << c.locale;
        EXPECT_EQ(f.editor.Plan().items.size(), items) << "No keeps them";
    }
}

TEST(FszCommands, DisplaySwitchesAreUndone) {
    TInputFixture f;
    EXPECT_TRUE(f.editor.Controls().IsChecked("Menu_disp_yane"));
    f.editor.SetDisplay(TFszEditor::kShowRoofs, false);
    EXPECT_FALSE(f.editor.Plan().info.disp_yane);
    EXPECT_FALSE(f.editor.Controls().IsChecked("Menu_disp_yane"));
    const auto& strings = Translation::Texts();
    EXPECT_EQ(f.editor.com_manager->GetUndoNames().front(), strings.Undo.Set + strings.Undo.Display);
    f.editor.com_manager->Undo();
    // Undo is called on the history directly and restores the plan's setting; the menu's check
    // mark is a separate copy, brought up to date by this call.
    f.editor.UpdateControls();
    EXPECT_TRUE(f.editor.Plan().info.disp_yane);
    EXPECT_TRUE(f.editor.Controls().IsChecked("Menu_disp_yane"));
}

// A point well inside face i of the first roof.
TPoint2 InsideFace(TFszEditor& editor, int i) {
    const Tplate& outline = *editor.Plan().GetYane(0)->GetYanemen(i)->outline;
    // The mean of the corners, which lies inside a convex outline. For the hip roof's west end
    // with corners (0, 0), (0, 9) and (4.5, 4.5) it is (1.5, 4.5).
    TPoint2 c(0, 0);
    for (int k = 0; k < outline.GetPointCount(); ++k) {
        c.x += outline.GetViewPoint(k).x / outline.GetPointCount();
        c.y += outline.GetViewPoint(k).y / outline.GetPointCount();
    }
    return c;
}

TEST(FszCommands, ARoofShapeWithFewerFacesTakesTheItemsOfTheVanishedOnesInItsStep) {
    TInputFixture f;
    f.house->Plan.roof_shape = HUS_YOSEMUNE;
    f.editor.House().Plan.roof_shape = HUS_YOSEMUNE;
    f.GableRoof();
    ASSERT_EQ(f.editor.Plan().GetYane(0)->GetYanemenCount(), 4);
    // Face 1 is left empty. A gable roof has faces 0 and 1, so of these chimneys just the one on
    // face 0 can stay, which gives the count of 1 below.
    for (int face : {0, 2, 3}) {
        const TPoint2 c = InsideFace(f.editor, face);
        ASSERT_TRUE(f.editor.AddChimney({c.x - 0.2, c.y - 0.2}, {c.x + 0.2, c.y + 0.2})) << face;
    }
    const std::string before = f.PlanBytes();
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    int opened = 0;
    // Stands in for the shape dialog: it fills in a changed copy and leaves the house it was given
    // alone, so it is the editor that applies the result and records the step.
    f.editor.OnEditRoofShape = [&](const THouse& house, bool subRoof, THouse& edited,
                                   std::string& caption) {
        ++opened;
        EXPECT_FALSE(subRoof) << "from the marker";
        edited = house;
        edited.SetRoofShape(HUS_KIRITUMA);
        caption = "shape";
        return true;
    };
    // The roof picked, then a press 5 pixels from its marker.
    const TPoint inside = f.Pixel({1, 1});
    // This press picks the roof; the next one, on the marker, opens the dialog.
    f.editor.MouseDown(TFszEditor::kLeftButton, inside.x, inside.y);
    ASSERT_TRUE(f.editor.pick.Active);
    const TPoint marker = f.Pixel(f.editor.House().OutlineCentre);
    // 5 pixels off in x and in y is about 7.1 in a straight line, and it still counts as on the
    // marker.
    f.editor.MouseDown(TFszEditor::kLeftButton, marker.x + 5, marker.y - 5);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f.editor.Plan().GetYane(0)->GetYanemenCount(), 2);
    EXPECT_EQ(f.editor.GetChimneyCount(), 1) << "the chimneys of faces 2 and 3 went";
    ASSERT_EQ(f.editor.com_manager->GetUndoCount(), steps + 1);
    EXPECT_EQ(f.editor.com_manager->GetUndoNames().front(),
              Translation::Texts().Undo.Edit + "shape");
    f.editor.com_manager->Undo();
    EXPECT_EQ(f.PlanBytes(), before);
    EXPECT_EQ(f.editor.GetChimneyCount(), 3);
}

// A gable house with a wing turned hip: the new shape numbers the wing's
// faces after its four body faces, and the chimney on the wing stays on the
// wing; the one on the piece of the north slope west of the wing, which the
// hip roof turns west, goes in the same step. Undone, both are back.
TEST(FszCommands, ARoofShapeKeepsTheItemsOnTheirFacesAndTakesThoseOfPiecesGone) {
    auto house = FszTest::LHouse();
    ASSERT_FALSE(house->SubRoofs.empty());
    const Tpv database = FszTest::Database();
    // The house and the database are declared before the editor, so they outlive it.
    TFszEditor editor(*house, &database, FszTest::Defaults());
    const TYane& gable = *editor.Plan().GetYane(0);
    int wing = -1;
    int piece = -1;
    // The body covers y 0 to 6 and the wing 6 to 12, so a face with its middle above 6 belongs to
    // the wing. If several match, the last is kept. The three-cornered face is tested first, so it
    // can never be taken for the wing.
    for (int face = 0; face < gable.GetYanemenCount(); ++face) {
        const TPoint2 c = InsideFace(editor, face);
        if (gable.GetYanemen(face)->outline->GetPointCount() == 3) {
            piece = face; // the triangle at the wing's foot
        } else if (c.y > 6.0) {
            wing = face;
        }
    }
    ASSERT_GE(wing, 0);
    ASSERT_GE(piece, 0);
    const TPoint2 onWing = InsideFace(editor, wing);
    const TPoint2 onPiece = InsideFace(editor, piece);
    // Kept as a value because the roof is about to be reshaped; after the edit the faces are read
    // through hip, fetched anew, and not through gable.
    const double wingDirection = gable.GetYanemen(wing)->azimuth;
    for (const TPoint2& c : {onWing, onPiece}) {
        ASSERT_TRUE(editor.AddChimney({c.x - 0.1, c.y - 0.1}, {c.x + 0.1, c.y + 0.1}));
    }
    // The chimney on the wing was added first, so it is number 0. This makes sure it starts on the
    // expected face; otherwise the checks after the edit would mean little.
    ASSERT_EQ(editor.Plan().GetEntotu(0)->face_index, wing);
    const std::string before = RoofplanTest::Written(
        [&](HBINFILE file) { editor.Plan().Write(file); });
    editor.OnEditRoofShape = [](const THouse& from, bool, THouse& edited, std::string& caption) {
        edited = from;
        edited.SetRoofShape(HUS_YOSEMUNE);
        caption = "shape";
        return true;
    };
    const std::size_t steps = editor.com_manager->GetUndoCount();
    ASSERT_TRUE(editor.EditRoofShape(false));
    const TYane& hip = *editor.Plan().GetYane(0);
    ASSERT_EQ(editor.GetChimneyCount(), 1);
    const TEntotu& kept = *editor.Plan().GetEntotu(0);
    // The index is checked against both ends before it is used to fetch a face.
    ASSERT_GE(kept.face_index, 0);
    ASSERT_LT(kept.face_index, hip.GetYanemenCount());
    const TYanemen& now = *hip.GetYanemen(kept.face_index);
    EXPECT_NE(kept.face_index, wing) << "the hip roof's end face has that number";
    // The face is proved by place and direction, not by number: it must contain the chimney's old
    // spot and slope the same way. Carrying the old index over would pass a range check and still
    // put the chimney on the wrong face.
    EXPECT_GT(now.outline->ContainsWithMargin(onWing), 0);
    EXPECT_NEAR(now.azimuth, wingDirection, 1e-9);
    EXPECT_EQ(editor.com_manager->GetUndoCount(), steps + 1);
    editor.com_manager->Undo();
    EXPECT_EQ(RoofplanTest::Written([&](HBINFILE file) { editor.Plan().Write(file); }), before);
    EXPECT_EQ(editor.GetChimneyCount(), 2);
}

std::string HouseRecord(const THouse& house) {
    // The house as the bytes it writes, so a comparison covers whatever the record holds without a
    // list of fields to keep up.
    return RoofplanTest::Written([&](HBINFILE file) { house.Write(file); });
}

TEST(FszCommands, AnEavesEditAndARebuildUndoneRestoreTheHouse) {
    auto house = FszTest::LHouse();
    ASSERT_FALSE(house->SubRoofs.empty());
    const Tpv database = FszTest::Database();
    TFszEditor editor(*house, &database, FszTest::Defaults());
    const std::string start = HouseRecord(editor.House());
    // Changes both a plain value and the wing's shape, so that undoing has to restore more than
    // one number.
    editor.OnEditEaves = [](const THus_child& wing, int32_t, THus_child& edited,
                            std::string& caption) {
        edited = wing;
        edited.OwnEaves = true;
        edited.SetEaveWidth1(1.5);
        edited.SetRoofShape(HUS_YOSEMUNE);
        caption = "eaves";
        return true;
    };
    ASSERT_TRUE(editor.EditEaves(0));
    EXPECT_EQ(editor.House().SubRoofs[0].EaveWidth1, 1.5);
    const std::string edited = HouseRecord(editor.House());
    // Without a real difference between the two records the comparisons after Undo and Redo would
    // prove nothing.
    EXPECT_NE(edited, start);
    // The roof redrawn as a plain rectangle: the house has no wings then,
    // and its wings are made anew when that is undone; the eaves step still
    // addresses its wing.
    TYane rectangle;
    // Starts from a copy of the drawn roof, so what differs afterwards is the outline: the L
    // becomes its 15 x 6 body.
    rectangle.Assign(editor.Plan().GetYane(0));
    std::vector<TPoint2> outline = {{0, 0}, {0, 6}, {15, 6}, {15, 0}, {0, 0}};
    ASSERT_TRUE(rectangle.SetOutline(outline));
    // The new outline and the rebuilding are grouped because they belong together: one Undo has to
    // bring back the old outline and the house made from it.
    editor.com_manager->BeginGroup();
    editor.com_manager->Execute(NewComSetPlanItem(
        editor.Plan(), editor.Plan().IndexOfItem(editor.Plan().GetYane(0)), rectangle));
    ASSERT_TRUE(editor.RebuildHouseFromRoof());
    editor.com_manager->EndGroup("rebuild");
    // The caller's house is not the one the editor changes, so it still has its wings and serves
    // as the count from before.
    EXPECT_NE(editor.House().SubRoofs.size(), house->SubRoofs.size());
    editor.com_manager->Undo();
    // The first Undo returns to the house with edited eaves, not to the start, so the rebuilt wing
    // has to carry its own eaves and shape again.
    EXPECT_EQ(HouseRecord(editor.House()), edited);
    editor.com_manager->Undo();
    EXPECT_EQ(HouseRecord(editor.House()), start);
    // Redoing after the wings were made anew shows that the eaves step still finds its wing and
    // does not hold on to the old object.
    editor.com_manager->Redo();
    EXPECT_EQ(HouseRecord(editor.House()), edited);
}

} // namespace

namespace {

// Picks at a plan point, then drags from `from` to `to` with the left button.
void Drag(TInputFixture& f, TPoint2 pickAt, TPoint2 from, TPoint2 to) {
    // A full click comes first because grips belong to a picked item. A press on an edge or corner
    // of an unpicked roof would pick it instead of starting to drag that edge.
    const TPoint a = f.Pixel(pickAt);
    f.editor.MouseDown(TFszEditor::kLeftButton, a.x, a.y);
    f.editor.MouseUp(TFszEditor::kLeftButton, a.x, a.y);
    const TPoint b = f.Pixel(from);
    // The second press takes hold at the starting point; the move carries the item and the release
    // drops it, which is when the change is recorded.
    f.editor.MouseDown(TFszEditor::kLeftButton, b.x, b.y);
    const TPoint c = f.Pixel(to);
    f.editor.MouseMove(TFszEditor::kLeftButton, c.x, c.y);
    f.editor.MouseUp(TFszEditor::kLeftButton, c.x, c.y);
}

TEST(FszPicking, HitOrderAndHiddenKinds) {
    TInputFixture f;
    f.GableRoof();
    f.editor.SetInputMode(TPlanCommandState::kModuleArray);
    f.Click({6, 8});
    f.editor.SetInputMode(TPlanCommandState::kNone);
    ASSERT_EQ(f.editor.GetModuleCount(), 1);
    const Tplate& cell = *f.editor.Plan().GetPanel(0)->cells[0].plan_plate;
    const TPoint2 mid((cell.GetMinX() + cell.GetMaxX()) / 2, (cell.GetMinY() + cell.GetMaxY()) / 2);
    // A chimney over the module: the cell is picked first.
    ASSERT_TRUE(f.editor.AddChimney({mid.x - 0.2, mid.y - 0.2}, {mid.x + 0.2, mid.y + 0.2}));
    EXPECT_TRUE(f.editor.HitTestItems(mid));
    EXPECT_EQ(f.editor.pick.Mode, TPlanCommandState::kModuleArray);
    // The pick is cleared between probes, so each result comes from the hit test and not from what
    // was picked before.
    f.editor.ClearPick();
    f.editor.Plan().info.disp_module = false;
    EXPECT_TRUE(f.editor.HitTestItems(mid));
    EXPECT_EQ(f.editor.pick.Mode, TPlanCommandState::kChimney) << "hidden modules are not picked";
    f.editor.ClearPick();
    // This switch hides the chimney as well, so the roof beneath is what remains to be picked.
    f.editor.Plan().info.disp_shogai = false;
    EXPECT_TRUE(f.editor.HitTestItems(mid));
    EXPECT_EQ(f.editor.pick.Mode, TPlanCommandState::kRoof);
}

TEST(FszPicking, DraggingTheOnlyModuleMovesItsArray) {
    TInputFixture f;
    f.GableRoof();
    f.editor.SetInputMode(TPlanCommandState::kModuleArray);
    f.Click({6, 8});
    f.editor.SetInputMode(TPlanCommandState::kNone);
    const Tplate& cell = *f.editor.Plan().GetPanel(0)->cells[0].plan_plate;
    const TPoint2 mid((cell.GetMinX() + cell.GetMaxX()) / 2, (cell.GetMinY() + cell.GetMaxY()) / 2);
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    // The array holds a single module, so picking and dragging its cell shifts the array's origin
    // instead of moving a cell within the array.
    Drag(f, mid, mid, {4, 7});
    ASSERT_EQ(f.editor.com_manager->GetUndoCount(), steps + 1);
    const TYanemen& face = *f.editor.Plan().GetYane(0)->GetYanemen(f.editor.Plan().GetPanel(0)->face_index);
    // The drop point as snapped (to the module grid while a cell moves).
    const TPoint2 expected = face.PlanToTurned(f.editor.cursor_point);
    // Loose on purpose: snapping to the module grid may shift the drop, so this just confirms that
    // it landed near x 4. The exact checks compare the origin with the snapped point, converted to
    // the face's turned frame in which origins are stored.
    EXPECT_NEAR(f.editor.cursor_point.x, 4.0, 1.0);
    EXPECT_NEAR(f.editor.Plan().GetPanel(0)->origin.x, expected.x, 1e-9);
    EXPECT_NEAR(f.editor.Plan().GetPanel(0)->origin.y, expected.y, 1e-9);
    EXPECT_FALSE(f.editor.pick.Active) << "the drop ends the pick";
}

TEST(FszPicking, RoofDragsKeepTheHouseBuiltFromTheRoof) {
    TInputFixture f;
    f.GableRoof();
    f.editor.SetInputMode(TPlanCommandState::kChimney);
    f.Click({2, 1});
    f.Click({3, 2});
    f.editor.SetInputMode(TPlanCommandState::kNone);
    const std::string before = f.PlanBytes();
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    // A vertex dragged across the outline: the roof stays as it was.
    Drag(f, {6, 4}, {0, 0}, {14, 4.5});
    // With its first corner at (14, 4.5), the edge from there to (0, 9) would cut the right edge
    // at about (12, 5.1). The outline crosses itself, so the drop is dismissed without a step.
    EXPECT_EQ(f.PlanBytes(), before);
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps);
    // The right edge moved out: one step, the house rebuilt from it.
    Drag(f, {6, 4}, {12, 4}, {14, 4});
    ASSERT_EQ(f.editor.com_manager->GetUndoCount(), steps + 1);
    // The right edge, taken at (12, 4) away from its corners, moves by 2 m. That the house's
    // extent follows shows that the house was rebuilt and not just the drawn outline.
    EXPECT_NEAR(f.editor.House().OutlineMax.x, 14.0, 1e-9);
    EXPECT_EQ(f.editor.GetChimneyCount(), 1);
    const std::string wider = f.PlanBytes();
    f.editor.com_manager->Undo();
    EXPECT_EQ(f.PlanBytes(), before);
    EXPECT_NEAR(f.editor.House().OutlineMax.x, 12.0, 1e-9);
    f.editor.com_manager->Redo();
    EXPECT_EQ(f.PlanBytes(), wider);
    // A chimney dragged off its face changes nothing; within it, it moves.
    const std::size_t now = f.editor.com_manager->GetUndoCount();
    Drag(f, {2.5, 1.5}, {2.5, 1.5}, {2.5, 30});
    // y 30 is far beyond the roof's 9 m, so no face can take the chimney, and the refused drop
    // leaves no step.
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), now);
    Drag(f, {2.5, 1.5}, {2.5, 1.5}, {3.5, 1.5});
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), now + 1);
    // The chimney spans x 2 to 3 and was dragged by 1 m, so its left side is now at 3.
    EXPECT_NEAR(f.editor.Plan().GetEntotu(0)->PlanPlate->GetMinX(), 3.0, 1e-6);
}

TEST(FszPicking, TheLaterPictureIsPickedAndMovedInOneStep) {
    TInputFixture f;
    f.GableRoof();
    TDraftPicture picture;
    picture.SetImage(4, 4, std::vector<char>(8, 'x'));
    picture.SetScale(1.0);
    picture.SetVisible(true);
    picture.SetOrigin(-4, -3);
    f.editor.Plan().AddPicture(picture);
    // The same object can be moved and added again because the plan keeps its own copy: the first
    // picture stays at (-4, -3) while this one goes in at (-3, -2).
    picture.SetOrigin(-3, -2);
    f.editor.Plan().AddPicture(picture);
    f.editor.Plan().info.disp_line = true;
    TFusezu& plan = f.editor.Plan();
    // (-1.5, -0.5) lies on both pictures, whereas (-3.5, -2.5), tried next, is left of and below
    // the second one's origin and so hits just the first.
    ASSERT_TRUE(f.editor.HitTestItems({-1.5, -0.5}));
    EXPECT_EQ(f.editor.pick.Mode, TPlanCommandState::kPicture);
    EXPECT_EQ(f.editor.pick.PickedPicture, plan.pictures[1]) << "the later one lies on top";
    f.editor.ClearPick();
    ASSERT_TRUE(f.editor.HitTestItems({-3.5, -2.5}));
    EXPECT_EQ(f.editor.pick.PickedPicture, plan.pictures[0]);
    f.editor.ClearPick();
    // Over the roof the roof comes first; hidden underlays are not picked.
    ASSERT_TRUE(f.editor.HitTestItems({0.5, 0.5}));
    EXPECT_EQ(f.editor.pick.Mode, TPlanCommandState::kRoof);
    f.editor.ClearPick();
    plan.info.disp_line = false;
    EXPECT_FALSE(f.editor.HitTestItems({-1.5, -0.5}));
    plan.info.disp_line = true;

    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    Drag(f, {-1.5, -0.5}, {-1.5, -0.5}, {-0.5, -1.5});
    ASSERT_EQ(f.editor.com_manager->GetUndoCount(), steps + 1);
    // The drag is 1 to the right and 1 down, so the origin goes from (-3, -2) to (-2, -3): the
    // picture moves by the drag's distance and does not jump to the pointer.
    EXPECT_NEAR(plan.pictures[1]->GetOrigin().x, -2.0, 1e-9);
    EXPECT_NEAR(plan.pictures[1]->GetOrigin().y, -3.0, 1e-9);
    EXPECT_NEAR(plan.pictures[0]->GetOrigin().x, -4.0, 1e-9) << "only the picked one moves";
    f.editor.com_manager->Undo();
    EXPECT_NEAR(plan.pictures[1]->GetOrigin().x, -3.0, 1e-9);
    EXPECT_NEAR(plan.pictures[1]->GetOrigin().y, -2.0, 1e-9);
}

TEST(FszPicking, CursorsOverGripsMarkersAndInput) {
    TInputFixture f;
    f.GableRoof();
    f.editor.SetInputMode(TPlanCommandState::kNone);
    // Moves with no button held, so the cursor shows what a press would do there without starting
    // anything.
    const auto over = [&f](TPoint2 p) {
        const TPoint at = f.Pixel(p);
        f.editor.MouseMove(0, at.x, at.y);
        return f.editor.Cursor();
    };
    EXPECT_EQ(over({0, 0}), TFszEditor::kCursorArrow) << "nothing picked";
    f.Click({6, 4});
    ASSERT_EQ(f.editor.pick.Mode, TPlanCommandState::kRoof);
    // Grips of the picked roof: a corner, the vertical left edge, the inside.
    const int corner = over({0, 0});
    // Either diagonal will do, so the check does not tie the grip to one of the two slants.
    EXPECT_TRUE(corner == static_cast<int>(TEditCursor::SizeNESW) ||
                corner == static_cast<int>(TEditCursor::SizeNWSE));
    EXPECT_EQ(over({0, 2}), static_cast<int>(TEditCursor::SizeWE));
    EXPECT_EQ(over({12, 2}), static_cast<int>(TEditCursor::SizeWE));
    EXPECT_EQ(over({3, 9}), static_cast<int>(TEditCursor::SizeNS));
    EXPECT_EQ(over({2, 2}), static_cast<int>(TEditCursor::Drag));
    // The roof-shape and eaves marker of the house: the hand, within 6 pixels.
    const TPoint2 marker = f.editor.HouseMarkers().front();
    EXPECT_EQ(over(marker), TFszEditor::kCursorHand);
    // Dividing by the scale turns pixels into metres: at 20 pixels to the metre, 5 pixels are 0.25
    // m. 5 and 8 lie clearly on either side of the reach of 6, so rounding to whole pixels cannot
    // upset the result.
    EXPECT_EQ(over({marker.x + 5.0 / f.editor.view.scale, marker.y}), TFszEditor::kCursorHand);
    EXPECT_NE(over({marker.x + 8.0 / f.editor.view.scale, marker.y}), TFszEditor::kCursorHand);
    f.editor.SetInputMode(TPlanCommandState::kDormer);
    // The same spot gave the drag cursor while the roof was picked; a running input takes
    // precedence.
    EXPECT_EQ(over({2, 2}), TFszEditor::kCursorCross);
}

TEST(FszPicking, ARoofThatYieldsNoHouseGoesWithTheStepBefore) {
    TInputFixture f;
    f.GableRoof();
    f.editor.SetInputMode(TPlanCommandState::kChimney);
    f.Click({2, 1});
    f.Click({3, 2});
    f.editor.SetInputMode(TPlanCommandState::kNone);
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    // The roof's outline crossed behind the history's back: it yields no
    // house, so the roofs go, and that deletion joins the chimney's step.
    Tplate& outline = f.editor.Plan().GetYane(0)->outline;
    // The view points are changed first and then copied to the stored ones, so both sets describe
    // the same crossed outline.
    outline.EditViewPoints()[0].x = 14;
    outline.EditViewPoints()[0].y = 4.5;
    outline.CopyViewToPoints();
    // The question can be asked without touching the plan; it is RebuildHouseFromRoof that removes
    // a roof which yields no house.
    ASSERT_FALSE(f.editor.HouseBuildsFromRoof());
    EXPECT_EQ(f.editor.GetRoofCount(), 1) << "probing changes nothing";
    EXPECT_FALSE(f.editor.RebuildHouseFromRoof());
    EXPECT_EQ(f.editor.GetRoofCount(), 0);
    EXPECT_EQ(f.editor.GetChimneyCount(), 0);
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps);
    // One Undo takes back the joined step whole: the deletion, which returns the roof, and the
    // chimney's adding, which leaves none.
    f.editor.com_manager->Undo();
    EXPECT_EQ(f.editor.GetRoofCount(), 1);
    EXPECT_EQ(f.editor.GetChimneyCount(), 0) << "the chimney's step went with it";
}

// The vertex table's points replayed as clicks.
struct TTypedFixture : TInputFixture {
    std::vector<TPoint2> typed;
    bool typedChoko = true;
    std::vector<TPoint2> entered; // what the table was opened on
    int opened = 0;
    TTypedFixture() {
        // The handler captures this fixture's address and reads its members when the table opens,
        // so a test can set typed and typedChoko up to the call, and the fixture must stay where
        // it was made.
        editor.OnDirectInput = [this](int, bool polygon, const Tplate*,
                                      const std::vector<TPoint2>& before,
                                      TFszEditor::TDirectInput& result) {
            ++opened;
            EXPECT_TRUE(polygon);
            // Copied, because the points come in by reference while the test reads them after the
            // call.
            entered = before;
            result.points = typed;
            result.choko = typedChoko;
            return true;
        };
    }
};

TEST(FszInput, TypedVerticesCloseARoofWithTheSnapsOffAndBackAfterwards) {
    TTypedFixture f;
    TFusezu_info& info = f.editor.Plan().info;
    info.pull_grid = true;
    // Clears the top bit and leaves the others as they were; a value of -1, for instance, would
    // become INT32_MAX.
    info.snap_mode &= INT32_MAX;
    const int32_t snaps = info.snap_mode;
    // Without an input there is nothing to add vertices to, so the call fails before the table is
    // opened.
    EXPECT_FALSE(f.editor.DirectInput()) << "no input under way";
    EXPECT_EQ(f.opened, 0);
    f.editor.SetInputMode(TPlanCommandState::kRoof);
    f.Click({0, 0});
    // Off the grid, an empty row and a repeated vertex between.
    f.typed = {{0.13, 0.07},  {0.13, 9.07},  {30000.0, 3},
               {12.13, 9.07}, {12.13, 9.07}, {12.13, 0.07}};
    ASSERT_TRUE(f.editor.DirectInput());
    EXPECT_EQ(f.entered.size(), 1u) << "the clicked vertex shown";
    ASSERT_EQ(f.editor.GetRoofCount(), 1);
    const Tplate& outline = f.editor.Plan().GetYane(0)->GetOutline();
    // Six rows were typed; the one at 30000 counts as empty and the second (12.13, 9.07) as a
    // repeat, which leaves four. The roof closes without the first vertex being typed again.
    ASSERT_EQ(outline.GetPointCount(), 4);
    double minX = 1e9;
    // Looks through the points, so the check does not depend on where the outline starts. The
    // result also shows that the clicked (0, 0) was replaced by the typed list, since its x would
    // be smaller.
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, outline.GetViewPoint(i).x);
    }
    EXPECT_NEAR(minX, 0.13, 1e-9) << "taken unsnapped";
    EXPECT_TRUE(info.pull_grid);
    EXPECT_EQ(info.snap_mode, snaps);
    // Fails just when typedChoko is set and info.choko is not. The snaps are switched off for the
    // replay and put back, but this option stays as the table gave it.
    EXPECT_FALSE(f.typedChoko && !info.choko) << "the table's option kept";
    EXPECT_TRUE(f.messages.Shown().empty());
    // The roof is one step, undone as a clicked one.
    f.editor.com_manager->Undo();
    EXPECT_EQ(f.editor.GetRoofCount(), 0);
}

TEST(FszInput, ATypedVertexAfterADoubleClickCountsAndFarOnesZoomOut) {
    TTypedFixture f;
    f.GableRoof();
    f.editor.Plan().info.choko = false;
    f.typedChoko = false;
    f.editor.SetInputMode(TPlanCommandState::kNoInstallArea);
    // The press after a double click is dropped; a typed vertex is not.
    f.editor.mouse_down_enabled = false;
    f.typed = {{1, 1}, {1, 3}, {3, 1}};
    ASSERT_TRUE(f.editor.DirectInput());
    ASSERT_EQ(f.editor.GetNoInstallAreaCount(), 1);
    EXPECT_EQ(f.editor.Plan().GetShogai(0)->Area.GetPointCount(), 3);
    // A vertex far off the view: the view grows to hold the points.
    const double width = f.editor.view.view_width;
    f.editor.SetInputMode(TPlanCommandState::kNone);
    f.editor.SetInputMode(TPlanCommandState::kNoInstallArea);
    f.typed = {{0, 0}, {0, 2}, {200, 2}, {200, 0}};
    // The result is not checked, because this outline reaches far beyond the 12 m roof and is
    // refused; what matters is the view afterwards.
    f.editor.DirectInput();
    EXPECT_TRUE(f.messages.Shown().size() >= 1) << "an area off the roof is refused";
    // For a view 30 m wide this is the smaller of 240 and 60, so doubling the width satisfies it.
    // A full fit of the 200 m outline is not asked for.
    EXPECT_GE(f.editor.view.view_width, std::min(1.2 * 200.0, width * 2.0) - 1e-6);
    EXPECT_GT(f.editor.view.view_width, width);
}

// A message box that fails, as a window system may.
class TThrowingSink : public Message::IMessageSink {
public:
    // Takes over as the receiver of messages for as long as it lives. The destructor leaves no
    // sink set instead of putting back an earlier one, so a test must not count on recorded
    // messages after its scope ends.
    TThrowingSink() { Message::SetMessageSink(this); }
    ~TThrowingSink() override { Message::SetMessageSink(nullptr); }
    int ShowMessage(const std::string&, Message::TMsgDlgType, Message::TMsgDlgButtons) override {
        throw std::runtime_error("no message box");
    }
    bool NeedsMainThread() const override { return false; }
};

TEST(FszInput, TheSnapsComeBackWhenAStepFails) {
    TTypedFixture f;
    TFusezu_info& info = f.editor.Plan().info;
    info.choko = false;
    f.typedChoko = false;
    info.pull_grid = true;
    info.pull_line = true;
    info.snap_mode &= INT32_MAX;
    const int32_t snaps = info.snap_mode;
    f.editor.SetInputMode(TPlanCommandState::kRoof);
    // A crossing outline: its error message throws.
    f.typed = {{0, 0}, {6, 6}, {6, 0}, {0, 6}};
    {
        // The refusal of the crossing outline calls ShowMessage from within DirectInput, and the
        // exception passes out through it. The settings must therefore be put back while the call
        // unwinds, not by a statement at its end.
        TThrowingSink failing;
        EXPECT_THROW(f.editor.DirectInput(), std::runtime_error);
    }
    // Both switches and the mode bits are compared, since losing one of them would leave the user
    // drawing without snaps after a failed message.
    EXPECT_TRUE(info.pull_grid);
    EXPECT_TRUE(info.pull_line);
    EXPECT_EQ(info.snap_mode, snaps);
}

} // namespace

