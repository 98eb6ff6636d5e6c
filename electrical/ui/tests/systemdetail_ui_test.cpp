// The threshold dialog and the system detail view, offscreen.
#include "electrical/ui/systemdetailfrm.h"
#include "electrical/ui/warningthresholdfrm.h"

#include "core/message.h"
#include "core/ui/stringgrid.h"
#include "electrical/tests/wiringtestutil.h"
#include "iv/warningthreshold.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace electrical_ui_systemdetail_ui_test_file {

using namespace wiring_test;

namespace {

// Takes the place of message boxes while it lives: it records text and type and answers OK at
// once, so nothing blocks the test. The destructor clears the sink rather than restoring an
// earlier one, so two of these must not be nested.
class TRecordingSink : public Message::IMessageSink {
public:
    TRecordingSink() { Message::SetMessageSink(this); }
    ~TRecordingSink() override { Message::SetMessageSink(nullptr); }
    int ShowMessage(const std::string& text, Message::TMsgDlgType type,
                    Message::TMsgDlgButtons) override {
        texts.push_back(text);
        types.push_back(type);
        return Message::mrOk;
    }
    bool NeedsMainThread() const override { return false; }
    std::vector<std::string> texts;
    std::vector<Message::TMsgDlgType> types;
};

// Where the grabs go when VSM_GRAB_DIR is set.
void Grab(QWidget& w, const char* name) {
    if (const char* dir = std::getenv("VSM_GRAB_DIR")) {
        w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
    }
}

// Types a text into a cell as the editor would leave it, then selects another cell.
void EnterCell(TFormWarningThreshold& f, int col, int row, const std::string& text, int nextCol,
               int nextRow) {
    // The cell is checked when the current cell changes, so the next cell must differ from the one
    // being typed into. Mind the order of arguments: row first for setCurrentCell, column first
    // for SetCells.
    f.StringGrid->setCurrentCell(row, col);
    f.StringGrid->SetCells(col, row, text);
    f.StringGrid->setCurrentCell(nextRow, nextCol);
}

} // namespace

TEST(WarningThresholdForm, FreshRecordShowsLowerFirst) {
    TWarningThreshold t;
    TFormWarningThreshold f(nullptr, &t);
    f.show();
    QApplication::processEvents();
    // Row 0 and column 0 hold headings. Each quantity has its lower limit in column 1 and its
    // upper limit in column 2.
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(f.StringGrid->Cells(1, r), "80.00") << r;
        EXPECT_EQ(f.StringGrid->Cells(2, r), "120.00") << r;
    }
    EXPECT_EQ(f.StringGrid->Cells(0, 1), "定格容量");
    EXPECT_EQ(f.StringGrid->Cells(1, 0), "下限(%)");
    EXPECT_EQ(f.StringGrid->Col(), 1);
    EXPECT_EQ(f.StringGrid->Row(), 1);
    Grab(f, "warningthreshold");
}

TEST(WarningThresholdForm, TypedValuesWithinRangeOnly) {
    TWarningThreshold t;
    TFormWarningThreshold f(nullptr, &t);
    f.show();
    QApplication::processEvents();
    // The upper end of the range is inclusive: 10000 is accepted and formatted with two decimals,
    // while 10000.5 is refused and the former 120.00 returns.
    EnterCell(f, 2, 1, "10000", 1, 2);
    EXPECT_EQ(f.StringGrid->Cells(2, 1), "10000.00");
    EnterCell(f, 2, 2, "10000.5", 1, 3);
    EXPECT_EQ(f.StringGrid->Cells(2, 2), "120.00");
    EnterCell(f, 1, 3, "abc", 1, 4);
    EXPECT_EQ(f.StringGrid->Cells(1, 3), "80.00");
    // Leaving the grid puts the current cell right as well.
    f.StringGrid->SetCells(1, 4, "-5");
    // No other cell is selected this time, so the exit handler is called directly to check the
    // cell being left.
    f.StringGridExit();
    EXPECT_EQ(f.StringGrid->Cells(1, 4), "80.00");
}

TEST(WarningThresholdForm, PasteRevalidatedAgainstTheRecord) {
    TWarningThreshold t;
    // 70 differs from the default 80 and from the 90 typed later, so the final check can tell
    // which of the three the grid went back to.
    t.WorkVoltageLower = 70.0;
    TFormWarningThreshold f(nullptr, &t);
    f.show();
    QApplication::processEvents();
    f.StringGrid->setCurrentCell(1, 1);
    // The comma separates cells, so the paste fills the lower and the upper limit of the first row
    // at once.
    QApplication::clipboard()->setText("5,200");
    f.ActionPasteExecute();
    EXPECT_EQ(f.StringGrid->Cells(1, 1), "5.00");
    EXPECT_EQ(f.StringGrid->Cells(2, 1), "200.00");

    // A typed value is shown; pasting a word over it restores the record's value.
    f.StringGrid->SetCells(1, 2, "90.00");
    f.StringGrid->setCurrentCell(2, 1);
    QApplication::clipboard()->setText("word");
    f.ActionPasteExecute();
    EXPECT_EQ(f.StringGrid->Cells(1, 2), "70.00");
    EXPECT_EQ(t.CapacityLower, 80.0); // nothing stored before OK
}

