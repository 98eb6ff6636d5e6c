// The I-V parameters dialog and the irradiance table as the user meets them.
#include "iv/ui/ivparameterfrm.h"
#include "iv/ui/pnlnissyakyodofrm.h"
#include "iv/ui/tests/ivdialogfixture.h"

#include "core/ui/stringgrid.h"
#include "document/kage.h"
#include "iv/irradiancetable.h"
#include "model/setubi.h"
#include "model/tests/panel_testutil.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace iv_ui_ivparameter_ui_test_file {

using namespace IvDialogTest;
using namespace IvParameters;
using TestDriver::Activate;

namespace {

// The fixture holds one inverter with one string of four modules. Opening is a separate step so
// that a test can change the array or the settings before the dialog reads them. The form is
// declared last and is destroyed before the document and database it works on.
struct TParameters {
    explicit TParameters(int32_t hostId = -1) : doc(1, 4), database(Database()) {
        // GetPanel gives a const pointer, so the cast is needed to change the document's own array
        // in place. The default of -1 stands for a free-standing array and other values for one
        // that has a host.
        const_cast<Tpanel*>(doc.document.GetPanel(0))->HostId = hostId;
        doc.iv.DirectRatio = 0.7;
    }
    void Open() {
        form = std::make_unique<TIV_Parameter_frm>(nullptr, database, doc.document.GetCadManager(),
                                                   doc.iv);
        Activate(form.get());
    }
    const Tpanel& Array() const { return *doc.document.GetPanel(0); }
    QLineEdit* Edit(TParameterEdit e) const { return form->Edits[e]; }
    std::size_t UndoCount() const { return doc.document.ComManager->GetUndoCount(); }
    TWiredDocument doc;
    Tpv database;
    std::unique_ptr<TIV_Parameter_frm> form;
};

// The comparison is exact, so a module that was fitted again or stored back from its rounded texts
// fails even when the difference is tiny. A numeric field added to Tpvmodule is not compared until
// it is in this list.
void ExpectSameModule(const Tpvmodule& a, const Tpvmodule& b) {
    EXPECT_EQ(a.Maker, b.Maker);
    EXPECT_EQ(a.Model, b.Model);
    for (const auto field :
         {&Tpvmodule::Voc, &Tpvmodule::Isc, &Tpvmodule::Vpm, &Tpvmodule::Ipm, &Tpvmodule::Pmax,
          &Tpvmodule::CellCount, &Tpvmodule::Dn, &Tpvmodule::Df, &Tpvmodule::Dfs, &Tpvmodule::Dfb,
          &Tpvmodule::Io, &Tpvmodule::Ios, &Tpvmodule::Iob, &Tpvmodule::Il, &Tpvmodule::Rs,
          &Tpvmodule::Rp}) {
        EXPECT_EQ(a.*field, b.*field);
    }
}

} // namespace

TEST(TIV_Parameter_frm, FreeStandingArrayShowsItsModule) {
    TParameters p;
    p.Open();
    EXPECT_EQ(p.form->windowTitle(), QString::fromUtf8("パラメータ"));
    EXPECT_EQ(p.form->IV_PV_Meisyo_cmb->count(), 1);
    EXPECT_EQ(p.form->IV_PV_Meisyo_cmb->currentText(), "Array-1");
    EXPECT_TRUE(p.form->IV_PV_Maker_cmb->isEnabled());
    EXPECT_EQ(p.form->IV_PV_Maker_cmb->currentText(), "maker");
    EXPECT_EQ(p.form->IV_PV_Kata_cmb->currentText(), "model");
    // The model list holds the chosen maker's models, two out of the database's three modules.
    EXPECT_EQ(p.form->IV_PV_Kata_cmb->count(), 2);
    EXPECT_EQ(p.Edit(Voc)->text(), "21.60");
    EXPECT_EQ(p.Edit(CellCount)->text(), "36");
    // The module's values are for reading, since they follow from the chosen model. The operating
    // conditions, such as the temperature, are open to typing.
    EXPECT_TRUE(p.Edit(Voc)->isReadOnly());
    EXPECT_FALSE(p.Edit(Temperature)->isReadOnly());
    // The ratio is stored as a fraction and shown as a whole percentage, so 0.7 reads 70.
    EXPECT_EQ(p.Edit(DirectRatio)->text(), "70");
    EXPECT_FALSE(p.Edit(Dfb)->isVisible());
    EXPECT_FALSE(p.Edit(Iob)->isVisible());
    EXPECT_TRUE(p.form->IV_Nisha_Direct_RB->isChecked());
    EXPECT_TRUE(p.Edit(IvParameters::Irradiance)->isVisible());
    // The table button belongs to the irradiance taken from the document. It stays off while the
    // value is entered directly.
    EXPECT_FALSE(p.form->IV_Panel_btn->isEnabled());
    Grab(*p.form, "iv_parameter_frm.png");
}

