/*
 * Checks the state behind a viewpoint dialog: the texts of its angle, scale and centre fields, and
 * their way into the document's view. An edit is opened on a document, the Leave calls take the
 * text of a field and return the text to show there, and Apply writes the outcome back. Centring
 * on a named object is a further way to move the centre. Lengths are shown through a global unit
 * converter, so the tests depend on the unit set before an edit is opened.
 */
#include "cadview/viewpointedit.h"

#include "core/unitconverter.h"
#include "document/kage.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cadview_viewpointedit_test_file {

namespace {

class ViewpointEdit : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalUnitConverter();
        GlobalUnitConverter().SetMetric();
        doc.SetViewAzimuth(30);
        doc.SetViewElevation(45);
        // A window 60 wide and 40 high about the centre (10, 10). The scale field opens with the
        // width.
        doc.GetCadManager().GetView().SetBounds(-20, -10, 40, 30);
    }
    // The converter is shared by all tests of the process; the imperial setting of one would
    // otherwise change the texts of the next.
    void TearDown() override { ResetGlobalUnitConverter(); }
    Tkage doc;
};

TEST(ViewpointEditOpen, UnsetAnglesOpenAsZeroAndStayAfterCancel) {
    Tkage doc;
    // A new view has NaN for its angles. The fixture is not used here because its SetUp would
    // store real ones.
    doc.GetCadManager().GetView() = TViewInfo(); // no stored angles
    doc.GetCadManager().GetView().SetBounds(0, 0, 10, 10);
    ASSERT_TRUE(std::isnan(doc.GetViewAzimuth()));
    {
        // The inner block ends the life of the edit before the document is looked at again.
        TViewpointEdit edit(doc);
        EXPECT_EQ(edit.GetTheta(), 0.0);
        EXPECT_EQ(edit.GetPhi(), 0.0);
        EXPECT_EQ(edit.ThetaText(), "0");
    } // closed without OK
    // The zeros are in the document although Apply was not called, so merely opening the edit
    // replaces unset angles.
    EXPECT_EQ(doc.GetViewAzimuth(), 0.0);
    EXPECT_EQ(doc.GetViewElevation(), 0.0);
}

TEST_F(ViewpointEdit, LeavingTheFieldsTakesOnlyValuesWithinTheirLimits) {
    TViewpointEdit edit(doc);
    EXPECT_EQ(edit.ThetaText(), "30");
    EXPECT_EQ(edit.ScaleText(), "60.00");
    // A refused entry keeps the old value, and the old text is returned for the field to show.
    EXPECT_EQ(edit.LeaveTheta("200"), "30");
    EXPECT_EQ(edit.GetTheta(), 30.0);
    // The limit itself is accepted.
    EXPECT_EQ(edit.LeaveTheta("-180"), "-180");
    EXPECT_EQ(edit.LeaveTheta("abc"), "-180");
    // The value kept is the one shown, rounded to two decimals, not the longer number typed.
    EXPECT_EQ(edit.LeavePhi("12.3456"), "12.35");
    EXPECT_EQ(edit.GetPhi(), 12.35);
    EXPECT_EQ(edit.LeavePhi("-1"), "12.35");
    EXPECT_EQ(edit.LeavePhi("90.5"), "12.35");
    EXPECT_EQ(edit.LeaveScale("0.001"), "60.00");
    EXPECT_EQ(edit.LeaveScale("12.345"), "12.35");
    EXPECT_EQ(edit.GetScale(), 12.35);
    // 20000 lies beyond the centre's limit of 10000, so the field gets back the text it had.
    EXPECT_EQ(edit.LeaveCentreX("20000"), edit.CentreXText());
    EXPECT_EQ(edit.GetCentreX(), 10.0);
    edit.LeaveCentreX("-12.5");
    EXPECT_EQ(edit.GetCentreX(), -12.5);
    // An empty text counts as invalid, not as 0: the centre stays at 10.
    edit.LeaveCentreY("");
    EXPECT_EQ(edit.GetCentreY(), 10.0);
}

TEST_F(ViewpointEdit, TypedTextsAreFlaggedWhileInvalid) {
    // The checks are static, so a field can be flagged while typing without changing an edit. Both
    // ends of the range count as valid.
    EXPECT_FALSE(TViewpointEdit::IsValidScaleText("0.001"));
    EXPECT_TRUE(TViewpointEdit::IsValidScaleText("0.01"));
    EXPECT_TRUE(TViewpointEdit::IsValidScaleText("10000"));
    EXPECT_FALSE(TViewpointEdit::IsValidScaleText("10000.1"));
    EXPECT_TRUE(TViewpointEdit::IsValidCentreText("-10000"));
    EXPECT_FALSE(TViewpointEdit::IsValidCentreText("10001"));
    EXPECT_FALSE(TViewpointEdit::IsValidCentreText("x"));
}