TEST(WarningThresholdForm, OkRefusesLowerAboveUpper) {
    // Declared before the form, so the sink is in place for the whole of the form's life.
    TRecordingSink sink;
    TWarningThreshold t;
    TFormWarningThreshold f(nullptr, &t);
    f.show();
    QApplication::processEvents();
    f.StringGrid->SetCells(1, 1, "121");
    f.StringGrid->SetCells(2, 1, "120");
    // 121 against 120 must be refused as a whole: one message, the form still open and the record
    // untouched.
    f.ButtonOkClick();
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "下限が上限より大きく設定されている項目があります。");
    EXPECT_EQ(sink.types[0], Message::mtError);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(t.CapacityLower, 80.0);

    // Equal limits are allowed; only a lower limit strictly above the upper one is refused. The
    // message count therefore stays at 1 and the record is written.
    f.StringGrid->SetCells(1, 1, "120");
    f.StringGrid->SetCells(1, 4, "55.5");
    f.ButtonOkClick();
    EXPECT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(t.CapacityLower, 120.0);
    EXPECT_EQ(t.CapacityUpper, 120.0);
    EXPECT_EQ(t.MaxDcCurrentLower, 55.5);
    EXPECT_EQ(t.MaxDcCurrentUpper, 120.0);
}

namespace {

// The members back the form: it gets thresholds by pointer, so a fixture has to outlive the forms
// made from it, and a test can change a limit while a form is open.
struct DetailFixture {
    // Two arrays of 40 V modules; strings of 10, 10 and 7 in 10 positions.
    DetailFixture() {
        Tpanel a = MakeArray(10, 2, "South");
        Tpanel b = MakeArray(7, 1, "East");
        for (Tpanel* p : {&a, &b}) {
            p->Module.Voc = 40.0;
            p->Module.Vpm = 32.0;
            p->Module.Isc = 9.0;
        }
        for (int c = 0; c < 20; ++c) {
            // Ten cells to a string: c = 13 goes to string 1, position 3. The second array then
            // takes positions 0 to 6 of string 2.
            WireCell(a, c, 0, c / 10, c % 10);
        }
        for (int c = 0; c < 7; ++c) {
            WireCell(b, c, 0, 2, c);
        }
        // The copies are taken after voltages and wiring are set, since the wiring model and the
        // form are both loaded from them.
        arrays = {a, b};
        wiring.SetSize(2, 10, 3);
        wiring.LoadFromPanels(arrays.data(), static_cast<int>(arrays.size()));
        // Only the first inverter gets a model; the second keeps its defaults and shows "---" on
        // its tab.
        inverters.resize(2);
        inverters[0].Model = "PCS-A";
        // With the default lower threshold of 80 percent, 300 V gives 300 * 0.8 = 240 V.
        inverters[0].DcVoltageMin = 300.0; // limit 240: 280 V of the short string passes
    }

    std::unique_ptr<TFormSystemDetail> Make(bool detailed = true) {
        return std::make_unique<TFormSystemDetail>(
            nullptr, std::vector<TMpptBooster>{PcsMppt, PcsMppt}, &thresholds, wiring,
            ArrayModulesOf(arrays.data(), static_cast<int>(arrays.size())), nullptr, detailed,
            inverters);
    }

    std::vector<Tpanel> arrays;
    TwiringControl wiring;
    std::vector<Tinv> inverters;
    TWarningThreshold thresholds;
};

} // namespace

