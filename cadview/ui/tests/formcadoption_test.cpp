// The CAD options window over the main window's option record.

#include "cadview/ui/cadoptionaccess.h"
#include "core/ui/tests/uigrab.h"
#include "cadview/ui/formcadoption.h"
#include "core/inputcheck.h"
#include "core/ui/qtcanvas.h"
#include "core/unitconverter.h"
#include "localisation/ui/stdcontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <string>

namespace cadview_ui_formcadoption_test_file {

namespace {

// The unit converter is shared by the whole process. Each case starts in metric units and resets
// the converter afterwards, because one of them switches to feet.
class CadOptionForm : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }

    // Typing into a length edit, then leaving it.
    static void TypeAndLeave(TLabeledEdit* edit, const QString& text) {
        // Setting the text only starts an edit; the value is taken over when the edit loses the
        // focus.
        edit->setText(text);
        // The event is sent straight to the edit, so the outcome does not depend on the window
        // really being active or the edit having had the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    // The length edits show whether their text is acceptable through this background colour.
    static QColor Base(QWidget* w) { return w->palette().color(QPalette::Base); }
};

TEST_F(CadOptionForm, ControlsCarryTheirNamesAndBuiltInTexts) {
    // Built directly, without an option record behind it: names, texts and limits must be there
    // from construction.
    TFormCadOption form;
    EXPECT_EQ(form.objectName(), "FormCadOption");
    EXPECT_EQ(form.windowTitle(), "FormCadOption");
    EXPECT_TRUE(form.windowFlags() & Qt::Tool);
    const struct {
        const char* name;
        const char* text;
    } texts[] = {
        {"LabelSnapRange", "スナップ範囲 [px]"},
        {"CheckBoxSnap", "頂点スナップ"},
        {"CheckBoxIntervalSnap", "等間隔スナップ"},
        {"LabelInterval", "間隔"},
        {"LabelIntervalX", "X"},
        {"LabelIntervalY", "Y"},
        {"LabelBase", "基準"},
        {"LabelBaseX", "X"},
        {"LabelBaseY", "Y"},
        {"CheckBoxDrag", "物体ドラッグ"},
        {"CheckBoxHint", "ヒントの表示"},
    };
    for (const auto& t : texts) {
        QWidget* w = form.findChild<QWidget*>(t.name);
        // A label and a check box have no common text() in QWidget, so the kind is found by
        // casting. The table above may therefore hold only these two kinds.
        ASSERT_NE(w, nullptr) << t.name;
        const QString shown = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                       : qobject_cast<QCheckBox*>(w)->text();
        EXPECT_EQ(shown.toStdString(), t.text) << t.name;
    }
    ASSERT_NE(form.findChild<QSpinBox*>("JvSpinEditSnapRange"), nullptr);
    // Found by name and reached by member, it must be one and the same panel.
    EXPECT_EQ(form.findChild<TPanel*>("PanelIntervalSnap"), form.PanelIntervalSnap);
    for (const char* name :
         {"LabeledEditIntervalX", "LabeledEditIntervalY", "LabeledEditBaseX", "LabeledEditBaseY"}) {
        auto* edit = form.findChild<TLabeledEdit*>(name);
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_EQ(edit->EditLabel()->text(), "m") << name;
        // Twelve characters leave room for the longest base value used in these cases, -10000.000,
        // which takes ten.
        EXPECT_EQ(edit->maxLength(), 12) << name;
        EXPECT_TRUE(edit->alignment() & Qt::AlignRight) << name;
    }
    EXPECT_TRUE(form.JvSpinEditSnapRange->alignment() & Qt::AlignRight);
    // A QSpinBox starts out with the range 0 to 99, which would cut off negative and large values.
    // The range is widened so far that it does not limit the entry in practice.
    EXPECT_LT(form.JvSpinEditSnapRange->minimum(), -1000000);
    EXPECT_GT(form.JvSpinEditSnapRange->maximum(), 1000000);
}

TEST_F(CadOptionForm, FeetModeLeavesTheUnitLabelsEmpty) {
    // The units are switched before the form is built, since the labels are checked as
    // construction left them.
    GlobalUnitConverter().SetImperial();
    TFormCadOption form;
    EXPECT_TRUE(form.LabeledEditIntervalX->EditLabel()->text().isEmpty());
    EXPECT_TRUE(form.LabeledEditBaseY->EditLabel()->text().isEmpty());
}

TEST_F(CadOptionForm, ShowingTheWindowFillsItFromTheRecord) {
    Cad::TCadOptionAccess access;
    // Values set before the window exists, so the controls can only have them from the record. The
    // intervals are left at their default of 20.
    access.GetOption().SnapRange = 0;
    access.GetOption().ShowHint = false;
    access.GetOption().IntervalSnap.SetBase({-12.5, 3.0});
    int changes = 0;
    access.ShowForm();
    TFormCadOption* form = access.Form();
    ASSERT_NE(form, nullptr);
    // The form can be reached only after ShowForm has filled it once. The counter is attached now,
    // and hiding and showing the window makes it fill its controls again under observation.
    form->OnChangeOption = [&](Cad::TCadOption&) { ++changes; };
    form->hide();
    form->show(); // filling the controls writes nothing back
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->JvSpinEditSnapRange->value(), 0);
    EXPECT_TRUE(form->CheckBoxSnap->isChecked());
    EXPECT_TRUE(form->CheckBoxDrag->isChecked());
    EXPECT_FALSE(form->CheckBoxHint->isChecked());
    EXPECT_TRUE(form->CheckBoxIntervalSnap->isChecked());
    // Lengths are shown with three decimals: 20 becomes 20.000 and -12.5 becomes -12.500.
    EXPECT_EQ(form->LabeledEditIntervalX->text(), "20.000");
    EXPECT_EQ(form->LabeledEditIntervalY->text(), "20.000");
    EXPECT_EQ(form->LabeledEditBaseX->text(), "-12.500");
    EXPECT_EQ(form->LabeledEditBaseY->text(), "3.000");
    EXPECT_TRUE(form->LabeledEditBaseX->isEnabled());
    // The second call shows the same window.
    access.ShowForm();
    // The window is made once and then kept, so pointers to it stay good across further ShowForm
    // calls.
    EXPECT_EQ(access.Form(), form);
}

