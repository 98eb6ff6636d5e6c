/*
 * Follows the arrays of a roof plan on their way into the document as panels hosted on one
 * section. SyncWithPlan brings a TPlanChildren in line with the plan, using the converter and the
 * namer, ApplyToDocument writes the children to the host section, and LoadFromDocument reads them
 * back for a later round. The fixture holds one model, its undo history and the host section, and
 * the tests look at the document side through Hosted(). The last test leaves the plan aside and
 * checks how sections are read and edited through TSectionAccess.
 */
#include "sitetools/planchildren.h"
#include "sitetools/sectionaccess.h"

#include "document/cadmanager.h"
#include "model/fusezu.h"
#include "model/panel.h"
#include "model/panelconverter.h"
#include "model/section.h"
#include "roofplan/fpanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace sitetools_planchildren_test_file {

namespace {

using Cad::SettingView::TGroundKind;
using Cad::SettingView::Section::TPlanChildren;
using Cad::SettingView::Section::TSectionAccess;

// A plan module array of n modules in a row, numbered arrayNo.
std::unique_ptr<TF_Panel> PlanArray(int arrayNo, int n, double x) {
    auto array = std::make_unique<TF_Panel>(arrayNo);
    array->type = 1;
    array->mdl_xw = 1.6;
    array->mdl_yw = 0.8;
    array->origin = TPoint2(x, 0.0);
    // One row of n columns, so the module count maisu has to equal keijo_LR times keijo_UD.
    array->keijo_LR = n;
    array->keijo_UD = 1;
    array->maisu = n;
    for (int i = 0; i < n; ++i) {
        array->cells[static_cast<std::size_t>(i)].col = i;
        array->cells[static_cast<std::size_t>(i)].row = 0;
        array->cells[static_cast<std::size_t>(i)].link = TPlanModule::kNotConverted;
    }
    return array;
}

// Array i gets 2 + i modules at x = 5 * i, so PlanOf(2) holds 2 modules at x 0 and 3 modules at x
// 5. The differing sizes let a test tell which array it has.
TFusezu PlanOf(int arrays) {
    TFusezu plan;
    for (int i = 0; i < arrays; ++i) {
        plan.AddItem(PlanArray(i, 2 + i, 5.0 * i));
    }
    return plan;
}

class PlanChildren : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared, so the model exists before
    // access takes its address. The converter starts without a host because the section is not in
    // the model yet.
    PlanChildren() : history(new Dvk::Command::TComManager()), converter(nullptr), access(&model) {
        model.SetComManager(history);
        Cad::TSection section;
        section.SetDefaultShape();
        section.Name = "S";
        model.Add(new Cad::TSection(section));
        // The local section ends with the constructor, so host must be the model's own object. The
        // tests compare Ids and addresses against it.
        host = model.GetSections().front();
        converter.SetHost(host);
    }
    // Asks the model on each call, so the result follows an ApplyToDocument or an Undo made just
    // before.
    std::vector<const Tpanel*> Hosted() const { return model.GetPanelsOnHost(host->Id); }

    TCadManager::THistoryPtr history;
    TCadManager model;
    Cad::Fusezu::TPanelConverter converter;
    TSectionAccess access;
    const Cad::TSection* host = nullptr;
};

} // namespace

TEST_F(PlanChildren, AnEmptyListTakesEveryPlanArrayAsANewNamedChild) {
    TPlanChildren children;
    // The namer is told that S_PV1 is in use and gets the base name S, so the names it hands out
    // have to step over that one.
    Cad::Fusezu::TPanelNamer namer({"S_PV1"});
    namer.SetBaseName("S");
    // The index list has one entry per existing child. With no children yet it is empty, and both
    // plan arrays come in as new.
    children.SyncWithPlan(PlanOf(2), {}, converter, namer);
    ASSERT_EQ(children.GetCount(), 2);
    // A child has no panel in the document until ApplyToDocument has run. After that, child i
    // answers with the hosted panel i.
    EXPECT_EQ(children.GetDocumentPanel(0), nullptr);
    EXPECT_NE(children.GetPanel(0).Name, children.GetPanel(1).Name);
    EXPECT_NE(children.GetPanel(0).Name, "S_PV1"); // taken before
    EXPECT_EQ(children.GetPanel(1).HostItem, 1);
    EXPECT_EQ(children.GetPanel(1).HostId, host->Id);

    children.ApplyToDocument(host->Id, model);
    ASSERT_EQ(Hosted().size(), 2u);
    EXPECT_EQ(children.GetDocumentPanel(0), Hosted()[0]);
    EXPECT_EQ(children.GetDocumentPanel(1), Hosted()[1]);
    EXPECT_EQ(Hosted()[0]->GetModuleCount(), 2);
}

