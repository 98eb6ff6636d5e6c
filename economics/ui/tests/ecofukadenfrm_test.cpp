/*
 * Drives the electricity load dialog through real widget events and checks both what it shows and
 * what it leaves in the project. The fixture writes two small plan files, loads them into econo_
 * and hands that object to each dialog it opens, so a test sets locale, currency or plan before
 * Open() and reads the result from econo_ after OK. Typed values travel from a cell or edit
 * through the dialog's checks to the totals, and reach the project's tariff on OK but not on
 * Cancel. Several tests open a second dialog to show that the stored values come back.
 */
#include "economics/ui/ecofukadenfrm.h"

#include "core/tests/recordingsink.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "economics/econo.h"
#include "economics/tests/tarifffolders.h"
#include "localisation/tests/testfiles.h"
#include "localisation/transstring.h"
#include "localisation/ui/stdcontrols.h"
#include "platform/codec.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace economics_ui_ecofukadenfrm_test_file {

namespace {

using EconomicsTest::TTariffFolders;

// Each test gets its own fixture, so changes to econo_ carry over between dialogs of one test but
// not from one test to the next.
class LoadDialog : public TTariffFolders {
protected:
    // The base SetUp runs first, because the plan files go into the program folder it prepares.
    // The files must exist before the two load calls. CompanyIndex 5 goes with the files named
    // 5.csv, and plan id 0 is the first residential row.
    void SetUp() override {
        TTariffFolders::SetUp();
        // Plan 0 names its middle band "---" and uses two bands, while plan 3 names and uses
        // three. The grid tests depend on this difference: column 2 is skipped and left out of
        // totals under plan 0, but counts under plan 3.
        WriteText(ProgramDir() / "Env_data" / "ElectricityPlan" / "Residential" / "5.csv",
                  Platform::Codec::FromUtf8("0,従量電灯A,昼間,---,夜間,2,,,1\r\n"
                                            "3,はぴeタイム,デイタイム,リビングタイム,ナイトタイム,3,"
                                            "契約容量,kVA,5\r\n",
                                            Platform::Codec::TCodePage::Cp932));
        WriteText(ProgramDir() / "Env_data" / "ElectricityPlan" / "Industry" / "5.csv",
                  Platform::Codec::FromUtf8("0,1,0,季節別,-1,---\r\n0,2,4,業務用電力,0,6kV\r\n",
                                            Platform::Codec::TCodePage::Cp932));
        econo_.Tariff.LoadResidentialPlans();
        econo_.Tariff.LoadIndustryPlans();
        // The price caption takes its unit from the currency at index 1, here giving "円/kWh".
        econo_.Currencies[1] = TCurrency("円", 0);
        econo_.Tariff.CompanyIndex = 5;
        econo_.Tariff.ResidentialPlanId = 0;
    }
    // The form works on the fixture's econo_ through a pointer, so it must not outlive the test.
    // It has to be shown, since isVisible() is false for the children of a hidden window, and the
    // pending events are handled before a test looks at the layout.
    std::unique_ptr<TEco_Fukaden_frm> Open() {
        auto form = std::make_unique<TEco_Fukaden_frm>(nullptr, &econo_);
        form->show();
        QApplication::processEvents();
        return form;
    }
    // Types into the edit and moves the focus on, as the user does.
    static void TypeAndLeave(TEco_Fukaden_frm& form, QLineEdit* edit, const char* text) {
        edit->setFocus();
        // Selecting the old text makes the typed keys replace it instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        // Cancel only receives the focus and is not pressed. Losing the focus is what makes the
        // edit check its text.
        form.Btn_Cancel->setFocus();
        QApplication::processEvents();
    }
    // Opens the cell's editor, types the text and moves down with the arrow key.
    static void TypeCell(TStringGrid* grid, int col, int row, const char* text) {
        grid->setFocus();
        // Qt takes the row first here, whereas Cells() and this helper take the column first.
        grid->setCurrentCell(row, col);
        grid->editItem(grid->currentItem());
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        // A failed ASSERT leaves only this helper. The calling test goes on and fails at its own
        // checks.
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(text));
        // The key goes to the editor, not the grid, so that the typed text is committed as the
        // editor closes.
        QTest::keyClick(editor, Qt::Key_Down);
        QApplication::processEvents();
    }

    TEcono econo_;
    TRecordingSink sink_;
};