TEST_F(CadOptionForm, ChangesReachTheRecordAtOnce) {
    Cad::TCadOptionAccess access;
    access.ShowForm();
    TFormCadOption* form = access.Form();
    // A reference to the live record, so the checks below see a change without fetching the option
    // again.
    const Cad::TCadOption& option = access.GetOption();

    // Negative ranges reach the record as they are, without being raised to zero.
    form->JvSpinEditSnapRange->setValue(-4);
    EXPECT_EQ(option.SnapRange, -4);
    form->CheckBoxSnap->setChecked(false);
    EXPECT_FALSE(option.VertexSnap);
    form->CheckBoxDrag->setChecked(false);
    EXPECT_FALSE(option.ObjectDrag);
    form->CheckBoxHint->setChecked(false);
    EXPECT_FALSE(option.ShowHint);

    TypeAndLeave(form->LabeledEditIntervalX, "2.5");
    EXPECT_EQ(option.IntervalSnap.GetInterval().x, 2.5);
    TypeAndLeave(form->LabeledEditBaseY, "-7");
    EXPECT_EQ(option.IntervalSnap.GetBase().y, -7.0);
    // Leaving the edit also rewrites its text in the standard form, -7 as -7.000.
    EXPECT_EQ(form->LabeledEditBaseY->text(), "-7.000");
    // Taking over one edit must not disturb what the other controls wrote before.
    EXPECT_EQ(option.IntervalSnap.GetInterval().x, 2.5);
    EXPECT_EQ(option.SnapRange, -4);
}

TEST_F(CadOptionForm, LengthEditsColourWhileTypedAndRestoreWhenLeft) {
    Cad::TCadOptionAccess access;
    access.ShowForm();
    TFormCadOption* form = access.Form();
    const Cad::TCadOption& option = access.GetOption();
    // The rows run in order on one window, and later ones build on earlier ones: -10000 is
    // accepted as a base, so the refused -10001 falls back to -10000.000 and not to zero. An
    // interval of 0 and an empty text are not coloured while typed, yet they are not taken over
    // either, and 20.000 returns.
    const struct {
        TLabeledEdit* edit;
        const char* typed;
        bool yellow;
        const char* left; // the text after leaving
    } cases[] = {
        {form->LabeledEditIntervalX, "20000", true, "20.000"},
        {form->LabeledEditIntervalX, "0", false, "20.000"},
        {form->LabeledEditIntervalY, "-1", true, "20.000"},
        {form->LabeledEditIntervalY, "", false, "20.000"},
        {form->LabeledEditBaseX, "-10000", false, "-10000.000"},
        {form->LabeledEditBaseX, "-10001", true, "-10000.000"},
        {form->LabeledEditBaseY, "x1", true, "0.000"},
    };
    for (const auto& c : cases) {
        c.edit->setText(c.typed);
        // Checked before the edit is left, because leaving it replaces the text and with it the
        // colour.
        EXPECT_EQ(Base(c.edit), ToQColor(c.yellow ? InputErrorColor : InputValidColor)) << c.typed;
        TypeAndLeave(c.edit, c.typed);
        EXPECT_EQ(c.edit->text().toStdString(), c.left) << c.typed;
        // Whatever was typed, the edit ends with an acceptable text and the normal colour.
        EXPECT_EQ(Base(c.edit), ToQColor(InputValidColor)) << c.typed;
    }
    EXPECT_EQ(option.IntervalSnap.GetInterval().x, 20.0);
    EXPECT_EQ(option.IntervalSnap.GetInterval().y, 20.0);
    EXPECT_EQ(option.IntervalSnap.GetBase().x, -10000.0);
    EXPECT_EQ(option.IntervalSnap.GetBase().y, 0.0);
}

