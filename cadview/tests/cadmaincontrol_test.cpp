/*
 * Drives TCadMainControl with simulated clicks, drags and menu commands and checks the model, the
 * selection, the groups and the undo history afterwards. The fixture gives the control a model
 * with its own history, an option and colours, and a plan view at 10 pixels a metre; apart from
 * the reflected-light test nothing is painted. Screen points come from the control's own drawer,
 * so pointer events and model coordinates meet in one mapping. Tests without the fixture cover the
 * angle text, the captions, the intersection list, and the layout and header of the printed image.
 */
#include "cadview/cadmaincontrol.h"

#include "cadview/caddrawer.h"
#include "cadview/sceneshadowmaker.h"
#include "cadview/snapping.h"
#include "core/recordingcanvas.h"
#include "localisation/transstring.h"
#include "shading/sceneshadowservice.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/command.h"
#include "core/unitconverter.h"
#include "document/cadmanager.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/section.h"
#include "roofplan/fpanel.h"
#include "roofplan/yane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A plan view of 40 x 30 m on 400 x 300 pixels (10 px per metre) over a
// document with its own history; no snapping unless a test asks for it.
class CadMain : public ::testing::Test {
protected:
    CadMain() : history(new Dvk::Command::TComManager()), control(nullptr, TRect(0, 0, 400, 300)) {
        model.SetComManager(history);
        model.GetView().SetDirection(0);
        model.GetView().SetElevation(90);
        // 40 m over 400 pixels: x maps to (x + 20) * 10 and y to (15 - y) * 10, so the origin lies
        // at pixel (200, 150).
        model.GetView().SetBounds(-20, -15, 20, 15);
        // Snapping would pull the pointer to nearby corners and shift the positions the tests
        // expect.
        option.SnapRange = 0;
        control.SetCadOption(&option);
        control.SetColorSetting(&colours);
        control.SetSurface(nullptr, TRect(0, 0, 400, 300));
        control.SetCadManagerSource([this] { return &model; });
    }
    // The unit converter is shared by the whole process; a test that switches units must not leave
    // them to the next one.
    ~CadMain() override { ResetGlobalUnitConverter(); }