TEST(TIV_Parameter_frm, ModuleMissingFromTheDatabaseShowsNoChoice) {
    TParameters p;
    Tpanel* array = const_cast<Tpanel*>(p.doc.document.GetPanel(0));
    array->Module.Maker = "gone";
    array->Module.Model = "gone-1";
    p.Open();
    // An unknown maker leaves the combo without a selection. Falling back to the first entry would
    // show a module that the array does not have.
    EXPECT_EQ(p.form->IV_PV_Maker_cmb->currentIndex(), -1);
    EXPECT_EQ(p.form->IV_PV_Kata_cmb->count(), 0);
    // Opening the dialog must not write to the array. The values shown come from the array's own
    // module, so 21.60 appears although the database has no such model.
    EXPECT_EQ(p.Array().Module.Maker, "gone");
    EXPECT_EQ(p.Edit(Voc)->text(), "21.60");
}

TEST(TIV_Parameter_frm, ControlsCarryTheirComponentNames) {
    TParameters p;
    p.Open();
    // The controls are searched by object name, so each listed name must be set on its control.
    for (const char* name :
         {"IV_PV_Meisyo_cmb", "IV_PV_Maker_cmb", "IV_PV_Kata_cmb", "IV_Voc_edt", "IV_maisu_edt",
          "IV_Io_edt", "IV_Rp_edt", "IV_T_edt", "IV_Is_edt", "IV_d_rate_edt", "IV_ondo_chk",
          "IV_bipas_chk", "IV_brock_chk", "IV_Nisha_Rendo_RB", "IV_Nisha_Direct_RB", "IV_Panel_btn",
          "OKBtn", "CancelBtn"}) {
        EXPECT_NE(p.form->findChild<QWidget*>(name), nullptr) << name;
    }
    // Three characters are enough for 100, the largest percentage.
    EXPECT_EQ(p.Edit(DirectRatio)->maxLength(), 3);
    EXPECT_EQ(p.Edit(Temperature)->maxLength(), 16);
}

// An array with a host, here 7, shows its module but offers no change of it, so both combos are
// disabled.
TEST(TIV_Parameter_frm, ArrayOnARoofPlanKeepsItsModule) {
    TParameters p(7);
    p.Open();
    EXPECT_FALSE(p.form->IV_PV_Maker_cmb->isEnabled());
    EXPECT_FALSE(p.form->IV_PV_Kata_cmb->isEnabled());
}