TEST_F(LoadDialog, JapaneseEditionWithTheYenShowsUtilityUseAndPlans) {
    auto form = Open();
    EXPECT_TRUE(form->Cmb_ECom->isVisible());
    EXPECT_EQ(form->Cmb_ECom->count(), 10);
    EXPECT_EQ(form->Cmb_ECom->currentText(), QString::fromUtf8("関西電力"));
    EXPECT_TRUE(form->Fuka_input_GB->isVisible());
    EXPECT_FALSE(form->Fuka_input_GB_s->isVisible());
    EXPECT_EQ(form->ComboBoxResidentialPlanList->count(), 2);
    // With a plan chosen the price comes from the plan, so the edit for a price of one's own is
    // locked.
    EXPECT_FALSE(form->Edt_KWTanka->isEnabled()) << "a plan is chosen";
    EXPECT_EQ(form->Edt_KWTanka->EditLabel()->text(), QString::fromUtf8("円/kWh"));
    EXPECT_EQ(form->size(), QSize(513, 692));
    UiGrab::Save(form->grab(), "ecofukadenfrm_residential.png");

    form->ComboBoxResidentialPlanList->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it to have the dialog react.
    emit form->ComboBoxResidentialPlanList->activated(1);
    EXPECT_EQ(form->FukaGrid->Cells(2, 0), "リビングタイム");
    // Plan 3 uses the middle band, so a load typed in column 2 enters the month's total. Row 3 is
    // February, as the months start at row 2.
    TypeCell(form->FukaGrid, 2, 3, "4");
    EXPECT_EQ(form->SumGrid->Cells(0, 3), "4.00");

    form->RBtn_sangyo->click();
    EXPECT_FALSE(form->Fuka_input_GB->isVisible());
    EXPECT_TRUE(form->Fuka_input_GB_s->isVisible());
    form->RBtn_kiji->click();
    EXPECT_TRUE(form->Pnl_plan_denatsu->isVisible());
    EXPECT_EQ(form->Cmb_plan->currentText(), QString::fromUtf8("業務用電力"));
    EXPECT_EQ(form->Cmb_denatsu->currentText(), QStringLiteral("6kV"));
    // The heading of the same column now follows the industrial tariff and no longer the
    // residential plan chosen before.
    EXPECT_EQ(form->FukaGrid->Cells(2, 0), "重負荷時間");
    UiGrab::Save(form->grab(), "ecofukadenfrm_industrial.png");
}

TEST_F(LoadDialog, OtherEditionsHideWhatTheyCannotPrice) {
    // Locale and currency are set before Open(), so that the dialog is built for this edition. The
    // currency replaces the yen from SetUp.
    SetLocale("USA");
    econo_.Currencies[1] = TCurrency("dollars", 2);
    auto form = Open();
    EXPECT_FALSE(form->Cmb_ECom->isVisible());
    EXPECT_FALSE(form->RBtn_sangyo->isVisible());
    EXPECT_TRUE(form->Lbl_KWTanka->isVisible());
    EXPECT_TRUE(form->Edt_KWTanka->isEnabled());
    EXPECT_TRUE(form->FukaGrid->isColumnHidden(2));
    // 692 is the full height in the Japanese edition, so the hidden parts must not leave an empty
    // gap.
    EXPECT_LT(form->height(), 692);
    EXPECT_EQ(form->Edt_KWTanka->EditLabel()->text(), QStringLiteral("dollars/kWh"));
    UiGrab::Save(form->grab(), "ecofukadenfrm_other_edition.png");
}

// A caption sized to its text takes the size of a shorter translation too: the
// other editions' kWh price stands 12 pixels after the caption's text.
TEST_F(LoadDialog, ACaptionTakesTheSizeOfAShorterTranslation) {
    SetLocale("USA");
    LocalisationTest::TScratchFolder dir;
    auto translation = std::make_unique<Translation::TTransString>(dir.Path());
    std::filesystem::create_directories(dir.File("Lang"));
    // The section is named after the form's class and the key after the control, which is how the
    // translated text finds its caption.
    LocalisationTest::WriteBytes(translation->GetFilePath(),
                                 "[TEco_Fukaden_frm]\nLbl_KWTanka=kWh\n");
    Translation::ResetTransString(std::move(translation));
    auto form = Open();
    // The translation is shared beyond this form, so it is reset as soon as the dialog is built.
    // The caption keeps the text it was given.
    Translation::ResetTransString();
    // The size checks below mean something only if the short text was really applied, hence an
    // ASSERT.
    ASSERT_EQ(form->Lbl_KWTanka->text(), QStringLiteral("kWh"));
    EXPECT_EQ(form->Lbl_KWTanka->size(), form->Lbl_KWTanka->sizeHint());
    EXPECT_EQ(form->KWTanka_pnl->x(),
              form->Lbl_KWTanka->x() + form->Lbl_KWTanka->sizeHint().width() + 11);
}

