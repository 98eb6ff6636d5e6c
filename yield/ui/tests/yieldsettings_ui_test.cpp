/*
 * Drives the yield settings dialogs the way a user would, by typing, moving the focus and
 * clicking, then compares the controls and the stored data. Most tests build a form directly on
 * local settings objects, while the later ones also go through modal entry points with queued
 * answers. The recurring rule under test is that edits stay in the form until OK, and that Cancel
 * leaves the caller's data as it was. Locale and program folder are process-wide state, so tests
 * that switch them put them back.
 */
#include "yield/ui/correctionfactorfrm.h"
#include "yield/ui/simplepvtempfrm.h"
#include "yield/ui/wattdatefrm.h"
#include "yield/ui/wattsetteifrm.h"
#include "yield/ui/windusepvtempfrm.h"

#include "core/programstate.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/modalanswers.h"
#include "localisation/ui/stdcontrols.h"
#include "platform/locale.h"
#include "yield/pvtempchoice.h"
#include "yield/settingsdialogs.h"
#include "yield/ui/framemonthlyinput.h"
#include "yield/ui/monthlyinputfrm.h"
#include "yield/ui/settingsdialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace yield_ui_yieldsettings_ui_test_file {

using namespace PvTemprature;

namespace {

constexpr int kMonthlyTable = 12;
constexpr int kMetpv = 10;

// Switches the active locale for one scope and restores the earlier one in the destructor, which
// also runs when an ASSERT returns early. Declare it before the form, so that the form is built
// under the new locale and destroyed before the old one returns.
class Locale {
public:
    explicit Locale(const char* code) : saved_(Platform::ActiveLocale()) {
        Platform::SetActiveLocale(code);
    }
    ~Locale() { Platform::SetActiveLocale(saved_); }

private:
    std::string saved_;
};

// Shown and active, so that the focus moves as the user moves it.
void ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    // Lets the pending show and activation events arrive before the test goes on. Without an
    // active window, setFocus only records the wish and no focus events reach the edits.
    QApplication::processEvents();
}

// Renders the widget and checks the image even when no folder is set, so painting is exercised in
// every run; only the saving depends on VSM_UI_GRAB_DIR.
void Grab(QWidget& w, const std::string& name) {
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        image.save(QDir(folder).filePath(QString::fromStdString(name)));
    }
}