TEST(TIV_Parameter_frm, EditableValuesCheckedOnLeaving) {
    TParameters p;
    p.Open();
    // Some other control has to take the focus so that an edit is left and its text is checked.
    QWidget* away = p.form->IV_PV_Meisyo_cmb;
    // The cases share one dialog and run in order, and a refused text is expected to leave the
    // value of the case before it. After 85 is stored as 0.85, for instance, the temperature cases
    // begin: -100 is accepted as the lowest value and -100.5 falls back to it. In the same way 10
    // is the highest irradiance and 10.01 is refused.
    const struct {
        TParameterEdit edit;
        const char* text;
        bool accepted;
        double TIV::*member;
        double value;
        const char* shown;
    } cases[] = {
        {DirectRatio, "101", false, &TIV::DirectRatio, 0.7, "70"},
        {DirectRatio, "85", true, &TIV::DirectRatio, 0.85, "85"},
        {Temperature, "-100", true, &TIV::Temperature, -100.0, "-100.0"},
        {Temperature, "-100.5", false, &TIV::Temperature, -100.0, "-100.0"},
        {IvParameters::Irradiance, "10", true, &TIV::Irradiance, 10.0, "10.00"},
        {IvParameters::Irradiance, "10.01", false, &TIV::Irradiance, 10.0, "10.00"},
    };
    for (const auto& c : cases) {
        p.Edit(c.edit)->setFocus();
        p.Edit(c.edit)->setText(c.text);
        // The colour is read before the focus moves, because leaving the edit puts the stored
        // value back.
        EXPECT_EQ(IsYellow(p.Edit(c.edit)), !c.accepted) << c.text;
        away->setFocus();
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(p.doc.iv.*c.member, c.value) << c.text;
        EXPECT_EQ(p.Edit(c.edit)->text().toStdString(), c.shown) << c.text;
    }
}

TEST(TIV_Parameter_frm, TabbingThroughTheEditsStoresNothing) {
    TParameters p;
    // These values have more digits than the edits show. Temperature is shown with one decimal,
    // irradiance with two and the ratio as a whole percentage. If leaving an edit stored its text,
    // 0.333 would pass through 33 and come back as 0.33.
    p.doc.iv.Temperature = 25.04;
    p.doc.iv.Irradiance = 0.987654;
    p.doc.iv.DirectRatio = 0.333;
    p.Open();
    const Tpvmodule before = p.Array().Module;
    const std::size_t undo = p.UndoCount();
    // The second round enters edits that have already been left once, so a text rewritten by the
    // first exit would show up as well.
    for (int round = 0; round < 2; ++round) {
        for (QLineEdit* edit : p.form->Edits) {
            // Hidden edits cannot take the focus, so they are passed over.
            if (edit->isVisible()) {
                edit->setFocus();
                QApplication::processEvents();
            }
        }
    }
    // The last edit visited must be left too before the values are compared.
    p.form->IV_PV_Meisyo_cmb->setFocus();
    QApplication::processEvents();
    ExpectSameModule(p.Array().Module, before);
    EXPECT_EQ(p.UndoCount(), undo);
    EXPECT_EQ(p.doc.iv.Temperature, 25.04);
    EXPECT_EQ(p.doc.iv.Irradiance, 0.987654);
    EXPECT_EQ(p.doc.iv.DirectRatio, 0.333);
    // OK also commits what the edits hold, so it needs the same protection against storing rounded
    // texts that were not changed.
    p.form->OKBtnClick();
    EXPECT_EQ(p.doc.iv.Temperature, 25.04);
    EXPECT_EQ(p.doc.iv.DirectRatio, 0.333);
}