    // An 8 x 8 m building with its south-west corner at the point.
    Tbuild* AddBuilding(const TPoint3& at, double height = 3.0, bool selected = false) {
        auto* b = new Tbuild;
        b->SetDefaultShape();
        b->SetHeight(height);
        b->SetPosition(at);
        b->Selected = selected;
        model.Add(b);
        return b;
    }
    TPoint2 Screen(const TPoint3& p) {
        // The conversion needs the drawer to have the model's current view, which PrepareView
        // gives it.
        control.PrepareView();
        return control.GetDrawer().WorldToScreen(p);
    }
    // The middle of the building's roof on the screen.
    TPoint2 RoofOf(const Tbuttai* b) {
        // Four metres is half of the 8 m side. The height of 3 fits the default building, but seen
        // from straight above it does not move the pixel, so higher ones work too.
        const TPoint3 at = b->GetPosition();
        return Screen(TPoint3(at.x + 4, at.y + 4, at.z + 3));
    }
    void Click(const TPoint2& p, TShiftState shift = 0) {
        // The cast cuts off fractions of a pixel; one pixel is 0.1 m, hence the tolerance of 0.11
        // in the position checks.
        control.LeftClick(shift, static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // A drag from one point to another in steps, with the shift state of each
    // move; the last state is the one at button up.
    void Drag(const TPoint2& from, const TPoint2& to, const std::vector<TShiftState>& states) {
        const int x0 = static_cast<int>(from.x);
        const int y0 = static_cast<int>(from.y);
        control.LeftDragBegin(states.front(), x0, y0);
        int px = x0;
        int py = y0;
        const int n = static_cast<int>(states.size());
        for (int i = 0; i < n; ++i) {
            // Steps are measured from the start, not added up, so rounding does not pile up and
            // the last one ends at the target: 50 pixels in three steps give 16, 33 and 50, hence
            // moves of 16, 17 and 17.
            const int x = x0 + static_cast<int>((to.x - from.x) * (i + 1) / n);
            const int y = y0 + static_cast<int>((to.y - from.y) * (i + 1) / n);
            control.LeftDragging(states[static_cast<std::size_t>(i)], x, y, x - px, y - py);
            px = x;
            py = y;
        }
        control.LeftDragEnd(states.back(), px, py);
    }
    std::vector<std::string> UndoNames() const { return history->GetUndoNames(); }

    TCadManager::THistoryPtr history;
    TCadManager model;
    TColorSetting colours;
    Cad::TCadOption option;
    TCadMainControl control;
};

TEST_F(CadMain, PickTakesTheHighestSurfaceAndTheEarlierOnATie) {
    // The buildings cover 0 to 8, 2 to 10 and again 0 to 8 m on both axes, and the numbers
    // expected are indexes in the order of adding, with -1 for nothing hit.
    Tbuild* low = AddBuilding({0, 0, 0}, 3.0);
    Tbuild* high = AddBuilding({2, 2, 0}, 6.0);
    Tbuild* same = AddBuilding({0, 0, 0}, 3.0);
    // Over both low buildings only: the earlier wins the tie.
    EXPECT_EQ(control.PickObjectIndex(Screen({1, 1, 0})), 0);
    // Where the high one stands too, it wins.
    EXPECT_EQ(control.PickObjectIndex(Screen({5, 5, 0})), 1);
    EXPECT_EQ(control.PickObjectIndex(Screen({-10, -10, 0})), -1);
    (void)low;
    (void)high;
    (void)same;
}

TEST_F(CadMain, ClicksSelectToggleAndClear) {
    Tbuild* a = AddBuilding({0, 0, 0});
    Tbuild* b = AddBuilding({-15, -10, 0});
    Click(RoofOf(a));
    EXPECT_TRUE(a->Selected);
    Click(RoofOf(b), ssShift);
    EXPECT_TRUE(a->Selected && b->Selected);
    // Shift-click on a selected object deselects only it.
    Click(RoofOf(a), ssShift);
    EXPECT_FALSE(a->Selected);
    EXPECT_TRUE(b->Selected);
    // A plain click on empty space deselects everything.
    Click(Screen({15, -12, 0}));
    EXPECT_FALSE(a->Selected || b->Selected);
}

TEST_F(CadMain, ClickOnAGroupMemberInvertsEachMember) {
    Tbuild* a = AddBuilding({0, 0, 0}, 3.0, true);
    Tbuild* b = AddBuilding({-15, -10, 0}, 3.0, false);
    model.SelectAll(false);
    a->Selected = true;
    TGroup group;
    group.Name = "G";
    group.Objects = {a, b};
    model.SetGroups({group});
    Click(RoofOf(b), ssShift);
    // Each member flips by itself, so a mixed group stays mixed; the group does not take one
    // common state from the clicked object.
    EXPECT_FALSE(a->Selected);
    EXPECT_TRUE(b->Selected);
}

TEST_F(CadMain, OnlyTheCtrlStateAtButtonUpCounts) {
    struct TCase {
        const char* name;
        std::vector<TShiftState> states; // per move; the last at button up
        bool copies;
    };
    const TCase cases[] = {
        {"plain move", {0, 0, 0}, false},
        {"ctrl pressed mid-drag", {0, ssCtrl, ssCtrl}, true},
        {"ctrl released before the button", {ssCtrl, ssCtrl, 0}, false},
        {"ctrl only at the end", {0, 0, ssCtrl}, true},
    };
    for (const TCase& c : cases) {
        // The history goes first, so that no step still refers to the buildings about to be freed.
        // Erase takes the object out of the model, and the unique_ptr deletes it after that.
        history->Clear();
        while (model.Count() > 0) {
            std::unique_ptr<Tbuttai> erased(model.At(0));
            model.Erase(0);
        }
        Tbuild* a = AddBuilding({0, 0, 0}, 3.0, true);
        const TPoint2 from = RoofOf(a);
        Drag(from, from + TPoint2(50, 0), c.states);
        EXPECT_EQ(model.Count(), c.copies ? 2 : 1) << c.name;
        const std::vector<std::string> names = UndoNames();
        ASSERT_FALSE(names.empty()) << c.name;
        EXPECT_EQ(names.front(), c.copies ? "[コピー]" : "[移動]") << c.name;
        // The copies shown during the drag must be gone afterwards, whether the drag copied or
        // moved.
        EXPECT_TRUE(control.GetDragCopies().empty()) << c.name;
        if (c.copies) {
            // The copy moved and is selected; the source stayed.
            EXPECT_NEAR(a->GetPosition().x, 0.0, 1e-9) << c.name;
            EXPECT_FALSE(a->Selected) << c.name;
            EXPECT_TRUE(model.At(1)->Selected) << c.name;
            EXPECT_NEAR(model.At(1)->GetPosition().x, 5.0, 0.11) << c.name;
        } else {
            EXPECT_NEAR(a->GetPosition().x, 5.0, 0.11) << c.name;
        }
    }
}

TEST_F(CadMain, NothingIsDraggedBelowTheGround) {
    Tbuild* grounded = AddBuilding({0, 0, 0}, 3.0, true);
    Tbuild* raised = AddBuilding({-15, -10, 2.0}, 3.0, true);
    // From the roof (3 m up) to the ground beside it: the target lies 3 m lower.
    const TPoint2 from = RoofOf(grounded);
    Drag(from, Screen({12, 4, 0}), {0, 0});
    // The drop is limited for the selection as a whole. The grounded building allows none, so the
    // raised one stays at 2 m as well; limiting them singly would change their relative heights.
    EXPECT_EQ(grounded->GetPosition().z, 0.0);
    EXPECT_EQ(raised->GetPosition().z, 2.0);
    EXPECT_GT(grounded->GetPosition().x, 5.0);
    EXPECT_NEAR(raised->GetPosition().x - grounded->GetPosition().x, -15.0, 1e-9);
}

TEST_F(CadMain, AnUnmovedCopyStillCopiesAnUnmovedMoveRecordsNothing) {
    Tbuild* a = AddBuilding({0, 0, 0}, 3.0, true);
    const TPoint2 at = RoofOf(a);
    Drag(at, at, {0});
    EXPECT_EQ(history->GetUndoCount(), 1u); // the add of the fixture only
    Drag(at, at, {ssCtrl});
    EXPECT_EQ(model.Count(), 2);
    EXPECT_EQ(UndoNames().front(), "[コピー]");
    EXPECT_TRUE(model.At(1)->GetPosition() == a->GetPosition());
    EXPECT_NE(model.At(1)->Name, a->Name);
    EXPECT_NE(model.At(1)->Id, a->Id);
}

TEST_F(CadMain, CopiedMembersOfTwoGroupsMakeTwoNewGroups) {
    Tbuild* a = AddBuilding({0, 0, 0}, 3.0, true);
    Tbuild* b = AddBuilding({-15, -10, 0}, 3.0, true);
    Tbuild* c = AddBuilding({-15, 5, 0}, 3.0, true);
    TGroup first;
    first.Name = "グループ1";
    first.Objects = {a, b};
    TGroup second;
    second.Name = "グループ2";
    second.Objects = {c};
    model.SetGroups({first, second});
    const TPoint2 from = RoofOf(a);
    // All three are selected; the copies land 3 m further south, at indexes 3 to 5 behind the
    // originals and in their order.
    Drag(from, from + TPoint2(0, 30), {ssCtrl});
    const TGroups& groups = model.GetGroups();
    ASSERT_EQ(groups.size(), 4u);
    // The new names continue the numbers in use, and each source group gets a copy of its own
    // instead of one group for the whole drag.
    EXPECT_EQ(groups[2].Name, "グループ3");
    EXPECT_EQ(groups[3].Name, "グループ4");
    ASSERT_EQ(groups[2].Objects.size(), 2u);
    EXPECT_EQ(groups[2].Objects[0], model.At(3));
    EXPECT_EQ(groups[2].Objects[1], model.At(4));
    ASSERT_EQ(groups[3].Objects.size(), 1u);
    EXPECT_EQ(groups[3].Objects[0], model.At(5));
    // One undo takes the copies and the groups back.
    history->Undo();
    EXPECT_EQ(model.Count(), 3);
    EXPECT_EQ(model.GetGroups().size(), 2u);
}

TEST_F(CadMain, BandSelectsCentresDraggedDownRightOnly) {
    Tbuild* a = AddBuilding({0, 0, 0});
    Tbuild* b = AddBuilding({-15, -10, 0});
    // The band runs from (-2, 10) to (10, -2) in metres. The centre of the first building, (4, 4),
    // is inside, that of the second, (-11, -6), is not.
    const TPoint2 topLeft = Screen({-2, 10, 0});
    const TPoint2 bottomRight = Screen({10, -2, 0});
    // Up and to the left: nothing.
    Drag(bottomRight, topLeft, {ssAlt, ssAlt});
    EXPECT_FALSE(a->Selected || b->Selected);
    Drag(topLeft, bottomRight, {ssAlt, ssAlt});
    EXPECT_TRUE(a->Selected);
    EXPECT_FALSE(b->Selected);
    EXPECT_FALSE(control.IsRectInProgress());
}

TEST_F(CadMain, ReleasingAltTurnsTheRestOfTheDragIntoViewTurning) {
    const double before = model.GetView().GetDirection();
    control.LeftDragBegin(ssAlt, 100, 100);
    control.LeftDragging(ssAlt, 120, 100, 20, 0);
    EXPECT_TRUE(control.IsRectInProgress());
    EXPECT_EQ(model.GetView().GetDirection(), before);
    control.LeftDragging(0, 160, 100, 40, 0);
    EXPECT_FALSE(control.IsRectInProgress());
    // A full window width turns the view by 180 degrees, so 40 of 400 pixels give 18. The 20
    // pixels dragged with Alt held belonged to the band and do not count.
    EXPECT_NEAR(model.GetView().GetDirection(), before - 40 * 180.0 / 400, 1e-9);
    control.LeftDragEnd(0, 160, 100);
}

TEST_F(CadMain, ABandFromTheFirstPixelColumnIsInProgress) {
    // x = 0 is a valid start, so the control may not read a zero coordinate as no band.
    control.LeftDragBegin(ssAlt, 0, 10);
    EXPECT_TRUE(control.IsRectInProgress());
    control.LeftDragging(ssAlt, 30, 40, 30, 30);
    EXPECT_EQ(control.GetSelectionRect().right, 30);
    control.LeftDragEnd(ssAlt, 30, 40);
}

TEST(CadMainHint, RotationAngleIsFoldedAndPadded) {
    // Angles are brought into the range from -180 up to but not including 180: 190 - 360 = -170,
    // and 180 itself becomes -180. The text has two decimals and is filled with spaces to seven
    // characters.
    const struct {
        double degrees;
        const char* text;
    } cases[] = {{190, "-170.00"}, {10, "  10.00"},  {-190, " 170.00"},
                 {180, "-180.00"}, {-10, " -10.00"}, {350, " -10.00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatRotationAngle(c.degrees), c.text) << c.degrees;
    }
}

TEST_F(CadMain, SnapRangeZeroSwitchesSnappingOff) {
    Tbuild* a = AddBuilding({0, 0, 0});
    // Three pixels beside the roof's corner.
    const TPoint2 corner = Screen({8, 8, 3});
    option.SnapRange = 20;
    control.UpdatePointed(0, static_cast<int>(corner.x) + 3, static_cast<int>(corner.y) + 3);
    EXPECT_TRUE(control.GetPointed().Snapped);
    // The control was given the address of the option, so the change works without setting it
    // again.
    option.SnapRange = 0;
    control.UpdatePointed(0, static_cast<int>(corner.x) + 3, static_cast<int>(corner.y) + 3);
    EXPECT_FALSE(control.GetPointed().Snapped);
    (void)a;
}

TEST_F(CadMain, HintReadsOutInTheLengthUnitWithTheObjectAndItsGroup) {
    Tbuild* a = AddBuilding({0, 0, 0});
    a->Name = "Box";
    TGroup group;
    group.Name = "G1";
    group.Objects = {a};
    model.SetGroups({group});
    const TPoint2 roof = RoofOf(a);
    control.UpdatePointed(0, static_cast<int>(roof.x), static_cast<int>(roof.y));
    // The point is kept in model units; the same pointed position is read out in metric and
    // imperial without another UpdatePointed.
    const TPoint3 p = control.GetPointed().Point;
    for (const bool metric : {true, false}) {
        GlobalUnitConverter().SetMetricFlag(metric);
        const auto& u = GlobalUnitConverter();
        EXPECT_EQ(control.HintText(), "X:" + u.LengthToString(p.x) +
                                          "\nY:" + u.LengthToString(p.y) +
                                          "\nZ:" + u.LengthToString(p.z) + "\nBox\nG1");
    }
    GlobalUnitConverter().SetImperial();
    EXPECT_NE(control.HintText().find('\''), std::string::npos); // feet
    option.ShowHint = false;
    EXPECT_EQ(control.HintText(), "");
}

// A nearly upright array north of a building throws the low sun of a
// December morning in Tokyo onto the ground: the reflected-light plates that
// the paint's shadows made are picked under the pointer, named in the hint
// with the array they come from and highlighted with the array.
TEST_F(CadMain, ReflectedLightPlatesArePickedNamedAndHighlighted) {
    // The site is a copy and takes effect with SetSetubi.
    Tsetubi site = model.GetSetubi();
    site.siteLatitude = 35.7;
    site.siteLongitude = 139.7;
    model.SetSetubi(site);
    AddBuilding({-4, -4, 0});
    auto* array = new Tpanel;
    array->ArrayShape = PANEL_KUKEI;
    array->ModuleNumberHorizontal = 6;
    array->ModuleNumberVertical = 5;
    array->ModuleWidth = 1.0;
    array->ModuleHeight = 1.6;
    array->SetTilt(85.0);
    array->SetPosition({-3.0, 8.0, 0.0});
    array->ReflectedLightVisible = true;
    array->Name = "Mirror";
    model.Add(array);
    model.GetTime().SetTotalSeconds(Ttime(2023, 12, 21, 9, 0, 0).GetTotalSeconds());
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    canvas.SetHandle(&backend);
    control.SetSurface(&canvas, TRect(0, 0, 400, 300));
    auto service = std::make_shared<TSceneShadowService>(model, colours);
    // The shadow maker has to be in place before Paint, since the plates picked below come out of
    // that paint.
    control.GetDrawer().SetSceneShadowMaker(MakeSceneShadowMaker(service));
    control.Paint();
    const TRefTable& sources = control.GetReflectionSources();
    ASSERT_FALSE(sources.empty()) << "the paint made reflected light";
    EXPECT_FALSE(control.GetReflectionLists().empty());

    // The pointer at the middle of the largest patch, as the view drew it.
    const Tplate* patch = nullptr;
    for (const auto& entry : sources) {
        // The area can be negative, depending on the direction the corners run in, so sizes are
        // compared. The largest patch leaves the most room for rounding to whole pixels.
        if (!patch || std::fabs(entry.first->GetViewArea()) > std::fabs(patch->GetViewArea())) {
            patch = entry.first;
        }
    }
    double vx = 0, vy = 0;
    for (int32_t i = 0; i < patch->GetPointCount(); ++i) {
        vx += patch->GetViewPoint(i).x / patch->GetPointCount();
        vy += patch->GetViewPoint(i).y / patch->GetPointCount();
    }
    const TCadDrawer& drawer = control.GetDrawer();
    // This repeats the drawer's mapping by hand: scale, then shift by the origin, with y
    // subtracted because pixels count downwards. The horizontal scale serves both axes, as the
    // view has 10 pixels a metre either way.
    const int px = static_cast<int>(drawer.GetOrigin().x + drawer.GetScaleX() * vx);
    const int py = static_cast<int>(drawer.GetOrigin().y - drawer.GetScaleX() * vy);
    control.UpdatePointed(0, px, py);
    const TPointedInfo& pointed = control.GetPointed();
    ASSERT_NE(pointed.Plate, nullptr);
    EXPECT_EQ(sources.count(pointed.Plate), 1u) << "a reflected-light plate is picked";
    EXPECT_EQ(Reflect::FindPanel(sources, pointed.Plate), array);

    // The words come from the translation table, so the check does not depend on the language in
    // use.
    const auto& snap = Translation::TransString().GetVesmiraIni()->Snap;
    const std::string hint = control.HintText();
    EXPECT_NE(hint.find(snap.ReflectedLight + snap.From + " Mirror"), std::string::npos) << hint;

    // The highlight draws the array's faces in blue with the pointed light.
    backend.Clear();
    Cad::Snap::DrawPointedHighlight(canvas, drawer, sources, control.GetReflectionLists(),
                                    pointed);
    int blue = 0;
    for (const TCanvasCall& call : backend.Of(TCanvasCall::Polygon)) {
        blue += call.brush.Color == 0xFF0000 ? 1 : 0;
    }
    EXPECT_GT(blue, 0);
}

TEST(CadMainCaptions, RightColumnHitsBottomRowDoesNot) {
    // The heights follow from 15: Place covers y 15 to 29 and Time 37 to 51. With widths 100 and
    // 80 the right edges are 21 + 100 = 121 and 101. A hit includes the right edge but not the
    // bottom one, so (121, 29) counts and (121, 30) does not.
    const TCaptionRects r = LayoutCaptions(TRect(0, 0, 550, 400), -15, 7, 100, 80);
    EXPECT_EQ(r.Place.left, 21);
    EXPECT_EQ(r.Place.top, 15);
    EXPECT_EQ(r.Time.top, 37);
    EXPECT_EQ(r.Time.bottom, 52);
    const struct {
        int x, y, hit;
    } cases[] = {
        {21, 15, 1},  {121, 29, 1}, {121, 30, 0}, {122, 20, 0}, {20, 20, 0},
        {101, 37, 2}, {101, 51, 2}, {101, 52, 0}, {60, 45, 2},  {102, 45, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitCaptionRects(r, c.x, c.y), c.hit) << c.x << "," << c.y;
    }
}

TEST(CadMainIntersections, ListStopsAtTheLimitAndTheTitleGoesAbove) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"a", "b"}, {"c", ""}, {"e", "f"}, {"g", "h"}};
    // Lines go up from 300 in steps of twice 20, so the fourth pair is dropped. The title takes
    // the next step above the last line and may pass the limit of 170.
    const TIntersectionList list = LayoutIntersectionList(pairs, {"s"}, 300, 20, 170);
    // Lines at 260, 220, 180; 140 would lie above the limit.
    ASSERT_EQ(list.Lines.size(), 3u);
    EXPECT_EQ(list.Lines[0].Y, 260);
    EXPECT_EQ(list.Lines[1].Text, "c : ");
    EXPECT_EQ(list.Lines[2].Y, 180);
    EXPECT_EQ(list.TitleY, 140);
    EXPECT_TRUE(LayoutIntersectionList({}, {}, 300, 20, 0).Empty());
}

