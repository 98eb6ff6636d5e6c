/*
 * Drives the polyhedron dialog end to end against a real in-memory document and checks both what
 * the form shows and what the document keeps. Most cases add objects to the fixture's document,
 * then run a script while the form is open; cases about opening go through the document's own edit
 * call and answer a chain of modal windows. Expected texts are metric, so the fixture sets the
 * global unit converter before a test and resets it afterwards. A run returns 1 for OK and 2 for
 * Cancel, and undo counts and serialized object bytes show whether an edit left a trace.
 */
#include "objectdialogs/ui/zuzipolyfrm.h"

#include "core/colorsetting.h"
#include "core/inputcheck.h"
#include "core/tests/recordingsink.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "document/documentfile.h"
#include "document/kage.h"
#include "model/pvmodule.h"
#include "objectdialogs/ui/installobjectdialogs.h"
#include "objectdialogs/ui/tests/dialogscript.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace objectdialogs_ui_zuzipolyfrm_test_file {

namespace {

using namespace ObjectDialogTest;

class PolyDialog : public ::testing::Test {
protected:
    // The unit converter is global state shared with other tests in the process. Texts such as
    // "2.500" compared below assume metric, and the reset in TearDown keeps that choice from
    // leaking into the next test.
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }

    // Sets just the name and radius, so the tests also rely on the defaults of Tpolyhedron: a
    // tetrahedron on a fixed base at height 0. A changed default would shift the expected heights.
    void AddPolyhedron(const std::string& name, double radius = 1.0) {
        Tpolyhedron p;
        p.Name = name;
        p.Radius = radius;
        doc_.AddObject(&p);
    }
    int Run(const std::function<void(TZuzi_Poly_frm&)>& script, const std::string& newName = {}) {
        return RunScripted<TZuzi_Poly_frm>(doc_, colors_, script, newName);
    }
    static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
    // Setting text from code does not move the focus or finish the edit, so the exit handler has
    // to be run by hand through leave. Passing an empty leave keeps the text in the field as typed
    // but not yet taken over.
    static void Enter(QLineEdit* edit, const char* text, const std::function<void()>& leave) {
        edit->setText(QString::fromUtf8(text));
        leave();
    }
    // An input error is visible only as the Base colour of the field's palette, so the check reads
    // that colour and needs no rendered picture.
    static bool IsYellow(const QLineEdit* edit) {
        return FromQColor(edit->palette().color(QPalette::Base)) == InputErrorColor;
    }

    // The form is not handed this sink, yet its messages arrive here and its questions get their
    // reply from Answer. An answer must be queued before the script reaches the question.
    TRecordingSink messages_;
    TColorSetting colors_;
    Tkage doc_;
};

// With no object to edit, the name prompt comes before the dialog. Cancelling the prompt ends the
// whole call with 2, so the chain holds one window, and neither an object nor an undo step may
// remain.
TEST_F(PolyDialog, AnEmptyDocumentAsksForTheFirstNameAndACancelLeavesNoStep) {
    InstallObjectDialogs(doc_, nullptr);
    std::string proposed;
    TModalChain chain({[&](QWidget* modal) {
        auto* form = qobject_cast<TZuzi_Set_Name_frm*>(modal);
        // An ASSERT inside the lambda returns from the lambda alone. The test body carries on,
        // which is why chain.Done() is checked as well.
        ASSERT_NE(form, nullptr);
        proposed = form->Text();
        form->CancelBtn->click();
    }});
    EXPECT_EQ(doc_.EditPolyhedron(0, &colors_), 2);
    EXPECT_TRUE(chain.Done());
    EXPECT_EQ(proposed, "Polyhedron-001");
    EXPECT_EQ(doc_.GetPolyhedronCount(), 0u);
    EXPECT_EQ(doc_.GetUndoCount(), 0u);
}

