// The circuit configuration dialog, offscreen.
#include "electrical/ui/circuitconfigfrm.h"

#include "electrical/tests/circuittestutil.h"
#include "electrical/ui/mousekessenfrm.h"
#include "electrical/ui/systemdetailfrm.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace electrical_ui_circuitconfig_ui_test_file {

using namespace circuit_test;

namespace {

// Writes a picture only when VSM_GRAB_DIR is set, so normal runs leave no files. Events are
// processed first so that pending layout and repaint work is in the picture. The extension is
// added here, so callers pass a bare name.
void Grab(QWidget& w, const char* name) {
    if (const char* dir = std::getenv("VSM_GRAB_DIR")) {
        QApplication::processEvents();
        w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
    }
}

// A project with 25 modules but 3 strings of 10, that is 30 positions, so a fresh dialog starts 5
// modules short. The arrays are added out of alphabetical order on purpose: East is the document's
// index 1 yet lands in row 0 of the sorted list.
struct TProject {
    TProject() {
        AddArrays(Doc, {{"South", 10}, {"East", 10}, {"North", 5}});
        Iv.InverterCount = 1;
        Iv.SeriesCount = 10;
        Iv.StringCount = 3;
        // Repeats the three counts above in the order inverters, strings, series. A test that
        // changes StringCount has to resize this as well, as OkWithoutWarningsClosesWithoutAsking
        // does.
        Iv.Syst.SetSize(1, 3, 10);
        Watt.inverters = {Record("PCS-A", 10.0)};
    }
    // The dialog gets pointers to these three members, so a TProject must be declared before the
    // TDialog that uses it and outlive it.
    Tkage Doc;
    TIV Iv;
    Twatt Watt;
};

// The dialog with every sub-window counted and answered.
struct TDialog {
    // The one answer is given to each sub-window the form opens. The sub-windows are never
    // executed: the caller only sees the returned code, so no nested event loop can block the
    // test.
    explicit TDialog(TProject& p, int answer = QDialog::Rejected)
        : Form(nullptr, &p.Iv, &p.Doc, &p.Watt, false) {
        // The hook captures this, so a TDialog must stay where it was built. It is installed
        // before show() and records the object name of each window in opening order.
        Form.ExecDialog = [this, answer](QDialog& d) {
            Shown.push_back(d.objectName().toStdString());
            // The counters are read while the sub-window still exists, and each keeps the value of
            // the last window of its kind. Warnings therefore stays 0, and WiredPanel -1, until
            // such a window has been opened.
            if (auto* c = dynamic_cast<TFormSystemConfirmation*>(&d)) {
                Warnings = c->TreeView->topLevelItemCount();
            }
            if (auto* m = dynamic_cast<TIV_mdl_Mouse_Kessen_frm*>(&d)) {
                WiredPanel = m->PanelIndex();
            }
            return answer;
        };
        Form.show();
    }
    // Calls the exit handler directly after setting the text, so the tests need neither an active
    // window nor real focus changes.
    void Leave(QLineEdit* edit, const char* text, void (TIV_mdl_Kousei_frm::*exit)()) {
        edit->setText(QString::fromUtf8(text));
        (Form.*exit)();
    }
    TIV_mdl_Kousei_frm Form;
    std::vector<std::string> Shown;
    int Warnings = 0;
    int WiredPanel = -1;
};

// The tag is the model's column, not the position on screen, so a moved header section does not
// change what is read. The row does depend on the current sort.
QString Cell(const TIV_mdl_Kousei_frm& f, int row, int tag) {
    return f.ListView->model()->index(row, tag).data().toString();
}

} // namespace

