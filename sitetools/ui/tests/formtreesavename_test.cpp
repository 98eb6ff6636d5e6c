/*
 * Checks that the dialog for a tree template's name stays open with a message until the name is
 * accepted, and that Cancel closes it as rejected.
 */
#include "sitetools/ui/formtreesavename.h"

#include "core/tests/recordingsink.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace sitetools_ui_formtreesavename_test_file {

namespace {

TEST(FormTreeSaveName, OkTakesANameAndRefusesAnEmptyOrDisallowedOne) {
    TRecordingSink messages;
    TFormTreeSaveName form(nullptr);
    EXPECT_EQ(form.Label1->text().toStdString(), "樹木テンプレート名を入力してください。");
    EXPECT_EQ(form.ButtonCancel->text().toStdString(), "キャンセル");
    form.show();
    // The edit is still empty, so this first press is refused and gives the first message.
    form.ButtonOkClick();
    EXPECT_TRUE(form.isVisible());
    // The caller's own rule, asked in addition to the check for an empty name.
    form.IsNameAllowed = [](const std::string& name) { return name != "bad"; };
    form.EditFileName->setText(QStringLiteral("bad"));
    form.ButtonOk->click();
    EXPECT_TRUE(form.isVisible());
    // One message for each refused press: the empty name, then "bad". Both leave the form visible.
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[1].text, "テンプレート名を入力してください。");
    EXPECT_EQ(messages.Shown()[1].type, Message::mtError);
    form.EditFileName->setText(QStringLiteral("Oak"));
    form.ButtonOk->click();
    EXPECT_FALSE(form.isVisible());
    // The result is set only by an accepted name, and Text still gives it after the form has
    // closed.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Text(), "Oak");
}

TEST(FormTreeSaveName, CancelClosesWithCancel) {
    TFormTreeSaveName form(nullptr);
    form.show();
    form.ButtonCancel->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

} // namespace

} // namespace sitetools_ui_formtreesavename_test_file