TEST_F(PolyDialog, ANamedFirstPolyhedronIsADefaultTetrahedronAndOkLeavesOneStep) {
    InstallObjectDialogs(doc_, nullptr);
    std::vector<std::string> shown;
    bool zEnabled = true;
    TColor sunlit = 0;
    TColor shaded = 0;
    // The windows are answered in order: first the name prompt, accepted with its proposal, then
    // the dialog itself. The second step copies values out because the form is not available once
    // the edit call has returned.
    TModalChain chain(
        {[](QWidget* modal) { qobject_cast<TZuzi_Set_Name_frm*>(modal)->OKBtn->click(); },
         [&](QWidget* modal) {
             auto* form = dynamic_cast<TZuzi_Poly_frm*>(modal);
             ASSERT_NE(form, nullptr);
             for (const QLineEdit* e :
                  {form->Poly_pos_x_edt, form->Poly_pos_y_edt, form->Poly_pos_z_edt,
                   form->Poly_Btm_edt, form->Poly_r_edt, form->Poly_Muki_edt}) {
                 shown.push_back(Text(e));
             }
             shown.push_back(form->Poly_Pattern_cmb->currentText().toStdString());
             shown.push_back(form->ObjectList->currentText().toStdString());
             zEnabled = form->Poly_pos_z_edt->isEnabled();
             sunlit = form->SunlitPanel->Color();
             shaded = form->ShadedPanel->Color();
             form->OKBtn->click();
         }});
    EXPECT_EQ(doc_.EditPolyhedron(0, &colors_), 1);
    EXPECT_TRUE(chain.Done());
    // The centre height 0.333 is derived: a tetrahedron of circumradius 1 has its centre 1/3 above
    // its base, and the base is at 0. Lengths show three decimals and the direction two.
    EXPECT_EQ(shown, (std::vector<std::string>{"0.000", "0.000", "0.333", "0.000", "1.000", "0.00",
                                               "Tetrahedron", "Polyhedron-001"}));
    // While the base is fixed, the centre height is a result and not an input, so its field must
    // be disabled.
    EXPECT_FALSE(zEnabled);
    EXPECT_EQ(sunlit, colors_.Polyhedron);
    EXPECT_EQ(shaded, colors_.PolyhedronShade);
    ASSERT_EQ(doc_.GetPolyhedronCount(), 1u);
    const Tpolyhedron& p = *doc_.GetPolyhedron(0);
    EXPECT_EQ(p.Name, "Polyhedron-001");
    EXPECT_EQ(p.Radius, 1.0);
    EXPECT_EQ(p.PolyPattern, PTN_4);
    EXPECT_TRUE(p.BaseFixChecked);
    EXPECT_EQ(p.ColorMain, colors_.Polyhedron);
    EXPECT_EQ(doc_.GetUndoNames(), (std::vector<std::string>{"[編集]Polyhedron"}));
}

TEST_F(PolyDialog, OkWithoutAnEditStillLeavesOneStep) {
    AddPolyhedron("A");
    // Counted after the object is added, so that the comparison covers just the step made by the
    // dialog.
    const std::size_t before = doc_.GetUndoCount();
    EXPECT_EQ(Run([](TZuzi_Poly_frm& form) { form.OKBtn->click(); }), 1);
    EXPECT_EQ(doc_.GetUndoCount(), before + 1);
}

TEST_F(PolyDialog, PaintingStoresNothing) {
    AddPolyhedron("A");
    Run([&](TZuzi_Poly_frm& form) {
        // The count is taken inside the script, with the form already open, so steps belonging to
        // opening or closing the dialog cannot disturb the comparison.
        const std::size_t before = doc_.GetUndoCount();
        (void)form.PreviewBox->grab(); // paints the preview
        form.PreviewBox->repaint();
        EXPECT_EQ(doc_.GetUndoCount(), before);
    });
}

