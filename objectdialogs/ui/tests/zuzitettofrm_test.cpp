/*
 * Runs the tower dialog, which edits pyramids, prisms and truncated pyramids, against an in-memory
 * document. Scripts type into the fields, call the exit handlers and compare the displayed text
 * with the dialog's current object, then in some cases with the document after closing. Display
 * and storage differ in sign for Y and for the direction, so both sides are checked. The fixture
 * fixes the global unit converter to metric for each test and resets it afterwards.
 */
#include "objectdialogs/ui/zuzitettofrm.h"

#include "core/colorsetting.h"
#include "core/inputcheck.h"
#include "core/tests/recordingsink.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "objectdialogs/ui/installobjectdialogs.h"
#include "objectdialogs/ui/tests/dialogscript.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace objectdialogs_ui_zuzitettofrm_test_file {

namespace {

using namespace ObjectDialogTest;

class TowerDialog : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }

    // The values differ from the dialog's own defaults of 3 corners and height 1, so a field that
    // was not loaded from the object would be noticed. The default shape is the prism, which has
    // the upper radius field disabled.
    void AddTower(const std::string& name, TTettoShape shape = tsCHU) {
        Ttetto t;
        t.Name = name;
        t.Kakusu = 4;
        t.Radius = 1.0;
        t.Height = 5.0;
        t.TettoShape = shape;
        doc_.AddObject(&t);
    }
    int Run(const std::function<void(TZuzi_Tetto_frm&)>& script) {
        return RunScripted<TZuzi_Tetto_frm>(doc_, colors_, script);
    }
    static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
    // Text set from code does not finish an edit, so the caller supplies the exit handler that
    // takes the value over.
    static void Enter(QLineEdit* edit, const char* text, const std::function<void()>& leave) {
        edit->setText(QString::fromUtf8(text));
        leave();
    }
    // Takes any QWidget and looks just at its palette, where the dialog marks a bad entry through
    // the Base colour.
    static bool IsYellow(const QWidget* edit) {
        return FromQColor(edit->palette().color(QPalette::Base)) == InputErrorColor;
    }

    TRecordingSink messages_;
    TColorSetting colors_;
    Tkage doc_;
};

TEST_F(TowerDialog, ANewFirstTowerIsAUnitTriangularPyramid) {
    InstallObjectDialogs(doc_, nullptr);
    std::string proposed;
    // The document is empty, so two windows appear in turn: the name prompt, then the dialog for
    // the tower just named. chain.Done() below confirms that both were answered.
    TModalChain chain({[&](QWidget* modal) {
                           auto* form = qobject_cast<TZuzi_Set_Name_frm*>(modal);
                           proposed = form->Text();
                           form->OKBtn->click();
                       },
                       [&](QWidget* modal) {
                           auto* form = dynamic_cast<TZuzi_Tetto_frm*>(modal);
                           ASSERT_NE(form, nullptr);
                           EXPECT_TRUE(form->Tetto_kakusui_rbtn->isChecked());
                           // A pyramid ends in a point, so the upper radius is shown as 0.000 but
                           // cannot be edited.
                           EXPECT_FALSE(form->Edit_up_r->isEnabled());
                           EXPECT_EQ(form->Tetto_kakusu_edt->value(), 3);
                           EXPECT_EQ(Text(form->Tetto_r_edt), "1.000");
                           EXPECT_EQ(Text(form->Edit_up_r), "0.000");
                           EXPECT_EQ(Text(form->Tetto_h_edt), "1.000");
                           EXPECT_EQ(Text(form->Tetto_Muki_edt), "0.00");
                           form->OKBtn->click();
                       }});
    EXPECT_EQ(doc_.EditTower(0, &colors_), 1);
    EXPECT_TRUE(chain.Done());
    EXPECT_EQ(proposed, "Cone or Pole-001");
    ASSERT_EQ(doc_.GetTowerCount(), 1u);
    const Ttetto& t = *doc_.GetTower(0);
    EXPECT_EQ(t.Kakusu, 3u);
    EXPECT_EQ(t.TettoShape, tsSUI);
    EXPECT_EQ(t.Radius, 1.0);
    EXPECT_EQ(t.Height, 1.0);
    EXPECT_EQ(t.ColorMain, colors_.Tower);
    EXPECT_EQ(t.ColorMainShade, colors_.TowerShade);
    // Naming, creating and accepting the tower must add up to one undo entry.
    EXPECT_EQ(doc_.GetUndoNames(), (std::vector<std::string>{"[編集]Cone or Pole"}));
}

TEST_F(TowerDialog, DirectionsOfAFullTurnAreRefusedOthersFolded) {
    AddTower("T");
    Run([&](TZuzi_Tetto_frm& form) {
        Enter(form.Tetto_Muki_edt, "30", [&] { form.Tetto_Muki_edtExit(); });
        EXPECT_EQ(form.Current()->Direction, -30.0);
        // A full turn in either sense is marked while typing and dropped on leaving, so the
        // earlier 30 returns and the stored -30 stays. The text is streamed into each check to
        // tell which of the two values failed.
        for (const char* full : {"360", "-360"}) {
            form.Tetto_Muki_edt->setText(QString::fromUtf8(full));
            EXPECT_TRUE(IsYellow(form.Tetto_Muki_edt)) << full;
            form.Tetto_Muki_edtExit();
            EXPECT_EQ(Text(form.Tetto_Muki_edt), "30.00") << full;
            EXPECT_EQ(form.Current()->Direction, -30.0) << full;
        }
        // Beyond a full turn the value is reduced, not refused: 400 - 360 = 40, stored as -40.
        Enter(form.Tetto_Muki_edt, "400", [&] { form.Tetto_Muki_edtExit(); });
        EXPECT_EQ(Text(form.Tetto_Muki_edt), "40.00");
        EXPECT_EQ(form.Current()->Direction, -40.0);
    });
}