TEST_F(PlanChildren, ADeletedPlanArrayTakesItsDocumentArrayAlong) {
    TPlanChildren children;
    Cad::Fusezu::TPanelNamer namer({});
    children.SyncWithPlan(PlanOf(2), {}, converter, namer);
    children.ApplyToDocument(host->Id, model);
    const Tpanel* second = Hosted()[1];

    // The first array was deleted in the editor, the second is now at 0.
    TPlanChildren reloaded;
    // Loading ties each child to the panel it came from, which lets the later apply replace that
    // panel instead of adding another.
    reloaded.LoadFromDocument(model, host->Id);
    ASSERT_EQ(reloaded.GetCount(), 2);
    TFusezu edited = PlanOf(2);
    edited.DeleteItem(edited.GetPanel(0));
    // Entry i tells where old child i now stands in the plan, and -1 means its array is gone. Here
    // child 0 is dropped and child 1 moves to plan item 0, keeping its document panel.
    reloaded.SyncWithPlan(edited, {-1, 0}, converter, namer);
    ASSERT_EQ(reloaded.GetCount(), 1);
    EXPECT_EQ(reloaded.GetDocumentPanel(0), second);
    EXPECT_EQ(reloaded.GetPanel(0).HostItem, 0);
    reloaded.ApplyToDocument(host->Id, model);
    ASSERT_EQ(Hosted().size(), 1u);
    EXPECT_EQ(Hosted()[0], second); // replaced in place, the same object

    // No child at all: every hosted array goes.
    TPlanChildren none;
    none.ApplyToDocument(host->Id, model);
    EXPECT_TRUE(Hosted().empty());
    // Removing the hosted arrays is a step in the history, so a single Undo brings the remaining
    // one back.
    history->Undo();
    EXPECT_EQ(Hosted().size(), 1u);
}

TEST_F(PlanChildren, AShortOrWrongIndexListIsRefusedWithNothingChanged) {
    TPlanChildren children;
    Cad::Fusezu::TPanelNamer namer({});
    children.SyncWithPlan(PlanOf(2), {}, converter, namer);
    const std::string before = children.GetPanel(0).Name;
    // With two children and two plan arrays, {0} is an entry short, the 2 in {0, 2} is past the
    // last plan index 1, and -2 lies below the -1 that marks a deletion. The count and the name
    // show that the throw comes before any change.
    for (const std::vector<int>& bad : {std::vector<int>{0}, std::vector<int>{0, 2},
                                        std::vector<int>{-2, 0}}) {
        EXPECT_THROW(children.SyncWithPlan(PlanOf(2), bad, converter, namer),
                     std::invalid_argument);
        ASSERT_EQ(children.GetCount(), 2);
        EXPECT_EQ(children.GetPanel(0).Name, before);
    }
}

TEST_F(PlanChildren, MoveAndTurnFollowTheSection) {
    TPlanChildren children;
    Cad::Fusezu::TPanelNamer namer({});
    children.SyncWithPlan(PlanOf(1), {}, converter, namer);
    Tpanel& panel = children.GetPanel(0);
    const TPoint3 at = panel.GetPosition();
    const double direction = panel.Direction;
    // A zero move and a zero turn must leave the values bit for bit the same, hence EXPECT_EQ on
    // doubles, even with a centre away from the panel.
    children.MoveBy(0, 0);
    children.RotateAbout(TPoint2(3, 4), 0);
    EXPECT_EQ(panel.GetPosition().x, at.x);
    EXPECT_EQ(panel.GetPosition().y, at.y);
    EXPECT_EQ(panel.Direction, direction);

    children.MoveBy(2, -1);
    EXPECT_NEAR(panel.GetPosition().x, at.x + 2, 1e-9);
    EXPECT_NEAR(panel.GetPosition().y, at.y - 1, 1e-9);
    children.RotateAbout(TPoint2(panel.GetPosition().x, panel.GetPosition().y), 30);
    EXPECT_NEAR(panel.Direction, direction + 30, 1e-9);
    EXPECT_NEAR(panel.GetPosition().x, at.x + 2, 1e-9); // turned about itself
}

// TGroundKind carries the direction with the opposite sign to the section: a section at 30 reads
// as -30, and a kind with 30 is stored as -30.
TEST_F(PlanChildren, SectionAccessNegatesTheDirectionAndEditsUndoably) {
    ASSERT_EQ(access.GetCount(), 1);
    Cad::TSection turned(*host);
    turned.SetDirection(30);
    EXPECT_DOUBLE_EQ(TGroundKind(turned).Direction, -30.0);

    TGroundKind kind = access.GetItem(0);
    kind.Direction = 30;
    kind.X = 4;
    kind.Y = 5;
    kind.Points = {{0, 0}, {3, 0}, {3, 3}};
    // Direction, position and points all change in one SetItem, which may add just one undo step.
    const std::size_t steps = history->GetUndoCount();
    access.SetItem(0, kind);
    EXPECT_EQ(history->GetUndoCount(), steps + 1);
    EXPECT_DOUBLE_EQ(host->Direction, -30.0);
    EXPECT_DOUBLE_EQ(host->GetPosition().x, 4.0);
    EXPECT_DOUBLE_EQ(host->GetPosition().y, 5.0);
    EXPECT_EQ(host->GetPointCount(), 3);
    EXPECT_EQ(model.GetSections().front(), host); // the same object
    access.AddItem(kind);
    ASSERT_EQ(access.GetCount(), 2);
    EXPECT_NE(access.GetSection(1)->Id, host->Id);
    access.DeleteItem(1);
    EXPECT_EQ(access.GetCount(), 1);
    // The last step is the delete, so this Undo returns the second section.
    history->Undo();
    EXPECT_EQ(access.GetCount(), 2);
    EXPECT_THROW(access.GetItem(5), std::out_of_range);
}

} // namespace sitetools_planchildren_test_file
