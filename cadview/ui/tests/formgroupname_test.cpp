/*
 * Drives the group name dialog over two existing groups, typing a name and clicking OK, and checks
 * that a refused name gives one message and leaves the dialog open while an accepted one closes
 * it. The cases sit in a table, and a recording sink collects the messages. A last dialog covers
 * the prompt and Cancel.
 */
#include "cadview/ui/formgroupname.h"
#include "core/tests/recordingsink.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cadview_ui_formgroupname_test_file {

namespace {

TGroup Named(const std::string& name) {
    TGroup g;
    g.Name = name;
    return g;
}

TEST(FormGroupName, ChecksTheNameAgainstTheOtherGroups) {
    const TGroups groups = {Named("Roofs"), Named("Trees")};
    const struct {
        const char* initial;
        const char* typed;
        const char* message; // nullptr: accepted
    } cases[] = {
        {"Roofs", "Roofs", nullptr}, // its own name
        {"", "trees", nullptr},      // case counts
        {"", "Fence", nullptr},
        {"Roofs", "", "グループ名を入力してください。"},
        {"Roofs", "Trees", "グループ名が重複しています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.initial) + " -> " + c.typed);
        // A new sink for each case, in place before OK is clicked, so messages from earlier cases
        // don't count.
        TRecordingSink sink;
        TFormGroupName form(nullptr, groups, c.initial);
        form.show();
        EXPECT_EQ(form.EditGroupName->text().toStdString(), c.initial);
        form.EditGroupName->setText(QString::fromUtf8(c.typed));
        form.ButtonOk->click();
        if (c.message) {
            EXPECT_TRUE(form.isVisible());
            // An assertion, not an expectation, because the next line indexes the list and must
            // not run on an empty one.
            ASSERT_EQ(sink.Shown().size(), 1u);
            EXPECT_EQ(sink.Shown()[0].text, c.message);
        } else {
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_TRUE(sink.Shown().empty());
        }
    }
    TFormGroupName form(nullptr, groups, "Roofs");
    EXPECT_EQ(form.LabelGroupName->text().toStdString(), "グループ名を入力してください。");
    form.show();
    form.ButtonCancel->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

} // namespace

}  // namespace cadview_ui_formgroupname_test_file