TEST_F(PolyDialog, CancelAfterEveryKindOfEditLeavesTheDocumentAsItWas) {
    AddPolyhedron("A", 2.0);
    AddPolyhedron("B", 3.0);
    AddPolyhedron("C", 4.0);
    // The snapshot covers the serialized objects, so a change in any serialized field would show
    // up, including ones this test does not name.
    const std::string bytes = ObjectBytes(doc_);
    const std::size_t steps = doc_.GetUndoCount();
    TScriptedNames names;
    // Answers are consumed in call order: the new object, the copy, then the rename. Reordering
    // the calls in the script means reordering this list.
    names.answers = {"New-1", "Copy-1", "Renamed"};
    messages_.Answer(Message::mrOk); // the delete question
    EXPECT_EQ(Run([&](TZuzi_Poly_frm& form) {
                  form.RunNamePrompt = names.Prompt();
                  Enter(form.Poly_r_edt, "7", [&] { form.Poly_r_edtExit(); });
                  form.AddNewObject();
                  form.CopyObject();
                  form.RenameObject();
                  form.SelectionChange(0);
                  form.DeleteObject();
                  Enter(form.Poly_pos_x_edt, "12", [&] { form.Poly_pos_x_edtExit(); });
                  form.ImageClick();
                  // Three objects at the start, plus one new and one copied, minus one deleted,
                  // gives 4. This proves the edits really took effect before Cancel has to take
                  // them back.
                  EXPECT_EQ(form.ObjectCount(), 4);
                  form.CancelBtn->click();
              }),
              2);
    // Comparing first and testing the bool keeps a failure from printing two long byte strings.
    EXPECT_TRUE(ObjectBytes(doc_) == bytes);
    EXPECT_EQ(doc_.GetUndoCount(), steps);
}

// Numbers 001 and 003 are taken, so the proposal fills the gap with 002 and does not continue with
// 004. The count of 2 afterwards shows that no object was added.
TEST_F(PolyDialog, NewNamesTakeTheLowestFreeNumberOfTheDialogsCopies) {
    AddPolyhedron("Polyhedron-001");
    AddPolyhedron("Polyhedron-003");
    TScriptedNames names;
    names.answers = {""};
    Run([&](TZuzi_Poly_frm& form) {
        form.RunNamePrompt = names.Prompt();
        form.AddNewObject();
        EXPECT_EQ(form.ObjectCount(), 2);
    });
    EXPECT_EQ(names.proposed, (std::vector<std::string>{"Polyhedron-002"}));
}

TEST_F(PolyDialog, ACopyGetsAFreshNameAndTheSourcesValues) {
    AddPolyhedron("Polyhedron-001", 2.5);
    TScriptedNames names;
    names.answers = {"Polyhedron-002"};
    Run([&](TZuzi_Poly_frm& form) {
        form.RunNamePrompt = names.Prompt();
        form.CopyObject();
        ASSERT_EQ(form.ObjectCount(), 2);
        // The copy is placed after its source and becomes the current object, so the fields now
        // show the copy.
        EXPECT_EQ(form.Index(), 1);
        EXPECT_EQ(Text(form.Poly_r_edt), "2.500");
        form.OKBtn->click();
    });
    EXPECT_EQ(names.proposed, (std::vector<std::string>{"Polyhedron-002"}));
    ASSERT_EQ(doc_.GetPolyhedronCount(), 2u);
    EXPECT_EQ(doc_.GetPolyhedron(1)->Name, "Polyhedron-002");
    EXPECT_EQ(doc_.GetPolyhedron(1)->Radius, 2.5);
}

