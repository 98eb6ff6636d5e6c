/*
 * Runs the site dialog as real modal windows, with a script that answers each window in turn, and
 * also calls some of its methods directly. Sites are reached through TSiteAccess on the document's
 * model, so storing changes the model at once, even if the dialog is cancelled later. The checks
 * cover the returned result, the stored sites, the undo steps and the plan that EditPlan gives
 * back.
 */
#include "sitetools/ui/formsitesetting.h"

#include "core/tests/recordingsink.h"
#include "core/ui/tests/modalanswers.h"
#include "core/unitconverter.h"
#include "core/ui/setnamefrm.h"
#include "core/ui/stringgrid.h"
#include "document/kage.h"
#include "model/site.h"
#include "roofplan/yane.h"
#include "sitetools/siteaccess.h"
#include "sitetools/ui/framegroundkindsetting.h"
#include "sitetools/ui/installsitedialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace sitetools_ui_formsitesetting_test_file {

namespace {

using namespace Cad::SettingView;

// Writes an image only when VSM_GRAB_DIR names a folder; without it the call has no effect.
void Grab(QWidget* widget, const char* name) {
    if (const char* folder = std::getenv("VSM_GRAB_DIR")) {
        widget->grab().toImage().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
}

// A null name presses Cancel, any other is typed and confirmed. The assertion on the cast ends
// just this helper, not the test that uses it.
void AnswerName(QWidget* modal, const char* name) {
    auto* form = dynamic_cast<TZuzi_Set_Name_frm*>(modal);
    ASSERT_NE(form, nullptr);
    if (name) {
        form->name_edt->setText(QString::fromUtf8(name));
        form->OKBtn->click();
    } else {
        form->CancelBtn->click();
    }
}

// Types a square of side 20 into the point table and presses OK.
void TypeSquareAndOk(QWidget* modal) {
    auto* form = dynamic_cast<TFormSiteSetting*>(modal);
    ASSERT_NE(form, nullptr);
    Grab(form, "formsitesetting");
    TStringGrid* grid = form->FrameSetting->StringGridInput;
    // The corners run (0, 0), (20, 0), (20, -20), (0, -20).
    const double xs[] = {0, 20, 20, 0};
    const double ys[] = {0, 0, -20, -20};
    for (int i = 0; i < 4; ++i) {
        // Row 0 is the header and column 0 holds no coordinate, so point i goes into row i + 1,
        // with X in column 1 and Y in column 2.
        grid->SetCells(1, i + 1, std::to_string(xs[i]));
        grid->SetCells(2, i + 1, std::to_string(ys[i]));
    }
    form->FrameSetting->ButtonOk->click();
}

// Gives three points, a triangle, whatever the name says. The tests below count on 3.
Tsikiti Square(const std::string& name) {
    Tsikiti site;
    site.SetName(name);
    for (const TPoint2& p : {TPoint2(0, 0), TPoint2(10, 0), TPoint2(10, -10)}) {
        site.AddPoint(p);
    }
    return site;
}

class SiteSetting : public ::testing::Test {
protected:
    SiteSetting() {
        ResetGlobalUnitConverter();
        GlobalUnitConverter().SetMetric();
        // Connects the document's site command to the dialogs; EditSite opens them in the test
        // below.
        InstallSiteDialogs(document, nullptr);
    }
    TCadManager& Model() { return document.GetCadManager(); }

    TRecordingSink messages;
    Tkage document;
    // Each step runs on the next modal window that opens, or on the same one
    // while it stays open.
    TestDriver::TModalAnswers script;
};

} // namespace

// The name is asked before the form appears. Cancelling there returns 2, and neither a site nor an
// undo step is left behind.
TEST_F(SiteSetting, NoSiteAndNoNameGivesCancelWithoutShowing) {
    script.Add([](QWidget* modal) { AnswerName(modal, nullptr); });
    TSiteAccess sites(&Model());
    TFormSiteSetting form(nullptr, &sites);
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sites.GetCount(), 0);
    EXPECT_EQ(document.GetUndoCount(), 0u);
}