// Tells whether an action is listed at all; IsActionEnabled, used beside it, asks whether a listed
// one can be chosen.
bool HasAction(const TCadMenu& menu, TCadAction action) {
    for (const TCadMenuEntry& e : menu.Entries) {
        if (std::find(e.Actions.begin(), e.Actions.end(), action) != e.Actions.end()) {
            return true;
        }
    }
    return false;
}

TEST_F(CadMain, MenuForEmptySpaceOffersNewObjectsAndTheImageOnly) {
    AddBuilding({0, 0, 0});
    TCadMenu menu;
    ASSERT_TRUE(control.OpenMenu(Screen({15, -12, 0}), menu));
    ASSERT_EQ(menu.Entries.size(), 2u);
    EXPECT_EQ(menu.Entries[0].Caption, "新規作成(&N)");
    EXPECT_EQ(menu.Entries[0].Actions.size(), 8u);
    EXPECT_EQ(menu.Entries[1].Actions, std::vector<TCadAction>{TCadAction::CopyImage});
    EXPECT_TRUE(IsActionEnabled(menu, TCadAction::NewHouse));
    EXPECT_TRUE(IsActionEnabled(menu, TCadAction::NewFree));
    EXPECT_TRUE(IsActionEnabled(menu, TCadAction::NewBuilding));
}

