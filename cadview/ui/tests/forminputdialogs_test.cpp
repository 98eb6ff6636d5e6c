/*
 * Checks the two input dialogs in two ways: on a form object whose exit handlers are called by
 * hand, and through InputXYZ and InputXYAngle, which open a modal dialog and write to the caller's
 * variables on OK. For the second way the answer has to be queued with OnModal before the call,
 * since the call doesn't return until the dialog is closed. The cases follow a value from typing,
 * where a bad one turns the field yellow, to leaving the field or pressing OK, where it is
 * corrected.
 */
#include "cadview/ui/forminputxyangle.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "cadview/ui/forminputxyz.h"

#include "core/unitconverter.h"
#include "localisation/ui/stdcontrols.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace cadview_ui_forminputdialogs_test_file {

namespace {

QString PicturePath(const char* name) {
    return UiGrab::PicturePath(QString::fromUtf8(name));
}

QColor Base(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);

// Types the text into the edit as a user would (through the key filter).
void Type(TLabeledEdit* edit, const char* text) {
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

class InputDialogs : public ::testing::Test {
protected:
    // The unit converter is global, so each test starts in metric and TearDown resets it;
    // otherwise the test in feet and inches would change the ones after it.
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }

    // Runs the action on the next modal dialog when it opens; from the first
    // call on, a modal dialog no action answers fails the test.
    template <class Form> void OnModal(std::function<void(Form&)> action) {
        // Created at the first call, so tests that work on a form directly run without it, and
        // held by the fixture so that it lasts until the test is over.
        if (!answers_) {
            answers_ = std::make_unique<TestDriver::TModalAnswers>();
        }
        answers_->Add([action](QWidget* modal) {
            auto* form = qobject_cast<Form*>(modal);
            // This returns from the lambda alone: a dialog of another class skips the action and
            // records a failure, but the test body goes on.
            ASSERT_NE(form, nullptr) << modal->objectName().toStdString();
            action(*form);
        });
    }

private:
    std::unique_ptr<TestDriver::TModalAnswers> answers_;
};

TEST_F(InputDialogs, XYZBeyondTheLimitIsYellowAndLeavesZero) {
    TFormInputXYZ form;
    Type(form.LEditX, "12000");
    EXPECT_EQ(form.LEditX->text(), QStringLiteral("12000"));
    EXPECT_EQ(Base(form.LEditX), kYellow);
    // Typing colours the field but keeps the text; the correction comes on leaving, so the handler
    // is called here as if the focus had moved.
    form.LEditXExit();
    EXPECT_EQ(form.LEditX->text(), QStringLiteral("0.000"));
    EXPECT_EQ(Base(form.LEditX), kWhite);
    Type(form.LEditY, "-2.5x");
    EXPECT_EQ(form.LEditY->text(), QStringLiteral("-2.5")); // the letter is filtered
    EXPECT_EQ(Base(form.LEditY), kWhite);
    // No exit handler has run for Y, so the value is read from the text as typed.
    EXPECT_EQ(form.ValueY(), -2.5);
    EXPECT_EQ(form.LEditX->EditLabel()->text(), QStringLiteral("m"));
}

TEST_F(InputDialogs, XYZOkTakesWhatTheExitRulesGive) {
    double x = 1.0;
    double y = 2.0;
    double z = 3.0;
    OnModal<TFormInputXYZ>([](TFormInputXYZ& form) {
        EXPECT_EQ(form.LEditX->text(), QStringLiteral("1.000"));
        form.LEditX->setText(QStringLiteral("12000")); // not left: OK normalises it
        form.LEditY->setText(QStringLiteral("-2.5"));
        form.ButtonOk->click();
    });
    EXPECT_TRUE(InputXYZ("物体の移動", "移動量を入力 [m]", x, y, z));
    // X was 12000, beyond the limit, so OK returns 0.0 and not the 1.0 it opened with. Z was not
    // touched and keeps its 3.0.
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, -2.5);
    EXPECT_EQ(z, 3.0);

    OnModal<TFormInputXYZ>([](TFormInputXYZ& form) {
        form.LEditX->setText(QStringLiteral("5"));
        form.ButtonCancel->click();
    });
    EXPECT_FALSE(InputXYZ("c", "p", x, y, z));
    // Cancel leaves the caller's variables as the first call set them: X stays 0.0 although 5 was
    // typed.
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, -2.5);
}

TEST_F(InputDialogs, XYZInFeetAndInchesReturnsMetres) {
    GlobalUnitConverter().SetImperial();
    double x = 0.3048;
    double y = 0.0;
    double z = 0.0;
    QString shown;
    QString unit;
    OnModal<TFormInputXYZ>([&](TFormInputXYZ& form) {
        // The dialog can be reached only while InputXYZ runs, so its text and unit are copied out
        // here and checked after the call.
        shown = form.LEditX->text();
        unit = form.LEditX->EditLabel()->text();
        form.LEditY->setText(QStringLiteral("2'"));
        form.ButtonOk->click();
    });
    EXPECT_TRUE(InputXYZ("c", "p", x, y, z));
    EXPECT_EQ(shown.toStdString(), GlobalUnitConverter().LengthToString(0.3048));
    EXPECT_TRUE(unit.isEmpty());
    // One foot is 0.3048 m, so X comes back unchanged from its text and the typed 2' gives 2 x
    // 0.3048 = 0.6096. The tolerance allows for the conversion both ways.
    EXPECT_NEAR(x, 0.3048, 1e-9);
    EXPECT_NEAR(y, 0.6096, 1e-9);
}