TEST_F(ViewpointEdit, OkWithUnchangedCentreTextsKeepsTheCentreExactly) {
    doc.GetCadManager().GetView().SetBounds(-20.123456789, -10.1, 40.7, 30.3);
    const double cx = (doc.GetViewXMin() + doc.GetViewXMax()) / 2;
    const double cy = (doc.GetViewYMin() + doc.GetViewYMax()) / 2;
    TViewpointEdit edit(doc);
    // Changes only the scale, so that Apply has to rebuild the window about a centre the user did
    // not touch.
    edit.LeaveScale("50");
    edit.Apply(edit.CentreXText(), edit.CentreYText());
    // The texts show fewer decimals: read back, the centre would move by more.
    EXPECT_NEAR((doc.GetViewXMin() + doc.GetViewXMax()) / 2, cx, 1e-12);
    EXPECT_NEAR((doc.GetViewYMin() + doc.GetViewYMax()) / 2, cy, 1e-12);
    EXPECT_DOUBLE_EQ(doc.GetViewWidth(), 50.0);
    // The scale sets both extents: the height goes from 40.4 to 50 and the window becomes square.
    EXPECT_DOUBLE_EQ(doc.GetViewYMax() - doc.GetViewYMin(), 50.0);
}

TEST_F(ViewpointEdit, OkMovesTheWindowByTheEditedCentre) {
    TViewpointEdit edit(doc);
    const std::string x = edit.LeaveCentreX("15");
    // Leaving the field with its own text stands for passing through it without typing.
    const std::string y = edit.LeaveCentreY(edit.CentreYText());
    edit.LeaveTheta("-45");
    edit.Apply(x, y);
    EXPECT_EQ(doc.GetViewAzimuth(), -45.0);
    // The elevation was not edited and is written back as it was opened.
    EXPECT_EQ(doc.GetViewElevation(), 45.0);
    EXPECT_DOUBLE_EQ((doc.GetViewXMin() + doc.GetViewXMax()) / 2, 15.0);
    EXPECT_DOUBLE_EQ((doc.GetViewYMin() + doc.GetViewYMax()) / 2, 10.0);
}

TEST_F(ViewpointEdit, KindsOnlyForObjectsPresentAndNoScatteredArrays) {
    EXPECT_TRUE(TViewpointEdit(doc).GetKinds().empty());

    Tpanel scattered;
    // An array of this shape is left out both as a kind and by name: with only it and a tree
    // present, the tree is the single entry.
    scattered.ArrayShape = PANEL_BARA;
    scattered.Name = "Loose";
    doc.AddObject(&scattered);
    TTree tree;
    tree.Name = "Oak";
    doc.AddObject(&tree);
    const TViewpointEdit onlyTrees(doc);
    ASSERT_EQ(onlyTrees.GetKinds().size(), 1u);
    EXPECT_EQ(onlyTrees.GetKinds()[0].Text, "Tree");

    Tpanel rows;
    rows.Name = "South";
    doc.AddObject(&rows);
    const TViewpointEdit both(doc);
    // A kind's index belongs to the edit it came from: the tree was 0 in the edit above and is 1
    // in this one.
    ASSERT_EQ(both.GetKinds().size(), 2u);
    EXPECT_EQ(both.GetKinds()[0].Text, "PV array");
    EXPECT_EQ(both.GetObjectNames(0), (std::vector<std::string>{"South"}));
    EXPECT_EQ(both.GetObjectNames(1), (std::vector<std::string>{"Oak"}));
}

TEST_F(ViewpointEdit, CentringPutsTheObjectsBasePointInTheMiddle) {
    Tbuild building;
    building.SetDefaultShape();
    building.Name = "Hall";
    building.SetPosition(TPoint3(10.0, 5.0, 4.0));
    doc.AddObject(&building);
    TViewpointEdit edit(doc);
    ASSERT_EQ(edit.GetKinds().size(), 1u);
    std::string x, y;
    // The angles come from the texts passed in, not from the document, whose azimuth is 30. The
    // new centre height is 5 + 4 = 9.
    ASSERT_TRUE(edit.CentreOnObject(0, "Hall", "0", "45", x, y));
    // θ 0, φ 45: the base point 4 m up lies 4 m further north in the view.
    EXPECT_NEAR(edit.GetCentreX(), 10.0, 1e-9);
    EXPECT_NEAR(edit.GetCentreY(), 9.0, 1e-9);
    // The last two arguments receive the centre as text in the user's unit, ready for the fields.
    EXPECT_EQ(x, GlobalUnitConverter().LengthToString(edit.GetCentreX()));

    // Looking level: the centre stays.
    TViewpointEdit level(doc);
    // Still true although the centre does not move: the result says that the object was found, as
    // the unknown name below shows.
    ASSERT_TRUE(level.CentreOnObject(0, "Hall", "0", "0", x, y));
    EXPECT_EQ(level.GetCentreX(), 10.0);
    EXPECT_EQ(level.GetCentreY(), 10.0);
    EXPECT_FALSE(level.CentreOnObject(0, "Nowhere", "0", "45", x, y));
}

TEST_F(ViewpointEdit, FeetAndInchesCentresStayInTheUsersUnit) {
    // Set before the edit is opened, so that its first texts are already in feet and inches.
    GlobalUnitConverter().SetImperial();
    TViewpointEdit edit(doc);
    const std::string shown = edit.CentreXText();
    EXPECT_EQ(shown, GlobalUnitConverter().LengthToString(10.0));
    const std::string typed = GlobalUnitConverter().LengthToString(3.048); // 10 ft
    const std::string back = edit.LeaveCentreX(typed);
    EXPECT_EQ(back, typed);
    // A millimetre of slack, since the value has passed through a rounded text.
    EXPECT_NEAR(edit.GetCentreX(), 3.048, 1e-3);
    EXPECT_EQ(edit.ScaleText(), "60.00"); // the scale stays in metres
}

} // namespace

}  // namespace cadview_viewpointedit_test_file