TEST_F(CadMain, MenuForASectionHasNoLocate) {
    auto* section = new Cad::TSection;
    section->SetDefaultShape();
    section->PlanInput = false; // the typed outline
    section->Name = "Area";
    model.Add(section);
    // Nothing has been painted, so the plates must be made by hand before the bounding box is
    // asked for.
    section->MakePlates(0, &colours);
    const auto [lo, hi] = section->GetBoundingBox();
    TCadMenu menu;
    // The box is in plate coordinates, where y is negated, so the sign is turned back for the
    // model point.
    const TPoint2 at = Screen({(lo.x + hi.x) / 2, -(lo.y + hi.y) / 2, 0});
    ASSERT_TRUE(control.OpenMenu(at, menu));
    ASSERT_EQ(menu.Entries.size(), 3u);
    EXPECT_EQ(menu.Entries[0].Caption, "Area(&P)");
    // The whole list is compared, so an added locate action would show up as a difference.
    EXPECT_EQ(menu.Entries[0].Actions,
              (std::vector<TCadAction>{TCadAction::Edit, TCadAction::Delete}));
}

TEST_F(CadMain, MenuForAGroupedSelection) {
    Tbuild* a = AddBuilding({0, 0, 0}, 3.0, true);
    a->Name = "Box";
    AddBuilding({-15, -10, 0}, 3.0, true);
    TGroup group;
    group.Name = "G1";
    group.Objects = {a};
    model.SetGroups({group});
    TCadMenu menu;
    ASSERT_TRUE(control.OpenMenu(RoofOf(a), menu));
    ASSERT_EQ(menu.Entries.size(), 5u);
    EXPECT_EQ(menu.Entries[0].Caption, "Box(&P)");
    EXPECT_EQ(menu.Entries[0].Actions.back(), TCadAction::ObjectRelease);
    EXPECT_EQ(menu.Entries[1].Caption, "G1(&G)");
    EXPECT_EQ(menu.Entries[2].Caption, "選択中の2項目(&S)");
    EXPECT_TRUE(HasAction(menu, TCadAction::SelectGroupRelease));
    // One of the two selected objects already belongs to a group, so neither grouping command is
    // open.
    EXPECT_FALSE(IsActionEnabled(menu, TCadAction::Group));
    EXPECT_FALSE(IsActionEnabled(menu, TCadAction::AddGroup));
    // Without a skyline chooser there is no height adjustment.
    EXPECT_FALSE(HasAction(menu, TCadAction::AdjustHeightSelected));

    model.SetGroups({});
    model.SelectAll(true);
    // A menu describes the moment it was opened, so it is opened again after the groups have
    // changed.
    ASSERT_TRUE(control.OpenMenu(RoofOf(a), menu));
    EXPECT_TRUE(IsActionEnabled(menu, TCadAction::Group));
    EXPECT_FALSE(IsActionEnabled(menu, TCadAction::AddGroup)); // no group to add to
    EXPECT_FALSE(HasAction(menu, TCadAction::SelectGroupRelease));
}

