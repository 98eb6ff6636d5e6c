// The inverter settings dialog as the user meets it.
#include "electrical/ui/invform.h"

#include "core/ui/tests/widgetdriver.h"
#include "localisation/ui/stdcontrols.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace electrical_ui_invform_test_file {

namespace {

void Grab(QWidget& w, const char* name) {
    // The widget is rendered in each run, even when no folder is set, so painting is exercised
    // too. The name passed in already carries its extension.
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        image.save(QDir(folder).filePath(name));
    }
}

// A user table of two inverters in a folder of its own.
struct TTableFolder {
    // Removes the folder when it is destroyed, so the TTableFolder is declared before the form in
    // each test and outlives it.
    QTemporaryDir dir;
    TEquipmentFolders folders;
    TTableFolder() {
        folders.User = dir.path().toStdString();
        // Both folders are the same temporary one, so inverter tables installed on the machine
        // cannot change the results.
        folders.Program = folders.User;
        Tinv_DataBase table;
        for (int i = 0; i < 2; ++i) {
            Tinv r;
            r.Maker = "Acme";
            r.Model = i == 0 ? "A-40" : "A-55";
            r.NominalAcPower = i == 0 ? 4.0 : 5.5;
            r.NominalAcVoltage = 202.0;
            r.Efficiency = 0.95;
            // Negative entries stand for unused stages. Only the first efficiency is given, so
            // these records have one efficiency and no bounds.
            r.StagePower.fill(-1.0);
            r.StageEfficiency.fill(-1.0);
            r.StageEfficiency[0] = 0.95;
            r.Validate();
            table.Inverters.push_back(r);
        }
        // EXPECT is used because the ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(table.SaveFile(folders.User + "/" + Tinv_DataBase::kFileName));
    }
};

QLineEdit* Edit(QWidget& form, const char* name) {
    auto* e = form.findChild<QLineEdit*>(name);
    // Reports the missing name. The check cannot be an ASSERT, since the function returns a value.
    EXPECT_NE(e, nullptr) << name;
    return e;
}

// Types a text into the edit and leaves it.
void Enter(QLineEdit* edit, const QString& text) {
    // Taking and giving up the focus is what makes the form accept, correct or refuse the text.
    // The focus events only arrive in an active window, so tests that use this call
    // TestDriver::Activate first.
    edit->setFocus();
    edit->setText(text);
    edit->clearFocus();
}

// The next widget Tab moves to.
QWidget* NextTabStop(QWidget* w) {
    QWidget* next = w->nextInFocusChain();
    // The focus chain also holds widgets that Tab skips, such as labels. It is circular, so coming
    // back to the start ends the search when there is no other stop.
    while (next != w && !(next->focusPolicy() & Qt::TabFocus)) {
        next = next->nextInFocusChain();
    }
    return next;
}

Tinv HandRecord() {
    Tinv t;
    t.Maker = "Old";
    t.Model = "Typed";
    t.FromDatabase = false;
    t.StartVoltage = 150.0;
    t.StopVoltage = 120.0;
    t.StartCurrent = 0.5;
    t.StopCurrent = 0.2;
    t.NominalAcPower = 5.5;
    t.MaxAcPower = 6.0;
    t.StagePower.fill(-1.0);
    t.StageEfficiency.fill(-1.0);
    t.StagePower[0] = 2.0;
    t.StageEfficiency[0] = 0.90;
    t.StageEfficiency[1] = 0.95;
    return t;
}

} // namespace

TEST(TINVForm, StageControlsAndTabOrder) {
    TTableFolder table;
    Tinv target = HandRecord();
    TINVForm form(nullptr, false, &target, table.folders);
    for (int i = 0; i < TINVForm::kBoundEdits; ++i) {
        // Each text sits one row below the edit of the same index: for i = 0 it is at y 60, level
        // with BoundEdit(1), because the upper bound of one stage is the lower bound of the next.
        EXPECT_EQ(form.BoundText(i)->geometry(), QRect(51, 60 + 24 * i, 65, 20));
        EXPECT_EQ(form.BoundEdit(i)->geometry(), QRect(269, 36 + 24 * i, 65, 20));
        // Tab runs along the rows: bound, its efficiency, then the next bound.
        EXPECT_EQ(NextTabStop(form.BoundEdit(i)), form.EfficiencyEdit(i)) << i;
        EXPECT_EQ(form.BoundEdit(i)->property("tag").toInt(), i);
    }
    for (int j = 0; j < TINVForm::kEfficiencyEdits; ++j) {
        EXPECT_EQ(form.EfficiencyEdit(j)->geometry(), QRect(399, 36 + 24 * j, 65, 20));
    }
    EXPECT_EQ(NextTabStop(form.EfficiencyEdit(0)), form.BoundEdit(1));
    // The form is never shown in this test, so isVisible() would be false for each child;
    // isVisibleTo tells whether the edit would appear with the form.
    EXPECT_FALSE(form.findChild<QLineEdit*>("Edit_Inv_CE")->isVisibleTo(&form));
    EXPECT_EQ(form.Table().Inverters.size(), 2u);
}