TEST_F(InputDialogs, AngleChecksAndExitRules) {
    TFormInputXYAngle form;
    // The angle is folded when its size passes 360, and the sign is kept: 370 leaves 10.00 and
    // -370 leaves -10.00. Exactly 360 or -360 is marked yellow too, yet stays as it is and does
    // not become 0.00. Empty text is not marked and leaves 0.00.
    const struct {
        const char* typed;
        bool yellow;
        const char* left;
    } cases[] = {
        {"360", true, "360.00"},  {"-360", true, "-360.00"}, {"370", true, "10.00"},
        {"-370", true, "-10.00"}, {"45.5", false, "45.50"},  {"", false, "0.00"},
    };
    for (const auto& c : cases) {
        form.LEditAngle->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(Base(form.LEditAngle), c.yellow ? kYellow : kWhite) << c.typed;
        form.LEditAngleExit();
        EXPECT_EQ(form.LEditAngle->text().toStdString(), c.left) << c.typed;
    }
}

TEST_F(InputDialogs, AxisBeyondTheLimitKeepsTheLastAcceptedValue) {
    TFormInputXYAngle form;
    Type(form.LEditX, "12000");
    EXPECT_EQ(Base(form.LEditX), kYellow);
    form.LEditXExit();
    EXPECT_EQ(form.LEditX->text(), QStringLiteral("0.000"));
    // Unlike the XYZ dialog, this one goes back to the last accepted value. The 12000 above left
    // 0.000 because nothing had been accepted yet; once 3.25 is accepted, -10001 leaves 3.250.
    Type(form.LEditX, "3.25");
    form.LEditXExit();
    Type(form.LEditX, "-10001");
    form.LEditXExit();
    EXPECT_EQ(form.LEditX->text(), QStringLiteral("3.250"));
    EXPECT_EQ(form.ValueX(), 3.25);
}

TEST_F(InputDialogs, XYAngleOkWritesCancelKeeps) {
    double x = 1.5;
    double y = -2.0;
    double angle = 0.0;
    OnModal<TFormInputXYAngle>([](TFormInputXYAngle& form) {
        EXPECT_EQ(form.LEditAngle->text(), QStringLiteral("0.00"));
        form.LEditAngle->setText(QStringLiteral("370")); // not left: OK folds it
        form.ButtonOk->click();
    });
    EXPECT_TRUE(InputXYAngle("物体の回転移動", "prompt", x, y, angle));
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, -2.0);
    EXPECT_EQ(angle, 10.0);

    OnModal<TFormInputXYAngle>([](TFormInputXYAngle& form) {
        form.LEditAngle->setText(QStringLiteral("90"));
        form.ButtonCancel->click();
    });
    EXPECT_FALSE(InputXYAngle("c", "p", x, y, angle));
    EXPECT_EQ(angle, 10.0);
}

TEST_F(InputDialogs, LookOfTheTwoDialogs) {
    TFormInputXYAngle angle;
    angle.setWindowTitle(QStringLiteral("物体の回転移動"));
    angle.LabelPrompt->setText(QStringLiteral("回転軸と回転角度[°](右回り＋←　→左回り－)を入力"));
    // The label takes the size of its new text before the controls are laid out, and events are
    // processed before the grab, so the positions checked below are those of the finished window.
    angle.LabelPrompt->adjustSize();
    angle.LayoutControls();
    angle.show();
    QApplication::processEvents();
    angle.grab().save(PicturePath("cadview_input_xyangle.png"));
    // Rows top to bottom, inside the form.
    EXPECT_LT(angle.LabelPrompt->y(), angle.LEditX->y());
    EXPECT_LT(angle.LEditX->y(), angle.LEditAngle->y());
    EXPECT_LT(angle.LEditAngle->y(), angle.ButtonOk->y());
    EXPECT_LE(angle.ButtonCancel->geometry().bottom(), angle.height());
    EXPECT_EQ(angle.LabelRotationAxis->x(), angle.LabelRotationAngle->x());

    TFormInputXYZ xyz;
    xyz.LabelPrompt->setText(QStringLiteral("移動量を入力 [m]"));
    xyz.LabelPrompt->adjustSize();
    xyz.show();
    QApplication::processEvents();
    xyz.grab().save(PicturePath("cadview_input_xyz.png"));
    EXPECT_LE(xyz.LEditZ->EditLabel()->geometry().right(), xyz.width());
}

} // namespace

}  // namespace cadview_ui_forminputdialogs_test_file