TEST_F(CadOptionForm, LosingActivationCommitsTheEdits) {
    Cad::TCadOptionAccess access;
    access.ShowForm();
    TFormCadOption* form = access.Form();
    // Two edits are pending at once, one acceptable and one beyond the limit. The refused base
    // must not keep the new interval from being taken over.
    form->LabeledEditIntervalY->setText("4.25");
    form->LabeledEditBaseX->setText("20000");
    // Called directly, so the case does not depend on how the platform activates windows; no focus
    // event is sent to either edit.
    form->FormDeactivate();
    EXPECT_EQ(access.GetOption().IntervalSnap.GetInterval().y, 4.25);
    EXPECT_EQ(access.GetOption().IntervalSnap.GetBase().x, 0.0);
    EXPECT_EQ(form->LabeledEditBaseX->text(), "0.000");
}

TEST_F(CadOptionForm, IntervalEditsFollowTheirCheckBox) {
    Cad::TCadOptionAccess access;
    access.ShowForm();
    TFormCadOption* form = access.Form();
    TLabeledEdit* edits[] = {form->LabeledEditIntervalX, form->LabeledEditIntervalY,
                             form->LabeledEditBaseX, form->LabeledEditBaseY};
    // The four edits are switched together, so they are always checked as a group.
    auto editsEnabled = [&](bool expected) {
        for (TLabeledEdit* e : edits) {
            EXPECT_EQ(e->isEnabled(), expected) << e->objectName().toStdString();
        }
    };
    form->CheckBoxIntervalSnap->setChecked(false);
    EXPECT_FALSE(access.GetOption().IntervalSnap.IsEnabled());
    editsEnabled(false);
    form->CheckBoxIntervalSnap->setChecked(true);
    EXPECT_TRUE(access.GetOption().IntervalSnap.IsEnabled());
    editsEnabled(true);

    // A closed project disables every control; opening one brings back the rule.
    access.SetControlsEnabled(false);
    EXPECT_FALSE(form->CheckBoxIntervalSnap->isEnabled());
    EXPECT_FALSE(form->JvSpinEditSnapRange->isEnabled());
    EXPECT_FALSE(form->LabelBaseY->isEnabled());
    editsEnabled(false);
    // Code can still change a disabled check box. The edits must follow its state at the time the
    // controls are enabled again, not the state from before they were disabled.
    form->CheckBoxIntervalSnap->setChecked(false);
    access.SetControlsEnabled(true);
    EXPECT_TRUE(form->CheckBoxHint->isEnabled());
    // Enabling the controls does not simply turn everything on: the hint box is enabled, while the
    // edits stay off because their box is unchecked.
    editsEnabled(false);
    form->CheckBoxIntervalSnap->setChecked(true);
    editsEnabled(true);

    // A disabled window does not turn the edits off by itself.
    access.SetFormEnabled(false);
    EXPECT_FALSE(form->isEnabled());
    // In Qt a child of a disabled window reports isEnabled() as false, though its own setting is
    // kept. If the rule took that for the state of the check box, it would switch the edits off
    // themselves, and they would stay off once the window is enabled again.
    form->ApplyIntervalEditRule();
    access.SetFormEnabled(true);
    editsEnabled(true);
}

TEST_F(CadOptionForm, ControlsStayAsTheyAreWhileTheWindowIsHidden) {
    Cad::TCadOptionAccess access;
    access.SetControlsEnabled(false); // no window yet: nothing happens
    access.SetFormEnabled(false);
    // Neither call above may create the window; that is left to ShowForm.
    EXPECT_EQ(access.Form(), nullptr);
    access.ShowForm();
    access.Form()->hide();
    access.SetControlsEnabled(false);
    // isEnabled() does not depend on the window being visible, so this really shows that the call
    // on a hidden window was passed over.
    EXPECT_TRUE(access.Form()->CheckBoxSnap->isEnabled());
}

TEST_F(CadOptionForm, WindowPicture) {
    Cad::TCadOptionAccess access;
    access.ShowForm();
    TFormCadOption* form = access.Form();
    // Lets the layout settle first, since both the picture and the positions below depend on it.
    QApplication::processEvents();
    const QImage picture = form->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    UiGrab::Save(picture, QStringLiteral("formcadoption.png"));
    // Every control inside the window, the unit labels right of their edits.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Names starting with qt_ belong to the inner parts of Qt's own widgets, such as the line
        // edit within a spin box, and are not controls of this window.
        if (!w->isVisible() || w->objectName().startsWith("qt_")) {
            continue;
        }
        // A widget's position is relative to its parent, so the corner is converted to window
        // coordinates before the comparison; controls inside a panel would otherwise be measured
        // from the panel.
        const QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
        EXPECT_TRUE(form->rect().contains(r)) << w->objectName().toStdString();
    }
    for (TLabeledEdit* e : {form->LabeledEditIntervalX, form->LabeledEditBaseY}) {
        const QLabel* unit = e->EditLabel();
        EXPECT_GE(unit->x(), e->x() + e->width()) << e->objectName().toStdString();
        // The centres may differ by up to 2 pixels, as label and edit need not have the same
        // height.
        EXPECT_LT(std::abs(unit->geometry().center().y() - e->geometry().center().y()), 3);
    }
}

} // namespace

}  // namespace cadview_ui_formcadoption_test_file
