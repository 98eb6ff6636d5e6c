/*
 * Checks the dialog that chooses how shade is judged: by centre or by area, with a curve of shares
 * and a density. The fixture fixes the locale and points the program folder at a place without
 * pictures, then puts both back. Each test builds the dialog on its own document, works the
 * controls by clicks and synthetic keys, and compares the document and the density variable after
 * OK or Cancel.
 */
#include "shading/ui/zuzihandanfrm.h"

#include "core/programstate.h"
#include "core/ui/stringgrid.h"
#include "document/kage.h"
#include "platform/locale.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace shading_ui_zuzihandanfrm_test_file {

namespace {

void GrabHandan(QWidget& w, const char* name) {
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        w.grab().save(QDir(folder).filePath(name));
    }
}

// sendEvent() delivers at once, so the effect can be checked on the next line. The text, not the
// key code, is what a line edit inserts.
void Key(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

class HandanForm : public ::testing::Test {
protected:
    // Locale and program folder are global to the process, so the old values are kept for
    // TearDown(), which runs even after a failed ASSERT.
    void SetUp() override {
        locale_ = Platform::ActiveLocale();
        folder_ = ProgramFolder();
        Platform::SetActiveLocale("JPN");
        SetProgramFolder(QDir::tempPath().toStdString() + "/vsm_no_images");
    }
    void TearDown() override {
        Platform::SetActiveLocale(locale_);
        SetProgramFolder(folder_);
    }
    std::string locale_;
    std::string folder_;
};

} // namespace

TEST_F(HandanForm, OpensAsAreaForCellModeAndStoresOnOk) {
    Tkage doc;
    // Mode 3 opens as the area choice, and OK stores it as 1, as checked at the end.
    doc.ShadeMode = 3;
    doc.ShadeCurveKind = 3;
    doc.ShadeCurve = ShadeCurves::Pattern(3);
    int density = 100;
    TZuzi_Zuzi_Handan_Frm form(nullptr, doc, &density);
    EXPECT_TRUE(form.RadioButton_Area->isChecked());
    EXPECT_EQ(form.ComboBox_Ptn->count(), 7);
    EXPECT_EQ(form.ComboBox_Ptn->itemText(0), QString::fromUtf8("比例"));
    EXPECT_EQ(form.ComboBox_Ptn->currentIndex(), 3);
    EXPECT_FALSE(form.StringGrid1->isEnabled());
    EXPECT_EQ(form.StringGrid1->RowCount(), 6);
    EXPECT_EQ(form.StringGrid1->Cells(0, 2), "1");
    EXPECT_EQ(form.StringGrid1->Cells(1, 2), "50");
    // Six rows of 25 pixels and 4 more make 154.
    EXPECT_EQ(form.StringGrid1->height(), 25 * 6 + 4);
    // Missing pictures leave their controls empty.
    EXPECT_TRUE(form.CenterPoint_Img->pixmap().isNull());
    EXPECT_TRUE(form.Area_Img->pixmap().isNull());
    form.show();
    GrabHandan(form, "zuzi_handan_frm_pattern3.png");

    // Density: 150 is yellow and falls back; PageUp at 98 gives 100.
    form.Edt_nodo->setText("150");
    EXPECT_EQ(form.Edt_nodo->palette().color(QPalette::Base), QColor(255, 255, 0));
    form.Edt_nodo->setText("98");
    Key(form.Edt_nodo, Qt::Key_PageUp);
    EXPECT_EQ(form.Edt_nodo->text(), "100");
    Key(form.Edt_nodo, Qt::Key_A, "a");
    EXPECT_EQ(form.Edt_nodo->text(), "100");

    form.ComboBox_Ptn->setCurrentIndex(6);
    // setCurrentIndex() from code does not emit activated(), which stands for a choice by the
    // user, so it is emitted by hand.
    emit form.ComboBox_Ptn->activated(6);
    EXPECT_TRUE(form.StringGrid1->isEnabled());
    EXPECT_TRUE(form.CheckBox_all->isEnabled());
    form.CheckBox_all->click();
    // The heading and the shares 0 to 100 make 102 rows, so share n sits in row n + 1 and share 20
    // in row 21.
    EXPECT_EQ(form.StringGrid1->RowCount(), 102);
    EXPECT_GT(form.StringGrid1->height(), 250);
    GrabHandan(form, "zuzi_handan_frm_user2_all.png");
    // A value typed into the share 20 row and OK pressed with the editor open.
    form.StringGrid1->setCurrentCell(21, 1);
    form.StringGrid1->editItem(form.StringGrid1->item(21, 1));
    auto* editor = form.StringGrid1->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    for (QChar ch : QStringLiteral("4x0")) {
        // Sent with key code 0 and text only; the letter x is refused, which leaves "40".
        Key(editor, 0, QString(ch));
    }
    EXPECT_EQ(editor->text(), "40");
    // The editor is still open here, so OK itself has to take over its text.
    form.OKBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(doc.ShadeMode, 1);
    EXPECT_EQ(doc.ShadeCurveKind, 6);
    TShadeCurve expected = ShadeCurves::SecondPreset();
    expected[20] = 40;
    EXPECT_EQ(doc.ShadeCurve, expected);
    // The edit reaches both the active curve and the second stored preset.
    EXPECT_EQ(doc.ShadeCurvePresets[1], expected);
    // The rejected 150 has left no trace; the last valid entry was 100.
    EXPECT_EQ(density, 100);
}

TEST_F(HandanForm, CancelStoresNothingAndAMissingDensityIsDisabled) {
    Tkage doc;
    // A null density pointer is allowed and disables the density group.
    TZuzi_Zuzi_Handan_Frm form(nullptr, doc, nullptr);
    EXPECT_FALSE(form.GroupBox_nodo->isEnabled());
    form.RadioButton_Center->click();
    EXPECT_FALSE(form.ComboBox_Ptn->isEnabled());
    EXPECT_FALSE(form.StringGrid1->isEnabled());
    form.show();
    GrabHandan(form, "zuzi_handan_frm_centre.png");
    form.CancelBtn->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // The click on the centre choice changed only the dialog; the document keeps its mode 1.
    EXPECT_EQ(doc.ShadeMode, 1);
}

TEST_F(HandanForm, OtherLocalesWiden) {
    // Set before the dialog is built, since its layout depends on the locale.
    Platform::SetActiveLocale("USA");
    Tkage doc;
    int density = 100;
    TZuzi_Zuzi_Handan_Frm form(nullptr, doc, &density);
    EXPECT_EQ(form.StringGrid1->columnWidth(0), 100);
    form.show();
    GrabHandan(form, "zuzi_handan_frm_usa.png");
}

TEST_F(HandanForm, ShowsTheProgramFoldersPictures) {
    // Overrides the empty folder from SetUp(); TearDown() still restores the folder from before
    // the test.
    SetProgramFolder(VSM_DATA_DIR);
    Tkage doc;
    int density = 100;
    TZuzi_Zuzi_Handan_Frm form(nullptr, doc, &density);
    for (QLabel* image : {form.CenterPoint_Img, form.CenterPoint_Img2, form.Area_Img}) {
        ASSERT_FALSE(image->pixmap().isNull()) << image->objectName().toStdString();
        EXPECT_EQ(image->pixmap().size(), QSize(60, 60));
    }
    // The two centre pictures differ: outside and inside the shadow.
    EXPECT_NE(form.CenterPoint_Img->pixmap().toImage(), form.CenterPoint_Img2->pixmap().toImage());
    form.show();
    GrabHandan(form, "zuzi_handan_frm_pictures.png");
}

}  // namespace shading_ui_zuzihandanfrm_test_file