TEST_F(SiteSetting, TheSiteCommandStoresAFourPointSiteAsOneStep) {
    script.Add([](QWidget* modal) { AnswerName(modal, "Garden"); });
    // The steps run in the order they were added: the name window comes first, then the site form.
    script.Add(TypeSquareAndOk);
    EXPECT_EQ(document.EditSite(0), 1);
    ASSERT_EQ(Model().GetSites().Count(), 1);
    // Refers to the object in the model, so it must not be read after the Undo below takes the
    // site out again.
    const Tsikiti& site = *Model().GetSites().At(0);
    EXPECT_EQ(site.GetName(), "Garden");
    EXPECT_EQ(site.GetPointCount(), 4);
    EXPECT_TRUE(site.IsValid());
    ASSERT_EQ(document.GetUndoCount(), 1u);
    EXPECT_EQ(document.GetUndoNames().front(), "[編集]Site");
    // Naming and drawing the site count as one step, so a single Undo leaves no empty site behind.
    document.Undo(1);
    EXPECT_EQ(Model().GetSites().Count(), 0);
}

TEST_F(SiteSetting, AStoredWizardSiteLosesItsFlagAndStoresStayAfterCancel) {
    TSiteAccess sites(&Model());
    // The wizard flag is set on a stored site, and pressing Ok without any edit is enough to clear
    // it.
    sites.Add(Tsikiti::MakeWizardCopy(Square("Wizard")));
    ASSERT_TRUE(sites.Get(0)->GetIsWizardSite());
    script.Add([](QWidget* modal) {
        auto* form = dynamic_cast<TFormSiteSetting*>(modal);
        ASSERT_NE(form, nullptr);
        form->FrameSetting->ButtonOk->click();
    });
    TFormSiteSetting form(nullptr, &sites);
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_FALSE(sites.Get(0)->GetIsWizardSite());

    // Copy stores the current site and adds its copy; Cancel keeps both.
    script.Add([](QWidget* modal) {
        auto* form = dynamic_cast<TFormSiteSetting*>(modal);
        ASSERT_NE(form, nullptr);
        // Answers the name for the copy directly. A real name dialog would open another modal
        // window while this step is still running.
        form->FrameSetting->AskNameDialog = [](const std::string&, const std::string&,
                                               const std::vector<std::string>&) {
            return std::string("Copy");
        };
        form->FrameSetting->ButtonCopy->click();
        form->FrameSetting->ButtonCancel->click();
    });
    TFormSiteSetting again(nullptr, &sites);
    // The result is 2 for Cancel, yet two sites remain, because Copy had already stored them.
    EXPECT_EQ(again.ShowModal(), 2);
    ASSERT_EQ(sites.GetCount(), 2);
    EXPECT_EQ(sites.Get(1)->GetName(), "Copy");
    EXPECT_EQ(sites.Get(1)->GetPointCount(), 3);
}

TEST_F(SiteSetting, ACancelledPlanEditGivesThePlanBack) {
    TSiteAccess sites(&Model());
    sites.Add(Square("A"));
    TFormSiteSetting form(nullptr, &sites);
    // The form is not shown here, so Load has to make the stored site current; the editor below
    // receives it.
    form.FrameSetting->Load();
    TFusezu plan;
    plan.AddItem(std::make_unique<TYane>());
    // Without an editor nothing changes, and the user is told.
    EXPECT_EQ(form.EditPlan(plan).GetItems().size(), 1u);
    EXPECT_EQ(messages.Shown().size(), 1u);
    // Stays -1 if the editor is not called; 3 proves that it got the stored site's points.
    int seen = -1;
    // Empties the plan but returns 2. EditPlan must then give back the plan with its one roof, so
    // the editor may not work on the caller's plan.
    form.PlanEditor = [&seen](const Tsikiti& site, TFusezu& edited) {
        seen = site.GetPointCount();
        edited.DeleteAllItems();
        return 2;
    };
    EXPECT_EQ(form.EditPlan(plan).GetItems().size(), 1u);
    EXPECT_EQ(seen, 3);
    // The same deletion with result 1 is accepted, and the emptied plan comes back.
    form.PlanEditor = [](const Tsikiti&, TFusezu& edited) {
        edited.DeleteAllItems();
        return 1;
    };
    EXPECT_TRUE(form.EditPlan(plan).GetItems().empty());
}

} // namespace sitetools_ui_formsitesetting_test_file
