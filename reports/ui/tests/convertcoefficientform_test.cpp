// The graph colour and conversion-factor dialogs: standard colours with OK
// and Cancel, a cancelled colour dialog, the factor edits' checks, their
// exits and the edition's defaults; both saved as PNG for a look.

#include "core/ui/tests/uigrab.h"
#include "reports/ui/convertcoefficientform.h"

#include "core/colorsetting.h"
#include "core/programstate.h"
#include "core/ui/dialogcontrols.h"
#include "economics/econo.h"
#include "reports/conversionfactors.h"

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace reports_ui_convertcoefficientform_test_file {

namespace {

// Reads the palette at the role the widget itself paints its background with, so only a colour set
// through the palette counts.
bool IsYellow(QWidget* w) {
    return w->palette().color(w->backgroundRole()) == QColor(255, 255, 0);
}

// Selecting all makes the first key replace the old text. Key events are sent instead of calling
// setText, so that the edit's own key handling takes part.
void Type(QLineEdit* edit, const char* text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

// A colour record with every graph colour changed from its default.
TColorSetting Changed() {
    // Each field gets its own value, so two fields mixed up would show. The three bytes of each
    // are equal, so the order of red and blue plays no part.
    TColorSetting colors;
    colors.GraphAuxLine = 0x010101;
    colors.GraphBack = 0x020202;
    colors.Graph = 0x030303;
    colors.GraphFourth = 0x040404;
    colors.GraphAxisTitle = 0x050505;
    colors.GraphScale = 0x060606;
    colors.GraphFrame = 0x070707;
    return colors;
}

TEST(GraphColorForm, StandardColoursReachTheRecordOnlyWithOk) {
    const TColorSetting defaults;
    // Both passes press Default; only the closing button differs. After Cancel the record must
    // still equal Changed(), after OK the defaults, apart from the fourth colour.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        TColorSetting colors = Changed();
        TColor_Select_Graph_frm form(nullptr, &colors);
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.SampleColor(0), 0x020202u); // the background first
        if (ok) {
            UiGrab::Save(form.grab(), QStringLiteral("graph_colours.png"));
        }
        form.BtnDefault->click();
        EXPECT_EQ(form.SampleColor(0), defaults.GraphBack);
        (ok ? form.OKBtn : form.CancelBtn)->click();
        const TColorSetting expected = ok ? defaults : Changed();
        EXPECT_EQ(colors.GraphAuxLine, expected.GraphAuxLine);
        EXPECT_EQ(colors.GraphBack, expected.GraphBack);
        EXPECT_EQ(colors.Graph, expected.Graph);
        EXPECT_EQ(colors.GraphAxisTitle, expected.GraphAxisTitle);
        EXPECT_EQ(colors.GraphScale, expected.GraphScale);
        EXPECT_EQ(colors.GraphFrame, expected.GraphFrame);
        // The fourth colour is not the dialog's.
        EXPECT_EQ(colors.GraphFourth, 0x040404u);
    }
}

TEST(GraphColorForm, AColourDialogChoosesOneSample) {
    TColorSetting colors = Changed();
    TColor_Select_Graph_frm form(nullptr, &colors);
    form.show();
    QApplication::processEvents();
    // Cancelled: the sample keeps its colour.
    form.RunColorDialog = [](QColorDialog*) { return false; };
    form.ColorButtons[4]->click();
    EXPECT_EQ(form.SampleColor(4), 0x070707u);
    // The hook stands where the modal colour dialog would wait for a user. It sets a colour on the
    // dialog it is given, and returning true accepts it.
    form.RunColorDialog = [](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(10, 20, 30));
        return true;
    };
    form.ColorButtons[4]->click();
    form.OKBtn->click();
    // Three different channel values, so a swap of red and blue would show.
    EXPECT_EQ(colors.GraphFrame, ColorRGB(10, 20, 30));
    EXPECT_EQ(colors.GraphBack, 0x020202u);
}

TEST(ConversionFactors, FormatAndExitRule) {
    // At least three and at most five decimals are shown: 100 is filled up to 100.000, 0.5045
    // keeps its four, 0.1234567 is rounded to 0.12346.
    EXPECT_EQ(FormatConversionFactor(0.257), "0.257");
    EXPECT_EQ(FormatConversionFactor(0.5045), "0.5045");
    EXPECT_EQ(FormatConversionFactor(0.1234567), "0.12346");
    EXPECT_EQ(FormatConversionFactor(100), "100.000");
    // The range is 0 to 100 with both ends inside. An empty text passes while typed, yet on
    // leaving it gives way to the last valid value, as 150 and abc do. For 0.1234567 the value
    // kept is the rounded 0.12346, so it agrees with the text shown.
    const struct {
        const char* text;
        bool typing; // white while typed
        const char* shown;
        double valid;
    } cases[] = {{"150", false, "0.579", 0.579},
                 {"100", true, "100.000", 100.0},
                 {"0", true, "0.000", 0.0},
                 {"abc", false, "0.579", 0.579},
                 {"", true, "0.579", 0.579},
                 {"-1", false, "0.579", 0.579},
                 {"0.1234567", true, "0.12346", 0.12346}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConversionFactorTextValid(c.text), c.typing);
        double last = 0.579;
        EXPECT_EQ(ConversionFactorExit(c.text, last), c.shown);
        EXPECT_DOUBLE_EQ(last, c.valid);
    }
}