TEST_F(CadMain, MenuWaitsForARunningRotation) {
    AddBuilding({0, 0, 0}, 3.0, true);
    control.StartMouseRotation();
    TCadMenu menu;
    // While a rotation waits for its points the menu is refused, even over empty ground;
    // cancelling opens the way again.
    EXPECT_FALSE(control.OpenMenu(Screen({15, -12, 0}), menu));
    control.CancelRotation();
    EXPECT_TRUE(control.OpenMenu(Screen({15, -12, 0}), menu));
}

TEST_F(CadMain, DeletingAGroupedPointedObjectIsOneStepThatRestoresMembership) {
    Tbuild* a = AddBuilding({0, 0, 0});
    Tbuild* b = AddBuilding({-15, -10, 0});
    TGroup group;
    group.Name = "G1";
    group.Objects = {b, a};
    model.SetGroups({group});
    const std::size_t steps = history->GetUndoCount();
    TCadMenu menu;
    // OpenMenu stores what is under the pointer, and DeletePointed works on that, so the two calls
    // belong together.
    ASSERT_TRUE(control.OpenMenu(RoofOf(a), menu));
    control.DeletePointed();
    EXPECT_EQ(history->GetUndoCount(), steps + 1);
    EXPECT_EQ(model.Count(), 1);
    // The group survives with the member that is left.
    ASSERT_EQ(model.GetGroups().size(), 1u);
    EXPECT_EQ(model.GetGroups()[0].Objects, std::vector<Tbuttai*>{b});
    history->Undo();
    EXPECT_EQ(model.Count(), 2);
    EXPECT_EQ(model.GetGroups()[0].Objects, (std::vector<Tbuttai*>{b, a}));

    // Ungrouped: one step for the deletion alone.
    ASSERT_TRUE(control.OpenMenu(RoofOf(b), menu));
    model.SetGroups({});
    // Counted after SetGroups, so that a step from that call is not taken for part of the
    // deletion.
    const std::size_t before = history->GetUndoCount();
    control.DeletePointed();
    EXPECT_EQ(history->GetUndoCount(), before + 1);
    EXPECT_EQ(model.Count(), 1);
}

