// The power report settings dialog over its editor: the grid mirrors the
// rows, typed cells and the selectors reach the editor, Default and OK write
// the report, the Option button shows the instantaneous-value column, the
// settings files go through the dialog's file choice, and the period choice
// dialog mirrors its model. With VSM_UI_GRAB_DIR set the dialogs are saved
// there as pictures.

#include "core/tests/recordingsink.h"
#include "core/ui/stringgrid.h"
#include "economics/econo.h"
#include "platform/tests/codepagescope.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"
#include "reports/ui/chohyosetteifrm.h"
#include "reports/ui/formperiodchoice.h"
#include "yield/channels.h"
#include "yield/watt.h"

#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace reports_ui_chohyosetteifrm_test_file {

namespace {

// Without VSM_UI_GRAB_DIR this does nothing. The folder must exist already: save() does not create
// it, and its result is ignored, so a picture that cannot be written fails no test.
void GrabDialog(QWidget& dialog, const char* name) {
    if (const char* dir = std::getenv("VSM_UI_GRAB_DIR")) {
        dialog.show();
        dialog.grab().save(QDir(QString::fromUtf8(dir)).filePath(QString::fromUtf8(name)));
        dialog.hide();
    }
}

} // namespace

TEST(ChohyoSetteiForm, TheGridFollowsTheEditorAndOkWritesTheReport) {
    Twatt watt;
    TPowerChohyo edited(&watt, nullptr, nullptr);
    TPowerChohyo standard(&watt, nullptr, nullptr);
    edited.columns.resize(4);
    edited.columnCount = 4;
    // The last argument is 3 and the inverter box then holds four choices, one more than that
    // number; with 0, as in the next test, the box is disabled.
    Tfrm_Chohyosettei form(nullptr, &edited, &standard, -1, 3);
    EXPECT_EQ(form.objectName(), "frm_Chohyosettei");
    EXPECT_TRUE(form.ComboBoxInvChoices->isEnabled());
    EXPECT_EQ(form.ComboBoxInvChoices->count(), 4);
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), "Ledger Sheet - Item Definition");
    // The grid has two rows more than the report has columns: 4 + 2 = 6 here, 16 + 2 = 18 for the
    // defaults in the next test.
    ASSERT_EQ(form.SGrid->RowCount(), 6);
    // Cells() takes the column first, while item() and setCurrentCell() take the row first:
    // Cells(4, 1) further down is the same cell as item(1, 4).
    EXPECT_EQ(form.SGrid->Cells(2, 1), QString::fromStdString(watt.items.names[1]).toStdString());
    EXPECT_EQ(form.SGrid->Cells(1, 0), "Item Name");
    EXPECT_EQ(form.SGrid->Cells(0, 3), "3");

    // A typed item name and digits reach the row when the cell is left.
    form.SGrid->setCurrentCell(1, 1);
    form.SGrid->item(1, 1)->setText("Energy");
    form.SGrid->setCurrentCell(1, 4);
    form.SGrid->item(1, 4)->setText("3");
    // Moving the current cell finishes an entry: going to (1, 4) ended the name, this move ends
    // the digits.
    form.SGrid->setCurrentCell(2, 1);
    EXPECT_EQ(form.Model().Row(1).itemName, "Energy");
    EXPECT_EQ(form.Model().Row(1).digits, 3);
    // Digits out of range are put back.
    form.SGrid->setCurrentCell(1, 4);
    form.SGrid->item(1, 4)->setText("12");
    form.SGrid->setCurrentCell(2, 2);
    EXPECT_EQ(form.SGrid->Cells(4, 1), "3");

    const int wide = form.width();
    form.Option_BtnClick();
    // 160 wide at least, wider where a name would be cut.
    EXPECT_GE(form.SGrid->columnWidth(6), 160);
    EXPECT_GT(form.width(), wide);
    GrabDialog(form, "frm_Chohyosettei.png");
    form.Option_BtnClick();
    EXPECT_TRUE(form.SGrid->isColumnHidden(6));
    EXPECT_EQ(form.width(), wide);

    // Choice 2 ends up as inverterIndex 1, so the stored index is the position in the box less
    // one.
    form.ComboBoxInvChoices->setCurrentIndex(2);
    form.OK_BtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(edited.GetColumnCount(), 4);
    EXPECT_EQ(edited.GetColumnTitle(1), "Energy");
    EXPECT_EQ(edited.GetColumnDecimals(1), 3);
    EXPECT_EQ(edited.inverterIndex, 1);
}