TEST_F(LoadDialog, EditsAreCheckedWhenLeftAndOnOk) {
    // Without a plan the price edits accept typing.
    econo_.Tariff.ResidentialPlanId = -1;
    econo_.Tariff.ContractSize = 30;
    auto form = Open();
    TypeAndLeave(*form, form->Edt_KWTanka, "12.3456");
    // Extra decimals are cut, not rounded: 12.3456 would round to 12.35.
    EXPECT_EQ(form->Edt_KWTanka->text(), QStringLiteral("12.34"));
    // A reduction of 100 percent is refused and the edit returns to its former value, while 5 is
    // accepted.
    TypeAndLeave(*form, form->LblEdt_reduce, "100");
    EXPECT_EQ(form->LblEdt_reduce->text(), QStringLiteral("0.00"));
    TypeAndLeave(*form, form->LblEdt_reduce, "5");
    EXPECT_EQ(form->LblEdt_reduce->text(), QStringLiteral("5.00"));
    // Enter in an edit presses OK without leaving it: its check still runs.
    form->Edt_UridenTanka->setFocus();
    form->Edt_UridenTanka->selectAll();
    QTest::keyClicks(form->Edt_UridenTanka, QStringLiteral("99999"));
    QTest::keyClick(form->Edt_UridenTanka, Qt::Key_Return);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(econo_.Tariff.PurchasePrice, 12.34);
    EXPECT_NE(econo_.Tariff.SellPrice, 99999.0) << "above the limit: the stored price";
    // The reduction is stored as the remaining share: 1 - 5 / 100 = 0.95.
    EXPECT_NEAR(econo_.Tariff.LoadFactor, 0.95, 1e-12);
}

TEST_F(LoadDialog, LoadGridTypingPasteAndKeys) {
    auto form = Open();
    TStringGrid* grid = form->FukaGrid;
    TypeCell(grid, 1, 2, "12.349");
    EXPECT_EQ(grid->Cells(1, 2), "12.34");
    EXPECT_EQ(form->SumGrid->Cells(0, 2), "12.34");
    // Row 14 holds the column totals, below the twelve months in rows 2 to 13.
    EXPECT_EQ(grid->Cells(1, 14), "12.34");

    grid->setCurrentCell(5, 1);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 3) << "the unused band is skipped";

    // One line is separated by commas and the other by spaces, and the paste must split both.
    // Starting at row 3, column 1, the second line fills row 4 with 4, 5 and 6. The 5 stays in the
    // unused band, so the total is 4 + 6 = 10.
    QApplication::clipboard()->setText(QStringLiteral("1,2,3\r\n4 5 6\r\n"));
    grid->setCurrentCell(3, 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->Cells(1, 3), "1.00");
    EXPECT_EQ(grid->Cells(3, 4), "6.00");
    EXPECT_EQ(grid->Cells(2, 4), "5.00");
    EXPECT_EQ(form->SumGrid->Cells(0, 4), "10.00") << "the unused band counts in no total";

    grid->setCurrentCell(3, 1);
    grid->setRangeSelected(QTableWidgetSelectionRange(3, 1, 4, 1), true);
    ASSERT_EQ(grid->selectedRanges().size(), 1);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // Copying gives the cells as shown, with two decimals, and ends every row with a line break,
    // the last one included.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1.00\r\n4.00\r\n"));

    const QList<QAction*> shown = [&] {
        QList<QAction*> list;
        for (QAction* a : form->PopupMenu->actions()) {
            if (a->isVisible()) {
                list << a;
            }
        }
        return list;
    }();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front(), form->PasteItem);
}

TEST_F(LoadDialog, ReturnTakesTheTypedLoadShowsItAndMovesToTheNextLoad) {
    auto form = Open();
    TStringGrid* grid = form->FukaGrid;
    form->activateWindow();
    grid->setFocus();
    grid->setCurrentCell(2, 1); // January's day load
    QApplication::processEvents();
    const auto type = [&](const char* keys) {
        for (const char* k = keys; *k; ++k) {
            // The focus is looked up again for each key, because the first key opens an editor and
            // the rest must go there. The grid is the fallback when no widget has the focus.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : grid, *k);
        }
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : grid, Qt::Key_Return);
        QApplication::processEvents();
    };
    // As typed on the grid, the editor opened by the first key; the second
    // band is not in use, so the night load is the next one.
    type("12.349");
    EXPECT_EQ(grid->Cells(1, 2), "12.34");
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 3);
    // The load cut to two decimals must reach the presenter as well as the visible cell.
    EXPECT_EQ(form->Presenter().c.Load[1][2], "12.34");
    EXPECT_EQ(grid->indexWidget(grid->model()->index(2, 1)), nullptr) << "no editor left open";
    EXPECT_EQ(grid->indexWidget(grid->model()->index(2, 3)), nullptr);
    // The last load of a month goes on to the next month's first.
    type("7");
    EXPECT_EQ(grid->Cells(3, 2), "7.00");
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 1);
    // The total is 12.34 from the day band plus 7 from the night band.
    EXPECT_EQ(form->SumGrid->Cells(0, 2), "19.34");
    // Return on a cell without an open editor moves on as well.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 3);
}

