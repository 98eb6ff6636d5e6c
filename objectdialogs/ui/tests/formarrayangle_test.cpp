/*
 * Drives the array angle dialog on a panel with known angles and checks what it shows, refuses and
 * returns. Each test takes its panel from MakeArray, builds the form over it, shows it and calls
 * Settle before reading any widget. The edits hold the absolute azimuth and tilt of the surface,
 * the labels the base plane and the relative angles worked out from both. After OK,
 * GetRelativeAngles hands out the relative pair.
 */
#include "objectdialogs/ui/formarrayangle.h"

#include "core/color.h"
#include "core/inputcheck.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/tests/uigrab.h"
#include "model/panel.h"
#include "objectdialogs/ui/tests/dialogscript.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace objectdialogs_ui_formarrayangle_test_file {

namespace {

using namespace ObjectDialogTest;

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}
std::string Text(const QLabel* label) {
    return label->text().toStdString();
}
// The edits report a refused text only through their background, so the tests read the palette to
// learn whether a text counts as valid.
TColor Base(const QLineEdit* edit) {
    return FromQColor(edit->palette().color(QPalette::Base));
}

// The offset of 10 and the direction of 20 add up to the surface azimuth of 30 shown in the edit.
// The tilt is 30 for the base plane and for the surface, so the relative tilt starts at zero.
Tpanel MakeArray() {
    Tpanel p;
    p.AzimuthOffsetCallback = [] { return 10.0; };
    p.SetDirection(20.0);
    p.SetTilt(30.0);
    return p;
}

TEST(ArrayAngleDialog, ShowsTheBasePlaneAndTheCurrentSurface) {
    const Tpanel p = MakeArray();
    TFormArrayAngle form(nullptr, p);
    form.show();
    Settle();
    EXPECT_EQ(Text(form.LabelDirectionValue), "10.00");
    EXPECT_EQ(Text(form.LabelBasisDirectionValue), "20.00");
    EXPECT_EQ(Text(form.LabelBasisTiltValue), "30.00");
    EXPECT_EQ(Text(form.LabeledEditArrayAzimuth), "30.00");
    EXPECT_EQ(Text(form.LabeledEditArrayTilt), "30.00");
    // The surface of the base plane is no extension.
    EXPECT_EQ(Text(form.LabelRelativeTiltValue), "0.00");
    EXPECT_EQ(form.LabelBasisDirectionValue->alignment() & Qt::AlignRight, Qt::AlignRight);
    // Five degree labels beside the value labels.
    auto* unit = form.findChild<QLabel*>(QStringLiteral("LabelRelativeTiltValueUnit"));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->text(), QString::fromUtf8("°"));
    EXPECT_EQ(unit->x(),
              form.LabelRelativeTiltValue->x() + form.LabelRelativeTiltValue->width() + 2);
    UiGrab::Save(form.grab(), QStringLiteral("formarrayangle.png"));
    form.ButtonOkClick();
    // At zero relative tilt any direction describes the same surface, so only the tilt is checked.
    const auto [direction, tilt] = form.GetRelativeAngles();
    EXPECT_NEAR(tilt, 0.0, 1e-6);
    (void)direction;
}

TEST(ArrayAngleDialog, InvalidTextsShowDashesAndRevertOnLeaving) {
    const Tpanel p = MakeArray();
    TFormArrayAngle form(nullptr, p);
    form.show();
    Settle();
    // To two decimals this is -180.00 and it is refused, while 180.004 below becomes 180.00 and is
    // accepted. The limit at 180 belongs to the range, the one at -180 does not.
    form.LabeledEditArrayAzimuth->setText(QStringLiteral("-179.996"));
    EXPECT_EQ(Base(form.LabeledEditArrayAzimuth), InputErrorColor);
    EXPECT_EQ(Text(form.LabelRelativeDirectionValue), "---");
    EXPECT_EQ(Text(form.LabelRelativeTiltValue), "---");
    form.LabeledEditArrayAzimuth->setText(QStringLiteral("180.004"));
    EXPECT_EQ(Base(form.LabeledEditArrayAzimuth), InputValidColor);
    EXPECT_NE(Text(form.LabelRelativeTiltValue), "---");
    // An empty text gives no angle to calculate with, so the relative labels fall back to dashes
    // as they do for a value out of range.
    form.LabeledEditArrayTilt->setText(QString());
    EXPECT_EQ(Text(form.LabelRelativeTiltValue), "---");
    form.LabeledEditArrayTilt->setText(QStringLiteral("-5"));
    EXPECT_EQ(Base(form.LabeledEditArrayTilt), InputErrorColor);
    // A bad entry does not hold the dialog open: OK restores the tilt, clears its error colour and
    // still ends with Accepted.
    form.ButtonOkClick();
    // The bad tilt was put back, the azimuth kept and shown with two decimals.
    EXPECT_EQ(Text(form.LabeledEditArrayTilt), "30.00");
    EXPECT_EQ(Base(form.LabeledEditArrayTilt), InputValidColor);
    EXPECT_EQ(Text(form.LabeledEditArrayAzimuth), "180.00");
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(ArrayAngleDialog, TheResultComesFromTheShownTexts) {
    const Tpanel p = MakeArray();
    TFormArrayAngle form(nullptr, p);
    form.show();
    Settle();
    // The third decimal is there to tell two results apart: OK rounds the text to 12.35, and the
    // pair must be the one for 12.35, not for 12.346.
    form.LabeledEditArrayAzimuth->setText(QStringLiteral("12.346"));
    form.LabeledEditArrayTilt->setText(QStringLiteral("40"));
    form.ButtonOkClick();
    EXPECT_EQ(Text(form.LabeledEditArrayAzimuth), "12.35");
    const auto got = form.GetRelativeAngles();
    const auto expected = p.GetRelativeAnglesFor(12.35, 40.0);
    // Compared as equal doubles because both sides come from the same calculation with the same
    // rounded input.
    EXPECT_DOUBLE_EQ(got.first, expected.first);
    EXPECT_DOUBLE_EQ(got.second, expected.second);
    EXPECT_EQ(Text(form.LabelRelativeTiltValue),
              QString::number(expected.second, 'f', 2).toStdString());
    // Taken as the extension, the pair gives the surface that was asked for.
    Tpanel extended = p;
    extended.TiltExtension = true;
    extended.SetRelativeDirection(got.first);
    extended.SetRelativeTilt(got.second);
    // The way there and back through the relative angles is floating point work, so this
    // comparison needs a tolerance.
    EXPECT_NEAR(extended.GetAzimuth(), 12.35, 1e-6);
    EXPECT_NEAR(extended.GetSurfaceTilt(), 40.0, 1e-6);
}

TEST(ArrayAngleDialog, CancelTakesNothing) {
    const Tpanel p = MakeArray();
    TFormArrayAngle form(nullptr, p);
    form.show();
    Settle();
    form.ButtonCancel->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

} // namespace

} // namespace objectdialogs_ui_formarrayangle_test_file
