#include "core/inputcheck.h"
#include "core/ui/forminputvalue.h"
#include "core/ui/forminputxy.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/spinedit.h"
#include "core/unitconverter.h"
#include "localisation/ui/stdcontrols.h"
#include "widgetdriver.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace core_ui_inputforms_test_file {

using namespace TestDriver;

namespace {

class InputForms : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }
};

QColor BaseColor(QWidget* w) {
    return w->palette().color(QPalette::Base);
}

// Runs InputLengthValue (lower 0, upper 10000, 3 decimals) with act working
// on the open form; returns the result and what the box showed first.
struct TLengthRun {
    bool result = false;
    double value = 0;
    std::string shownFirst;
    std::string label;
};

TLengthRun RunLength(double value, std::function<void(TdkFormInputValue&)> act) {
    TLengthRun run;
    TModalDriver driver([&](QWidget* modal) {
        auto* form = qobject_cast<TdkFormInputValue*>(modal);
        ASSERT_NE(form, nullptr);
        run.shownFirst = form->TextInput->text().toStdString();
        run.label = form->TextInput->EditLabel()->text().toStdString();
        act(*form);
    });
    run.value = value;
    run.result = InputLengthValue("Length", "Measured length", run.value, 0, 10000, 3);
    EXPECT_TRUE(driver.Done());
    return run;
}

