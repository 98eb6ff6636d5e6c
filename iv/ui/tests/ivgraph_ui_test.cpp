// The I-V graph options and the module picker as the user meets them.
#include "iv/ui/ivgraphfrm.h"
#include "iv/ui/ivgraphmdlfrm.h"
#include "iv/ui/tests/ivdialogfixture.h"

#include "core/colorsetting.h"
#include "core/ui/qtcanvas.h"
#include "iv/ui/ivpaintbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace iv_ui_ivgraph_ui_test_file {

using namespace IvDialogTest;
using namespace IvGraphOptions;
using TestDriver::Activate;

namespace {

// The dialog writes into doc.iv while it is open, so doc and database are declared before form:
// they are built first and destroyed last. The document has one inverter with three strings of ten
// modules, 30 cells in total.
struct TGraphForm {
    explicit TGraphForm(bool ready = true) : doc(3, 10), database(Database()) {
        form = std::make_unique<TIV_Graph_frm>(nullptr, ready, database, doc.document, doc.iv);
        Activate(form.get());
    }
    QLineEdit* Edit(TRangeEdit e) const { return form->RangeEdits[e]; }
    TWiredDocument doc;
    Tpv database;
    std::unique_ptr<TIV_Graph_frm> form;
};

} // namespace

TEST(TIV_Graph_frm, ShowsTheCalculatorsSettings) {
    TGraphForm f;
    EXPECT_EQ(f.form->windowTitle(), QString::fromUtf8("グラフ"));
    EXPECT_EQ(f.Edit(MinVolt)->text(), "0");
    EXPECT_EQ(f.Edit(MaxPower)->text(), "10");
    EXPECT_TRUE(f.form->ChkIVGraph->isChecked());
    EXPECT_TRUE(f.form->ChkAutoRange->isChecked());
    EXPECT_TRUE(f.form->ChkMaxPVMarker->isChecked());
    // alignment() also carries a vertical flag, so the value is masked before it is compared.
    EXPECT_EQ(f.Edit(MinVolt)->alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_FALSE(f.form->BtnSelectPlottedModule->isEnabled());
    EXPECT_FALSE(f.form->ScaleLbl->isVisible());
    // The lookup goes by object name, so a control that exists but has no object name, or a
    // renamed one, fails here.
    for (const char* name :
         {"ChkIVGraph", "ChkPVGraph", "ChkMaxPVMarker", "ChkAutoRange", "EdtMinVolt", "EdtMaxVolt",
          "EdtMinAmp", "EdtMaxAmp", "EdtMinPower", "EdtMaxPower", "BtnAdjustRange",
          "ChkModuleIVGraph", "BtnSelectPlottedModule", "Plot0ColorPnl", "Plot3ColorPnl",
          "ModulePos0Txt", "ModulePos3Txt", "OKBtn", "CancelBtn"}) {
        EXPECT_NE(f.form->findChild<QWidget*>(name), nullptr) << name;
    }
    // With the automatic range off the range edits are enabled, and the picture shows them that
    // way.
    f.form->ChkAutoRange->setChecked(false);
    Grab(*f.form, "iv_graph_frm.png");
}

TEST(TIV_Graph_frm, RangeEditsCheckAndRaise) {
    TGraphForm f;
    // Range edits are disabled while the automatic range is on, and a disabled edit takes no
    // focus, so TypeAndLeave would not reach the leaving step.
    f.form->ChkAutoRange->setChecked(false);
    EXPECT_FALSE(f.doc.iv.AutoRange);
    // 5 as the voltage minimum while the maximum holds 3.
    TypeAndLeave(f.Edit(MaxVolt), "3", f.Edit(MinAmp));
    EXPECT_EQ(f.doc.iv.VoltMax, 3.0);
    // A minimum above the maximum is not refused. It pushes the maximum up to the minimum plus
    // 0.1, here from 3 to 5.1, so the range never becomes empty or inverted.
    TypeAndLeave(f.Edit(MinVolt), "5", f.Edit(MinAmp));
    EXPECT_EQ(f.doc.iv.VoltMin, 5.0);
    EXPECT_EQ(f.Edit(MaxVolt)->text(), "5.1");
    EXPECT_DOUBLE_EQ(f.doc.iv.VoltMax, 5.1);

    // Beyond the limit: yellow while typing, the stored value on leaving.
    f.Edit(MaxVolt)->setFocus();
    // setText changes the text without moving the focus, which separates the check made while
    // typing from the one made on leaving.
    f.Edit(MaxVolt)->setText("1000000.5");
    EXPECT_TRUE(IsYellow(f.Edit(MaxVolt)));
    // Losing the focus is what brings the stored 5.1 back. The events are processed first so that
    // the edit's exit has run before the text is read.
    f.Edit(MinAmp)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.Edit(MaxVolt)->text(), "5.1");
    EXPECT_DOUBLE_EQ(f.doc.iv.VoltMax, 5.1);
    EXPECT_FALSE(IsYellow(f.Edit(MaxVolt)));

    // The power minimum takes what the power maximum refuses.
    TypeAndLeave(f.Edit(MinPower), "50000000", f.Edit(MinAmp));
    // The maximum is raised to 50000000.1 by the same 0.1 step, although its own limit is lower:
    // the OK test below has 20000000 refused there while the minimum is 0.
    EXPECT_EQ(f.doc.iv.PowerMin, 50000000.0);
    EXPECT_EQ(f.Edit(MaxPower)->text(), "50000000.1");
    // Typing into the maximum itself is checked against its limit, so the text falls back to the
    // raised value and nothing is stored.
    TypeAndLeave(f.Edit(MaxPower), "50000000", f.Edit(MinAmp));
    EXPECT_EQ(f.Edit(MaxPower)->text(), "50000000.1");
    EXPECT_DOUBLE_EQ(f.doc.iv.PowerMax, 50000000.1);
}

