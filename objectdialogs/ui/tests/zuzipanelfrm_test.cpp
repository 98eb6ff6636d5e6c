/*
 * Drives the array dialog through its own handlers and checks two places: the working copy the
 * form holds in Current(), and the document once the form has closed. Tests that start from an
 * existing array put it in with AddArray, reshape it where needed by copying it out, changing
 * fields and writing it back with SetObject, then hand a script to Run. The script types into
 * edits, calls the matching Exit or Click handlers and ends with OK or Cancel where the outcome
 * matters. Nested dialogs are answered by a TModalChain that has to exist before the call that
 * opens them. Unit converter, locale and program folder are shared by the whole process, so
 * whatever changes them also puts them back.
 */
#include "objectdialogs/ui/zuzipanelfrm.h"

#include "core/colorsetting.h"
#include "core/inputcheck.h"
#include "core/programstate.h"
#include "core/tests/recordingsink.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/pvmodule.h"
#include "objectdialogs/ui/arrayfreefrm.h"
#include "objectdialogs/ui/formarrayangle.h"
#include "objectdialogs/ui/installobjectdialogs.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "platform/locale.h"
#include "roofplan/fpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace objectdialogs_ui_zuzipanelfrm_test_file {

namespace {

using namespace ObjectDialogTest;

// Holds the document, module database, colours and message recorder one test works with. modules_
// is declared before doc_ and so destroyed after it; the provider set in SetUp reads modules_
// through this, and that order keeps it valid for as long as doc_ lives.
class PanelDialog : public ::testing::Test {
protected:
    // Lengths are checked as metric text, so the converter is set first. The makers are added out
    // of alphabetical order, Beta before Alpha, so that a sorted maker list can be told from one
    // in database order; Alpha's two models give the model list an order to check as well.
    void SetUp() override {
        GlobalUnitConverter().SetMetric();
        for (const auto& [maker, model, longSide, shortSide] :
             {std::tuple{"Beta", "B-1", 1000.0, 500.0}, std::tuple{"Alpha", "A-200", 1600.0, 800.0},
              std::tuple{"Alpha", "A-300", 1700.0, 1000.0}}) {
            Tpvmodule module;
            module.Valid = true;
            module.Maker = maker;
            module.Model = model;
            module.LongSide = longSide;
            module.ShortSide = shortSide;
            modules_.AddModule(module);
        }
        // The lambda copies modules_ at the moment the document asks, so a module added to the
        // fixture later would be seen too.
        doc_.SetModuleDatabaseProvider([this](Tpv& database) { database = modules_; });
    }
    // The converter is global and one test switches it to feet and inches. Resetting it here also
    // covers a test that stops early on a failed ASSERT.
    void TearDown() override { ResetGlobalUnitConverter(); }

    // The dialog opened on the first array deletes it, the question answered
    // with OK, and closes.
    void DeleteTheFirstArrayInTheDialog() {
        // The question comes up inside DeleteObject, while the dialog is running, so the answer
        // has to be waiting before the dialog opens.
        messages_.Answer(Message::mrOk);
        InstallObjectDialogs(doc_, nullptr);
        // EditPanel does not return until the dialog has closed, so the handler that works on it
        // is registered beforehand. A failed ASSERT in such a lambda leaves the lambda only; the
        // test goes on, which is why chain.Done() is checked afterwards.
        TModalChain chain({[&](QWidget* modal) {
            auto* form = dynamic_cast<TZuzi_Panel_frm*>(modal);
            ASSERT_NE(form, nullptr);
            form->DeleteObject();
        }});
        // The script presses neither OK nor Cancel: deleting the only array ends the dialog by
        // itself, with the same result, 1, as OK.
        EXPECT_EQ(doc_.EditPanel(0, &colors_, &modules_), 1);
        EXPECT_TRUE(chain.Done());
    }

    // Adds an Alpha A-200 array tilted by 30 degrees. Maker and Model have to be filled in before
    // SetModule, which is given nothing but the database and so has only them to find the module
    // by. Expected values elsewhere rest on this module, 1.6 by 0.8 m, and on the tilt.
    void AddArray(const std::string& name, int perRow, int rows, bool wired = false) {
        Tpanel p;
        p.Name = name;
        p.Module.Maker = "Alpha";
        p.Module.Model = "A-200";
        p.SetModule(modules_);
        p.ModuleNumberHorizontal = perRow;
        p.ModuleNumberVertical = rows;
        p.Tilt = 30.0;
        // Puts the whole array into string 0 of circuit 0, with positions counting up from 0: a 4
        // by 2 array gets 0 to 7. A second wired array gets the same numbers, which is enough for
        // tests that ask only whether an array is wired.
        if (wired) {
            for (int i = 0; i < perRow * rows; ++i) {
                p.Cell(i).CircuitIndex = 0;
                p.Cell(i).StringIndex = 0;
                p.Cell(i).StringPosition = i;
            }
        }
        // p is a local variable, so the document has to keep a copy of it rather than the pointer.
        doc_.AddObject(&p);
    }
    // Opens the form on the document's arrays, runs the script against it and returns the modal
    // result: 1 after OK, 2 after Cancel. What the script did to the document can be read once
    // this returns.
    int Run(const std::function<void(TZuzi_Panel_frm&)>& script) {
        return RunScriptedForm<TZuzi_Panel_frm>(doc_, script, {}, nullptr, &colors_, &modules_,
                                                doc_);
    }
    static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
    static std::string Text(const QLabel* label) { return label->text().toStdString(); }
    // Imitates a user typing and leaving the field. setText clears the edit's modified flag, so
    // the flag is set after it; handlers that act only on typed text would otherwise ignore the
    // entry. The Exit handler is passed in and called directly, so no focus change is needed.
    static void Enter(QLineEdit* edit, const char* text, const std::function<void()>& leave) {
        edit->setText(QString::fromUtf8(text));
        edit->setModified(true);
        leave();
    }
    // Counts arrays that have wiring, not wired modules, so two wired arrays of 8 and 3 modules
    // give 2.
    int WiredArrays() const {
        int n = 0;
        for (unsigned i = 0; i < doc_.GetPanelCount(); ++i) {
            n += doc_.GetPanel(i)->HasWiredModules() ? 1 : 0;
        }
        return n;
    }