void KeyClicks(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        // The key code is 0 and the character travels in the event text, which is what a line edit
        // inserts. Sending the event to the widget, instead of calling setText, lets key filters
        // and edit signals take part.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// Sends a press without a release and without text, which is enough for keys such as Return that
// are handled by their code.
void KeyClick(QWidget* w, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Types into the edit as the user does and leaves it.
void TypeAndLeave(QLineEdit* edit, const QString& text, QWidget* next) {
    edit->setFocus();
    edit->selectAll();
    KeyClicks(edit, text);
    // Losing the focus is what makes the form check and reformat the entry, so next must be
    // visible and enabled. The selection made before typing lets the new text replace the old one.
    next->setFocus();
}

// Reads the colour through the widget's own background role, because the palette entry that paints
// the background differs between widget kinds.
bool IsYellow(QWidget* w) {
    return w->palette().color(w->backgroundRole()) == QColor(255, 255, 0);
}

} // namespace

TEST(WattDateForm, ChoicesDatesAndOK) {
    for (const char* code : {"JPN", "USA"}) {
        Locale locale(code);
        Twatt watt;
        Tsetubi setubi;
        setubi.meteoDB = kMonthlyTable;
        watt.calcMode = 2;
        // Mode 2 with one of the months cleared opens the form on radio button 3, not on button 2.
        // The index 4 is zero-based and stands for May.
        watt.monthSelected[4] = false;
        watt.dialogYear = 2024;
        watt.dialogMonth = 1;
        // January 31 is chosen on purpose: the later change to April has to pull the day down to
        // 30.
        watt.dialogDay = 31;
        TWatt_Date_frm form(nullptr, setubi, watt, false);
        ShowActive(form);
        // One month cleared: the selected-months choice with its panel.
        EXPECT_TRUE(form.Watt_Date_rbtn[3]->isChecked());
        EXPECT_TRUE(form.SelectMon_pnl->isVisible());
        EXPECT_FALSE(form.MonthBoxes[4]->isChecked());
        // The distance from the January to the May placeholder serves as one row step, and box 2
        // has to sit two such steps below box 0.
        EXPECT_EQ(form.MonthBoxes[2]->y() - form.MonthBoxes[0]->y(),
                  2 * (form.Dummy_May_cb->y() - form.Dummy_Jan_cb->y()));
        EXPECT_EQ(form.OKBtn->text(), "Start");
        const bool japanese = std::string(code) == "JPN";
        EXPECT_EQ(form.CB_Watt_Date_mon->isVisibleTo(&form), false); // not for this choice
        Grab(form, std::string("watt_date_months_") + code + ".png");

        form.Watt_Date_rbtn[0]->click();
        EXPECT_FALSE(form.SelectMon_pnl->isVisible());
        EXPECT_EQ(form.Watt_Date_mon_csedt->isVisible(), japanese);
        EXPECT_EQ(form.CB_Watt_Date_mon->isVisible(), !japanese);
        // The month is entered in a spin box under JPN and in a combo box otherwise. The spin box
        // holds the month number 4, the combo box the zero-based index 3, and both must end as
        // calcMonth 4.
        if (japanese) {
            form.Watt_Date_mon_csedt->setValue(4);
        } else {
            EXPECT_EQ(form.CB_Watt_Date_mon->itemText(11), "Dec");
            form.CB_Watt_Date_mon->setCurrentIndex(3);
        }
        // Changing the month lowers the maximum to April's 30 days, and the stored 31 follows it
        // down.
        EXPECT_EQ(form.Watt_Date_day_csedt->value(), 30);
        EXPECT_EQ(form.Watt_Date_day_csedt->maximum(), 30);
        Grab(form, std::string("watt_date_day_") + code + ".png");
        form.OKBtn->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(watt.calcMode, 0);
        EXPECT_EQ(watt.calcMonth, 4);
        EXPECT_EQ(watt.calcDay, 30);
    }
}

TEST(WattDateForm, HourlyDatabaseOffersTheYearSeries) {
    Locale locale("JPN");
    Twatt watt;
    Tsetubi setubi;
    setubi.meteoDB = kMetpv;
    setubi.SetMetpvYearKind(1);
    TWatt_Date_frm form(nullptr, setubi, watt, false);
    ShowActive(form);
    EXPECT_TRUE(form.METPV_data_select_pnl->isVisible());
    EXPECT_TRUE(form.METPV_data_select_rbtn[1]->isChecked());
    EXPECT_FALSE(form.Select365_rg->isVisible());
    EXPECT_EQ(form.Watt_Date_rbtn[0]->text().toStdString(), "一日");
    Grab(form, "watt_date_metpv_JPN.png");
    form.METPV_data_select_rbtn[2]->click();
    // Cancel drops the choice of series 2, so the kind stays 1. The form object still exists and
    // keeps its controls as they were, so the OK click that follows can store the same choice.
    form.CancelBtn->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(setubi.GetMetpvYearKind(), 1);
    form.OKBtn->click();
    EXPECT_EQ(setubi.GetMetpvYearKind(), 2);
    EXPECT_EQ(watt.calcMode, 3);
}

TEST(CorrectionFactorForm, EditsButtonsAndEnter) {
    for (const char* code : {"JPN", "USA"}) {
        Locale locale(code);
        TLossFactor user, doc;
        // Only the user set gets 0.8, while the document set keeps its defaults. The value can
        // therefore show up in edit 4 only after the user settings have been loaded.
        user.OtherAc.SetAnnual(0.8);
        TFormCorrectionFactorSetting form(nullptr, false, user, doc);
        ShowActive(form);
        EXPECT_EQ(form.Edits[1]->text(), "0.950");
        EXPECT_TRUE(form.ButtonUserSetting->isVisible());
        EXPECT_FALSE(form.HintImages[2]->toolTip().isEmpty());
        EXPECT_TRUE(form.HintImages[2]->toolTip().contains("<br>"));
        // Zero is refused for the irradiation effect only.
        TypeAndLeave(form.Edits[2], "0", form.Edits[3]);
        EXPECT_EQ(form.Edits[2]->text(), "1.000");
        // The edit is not left here: the value 3.001 must turn yellow while it is still being
        // typed, before any correction on leaving.
        form.Edits[3]->selectAll();
        KeyClicks(form.Edits[3], "3.001");
        EXPECT_TRUE(IsYellow(form.Edits[3]));
        // Letters do not pass the key filter.
        form.Edits[4]->setFocus();
        form.Edits[4]->selectAll();
        // The letter is dropped, and the 0 that follows replaces the selected text, leaving 0.5.
        KeyClicks(form.Edits[4], "a0.5");
        EXPECT_EQ(form.Edits[4]->text(), "0.5");
        form.MonthlyRadios[0]->click();
        EXPECT_FALSE(form.Edits[0]->isEnabled());
        EXPECT_TRUE(form.MonthlyButtons[0]->isEnabled());
        Grab(form, std::string("correction_factors_") + code + ".png");
        // The defaults also undo the switch to monthly input made above, so the annual radio
        // button is checked again and the monthly button is disabled.
        form.ButtonDefaultSettingClick();
        EXPECT_TRUE(form.AnnualRadios[0]->isChecked());
        EXPECT_FALSE(form.MonthlyButtons[0]->isEnabled());
        form.ButtonUserSettingClick();
        EXPECT_EQ(form.Edits[4]->text(), "0.800");
        // Enter: the edit is left (3.5 is refused), then OK.
        form.Edits[0]->setFocus();
        form.Edits[0]->selectAll();
        KeyClicks(form.Edits[0], "3.5");
        // Return has to finish the edit before OK stores anything. If OK ran first, the refused
        // 3.5 could reach the document; the expected result is the earlier 1.0.
        KeyClick(form.Edits[0], Qt::Key_Return);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(doc.AnnualIrrVar.annualValue, 1.0);
        EXPECT_EQ(doc.OtherAc.annualValue, 0.8);
    }
}

TEST(CorrectionFactorForm, StandardModeHidesUserSettings) {
    TLossFactor user, doc;
    TFormCorrectionFactorSetting form(nullptr, true, user, doc);
    ShowActive(form);
    EXPECT_FALSE(form.ButtonUserSetting->isVisible());
    TypeAndLeave(form.Edits[0], "0.5", form.Edits[1]);
    form.ButtonCancel->click();
    EXPECT_EQ(user.AnnualIrrVar.annualValue, 1.0);
    // In this mode OK writes to the user set and leaves the document set at 1.0. The typed 0.5
    // survived the Cancel click inside the form, so it can be stored now.
    form.ButtonOKClick();
    EXPECT_EQ(user.AnnualIrrVar.annualValue, 0.5);
    EXPECT_EQ(doc.AnnualIrrVar.annualValue, 1.0);
}

TEST(FormulaForms, WindUseVariants) {
    for (const char* code : {"JPN", "USA"}) {
        Locale locale(code);
        bool recommended = true;
        TJisParam jis = RecommendedJisParam(OnRoof);
        TWindUsePvTempfrm j(nullptr, recommended, OnRoof, jis);
        ShowActive(j);
        EXPECT_EQ(j.size(), QSize(320, 210));
        EXPECT_EQ(j.Label_DefaultNum_A->text(), "50.00");
        EXPECT_EQ(j.A_edt->text(), "50.00");
        Grab(j, std::string("formula_jis_") + code + ".png");

        TSandiaParam sandia = RecommendedSandiaParam(Open, GCG);
        TWindUsePvTempfrm s(nullptr, recommended, Sandia, Open, GCG, sandia);
        ShowActive(s);
        EXPECT_EQ(s.size(), QSize(320, 240));
        EXPECT_EQ(s.B_lbl->text(), "b:");
        // The entry is rounded to four decimals on leaving, so -0.05944 becomes -0.0594. The
        // 1000.5 typed next is refused, and the edit goes back to its previous -3.47.
        TypeAndLeave(s.B_edt, "-0.05944", s.A_edt);
        EXPECT_EQ(s.B_edt->text(), "-0.0594");
        TypeAndLeave(s.A_edt, "1000.5", s.B_edt);
        EXPECT_EQ(s.A_edt->text(), "-3.47");
        Grab(s, std::string("formula_sandia_") + code + ".png");
        // Cancel must change neither the coefficients nor the recommended flag. OK on the same
        // form then stores b as -0.0594 and clears the flag, because the values are now the user's
        // own.
        s.Cancel_Btn->click();
        EXPECT_TRUE(recommended);
        EXPECT_EQ(sandia, RecommendedSandiaParam(Open, GCG));
        s.OK_Btn->click();
        EXPECT_FALSE(recommended);
        EXPECT_EQ(sandia.b, -0.0594);
    }
    // "Other" with recommended values: empty edits, OK stays open.
    bool recommended = true;
    TJisParam jis{};
    TWindUsePvTempfrm other(nullptr, recommended, TheOthers, jis);
    ShowActive(other);
    EXPECT_FALSE(other.Default_Label->isVisible());
    EXPECT_EQ(other.A_edt->text(), "");
    // OK with an empty edit marks the edit yellow and does not accept, so the caller's recommended
    // flag stays true.
    other.OK_Btn->click();
    EXPECT_NE(other.result(), QDialog::Accepted);
    EXPECT_TRUE(IsYellow(other.A_edt));
    EXPECT_TRUE(recommended);
}

TEST(FormulaForms, SimpleAnnualAndMonthly) {
    for (const char* code : {"JPN", "USA"}) {
        Locale locale(code);
        // The flag says monthly, yet the form opens with the annual edits, because recommended
        // values are in use.
        bool annual = false;
        bool recommended = true;
        TSimpleParam param(TheOthers);
        TSimplePvTempfrm form(nullptr, annual, recommended, TheOthers, param);
        ShowActive(form);
        EXPECT_EQ(form.height(), 215);
        EXPECT_FALSE(form.Default_Label->isVisible());
        EXPECT_EQ(form.Edits[0]->text(), "");
        Grab(form, std::string("formula_simple_annual_") + code + ".png");
        form.OK_BtnClick();
        EXPECT_TRUE(IsYellow(form.Edits[1]));
        EXPECT_TRUE(recommended);
        // Monthly input makes the form grow from 215 to 499 pixels and swaps the annual edits for
        // the embedded grid. The grid's own OK button stays hidden, since the form's button stores
        // the values.
        form.RBtn_TPV_mnt->click();
        EXPECT_EQ(form.height(), 499);
        EXPECT_FALSE(form.Edits[0]->isVisible());
        EXPECT_TRUE(form.FrameMonthlyInput->isVisible());
        EXPECT_FALSE(form.FrameMonthlyInput->OKBtn->isVisible());
        Grab(form, std::string("formula_simple_monthly_") + code + ".png");
        // The grid started empty: OK waits for every cell.
        form.OK_BtnClick();
        EXPECT_TRUE(recommended);
        form.Cancel_Btn->click();
        EXPECT_EQ(param, TSimpleParam(TheOthers));
    }
    bool annual = false;
    bool recommended = true;
    TSimpleParam param(OnRoof);
    TSimplePvTempfrm form(nullptr, annual, recommended, OnRoof, param);
    ShowActive(form);
    EXPECT_EQ(form.Label_DefaultNum[1]->text(), "37.55");
    // Edit 1 holds b2, recommended as 37.55 for this install mode. Entering 40 makes OK store it,
    // clear the recommended flag and set the annual flag, which was false on opening.
    TypeAndLeave(form.Edits[1], "40", form.Edits[0]);
    form.OK_Btn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(recommended);
    EXPECT_TRUE(annual);
    EXPECT_EQ(param.annualCoeff.b2, 40.0);
}

TEST(WattSetteiForm, DocumentModeEditsAndOK) {
    for (const char* code : {"JPN", "USA"}) {
        Locale locale(code);
        const bool japanese = std::string(code) == "JPN";
        Twatt watt;
        Tsetubi setubi;
        setubi.meteoDB = kMetpv;
        TWatt_Settei_frm form(nullptr, false, setubi, watt);
        ShowActive(form);
        EXPECT_EQ(form.Panel_JIS->isVisible(), japanese);
        EXPECT_EQ(form.Snow_CB->isVisible(), japanese);
        EXPECT_TRUE(form.Standard_Btn->isVisible());
        EXPECT_FALSE(form.RBtn_WindUseUserSet->isVisible());
        EXPECT_EQ(form.ComboBox_FormulaType->count(), 2);
        EXPECT_EQ(form.ComboBox_FormulaType->itemText(1).toStdString(),
                  FormulaText(japanese ? Jis : Sandia));
        EXPECT_EQ(form.ComboBox_InstallMode->count(), 5);
        EXPECT_EQ(form.Default_Btn->width(), 92);
        EXPECT_EQ(form.Default_Btn->x(), (460 - 376) / 3);
        Grab(form, std::string("watt_settei_document_") + code + ".png");

        // Snow data switch the albedo edit off.
        EXPECT_EQ(form.Albedo_edt->isEnabled(), !japanese);
        form.Snow_CB->setChecked(false);
        // An interval of 61 minutes is refused and the edit returns to 10. The 30 typed next is
        // accepted and is the value OK stores at the end.
        TypeAndLeave(form.Watt_Set_Min_edt, "61", form.Albedo_edt);
        EXPECT_EQ(form.Watt_Set_Min_edt->text(), "10");
        TypeAndLeave(form.Watt_Set_Min_edt, "30", form.Albedo_edt);
        TypeAndLeave(form.Albedo_edt, "0.123", form.Watt_Set_Min_edt);
        // The albedo keeps two decimals, so 0.123 becomes 0.12.
        EXPECT_EQ(form.Albedo_edt->text(), "0.12");
        if (japanese) {
            EXPECT_TRUE(form.RBtn_Albedo_mnt->isEnabled());
            form.Snow_CB->setChecked(true);
            EXPECT_FALSE(form.Albedo_edt->isEnabled());
            EXPECT_FALSE(form.RBtn_Albedo_mnt->isEnabled());
            form.Snow_CB->setChecked(false);
            EXPECT_TRUE(form.Albedo_edt->isEnabled());
        } else {
            // The Sandia formula with install mode 1: one construction.
            form.ComboBox_FormulaType->setCurrentIndex(1);
            // The change handler is called directly after setting the index, so the check does not
            // depend on which combo box signal the form listens to.
            form.ComboBox_FormulaTypeChange();
            EXPECT_TRUE(form.ComboBox_ModuleType->isVisible());
            form.ComboBox_InstallMode->setCurrentIndex(1);
            form.ComboBox_InstallModeChange();
            EXPECT_EQ(form.ComboBox_ModuleType->count(), 1);
            EXPECT_FALSE(form.IsUserCoeff_Label->isVisible());
            EXPECT_FALSE(form.ModuleType_HintImage->toolTip().isEmpty());
            Grab(form, "watt_settei_sandia_USA.png");
        }
        // "Other" opens the formula dialog; leaving it returns to Open.
        int opened = 0;
        // The override stands in for the modal formula dialog and only counts. As it stores no
        // coefficients, the form treats the dialog as left without a result and sets the install
        // mode back from index 4 to 0.
        form.FormulaDialogOverride = [&opened] { ++opened; };
        form.ComboBox_FormulaType->setCurrentIndex(0);
        form.ComboBox_FormulaTypeChange();
        form.ComboBox_InstallMode->setCurrentIndex(4);
        form.ComboBox_InstallModeChange();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(form.ComboBox_InstallMode->currentIndex(), 0);
        EXPECT_FALSE(form.IsUserCoeff_Label->isVisible());

        form.OKBtn->click();
        EXPECT_EQ(watt.intervalMinutes, 30);
        // OK puts the edited equipment data into the form's stored copy. The object passed in
        // keeps its albedo of 0.2, so a caller has to fetch the new data from the form.
        EXPECT_DOUBLE_EQ(form.StoredSetubi().albedo.annualValue, 0.12);
        EXPECT_EQ(setubi.albedo.annualValue, 0.2);
    }
}

TEST(WattSetteiForm, StandardModeAndCancel) {
    Locale locale("JPN");
    Twatt watt;
    Tsetubi setubi;
    setubi.meteoDB = kMonthlyTable;
    {
        TWatt_Settei_frm form(nullptr, true, setubi, watt);
        ShowActive(form);
        EXPECT_FALSE(form.Standard_Btn->isVisible());
        EXPECT_TRUE(form.RBtn_NoWindUseUserSet->isChecked());
        EXPECT_EQ(form.ComboBox_FormulaType->count(), 1);
        // Choosing the user's own wind formula adds a second entry to the formula list, which held
        // one before.
        form.RBtn_WindUseUserSet->click();
        EXPECT_EQ(form.ComboBox_FormulaType->count(), 2);
        Grab(form, "watt_settei_standard_JPN.png");
        TypeAndLeave(form.Watt_Set_Min_edt, "20", form.Albedo_edt);
        form.CancelBtn->click();
    }
    EXPECT_EQ(watt.stdIntervalMinutes, 10);
    int result = 0;
    bool handed = false;
    // The dialog runs modally inside OpenPowerSettingsDialog, so the answer must be queued before
    // that call. It casts the modal widget first, so a different window fails the test instead of
    // being typed into.
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        auto* form = qobject_cast<TWatt_Settei_frm*>(modal);
        ASSERT_NE(form, nullptr);
        TypeAndLeave(form->Watt_Set_Min_edt, "20", form->Albedo_edt);
        form->OKBtn->click();
    }});
    result = OpenPowerSettingsDialog(nullptr, true, setubi, watt,
                                     [&](const Tsetubi&) { handed = true; });
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(handed);
    // Standard mode has its own interval field: 20 goes there, while the document's interval stays
    // at 10.
    EXPECT_EQ(watt.stdIntervalMinutes, 20);
    EXPECT_EQ(watt.intervalMinutes, 10);
}

