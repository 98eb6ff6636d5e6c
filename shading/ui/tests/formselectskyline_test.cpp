/*
 * Checks the choice of a skyline by name, on the form alone and through SelectSkyline, which runs
 * the form as a modal dialog. For the modal runs Choose sets up a driver that picks a line and
 * clicks a button, then returns the skyline that came out.
 */
#include "shading/ui/formselectskyline.h"

#include "core/ui/tests/widgetdriver.h"
#include "model/skyline.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace shading_ui_formselectskyline_test_file {

namespace {

// owned keeps the skylines alive and list gives their addresses in the same order. Growth of owned
// moves the unique_ptrs but not the objects, so the addresses stay valid.
struct TSkylines {
    explicit TSkylines(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            owned.push_back(std::make_unique<TSkyline>());
            owned.back()->Name = name;
            list.push_back(owned.back().get());
        }
    }
    std::vector<std::unique_ptr<TSkyline>> owned;
    std::vector<TSkyline*> list;
};

// Picks a line (or none) and presses a button of the running dialog.
TSkyline* Choose(const TSkylines& skylines, int row, bool ok) {
    TestDriver::TModalDriver driver([&](QWidget* modal) {
        auto* form = dynamic_cast<Skyline::TFormSelectSkyline*>(modal);
        ASSERT_NE(form, nullptr);
        // -1 leaves the selection with which the dialog opened.
        if (row >= 0) {
            form->ListBoxSelect->setCurrentRow(row);
        }
        if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
            form->grab().save(QDir(folder).filePath("selectskyline.png"));
        }
        (ok ? form->ButtonOK : form->ButtonCancel)->click();
    });
    // Blocks until the driver has clicked, so the driver is declared first.
    return Skyline::SelectSkyline(skylines.list);
}

TEST(SelectSkyline, FormListsTheNamesWithTheFirstSelected) {
    Skyline::TFormSelectSkyline form(nullptr, {"east", "", "west"});
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("高さ計算"));
    ASSERT_EQ(form.ListBoxSelect->count(), 3);
    EXPECT_EQ(form.ListBoxSelect->currentRow(), 0);
    // The first line is selected on the screen, but the name is taken over only by OK.
    EXPECT_EQ(form.GetSelectedName(), "");
    form.ButtonOKClick();
    EXPECT_EQ(form.GetSelectedName(), "east");
}

TEST(SelectSkyline, ChoiceGivesTheFirstOfItsName) {
    const TSkylines skylines{"hill", "tower", "tower"};
    EXPECT_EQ(Choose(skylines, 2, true), skylines.list[1]);
    EXPECT_EQ(Choose(skylines, -1, true), skylines.list[0]);
    EXPECT_EQ(Choose(skylines, 1, false), nullptr);
}

TEST(SelectSkyline, EmptyNameOrNoSkylineGivesNone) {
    const TSkylines blank{"", "x"};
    // OK on a line with an empty name gives the same null as Cancel.
    EXPECT_EQ(Choose(blank, 0, true), nullptr);
    const TSkylines none{};
    EXPECT_EQ(Choose(none, -1, true), nullptr);
    Skyline::TFormSelectSkyline form(nullptr, {});
    form.ButtonOKClick();
    // Without a line to choose, OK does not accept; Rejected is 0, which is also the result before
    // a dialog ends.
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

} // namespace

}  // namespace shading_ui_formselectskyline_test_file