TEST(TIV_Graph_frm, AutomaticRangeDisablesTheRangeControls) {
    TGraphForm f;
    // The box is already checked when the dialog opens, so this call emits no change signal. The
    // disabled controls below therefore come from the dialog's opening state.
    f.form->ChkAutoRange->setChecked(true);
    for (QLineEdit* e : f.form->RangeEdits) {
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
    }
    EXPECT_FALSE(f.form->BtnAdjustRange->isEnabled());
    f.form->ChkAutoRange->setChecked(false);
    // Without the I-V curve the current edits have no use, but the P-V curve still needs voltage
    // and power, so those stay enabled.
    f.form->ChkIVGraph->setChecked(false);
    EXPECT_TRUE(f.form->BtnAdjustRange->isEnabled());
    EXPECT_TRUE(f.Edit(MinVolt)->isEnabled());
    EXPECT_FALSE(f.Edit(MaxAmp)->isEnabled());
    EXPECT_TRUE(f.Edit(MaxPower)->isEnabled());
    // With both curves off nothing is left for the marker or the voltage range, so these controls
    // are disabled as well.
    f.form->ChkPVGraph->setChecked(false);
    EXPECT_FALSE(f.form->ChkMaxPVMarker->isEnabled());
    EXPECT_FALSE(f.Edit(MinVolt)->isEnabled());
}

// The document has a valid pick and ShowPickCurves is set, so the false passed as the ready
// argument is what keeps the controls off. The checkbox still shows the stored setting.
TEST(TIV_Graph_frm, CircuitNotReadyKeepsThePickControlsOff) {
    TWiredDocument doc(3, 10);
    doc.iv.ShowPickCurves = 1;
    TogglePick(doc.iv, 0, 0, 0);
    const Tpv db = Database();
    TIV_Graph_frm form(nullptr, false, db, doc.document, doc.iv);
    Activate(&form);
    EXPECT_TRUE(form.ChkModuleIVGraph->isChecked());
    EXPECT_FALSE(form.ChkModuleIVGraph->isEnabled());
    EXPECT_FALSE(form.BtnSelectPlottedModule->isEnabled());
    for (QLabel* text : form.ModulePosTxt) {
        EXPECT_FALSE(text->isVisible());
    }
}

TEST(TIV_Graph_frm, PicksWithoutCellDroppedAndShown) {
    TWiredDocument doc(3, 10, 25); // string 2 holds 5 cells
    doc.iv.ShowPickCurves = 1;
    // The 25 cells fill the strings as 10, 10 and 5, so string 2 has positions 0 to 4 and position
    // 7 names no module.
    TogglePick(doc.iv, 0, 2, 7); // no cell
    TogglePick(doc.iv, 0, 1, 3);
    const Tpv db = Database();
    TIV_Graph_frm form(nullptr, true, db, doc.document, doc.iv);
    // The count is read before the dialog is shown, which proves that the constructor does the
    // dropping.
    EXPECT_EQ(doc.iv.PickCount, 1);
    Activate(&form);
    EXPECT_TRUE(form.BtnSelectPlottedModule->isEnabled());
    // Indices count from 0 and the text counts from 1: pick (0, 1, 3) reads 1, 2, 4. Although it
    // was toggled second, it moves into slot 0 when the invalid pick goes.
    EXPECT_EQ(form.ModulePosTxt[0]->text(), "(INV:1, Para:2, Seri:4)");
    EXPECT_EQ(form.ModulePosTxt[1]->text(), "");
    form.ChkModuleIVGraph->setChecked(false);
    EXPECT_FALSE(form.BtnSelectPlottedModule->isEnabled());
    EXPECT_EQ(form.ModulePosTxt[0]->text(), "");
}