TEST(TIV_Parameter_frm, AnotherMakerTakesItsFirstModelFitted) {
    TParameters p;
    p.Open();
    const std::size_t undo = p.UndoCount();
    const int other = p.form->IV_PV_Maker_cmb->findText("other");
    ASSERT_GE(other, 0);
    // Setting the index from code is not a user's choice and does not emit the combo's activated
    // signal, so the handler is called explicitly afterwards.
    p.form->IV_PV_Maker_cmb->setCurrentIndex(other);
    p.form->IV_PV_Maker_cmbChange(other);
    EXPECT_EQ(p.form->IV_PV_Kata_cmb->currentText(), "o-1");
    EXPECT_EQ(p.Array().Module.Maker, "other");
    EXPECT_EQ(p.Array().Module.Model, "o-1");
    EXPECT_EQ(p.Array().Module.CellCount, 50.0);
    // A positive Il shows that the array received the fitted diode parameters together with the
    // maker and model.
    EXPECT_GT(p.Array().Module.Il, 0.0);
    EXPECT_EQ(p.Edit(Voc)->text(), "30.00");
    // Used without the document's entry, the dialog records undo steps as it changes the array.
    // The entry test further down expects these to end as a single step.
    EXPECT_GT(p.UndoCount(), undo);
    // The other model of the first maker.
    p.form->IV_PV_Maker_cmb->setCurrentIndex(p.form->IV_PV_Maker_cmb->findText("maker"));
    p.form->IV_PV_Maker_cmbChange(0);
    // The models keep the database's order, so index 1 is the larger module with 72 cells.
    p.form->IV_PV_Kata_cmb->setCurrentIndex(1);
    p.form->IV_PV_Kata_cmbChange(1);
    EXPECT_EQ(p.Array().Module.Model, "model-big");
    EXPECT_EQ(p.Edit(CellCount)->text(), "72");
}

TEST(TIV_Parameter_frm, CadIrradianceHidesTheEditAndOpensTheTable) {
    TParameters p;
    p.Open();
    int tables = 0;
    // The hook replaces the opening of the real table, which keeps the test free of a second modal
    // dialog and lets it count the calls.
    p.form->ShowIrradianceTable = [&tables] { ++tables; };
    p.form->IV_Nisha_Rendo_RB->setChecked(true);
    // The radio button writes the setting at once, without waiting for OK. The bypass checkbox
    // below does the same.
    EXPECT_TRUE(p.doc.iv.UseCadIrradiance);
    EXPECT_FALSE(p.Edit(IvParameters::Irradiance)->isVisible());
    EXPECT_FALSE(p.form->IV_Is_unit_lbl->isVisible());
    ASSERT_TRUE(p.form->IV_Panel_btn->isEnabled());
    p.form->IV_Panel_btn->click();
    EXPECT_EQ(tables, 1);
    p.form->IV_bipas_chk->setChecked(false);
    EXPECT_EQ(p.doc.iv.UseBypassDiode, 0);
}

TEST(TIV_Parameter_frm, CloseBoxRestoresTheSettings) {
    TParameters p;
    p.Open();
    // The 60 is in the calculator before the dialog closes, so the 25 found afterwards can only
    // come from the restore.
    TypeAndLeave(p.Edit(Temperature), "60", p.form->IV_PV_Meisyo_cmb);
    p.form->IV_ondo_chk->setChecked(false);
    EXPECT_EQ(p.doc.iv.Temperature, 60.0);
    p.form->close();
    EXPECT_EQ(p.form->result(), QDialog::Rejected);
    EXPECT_EQ(p.doc.iv.Temperature, 25.0);
    EXPECT_EQ(p.doc.iv.UseTemperature, 1);
}

// Through the document's entry the whole session counts as one edit: OK leaves exactly one named
// undo step, and Cancel takes the module, the settings and the undo count back to where they were.
TEST(TIV_Parameter_frm, DocumentEntryCancelUndoesOkKeepsOneStep) {
    for (const bool ok : {false, true}) {
        TParameters p;
        // The dialog has to be installed in the document before EditIVParameters can open it. The
        // callback hands over the calculator whose settings are edited.
        InstallIVParameterDialog(
            p.doc.document, [&p] { return &p.doc.iv; }, nullptr);
        const std::size_t undo = p.UndoCount();
        const Tpvmodule before = p.Array().Module;
        // The driver is set up first because EditIVParameters blocks until the modal dialog is
        // answered.
        TestDriver::TModalDriver driver([ok](QWidget* modal) {
            auto* form = qobject_cast<TIV_Parameter_frm*>(modal);
            ASSERT_NE(form, nullptr);
            const int other = form->IV_PV_Maker_cmb->findText("other");
            form->IV_PV_Maker_cmb->setCurrentIndex(other);
            form->IV_PV_Maker_cmbChange(other);
            TypeAndLeave(form->Edits[Temperature], "40", form->IV_PV_Meisyo_cmb);
            if (ok) {
                form->OKBtn->click();
            } else {
                form->CancelBtn->click();
            }
        });
        const int result = p.doc.document.EditIVParameters(&p.database);
        EXPECT_TRUE(driver.Done());
        if (ok) {
            // The entry returns 1 for OK and 2 for Cancel.
            EXPECT_EQ(result, 1);
            EXPECT_EQ(p.Array().Module.Maker, "other");
            EXPECT_EQ(p.doc.iv.Temperature, 40.0);
            EXPECT_EQ(p.UndoCount(), undo + 1);
            EXPECT_EQ(p.doc.document.ComManager->GetUndoNames().front(), "[パラメータ]");
        } else {
            EXPECT_EQ(result, 2);
            ExpectSameModule(p.Array().Module, before);
            EXPECT_EQ(p.doc.iv.Temperature, 25.0);
            EXPECT_EQ(p.UndoCount(), undo);
        }
    }
}