TEST_F(TowerDialog, SizesAtTheirLimits) {
    AddTower("T");
    Run([&](TZuzi_Tetto_frm& form) {
        form.Tetto_h_edt->setText(QStringLiteral("0.01"));
        EXPECT_TRUE(IsYellow(form.Tetto_h_edt)); // the hint is open below, the exit is not
        form.Tetto_h_edtExit();
        // 0.01 is accepted as a height although the field was yellow, so the colour does not
        // predict whether the exit takes a value.
        EXPECT_EQ(form.Current()->Height, 0.01);
        form.Tetto_r_edt->setText(QStringLiteral("0.01"));
        // For the radius the same 0.01 is not marked and is accepted too. Half of it, 0.005, is
        // refused, and the field goes back to 0.010.
        EXPECT_FALSE(IsYellow(form.Tetto_r_edt));
        form.Tetto_r_edtExit();
        EXPECT_EQ(form.Current()->Radius, 0.01);
        Enter(form.Tetto_r_edt, "0.005", [&] { form.Tetto_r_edtExit(); });
        EXPECT_EQ(Text(form.Tetto_r_edt), "0.010");
        Enter(form.Tetto_iti_y_edt, "5", [&] { form.Tetto_iti_y_edtExit(); });
        // Y is stored with its sign reversed, while the field keeps showing 5.000 as typed.
        EXPECT_EQ(form.Current()->Y, -5.0);
        EXPECT_EQ(Text(form.Tetto_iti_y_edt), "5.000");
    });
}

TEST_F(TowerDialog, TheUpperRadiusIsKeptAcrossShapes) {
    AddTower("T", tsDAI);
    Run([&](TZuzi_Tetto_frm& form) {
        EXPECT_TRUE(form.Edit_up_r->isEnabled());
        Enter(form.Edit_up_r, "0.4", [&] { form.Edit_up_rExit(); });
        form.Tetto_kakutyu_rbtn->click();
        EXPECT_FALSE(form.Edit_up_r->isEnabled());
        EXPECT_EQ(form.Current()->TettoShape, tsCHU);
        // Switching to a prism disables the upper radius but must not clear it, otherwise
        // returning to the truncated shape would lose the 0.4.
        EXPECT_EQ(form.Current()->UpperRadius, 0.4);
        form.RadioButton_truncate->click();
        EXPECT_TRUE(form.Edit_up_r->isEnabled());
        EXPECT_EQ(Text(form.Edit_up_r), "0.400");
        // Accepts the dialog with the prism selected, to show that the unused upper radius also
        // reaches the document along with the shape.
        form.Tetto_kakutyu_rbtn->click();
        form.OKBtn->click();
    });
    const Ttetto& t = *doc_.GetTower(0);
    EXPECT_EQ(t.TettoShape, tsCHU);
    EXPECT_EQ(t.UpperRadius, 0.4);
}

TEST_F(TowerDialog, CornerCountIsTakenWhenLeft) {
    AddTower("T");
    Run([&](TZuzi_Tetto_frm& form) {
        EXPECT_EQ(form.Tetto_kakusu_edt->value(), 4);
        form.Tetto_kakusu_edt->setValue(8);
        form.Tetto_kakusu_edtExit();
        EXPECT_EQ(form.Current()->Kakusu, 8u);
        // QSpinBox clamps a value set from code to its range, so 12 becomes 10 before the exit
        // handler reads it.
        form.Tetto_kakusu_edt->setValue(12); // the box holds 3..10
        form.Tetto_kakusu_edtExit();
        EXPECT_EQ(form.Current()->Kakusu, 10u);
        form.OKBtn->click();
    });
    EXPECT_EQ(doc_.GetTower(0)->Kakusu, 10u);
}

TEST_F(TowerDialog, CancelLeavesTheDocumentAsItWas) {
    AddTower("T");
    const std::string bytes = ObjectBytes(doc_);
    const std::size_t steps = doc_.GetUndoCount();
    TScriptedNames names;
    // The name for CopyObject, the one call in this script that prompts.
    names.answers = {"Cone or Pole-001"};
    Run([&](TZuzi_Tetto_frm& form) {
        form.RunNamePrompt = names.Prompt();
        Enter(form.Tetto_h_edt, "9", [&] { form.Tetto_h_edtExit(); });
        form.RadioButton_truncate->click();
        form.CopyObject();
        // A changed size, a changed shape and an added copy are pending here. The byte comparison
        // after the run covers the three at once.
        form.CancelBtn->click();
    });
    EXPECT_TRUE(ObjectBytes(doc_) == bytes);
    EXPECT_EQ(doc_.GetUndoCount(), steps);
}

TEST_F(TowerDialog, Grab) {
    AddTower("Cone or Pole-001", tsDAI);
    doc_.SetViewAzimuth(30);
    doc_.SetViewElevation(20);
    Run([&](TZuzi_Tetto_frm& form) {
        // The upper radius is set first so that the saved picture shows a visibly truncated solid.
        // This test states no expectation of its own beyond producing the image.
        Enter(form.Edit_up_r, "0.5", [&] { form.Edit_up_rExit(); });
        UiGrab::Save(form.grab(), QStringLiteral("zuzitettofrm.png"));
    });
}

} // namespace

} // namespace objectdialogs_ui_zuzitettofrm_test_file
