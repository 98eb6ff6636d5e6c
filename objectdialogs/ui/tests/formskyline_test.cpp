/*
 * Runs the skyline command of a document from end to end, with scripts acting on the modal windows
 * in place of a user. EditSkyline blocks until its window closes, so the answers are queued before
 * the call and act from inside it. The edits of FrameSkyline1 work on shown values that reach the
 * document on OK or when an action such as add, copy or new horizon data needs them. Tests of
 * Cancel therefore compare the bytes of the whole document before and after.
 */
#include "objectdialogs/ui/formskyline.h"

#include "core/colorsetting.h"
#include "core/tests/recordingsink.h"
#include "core/ui/colorpanel.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "model/skyline.h"
#include "objectdialogs/ui/frameskyline.h"
#include "objectdialogs/ui/installobjectdialogs.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "shading/ui/formfarshading.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace objectdialogs_ui_formskyline_test_file {

namespace {

using namespace ObjectDialogTest;

class SkylineWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The unit converter is global. Without metres set here the expected texts such as "4.000"
        // would depend on the test that ran before, and TearDown resets it for the same reason.
        GlobalUnitConverter().SetMetric();
        InstallObjectDialogs(doc_, nullptr);
    }
    void TearDown() override { ResetGlobalUnitConverter(); }

    // Takes y northwards as the edits show it, while the document's Y grows southwards: a northY
    // of 2 is stored as -2 and shown as 2.000.
    void AddSkyline(const std::string& name, double x, double northY, double bottom) {
        TSkyline s;
        s.Name = name;
        s.X = x;
        s.Y = -northY;
        s.Z = bottom;
        doc_.AddObject(&s);
    }
    // The skyline command on the index with the script acting on the shown
    // window in place of the user; Cancel unless the script closed it.
    int Run(int index, const std::function<void(TFormSkyline&)>& script) {
        // Tells a script that ran from a window that did not open or was of another type, because
        // a failed ASSERT inside the lambda leaves only the lambda.
        bool ran = false;
        TestDriver::TModalAnswers answers({[&](QWidget* modal) {
            auto* form = qobject_cast<TFormSkyline*>(modal);
            ASSERT_NE(form, nullptr);
            ran = true;
            // Set before the script starts, so that add, copy and rename take their names from
            // names_ instead of opening a further modal box.
            form->FrameSkyline1->RunNamePrompt = names_.Prompt();
            Settle();
            script(*form);
            // A script may leave the window open. It has to be closed here, or EditSkyline would
            // not return.
            if (form->isVisible()) {
                form->ButtonCancel->click();
            }
        }});
        // The result is 1 when the window closed with OK and 2 when it was cancelled.
        const int result = doc_.EditSkyline(index, &colors_);
        EXPECT_TRUE(answers.Done());
        EXPECT_TRUE(ran);
        return result;
    }
    // Types the text and leaves the edit as a Tab would.
    static void Enter(QLineEdit* edit, const char* text) {
        edit->setText(QString::fromUtf8(text));
        // The event is sent straight to the edit, so the checks made on leaving it run even if the
        // test window does not have the keyboard focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
    // Names in document order, which lets one comparison check the count, the order and the
    // renaming together.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (unsigned i = 0; i < doc_.GetSkylineCount(); ++i) {
            names.push_back(doc_.GetSkyline(i)->Name);
        }
        return names;
    }

    TRecordingSink messages_;
    TScriptedNames names_;
    TColorSetting colors_;
    Tkage doc_;
};

TEST_F(SkylineWindow, WithoutSkylinesTheNameIsAskedFirstAndCancelShowsNothing) {
    // The bytes of the document serve as a snapshot: equal bytes afterwards mean that Cancel left
    // nothing behind.
    const std::string before = ObjectBytes(doc_);
    bool shown = false;
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        shown = qobject_cast<TFormSkyline*>(modal) != nullptr;
        auto* box = qobject_cast<TZuzi_Set_Name_frm*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Text(), "スカイライン-001");
        box->CancelBtn->click();
    }});
    EXPECT_EQ(doc_.EditSkyline(0, &colors_), 2);
    EXPECT_TRUE(answers.Done());
    EXPECT_FALSE(shown);
    EXPECT_EQ(doc_.GetSkylineCount(), 0u);
    EXPECT_EQ(ObjectBytes(doc_), before);
}