TEST(ChohyoSetteiForm, DefaultAndTheSettingsFiles) {
    TRecordingSink sink;
    Twatt watt;
    TPowerChohyo edited(&watt, nullptr, nullptr);
    edited.columns.resize(2);
    edited.columnCount = 2;
    Tfrm_Chohyosettei form(nullptr, &edited, nullptr, -1, 0, nullptr);
    EXPECT_FALSE(form.ComboBoxInvChoices->isEnabled());
    // isHidden() is true for a child only if it was hidden explicitly. isVisible() would be false
    // for every child here, as the form has not been shown.
    EXPECT_TRUE(form.Standard_Btn->isHidden());
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), "Ledger Sheet - Standard Item Definition");
    form.Default_BtnClick();
    EXPECT_EQ(form.SGrid->RowCount(), 18);

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vsm_chohyosettei_form_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "default.wcs").string();
    std::string folder = "unused";
    std::string asked;
    // The callback takes the place of the file dialog, so the test never waits for a user. It
    // returns the chosen path; an empty string means cancelled.
    form.AskExportPath = [&](const std::string& start, const QString& filter) {
        asked = start;
        EXPECT_TRUE(filter.contains("*.wcs"));
        return file;
    };
    form.Export_BtnClick();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(edited.GetColumnCount(), 2);

    // Cancelled: nothing read; chosen: the grid shows the file, the report
    // waits for OK.
    form.AskImportPath = [](const std::string&, const QString&) { return std::string(); };
    form.Default_BtnClick();
    form.Import_BtnClick();
    EXPECT_EQ(form.SGrid->RowCount(), 18);
    int saved = 0;
    // Set only now, so the count covers the OK click alone: 1 means that OK asked once for the
    // settings to be saved.
    form.Model().OnSaveSettings = [&] { ++saved; };
    form.OK_BtnClick();
    EXPECT_EQ(edited.GetColumnCount(), 16);
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(sink.Shown().empty());
    std::filesystem::remove_all(dir);
}