// After index 0 is removed, the index stays 0 and refers to the former second object. The radius
// of 2.0 is given to B alone, so the field text proves that the values were reloaded along with
// the name.
TEST_F(PolyDialog, DeletingTheFirstOfThreeMakesTheFormerSecondCurrent) {
    AddPolyhedron("A");
    AddPolyhedron("B", 2.0);
    AddPolyhedron("C");
    messages_.Answer(Message::mrOk);
    Run([&](TZuzi_Poly_frm& form) {
        form.DeleteObject();
        EXPECT_EQ(form.Index(), 0);
        EXPECT_EQ(form.ObjectList->currentText().toStdString(), "B");
        EXPECT_EQ(Text(form.Poly_r_edt), "2.000");
        form.OKBtn->click();
    });
    ASSERT_EQ(messages_.Shown().size(), 1u);
    EXPECT_EQ(messages_.Shown()[0].text, "delete A ?");
    ASSERT_EQ(doc_.GetPolyhedronCount(), 2u);
    EXPECT_EQ(doc_.GetPolyhedron(0)->Name, "B");
}

// The script does not click OK. Deleting the last object closes the form by itself with result 1,
// and the deletion must fit in a single undo step, because one Undo has to restore the identical
// bytes.
TEST_F(PolyDialog, DeletingTheOnlyOneClosesAsOkAndOneUndoBringsItBack) {
    AddPolyhedron("A");
    const std::string bytes = ObjectBytes(doc_);
    messages_.Answer(Message::mrOk);
    EXPECT_EQ(Run([](TZuzi_Poly_frm& form) { form.DeleteObject(); }), 1);
    EXPECT_EQ(doc_.GetPolyhedronCount(), 0u);
    doc_.Undo(1);
    EXPECT_TRUE(ObjectBytes(doc_) == bytes);
}

// The duplicate check has to leave out the object being renamed, or accepting the unchanged name
// would fail. "A" is therefore accepted and "B", which belongs to the other object, is refused.
// Both prompts propose "A", so the refused attempt has not altered the name.
TEST_F(PolyDialog, RenamingToItsOwnNamePassesToAnothersIsRefused) {
    AddPolyhedron("A");
    AddPolyhedron("B");
    TScriptedNames names;
    names.answers = {"A", "B"};
    Run([&](TZuzi_Poly_frm& form) {
        form.RunNamePrompt = names.Prompt();
        form.RenameObject();
        EXPECT_EQ(names.refused, 0);
        form.RenameObject();
        EXPECT_EQ(names.refused, 1);
        EXPECT_EQ(form.ObjectList->itemText(0).toStdString(), "A");
        form.OKBtn->click();
    });
    EXPECT_EQ(names.proposed, (std::vector<std::string>{"A", "A"}));
    ASSERT_FALSE(messages_.Shown().empty());
    EXPECT_EQ(messages_.Shown().back().text, "名前が重複しています");
    EXPECT_EQ(doc_.GetPolyhedron(0)->Name, "A");
}

TEST_F(PolyDialog, LettersTurnAFieldYellowAndLeavingRestoresIt) {
    AddPolyhedron("A", 2.0);
    Run([&](TZuzi_Poly_frm& form) {
        // The colour reacts to the text change, before the field is left. Leaving then discards
        // the unreadable text, puts back the stored 2.000 and clears the colour.
        form.Poly_r_edt->setText(QStringLiteral("abc"));
        EXPECT_TRUE(IsYellow(form.Poly_r_edt));
        form.Poly_r_edtExit();
        EXPECT_EQ(Text(form.Poly_r_edt), "2.000");
        EXPECT_FALSE(IsYellow(form.Poly_r_edt));
        Enter(form.Poly_Btm_edt, "1.23456", [&] { form.Poly_Btm_edtExit(); });
        EXPECT_EQ(Text(form.Poly_Btm_edt), "1.235");
        // The stored value is the rounded one: 1.23456 is kept as 1.235, so the object matches
        // what the field shows.
        EXPECT_DOUBLE_EQ(form.Current()->Z, 1.235);
        Enter(form.Poly_pos_y_edt, "5", [&] { form.Poly_pos_y_edtExit(); });
        // The object's Y axis runs opposite to the displayed one. Typing 5 stores -5, and the sign
        // is turned again for display.
        EXPECT_EQ(form.Current()->Y, -5.0);
        EXPECT_EQ(Text(form.Poly_pos_y_edt), "5.000");
        Enter(form.Poly_Muki_edt, "400", [&] { form.Poly_Muki_edtExit(); });
        // The direction is folded into one turn and also stored with the opposite sign: 400
        // becomes 40 for display and -40 in the object.
        EXPECT_EQ(form.Current()->Direction, -40.0);
        EXPECT_EQ(Text(form.Poly_Muki_edt), "40.00");
    });
}