TEST_F(SkylineWindow, AFirstSkylineIsMadeUnderTheNameAndOkIsOneEditStep) {
    // The name box, then the skyline window.
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        auto* box = qobject_cast<TZuzi_Set_Name_frm*>(modal);
        ASSERT_NE(box, nullptr);
        box->OKBtnClick();
    }});
    // The answers are used in the order in which the modals open, so this one meets the skyline
    // window that follows the accepted name.
    answers.Add([&](QWidget* modal) {
        auto* form = qobject_cast<TFormSkyline*>(modal);
        ASSERT_NE(form, nullptr);
        Settle();
        EXPECT_EQ(form->FrameSkyline1->ComboBoxSelect->currentText().toStdString(),
                  "スカイライン-001");
        EXPECT_EQ(form->FrameSkyline1->LabelPosXUnit->text().toStdString(), "m");
        // Entering 12.5 and 30 must store X as 12.5 and Y as -30, since north is negative in the
        // document.
        Enter(form->FrameSkyline1->Skyline_PosX_edt, "12.5");
        Enter(form->FrameSkyline1->Skyline_PosY_edt, "30");
        form->FrameSkyline1->CheckBoxDrawName->setChecked(true);
        UiGrab::Save(form->grab(), QStringLiteral("formskyline.png"));
        form->ButtonOk->click();
    });
    EXPECT_EQ(doc_.EditSkyline(0, &colors_), 1);
    EXPECT_TRUE(answers.Done());
    ASSERT_EQ(doc_.GetSkylineCount(), 1u);
    const TSkyline& s = *doc_.GetSkyline(0);
    EXPECT_EQ(s.Name, "スカイライン-001");
    EXPECT_DOUBLE_EQ(s.X, 12.5);
    EXPECT_DOUBLE_EQ(s.Y, -30.0);
    EXPECT_TRUE(s.NameVisible);
    ASSERT_FALSE(doc_.GetUndoNames().empty());
    EXPECT_EQ(doc_.GetUndoNames().front(), "[編集]スカイライン");
    // One step back removes the skyline altogether, which shows that making it and editing it were
    // recorded as a single step.
    doc_.Undo(1);
    EXPECT_EQ(doc_.GetSkylineCount(), 0u);
}

TEST_F(SkylineWindow, CancelAfterAddingDeletingAndEditingLeavesTheDocumentAsItWas) {
    AddSkyline("A", 1, 2, 0);
    AddSkyline("B", 3, 4, 5);
    const std::string before = ObjectBytes(doc_);
    // The one scripted name is used up by ButtonAddClick below.
    names_.answers = {"C"};
    EXPECT_EQ(Run(1,
                  [&](TFormSkyline& form) {
                      TFrameSkyline& f = *form.FrameSkyline1;
                      EXPECT_EQ(f.SelectedIndex(), 1);
                      EXPECT_EQ(Text(f.Skyline_PosY_edt), "4.000");
                      // The new X belongs to B. Adding C writes it to the document, and once A is
                      // deleted B moves to index 0, which is where the 100 is looked up.
                      Enter(f.Skyline_PosX_edt, "100");
                      f.ButtonAddClick();
                      EXPECT_EQ(doc_.GetSkylineCount(), 3u);
                      f.Select(0);
                      f.ButtonDeleteClick();
                      EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C"}));
                      EXPECT_DOUBLE_EQ(doc_.GetSkyline(0)->X, 100.0);
                      form.ButtonCancel->click();
                  }),
              2);
    // By now the document has lost A, gained C and changed B, so Cancel has three different
    // changes to take back.
    EXPECT_EQ(ObjectBytes(doc_), before);
}

