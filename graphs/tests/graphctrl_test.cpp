/*
 * Tests the controller that owns a graph's model and its current view. Create makes both,
 * SetViewType exchanges the view when the kind changes, and the model with its series stays the
 * same throughout. The other calls are passed on to the view or the model and report failure as
 * long as Create has not run.
 */
#include "graphs/graphctrl.h"

#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "graphs/graphview3d.h"
#include "graphs/graphviewkasane.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace graphs_graphctrl_test_file {

namespace {

// Before Create there is neither view nor model, so a call must fail by its return value: false, 0
// for the item calls, -1 for the kind.
TEST(GraphCtrl, BeforeCreateEveryOperationGivesFalse) {
    Tgraph_ctrl ctrl;
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    EXPECT_EQ(ctrl.ViewType(), -1);
    EXPECT_FALSE(ctrl.IsCreated());
    EXPECT_FALSE(ctrl.Draw(canvas, 0, 0, 640, 400));
    EXPECT_FALSE(ctrl.SaveData());
    EXPECT_FALSE(ctrl.SaveDataAs("x.ksk"));
    EXPECT_FALSE(ctrl.LoadData());
    EXPECT_FALSE(ctrl.LoadDataFrom("x.ksk"));
    EXPECT_FALSE(ctrl.SetSeries(0, 0, {1.0}));
    EXPECT_FALSE(ctrl.SetXValues({0.5}));
    EXPECT_FALSE(ctrl.ClearSeries());
    EXPECT_FALSE(ctrl.ClearXValues());
    EXPECT_FALSE(ctrl.SaveSettings());
    EXPECT_FALSE(ctrl.SaveSettingsAs("x.ksk"));
    EXPECT_FALSE(ctrl.LoadSettings());
    EXPECT_FALSE(ctrl.LoadSettingsFrom("x.ksk"));
    EXPECT_EQ(ctrl.SetItemText(0, "a"), 0);
    EXPECT_FALSE(ctrl.SetXLabels({"a"}));
    EXPECT_FALSE(ctrl.SetAxisTitle(0, "a"));
    EXPECT_FALSE(ctrl.SetXTitle("a"));
    EXPECT_FALSE(ctrl.SetAxisTitleColor(0, 1));
    EXPECT_FALSE(ctrl.SetXTitleColor(1));
    EXPECT_FALSE(ctrl.SetAxisTitleSize(0, 1));
    EXPECT_FALSE(ctrl.SetXTitleSize(1));
    EXPECT_FALSE(ctrl.SetAxisTitleFont(0, "f"));
    EXPECT_FALSE(ctrl.SetXTitleFont("f"));
    EXPECT_EQ(ctrl.DrawItem(canvas, 0), 0);
    // Choosing a kind does not stand in for Create, and the refused kind is not remembered.
    EXPECT_FALSE(ctrl.SetViewType(1));
    EXPECT_EQ(ctrl.ViewType(), -1);
    EXPECT_TRUE(backend.calls.empty());
    // The path is relative to the working directory, so a file of this name left there would make
    // the check fail.
    EXPECT_FALSE(std::filesystem::exists("x.ksk"));
}

TEST(GraphCtrl, TheFirstViewTypeReplacesTheViewOfCreate) {
    ResetProgramState();
    Tgraph_ctrl ctrl;
    ASSERT_TRUE(ctrl.Create());
    EXPECT_EQ(ctrl.ViewType(), -1);
    Tgraph_view* first = ctrl.View();
    ASSERT_NE(first, nullptr);
    // The colour marks this view. Comparing pointers would prove little, since a new view may get
    // the address of the old one.
    first->SetBackColor(0x123456);
    ASSERT_TRUE(ctrl.SetViewType(0));
    EXPECT_EQ(ctrl.ViewType(), 0);
    EXPECT_EQ(ctrl.View()->back_color, 0xF0FBFFu); // a fresh view
    ctrl.View()->SetBackColor(0x654321);
    ASSERT_TRUE(ctrl.SetViewType(0)); // the same kind keeps the view
    EXPECT_EQ(ctrl.View()->back_color, 0x654321u);
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    EXPECT_TRUE(ctrl.Draw(canvas, 0, 0, 640, 400));
    EXPECT_FALSE(backend.calls.empty());
}

TEST(GraphCtrl, KindsAndTheModelThatStays) {
    ResetProgramState();
    Tgraph_ctrl ctrl;
    ctrl.Create();
    Tgraph_model* model = ctrl.Model();
    // Set before a kind is chosen, so the values have to survive both view changes below.
    ASSERT_TRUE(ctrl.SetSeries(2, 3, {1.0, 2.0}));
    ctrl.SetViewType(2);
    EXPECT_NE(dynamic_cast<Tgraph_view_kasane*>(ctrl.View()), nullptr);
    ctrl.SetViewType(1);
    EXPECT_NE(dynamic_cast<Tgraph_view_3d*>(ctrl.View()), nullptr);
    EXPECT_EQ(ctrl.View()->model, model);
    EXPECT_EQ(ctrl.Model(), model);
    EXPECT_TRUE(model->IsKeiUsed(2, 3));
    EXPECT_EQ(*model->GetKei(2, 3), (std::vector<double>{1.0, 2.0}));
    // Another value makes a plain view and is kept as the kind.
    ctrl.SetViewType(5);
    EXPECT_EQ(ctrl.ViewType(), 5);
    Tgraph_view* plain = ctrl.View();
    EXPECT_EQ(dynamic_cast<Tgraph_view_3d*>(plain), nullptr);
    EXPECT_EQ(dynamic_cast<Tgraph_view_kasane*>(plain), nullptr);
    // Kinds 5 and 0 both give a plain view, but the stored numbers differ, so the change still
    // builds a new view and the mark is lost.
    plain->SetBackColor(1);
    ctrl.SetViewType(0);
    EXPECT_EQ(ctrl.ViewType(), 0);
    EXPECT_EQ(ctrl.View()->back_color, 0xF0FBFFu);
    // The forwarders reach the view and the model.
    EXPECT_TRUE(ctrl.SetAxisTitle(3, "A"));
    EXPECT_EQ(ctrl.View()->y_jiku[3].title, "A");
    // Index 3 is accepted above and 8 is out of range; the forwarder hands back the refusal.
    EXPECT_FALSE(ctrl.SetAxisTitle(8, "A"));
    EXPECT_TRUE(ctrl.SetXTitleFont("Face"));
    EXPECT_EQ(ctrl.View()->x_title_font_naem, "Face");
    EXPECT_EQ(ctrl.SetItemText(0, "x"), 0); // no items
    EXPECT_TRUE(ctrl.ClearSeries());
    EXPECT_FALSE(model->IsKeiUsed(2, 3));
    EXPECT_FALSE(ctrl.LoadSettings()); // no file name
    EXPECT_FALSE(ctrl.SaveData());
}

} // namespace

}  // namespace graphs_graphctrl_test_file