TEST(TINVForm, HandEntryEditsAndOk) {
    TTableFolder table;
    Tinv target = HandRecord();
    TINVForm form(nullptr, false, &target, table.folders);
    TestDriver::Activate(&form);
    // Item 1 is hand entry, chosen because FromDatabase is false, and it locks the maker and type
    // lists. Item 0 is the table.
    EXPECT_EQ(form.findChild<TRadioGroup*>("RadioGroup")->ItemIndex(), 1);
    EXPECT_FALSE(form.findChild<QComboBox*>("CB_Manufacturer")->isEnabled());
    EXPECT_EQ(Edit(form, "INV_Kido_V_edt")->text(), "150.00");
    EXPECT_EQ(form.BoundText(0)->text(), "2.00");
    // One bound is set, so the row after it is open for a new one and the rows beyond stay closed.
    EXPECT_TRUE(form.BoundEdit(1)->isEnabled());
    EXPECT_FALSE(form.BoundEdit(2)->isEnabled());
    EXPECT_FALSE(form.EfficiencyEdit(2)->isEnabled());

    // A stop voltage above the start voltage shows the start voltage at once.
    Enter(Edit(form, "INV_Tesi_V_edt"), "180");
    // 180 is limited to the start voltage of 150 and not refused, so OK later stores 150 instead
    // of the earlier 120.
    EXPECT_EQ(Edit(form, "INV_Tesi_V_edt")->text(), "150.00");
    // A refused text brings the previous value back.
    Enter(Edit(form, "Edit_Inv_KW"), "2000000");
    EXPECT_EQ(Edit(form, "Edit_Inv_KW")->text(), "5.50");
    // An efficiency above 1 is yellow while typed and restored on leaving.
    QLineEdit* eff = form.EfficiencyEdit(1);
    // Enter cannot be used here: the yellow has to be seen while the edit still holds the focus
    // and the refused text.
    eff->setFocus();
    eff->setText("1.2");
    EXPECT_EQ(eff->palette().color(QPalette::Base), QColor(Qt::yellow));
    eff->clearFocus();
    EXPECT_EQ(eff->text(), "0.950");
    // A new bound opens the next row, its efficiency taken from the row above.
    Enter(form.BoundEdit(1), "4");
    EXPECT_TRUE(form.BoundEdit(2)->isEnabled());
    // Row 2 had no efficiency of its own; the 0.950 is the value of row 1.
    EXPECT_EQ(form.EfficiencyEdit(2)->text(), "0.950");
    Grab(form, "invform.png");
    EXPECT_EQ(target.StopVoltage, 120.0); // nothing reaches the target before OK

    form.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Confirming a hand entry clears the maker and model, so a record that came in as Old / Typed
    // leaves without a name.
    EXPECT_EQ(target.Maker, "");
    EXPECT_EQ(target.Model, "");
    EXPECT_FALSE(target.FromDatabase);
    EXPECT_EQ(target.StopVoltage, 150.0);
    // The record never set an output limit; the 6.0 equals its MaxAcPower.
    EXPECT_EQ(target.OutputLimit, 6.0);
    EXPECT_EQ(target.StagePower[1], 4.0);
}

// The colour follows the text the edit is left with: a stored value above the
// typing range, which a refused text brings back, stays yellow.
TEST(TINVForm, AnEditLeftWithAValueAboveItsRangeStaysYellow) {
    TTableFolder table;
    Tinv target = HandRecord();
    // Above what may be typed, yet the form must show a stored value as it is.
    target.MaxDcCurrent = 2000000.0;
    TINVForm form(nullptr, false, &target, table.folders);
    TestDriver::Activate(&form);
    QLineEdit* current = Edit(form, "EditMaxDcCurrent");
    EXPECT_EQ(current->text(), "2000000.00");
    EXPECT_EQ(current->palette().color(QPalette::Base), QColor(Qt::yellow));
    // Refused as well, which brings back 2000000.00. The colour must be worked out again from that
    // restored text and not simply reset to white.
    Enter(current, "3000000");
    EXPECT_EQ(current->text(), "2000000.00");
    EXPECT_EQ(current->palette().color(QPalette::Base), QColor(Qt::yellow));
    // A value within the range is accepted and is what finally clears the yellow.
    Enter(current, "12");
    EXPECT_EQ(current->text(), "12.00");
    EXPECT_EQ(current->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST(TINVForm, CancelLeavesTarget) {
    TTableFolder table;
    Tinv target = HandRecord();
    TINVForm form(nullptr, false, &target, table.folders);
    TestDriver::Activate(&form);
    // The edit is left properly, so 3 has reached the form's working record by the time Cancel
    // drops it.
    Enter(Edit(form, "Edit_Inv_KW"), "3");
    form.findChild<QPushButton*>("CancelBtn")->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(target.NominalAcPower, 5.5);
    EXPECT_EQ(target.Maker, "Old");
}

TEST(TINVForm, ChoiceFromTheTable) {
    TTableFolder table;
    Tinv target = HandRecord();
    TINVForm form(nullptr, false, &target, table.folders);
    TestDriver::Activate(&form);
    auto* group = form.findChild<TRadioGroup*>("RadioGroup");
    // Switching from hand entry to the table is what unlocks the two lists.
    group->Button(0)->click();
    auto* makers = form.findChild<QComboBox*>("CB_Manufacturer");
    auto* models = form.findChild<QComboBox*>("CB_Type");
    EXPECT_TRUE(makers->isEnabled());
    // Entries are found by text, so the test does not depend on the order of the list. Choosing
    // the maker fills the type list with its two models.
    makers->setCurrentIndex(makers->findText("Acme"));
    ASSERT_EQ(models->count(), 2);
    models->setCurrentIndex(models->findText("A-55"));
    EXPECT_EQ(Edit(form, "Edit_Inv_KW")->text(), "5.50");
    EXPECT_TRUE(form.Work().FromDatabase);
    Grab(form, "invform_table.png");
    form.findChild<QPushButton*>("OKBtn")->click();
    // Unlike a hand entry, a table choice keeps its maker and model on OK.
    EXPECT_EQ(target.Maker, "Acme");
    EXPECT_EQ(target.Model, "A-55");
    EXPECT_TRUE(target.FromDatabase);
    EXPECT_EQ(target.NominalAcPower, 5.5);
}

}  // namespace electrical_ui_invform_test_file