TEST_F(CadMain, DeletingARoofArrayEmptiesItsPlanArrayInTheSameStep) {
    Tbuild* b = AddBuilding({0, 0, 0});
    b->Plan.AddItem(std::make_unique<TYane>());
    for (int k = 0; k < 2; ++k) {
        auto array = std::make_unique<TF_Panel>(k);
        array->type = 1;
        array->maisu = 4;
        b->Plan.AddItem(std::move(array));
    }
    auto* panel = new Tpanel;
    panel->ArrayShape = PANEL_KUKEI;
    panel->ModuleNumberHorizontal = 2;
    panel->ModuleNumberVertical = 1;
    panel->ModuleWidth = 1.0;
    panel->ModuleHeight = 1.6;
    panel->SetPosition(TPoint3(3, 3, 3.5));
    panel->HostKind = CAD_BUILDING;
    panel->HostId = b->Id;
    // HostItem picks the array made with k = 1, the second in the panel list; the TYane item in
    // front is not counted there.
    panel->HostItem = 1;
    model.Add(panel);
    const auto counts = [&] {
        std::vector<int32_t> c;
        // Read from the model at each call, so the numbers after Undo are the current ones.
        for (const TF_Panel* a : static_cast<const Tbuild*>(model.At(0))->Plan.GetPanelList()) {
            c.push_back(a->maisu);
        }
        return c;
    };
    const std::size_t steps = history->GetUndoCount();
    TCadMenu menu;
    // The array stands at 3.5 m, above the 3 m roof, so the pick finds it and not the building
    // under it.
    ASSERT_TRUE(control.OpenMenu(Screen({4, 3.8, 3.5}), menu));
    control.DeletePointed();
    ASSERT_EQ(model.Count(), 1);
    ASSERT_EQ(model.At(0), b);
    EXPECT_EQ(counts(), (std::vector<int32_t>{4, 0}));
    EXPECT_EQ(history->GetUndoCount(), steps + 1);
    history->Undo();
    EXPECT_EQ(model.Count(), 2);
    EXPECT_EQ(counts(), (std::vector<int32_t>{4, 4}));
}

