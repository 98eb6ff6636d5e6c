// The building editor's racks as a user meets them: the drag outlines of a
// picked rack and of new racks in a chosen group, the rack limit, the
// overall dimension chains, and the shade-free hours of a cancelled editor.

#include "core/ui/tests/modalanswers.h"
#include "roofplan/ui/fszbuildingeditor.h"
#include "roofplan/ui/fszinputbilfrm.h"

#include "core/command.h"
#include "core/tests/recordingsink.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "roofplan/fusezu.h"
#include "roofplan/plandimension.h"
#include "roofplan/plandrag.h"
#include "roofplan/ui/fsztoolimages.h"
#include "roofplan/ui/tests/buildingfixture.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

namespace {

// The editor's initialiser uses the building, the database and the hours, so they must stay
// declared before it and outlive it.
struct TRackEditorFixture {
    std::unique_ptr<Tbuild> building = FszTest::FlatBuilding();
    Tpv database = FszTest::Database();
    int hours = 2;
    TFszBuildingEditor editor{*building, &database, FszTest::BuildingInfo(), &hours};
    TRecordingSink messages;
    TRackEditorFixture() {
        TFusezu_info& info = editor.Plan().info;
        // Snapping would shift the drag and the rubber band away from the pointer, and the pixel
        // comparisons below would no longer hold.
        info.pull_grid = false;
        info.pull_line = false;
        info.snap_mode |= INT32_MIN;
        info.disp_yane = info.disp_module = info.disp_shogai = true;
        editor.SetViewSize(600, 400);
        editor.AutoPlaceCaption = "自動アレイ配置";
    }
    // Uses the view in force at the call, so a pixel kept by a test is valid only while the view
    // stays the same.
    TPoint Pixel(TPoint2 p) const { return editor.PlanToScreen(p); }
};

// Works in the unit of its points: outlines taken from the drag are in pixels and need dividing by
// the view's scale to give metres.
double Length(TPoint2 a, TPoint2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

TEST(FszBuildingRacks, ADraggedRackMovesAsItsTurnedFootprintAndLandsWhereItShows) {
    TRackEditorFixture f;
    // Set before the layout, because new racks take their angle from here; the assertion on the
    // rack's own angle confirms it.
    f.editor.Plan().info.muki = 30.0;
    ASSERT_TRUE(f.editor.AutoPlaceModules());
    const TF_Panel& rack = *f.editor.Plan().GetPanel(0);
    ASSERT_DOUBLE_EQ(rack.muki, 30.0);
    const Tplate& cell = *rack.cells[0].plan_plate;
    // The centre of the bounding box is also the centre of the turned rectangle, so the pointer is
    // sure to land on the rack at any angle.
    const TPoint2 mid((cell.GetMinX() + cell.GetMaxX()) / 2, (cell.GetMinY() + cell.GetMaxY()) / 2);
    const TPoint at = f.Pixel(mid);
    f.editor.MouseMove(0, at.x, at.y);
    f.editor.MouseDown(TFszEditor::kLeftButton, at.x, at.y); // picks the rack
    f.editor.MouseUp(TFszEditor::kLeftButton, at.x, at.y);
    f.editor.MouseDown(TFszEditor::kLeftButton, at.x, at.y); // starts the drag
    ASSERT_TRUE(f.editor.drag.active);
    // 37 pixels right and 11 down: off the module grid the cells would keep to.
    const TPoint to{at.x + 37, at.y + 11};
    f.editor.MouseMove(TFszEditor::kLeftButton, to.x, to.y);
    // Read while the button is still down, since this is the outline the user sees during the
    // drag. Its points are in pixels.
    const std::vector<TPoint2> drawn = f.editor.drag.DrawnOutline(TPlanCommandState::kModuleArray);
    ASSERT_EQ(drawn.size(), 4u);
    // The whole rack, not one module: its width and depth at the view's scale,
    // the long side turned 30 degrees clockwise.
    const double s = f.editor.view.scale;
    // The rack's size as computed from its own fields: 2 modules of 1.65 m give 3.3 m across, and
    // one of 0.99 m tilted by 60 degrees covers 0.99 * cos 60 = 0.495 m on the plan.
    const double width = (rack.mdl_xw + rack.pitch_LR) * rack.keijo_LR;
    const double depth = std::cos(rack.ksha * std::numbers::pi / 180) *
                         (rack.mdl_yw + rack.pitch_UD) * rack.keijo_UD;
    // The lines below recognise the width by its being the longer side, so it must really be
    // longer.
    ASSERT_GT(width, depth);
    // The outline may start with either side. The three points are chosen so that p to q is always
    // the long side and q to r the short one.
    const bool firstLong = Length(drawn[0], drawn[1]) > Length(drawn[1], drawn[2]);
    const TPoint2 p = firstLong ? drawn[0] : drawn[1];
    const TPoint2 q = firstLong ? drawn[1] : drawn[2];
    const TPoint2 r = firstLong ? drawn[2] : drawn[3];
    // The tolerance is two pixels turned into metres, to allow for rounding to the screen.
    EXPECT_NEAR(Length(p, q) / s, width, 2.0 / s);
    EXPECT_NEAR(Length(q, r) / s, depth, 2.0 / s);
    const double turned = std::atan2(q.y - p.y, q.x - p.x) * 180 / std::numbers::pi;
    // The long side may be drawn in either direction, so the angle is folded into 0 to 180: both
    // 30 and -150 come out as 30, the latter as -150 + 360 = 210, less 180.
    EXPECT_NEAR(std::fmod(turned + 360.0, 180.0), 30.0, 1.0)
        << "clockwise on the plan, y down here";
    // Dropped: the rack lies where its outline was drawn.
    f.editor.MouseUp(TFszEditor::kLeftButton, to.x, to.y);
    // Fetched again from the plan after the drop, so that the comparison uses the plate as it now
    // stands.
    const Tplate& landed = *f.editor.Plan().GetPanel(0)->cells[0].plan_plate;
    for (int i = 0; i < 4; ++i) {
        const TPoint3& v = landed.GetViewPoint(i);
        const TPoint px = f.Pixel({v.x, v.y});
        double nearest = 1e9;
        // Corners are matched by distance, not by index, because the plate and the drawn outline
        // need not start at the same one.
        for (const TPoint2& d : drawn) {
            nearest = std::min(nearest, Length(d, TPoint2(px.x, px.y)));
        }
        EXPECT_LE(nearest, 2.0) << "corner " << i;
    }
}

TEST(FszBuildingRacks, NewRacksOfAChosenGroupTakeItsGridInTheRubberBand) {
    TRackEditorFixture f;
    ASSERT_TRUE(f.editor.AutoPlaceModules());
    TF_Panel& first = *f.editor.Plan().GetPanel(0);
    // The group's racks are 3 modules across and a wider pitch than the layout's.
    for (TF_Panel* rack : f.editor.Plan().GetPanelList()) {
        // Changes only the racks. The layout's own settings keep 2 modules across, which is what
        // makes the two sources distinguishable below.
        rack->keijo_LR = 3;
        rack->p_pitch.Set(5.0, 2.0); // 4.95 m wide: spacing is origin to origin
    }
    f.editor.SetInputMode(TPlanCommandState::kModuleArray);
    ASSERT_EQ(f.editor.input.Mode, TPlanCommandState::kRackRectangle);
    const TPoint start = f.Pixel({1, 1});
    f.editor.MouseMove(0, start.x, start.y);
    // Pressed and not released, so the rubber band is still open when the paint context is read.
    f.editor.MouseDown(TFszEditor::kLeftButton, start.x, start.y);
    const Tdrag::TPaintContext layout = f.editor.DragPaintContext();
    // With the group choice still on new, the size comes from the layout settings: 2 * 1.65 = 3.3
    // m.
    EXPECT_NEAR(layout.racks.width, 2.0 * (1.65 + 0.0), 1e-9) << "the layout's racks";
    // The group is changed in the middle of the gesture, and the next context must follow without
    // another press.
    f.editor.ChooseGroup(std::to_string(first.group_no));
    // The selected group is represented by one of its racks, here the very first one in the plan,
    // so the pointers can be compared.
    ASSERT_EQ(f.editor.SelectedGroup(), &first);
    const Tdrag::TPaintContext group = f.editor.DragPaintContext();
    // Now 3 * 1.65 = 4.95 m from the group's rack. The grid comes from its p_pitch, 5.0 by 2.0,
    // and is wider than the rack.
    EXPECT_NEAR(group.racks.width, 3.0 * (first.mdl_xw + first.pitch_LR), 1e-9);
    EXPECT_NEAR(group.racks.a, 5.0, 1e-12);
    EXPECT_NEAR(group.racks.b, 2.0, 1e-12);
}

TEST(FszBuildingRacks, The401stRackWarnsAndAddsNothing) {
    TRackEditorFixture f;
    ASSERT_TRUE(f.editor.AutoPlaceModules());
    // Held by value, so the source of the copies does not depend on the plan's list while that
    // list grows.
    const TF_Panel one = *f.editor.Plan().GetPanel(0);
    // Fills the plan exactly to the limit, which takes fewer racks than the limit from the layout
    // before it. The copies are added past the commands.
    while (f.editor.Plan().GetPanelCount() < TFszBuildingEditor::kMaxRacks) {
        f.editor.Plan().AddItemCopy(one);
    }
    f.editor.SetInputMode(TPlanCommandState::kModuleArray);
    // Taken after the filling, so only the refused rectangle could change the count.
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    EXPECT_FALSE(f.editor.PlaceRacksInRect({0.5, 0.5}, {9.5, 4.5}));
    ASSERT_EQ(f.messages.Shown().size(), 1u);
    EXPECT_EQ(f.messages.Shown()[0].text,
              Translation::Texts().Fusezu.Msg10 + " (" + Translation::Texts().Items.Array + ")");
    EXPECT_EQ(f.messages.Shown()[0].type, Message::mtWarning);
    EXPECT_EQ(f.editor.Plan().GetPanelCount(), TFszBuildingEditor::kMaxRacks);
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps);
    // Unlike a structure refused at the roof's edge, which leaves its tool on, reaching the limit
    // turns the tool off: no further rectangle could succeed.
    EXPECT_FALSE(f.editor.input.Active) << "the input ends";
}

TEST(FszBuildingRacks, DimensionChainsOverTheRoofAndABlock) {
    TRackEditorFixture f;
    f.editor.Plan().info.muki = 0.0;
    ASSERT_TRUE(f.editor.AddChimney({2, 3}, {5, 6}));
    // The roof spans 20 m by 10 m and the block runs from 2 to 5 in x and from 3 to 6 in y. The
    // cuts at 0, 2, 5, 20 give 2, 3, 15, and those at 0, 3, 6, 10 give 3, 3, 4.
    const Cad::Fusezu::TDimension d =
        Cad::Fusezu::MakePlanDimension(f.editor.Plan(), f.editor.Plan().info);
    // Compares distances between neighbours, so the chain's starting coordinate does not matter.
    // Rounding to a thousandth makes exact equality of doubles usable; fewer than two values give
    // an empty list.
    const auto steps = [](const std::vector<double>& v) {
        std::vector<double> out;
        for (std::size_t i = 1; i < v.size(); ++i) {
            out.push_back(std::round((v[i] - v[i - 1]) * 1000) / 1000);
        }
        return out;
    };
    EXPECT_EQ(steps(d.xs), (std::vector<double>{2, 3, 15}));
    EXPECT_EQ(steps(d.ys), (std::vector<double>{3, 3, 4}));
}

TEST(FszBuildingRacks, ACancelledEditorLeavesTheHours) {
    TRecordingSink sink;
    auto building = FszTest::FlatBuilding();
    const Tpv database = FszTest::Database();
    int hours = 2;
    // Cancel has to come first: both passes share hours, and after OK it would already be 5, so
    // the Cancel pass could not find 2.
    for (bool ok : {false, true}) {
        TFsz_Input_Bil_frm form(nullptr, *building, &database, FszTest::BuildingInfo(), &hours);
        // The h filled in here is the editor's working value; it reaches the caller's variable
        // only through OK.
        form.BuildingEditor().OnEditRackParam = [](const Tmdl_set_param& current, int& h,
                                                   Tmdl_set_param& edited, std::string& caption) {
            edited = current;
            h = 5;
            caption = "太陽電池アレイ設定";
            return true;
        };
        TestDriver::TModalAnswers answers({[&form, ok](QWidget*) {
            QApplication::processEvents();
            // Goes through the menu action as a user would, and the value of 5 read next shows
            // that the handler above was reached.
            form.findChild<QAction*>(QStringLiteral("Menu_auto_module_settei"))->trigger();
            EXPECT_EQ(form.BuildingEditor().HoursValue(), 5);
            form.findChild<QPushButton*>(ok ? QStringLiteral("Btn_OK")
                                            : QStringLiteral("Btn_Cancel"))
                ->click();
        }});
        answers.Exec(form);
        EXPECT_EQ(hours, ok ? 5 : 2) << (ok ? "OK" : "Cancel");
    }
}

TEST(FszToolImages, IdleAndActivePicturesOfBothEditors) {
    namespace I = FszToolImages;
    const Tpv database = FszTest::Database();
    auto house = FszTest::GableHouse();
    TFszEditor plan(*house, &database, FszTest::Defaults());
    // Collects the picture numbers in a fixed order: roof, module, dormer, structure, no-install
    // area. The expected lists below rely on that order, and at() throws if a control has no
    // entry.
    const auto images = [](const TFszEditor& e) {
        std::vector<int> v;
        for (const char* name :
             {"tbt_yane", "tbt_module", "tbt_demado", "tbt_entotu", "tbt_shogai"}) {
            v.push_back(e.Controls().Images.at(name));
        }
        return v;
    };
    EXPECT_EQ(images(plan), (std::vector<int>{38, 0, 21, 14, 22}));
    plan.SetInputMode(TPlanCommandState::kNoInstallArea);
    // Only the chosen tool's number may change; the other four must keep their idle pictures.
    EXPECT_EQ(images(plan), (std::vector<int>{38, 0, 21, 14, I::kAreaActive}));
    plan.SetInputMode(TPlanCommandState::kNone);
    EXPECT_EQ(images(plan), (std::vector<int>{38, 0, 21, 14, 22}));

    TRackEditorFixture f;
    // The building editor has idle pictures of its own for the roof, 39 instead of 38, and for
    // structures, 41 instead of 14.
    EXPECT_EQ(images(f.editor), (std::vector<int>{39, 0, 21, 41, 22}));
    const struct {
        int mode;
        const char* tool;
        int active;
    } tools[] = {{TPlanCommandState::kRoof, "tbt_yane", 40},
                 {TPlanCommandState::kChimney, "tbt_entotu", 42},
                 {TPlanCommandState::kNoInstallArea, "tbt_shogai", 36},
                 {TPlanCommandState::kModuleArray, "tbt_module", 33}};
    for (const auto& t : tools) {
        // The modes follow one another without a return to none, so only the number of the tool
        // just chosen is compared here; the full list is checked once the input has ended.
        f.editor.SetInputMode(t.mode);
        if (!f.editor.input.Active) {
            continue; // the building already has its roof
        }
        EXPECT_EQ(f.editor.Controls().Images.at(t.tool), t.active) << t.tool;
    }
    f.editor.SetInputMode(TPlanCommandState::kNone);
    EXPECT_EQ(images(f.editor), (std::vector<int>{39, 0, 21, 41, 22}));
    // Every number has its picture, the active one another than the idle one.
    for (auto [idle, active] :
         {std::pair{38, 37}, std::pair{0, 32}, std::pair{0, 33}, std::pair{21, 20},
          std::pair{14, 13}, std::pair{22, 36}, std::pair{39, 40}, std::pair{41, 42}}) {
        const QImage a = FszToolImage(idle).pixmap(24, 24).toImage();
        const QImage b = FszToolImage(active).pixmap(24, 24).toImage();
        ASSERT_FALSE(a.isNull()) << idle;
        ASSERT_FALSE(b.isNull()) << active;
        EXPECT_NE(a, b) << idle << " " << active;
    }
    // A number without a picture gives a null icon, so a wrong number can be detected by the
    // caller.
    EXPECT_TRUE(FszToolImage(99).isNull());
    // All of them in one strip, three times their size, to look at.
    const int numbers[] = {38, 37, 0, 32, 33, 21, 20, 14, 13, 22, 36, 39, 40, 41, 42};
    // Room for 15 pictures of 3 * 24 = 72 pixels. The 15 here and in the loop must match the
    // length of the list above.
    QImage strip(72 * 15, 72, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int i = 0; i < 15; ++i) {
        painter.drawPixmap(72 * i, 0, FszToolImage(numbers[i]).pixmap(24, 24).scaled(72, 72));
    }
    // The painter must be finished with the image before the image is read for saving.
    painter.end();
    UiGrab::Save(QPixmap::fromImage(strip), "fsz_tool_images.png");
}

TEST(FszToolImages, TheBuildingWindowShowsThem) {
    TRecordingSink sink;
    // The converter is global, so the units are set here and do not depend on what another test
    // left behind.
    GlobalUnitConverter().SetMetric();
    auto building = FszTest::FlatBuilding();
    const Tpv database = FszTest::Database();
    int hours = 2;
    TFsz_Input_Bil_frm form(nullptr, *building, &database, FszTest::BuildingInfo(), &hours);
    TestDriver::TModalAnswers answers({[&form](QWidget*) {
        QApplication::processEvents();
        auto* shogai = form.findChild<QToolButton*>(QStringLiteral("tbt_shogai"));
        ASSERT_NE(shogai, nullptr);
        // Kept as an image before the click, because the same button's icon is read again
        // afterwards for comparison.
        const QImage idle = shogai->icon().pixmap(24, 24).toImage();
        EXPECT_FALSE(idle.isNull());
        shogai->click();
        // Lets pending updates run, so the icon read next is the one shown after the click.
        QApplication::processEvents();
        EXPECT_NE(shogai->icon().pixmap(24, 24).toImage(), idle) << "the active picture";
        UiGrab::Save(form.grab(), "fsz_input_building_tools.png");
        form.findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))->click();
    }});
    answers.Exec(form);
}