TEST_F(InputForms, LengthAcceptOrRestoreTable) {
    const struct {
        const char* name;
        const char* typed; // nullptr: leave the box as it is
        bool ok;           // OK, else Cancel
        bool result;
        double value;
        bool yellowWhileTyped;
    } cases[] = {
        {"untouched", nullptr, true, true, 2.5, false},
        {"inside the range", "12.25", true, true, 12.25, false},
        {"lower bound is accepted on exit", "0", true, true, 0.0, true},
        {"upper bound gives way to the previous value", "10000", true, true, 2.5, true},
        {"empty gives the previous value", "", true, true, 2.5, true},
        {"cancel keeps the value", "7", false, false, 2.5, false},
        {"more decimals are kept to three", "1.23456", true, true, 1.235, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool yellow = false;
        const TLengthRun run = RunLength(2.5, [&](TdkFormInputValue& form) {
            if (c.typed) {
                form.TextInput->setText(QString::fromUtf8(c.typed));
                yellow = BaseColor(form.TextInput) == ToQColor(InputErrorColor);
            }
            (c.ok ? form.ButtonOk : form.ButtonCancel)->click();
        });
        EXPECT_EQ(run.shownFirst, "2.500");
        EXPECT_EQ(run.label, "m");
        EXPECT_EQ(run.result, c.result);
        EXPECT_NEAR(run.value, c.value, 1e-9);
        EXPECT_EQ(yellow, c.yellowWhileTyped);
    }
}

TEST_F(InputForms, LeavingTheBoxShowsTheAcceptedValue) {
    std::string afterExit;
    double formValue = -1;
    RunLength(2.5, [&](TdkFormInputValue& form) {
        form.TextInput->setFocus();
        form.TextInput->setText(QStringLiteral("0"));
        form.ButtonCancel->setFocus(); // the box loses the focus
        QApplication::processEvents();
        afterExit = form.TextInput->text().toStdString();
        formValue = form.Value;
        form.TextInput->setText(QStringLiteral("20000"));
        form.TextInputExit();
        EXPECT_EQ(form.TextInput->text().toStdString(), "0.000");
        EXPECT_EQ(BaseColor(form.TextInput), ToQColor(InputErrorColor)); // 0 is outside (0, 10000)
        form.reject();
    });
    EXPECT_EQ(afterExit, "0.000");
    EXPECT_EQ(formValue, 0.0);
}

TEST_F(InputForms, ValidTextIsWhite) {
    RunLength(2.5, [&](TdkFormInputValue& form) {
        form.TextInput->setText(QStringLiteral("3"));
        EXPECT_EQ(BaseColor(form.TextInput), ToQColor(InputValidColor));
        EXPECT_TRUE(form.TextInput->alignment() & Qt::AlignRight);
        const QLabel* label = form.TextInput->EditLabel();
        EXPECT_GE(label->x(), form.TextInput->x() + form.TextInput->width()); // to the right
        form.reject();
    });
}

TEST_F(InputForms, KeysOutsideTheUnitSystemAreDropped) {
    RunLength(2.5, [&](TdkFormInputValue& form) {
        form.TextInput->setFocus();
        form.TextInput->clear();
        Type(QStringLiteral("1a-2.5'"));
        EXPECT_EQ(form.TextInput->text().toStdString(), "12.5");
        form.reject();
    });
}

TEST_F(InputForms, ImperialFeetAndInches) {
    GlobalUnitConverter().SetImperial();
    const TLengthRun run = RunLength(0.3048, [&](TdkFormInputValue& form) {
        form.TextInput->setFocus();
        form.TextInput->clear();
        Type(QStringLiteral("3'6\""));
        EXPECT_EQ(form.TextInput->text().toStdString(), "3'6\"");
        form.ButtonOk->click();
    });
    EXPECT_EQ(run.label, "ft");
    EXPECT_TRUE(run.result);
    EXPECT_NEAR(run.value, 3.5 * 0.3048, 1e-6);
}

TEST_F(InputForms, EnterWithAnInvalidTextReturnsThePreviousValue) {
    const TLengthRun run = RunLength(2.5, [&](TdkFormInputValue& form) {
        form.TextInput->setFocus();
        form.TextInput->setText(QStringLiteral("99999"));
        Key(form.TextInput, Qt::Key_Return);
    });
    EXPECT_TRUE(run.result);
    EXPECT_DOUBLE_EQ(run.value, 2.5);
}

TEST_F(InputForms, XYValueOnlyAfterOk) {
    double x = 1.5;
    double y = -2.0;
    {
        TModalDriver driver([&](QWidget* modal) {
            auto* form = qobject_cast<TdkFormInputXY*>(modal);
            ASSERT_NE(form, nullptr);
            EXPECT_DOUBLE_EQ(form->SpinEditX->Value(), 1.5);
            EXPECT_DOUBLE_EQ(form->SpinEditY->Value(), -2.0);
            EXPECT_EQ(form->LabelPrompt->text(), QStringLiteral("Where?"));
            EXPECT_EQ(form->SpinEditX->buttonSymbols(), QAbstractSpinBox::NoButtons);
            form->SpinEditX->SetValue(10.25);
            form->SpinEditY->SetValue(20.5);
            form->ButtonCancel->click();
        });
        EXPECT_FALSE(InputXYValue("Point", "Where?", x, y));
    }
    EXPECT_DOUBLE_EQ(x, 1.5);
    EXPECT_DOUBLE_EQ(y, -2.0);
    {
        TModalDriver driver([&](QWidget* modal) {
            auto* form = qobject_cast<TdkFormInputXY*>(modal);
            form->SpinEditX->SetValue(10.25);
            form->SpinEditY->SetValue(20.5);
            form->ButtonOk->click();
        });
        EXPECT_TRUE(InputXYValue("Point", "Where?", x, y));
    }
    EXPECT_DOUBLE_EQ(x, 10.25);
    EXPECT_DOUBLE_EQ(y, 20.5);
}

TEST(SpinEdit, ValidFloatTexts) {
    for (const char* ok : {"1", "-2.5", " 3 ", "1e3", ".5", "+4"}) {
        EXPECT_TRUE(IsValidFloatText(ok)) << ok;
    }
    for (const char* bad : {"", " ", "---", "1,000", "2x", "1.2.3", "-"}) {
        EXPECT_FALSE(IsValidFloatText(bad)) << bad;
    }
    EXPECT_DOUBLE_EQ(FloatOfText(" -2.5"), -2.5);
}

} // namespace

}  // namespace core_ui_inputforms_test_file