// Typing into an edit and pressing Enter answers the dialog with its default
// button, OK, while the focus stays in the edit: the edit's exit never runs,
// and only OK stores what it holds.
TEST(TIV_Parameter_frm, OkStoresTheEditLeftByEnter) {
    const struct {
        TParameterEdit edit;
        const char* text;
        double TIV::*member;
        double value;
    } cases[] = {
        {Temperature, "41.5", &TIV::Temperature, 41.5},
        {IvParameters::Irradiance, "0.85", &TIV::Irradiance, 0.85},
        {DirectRatio, "55", &TIV::DirectRatio, 0.55},
    };
    for (const auto& c : cases) {
        TParameters p;
        InstallIVParameterDialog(
            p.doc.document, [&p] { return &p.doc.iv; }, nullptr);
        // The settings are copied before the dialog opens, so that the values not typed into can
        // be compared with their originals.
        const TIV before = p.doc.iv;
        TestDriver::TModalDriver driver([&c](QWidget* modal) {
            auto* form = qobject_cast<TIV_Parameter_frm*>(modal);
            ASSERT_NE(form, nullptr);
            QLineEdit* edit = form->Edits[c.edit];
            ASSERT_TRUE(edit->isVisible()) << c.text;
            // The focus must have arrived before the typing starts, since the characters are sent
            // as key input and not set as text.
            edit->setFocus();
            QApplication::processEvents();
            edit->selectAll();
            TestDriver::Type(QString::fromLatin1(c.text));
            TestDriver::Key(edit, Qt::Key_Return, QStringLiteral("\r"));
        });
        EXPECT_EQ(p.doc.document.EditIVParameters(&p.database), 1) << c.text;
        EXPECT_TRUE(driver.Done());
        EXPECT_DOUBLE_EQ(p.doc.iv.*c.member, c.value) << c.text;
        // OK stores the edit that was changed and leaves the other two exactly as they were.
        for (const auto member : {&TIV::Temperature, &TIV::Irradiance, &TIV::DirectRatio}) {
            if (member != c.member) {
                EXPECT_EQ(p.doc.iv.*member, before.*member) << c.text;
            }
        }
    }
}

namespace {

// Site position and model time are fixed, since the irradiance depends on both. The three arrays
// differ in tilt and direction: direction 0 goes with South, -90 with East and 70 with West.
struct TTable {
    TTable() {
        Tsetubi site = document.GetSetubi();
        site.siteLatitude = 35.0;
        site.siteLongitude = 135.0;
        document.SetSetubi(site);
        document.SetTime(Ttime(2026, 5, 10, 10, 20, 0));
        const char* names[3] = {"South", "East", "West"};
        const double tilts[3] = {30.0, 10.0, 45.0};
        const double directions[3] = {0.0, -90.0, 70.0};
        for (int i = 0; i < 3; ++i) {
            Tpanel a;
            panel_test::MakeRectangle(a, 2, 3);
            a.Name = names[i];
            a.Tilt = tilts[i];
            a.SetDirection(directions[i]);
            document.AddObject(&a);
        }
    }
    Tkage document;
};

} // namespace