TEST(TIV_Graph_frm, CancelAndCloseBoxRestore) {
    // Both ways of leaving must give back the settings held on opening, since edits and checkboxes
    // write to the calculator at once. The CurrentMax of 7 below is already stored before the
    // dialog is left.
    for (const bool closeBox : {false, true}) {
        TGraphForm f;
        f.form->ChkAutoRange->setChecked(false);
        TypeAndLeave(f.Edit(MaxAmp), "7", f.Edit(MinVolt));
        f.form->ChkPVGraph->setChecked(false);
        EXPECT_EQ(f.doc.iv.CurrentMax, 7.0);
        if (closeBox) {
            f.form->close();
        } else {
            f.form->CancelBtn->click();
        }
        EXPECT_EQ(f.form->result(), QDialog::Rejected);
        EXPECT_EQ(f.doc.iv.CurrentMax, 10.0) << closeBox;
        EXPECT_TRUE(f.doc.iv.AutoRange) << closeBox;
        EXPECT_TRUE(f.doc.iv.ShowPv) << closeBox;
    }
}

TEST(TIV_Graph_frm, OkStoresAndEnterCommitsWithinLimits) {
    TGraphForm f;
    f.form->ChkAutoRange->setChecked(false);
    f.form->ChkIVGraph->setChecked(false);
    // Enter on OK with the focus still in an edit beyond its limit.
    f.Edit(MaxPower)->setFocus();
    f.Edit(MaxPower)->setText("20000000");
    // The handler is called directly, so the focus stays in the edit and its exit does not run
    // first. A number beyond the limit is dropped in favour of the stored 10, and the dialog still
    // closes as accepted.
    f.form->OKBtnClick();
    EXPECT_EQ(f.form->result(), QDialog::Accepted);
    EXPECT_EQ(f.doc.iv.PowerMax, 10.0);
    EXPECT_FALSE(f.doc.iv.ShowIv);
    EXPECT_FALSE(f.doc.iv.AutoRange);
}

// Text that is no number is treated differently from a number beyond its limit: OK reports it once
// and leaves the dialog open for a correction.
TEST(TIV_Graph_frm, OkWithAnUnparsableTextShowsTheError) {
    IvTest::TRecordingSink sink;
    TGraphForm f;
    f.form->ChkAutoRange->setChecked(false);
    f.Edit(MinAmp)->setText("abc"); // set without leaving the edit
    f.form->OKBtnClick();
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "入力データが不正です");
    EXPECT_TRUE(f.form->isVisible());
}

TEST(TIV_Graph_frm, AdjustRangeRunsTheCalculation) {
    TWiredDocument doc(1, 4);
    doc.iv.Irradiance = 1.0;
    // The adjust button is disabled under the automatic range, so this is set before the form
    // reads the settings.
    doc.iv.AutoRange = false;
    Tpv db = Database();
    TIV_Graph_frm form(nullptr, true, db, doc.document, doc.iv);
    Activate(&form);
    EXPECT_TRUE(form.BtnAdjustRange->isEnabled());
    form.BtnAdjustRange->click();
    ASSERT_EQ(doc.iv.Answers.size(), 1u);
    EXPECT_FALSE(doc.iv.Answers[0].Curve.empty());
    // Fitting the range is a single action. It writes new limits but must not switch the automatic
    // range on.
    EXPECT_FALSE(doc.iv.AutoRange);
    EXPECT_FALSE(form.ChkAutoRange->isChecked());
    // Four modules of 21.6 V: the voltage range is fitted above that.
    EXPECT_GT(doc.iv.VoltMax, 4 * 21.0);
    // The maximum current starts at 10, so any other value shows that the fit replaced it.
    EXPECT_NE(doc.iv.CurrentMax, 10.0);
    EXPECT_EQ(form.RangeEdits[MaxVolt]->text().toStdString(), FormatRange(doc.iv.VoltMax));
}