TEST(FormulaForms, PicturesComeFromTheProgramFolder) {
    // The folder is shared by the whole process, so it is saved here and set back at the end of
    // the test.
    const std::string saved = ProgramFolder();
    bool recommended = true;
    TJisParam jis = RecommendedJisParam(Open);
    // The folder must be set before a form is built, because the picture is checked straight after
    // construction.
    SetProgramFolder(VSM_SHARED_DATA_DIR);
    {
        TWindUsePvTempfrm form(nullptr, recommended, Open, jis);
        const QPixmap picture = form.FormulaImage->pixmap();
        EXPECT_EQ(picture.size(), QSize(310, 105));
        Grab(form, "formula_jis_picture.png");
    }
    // A missing picture leaves the control empty.
    SetProgramFolder("/nonexistent");
    {
        TWindUsePvTempfrm form(nullptr, recommended, Open, jis);
        EXPECT_TRUE(form.FormulaImage->pixmap().isNull());
        TSimpleParam param;
        bool annual = true;
        TSimplePvTempfrm simple(nullptr, annual, recommended, Open, param);
        EXPECT_TRUE(simple.FormulaImage->pixmap().isNull());
    }
    SetProgramFolder(saved);
}

TEST(WattSetteiForm, CorrectionFactorsAndMonthlyAlbedoGoThroughTheWorkingCopy) {
    Locale locale("USA");
    Twatt watt;
    Tsetubi setubi;
    setubi.meteoDB = kMonthlyTable;
    // Cancel comes first, so watt still has its 1.0 when the OK pass begins. Both passes make the
    // same edits and differ only in the last button.
    for (bool ok : {false, true}) {
        TWatt_Settei_frm form(nullptr, false, setubi, watt);
        ShowActive(form);
        TestDriver::TModalAnswers correction({[](QWidget* modal) {
            auto* dialog =
                qobject_cast<TFormCorrectionFactorSetting*>(modal);
            ASSERT_NE(dialog, nullptr);
            ShowActive(*dialog);
            TypeAndLeave(dialog->Edits[3], "0.5", dialog->Edits[4]);
            dialog->ButtonOK->click();
        }});
        form.ButtonCorrectionDetailSetting->click();
        EXPECT_TRUE(correction.Done());
        // OK in the inner dialog reaches only the working copy of the outer form. The caller's
        // watt still reads 1.0 until the outer form is accepted.
        EXPECT_EQ(form.Rules().Working().lossFactors[0].OtherDc.annualValue, 0.5);
        EXPECT_EQ(watt.lossFactors[0].OtherDc.annualValue, 1.0);

        form.RBtn_Albedo_mnt->click();
        ASSERT_TRUE(form.Btn_Albedo_set->isEnabled());
        TestDriver::TModalAnswers albedo({[](QWidget* modal) {
            auto* dialog = qobject_cast<TMonthlyInput_frm*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle().toStdString(), "地面反射係数(Albedo)");
            ShowActive(*dialog);
            TStringGrid* grid = dialog->StringGrid1;
            // Row 0 is the heading, so row 7 is July and its value ends up in monthly[6].
            grid->setCurrentCell(7, 1);
            // Qt removes closed cell editors by deferred deletion. Flushing those deletions now
            // keeps findChild from returning an old editor instead of the one opened next.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            grid->editItem(grid->item(7, 1));
            auto* editor = grid->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            editor->del();
            KeyClicks(editor, "0.55");
            // The cell editor is still open at this point, so OK has to take over its text. The
            // check for 0.55 after the dialog closes would fail if only finished cells counted.
            dialog->OKBtnClick();
        }});
        form.Btn_Albedo_set->click();
        EXPECT_TRUE(albedo.Done());
        EXPECT_EQ(form.Rules().Albedo().monthly[6], 0.55);
        (ok ? form.OKBtn : form.CancelBtn)->click();
        // The same inner edit reaches watt as 0.5 after OK and is dropped after Cancel, which
        // leaves 1.0.
        EXPECT_EQ(watt.lossFactors[0].OtherDc.annualValue, ok ? 0.5 : 1.0);
        if (ok) {
            EXPECT_FALSE(form.StoredSetubi().albedo.annual);
            EXPECT_EQ(form.StoredSetubi().albedo.monthly[6], 0.55);
        }
    }
}