TEST(CircuitConfigForm, ShowsSortedRowsAndTheSummary) {
    TProject p;
    TDialog d(p);
    TIV_mdl_Kousei_frm& f = d.Form;
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("電気回路構成"));
    ASSERT_EQ(f.ListView->model()->rowCount(), 3);
    EXPECT_EQ(Cell(f, 0, 0), "East");
    EXPECT_EQ(Cell(f, 1, 0), "North");
    EXPECT_EQ(Cell(f, 2, 0), "South");
    // East was added second, and sorting by name keeps that creation number.
    EXPECT_EQ(Cell(f, 0, CircuitColumns::ColCreation), "2");
    EXPECT_EQ(f.ListView->currentIndex().row(), 0);
    EXPECT_EQ(f.IV_inv_edt->text(), "1");
    EXPECT_EQ(f.IV_siri_edt->text(), "10");
    EXPECT_EQ(f.IV_para_edt->text(), "3");
    EXPECT_EQ(f.LabelAllModule->text(), "25");
    // 1 inverter x 3 strings x 10 in series asks for 30 modules and the arrays hold 25, hence the
    // 5 in the message.
    EXPECT_EQ(f.alert_lbl->text(), QString::fromUtf8("5 枚分超過しています"));
    EXPECT_TRUE(f.RBtn_Simple->isChecked());
    EXPECT_FALSE(f.Btn_Config->isEnabled());
    EXPECT_EQ(f.Watt_Set_Inv_edt->text(), "0.945");
    EXPECT_EQ(f.LabelPvCapaRatio->text(), "---");
    EXPECT_EQ(f.LabelPcsModel->text(), "---");
    // Row 0 is selected, so there is nothing above to move to, while two rows remain below.
    EXPECT_FALSE(f.ButtonTop->isEnabled());
    EXPECT_TRUE(f.ButtonBottom->isEnabled());

    // After automatic wiring all 25 modules are in strings and the excess message goes away,
    // although 5 of the 30 positions are still empty.
    f.IV_Kessen_AUTO_btnClick();
    EXPECT_EQ(f.alert_lbl->text(), "");
    EXPECT_EQ(f.LabelKairoSu->text(), "25");
    EXPECT_EQ(Cell(f, 0, CircuitColumns::ColWired), "10");
    EXPECT_EQ(Cell(f, 0, CircuitColumns::ColUnwired), "0");

    // Detail mode takes the PCS from the records: the model and the capacity ratio replace the
    // dashes, and the simple mode's edit is disabled.
    f.RBtn_Detail->click();
    EXPECT_TRUE(f.Btn_Config->isEnabled());
    EXPECT_FALSE(f.Watt_Set_Inv_edt->isEnabled());
    EXPECT_EQ(f.LabelPcsModel->text(), "PCS-A");
    EXPECT_EQ(f.LabelPvCapaRatio->text(), "62.50"); // 6.25 kW of 10 kW
    Grab(f, "circuit_config");
}