TEST_F(PolyDialog, DerivedShadeAndDefaultColours) {
    AddPolyhedron("A");
    Run([&](TZuzi_Poly_frm& form) {
        EXPECT_FALSE(form.SunlitPanel->isEnabled());
        form.OwnColorBox->click();
        EXPECT_TRUE(form.SunlitPanel->isEnabled());
        // Replacing the colour chooser makes the panel click return at once with a known colour.
        form.ChooseColor = [](TColor) { return ColorRGB(100, 50, 30); };
        form.SunlitPanelClick();
        form.AutoShadeClick();
        // The shade is derived from the sunlit colour, so that colour must be chosen first. Red
        // drops from 100 to 36, while green 50 and blue 30 stop at 0 and do not wrap around.
        EXPECT_EQ(form.ShadedPanel->Color(), ColorRGB(36, 0, 0));
        form.OKBtn->click();
    });
    const Tpolyhedron& p = *doc_.GetPolyhedron(0);
    EXPECT_TRUE(p.IsOwnColor);
    EXPECT_EQ(p.ColorMain, ColorRGB(100, 50, 30));
    EXPECT_EQ(p.ColorMainShade, ColorRGB(36, 0, 0));
}

TEST_F(PolyDialog, PatternsShowTheirCentreHeightsOverAFixedBase) {
    AddPolyhedron("A", 1.0);
    std::vector<std::string> heights;
    Run([&](TZuzi_Poly_frm& form) {
        for (int pattern = 0; pattern < 7; ++pattern) {
            form.Poly_Pattern_cmb->setCurrentIndex(pattern);
            // The index is set from code, so the change handler is called explicitly to recompute
            // the height.
            form.Poly_Pattern_cmbChange();
            heights.push_back(Text(form.Poly_pos_z_edt));
            EXPECT_EQ(Text(form.Poly_Btm_edt), "0.000");
        }
    });
    // One height per pattern index, at radius 1 with the base at 0. The order follows the combo
    // box, so inserting or moving a pattern changes this list.
    EXPECT_EQ(heights, (std::vector<std::string>{"0.333", "0.577", "1.000", "0.795", "1.000",
                                                 "0.939", "1.000"}));
}

TEST_F(PolyDialog, AFreeBaseLimitsTheRadiusByTheCentreHeight) {
    AddPolyhedron("A", 1.0);
    Run([&](TZuzi_Poly_frm& form) {
        // Releasing the base swaps the roles: the centre height becomes the input and the base
        // height is calculated from it.
        form.Poly_BtmFix_chk->click();
        EXPECT_TRUE(form.Poly_pos_z_edt->isEnabled());
        EXPECT_FALSE(form.Poly_Btm_edt->isEnabled());
        Enter(form.Poly_pos_z_edt, "0.5", [&] { form.Poly_pos_z_edtExit(); });
        // The base lies at 0.5 - 1/3 = 0.167 for a tetrahedron of radius 1.
        EXPECT_EQ(Text(form.Poly_Btm_edt), "0.167");
        // A radius of 1.6 needs 1.6/3 = 0.533 below the centre, more than the 0.5 available, so
        // the old radius returns. A radius of 1.5 needs exactly 0.5 and is still accepted, with
        // the base touching 0.
        Enter(form.Poly_r_edt, "1.6", [&] { form.Poly_r_edtExit(); });
        EXPECT_EQ(Text(form.Poly_r_edt), "1.000");
        Enter(form.Poly_r_edt, "1.5", [&] { form.Poly_r_edtExit(); });
        EXPECT_EQ(Text(form.Poly_r_edt), "1.500");
        EXPECT_EQ(Text(form.Poly_Btm_edt), "0.000");
        EXPECT_EQ(Text(form.Poly_pos_z_edt), "0.500");
    });
}