TEST(YieldSettingsDialogs, InstalledDialogsOpenThroughTheEntryPoints) {
    Locale locale("JPN");
    // Registers the Qt dialogs behind the YieldSettingsDialogs entry points; the calls below then
    // open them without naming a form class.
    InstallQtYieldSettingsDialogs();
    Twatt watt;
    Tsetubi setubi;
    setubi.meteoDB = kMonthlyTable;
    TestDriver::TModalAnswers period({[](QWidget* modal) {
        auto* dialog = qobject_cast<TWatt_Date_frm*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->Watt_Date_rbtn[1]->click();
        dialog->OKBtn->click();
    }});
    EXPECT_EQ(YieldSettingsDialogs::ShowCalcPeriod(setubi, watt), 1);
    EXPECT_TRUE(period.Done());
    // Radio button 1 is not stored as a mode of its own: it gives mode 0 together with average day
    // pattern 1.
    EXPECT_EQ(watt.calcMode, 0);
    EXPECT_EQ(watt.averageDayPattern, 1);
    TestDriver::TModalAnswers power({[](QWidget* modal) {
        auto* dialog = qobject_cast<TWatt_Settei_frm*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->CancelBtn->click();
    }});
    bool handed = false;
    // A cancelled dialog returns 2 here, not the 0 of QDialog::Rejected, and the callback that
    // hands over the equipment data must not run.
    EXPECT_EQ(YieldSettingsDialogs::ShowPowerSettings(false, setubi, watt,
                                                      [&](const Tsetubi&) { handed = true; }),
              2);
    EXPECT_TRUE(power.Done());
    EXPECT_FALSE(handed);
    // The registrations are kept outside this test, so both are cleared to keep them from carrying
    // over into other tests.
    YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
    YieldSettingsDialogs::SetPowerSettingsDialog(nullptr);
}

}  // namespace yield_ui_yieldsettings_ui_test_file