TEST_F(CadMain, DeletingASelectedMemberRemovesItsWholeGroup) {
    Tbuild* a = AddBuilding({0, 0, 0}, 3.0, true);
    Tbuild* b = AddBuilding({-15, -10, 0});
    TGroup group;
    group.Objects = {a, b};
    model.SetGroups({group});
    // Only a is selected and only a is deleted: b stays in the model, so one object is left. The
    // group as such is dissolved, unlike in DeletePointed, where it goes on with the remaining
    // member.
    control.DeleteSelected();
    EXPECT_EQ(model.Count(), 1);
    EXPECT_TRUE(model.GetGroups().empty());
    EXPECT_EQ(UndoNames().front(), "[削除]選択オブジェクト");
}

TEST_F(CadMain, LocateSelectedSettlesTheLowerBoxFirst) {
    // The boxes overlap between 0 and 4 m on both axes, so the upper one comes to rest on the
    // lower.
    Tbuild* lower = AddBuilding({-4, -4, 2.0}, 3.0, true);
    Tbuild* upper = AddBuilding({0, 0, 6.0}, 3.0, true);
    // Made by hand, as no paint has built them.
    model.MakeObjectPlatesAt(0, &colours);
    model.MakeObjectPlatesAt(1, &colours);
    control.LocateSelected();
    EXPECT_EQ(lower->GetPosition().z, 0.0);
    // Upper first would have put it on the old top, 5 m.
    EXPECT_NEAR(upper->GetPosition().z, 3.0 + TButtaiManager::kHostClearance, 1e-9);
    history->Undo();
    EXPECT_EQ(lower->GetPosition().z, 2.0);
    EXPECT_EQ(upper->GetPosition().z, 6.0);
}

TEST_F(CadMain, MouseRotationPassesMoreThanHalfATurnUnchanged) {
    Tbuild* a = AddBuilding({0, 0, 0}, 3.0, true);
    // Mode 1 waits for the axis, 2 for the reference direction, 3 for the final one; the third
    // click applies the turn and returns to 0.
    control.StartMouseRotation();
    EXPECT_EQ(control.GetRotationMode(), 1);
    Click(Screen({-10, 0, 0}));
    EXPECT_EQ(control.GetRotationMode(), 2);
    // Reference just above west of the axis, current just below: their
    // directions are about +170 and -170 degrees apart by 340.
    Click(Screen({-20, 2, 0}));
    EXPECT_EQ(control.GetRotationMode(), 3);
    EXPECT_FALSE(control.GetDragCopies().empty());
    const TPoint2 current = Screen({-20, -2, 0});
    control.UpdatePointed(0, static_cast<int>(current.x), static_cast<int>(current.y));
    control.UpdateRotationPreview();
    // Seen from the axis at (-10, 0) the reference lies at about 169 degrees and the pointer at
    // -169. The difference of about 337 is kept and not folded to -23.
    const double angle = control.GetRotationAngle();
    EXPECT_GT(angle, 300.0);
    EXPECT_LT(angle, 360.0);
    EXPECT_NE(control.HintText().find("回転角度を指定"), std::string::npos);
    Click(current);
    EXPECT_EQ(control.GetRotationMode(), 0);
    EXPECT_TRUE(control.GetDragCopies().empty());
    EXPECT_NEAR(a->Direction, -angle, 1e-9);
    EXPECT_EQ(UndoNames().front(), "[移動]選択オブジェクト");
}