// The grid's last load and its first, each left by the key that would go
// past the grid's end (Tab, Shift+Tab) and then OK with the focus still in
// the grid: the typed load is the project's and the dialog shows it again.
TEST_F(LoadDialog, TabPastTheLastLoadAndShiftTabBeforeTheFirstKeepTheTypedLoad) {
    // The column and row are grid positions, and the band and month are the matching zero-based
    // positions in the load table. Column 3, row 13 becomes band 2, month 11, since the band is
    // the column less 1 and the month the row less 2.
    struct TCase {
        int col, row;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int band, month;
    };
    const TCase cases[] = {
        {3, 13, Qt::Key_Tab, Qt::NoModifier, 2, 11},   // December's night load, Tab
        {1, 2, Qt::Key_Backtab, Qt::ShiftModifier, 0, 0},  // January's day load, Shift+Tab
    };
    for (const TCase& c : cases) {
        {
            auto form = Open();
            TStringGrid* grid = form->FukaGrid;
            form->activateWindow();
            grid->setFocus();
            grid->setCurrentCell(c.row, c.col);
            QApplication::processEvents();
            for (const char* k = "250"; *k; ++k) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : grid, *k);
            }
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : grid, c.key, c.modifiers);
            QApplication::processEvents();
            // Compared as a number, so this check does not depend on how many decimals the cell
            // shows at this point.
            EXPECT_EQ(QString::fromStdString(grid->Cells(c.col, c.row)).toDouble(), 250.0) << c.row;
            form->Btn_OK->click();
        }
        EXPECT_EQ(econo_.Tariff.LoadTable.Energy(c.band, c.month), 250.0) << c.row;
        auto again = Open();
        EXPECT_EQ(again->FukaGrid->Cells(c.col, c.row), "250.00") << c.row;
    }
}

TEST_F(LoadDialog, OkSetsTheProjectAndReopeningShowsItCancelKeepsIt) {
    // A copy taken before the dialog opens, against which the load table is compared after Cancel.
    const TEnergyPrice before = econo_.Tariff;
    {
        auto form = Open();
        TypeCell(form->FukaGrid, 1, 2, "500");
        form->Btn_Cancel->click();
    }
    EXPECT_EQ(econo_.Tariff.LoadTable, before.LoadTable);

    std::string twelve;
    for (int m = 1; m <= 12; ++m) {
        // Each line is a month with an empty middle field, for example "100,,1" for January and
        // "1200,,12" for December, so the two outer bands can be told apart.
        twelve += std::to_string(m * 100) + ",," + std::to_string(m) + "\r\n";
    }
    {
        auto form = Open();
        form->ComboBoxResidentialPlanList->setCurrentIndex(1);
        emit form->ComboBoxResidentialPlanList->activated(1);
        QApplication::clipboard()->setText(QString::fromStdString(twelve));
        // The paste begins at the current cell, so January's first band must be current for the
        // twelve lines to fit the twelve months.
        form->FukaGrid->setCurrentCell(2, 1);
        form->PasteItemClick();
        form->Btn_OK->click();
    }
    // The project stores the plan's id from the file, 3, and not its position in the list, 1.
    EXPECT_EQ(econo_.Tariff.ResidentialPlanId, 3);
    EXPECT_EQ(econo_.Tariff.LoadTable.Energy(0, 11), 1200.0);
    EXPECT_EQ(econo_.Tariff.LoadTable.Energy(2, 0), 1.0);
    auto again = Open();
    EXPECT_EQ(again->ComboBoxResidentialPlanList->currentIndex(), 1);
    EXPECT_EQ(again->FukaGrid->Cells(1, 13), "1200.00");
    EXPECT_EQ(again->FukaGrid->Cells(3, 2), "1.00");
}

} // namespace

} // namespace economics_ui_ecofukadenfrm_test_file