TEST_F(SkylineWindow, EditsKeepTheirRangesAndRestoreTheLastAcceptedValue) {
    AddSkyline("A", 7, 8, 9);
    Run(0, [&](TFormSkyline& form) {
        TFrameSkyline& f = *form.FrameSkyline1;
        struct Case {
            QLineEdit* edit;
            const char* typed;
            const char* shown;
        };
        // The rows run in order on one form, and an accepted value becomes the one restored later.
        // The bottom takes 0, so the -1 after it falls back to 0.000 and no longer to 9.000. X and
        // Y accept -10000 itself, X refuses anything just above 10000, and the bottom refuses
        // negative values.
        const std::vector<Case> cases = {
            {f.Skyline_PosX_edt, "10000.001", "7.000"}, {f.Skyline_PosX_edt, "-10000", "-10000.000"},
            {f.Skyline_PosY_edt, "abc", "8.000"},       {f.Skyline_PosY_edt, "-10000", "-10000.000"},
            {f.Skyline_Btm_edt, "-10000", "9.000"},     {f.Skyline_Btm_edt, "10000.001", "9.000"},
            {f.Skyline_Btm_edt, "0", "0.000"},          {f.Skyline_Btm_edt, "-1", "0.000"},
        };
        for (const Case& c : cases) {
            Enter(c.edit, c.typed);
            EXPECT_EQ(Text(c.edit), c.shown) << c.edit->objectName().toStdString() << " " << c.typed;
        }
        // Still in the edit when OK is pressed: the entry is refused all the same.
        f.Skyline_PosX_edt->setText(QStringLiteral("10000.001"));
        // The colour changes while the text is being typed, before the edit is left. OK then
        // stores the last accepted X, -10000.
        EXPECT_NE(f.Skyline_PosX_edt->palette().color(QPalette::Base), QColor(Qt::white));
        form.ButtonOk->click();
    });
    const TSkyline& s = *doc_.GetSkyline(0);
    EXPECT_DOUBLE_EQ(s.X, -10000.0);
    // The edit showed -10000 to the north, which is 10000 in the document's southward Y.
    EXPECT_DOUBLE_EQ(s.Y, 10000.0);
    EXPECT_DOUBLE_EQ(s.GetBaseHeight(), 0.0);
}

TEST_F(SkylineWindow, ACopyTakesTheEditedValues) {
    AddSkyline("A", 1, 1, 1);
    names_.answers = {"A2"};
    EXPECT_EQ(Run(0,
                  [&](TFormSkyline& form) {
                      TFrameSkyline& f = *form.FrameSkyline1;
                      // These values are only in the edits when the copy is made. The copy has to
                      // write them to A first, which is why both skylines end up with 42 and 3.
                      Enter(f.Skyline_PosX_edt, "42");
                      Enter(f.Skyline_Btm_edt, "3");
                      f.CheckBoxEachColor->setChecked(true);
                      f.ButtonCopyClick();
                      EXPECT_EQ(f.SelectedIndex(), 1);
                      EXPECT_EQ(Text(f.Skyline_PosX_edt), "42.000");
                      form.ButtonOk->click();
                  }),
              1);
    ASSERT_EQ(Names(), (std::vector<std::string>{"A", "A2"}));
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(doc_.GetSkyline(i)->X, 42.0);
        EXPECT_DOUBLE_EQ(doc_.GetSkyline(i)->GetBaseHeight(), 3.0);
        EXPECT_TRUE(doc_.GetSkyline(i)->IsOwnColor);
    }
    // A copy takes the values but not the identity; with equal ids the two skylines could not be
    // told apart.
    EXPECT_NE(doc_.GetSkyline(0)->Id, doc_.GetSkyline(1)->Id);
}

TEST_F(SkylineWindow, ARenameReachesTheDocumentOnlyWithOk) {
    AddSkyline("Old", 0, 0, 0);
    // Cancel goes first so that the second pass still starts from "Old"; after an OK the first
    // name would be gone.
    for (const bool ok : {false, true}) {
        names_.answers = {"New"};
        Run(0, [&](TFormSkyline& form) {
            form.FrameSkyline1->ButtonNameClick();
            EXPECT_EQ(form.FrameSkyline1->ComboBoxSelect->currentText().toStdString(), "New");
            (ok ? form.ButtonOk : form.ButtonCancel)->click();
        });
        EXPECT_EQ(Names(), (std::vector<std::string>{ok ? "New" : "Old"})) << ok;
    }
}