// The item names the project saves in the edition's code page, in the power
// and the economy report's settings: a character that page cannot hold turns
// its cell yellow and is named in its tool tip, and OK and Export say so and
// leave the report as it was; what the page holds is kept as typed.
TEST(ChohyoSetteiForm, AnItemNameTheSaveCannotKeepIsNamedAndRefused) {
    using Platform::Codec::TCodePage;
    const QColor yellow(255, 255, 0);
    // Under Cp1252 none of the four kanji fits, and the tool tip must name at least the first.
    // Under Cp932 only the u with umlaut fails; the kanji beside it fit. The kanji refused in the
    // first case are the text kept in the second.
    const struct {
        TCodePage page;
        const char* typed;
        const char* named;
        const char* kept;
    } cases[] = {
        {TCodePage::Cp1252, "\u58f2\u96fb\u6599\u91d1 (sell)", "\u58f2", "Sell \u00e9t\u00e9"},
        {TCodePage::Cp932, "M\u00fcller \u592a\u967d", "\u00fc", "\u58f2\u96fb\u6599\u91d1"},
    };
    Twatt watt;
    TEcono econo;
    for (const auto& c : cases) {
        for (const bool economy : {false, true}) {
            SCOPED_TRACE(std::string(c.typed) + (economy ? " (economy)" : " (power)"));
            const PlatformTest::TCodePageScope page(c.page);
            TRecordingSink sink;
            TPowerChohyo power(&watt, nullptr, nullptr);
            power.columns.resize(4);
            power.columnCount = 4;
            TEconoChohyo econoReport(&econo);
            // One branch must be cast to the base: the two reports are different classes, and the
            // conditional operator finds no common type for them by itself.
            Tchohyo& edited = economy ? static_cast<Tchohyo&>(econoReport) : power;
            const std::string before = edited.GetColumnTitle(1);
            // Declared after the reports, so the dialog is destroyed before the reports it was
            // given. The base pointer lets the same steps run for both dialogs.
            std::unique_ptr<Tfrm_Chohyosettei> made;
            if (economy) {
                made = std::make_unique<TFrm_EcoChohyosettei>(nullptr, nullptr, &econoReport,
                                                              nullptr);
            } else {
                made = std::make_unique<Tfrm_Chohyosettei>(nullptr, &power, nullptr, -1, 0,
                                                           nullptr);
            }
            Tfrm_Chohyosettei& form = *made;
            form.FormShow();
            // Goes into the name cell, changes it and leaves it, which finishes the entry. Ending
            // on column 4 lets the next call enter the name cell anew.
            const auto type = [&](const char* text) {
                form.SGrid->setCurrentCell(1, 1);
                form.SGrid->item(1, 1)->setText(QString::fromUtf8(text));
                form.SGrid->setCurrentCell(1, 4);
            };
            type(c.typed);
            const QTableWidgetItem* cell = form.SGrid->item(1, 1);
            EXPECT_EQ(cell->background().color(), yellow);
            const std::string tip = cell->toolTip().toStdString();
            EXPECT_NE(tip.find(c.named), std::string::npos) << tip;
            form.OK_BtnClick();
            EXPECT_NE(form.result(), QDialog::Accepted);
            ASSERT_EQ(sink.Shown().size(), 1u);
            EXPECT_EQ(sink.Shown()[0].text, tip);
            EXPECT_EQ(edited.GetColumnTitle(1), before);
            // Export must refuse before it asks for a path: the flag stays false and a second
            // message appears.
            bool asked = false;
            form.AskExportPath = [&](const std::string&, const QString&) {
                asked = true;
                return std::string();
            };
            form.Export_BtnClick();
            EXPECT_FALSE(asked);
            EXPECT_EQ(sink.Shown().size(), 2u);

            // The same dialog recovers once the name is replaced: colour and tool tip go, OK
            // accepts, and the count of messages stays at two.
            type(c.kept);
            EXPECT_NE(form.SGrid->item(1, 1)->background().color(), yellow);
            EXPECT_EQ(form.SGrid->item(1, 1)->toolTip(), QString());
            form.OK_BtnClick();
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_EQ(edited.GetColumnTitle(1), c.kept);
            EXPECT_EQ(sink.Shown().size(), 2u) << sink.Shown().back().text;
        }
    }
}

TEST(FormPeriodChoiceView, MirrorsItsModel) {
    Twatt watt;
    for (int day = 1; day <= 2; ++day) {
        // The results hold one step on 1 June and one on 2 June. The energy is written for
        // inverter 0 and for index -1, with the day number as the value.
        TDataEachTime step;
        step.chCount = 46;
        step.time = Ttime(2013, 6, day, 12, 0, 0);
        step.SetInverterCount(1);
        step.SetValue(ChAcEnergy, day, 0);
        step.SetValue(ChAcEnergy, day, -1);
        watt.results.push_back(step);
    }
    watt.resultConditions.param.calcMode = 2;
    watt.monthSelected.fill(false);
    // monthSelected counts from 0 and reportSelection.month from 1: index 5 and month 6 are both
    // June.
    watt.monthSelected[5] = true;
    watt.reportSelection.periodKind = 0;
    watt.reportSelection.month = 6;
    watt.reportSelection.day = 2;
    TFormPeriodChoice form(nullptr, watt);
    EXPECT_EQ(form.objectName(), "FormPeriodChoice");
    EXPECT_TRUE(form.RadioButtonDay->isChecked());
    EXPECT_EQ(form.ComboBoxType->count(), 3);
    EXPECT_EQ(form.ComboBoxDay->currentText().toStdString(), "2");
    GrabDialog(form, "FormPeriodChoice.png");
    form.ComboBoxType->setCurrentIndex(1);
    EXPECT_FALSE(form.ComboBoxMonth->isEnabled());
    EXPECT_EQ(form.ComboBoxDay->currentText().toStdString(), "2");
    // The year choice clears the day button, locks the type box and is stored as periodKind 2,
    // where the day choice was 0.
    form.RadioButtonYear->setChecked(true);
    EXPECT_FALSE(form.RadioButtonDay->isChecked());
    EXPECT_FALSE(form.ComboBoxType->isEnabled());
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(watt.reportSelection.periodKind, 2);
}

} // namespace reports_ui_chohyosetteifrm_test_file