TEST(CircuitConfigForm, CancelAfterEditsLeavesTheProjectAsItWas) {
    TProject p;
    // The whole project is compared as bytes, so a stray change in a field that no other check
    // reads would still show.
    const std::string before = ProjectBytes(p.Iv, p.Watt, p.Doc);
    {
        TDialog d(p);
        TIV_mdl_Kousei_frm& f = d.Form;
        f.IV_Kessen_AUTO_btnClick();
        d.Leave(f.IV_inv_edt, "3", &TIV_mdl_Kousei_frm::IV_inv_edtExit);
        // Only the working copy grows to three records here; the project keeps its single one
        // until OK.
        EXPECT_EQ(f.Work().Records().size(), 3u);
        f.IV_Kessen_AUTO_btnClick();
        d.Leave(f.Watt_Set_Inv_edt, "0.5", &TIV_mdl_Kousei_frm::Watt_Set_Inv_edtExit);
        f.RBtn_Detail->click();
        f.Hoko_UpDown->click();
        f.SortByColumn(CircuitColumns::ColColumns);
        f.ButtonBottomClick();
        f.ButtonBoosterClick();
        f.ButtonSystemDetailClick();
        f.String_kosei_btnClick();
        f.Btn_ConfigClick();
        // Four sub-windows have been opened and refused by now, so the comparison below covers
        // their cancel paths too.
        EXPECT_EQ(d.Shown.size(), 4u);
        f.CancelBtn->click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    // Compared after the inner scope has destroyed the dialog, so anything written back while
    // closing would be caught as well.
    EXPECT_EQ(ProjectBytes(p.Iv, p.Watt, p.Doc), before);
}

TEST(CircuitConfigForm, OkWithoutWarningsClosesWithoutAsking) {
    TProject p;
    p.Iv.StringCount = 2;
    p.Iv.Syst.SetSize(1, 2, 10);
    TDialog d(p);
    TIV_mdl_Kousei_frm& f = d.Form;
    // 20 of the 25 modules in two equal strings.
    f.IV_Kessen_AUTO_btnClick();
    f.OKBtn->click();
    EXPECT_TRUE(d.Shown.empty());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Only 2 x 10 modules are in circuits; the 5 left over are not counted and cause no warning.
    EXPECT_EQ(p.Iv.CircuitModuleCount, 20);
    EXPECT_EQ(p.Watt.spareIntList.size(), 3u);
}

TEST(CircuitConfigForm, OkWithWarningsAsksAndNoKeepsTheDialogOpen) {
    TProject p;
    const std::string before = ProjectBytes(p.Iv, p.Watt, p.Doc);
    {
        TDialog d(p, QDialog::Rejected);
        TIV_mdl_Kousei_frm& f = d.Form;
        f.IV_Kessen_AUTO_btnClick();
        f.RBtn_Detail->click(); // 6.25 kW of PV on a 10 kW PCS
        f.OKBtn->click();
        // Asserted rather than expected, because the checks that follow only mean something if the
        // confirmation was really shown.
        ASSERT_EQ(d.Shown.size(), 1u);
        EXPECT_GT(d.Warnings, 0);
        // A refused confirmation returns to the dialog, and nothing may have been written by then.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(ProjectBytes(p.Iv, p.Watt, p.Doc), before);
    }
    // The first dialog left the project untouched, so this one starts from the same state and has
    // to repeat the wiring and the switch to detail.
    TDialog yes(p, QDialog::Accepted);
    yes.Form.IV_Kessen_AUTO_btnClick();
    yes.Form.RBtn_Detail->click();
    yes.Form.OKBtn->click();
    EXPECT_EQ(yes.Shown.size(), 1u);
    EXPECT_EQ(yes.Form.result(), QDialog::Accepted);
    EXPECT_EQ(p.Iv.CircuitModuleCount, 25);
}

TEST(CircuitConfigForm, ColumnsHideShowAndFollowTheHeader) {
    TProject p;
    TDialog d(p);
    TIV_mdl_Kousei_frm& f = d.Form;
    QHeaderView* header = f.ListView->horizontalHeader();
    QList<QAction*> items = f.PopupMenuColumn->actions();
    // The menu has one action per column, at the column's own tag, which is what lets the lines
    // below index it with ColY.
    ASSERT_EQ(items.size(), CircuitColumns::kColumnCount);
    // The first column holds the array name and cannot be hidden.
    EXPECT_FALSE(items[0]->isEnabled());
    items[CircuitColumns::ColY]->trigger();
    EXPECT_TRUE(header->isSectionHidden(CircuitColumns::ColY));
    EXPECT_FALSE(CircuitColumns::IsShown(f.Work().ColumnOrder, CircuitColumns::ColY));
    items[CircuitColumns::ColY]->trigger();
    EXPECT_FALSE(header->isSectionHidden(CircuitColumns::ColY));
    // A column that is shown again returns to its old place instead of the end, so hiding and
    // showing restores the initial order exactly.
    EXPECT_EQ(f.Work().ColumnOrder, CircuitColumns::InitialColumnOrder());
    EXPECT_EQ(header->visualIndex(CircuitColumns::ColY), CircuitColumns::ColY);
    // A dragged header: the order follows, and the cells keep their column.
    header->moveSection(header->visualIndex(CircuitColumns::ColCreation), 1);
    // moveSection works on visual positions, and the stored order must follow it: the creation
    // column is now second on screen, while Cell still finds it under its own tag.
    EXPECT_EQ(f.Work().ColumnOrder[1], CircuitColumns::ColCreation);
    EXPECT_EQ(Cell(f, 0, CircuitColumns::ColCreation), "2");
    // Header clicks: ascending, descending.
    f.SortByColumn(CircuitColumns::ColName);
    // The list already stood ascending by name, so sorting by the same column again reverses it.
    EXPECT_EQ(Cell(f, 0, 0), "South");
    // The selection belongs to the array and not to the row: East moves from row 0 to row 2 and
    // takes the selection along.
    EXPECT_EQ(f.ListView->currentIndex().row(), 2); // East stays selected
}

TEST(CircuitConfigForm, SubWindowsOpenOnWhatTheyEdit) {
    TProject p;
    TDialog d(p, QDialog::Accepted);
    TIV_mdl_Kousei_frm& f = d.Form;
    f.RBtn_Detail->click();
    f.Btn_ConfigClick();
    ASSERT_EQ(d.Shown.size(), 1u);
    // With one inverter the button opens that inverter's settings; with two, below, it opens the
    // list of inverters.
    EXPECT_EQ(d.Shown.back(), "INVForm");
    f.IV_inv_edt->setText("2");
    f.IV_inv_edtExit();
    f.Btn_ConfigClick();
    EXPECT_EQ(d.Shown.back(), "IV_inv_Kousei_frm");

    // Row 0 is East, the document's second array.
    EXPECT_TRUE(f.ButtonEditWiring->isEnabled());
    f.ButtonEditWiring->click();
    EXPECT_EQ(d.Shown.back(), "IV_mdl_Mouse_Kessen_frm");
    // The window needs the wiring's panel index, not the list row: row 0 would point at South, the
    // document's first array.
    EXPECT_EQ(d.WiredPanel, f.Work().Wiring.FindPanelByArrayIndex(1));
    EXPECT_TRUE(f.Hoko_LeftRight->isChecked());

    // Nothing selected: no wiring window.
    f.SelectRow(-1);
    EXPECT_FALSE(f.ButtonEditWiring->isEnabled());
    const std::size_t shown = d.Shown.size();
    // Called past the disabled button, the handler itself must also refuse to open a window
    // without a selection.
    f.EditSelectedWiring();
    EXPECT_EQ(d.Shown.size(), shown);

    // The 3D picker edits the dialog's own wiring; the labels follow.
    int picks = 0;
    f.SelectWireArray = [&](TwiringControl& wiring) {
        ++picks;
        // Compares addresses, since an equal copy would lose what the picker wires.
        EXPECT_EQ(&wiring, &f.Work().Wiring);
        wiring.AutoWireAll();
        return true;
    };
    f.ButtonCad->click();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(Cell(f, 0, CircuitColumns::ColWired), "10");
    // 25 modules give the 6.25 kW, refreshed after the picker has returned true.
    EXPECT_EQ(f.LblSysCapacity->text(), "6.25");
}

}  // namespace electrical_ui_circuitconfig_ui_test_file
