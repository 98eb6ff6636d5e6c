/*
 * Drives the section dialog against an in-memory document that holds one section with two plan
 * arrays and the 3D array of each. The tests type into the frame, let BuildSection move the form's
 * own copies of the arrays, press a button and then read the document again to see what was
 * stored. Lambdas stand in for the plan editor, the name dialog and the placing step, so no test
 * waits for a user.
 */
#include "sitetools/ui/formsectionsetting.h"

#include "core/tests/recordingsink.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "model/fusezu.h"
#include "model/panel.h"
#include "model/panelconverter.h"
#include "model/section.h"
#include "roofplan/fpanel.h"
#include "roofplan/yane.h"
#include "sitetools/ui/framegroundkindsetting.h"
#include "sitetools/ui/installsitedialogs.h"
#include "localisation/ui/stdcontrols.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace sitetools_ui_formsectionsetting_test_file {

namespace {

using namespace Cad::SettingView;

// Does nothing unless VSM_GRAB_DIR is set, so a normal run writes no images. A failed save is
// ignored and does not fail the test.
void Grab(QWidget* widget, const char* name) {
    if (const char* folder = std::getenv("VSM_GRAB_DIR")) {
        widget->grab().toImage().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
}

// Two columns by one row give the two modules of maisu, and the loop fills just those two cells. A
// caller passes a different x for each array to keep their origins apart.
std::unique_ptr<TF_Panel> PlanArray(int arrayNo, double x) {
    auto array = std::make_unique<TF_Panel>(arrayNo);
    array->type = 1;
    array->mdl_xw = 1.6;
    array->mdl_yw = 0.8;
    array->origin = TPoint2(x, 2.0);
    array->keijo_LR = 2;
    array->keijo_UD = 1;
    array->maisu = 2;
    for (int i = 0; i < 2; ++i) {
        array->cells[static_cast<std::size_t>(i)].col = i;
        array->cells[static_cast<std::size_t>(i)].link = TPlanModule::kNotConverted;
    }
    return array;
}

class SectionSetting : public ::testing::Test {
protected:
    // A section at (10, 20) with a roof and two plan arrays, each hosting its
    // 3D array in the document.
    SectionSetting() : locate(TViewSetting(), TColorSetting(), TRect()) {
        // The converter is global, so the units are set here and do not depend on the test that
        // ran before. The typed "12" then means 12 m.
        ResetGlobalUnitConverter();
        GlobalUnitConverter().SetMetric();
        Cad::TSection section;
        section.SetDefaultShape();
        section.Name = "Field";
        section.SetPosition(TPoint3(10, 20, 0));
        TFusezu plan;
        // The roof is the plan's first item, yet GetPanel(0) below is the first array, because
        // GetPanel counts arrays and not items.
        plan.AddItem(std::make_unique<TYane>());
        plan.AddItem(PlanArray(0, 0.0));
        plan.AddItem(PlanArray(1, 5.0));
        section.SetPlan(plan);
        Model().Add(new Cad::TSection(section));
        // Points at the section stored in the document, not at the local one, so the tests see
        // through it what Ok writes.
        host = Model().GetSections().front();
        Cad::Fusezu::TPanelConverter converter(nullptr);
        converter.SetHost(host);
        for (int k = 0; k < 2; ++k) {
            TF_Panel array(*host->GetPlan().GetPanel(k));
            Tpanel panel = converter.ToPanel(array, Tpanel());
            // The index of the plan array this 3D array belongs to. It must match the order in
            // which the arrays were added to the plan.
            panel.HostItem = k;
            panel.Name = "Field_PV" + std::to_string(k + 1);
            Model().Add(new Tpanel(panel));
        }
    }
    TCadManager& Model() { return document.GetCadManager(); }
    // Looks the arrays up again on each call, because Ok may delete some of them. The tests rely
    // on the order in which they were added.
    std::vector<const Tpanel*> Hosted() { return Model().GetPanelsOnHost(host->Id); }
    std::unique_ptr<TFormSectionSetting> Open() {
        auto form = std::make_unique<TFormSectionSetting>(nullptr, &locate, nullptr, &document);
        // The tests press buttons without running ShowModal, so the frame is filled from the model
        // here.
        form->FrameSetting->Load();
        return form;
    }
    // QLineEdit::setText does not emit editingFinished, so the tests call ReadFields afterwards to
    // make the frame take the text.
    static void SetEdit(QLineEdit* edit, const char* text) { edit->setText(QString::fromUtf8(text)); }

    // Declared first and so destroyed last: it still receives messages while the document goes
    // away.
    TRecordingSink messages;
    Tkage document;
    TLocateScreen locate;
    const Cad::TSection* host = nullptr;
};

} // namespace

TEST_F(SectionSetting, TheChildrenFollowAMoveAndATurnOnce) {
    auto form = Open();
    ASSERT_EQ(form->Children().GetCount(), 2);
    // Copies taken before any build, because BuildSection changes the children themselves.
    const TPoint3 at = form->Children().GetPanel(1).GetPosition();
    const double direction = form->Children().GetPanel(1).Direction;
    // The section stands at (10, 20), so 12 and 19 are a move of +2 in x and -1 in y, which each
    // child must follow.
    SetEdit(form->FrameSetting->LabeledEditX, "12");
    SetEdit(form->FrameSetting->LabeledEditY, "19");
    form->FrameSetting->ReadFields();
    form->BuildSection();
    EXPECT_NEAR(form->Children().GetPanel(1).GetPosition().x, at.x + 2, 1e-6);
    EXPECT_NEAR(form->Children().GetPanel(1).GetPosition().y, at.y - 1, 1e-6);
    // A build applies the change since the previous build. Measured from the stored section again,
    // the second call would put the child at +4 in x.
    form->BuildSection(); // nothing changed since
    EXPECT_NEAR(form->Children().GetPanel(1).GetPosition().x, at.x + 2, 1e-6);
    EXPECT_NEAR(form->Children().GetPanel(1).Direction, direction, 1e-9);

    // Turned by 30 degrees in the dialog: the arrays turn with it in the model.
    SetEdit(form->FrameSetting->JvSpinEditDirection, "30");
    form->FrameSetting->ReadFields();
    form->show();
    Grab(form.get(), "formsectionsetting");
    form->FrameSetting->ButtonOk->click();
    // The dialog's angle and the section's Direction have opposite signs: 30 typed is stored as
    // -30, while the Direction of the arrays grows by 30.
    EXPECT_DOUBLE_EQ(host->Direction, -30.0);
    ASSERT_EQ(Hosted().size(), 2u);
    EXPECT_NEAR(Hosted()[1]->Direction, direction + 30.0, 1e-9);
    EXPECT_NEAR(Hosted()[0]->Direction, direction + 30.0, 1e-9);
    EXPECT_GT(document.GetUndoCount(), 0u);
}

// The cancelled form has already moved its children by 30 m, from x 10 to 40. Neither the document
// nor the next form may keep any of that, so a plain Ok afterwards leaves the arrays in place.
TEST_F(SectionSetting, ReopeningAfterCancelWithUnstoredEditsMovesNothing) {
    const TPoint3 at = Hosted()[0]->GetPosition();
    {
        auto form = Open();
        SetEdit(form->FrameSetting->LabeledEditX, "40");
        form->FrameSetting->ReadFields();
        form->BuildSection();
        form->FrameSetting->ButtonCancel->click();
    }
    EXPECT_NEAR(Hosted()[0]->GetPosition().x, at.x, 1e-9);
    auto again = Open();
    again->FrameSetting->ButtonOk->click();
    EXPECT_NEAR(Hosted()[0]->GetPosition().x, at.x, 1e-9);
    EXPECT_NEAR(Hosted()[0]->GetPosition().y, at.y, 1e-9);
}

TEST_F(SectionSetting, OkClearsTheWiringOnlyWhenTheWiredCountChanged) {
    // One wired module on each array, wired in place as the circuit dialog does.
    for (const Tpanel* panel : Hosted()) {
        // Hosted returns pointers to const, but the fixture created the objects as non-const, so
        // writing through the cast is defined.
        Tpanel* wired = const_cast<Tpanel*>(panel);
        wired->Cell(0).StringIndex = 0;
        wired->Cell(0).StringPosition = 0;
    }
    {
        auto form = Open();
        // Nothing was edited: two wired modules before and two after, so the wiring stays.
        form->FrameSetting->ButtonOk->click();
    }
    ASSERT_EQ(Hosted().size(), 2u);
    EXPECT_EQ(Hosted()[1]->CountWiredModules(), 1);
    // The plan edit deletes the first array: one wired module fewer.
    auto form = Open();
    // Stands in for the plan editor. The indices run from old to new array: {-1, 0} says that
    // array 0 is gone and array 1 is now array 0. Returning 1 accepts the edit.
    form->PlanEditor = [](const Cad::TSection&, TFusezu& plan, std::vector<int>& indices) {
        plan.DeleteItem(plan.GetPanel(0));
        indices = {-1, 0};
        return 1;
    };
    // EditPlan hands the edited plan back, so it has to be put into the frame before Ok.
    form->FrameSetting->SetPlan(form->EditPlan(*form->FrameSetting->GetPlan()));
    form->FrameSetting->ButtonOk->click();
    ASSERT_EQ(Hosted().size(), 1u);
    // The count fell from two to one, so the surviving array loses its wiring too, although it was
    // not edited itself.
    EXPECT_EQ(Hosted()[0]->CountWiredModules(), 0);
}

// Ok on one section also tidies the others: a section that is not in plan input loses the arrays
// of its plan, while the edited one keeps its two.
TEST_F(SectionSetting, OkStripsTheArraysOfSectionsOutOfPlanInput) {
    Cad::TSection simple(*host);
    // The copy carries the Id of host, which must not occur twice in the model.
    simple.Id = -1;
    simple.Name = "Simple";
    simple.SetPlanInput(false);
    Model().Add(new Cad::TSection(simple));
    ASSERT_EQ(Model().GetSections().size(), 2u);
    auto form = Open();
    form->FrameSetting->ButtonOk->click();
    EXPECT_EQ(Model().GetSections()[1]->GetPlan().GetPanelCount(), 0);
    EXPECT_EQ(Model().GetSections()[0]->GetPlan().GetPanelCount(), 2);
}

TEST_F(SectionSetting, PlacingShowsTheCurrentChildrenAndChangesOnlyThePosition) {
    auto form = Open();
    SetEdit(form->FrameSetting->LabeledEditX, "13");
    form->FrameSetting->ReadFields();
    std::vector<double> shownX;
    // Runs in place of the interactive step: notes where the arrays stand in the model it is
    // given, moves the target and accepts with 1.
    locate.Place = [&](TCadManager& copy, Tbuttai& target) {
        for (const Tpanel* panel : copy.GetPanelsOnHost(host->Id)) {
            shownX.push_back(panel->GetPosition().x);
        }
        target.SetPosition(TPoint3(50, 60, 0));
        return 1;
    };
    const std::size_t steps = document.GetUndoCount();
    form->ButtonLocate->click();
    ASSERT_EQ(shownX.size(), 2u);
    // 13 typed against the stored 10 shifts the shown arrays by 3, while the document's own arrays
    // have not moved.
    EXPECT_NEAR(shownX[0], Hosted()[0]->GetPosition().x + 3, 1e-6); // the working copies
    EXPECT_EQ(form->FrameSetting->LabeledEditX->text().toStdString(), "50.000");
    EXPECT_EQ(form->FrameSetting->LabeledEditY->text().toStdString(), "60.000");
    // Placing fills only the edit fields. The document gets no undo step and the section stays at
    // x 10, since Ok has not been pressed.
    EXPECT_EQ(document.GetUndoCount(), steps);
    EXPECT_DOUBLE_EQ(host->GetPosition().x, 10.0);
}

TEST_F(SectionSetting, APlanEditThatDeletesAnArrayDeletesItsDocumentArray) {
    auto form = Open();
    // Kept to compare addresses later: the surviving array must be the same object, not a new one
    // put in its place.
    const Tpanel* second = Hosted()[1];
    form->PlanEditor = [](const Cad::TSection&, TFusezu& plan, std::vector<int>& indices) {
        plan.DeleteItem(plan.GetPanel(0));
        indices = {-1, 0};
        return 1;
    };
    form->FrameSetting->ButtonPlanSetting->setEnabled(true);
    form->FrameSetting->SetPlan(form->EditPlan(*form->FrameSetting->GetPlan()));
    // The form drops its working copy at once; the document follows on Ok.
    ASSERT_EQ(form->Children().GetCount(), 1);
    form->FrameSetting->ButtonOk->click();
    ASSERT_EQ(Hosted().size(), 1u);
    EXPECT_EQ(Hosted()[0], second);
    EXPECT_EQ(host->GetPlan().GetPanelCount(), 1);
}

TEST_F(SectionSetting, NoSectionAndNoNameGivesCancel) {
    Tkage empty;
    TFormSectionSetting form(nullptr, &locate, nullptr, &empty);
    // An empty document makes the form ask for a name first. The empty answer counts as no name,
    // so ShowModal returns 2 and adds no section.
    form.FrameSetting->AskNameDialog = [](const std::string&, const std::string&,
                                          const std::vector<std::string>&) {
        return std::string();
    };
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_TRUE(empty.GetCadManager().GetSections().empty());
}

} // namespace sitetools_ui_formsectionsetting_test_file
