// The control builders of the pixel-laid dialogs: the sizes they place, the
// fitted label that follows its translated text (a shorter one too), and how each kind of push
// button takes Enter.

#include "core/ui/dialogcontrols.h"
#include "localisation/tests/testfiles.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace core_ui_dialogcontrols_test_file {

namespace {

using namespace DialogControls;

TEST(DialogControls, PlaceEachControlAtItsDesignSizeOrItsNamedHeight) {
    QDialog form;
    struct TCase {
        QWidget* control;
        QRect place;
    };
    // Each row builds a control and pairs it with its expected place. Rows that name no height get
    // the usual one, 20 for labels and boxes, 22 for edits and 25 for buttons, while the low
    // variants pass theirs and get 21 or 19.
    const TCase cases[] = {
        {MakeLabel(&form, "Label", "caption", 4, 5, 60), {4, 5, 60, 20}},
        {MakeEdit(&form, "Edit", 4, 30, 80, 0), {4, 30, 80, 22}},
        {MakeEdit(&form, "LowEdit", 4, 60, 80, 0, kLowEditHeight), {4, 60, 80, 21}},
        {MakeButton(&form, "Button", "OK", 90, 5), {90, 5, 75, 25}},
        {MakeButton(&form, "TallButton", "OK", 90, 40, 80, 26), {90, 40, 80, 26}},
        {MakeCheckBox(&form, "Check", "check", 4, 90, 100), {4, 90, 100, 20}},
        {MakeCheckBox(&form, "LowCheck", "check", 4, 110, 100, kLowBoxHeight), {4, 110, 100, 19}},
        {MakeRadio(&form, "Radio", "radio", 4, 130, 100), {4, 130, 100, 20}},
        {MakeRadio(&form, "LowRadio", "radio", 4, 150, 100, kLowBoxHeight), {4, 150, 100, 19}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(c.control->geometry(), c.place);
        // Finding the control by name through the form shows that the builder set both the object
        // name and the parent, so the form owns the control.
        EXPECT_EQ(form.findChild<QWidget*>(c.control->objectName()), c.control);
    }
    QLineEdit* limited = MakeEdit(&form, "Limited", 0, 0, 40, 5);
    EXPECT_EQ(limited->maxLength(), 5);
    // A limit of 0 means no limit, not an edit that takes no text. It is compared with a plain
    // QLineEdit, so Qt's own default is not written down here.
    EXPECT_EQ(MakeEdit(&form, "Unlimited", 0, 0, 40, 0)->maxLength(), QLineEdit().maxLength());
}

TEST(DialogControls, AFittedLabelTakesTheSizeOfItsTextAndOfItsTranslation) {
    LocalisationTest::TScratchFolder dir;
    Translation::TTransString translation(dir.Path());
    // The folder has to exist before the file is written into it, and the file before Translate is
    // called below.
    std::filesystem::create_directories(dir.File("Lang"));
    LocalisationTest::WriteBytes(translation.GetFilePath(),
                                 "[TFitted]\nFitted=x\nPlaced=x\n");
    QDialog form;
    form.setObjectName("TFitted");
    // The object names given here are the keys of the section written above, which is how each
    // label gets its text.
    QLabel* fitted = MakeFittedLabel(&form, "Fitted", "a long designed caption", 12, 34);
    QLabel* placed = MakeLabel(&form, "Placed", "a long designed caption", 12, 60, 150);
    EXPECT_EQ(fitted->pos(), QPoint(12, 34));
    EXPECT_EQ(fitted->size(), fitted->sizeHint());
    // Kept before translating, because the label is resized in place and its first width is lost
    // then.
    const int designed = fitted->width();

    ASSERT_TRUE(Translation::Translate(translation, "TFitted", &form));
    EXPECT_EQ(fitted->text(), "x");
    EXPECT_EQ(fitted->pos(), QPoint(12, 34));
    EXPECT_EQ(fitted->size(), fitted->sizeHint());
    // The caption shrinks from 23 characters to one, so a label that could only grow would fail
    // here.
    EXPECT_LT(fitted->width(), designed);
    EXPECT_EQ(placed->text(), "x");
    // A label placed with a width takes the new text but keeps its 150 x 20 design size.
    EXPECT_EQ(placed->geometry(), QRect(12, 60, 150, 20));
}

TEST(DialogControls, EachKindOfPushButtonTakesEnterItsWay) {
    QDialog form;
    QPushButton* never = MakeButton(&form, "Never", "a", 0, 0);
    QPushButton* focused = MakeButton(&form, "Focused", "b", 0, 30, 75, 25, TEnter::Focused);
    QPushButton* byDefault = MakeButton(&form, "Default", "c", 0, 60, 75, 25, TEnter::Default);
    // Qt turns auto-default on for push buttons inside a dialog, so a button that must not take
    // Enter needs it switched off explicitly. This is what the builder does when no kind is given.
    EXPECT_FALSE(never->autoDefault());
    EXPECT_FALSE(never->isDefault());
    EXPECT_TRUE(focused->autoDefault());
    EXPECT_FALSE(focused->isDefault());
    // The default kind is also auto-default, so the two flags together tell the three kinds apart:
    // neither, auto-default only, or both.
    EXPECT_TRUE(byDefault->autoDefault());
    EXPECT_TRUE(byDefault->isDefault());
    // The same kinds for a dialog laid out by layouts.
    EXPECT_FALSE(MakeButton(&form, "LaidNever", "d")->autoDefault());
    EXPECT_TRUE(MakeButton(&form, "LaidFocused", "e", TEnter::Focused)->autoDefault());
    EXPECT_TRUE(MakeButton(&form, "LaidDefault", "f", TEnter::Default)->isDefault());
}

TEST(DialogControls, ABoundNumberEditTakesItsLeftColourOnceItsExitHasRun) {
    struct TCase {
        // How the edit is coloured after its exit: White whatever the text, Checked by the rule
        // applied to the text left in it.
        TLeftColour left;
        const char* typed;
        const char* leftText; // what exit leaves in the edit
        QColor colour;
    };
    // The rule bound below accepts texts of exactly one character. Under Checked, "20" that exit
    // turns into "5" therefore ends white, while "20" left alone or emptied ends yellow, since an
    // empty text has no character either. Under White both end white.
    const TCase cases[] = {
        {TLeftColour::White, "20", "20", Qt::white},
        {TLeftColour::White, "20", "", Qt::white},
        {TLeftColour::Checked, "20", "20", Qt::yellow},
        {TLeftColour::Checked, "20", "", Qt::yellow},
        {TLeftColour::Checked, "20", "5", Qt::white},
        {TLeftColour::Checked, "7", "7", Qt::white},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.left == TLeftColour::White ? "white" : "checked") + ", typed " +
                     c.typed + ", left " + c.leftText);
        QDialog form;
        QObject context;
        QLineEdit* edit = MakeEdit(&form, "Edit", 0, 0, 80, 0);
        const std::string leftText = c.leftText;
        BindNumberEdit(
            edit, &context, [](const std::string& text) { return text.size() == 1; },
            [edit, leftText] { SetText(edit, leftText); }, nullptr, c.left);
        edit->setText(QString::fromUtf8(c.typed));
        // While typing, the colour follows the rule for either kind: "20" is yellow and "7" is
        // white. Checking this first shows that a white found later over a refused text comes from
        // the exit.
        ASSERT_EQ(edit->palette().color(QPalette::Base),
                  QColor(std::string(c.typed).size() == 1 ? Qt::white : Qt::yellow));
        // The form is never shown, so no focus change can run the exit and it is called directly.
        // The handler rewrites the text, and the colour is checked against what it left.
        RunEditExit(edit);
        EXPECT_EQ(edit->text().toStdString(), leftText);
        EXPECT_EQ(edit->palette().color(QPalette::Base), c.colour);
    }
}

} // namespace

} // namespace core_ui_dialogcontrols_test_file