TEST(TIV_Pnl_Nissyakyodo_frm, OneRowPerArrayAndCopy) {
    TTable t;
    TIV_Pnl_Nissyakyodo_frm form(nullptr, t.document.GetCadManager());
    Activate(&form);
    TStringGrid* grid = form.StringGrid1;
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("アレイ別日射強度"));
    ASSERT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cells(0, 0), "アレイ名称");
    EXPECT_EQ(grid->Cells(1, 0), "日射強度（kW/㎡）");
    // The expected rows are computed from the same document, so the test checks order, names and
    // number format. It does not check the irradiance figures themselves.
    const auto rows = IvIrradianceTable::Compute(t.document.GetCadManager());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(grid->Cells(0, k + 1), rows[k].Name);
        EXPECT_EQ(grid->Cells(1, k + 1), IvIrradianceTable::FormatIrradiance(rows[k].Global));
    }
    EXPECT_GE(grid->columnWidth(1), 160);
    EXPECT_LE(grid->columnWidth(0), 360);
    // The form must leave a margin of at least 10 pixels to the right of the grid.
    EXPECT_GE(form.width(), grid->geometry().right() + 10);
    EXPECT_TRUE(form.CopyItem->isVisible());
    Grab(form, "iv_pnl_nissyakyodo_frm.png");

    // The range is given as top, left, bottom, right: rows 1 to 3 and columns 0 to 1, without the
    // header row.
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 3, 1), true);
    // NoUpdate moves the current cell without touching the selection. A plain move would reduce it
    // to a single cell and the copy would lose rows.
    grid->setCurrentCell(3, 1, QItemSelectionModel::NoUpdate);
    form.CopyItem->trigger();
    const QString copied = QApplication::clipboard()->text();
    // Each row becomes name, comma, value and a CR LF pair, and the last row has the line end too.
    QString expected;
    for (int k = 0; k < 3; ++k) {
        expected +=
            QString::fromStdString(grid->Cells(0, k + 1) + "," + grid->Cells(1, k + 1)) + "\r\n";
    }
    EXPECT_EQ(copied, expected);
}

TEST(TIV_Pnl_Nissyakyodo_frm, MoreThanNineteenArraysScroll) {
    TTable t;
    for (int i = 0; i < 22; ++i) {
        Tpanel a;
        panel_test::MakeRectangle(a, 1, 1);
        a.Name = "A" + std::to_string(i);
        t.document.AddObject(&a);
    }
    TIV_Pnl_Nissyakyodo_frm form(nullptr, t.document.GetCadManager());
    Activate(&form);
    TStringGrid* grid = form.StringGrid1;
    // The fixture's 3 arrays and the 22 added here make 25 rows, plus the header.
    ASSERT_EQ(grid->RowCount(), 26);
    int twenty = 0;
    // The visible height is 20 rows, the header and 19 arrays. It is summed from the real row
    // heights, so it holds for any font.
    for (int r = 0; r < 20; ++r) {
        twenty += grid->rowHeight(r);
    }
    EXPECT_EQ(grid->viewport()->height(), twenty);
    EXPECT_GT(grid->verticalScrollBar()->maximum(), 0);
    // The vertical scroll bar takes width from the viewport. The grid must allow for it, or a
    // horizontal bar would appear as well.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    EXPECT_LT(form.OKBtn->geometry().top(), form.height());
}

// A document without arrays is valid input and gives a table that has its header row and nothing
// else.
TEST(TIV_Pnl_Nissyakyodo_frm, NoArraysOnlyTheHeader) {
    Tkage document;
    TIV_Pnl_Nissyakyodo_frm form(nullptr, document.GetCadManager());
    Activate(&form);
    EXPECT_EQ(form.StringGrid1->RowCount(), 1);
}

}  // namespace iv_ui_ivparameter_ui_test_file