// The plan's undo and redo keys work whatever child has the focus: the object
// angle's edit (focused after the rack dialog's OK) keeps none of them for itself.
TEST(FszBuildingKeys, UndoAndRedoKeysReachThePlanFromAFocusedEdit) {
    TRecordingSink sink;
    GlobalUnitConverter().SetMetric();
    auto building = FszTest::FlatBuilding();
    const Tpv database = FszTest::Database();
    int hours = 2;
    TFsz_Input_Bil_frm form(nullptr, *building, &database, FszTest::BuildingInfo(), &hours);
    // The starting values fail the checks after Exec if the function below stops early: no racks
    // laid, and 99 where 0 is expected.
    std::size_t laid = 0, afterUndo = 99, afterRedo = 0;
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        QApplication::processEvents();
        TFszBuildingEditor& editor = form.BuildingEditor();
        // One layout is one undo step, so a single Ctrl+Z is enough to empty the plan.
        ASSERT_TRUE(editor.AutoPlaceModules());
        laid = editor.Plan().GetPanelList().size();
        auto* angle = form.findChild<QLineEdit*>(QStringLiteral("LabeledEdit_muki"));
        ASSERT_NE(angle, nullptr);
        form.activateWindow();
        angle->setFocus();
        QApplication::processEvents();
        // Without the focus on the edit the keys would not test the case in question, an edit that
        // could take Ctrl+Z for its own text.
        ASSERT_EQ(QApplication::focusWidget(), angle);
        QTest::keyClick(angle, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        afterUndo = editor.Plan().GetPanelList().size();
        // Redo is Ctrl+Shift+Z, sent to the edit as well; the rack count must return to the number
        // first laid.
        QTest::keyClick(angle, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        afterRedo = editor.Plan().GetPanelList().size();
        form.findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))->click();
    }});
    answers.Exec(form);
    ASSERT_GT(laid, 4u);
    EXPECT_EQ(afterUndo, 0u);
    EXPECT_EQ(afterRedo, laid);
}

} // namespace