TEST_F(PolyDialog, AFixedBaseStaysWhenTheRadiusGrows) {
    AddPolyhedron("A", 1.0);
    Run([&](TZuzi_Poly_frm& form) {
        Enter(form.Poly_Btm_edt, "2", [&] { form.Poly_Btm_edtExit(); });
        Enter(form.Poly_r_edt, "3", [&] { form.Poly_r_edtExit(); });
        EXPECT_EQ(Text(form.Poly_Btm_edt), "2.000");
        // The centre moves up with the radius: base 2 plus 3/3 gives 3.000. The radius 0.005 that
        // follows is too small and falls back to 3.000.
        EXPECT_EQ(Text(form.Poly_pos_z_edt), "3.000");
        Enter(form.Poly_r_edt, "0.005", [&] { form.Poly_r_edtExit(); });
        EXPECT_EQ(Text(form.Poly_r_edt), "3.000");
    });
}

TEST_F(PolyDialog, AnEditSavedAndReopenedShowsTheSameValues) {
    AddPolyhedron("A", 1.0);
    EXPECT_EQ(Run([&](TZuzi_Poly_frm& form) {
                  Enter(form.Poly_pos_x_edt, "3.25", [&] { form.Poly_pos_x_edtExit(); });
                  Enter(form.Poly_r_edt, "2", [&] { form.Poly_r_edtExit(); });
                  form.Poly_Pattern_cmb->setCurrentIndex(PTN_GLOBE);
                  form.Poly_Pattern_cmbChange();
                  Enter(form.Poly_Muki_edt, "30", [&] { form.Poly_Muki_edtExit(); });
                  form.ShowNameBox->click();
                  form.OKBtn->click();
              }),
              1);
    EXPECT_EQ(doc_.GetUndoNames().front(), "[step]");
    ASSERT_EQ(doc_.GetPolyhedronCount(), 1u);
    EXPECT_EQ(doc_.GetPolyhedron(0)->X, 3.25);
    EXPECT_EQ(doc_.GetPolyhedron(0)->Radius, 2.0);

    // The process id in the name keeps test processes running at the same time from writing to the
    // same file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vsm_polyform_" + std::to_string(::getpid()) + ".vsm"))
                                 .string();
    ASSERT_TRUE(DocumentFile::Write(path, doc_, {}));
    Tkage reopened;
    Tpv modules;
    std::vector<Tpvmodule> extra;
    DocumentFile::TContents contents;
    const bool read = DocumentFile::Read(path, reopened, modules, extra, contents);
    // The file is removed before the read result is asserted, because a failed ASSERT would leave
    // the test at once and the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(read);
    RunScripted<TZuzi_Poly_frm>(reopened, colors_, [&](TZuzi_Poly_frm& form) {
        EXPECT_EQ(Text(form.Poly_pos_x_edt), "3.250");
        EXPECT_EQ(Text(form.Poly_r_edt), "2.000");
        // This height was not typed. It follows from the reopened pattern and radius: the centre
        // of a globe of radius 2 on a base at 0 is 2 high.
        EXPECT_EQ(Text(form.Poly_pos_z_edt), "2.000");
        EXPECT_EQ(Text(form.Poly_Muki_edt), "30.00");
        EXPECT_EQ(form.Poly_Pattern_cmb->currentIndex(), PTN_GLOBE);
        EXPECT_TRUE(form.ShowNameBox->isChecked());
    });
}