TEST_F(CadMain, GroupAndNewObjectsAreUndoableSteps) {
    AddBuilding({0, 0, 0}, 3.0, true);
    control.GroupSelected();
    ASSERT_EQ(model.GetGroups().size(), 1u);
    EXPECT_EQ(UndoNames().front(), "[追加]グループ");
    const TPoint2 at = Screen({5, -5, 0});
    control.NewObject(CAD_BUILDING, at);
    // The same spot twice: the second building must get a name of its own.
    control.NewObject(CAD_BUILDING, at);
    ASSERT_EQ(model.Count(), 3);
    EXPECT_NE(model.At(1)->Name, model.At(2)->Name);
    EXPECT_NEAR(model.At(1)->GetPosition().x, 5.0, 0.11);
    EXPECT_NEAR(model.At(1)->GetPosition().y, -5.0, 0.11);
    EXPECT_EQ(model.At(1)->GetPosition().z, 0.0);
    // A house: the default 12 x 9 gable house with its body corner there.
    control.NewObject(CAD_HOUSE, at);
    ASSERT_EQ(model.Count(), 4);
    ASSERT_EQ(model.At(3)->GetCadType(), CAD_HOUSE);
    EXPECT_NEAR(model.At(3)->GetPosition().x, 5.0, 0.11);
    EXPECT_EQ(model.At(3)->MakePlates(3, nullptr), 6);
    // A free shape stands where it was asked for, in its default silhouette.
    control.NewObject(CAD_FREE, at);
    ASSERT_EQ(model.Count(), 5);
    ASSERT_EQ(model.At(4)->GetCadType(), CAD_FREE);
    EXPECT_NEAR(model.At(4)->GetPosition().x, 5.0, 0.11);
    EXPECT_NEAR(model.At(4)->GetPosition().y, -5.0, 0.11);
    EXPECT_EQ(model.At(4)->Name, "Free Form-001");
    EXPECT_EQ(model.At(4)->MakePlates(3, nullptr), 3);
    control.OffsetMoveSelected(TPoint3(1, 2, 0));
    EXPECT_EQ(UndoNames().front(), "[移動]選択オブジェクト");
}

} // namespace

#include "cadview/printimage.h"
#include "core/ttime.h"
#include "model/setubi.h"

namespace cadview_cadmaincontrol_test_file {

namespace {

TEST(PrintImage, LayoutOfHeaderAndPictureBox) {
    // Wide: the height sets the unit; tall: a quarter of the width does.
    const TPrintImageLayout wide = LayoutPrintImage(TRect(0, 0, 1000, 500));
    // Spacing follows the unit: text begins at two units and lines stand one unit apart.
    EXPECT_EQ(wide.Unit, 20);
    EXPECT_EQ(wide.FontHeight, -16);
    EXPECT_EQ(wide.TextX, 40);
    EXPECT_EQ(wide.LineY, (std::vector<int>{20, 40, 60, 80}));
    // u = (500 - 120) / 3 = 126: 504 x 378 centred, from 140 down.
    EXPECT_EQ(wide.Picture.left, 500 - 252);
    EXPECT_EQ(wide.Picture.top, 140);
    EXPECT_EQ(wide.Picture.right, 500 + 252);
    EXPECT_EQ(wide.Picture.bottom, 495); // 518 kept 5 pixels inside
    EXPECT_EQ(wide.Frame.left, wide.Picture.left - 5);
    const TPrintImageLayout tall = LayoutPrintImage(TRect(0, 0, 500, 1000));
    // 500 / 4 = 125 gives four units of 125 for the width; five pixels are cut at each side,
    // leaving 490.
    EXPECT_EQ(tall.Picture.right - tall.Picture.left, 4 * 125 - 10); // the full width, kept inside
    EXPECT_EQ(tall.Picture.left, 5);
}

TEST(PrintImage, HeaderLines) {
    Tsetubi settings;
    settings.siteLatitude = 35.5;
    // A negative longitude is written as W.L. without its sign; 0.7583 x 60 = 45.498 rounds to
    // 45.5 minutes.
    settings.siteLongitude = -139.7583;
    settings.SetPlaceName("Tokyo");
    // The angle 30.125 is a tie and has to go up to 30.13.
    const std::vector<std::string> lines =
        PrintImageHeader(settings, 30.125, 20, Ttime(2024, 6, 21, 8, 5, 0));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Latitude:N.L. 35度30.0分 Longitude:W.L. 139度45.5分");
    EXPECT_EQ(lines[1], "Location Tokyo");
    EXPECT_EQ(lines[2], "視点　θ=30.13°　φ=20");
    EXPECT_EQ(lines[3], " 6/21 08:05");
}

} // namespace

}  // namespace cadview_cadmaincontrol_test_file