TEST_F(SkylineWindow, DeletingTheLastClosesWithOkAndACancelledQuestionKeepsIt) {
    AddSkyline("A", 0, 0, 0);
    EXPECT_EQ(Run(0,
                  [&](TFormSkyline& form) {
                      // The queued answer refuses the first question only. The second click below
                      // goes through without one.
                      messages_.Answer(Message::mrCancel);
                      form.FrameSkyline1->ButtonDeleteClick();
                      EXPECT_TRUE(form.isVisible());
                      form.FrameSkyline1->ButtonDeleteClick();
                      // With no skyline left the window closes itself as if OK had been pressed,
                      // so Run finds it hidden, skips its Cancel and returns 1.
                      EXPECT_FALSE(form.isVisible());
                  }),
              1);
    EXPECT_EQ(doc_.GetSkylineCount(), 0u);
}

TEST_F(SkylineWindow, PlacementAndHorizonGoThroughTheirDialogsAndCancelUndoesThem) {
    AddSkyline("A", 1, 2, 0);
    AddSkyline("B", 5, 5, 0);
    const std::string before = ObjectBytes(doc_);
    Run(1, [&](TFormSkyline& form) {
        TFrameSkyline& f = *form.FrameSkyline1;
        // Stands in for the placement dialog: it moves the skyline it is given and returns 1 for
        // accepted. The -60 must appear as 60.000 in the northward edit.
        f.RunLocate = [](TSkyline& s) {
            s.X = 50;
            s.Y = -60;
            return 1;
        };
        f.ButtonLocateClick();
        EXPECT_EQ(Text(f.Skyline_PosX_edt), "50.000");
        EXPECT_EQ(Text(f.Skyline_PosY_edt), "60.000");
        // Placement only fills the edits, so the document still has the old X of 5.
        EXPECT_DOUBLE_EQ(doc_.GetSkyline(1)->X, 5.0);
        // Returning true reports the horizon as changed, and that makes the frame write the
        // skyline to the document at once, together with the X of 50 still waiting in the edit.
        f.RunHorizonEditor = [](TFormFarShading& editor) {
            EXPECT_FALSE(editor.PanelHorizonFile->isHidden());
            return true;
        };
        f.ButtonSetDataClick();
        // New horizon data writes the skyline with the shown values.
        EXPECT_DOUBLE_EQ(doc_.GetSkyline(1)->X, 50.0);
        form.ButtonCancel->click();
    });
    EXPECT_EQ(ObjectBytes(doc_), before);
}

TEST_F(SkylineWindow, TheLocateDialogShowsTheOtherObjectsAndMovesOnlyTheSkyline) {
    AddSkyline("A", 1, 2, 0);
    AddSkyline("B", 5, 5, 0);
    Run(1, [&](TFormSkyline& form) {
        TFrameSkyline& f = *form.FrameSkyline1;
        std::size_t shownObjects = 0;
        // The chain must exist before ButtonLocateClick, because that call returns only after the
        // placement dialog has closed.
        TModalChain chain({[&](QWidget* modal) {
            auto* locate = dynamic_cast<TFormLocate*>(modal);
            ASSERT_NE(locate, nullptr);
            // The other skyline and the moving copy.
            shownObjects = locate->Frame->Locate().IsMoving() ? 2 : 0;
            LocateDropBy(10, 0)(modal);
        }});
        f.ButtonLocateClick();
        EXPECT_TRUE(chain.Done());
        EXPECT_EQ(shownObjects, 2u);
        // The skyline started at 5 and was dropped 10 to the east. The drop lands on a pixel,
        // hence the tolerance of 0.2.
        EXPECT_NEAR(f.Skyline_PosX_edt->text().toDouble(), 15.0, 0.2);
        form.ButtonOk->click();
    });
    EXPECT_NEAR(doc_.GetSkyline(1)->X, 15.0, 0.2);
    EXPECT_DOUBLE_EQ(doc_.GetSkyline(0)->X, 1.0);
}

} // namespace

} // namespace objectdialogs_ui_formskyline_test_file