TEST_F(PolyDialog, ApatternlessObjectIsRefusedWithTheMessage) {
    AddPolyhedron("A");
    Run([&](TZuzi_Poly_frm& form) {
        form.Poly_Pattern_cmb->setCurrentIndex(-1);
        form.OKBtn->click();
        EXPECT_TRUE(form.isVisible());
        // The empty leave keeps "-1" in the field, so the check made by OK has to find it. The
        // pattern is made valid next, so this second refusal can come just from the base height.
        Enter(form.Poly_Btm_edt, "-1", [] {});
        form.Poly_Pattern_cmb->setCurrentIndex(0);
        form.OKBtn->click();
        EXPECT_TRUE(form.isVisible());
    });
    ASSERT_EQ(messages_.Shown().size(), 2u);
    EXPECT_EQ(messages_.Shown()[0].text, "パターンを選択してください");
    EXPECT_EQ(messages_.Shown()[0].type, Message::mtCustom);
    EXPECT_EQ(messages_.Shown()[1].text, "底辺が０を下回っています");
    EXPECT_EQ(messages_.Shown()[1].type, Message::mtError);
}

TEST_F(PolyDialog, OpeningOneObjectShowsIt) {
    AddPolyhedron("A");
    AddPolyhedron("B");
    AddPolyhedron("C", 3.0);
    InstallObjectDialogs(doc_, nullptr);
    std::string shown;
    TModalChain chain({[&](QWidget* modal) {
        auto* form = dynamic_cast<TZuzi_Poly_frm*>(modal);
        ASSERT_NE(form, nullptr);
        shown = form->ObjectList->currentText().toStdString() + " " + Text(form->Poly_r_edt);
        // The selection moves from index 2 to 1 before OK, so the edited index must report the
        // object current at closing, not the one the dialog was opened with.
        form->SelectionChange(1);
        form->OKBtn->click();
    }});
    EXPECT_EQ(doc_.EditPolyhedron(2, &colors_), 1);
    EXPECT_EQ(shown, "C 3.000");
    EXPECT_EQ(doc_.GetEditedIndex(TObjectDialogKind::Polyhedron), 1);
}

TEST_F(PolyDialog, MovingTheFocusOnTakesTheField) {
    AddPolyhedron("A");
    Run([&](TZuzi_Poly_frm& form) {
        form.activateWindow();
        // Qt delivers focus changes to widgets of the active window, so without activation the
        // setFocus calls would not trigger the field's exit.
        QApplication::setActiveWindow(&form);
        Settle();
        form.Poly_r_edt->setFocus(Qt::TabFocusReason);
        Settle();
        form.Poly_r_edt->setText(QStringLiteral("4"));
        form.Poly_pos_x_edt->setFocus(Qt::TabFocusReason);
        Settle();
        EXPECT_EQ(form.Current()->Radius, 4.0);
        // The document itself already holds the new radius while the form is open and before any
        // OK. Cancel therefore has to restore the document, not merely drop the form's values.
        EXPECT_EQ(doc_.GetPolyhedron(0)->Radius, 4.0);
        form.Poly_Muki_edt->setFocus(Qt::TabFocusReason);
        form.Poly_Muki_edt->setText(QStringLiteral("15"));
    });
}

TEST_F(PolyDialog, Grab) {
    AddPolyhedron("Polyhedron-001", 2.0);
    doc_.SetViewAzimuth(30);
    doc_.SetViewElevation(20);
    Run([&](TZuzi_Poly_frm& form) {
        form.Poly_Pattern_cmb->setCurrentIndex(PTN_SOCCER);
        form.Poly_Pattern_cmbChange();
        UiGrab::Save(form.grab(), QStringLiteral("zuzipolyfrm.png"));
        // The preview is grabbed separately from the form, so that its middle pixel can be
        // compared with the background colour.
        const QImage preview = form.PreviewBox->grab().toImage();
        // The solid covers the centre of the picture in other colours than the background.
        EXPECT_NE(preview.pixelColor(preview.width() / 2, preview.height() / 2),
                  ToQColor(colors_.CadBack));
    });
}

} // namespace

} // namespace objectdialogs_ui_zuzipolyfrm_test_file