    TRecordingSink messages_;
    TColorSetting colors_;
    Tpv modules_;
    Tkage doc_;
};

// With no array in the document, EditPanel shows two modal windows in turn, the name prompt and
// then the dialog, and the chain's two handlers answer them in that order. The proposed name is
// taken over unchanged.
TEST_F(PanelDialog, TheMenuAsksForTheFirstArraysNameAndAddsIt) {
    InstallObjectDialogs(doc_, nullptr);
    std::string proposed;
    TModalChain chain({[&](QWidget* modal) {
                           auto* form = qobject_cast<TZuzi_Set_Name_frm*>(modal);
                           proposed = form->Text();
                           form->OKBtn->click();
                       },
                       [&](QWidget* modal) {
                           auto* form = dynamic_cast<TZuzi_Panel_frm*>(modal);
                           ASSERT_NE(form, nullptr);
                           EXPECT_EQ(doc_.GetPanelCount(), 1u); // added at once
                           EXPECT_TRUE(form->Panel_Kukei_rbtn->isChecked());
                           EXPECT_TRUE(form->Panel_yoko_rbtn->isChecked());
                           EXPECT_EQ(Text(form->Panel_iti_x_edt), "0.000");
                           EXPECT_EQ(Text(form->Panel_ksya_edt), "0.00");
                           EXPECT_EQ(Text(form->Panel_yoko_edt), "0");
                           // A new array starts without a module, hence no selected maker, and
                           // that is what makes the first OK below fail.
                           EXPECT_EQ(form->Panel_Maker_cmb->currentIndex(), -1);
                           // The makers sorted, the first maker's models in database order.
                           ASSERT_EQ(form->Panel_Maker_cmb->count(), 2);
                           EXPECT_EQ(form->Panel_Maker_cmb->itemText(0).toStdString(), "Alpha");
                           form->OKBtn->click(); // no module chosen: refused
                           EXPECT_TRUE(form->isVisible());
                           // The index is set from code, so the change handler is called by hand.
                           // It fills the model list with Alpha's two models and selects the
                           // first, A-200, which was added before A-300.
                           form->Panel_Maker_cmb->setCurrentIndex(0);
                           form->Panel_Maker_cmbChange();
                           EXPECT_EQ(form->Panel_Kata_cmb->count(), 2);
                           EXPECT_EQ(form->Panel_Kata_cmb->currentText().toStdString(), "A-200");
                           Enter(form->Panel_yoko_edt, "4", [&] { form->Panel_yoko_edtExit(); });
                           Enter(form->Panel_tate_edt, "2", [&] { form->Panel_tate_edtExit(); });
                           // Landscape modules lie with the long side across: 4 x 1.6 = 6.400 m
                           // wide and 2 x 0.8 = 1.600 m up the slope. The sums come out exact, so
                           // no gap between modules enters them.
                           EXPECT_EQ(Text(form->Panel_yoko_mdl_lbl), "6.400");
                           EXPECT_EQ(Text(form->Panel_tate_mdl_lbl), "1.600");
                           form->OKBtn->click();
                       }});
    EXPECT_EQ(doc_.EditPanel(0, &colors_, &modules_), 1);
    EXPECT_TRUE(chain.Done());
    const std::string base = Translation::TransString().GetVesmiraIni()->Items.Array;
    EXPECT_EQ(proposed, base + "-001");
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    const Tpanel& p = *doc_.GetPanel(0);
    EXPECT_EQ(p.GetModuleCount(), 8);
    EXPECT_EQ(p.GetModuleModelNumber(), "A-200");
    EXPECT_EQ(p.ColorMain, colors_.Panel);
    EXPECT_EQ(p.ColorOfFrame, colors_.PanelFrame);
    // Naming, adding and editing the array together leave a single undo step, named after the bare
    // word without the number.
    EXPECT_EQ(doc_.GetUndoNames(), (std::vector<std::string>{Tkage::MakeEditStepName(base)}));
    // The refused OK is the last message recorded, so the second OK, with module and counts filled
    // in, went through without another one.
    ASSERT_FALSE(messages_.Shown().empty());
    EXPECT_EQ(messages_.Shown().back().text,
              Translation::TransString().GetVesmiraIni()->Panel.Msg6);
}

TEST_F(PanelDialog, AnglesFoldAndTheTiltIsTakenOnlyWhenTyped) {
    AddArray("A", 4, 2);
    Run([&](TZuzi_Panel_frm& form) {
        // The colour reacts as soon as the text changes, before the field is left. Leaving it then
        // folds the value by full turns, 400 - 360 = 40. The text is set without the modified
        // flag, yet the azimuth is taken, unlike the tilt further down.
        form.Panel_hoi_siki_edt->setText(QStringLiteral("400"));
        EXPECT_EQ(FromQColor(form.Panel_hoi_siki_edt->palette().color(QPalette::Base)),
                  InputErrorColor);
        form.Panel_hoi_siki_edtExit();
        EXPECT_EQ(Text(form.Panel_hoi_siki_edt), "40.00");
        EXPECT_EQ(form.Current()->Direction, 40.0);
        Enter(form.Panel_ksya_edt, "370", [&] { form.Panel_ksya_edtExit(); });
        EXPECT_EQ(Text(form.Panel_ksya_edt), "10.00");
        EXPECT_EQ(form.Current()->Tilt, 10.0);
        // The pitch in sun is the rise over a run of ten: 10 x tan(10°) = 1.763, shown as 1.76.
        EXPECT_EQ(Text(form.Panel_ksya_sun_edt), "1.76");
        // Leaving the tilt without typing in it changes nothing.
        form.Panel_ksya_edt->setText(QStringLiteral("abc"));
        form.Panel_ksya_edtExit();
        EXPECT_EQ(form.Current()->Tilt, 10.0);
        // A vertical surface has no finite rise over run, so the sun field shows dashes instead of
        // a number.
        Enter(form.Panel_ksya_edt, "90", [&] { form.Panel_ksya_edtExit(); });
        EXPECT_EQ(Text(form.Panel_ksya_sun_edt), "---");
    });
}

TEST_F(PanelDialog, PitchesInSun) {
    AddArray("A", 4, 2);
    Run([&](TZuzi_Panel_frm& form) {
        Enter(form.Panel_ksya_sun_edt, "5", [&] { form.Panel_ksya_sun_edtExit(); });
        // 5 sun is a slope of 5/10, and atan(0.5) is 26.565 degrees. The result is cut, not
        // rounded, to hundredths: floor(2656.505 + 0.0001) / 100 = 26.56. The small addend keeps a
        // value that lands just below a whole hundredth through floating-point error from losing
        // one.
        const double expected =
            std::floor(std::atan(0.5) * 180.0 / std::numbers::pi * 100.0 + 0.0001) / 100.0;
        EXPECT_DOUBLE_EQ(form.Current()->Tilt, expected);
        EXPECT_EQ(Text(form.Panel_ksya_edt), "26.56");
        // Converting the cut angle back gives about 4.999, which two decimals show as 5.00 again,
        // so the typed pitch survives the round trip.
        EXPECT_EQ(Text(form.Panel_ksya_sun_edt), "5.00");
        // Empty and unreadable text both count as typed here, yet the stored tilt stays and the
        // field shows the old pitch again.
        for (const char* reverts : {"", "x"}) {
            Enter(form.Panel_ksya_sun_edt, reverts, [&] { form.Panel_ksya_sun_edtExit(); });
            EXPECT_DOUBLE_EQ(form.Current()->Tilt, expected) << reverts;
            EXPECT_EQ(Text(form.Panel_ksya_sun_edt), "5.00") << reverts;
        }
        // The dashes shown for a vertical surface are accepted as input too and mean 90 degrees.
        Enter(form.Panel_ksya_sun_edt, "---", [&] { form.Panel_ksya_sun_edtExit(); });
        EXPECT_EQ(form.Current()->Tilt, 90.0);
        EXPECT_EQ(Text(form.Panel_ksya_edt), "90.00");
        EXPECT_EQ(Text(form.Panel_ksya_sun_edt), "---");
    });
}

TEST_F(PanelDialog, CountsStayWithin400AndRhombusRowsWithin40) {
    AddArray("A", 4, 2);
    Run([&](TZuzi_Panel_frm& form) {
        Enter(form.Panel_yoko_edt, "20", [&] { form.Panel_yoko_edtExit(); });
        // 20 x 30 would be 600 modules. The field just left keeps its 30 and the other one gives
        // way: 400 / 30 is 13.3, so 13 per row, 390 in total.
        Enter(form.Panel_tate_edt, "30", [&] { form.Panel_tate_edtExit(); });
        EXPECT_EQ(Text(form.Panel_yoko_edt), "13");
        EXPECT_EQ(Text(form.Panel_tate_edt), "30");
        Enter(form.Panel_yoko_edt, "x", [&] { form.Panel_yoko_edtExit(); });
        EXPECT_EQ(Text(form.Panel_yoko_edt), "13");
        form.Panel_Hisi_rbtn->click();
        EXPECT_TRUE(form.Pnl_Hisi->isVisible());
        EXPECT_EQ(form.Current()->ArrayShape, PANEL_HISI);
        EXPECT_EQ(Text(form.Panel_tate_edt), "30");
        // With 5 per row, 41 rows would be only 205 modules, so the cut to 40 below comes from the
        // rhombus limit on rows and not from the limit of 400 in total.
        Enter(form.Panel_yoko_edt, "5", [&] { form.Panel_yoko_edtExit(); });
        Enter(form.Panel_tate_edt, "41", [&] { form.Panel_tate_edtExit(); });
        EXPECT_EQ(Text(form.Panel_tate_edt), "40");
        EXPECT_EQ(form.Current()->ModuleNumberVertical, 40);
        const std::string limit = Translation::TransString().GetVesmiraIni()->Panel.OrLess;
        EXPECT_NE(Text(form.Label_tate_unit).find(limit), std::string::npos);
        // The shift is entered in modules but stored in half modules, so 4.5 becomes 9. With 5
        // modules per row it can be at most 4.5, and a typed 5 ends up there as well.
        Enter(form.hisi_zure_Ledt, "4.5", [&] { form.hisi_zure_LedtExit(); });
        EXPECT_EQ(form.Current()->RhombusDifference, 9);
        Enter(form.hisi_zure_Ledt, "5", [&] { form.hisi_zure_LedtExit(); });
        EXPECT_EQ(Text(form.hisi_zure_Ledt), "4.5");
        // The buttons move by half a module: 4.5 down to 4, up to 4.5, and the second step up is
        // stopped by the limit.
        form.hisi_zure_SBDownClick();
        EXPECT_EQ(Text(form.hisi_zure_Ledt), "4");
        form.hisi_zure_SBUpClick();
        form.hisi_zure_SBUpClick();
        EXPECT_EQ(Text(form.hisi_zure_Ledt), "4.5"); // at most 5 - 0.5
        form.OKBtn->click();
    });
    EXPECT_EQ(doc_.GetPanel(0)->ArrayShape, PANEL_HISI);
    // 5 per row x 40 rows, as left by the script.
    EXPECT_EQ(doc_.GetPanel(0)->GetModuleCount(), 200);
}

// The second array is there so that the script has an entry to switch to; the check is exercised
// both on OK and on leaving the entry.
TEST_F(PanelDialog, ANegativeTiltIsRefusedUnlessArched) {
    AddArray("Steep", 4, 2);
    AddArray("Other", 4, 2);
    {
        // As a document may hold it: below what the tilt setter takes.
        Tpanel steep = *doc_.GetPanel(0);
        steep.Tilt = -5.0;
        doc_.SetObject(0, &steep);
    }
    const auto& texts = Translation::TransString().GetVesmiraIni()->Panel;
    Run([&](TZuzi_Panel_frm& form) {
        form.OKBtnClick();
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(messages_.Shown().size(), 1u);
        EXPECT_EQ(messages_.Shown().back().text, texts.Msg0);
        EXPECT_EQ(messages_.Shown().back().type, Message::mtError);
        // Nor can the entry be left; the preview shows only its background.
        form.SelectionChange(1);
        EXPECT_EQ(form.Index(), 0);
        // An array that is drawn covers the middle of the preview, so the background colour at the
        // centre pixel shows that nothing was drawn.
        const QImage preview = form.PreviewBox->grab().toImage();
        EXPECT_EQ(preview.pixelColor(preview.width() / 2, preview.height() / 2),
                  ToQColor(colors_.PlacingBack));
        // setChecked does not emit clicked, so the click handler is called explicitly. With the
        // arch on, the same tilt of -5 no longer blocks the change of entry.
        form.Arch_CB->setChecked(true);
        form.Arch_CBClick();
        form.SelectionChange(1);
        EXPECT_EQ(form.Index(), 1);
        form.OKBtnClick();
        EXPECT_FALSE(form.isVisible());
    });
    // The arch was set on entry 0, while entry 1 was selected when OK was pressed, so this also
    // shows that changing the entry stores the one being left. The document remembers the entry
    // selected at closing.
    EXPECT_TRUE(doc_.GetPanel(0)->ArchChecked);
    EXPECT_EQ(doc_.GetEditedIndex(TObjectDialogKind::Panel), 1);
}

TEST_F(PanelDialog, ATrackingArrayIsLiftedToWhatItsRotationNeeds) {
    AddArray("T", 4, 2);
    {
        Tpanel t = *doc_.GetPanel(0);
        // Free layout counts its modules by row, 4 + 3 = 7, and the 4 by 2 counts given to
        // AddArray no longer matter for the total. A height of 0 is too low for an array that
        // rotates about both axes, so the form has something to lift.
        t.ArrayShape = PANEL_NINI;
        t.FreeRowCount = 2;
        t.FreeRowModules[0] = 4;
        t.FreeRowModules[1] = 3;
        t.TrackingType = PANEL_TUIBI_BOTH;
        t.Z = 0.0;
        doc_.SetObject(0, &t);
    }
    Run([&](TZuzi_Panel_frm& form) {
        EXPECT_TRUE(form.Pnl_Nini->isVisible());
        EXPECT_EQ(Text(form.Lbl_Nini_AllModule), "7");
        // Showing the tracking type lifted it; storing the entry at Refresh
        // sets the type again and lifts an entry left too low, so the height
        // check (tested headless) finds nothing to refuse.
        const double lifted = form.Current()->Z;
        EXPECT_GT(lifted, 0.0);
        // Writes past the form's controls to get an entry that is too low again. The lifted height
        // is compared exactly, since the same calculation on the same array has to give the same
        // number.
        form.Current()->Z = 0.0;
        form.Panel_Img_btnClick();
        EXPECT_TRUE(messages_.Shown().empty());
        EXPECT_EQ(form.Current()->Z, lifted);
        // The base height edit lifts it too.
        Enter(form.Panel_Bottom_edt, "0", [&] { form.Panel_Bottom_edtExit(); });
        EXPECT_EQ(form.Current()->Z, lifted);
        form.OKBtnClick();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_GT(doc_.GetPanel(0)->Z, 0.0);
}

TEST_F(PanelDialog, AWiredCountChangedClearsAllWiringOnOkAndCancelRestoresIt) {
    AddArray("A", 4, 2, true);
    AddArray("B", 3, 1, true);
    const std::string bytes = ObjectBytes(doc_);
    EXPECT_EQ(Run([&](TZuzi_Panel_frm& form) {
                  // The counts are taken per array when the form opens, 4 x 2 = 8 and 3 x 1 = 3.
                  EXPECT_EQ(form.WiredCountsAtOpening(), (std::vector<int>{8, 3}));
                  Enter(form.Panel_yoko_edt, "5", [&] { form.Panel_yoko_edtExit(); });
                  form.CancelBtn->click();
              }),
              2);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two long binary strings. Equal
    // bytes mean Cancel restored the wiring along with the counts.
    EXPECT_TRUE(ObjectBytes(doc_) == bytes);
    EXPECT_EQ(WiredArrays(), 2);
    // Starts again from the restored document and makes the same change, 5 x 2 = 10 modules, this
    // time confirmed.
    EXPECT_EQ(Run([&](TZuzi_Panel_frm& form) {
                  Enter(form.Panel_yoko_edt, "5", [&] { form.Panel_yoko_edtExit(); });
                  form.OKBtnClick();
              }),
              1);
    EXPECT_EQ(doc_.GetPanel(0)->GetModuleCount(), 10);
    // Array B kept its 3 modules and still loses its wiring: one changed count clears the wiring
    // of both arrays.
    EXPECT_EQ(WiredArrays(), 0);
}

TEST_F(PanelDialog, ACopyHasNoWiringAndTheSourceKeepsItsOwn) {
    AddArray("A", 4, 2, true);
    TScriptedNames names;
    names.answers = {"A-copy"};
    EXPECT_EQ(Run([&](TZuzi_Panel_frm& form) {
                  // CopyObject asks for the new name, so the scripted prompt has to be in place
                  // before it is called.
                  form.RunNamePrompt = names.Prompt();
                  // Both the entry and its check box are switched on first. Otherwise finding them
                  // off on the copy would not show that copying clears them.
                  form.Current()->ReflectedLightVisible = true;
                  form.Panel_hansha_CB->setChecked(true);
                  form.CopyObject();
                  ASSERT_EQ(form.ObjectCount(), 2);
                  EXPECT_FALSE(form.Current()->HasWiredModules());
                  EXPECT_FALSE(form.Panel_hansha_CB->isChecked());
                  // The copy is already in the document while the dialog is still open; the
                  // working copy and the document's array are matched by Id.
                  EXPECT_EQ(form.Current()->Id, doc_.GetPanel(1)->Id);
                  form.OKBtnClick();
              }),
              1);
    ASSERT_EQ(doc_.GetPanelCount(), 2u);
    EXPECT_EQ(doc_.GetPanel(1)->Name, "A-copy");
    EXPECT_EQ(doc_.GetPanel(1)->GetModuleCount(), 8);
    EXPECT_FALSE(doc_.GetPanel(1)->HasWiredModules());
    EXPECT_FALSE(doc_.GetPanel(1)->ReflectedLightVisible);
    EXPECT_TRUE(doc_.GetPanel(0)->HasWiredModules());
}

// The dialog changes the document before it is confirmed, so Cancel has real work to do: the byte
// comparison at the end shows that the move was taken back.
TEST_F(PanelDialog, PlaceMovesTheEditedArrayAndCancelKeepsTheDocument) {
    AddArray("A", 4, 2);
    const std::string before = ObjectBytes(doc_);
    const int result = Run([&](TZuzi_Panel_frm& form) {
        ASSERT_TRUE(form.PlaceButton->isEnabled());
        const TPoint3 was = form.Current()->GetPosition();
        // The button opens a modal window of its own inside the running script, so it needs a
        // chain of its own, created before the click.
        TModalChain chain({LocateDropBy(-6, 4)});
        form.PlaceButton->click();
        EXPECT_TRUE(chain.Done());
        // The distance dropped is checked loosely, to 0.2, but the document has to agree with the
        // working copy to 1e-9: the move is written to both at once, not at OK.
        EXPECT_NEAR(form.Current()->GetPosition().x - was.x, -6, 0.2);
        EXPECT_NEAR(form.Current()->GetPosition().y - was.y, 4, 0.2);
        EXPECT_NEAR(doc_.GetPanel(0)->GetPosition().x, form.Current()->GetPosition().x, 1e-9);
        // The edits show the new place.
        EXPECT_NE(Text(form.Panel_iti_x_edt), "0.000");
        form.CancelBtn->click();
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(ObjectBytes(doc_), before);
}

TEST_F(PanelDialog, DeletingTheOnlyArrayClosesWithOneUndoStep) {
    AddArray("A", 4, 2);
    // Setting up the array may add undo steps of its own, so the test compares against the count
    // taken just before the deletion.
    const std::size_t steps = doc_.GetUndoCount();
    DeleteTheFirstArrayInTheDialog();
    EXPECT_EQ(doc_.GetPanelCount(), 0u);
    EXPECT_EQ(doc_.GetUndoCount(), steps + 1);
    doc_.Undo(1);
    EXPECT_EQ(doc_.GetPanelCount(), 1u);
}

// A roof array deleted in the dialog empties its module array in the host's
// plan in the same undo step, so one undo brings both back.
TEST_F(PanelDialog, DeletingAMountedArrayIsOneUndoStepWithItsPlanArray) {
    // The building is handed to the CAD manager as a raw pointer and not deleted here. Afterwards
    // the test reaches it through the document again.
    auto* building = new Tbuild;
    building->SetDefaultShape();
    // The plan's module array is a local that AddItemCopy copies. Its 12 modules match the 4 x 3
    // roof array added below, and as the plan's first item it is the one HostItem 0 refers to.
    TF_Panel item(-1);
    item.maisu = 12;
    building->Plan.AddItemCopy(item);
    doc_.GetCadManager().Add(building);
    AddArray("OnRoof", 4, 3);
    {
        Tpanel mounted = *doc_.GetPanel(0);
        mounted.HostKind = CAD_BUILDING;
        // Host kind, building Id and item index together tie the array to the plan item; without
        // them the deletion would have no plan array to empty.
        mounted.HostId = doc_.GetBuilding(0)->Id;
        mounted.HostItem = 0;
        doc_.SetObject(0, &mounted);
    }
    // Looks the building and its plan up again on each call, so no pointer is held across the
    // deletion and the undo.
    const auto planModules = [&] { return doc_.GetBuilding(0)->Plan.GetPanel(0)->maisu; };
    const std::size_t steps = doc_.GetUndoCount();
    DeleteTheFirstArrayInTheDialog();
    EXPECT_EQ(doc_.GetPanelCount(), 0u);
    EXPECT_EQ(planModules(), 0);
    EXPECT_EQ(doc_.GetUndoCount(), steps + 1);
    doc_.Undo(1);
    EXPECT_EQ(doc_.GetPanelCount(), 1u);
    EXPECT_EQ(planModules(), 12);
}

TEST_F(PanelDialog, MountedArraysShowHowTheyAreMounted) {
    AddArray("OnSection", 4, 2);
    {
        Tpanel mounted = *doc_.GetPanel(0);
        mounted.HostKind = CAD_SECTION;
        // No section with this Id is put into the document. The host kind stored in the array is
        // enough for the form to show the section button as checked and to lock shape, position,
        // copying and tilt extension.
        mounted.HostId = 77;
        mounted.HostItem = 0;
        doc_.SetObject(0, &mounted);
    }
    Run([&](TZuzi_Panel_frm& form) {
        EXPECT_TRUE(form.RadioButtonSection->isChecked());
        EXPECT_FALSE(form.RadioButtonSection->isEnabled());
        EXPECT_FALSE(form.Panel_Kukei_rbtn->isEnabled());
        EXPECT_FALSE(form.Panel_iti_x_edt->isEnabled());
        EXPECT_FALSE(form.CopyButton->isEnabled());
        EXPECT_FALSE(form.CheckBoxTiltExtension->isEnabled());
        EXPECT_EQ(form.Current()->ArrayShape, PANEL_KUKEI);
    });
}

TEST_F(PanelDialog, FeetAndInches) {
    AddArray("A", 4, 2);
    // Switched before the form opens, so its fields are filled in feet and inches from the start.
    GlobalUnitConverter().SetImperial();
    Run([&](TZuzi_Panel_frm& form) {
        Enter(form.Panel_iti_x_edt, "10'6\"", [&] { form.Panel_iti_x_edtExit(); });
        // 10 feet 6 inches are 126 inches, and 126 x 0.0254 = 3.2004 m. The array keeps metres
        // whatever unit is shown; likewise 2 inches become 0.0508 m.
        EXPECT_NEAR(form.Current()->Position.x, 3.2004, 1e-9);
        EXPECT_EQ(Text(form.Panel_iti_x_edt), "10'6.0\"");
        Enter(form.Edt_pitch_LR, "2\"", [&] { form.Edt_pitch_LRExit(); });
        EXPECT_NEAR(form.Current()->PitchHorizontal, 0.0508, 1e-12);
        // The imperial text carries its own foot and inch marks, so the unit label beside the
        // field is left empty.
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label_pitch_lr_unit"))->text(), "");
        form.OKBtnClick();
    });
    GlobalUnitConverter().SetMetric();
    EXPECT_EQ(GlobalUnitConverter().LengthToString(doc_.GetPanel(0)->Position.x), "3.200");
}

TEST_F(PanelDialog, OrientationSwapsTheModuleSides) {
    AddArray("A", 4, 2);
    Run([&](TZuzi_Panel_frm& form) {
        EXPECT_EQ(Text(form.Panel_yoko_mdl_lbl), "6.400");
        form.Panel_tate_rbtn->click();
        // Upright modules turn the short side across: 4 x 0.8 = 3.200 m wide and 2 x 1.6 = 3.200 m
        // up the slope. The counts themselves stay at 4 and 2.
        EXPECT_EQ(Text(form.Panel_yoko_mdl_lbl), "3.200");
        EXPECT_EQ(Text(form.Panel_tate_mdl_lbl), "3.200");
        EXPECT_EQ(form.Current()->ModuleOrientation, TATE);
    });
}

TEST_F(PanelDialog, GrabOfAParallelogram) {
    AddArray("Rhombus", 6, 4);
    {
        Tpanel p = *doc_.GetPanel(0);
        p.ArrayShape = PANEL_HISI;
        // Counted in half modules, so this is a shift of one whole module.
        p.RhombusDifference = 2;
        doc_.SetObject(0, &p);
    }
    Run([&](TZuzi_Panel_frm& form) {
        EXPECT_TRUE(form.Panel_Hisi_rbtn->isChecked());
        EXPECT_TRUE(form.Pnl_Hisi->isVisible());
        UiGrab::Save(form.grab(), QStringLiteral("zuzipanelfrm.png"));
        const QImage preview = form.PreviewBox->grab().toImage();
        // The opposite of the check for a refused entry: here the array has to cover the centre of
        // the preview. A centre still in the background colour would mean that nothing was drawn.
        EXPECT_NE(preview.pixelColor(preview.width() / 2, preview.height() / 2),
                  ToQColor(colors_.PlacingBack));
    });
}

// Painting the preview only draws: the working copy takes its module data
// from the database where a field is left, not in the paint.
TEST_F(PanelDialog, ThePreviewsPaintLeavesTheEntryAndALeftFieldRefreshesItsModule) {
    AddArray("Array", 3, 2);
    Run([&](TZuzi_Panel_frm& form) {
        Tpanel& p = *form.Current();
        const double width = p.ModuleWidth;
        ASSERT_GT(width, 0.0);
        // A width the database does not hold, so that any refresh of the module data becomes
        // visible.
        p.ModuleWidth = 9.0;
        // repaint paints before it returns, whereas update would only queue the paint and the
        // check below could run too early.
        form.PreviewBox->repaint();
        EXPECT_EQ(p.ModuleWidth, 9.0);
        // Leaving the position field has two effects: it stores 2 m and it reads the module again,
        // which replaces the 9.0 with the database width.
        Enter(form.Panel_iti_x_edt, "2", [&] { form.Panel_iti_x_edtExit(); });
        EXPECT_EQ(p.Position.x, 2.0);
        EXPECT_EQ(p.ModuleWidth, width);
    });
}

TEST_F(PanelDialog, ThePitchInSunIsShownInTheJapaneseEditionOnly) {
    AddArray("A", 4, 2);
    // The locale belongs to the whole process, so it is kept here and put back after the loop. A
    // failed EXPECT still reaches that line, but an ASSERT added directly to the loop body would
    // skip it.
    const std::string locale = Platform::ActiveLocale();
    for (const char* edition : {"USA", "JPN"}) {
        Platform::SetActiveLocale(edition);
        Run([&](TZuzi_Panel_frm& form) {
            const bool japanese = std::string(edition) == "JPN";
            EXPECT_EQ(form.Panel_ksya_sun_edt->isVisible(), japanese) << edition;
            EXPECT_EQ(form.Label2->isVisible(), japanese) << edition;
            // The field is filled in both editions, visible or not: 10 x tan(30°) = 5.77.
            EXPECT_EQ(Text(form.Panel_ksya_sun_edt), "5.77");
            form.CheckBoxTiltExtension->click();
            EXPECT_TRUE(form.Current()->TiltExtension);
            EXPECT_TRUE(form.LabeledEditRelativeTiltSun->isVisible()); // in every edition
            // Fails only if the tilt extension can be switched while the reflected light box
            // cannot; the other combinations are accepted.
            EXPECT_FALSE(form.CheckBoxTiltExtension->isEnabled() &&
                         !form.Panel_hansha_CB->isEnabled());
            if (japanese) {
                UiGrab::Save(form.grab(), QStringLiteral("zuzipanelfrm_tilt_extension.png"));
            }
        });
    }
    Platform::SetActiveLocale(locale);
}

TEST_F(PanelDialog, TheArrayAngleDialogSetsTheTiltExtension) {
    AddArray("A", 4, 2);
    Run([&](TZuzi_Panel_frm& form) {
        form.CheckBoxTiltExtension->click();
        ASSERT_TRUE(form.ButtonArrayAngle->isVisible());
        EXPECT_TRUE(form.ButtonArrayAngle->isEnabled());
        // The two handlers serve the two clicks on the angle button in turn: the first confirms 40
        // and 45 degrees, the second changes the tilt and cancels.
        TModalChain chain({[](QWidget* modal) {
                               auto* angle = dynamic_cast<TFormArrayAngle*>(modal);
                               ASSERT_NE(angle, nullptr);
                               angle->LabeledEditArrayAzimuth->setText(QStringLiteral("40"));
                               angle->LabeledEditArrayTilt->setText(QStringLiteral("45"));
                               angle->ButtonOkClick();
                           },
                           [](QWidget* modal) {
                               auto* angle = dynamic_cast<TFormArrayAngle*>(modal);
                               ASSERT_NE(angle, nullptr);
                               angle->LabeledEditArrayTilt->setText(QStringLiteral("10"));
                               angle->ButtonCancel->click();
                           }});
        form.ButtonArrayAngleClick();
        // The angles typed are those of the finished surface. The form turns them into its own
        // relative values, so the test checks the resulting azimuth and tilt with a small
        // tolerance instead of expecting particular relative angles.
        EXPECT_NEAR(form.Current()->GetAzimuth(), 40.0, 1e-6);
        EXPECT_NEAR(form.Current()->GetSurfaceTilt(), 45.0, 1e-6);
        EXPECT_EQ(Text(form.LabeledEditRelativeTilt),
                  QString::number(form.Current()->RelativeTilt, 'f', 2).toStdString());
        // Kept to show that the cancelled second dialog leaves the value exactly as it was, even
        // though 10 was typed into it.
        const double relative = form.Current()->RelativeTilt;
        form.ButtonArrayAngleClick();
        EXPECT_TRUE(chain.Done());
        EXPECT_EQ(form.Current()->RelativeTilt, relative);
    });
}

TEST_F(PanelDialog, AChangedFreeLayoutTotalClearsAllWiringAnUnchangedOneKeepsIt) {
    AddArray("F", 4, 2, true);
    AddArray("B", 3, 1, true);
    {
        Tpanel t = *doc_.GetPanel(0);
        t.ArrayShape = PANEL_NINI;
        t.FreeRowCount = 2;
        // 4 + 4 = 8 modules, the same total as the 4 by 2 array that was wired, so changing the
        // shape here leaves the wiring usable.
        t.FreeRowModules[0] = 4;
        t.FreeRowModules[1] = 4;
        doc_.SetObject(0, &t);
    }
    // Counts in the form's working copies rather than in the document, because the checks run
    // while the dialog is still open.
    const auto wired = [](const TZuzi_Panel_frm& form) {
        int n = 0;
        for (const Tpanel* p : form.Objects().Copies()) {
            n += p->HasWiredModules() ? 1 : 0;
        }
        return n;
    };
    Run([&](TZuzi_Panel_frm& form) {
        ASSERT_TRUE(form.Pnl_Nini->isVisible());
        EXPECT_TRUE(form.Btn_InputModule->isEnabled());
        EXPECT_EQ(wired(form), 2);
        // The same total in another shape keeps the wiring.
        TModalChain same({[](QWidget* modal) {
            auto* free = dynamic_cast<TArrayFreeFrm*>(modal);
            ASSERT_NE(free, nullptr);
            // 5 + 3 is still 8, so both arrays stay wired although the rows differ.
            free->SetCell(0, QStringLiteral("5"));
            free->SetCell(1, QStringLiteral("3"));
            free->RBtn_Free_Left->click();
            free->Btn_OKClick();
        }});
        form.Btn_InputModuleClick();
        EXPECT_TRUE(same.Done());
        EXPECT_EQ(form.Current()->FreeRowModules[0], 5);
        EXPECT_TRUE(form.RBtn_Free_Left->isChecked());
        EXPECT_EQ(Text(form.Lbl_Nini_AllModule), "8");
        EXPECT_EQ(wired(form), 2);
        TModalChain more({[](QWidget* modal) {
            auto* free = dynamic_cast<TArrayFreeFrm*>(modal);
            ASSERT_NE(free, nullptr);
            // Only the third row is filled in; the first two still hold 5 and 3 from the previous
            // call, which makes 10.
            free->SetCell(2, QStringLiteral("2"));
            free->Btn_OKClick();
        }});
        form.Btn_InputModuleClick();
        EXPECT_TRUE(more.Done());
        EXPECT_EQ(Text(form.Lbl_Nini_AllModule), "10");
        // The wiring of both arrays, including the untouched B, is gone from the working copies as
        // soon as the layout dialog is confirmed, without waiting for OK in the form.
        EXPECT_EQ(wired(form), 0);
    });
}

TEST_F(PanelDialog, TheOptionPicturesComeFromTheProgramFolder) {
    AddArray("A", 4, 2);
    const std::string folder = ProgramFolder();
    // Finds the data folder from the path of this source file, three levels above its directory.
    // This relies on that path still being valid when the test runs.
    SetProgramFolder((std::filesystem::path(__FILE__).parent_path() / "../../../data").string());
    Run([&](TZuzi_Panel_frm& form) {
        // The pictures are already loaded when the form opens, so the program folder has to be set
        // before Run. The options are opened only for the saved picture.
        EXPECT_FALSE(form.Arch_Img->pixmap().isNull());
        EXPECT_FALSE(form.rooftile_Img->pixmap().isNull());
        form.Option_Btn->click();
        UiGrab::Save(form.grab(), QStringLiteral("zuzipanelfrm_options.png"));
    });
    SetProgramFolder(folder);
}

// A tracking array and a free-layout array made in the dialog keep their
// options through the document's file.
TEST_F(PanelDialog, TrackingAndFreeLayoutArraysKeepTheirOptionsInTheFile) {
    AddArray("T", 4, 2);
    AddArray("F", 4, 2);
    EXPECT_EQ(Run([&](TZuzi_Panel_frm& form) {
                  form.Option_Btn->click();
                  form.TuibiItems[3]->click(); // "完全追尾（方位角・傾斜角）"
                  form.SettingItems[1]->click();
                  Enter(form.LEdt_MeterSetting_x, "1.5", [&] { form.LEdt_MeterSetting_xExit(); });
                  Enter(form.Panel_touka_edt, "0.5", [&] { form.Panel_touka_edtExit(); });
                  // Switching to the second entry stores the tracking options of the first, so one
                  // dialog run yields both arrays.
                  form.SelectionChange(1);
                  form.Panel_Nini_rbtn->click();
                  TModalChain chain({[](QWidget* modal) {
                      auto* free = dynamic_cast<TArrayFreeFrm*>(modal);
                      ASSERT_NE(free, nullptr);
                      // With rows counted from the bottom, the first cell typed is the lowest row.
                      // The array stores its rows from the top, so 10, 20, 30 end up as 30, 20,
                      // 10, and the choice of order is kept beside them.
                      free->RBtn_FromLower->click();
                      free->RBtn_Free_Left->click();
                      free->SetCell(0, QStringLiteral("10"));
                      free->SetCell(1, QStringLiteral("20"));
                      free->SetCell(2, QStringLiteral("30"));
                      free->Btn_OKClick();
                  }});
                  form.Btn_InputModuleClick();
                  EXPECT_TRUE(chain.Done());
                  form.OKBtnClick();
              }),
              1);
    TScratchFile file;
    doc_.Write(file);
    // Writing leaves the position at the end, so the file has to be rewound before the second
    // document can read it.
    file.Rewind();
    Tkage reopened;
    std::vector<Tpvmodule> extra;
    ASSERT_TRUE(reopened.Read(file, modules_, extra));
    ASSERT_EQ(reopened.GetPanelCount(), 2u);
    const Tpanel& t = *reopened.GetPanel(0);
    EXPECT_EQ(t.TrackingType, PANEL_TUIBI_BOTH);
    EXPECT_EQ(t.TrackingType, doc_.GetPanel(0)->TrackingType);
    EXPECT_EQ(t.TrackingSetting, doc_.GetPanel(0)->TrackingSetting);
    EXPECT_DOUBLE_EQ(t.TrackingDetailPosX, 1.5);
    EXPECT_DOUBLE_EQ(t.LightTransmittance, 0.5);
    // The lifted height is saved as well; a reopened tracking array does not depend on the dialog
    // to raise it again.
    EXPECT_DOUBLE_EQ(t.Z, doc_.GetPanel(0)->Z);
    EXPECT_GT(t.Z, 0.0);
    const Tpanel& f = *reopened.GetPanel(1);
    EXPECT_EQ(f.ArrayShape, PANEL_NINI);
    EXPECT_EQ(f.FreeRowCount, 3);
    EXPECT_EQ(f.FreeRowModules[0], 30);
    EXPECT_EQ(f.FreeRowModules[2], 10);
    EXPECT_EQ(f.FreeArrayModuleOrder, moBottom);
    EXPECT_EQ(f.FreeArrayJustification, PANEL_LEFT);
    EXPECT_EQ(f.GetModuleCount(), 60);
}

TEST_F(PanelDialog, TheArrayAngleHintFollowsAHalfTypedAngle) {
    AddArray("A", 4, 2);
    Run([&](TZuzi_Panel_frm& form) {
        form.CheckBoxTiltExtension->click();
        // The hint is rebuilt when the mouse moves over the button, so the handler is called after
        // each change and before the tool tip is read.
        form.ButtonArrayAngleMouseMove();
        const QString unchanged = form.ButtonArrayAngle->toolTip();
        EXPECT_TRUE(unchanged.contains(QStringLiteral(":30.00")));
        EXPECT_TRUE(unchanged.contains(QStringLiteral("\n")) || unchanged.contains('\n'));
        // The field has the focus and its Exit handler is not called: the hint reads the text
        // being typed, while the entry keeps its 30 degrees.
        form.Panel_ksya_edt->setFocus();
        form.Panel_ksya_edt->setText(QStringLiteral("40"));
        form.ButtonArrayAngleMouseMove();
        EXPECT_TRUE(form.ButtonArrayAngle->toolTip().contains(QStringLiteral(":40.00")));
        EXPECT_EQ(form.Current()->Tilt, 30.0); // the entry itself is not touched
        // An angle out of range is not folded in the hint as it would be on leaving the field; it
        // shows dashes instead.
        form.Panel_ksya_edt->setText(QStringLiteral("400"));
        form.ButtonArrayAngleMouseMove();
        EXPECT_TRUE(form.ButtonArrayAngle->toolTip().contains(QStringLiteral("---")));
    });
}

TEST_F(PanelDialog, TrackingItemsStoreTheirTypesAndShowAgain) {
    AddArray("A", 4, 2);
    Run([&](TZuzi_Panel_frm& form) {
        form.Option_Btn->click();
        EXPECT_TRUE(form.Panel_opt->isVisible());
        EXPECT_GT(form.width(), 448);
        form.TuibiItems[2]->click(); // "垂直追尾（傾斜角のみ）"
        EXPECT_EQ(form.Current()->TrackingType, PANEL_TUIBI_KSYA);
        EXPECT_TRUE(form.Pnl_TrackingSetting->isVisible());
        // Following the sun in tilt alone leaves the azimuth to the user and locks the tilt. Item
        // 3, clicked in the second run, follows both and locks the azimuth too.
        EXPECT_TRUE(form.Panel_hoi_siki_edt->isEnabled());
        EXPECT_FALSE(form.Panel_ksya_edt->isEnabled());
        EXPECT_EQ(form.Label1->text().toStdString(),
                  Translation::TransString().GetVesmiraIni()->Panel.TrackingXY);
        // The centre position needs half the slope: the array was lifted.
        EXPECT_DOUBLE_EQ(form.Current()->Z, 0.8);
        EXPECT_EQ(Text(form.Panel_Bottom_edt), "0.800");
        form.PositionButtons[tpLeftBottom]->click();
        EXPECT_EQ(form.Current()->TrackingBasicPos, tpLeftBottom);
        EXPECT_TRUE(form.PositionButtons[tpLeftBottom]->isVisible());
        form.OKBtnClick();
    });
    EXPECT_EQ(doc_.GetPanel(0)->TrackingType, PANEL_TUIBI_KSYA);
    EXPECT_EQ(doc_.GetPanel(0)->TrackingBasicPos, tpLeftBottom);
    // A second form on the same document shows that the stored type and position are selected
    // again, not just kept in the array.
    Run([&](TZuzi_Panel_frm& form) {
        EXPECT_TRUE(form.TuibiItems[2]->isChecked());
        EXPECT_TRUE(form.PositionButtons[tpLeftBottom]->isChecked());
        form.TuibiItems[3]->click();
        EXPECT_EQ(form.Current()->TrackingType, PANEL_TUIBI_BOTH);
        EXPECT_FALSE(form.Panel_hoi_siki_edt->isEnabled());
    });
}

TEST_F(PanelDialog, TrackingClearsTheArchForGood) {
    AddArray("A", 4, 2);
    {
        Tpanel p = *doc_.GetPanel(0);
        p.ArchChecked = true;
        doc_.SetObject(0, &p);
    }
    Run([&](TZuzi_Panel_frm& form) {
        EXPECT_TRUE(form.Arch_CB->isChecked());
        EXPECT_FALSE(form.Tuibi_rdg->isEnabled()); // the arch excludes tracking
        form.Arch_CB->click();
        EXPECT_TRUE(form.Tuibi_rdg->isEnabled());
        form.Arch_CB->click();
        EXPECT_TRUE(form.Current()->ArchChecked);
        // Clears the flag in the entry while the box stays ticked, then lets EnableOptions act on
        // the entry. Tracking can now be clicked with the box still ticked, and choosing it has to
        // clear both.
        form.Current()->ArchChecked = false;
        form.EnableOptions();
        form.TuibiItems[1]->click();
        EXPECT_FALSE(form.Arch_CB->isChecked());
        EXPECT_FALSE(form.Current()->ArchChecked);
        EXPECT_FALSE(form.Arch_CB->isEnabled());
        // Going back to no tracking makes the arch available again but does not tick it.
        form.TuibiItems[0]->click();
        EXPECT_FALSE(form.Arch_CB->isChecked());
        EXPECT_TRUE(form.Arch_CB->isEnabled());
    });
}

TEST_F(PanelDialog, DetailedTrackingOffsets) {
    AddArray("A", 4, 2);
    Run([&](TZuzi_Panel_frm& form) {
        form.Option_Btn->click();
        form.TuibiItems[1]->click();
        form.SettingItems[1]->click();
        EXPECT_EQ(form.Current()->TrackingSetting, tsMeter);
        EXPECT_TRUE(form.Pnl_TrackingMeter->isVisible());
        EXPECT_FALSE(form.PositionButtons[0]->isVisible());
        // Kept to show that the sideways offset does not touch the height. The offset along the
        // slope does: 2.5 m of it lifts the base to 2.5 m.
        const double z = form.Current()->Z;
        Enter(form.LEdt_MeterSetting_x, "3", [&] { form.LEdt_MeterSetting_xExit(); });
        EXPECT_EQ(form.Current()->TrackingDetailPosX, 3.0);
        EXPECT_EQ(form.Current()->Z, z);
        Enter(form.LEdt_MeterSetting_y, "2.5", [&] { form.LEdt_MeterSetting_yExit(); });
        EXPECT_EQ(form.Current()->TrackingDetailPosY, 2.5);
        EXPECT_DOUBLE_EQ(form.Current()->Z, 2.5);
        EXPECT_EQ(Text(form.Panel_Bottom_edt), "2.500");
        // Empty text is not read as zero; the stored offset stays and is shown again.
        Enter(form.LEdt_MeterSetting_y, "", [&] { form.LEdt_MeterSetting_yExit(); });
        EXPECT_EQ(form.Current()->TrackingDetailPosY, 2.5);
        EXPECT_EQ(Text(form.LEdt_MeterSetting_y), "2.500");
        UiGrab::Save(form.grab(), QStringLiteral("zuzipanelfrm_tracking.png"));
        form.OKBtnClick();
    });
    EXPECT_EQ(doc_.GetPanel(0)->TrackingSetting, tsMeter);
    EXPECT_EQ(doc_.GetPanel(0)->TrackingDetailPosX, 3.0);
}

TEST_F(PanelDialog, TransmittanceArchAndRoofMaterialInputs) {
    AddArray("A", 4, 2);
    Run([&](TZuzi_Panel_frm& form) {
        EXPECT_EQ(Text(form.Panel_touka_edt), "1.00");
        // 2.5 is the highest value accepted. 2.6 is not stored, and the field shows 2.50 again.
        Enter(form.Panel_touka_edt, "2.5", [&] { form.Panel_touka_edtExit(); });
        EXPECT_EQ(form.Current()->LightTransmittance, 2.5);
        Enter(form.Panel_touka_edt, "2.6", [&] { form.Panel_touka_edtExit(); });
        EXPECT_EQ(Text(form.Panel_touka_edt), "2.50");
        EXPECT_EQ(form.Current()->LightTransmittance, 2.5);

        form.Arch_CB->click();
        EXPECT_TRUE(form.Arch_siten_edt->isEnabled());
        EXPECT_FALSE(form.rooftile_CB->isEnabled());
        Enter(form.Arch_siten_edt, "10", [&] { form.Arch_siten_edtExit(); });
        // The end angle has to lie above the start, so an end equal to the start of 10 is moved up
        // by 0.1 degree.
        Enter(form.Arch_syuten_edt, "10", [&] { form.Arch_syuten_edtExit(); });
        EXPECT_DOUBLE_EQ(form.Current()->ArchTiltEnd, 10.1);
        EXPECT_EQ(Text(form.Arch_syuten_edt), "10.10");
        EXPECT_NE(FromQColor(form.Arch_syuten_edt->palette().color(QPalette::Base)),
                  InputErrorColor);
        // A start raised above the end pushes the end on by a full turn, 10.1 + 360 = 370.1, and
        // the start counts as valid.
        Enter(form.Arch_siten_edt, "20", [&] { form.Arch_siten_edtExit(); });
        EXPECT_DOUBLE_EQ(form.Current()->ArchTiltEnd, 370.1);
        EXPECT_EQ(FromQColor(form.Arch_siten_edt->palette().color(QPalette::Base)),
                  InputValidColor);
        // The end exit stores its shown text once more: an end below the
        // start gains 0.1 degree each time.
        Enter(form.Arch_syuten_edt, "10", [&] { form.Arch_syuten_edtExit(); });
        // With the start at 20, the typed 10 is stored as 10.1, and storing the shown text again
        // makes it 10.2. When the start was 10, the second pass found 10.1 already above it and
        // changed nothing.
        EXPECT_DOUBLE_EQ(form.Current()->ArchTiltEnd, 10.2);
        EXPECT_EQ(FromQColor(form.Arch_siten_edt->palette().color(QPalette::Base)),
                  InputErrorColor);
        Enter(form.Arch_syuten_edt, "190", [&] { form.Arch_syuten_edtExit(); });
        EXPECT_EQ(Text(form.Arch_syuten_edt), "10.30");
        // The end at 10.30 is still below the start at 20, so OK reports the arch angles and the
        // form stays open.
        form.OKBtnClick();
        EXPECT_TRUE(form.isVisible()); // "アーチ型の傾斜角設定が不正です"
        EXPECT_EQ(messages_.Shown().back().text,
                  Translation::TransString().GetVesmiraIni()->Panel.Msg3);
        Enter(form.Arch_siten_edt, "0", [&] { form.Arch_siten_edtExit(); });
        Enter(form.Arch_syuten_edt, "60", [&] { form.Arch_syuten_edtExit(); });
        // With a proper arch from 0 to 60 degrees the form can work out a radius; the test checks
        // only that one is shown.
        EXPECT_NE(Text(form.Arch_hankei_edt), "");
        // The arch locks the roof material box, so it is switched off before the material is
        // chosen.
        form.Arch_CB->click();

        form.rooftile_CB->click();
        EXPECT_TRUE(form.rooftile_length_Edt->isEnabled());
        // An interval below 0.1 is raised to 0.1, while 0.25 is taken as typed.
        Enter(form.rooftile_length_Edt, "0.05", [&] { form.rooftile_length_EdtExit(); });
        EXPECT_EQ(form.Current()->RoofMaterialInterval, 0.1);
        Enter(form.rooftile_length_Edt, "0.25", [&] { form.rooftile_length_EdtExit(); });
        EXPECT_EQ(form.Current()->RoofMaterialInterval, 0.25);
        Enter(form.rooftile_angle_Edt, "15", [&] { form.rooftile_angle_EdtExit(); });
        EXPECT_EQ(form.Current()->RoofMaterialTilt, 15.0);
        form.OKBtnClick();
        EXPECT_FALSE(form.isVisible());
    });
    const Tpanel& p = *doc_.GetPanel(0);
    EXPECT_TRUE(p.RoofMaterialChecked);
    // The document gets the state at OK: roof material on, and no arch although one was edited on
    // the way.
    EXPECT_FALSE(p.ArchChecked);
    EXPECT_EQ(p.LightTransmittance, 2.5);
    EXPECT_EQ(p.RoofMaterialInterval, 0.25);
}

} // namespace

} // namespace objectdialogs_ui_zuzipanelfrm_test_file
