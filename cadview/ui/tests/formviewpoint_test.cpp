// The viewpoint dialog over a document.

#include "cadview/ui/formviewpoint.h"
#include "core/inputcheck.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/ui/stdcontrols.h"
#include "model/tree.h"
#include "platform/locale.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPalette>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace cadview_ui_formviewpoint_test_file {

namespace {

class ViewpointForm : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Platform::ActiveLocale();
        GlobalUnitConverter().SetMetric();
        // A fresh TViewInfo has NaN for the azimuth, which the first test relies on. The bounds
        // put the centre at x = (-20 + 40) / 2 = 10 and make the view 40 - (-20) = 60 wide, the 10
        // and 60.00 that the dialog shows.
        doc.GetCadManager().GetView() = TViewInfo(); // no stored angles
        doc.GetCadManager().GetView().SetBounds(-20, -10, 40, 30);
    }
    void TearDown() override {
        // Both the converter and the locale are shared by the whole process, so they are put back
        // for the tests that follow.
        ResetGlobalUnitConverter();
        Platform::SetActiveLocale(saved_);
    }
    static void TypeAndLeave(QLineEdit* edit, const QString& text) {
        edit->setText(text);
        // Sending the event straight to the edit runs its focus-out handling without the window
        // having to hold the real focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    static QColor Base(QWidget* w) { return w->palette().color(QPalette::Base); }

    std::string saved_;
    Tkage doc;
};

TEST_F(ViewpointForm, OpensWithCorrectedAnglesAndDisabledListsWithoutObjects) {
    ASSERT_TRUE(std::isnan(doc.GetViewAzimuth()));
    TZuzi_Siten_frm form(nullptr, doc);
    form.show();
    EXPECT_EQ(form.windowTitle(), "画面表示");
    EXPECT_EQ(form.Siten_x_edt->text(), "0");
    EXPECT_EQ(form.Siten_z_edt->text(), "0");
    EXPECT_EQ(form.LEdt_X->text().toStdString(), GlobalUnitConverter().LengthToString(10));
    EXPECT_EQ(form.Edt_Scale->text(), "60.00");
    EXPECT_FALSE(form.Obj_type_CB->isEnabled());
    EXPECT_FALSE(form.Obj_name_CB->isEnabled());
    EXPECT_FALSE(form.Button1->isEnabled());
    EXPECT_TRUE(form.Siten_x_edt->alignment() & Qt::AlignRight);
    form.CancelBtn->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // The document had no angles before, and after Cancel it holds 0 for both, so the correction
    // made for the dialog is not undone by Cancel.
    EXPECT_EQ(doc.GetViewAzimuth(), 0.0);
    EXPECT_EQ(doc.GetViewElevation(), 0.0);
}

TEST_F(ViewpointForm, LeavingFieldsAndTypingColoursAndOk) {
    doc.SetViewAzimuth(10);
    doc.SetViewElevation(30);
    TZuzi_Siten_frm form(nullptr, doc);
    form.show();
    // 200 is not accepted as an azimuth, so the field returns to the 10 it opened with. An
    // accepted angle is rounded to two decimals, 12.3456 to 12.35, and OK stores the rounded
    // value.
    TypeAndLeave(form.Siten_x_edt, "200");
    EXPECT_EQ(form.Siten_x_edt->text(), "10");
    TypeAndLeave(form.Siten_z_edt, "12.3456");
    EXPECT_EQ(form.Siten_z_edt->text(), "12.35");
    // Setting the text changes the colour at once; going back to 60.00 and white waits until the
    // field is left.
    form.Edt_Scale->setText("0.001");
    EXPECT_EQ(Base(form.Edt_Scale), QColor(255, 255, 0));
    TypeAndLeave(form.Edt_Scale, "0.001");
    EXPECT_EQ(form.Edt_Scale->text(), "60.00");
    EXPECT_EQ(Base(form.Edt_Scale), QColor(255, 255, 255));
    form.LEdt_X->setText("20000");
    EXPECT_EQ(Base(form.LEdt_X), QColor(255, 255, 0));
    TypeAndLeave(form.LEdt_X, "15");
    form.OKBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(doc.GetViewElevation(), 12.35);
    // Typing 15 moves the centre from 10 to 15, while the width stays 60 because the scale typed
    // above was refused.
    EXPECT_DOUBLE_EQ((doc.GetViewXMin() + doc.GetViewXMax()) / 2, 15.0);
    EXPECT_DOUBLE_EQ(doc.GetViewWidth(), 60.0);
}

TEST_F(ViewpointForm, ChoosingAnObjectCentresOnIt) {
    doc.SetViewAzimuth(0);
    doc.SetViewElevation(90);
    TTree tree;
    tree.SetDefaultShape();
    tree.Name = "Oak";
    tree.SetPosition(TPoint3(7, -3, 0));
    doc.AddObject(&tree);
    TZuzi_Siten_frm form(nullptr, doc);
    form.show();
    ASSERT_TRUE(form.Obj_type_CB->isEnabled());
    ASSERT_EQ(form.Obj_type_CB->count(), 1);
    EXPECT_EQ(form.Obj_type_CB->currentIndex(), -1);
    form.Obj_type_CB->setCurrentIndex(0);
    // A programmatic index change does not emit QComboBox's activated signal, so the handler is
    // called by hand to fill the name list.
    form.Obj_type_CBChange();
    EXPECT_EQ(form.Obj_name_CB->currentText(), "Oak");
    EXPECT_TRUE(form.Button1->isEnabled());
    form.Button1->click();
    // The tree stands at (7, -3), and the button puts these coordinates in the centre fields.
    EXPECT_EQ(form.LEdt_X->text().toStdString(), GlobalUnitConverter().LengthToString(7));
    EXPECT_EQ(form.LEdt_Y->text().toStdString(), GlobalUnitConverter().LengthToString(-3));
    // The picture is saved only when the environment variable names a folder; nothing in the test
    // depends on it.
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        form.grab().save(QDir(folder).filePath("formviewpoint_jpn.png"));
    }
}

TEST_F(ViewpointForm, FeetAndInchesInAnotherLocale) {
    Platform::SetActiveLocale("USA");
    GlobalUnitConverter().SetImperial();
    doc.SetViewAzimuth(0);
    doc.SetViewElevation(45);
    TZuzi_Siten_frm form(nullptr, doc);
    form.show();
    EXPECT_EQ(form.LEdt_X->text().toStdString(), GlobalUnitConverter().LengthToString(10));
    // The scale is not converted: it reads 60.00 in feet and inches as it does in metric, while
    // the centre fields change their format.
    EXPECT_EQ(form.Edt_Scale->text(), "60.00");
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        form.grab().save(QDir(folder).filePath("formviewpoint_usa.png"));
    }
}

} // namespace

}  // namespace cadview_ui_formviewpoint_test_file