TEST(SystemDetailForm, ShowsDiagnosisTabsAndGrids) {
    DetailFixture fx;
    auto f = fx.Make();
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->TabControl->count(), 2);
    EXPECT_EQ(f->TabControl->tabText(1), "PCS2");
    EXPECT_EQ(f->LabelPcsModel->text(), "PCS-A");
    EXPECT_EQ(f->PaintBox->width(), 110);
    EXPECT_EQ(f->PaintBox->height(), 250);
    // Input type 1 with 400, 400 and 280 V.
    EXPECT_EQ(f->LabelWarning->text(), "以下の警告があります");
    ASSERT_EQ(f->TreeView->topLevelItemCount(), 1);
    EXPECT_EQ(f->TreeView->topLevelItem(0)->text(0), "PCS1");
    EXPECT_TRUE(f->TreeView->topLevelItem(0)->isExpanded());

    // Heading rows count too: two arrays make 3 rows here, and three strings make 4 in the grid
    // below.
    EXPECT_EQ(f->StringGridArray->RowCount(), 3);
    EXPECT_EQ(f->StringGridArray->Cells(0, 1), "South(South-model)");
    EXPECT_EQ(f->StringGridArray->Cells(0, 2), "East(East-model)");
    EXPECT_EQ(f->StringGrid->RowCount(), 4);
    EXPECT_EQ(f->StringGrid->Cells(1, 3), "7");
    // Voltages add up along a string: 10 modules of 40 V give 400, and the short string at maximum
    // power gives 7 * 32 = 224. The current stays that of one module, 9 A.
    EXPECT_EQ(f->StringGrid->Cells(2, 1), "400.00");
    EXPECT_EQ(f->StringGrid->Cells(3, 3), "224.00");
    EXPECT_EQ(f->StringGrid->Cells(4, 1), "9.000");

    EXPECT_EQ(f->HintAt(50, 35), "East\nEast-model");
    // 140 pixels below the point above, which is seven positions of 20. Index 7 is the first one
    // past a string that fills 0 to 6, so there is no module to name.
    EXPECT_EQ(f->HintAt(50, 175), ""); // position 7 of a string of 7
    f->SetHighlightedRow(2);
    f->PaintBox->repaint();
    Grab(*f, "systemdetail");

    f->TabControl->setCurrentIndex(1);
    EXPECT_EQ(f->LabelPcsModel->text(), "---");
    // No string is wired to the second inverter, so only the heading row is left.
    EXPECT_EQ(f->StringGridArray->RowCount(), 1);
    EXPECT_EQ(f->StringGrid->Cells(1, 1), "0");

    // Without the detailed flag even the first inverter's model, "PCS-A", is not shown.
    auto simple = fx.Make(false);
    EXPECT_EQ(simple->LabelPcsModel->text(), "---");
}

TEST(SystemDetailForm, ThresholdChangeRebuildsTheTree) {
    DetailFixture fx;
    auto f = fx.Make();
    f->show();
    QApplication::processEvents();
    const int before = f->TreeView->topLevelItem(0)->childCount();
    // The equal-voltage check, and the short string's maximum-power voltage
    // (224 V) below the operating range's 300 V.
    EXPECT_EQ(before, 2);
    // At 100 percent the limit rises from 240 to 300 V, so the short string's 280 V now fails and
    // adds a third entry.
    fx.thresholds.WorkVoltageLower = 100.0; // 280 V under 300
    // The form does not notice a change made behind its pointer; the tree is rebuilt by this call.
    f->UpdateWarnings();
    EXPECT_EQ(f->TreeView->topLevelItem(0)->childCount(), 3);

    fx.inverters[0].DcVoltageMin = -1.0;
    DetailFixture clean;
    clean.inverters[0].DcVoltageMin = -1.0;
    // The strings still differ in voltage here, 400 against 280. With no booster types given and a
    // negative minimum voltage, neither the equality check nor the range check reports anything.
    auto quiet = std::make_unique<TFormSystemDetail>(
        nullptr, std::vector<TMpptBooster>{}, &clean.thresholds, clean.wiring,
        ArrayModulesOf(clean.arrays.data(), 2), nullptr, true, clean.inverters);
    quiet->show();
    QApplication::processEvents();
    EXPECT_EQ(quiet->TreeView->topLevelItemCount(), 0);
    EXPECT_EQ(quiet->LabelWarning->text(), "警告はありません");
}

TEST(SystemConfirmationForm, ShowsTheTree) {
    DetailFixture fx;
    auto detail = fx.Make();
    TFormSystemConfirmation c(nullptr);
    // The detail form computes the warnings but writes them into the tree of another form, and it
    // need not be shown for that.
    detail->BuildWarningTree(true, c.TreeView);
    EXPECT_EQ(c.TreeView->topLevelItemCount(), 1);
    c.show();
    QApplication::processEvents();
    Grab(c, "systemconfirmation");
}

TEST(WarningThresholdForm, OnlyDecimalKeysReachTheGrid) {
    TWarningThreshold t;
    TFormWarningThreshold f(nullptr, &t);
    f.show();
    f.activateWindow();
    f.StringGrid->setFocus();
    QApplication::processEvents();
    f.StringGrid->setCurrentCell(1, 1);
    // The letter has to come first: once the digit has opened an editor, finding none would no
    // longer be possible.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(f.StringGrid, &letter);
    // A cell editor is created as a descendant of the grid, so searching for a line edit tells
    // whether the key started editing.
    EXPECT_EQ(f.StringGrid->findChild<QLineEdit*>(), nullptr); // no editor opened
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(f.StringGrid, &digit);
    EXPECT_NE(f.StringGrid->findChild<QLineEdit*>(), nullptr);
}

} // namespace electrical_ui_systemdetail_ui_test_file