namespace {

// The picker runs on 25 cells, which leaves string 2 with empty positions from 5 on.
struct TPicker {
    TPicker() : doc(3, 10, 25) {
        form = std::make_unique<TIV_Graph_mdl_frm>(nullptr, doc.document, doc.iv);
        Activate(form.get());
    }
    // Click and Pixel take their coordinates from the same PickerBoxX and PickerBoxY, so equal
    // indices address the same box even if the spacing changes.
    void Click(int string, int module) {
        TestDriver::Press(form->ModulePaintBox, QPoint(PickerBoxX(string), PickerBoxY(module)),
                          Qt::LeftButton, Qt::LeftButton);
    }
    // The box is grabbed again on each call, so the colour read is the current one and not that of
    // an earlier click.
    QRgb Pixel(int string, int module, int dx, int dy) {
        const QImage image = form->ModulePaintBox->grab().toImage();
        return image.pixel(PickerBoxX(string) + dx, PickerBoxY(module) + dy);
    }
    TWiredDocument doc;
    std::unique_ptr<TIV_Graph_mdl_frm> form;
};

} // namespace

TEST(TIV_Graph_mdl_frm, PicksBindColoursToSlots) {
    TPicker p;
    EXPECT_EQ(p.form->windowTitle(), QString::fromUtf8("モジュール選択"));
    EXPECT_FALSE(p.form->ComboBox_Inv->isVisible());
    EXPECT_EQ(p.form->ModulePaintBox->size(), QSize(110, 250));
    p.Click(0, 0); // A
    p.Click(1, 4); // B
    p.Click(2, 2); // C
    EXPECT_EQ(p.doc.iv.PickCount, 3);
    const QColor slot0 = ToQColor(p.doc.iv.PickColor[0]);
    EXPECT_EQ(QColor(p.Pixel(0, 0, 0, 0)), slot0);
    Grab(*p.form, "iv_graph_mdl_frm.png");
    // A second click on a picked module removes it. The later picks close the gap, so B moves from
    // slot 1 to 0 and C from 2 to 1, and each box takes the colour of its new slot.
    p.Click(0, 0); // A again
    EXPECT_EQ(p.doc.iv.PickCount, 2);
    EXPECT_EQ(FindPick(p.doc.iv, 0, 1, 4), 0);
    EXPECT_EQ(FindPick(p.doc.iv, 0, 2, 2), 1);
    EXPECT_EQ(QColor(p.Pixel(1, 4, 0, 0)), slot0);
    EXPECT_EQ(QColor(p.Pixel(2, 2, 0, 0)), ToQColor(p.doc.iv.PickColor[1]));
    // An unpicked module goes back to the panel colour of a default colour scheme.
    const TColorSetting scheme;
    EXPECT_EQ(QColor(p.Pixel(0, 0, 0, 0)), ToQColor(scheme.Panel));
}

TEST(TIV_Graph_mdl_frm, EmptyPositionsAndCancel) {
    TPicker p;
    p.Click(2, 7); // string 2 has cells only at 0..4
    EXPECT_EQ(p.doc.iv.PickCount, 0);
    // A hollow box: the background shows inside (beside the string's line).
    EXPECT_EQ(QColor(p.Pixel(2, 7, -5, -5)), p.form->palette().color(QPalette::Button));
    p.Click(0, 1);
    p.form->CancelBtn->click();
    EXPECT_EQ(p.doc.iv.PickCount, 0);
    // Each way of leaving needs its own picker: Cancel and the close box give the picks back, and
    // OK keeps them.
    TPicker q;
    q.Click(0, 1);
    q.form->close();
    EXPECT_EQ(q.doc.iv.PickCount, 0);
    TPicker r;
    r.Click(0, 1);
    r.form->OKBtn->click();
    EXPECT_EQ(r.doc.iv.PickCount, 1);
}

TEST(TIV_Graph_frm, SelectButtonOpensThePicker) {
    TGraphForm f;
    f.form->ChkModuleIVGraph->setChecked(true);
    ASSERT_TRUE(f.form->BtnSelectPlottedModule->isEnabled());
    // The driver has to exist before the click below, because click() does not return until the
    // modal picker has closed.
    TestDriver::TModalDriver driver([](QWidget* modal) {
        auto* picker = qobject_cast<TIV_Graph_mdl_frm*>(modal);
        ASSERT_NE(picker, nullptr);
        TestDriver::Press(picker->ModulePaintBox, QPoint(PickerBoxX(1), PickerBoxY(2)),
                          Qt::LeftButton, Qt::LeftButton);
        picker->OKBtn->click();
    });
    f.form->BtnSelectPlottedModule->click();
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(f.doc.iv.PickCount, 1);
    EXPECT_EQ(f.form->ModulePosTxt[0]->text(), "(INV:1, Para:2, Seri:3)");
}

}  // namespace iv_ui_ivgraph_ui_test_file