class ConvertCoefficientForm : public ::testing::Test {
protected:
    // EditionCode is program-wide and one test changes it, so the state is reset before and after
    // each test.
    ConvertCoefficientForm() { ResetProgramState(); }
    ~ConvertCoefficientForm() override { ResetProgramState(); }
};

TEST_F(ConvertCoefficientForm, EditsAreCheckedAndStoredWithOk) {
    TEcono econo;
    TFormConvertCoefficient form(nullptr, &econo);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.LabeledEditCrudeOil->text().toStdString(), "0.257");
    EXPECT_EQ(form.LabeledEditCo2->text().toStdString(), "0.579");
    UiGrab::Save(form.grab(), QStringLiteral("conversion_factors.png"));

    // 150 is yellow and gives way to the last valid value on leaving.
    Type(form.LabeledEditCrudeOil, "150");
    EXPECT_TRUE(IsYellow(form.LabeledEditCrudeOil));
    form.LabeledEditCo2->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.LabeledEditCrudeOil->text().toStdString(), "0.257");
    // Keys other than digits, point and comma do nothing.
    Type(form.LabeledEditCo2, "0.12x34567");
    // The x is dropped while the digits around it stay. All seven decimals remain until the edit
    // is left, and only then does it show 0.12346.
    EXPECT_EQ(form.LabeledEditCo2->text().toStdString(), "0.1234567");
    form.LabeledEditCrudeOil->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.LabeledEditCo2->text().toStdString(), "0.12346");
    // Enter on OK with 100 typed: the limit is inside.
    Type(form.LabeledEditCrudeOil, "100");
    // click() does not move the focus, so the edit with 100 has not been left when OK is handled;
    // the typed text must reach the model all the same.
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(econo.CrudeOilFactor, 100.0);
    EXPECT_DOUBLE_EQ(econo.Co2Factor, 0.12346);
}

TEST_F(ConvertCoefficientForm, EnterOnOkNeverStoresAnUncheckedValue) {
    // The test does not fix how 1,5 is read. It asks only that the stored factor lies in 0 to 100
    // and that the edit shows that same factor once formatted.
    for (const char* text : {"150", "1,5"}) {
        SCOPED_TRACE(text);
        TEcono econo;
        TFormConvertCoefficient form(nullptr, &econo);
        form.show();
        QApplication::processEvents();
        Type(form.LabeledEditCo2, text);
        form.ButtonOk->click();
        EXPECT_GE(econo.Co2Factor, 0.0);
        EXPECT_LE(econo.Co2Factor, 100.0);
        EXPECT_EQ(FormatConversionFactor(econo.Co2Factor),
                  form.LabeledEditCo2->text().toStdString());
    }
}

TEST_F(ConvertCoefficientForm, DefaultsOfTheEditionReachTheModelOnlyWithOk) {
    for (const int edition : {19, 1}) {
        SCOPED_TRACE(edition);
        // Set before the dialog is made. Edition 19 gives 0.227 and 0.5045, edition 1 gives 0.257
        // and 0.579.
        EditionCode = edition;
        TEcono econo;
        // Neither 1.5 nor 2.5 is a default of either edition, so a write despite Cancel would
        // show.
        econo.CrudeOilFactor = 1.5;
        econo.Co2Factor = 2.5;
        {
            // The inner block ends the cancelled dialog before the second one is made on the same
            // model. Neither is shown, as click() works on a hidden button too.
            TFormConvertCoefficient form(nullptr, &econo);
            form.ButtonDefault->click();
            EXPECT_EQ(form.LabeledEditCrudeOil->text().toStdString(),
                      edition == 19 ? "0.227" : "0.257");
            EXPECT_EQ(form.LabeledEditCo2->text().toStdString(),
                      edition == 19 ? "0.5045" : "0.579");
            form.ButtonCancel->click();
            EXPECT_DOUBLE_EQ(econo.CrudeOilFactor, 1.5);
        }
        TFormConvertCoefficient form(nullptr, &econo);
        form.ButtonDefault->click();
        form.ButtonOk->click();
        EXPECT_DOUBLE_EQ(econo.CrudeOilFactor, edition == 19 ? 0.227 : 0.257);
        EXPECT_DOUBLE_EQ(econo.Co2Factor, edition == 19 ? 0.5045 : 0.579);
    }
}

} // namespace

} // namespace reports_ui_convertcoefficientform_test_file
