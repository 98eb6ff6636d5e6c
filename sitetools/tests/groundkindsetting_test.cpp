/*
 * Drives the settings view for areas through its clicks, with a list in memory as storage, a cell
 * grid for the outline and recorded messages in place of dialogs. The view edits one current area.
 * Leaving it, adding, copying or confirming first checks the area and stores it, and a failed
 * check stops the action. The tests therefore look at three places: the view's fields and grid,
 * the stored items, and the owner's counters that the events fill.
 */
#include "sitetools/groundkindsetting.h"

#include "core/message.h"
#include "core/tests/recordingsink.h"
#include "core/unitconverter.h"
#include "roofplan/yane.h"
#include "sitetools/shapegrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace sitetools_groundkindsetting_test_file {

namespace {

using namespace Cad::SettingView;

// Items go in and out by value, so an edit in the view reaches the storage through SetItem alone.
// The counter shows whether a store took place, even if it wrote the same data.
class TFakeAccess : public IGroundKindAccess {
public:
    std::vector<TGroundKind> items;
    int sets = 0;
    TGroundKind GetItem(int index) override { return items.at(static_cast<std::size_t>(index)); }
    void AddItem(const TGroundKind& item) override { items.push_back(item); }
    void DeleteItem(int index) override { items.erase(items.begin() + index); }
    void SetItem(int index, const TGroundKind& item) override {
        items.at(static_cast<std::size_t>(index)) = item;
        ++sets;
    }
    int GetCount() override { return static_cast<int>(items.size()); }
};

struct TOwner {
    int finished = 0;
    int stored = 0;
    int planEdits = 0;
    void Finish(int result) { finished = result; }
    void Stored() { ++stored; }
    // Counts the call and returns the plan unchanged, so a roof has to be put in by the test
    // itself.
    TFusezu EditPlan(const TFusezu& plan) {
        ++planEdits;
        return plan;
    }
};

// The side length appears as the x of the second point, which makes cell (1, 2) of the grid enough
// to tell which area is shown.
TGroundKind Square(const std::string& name, double side = 10.0) {
    TGroundKind area;
    area.Name = name;
    area.Points = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    return area;
}

class GroundKindSetting : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalUnitConverter().SetMetric();
        // The grid is prepared before the view loads an area into it.
        SetupShapeGrid(grid_);
        events_.SetOnFinish(&TOwner::Finish);
        events_.SetOnStored(&TOwner::Stored);
        setting_.SetAccess(&access_);
        setting_.SetEvents(&events_);
        setting_.SetNameBase("Site");
        setting_.SetPlanErrorMessage("no roof");
        // Stands for the name dialog: it notes what it was asked and returns the prepared answer.
        // An empty answer is a cancelled dialog.
        setting_.AskNameDialog = [this](const std::string& base, const std::string& start,
                                        const std::vector<std::string>& names) {
            ++asked_;
            askedBase_ = base;
            askedStart_ = start;
            askedNames_ = names;
            return answer_;
        };
    }
    void TearDown() override { ResetGlobalUnitConverter(); }
    void Load(int count) {
        for (int i = 0; i < count; ++i) {
            // The sides are 10, 11, 12 and so on, so each loaded area has its own figure in the
            // grid.
            access_.items.push_back(Square("Site-00" + std::to_string(i + 1), 10.0 + i));
        }
        setting_.Load();
    }

    // The order of the members counts: the events take the owner and the view takes the grid, so
    // both must exist before them. On destruction the view goes before the grid and the events it
    // uses.
    TRecordingSink messages_;
    // Row 0 lies above the points, so point n is in row n with its x in column 1. That explains
    // the one row more than the shape needs.
    TGridCellStore grid_{3, kShapeGridRows + 1};
    TFakeAccess access_;
    TOwner owner_;
    TEditableEvents<TOwner> events_{&owner_};
    TGroundKindSetting setting_{grid_};
    std::string answer_;
    int asked_ = 0;
    std::string askedBase_;
    std::string askedStart_;
    std::vector<std::string> askedNames_;
};

TEST_F(GroundKindSetting, LoadShowsTheCurrentArea) {
    access_.items.push_back(Square("A"));
    TGroundKind b = Square("B", 4.0);
    b.X = 1.5;
    b.Direction = -12.5;
    b.IndividualColor = true;
    b.Color = 0x00FF00;
    access_.items.push_back(b);
    // The index is set before Load, which shows the area it points to.
    setting_.SetCurrentIndex(1);
    setting_.Load();
    EXPECT_EQ(setting_.Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(setting_.Fields.X, 1.5);
    EXPECT_EQ(setting_.Fields.DirectionText, "-12.5");
    EXPECT_TRUE(setting_.Fields.IndividualColor);
    EXPECT_EQ(grid_.Cell(1, 2), "4.000");
    // The square fills rows 1 to 4, and the row after them must be blank, or GetCurrent would read
    // a fifth point.
    EXPECT_EQ(grid_.Cell(1, 5), "");
    const TGroundKind current = setting_.GetCurrent();
    EXPECT_EQ(current.Name, "B");
    EXPECT_EQ(current.Points.size(), 4u);
    EXPECT_EQ(current.Direction, -12.5);
}

TEST_F(GroundKindSetting, DeletingMovesToTheEntryBeforeAndTheLastFinishes) {
    Load(3);
    messages_.Answer(Message::mrOk);
    setting_.DeleteClick();
    EXPECT_EQ(messages_.Shown().back().text, "delete Site-001 ?");
    // No entry lies before the first, so the index stays 0 and the next area moves up into it. The
    // grid must follow: 11.000 is the side of Site-002.
    EXPECT_EQ(setting_.GetCurrentIndex(), 0);
    EXPECT_EQ(setting_.Names()[0], "Site-002");
    EXPECT_EQ(grid_.Cell(1, 2), "11.000");
    setting_.SelectChange(1);
    EXPECT_EQ(setting_.GetCurrentIndex(), 1);
    setting_.DeleteClick();
    EXPECT_EQ(setting_.GetCurrentIndex(), 0);
    EXPECT_EQ(setting_.Names(), (std::vector<std::string>{"Site-002"}));
    EXPECT_EQ(owner_.finished, 0);
    // Cancel deletes nothing.
    messages_.Answer(Message::mrCancel);
    setting_.DeleteClick();
    EXPECT_EQ(access_.items.size(), 1u);
    // The cancel served the one question before. This one has no prepared answer and goes through
    // as confirmed.
    setting_.DeleteClick();
    EXPECT_TRUE(access_.items.empty());
    // With no area left there is nothing to edit, so the view finishes with 1, the result OK gives
    // too; Cancel gives 2.
    EXPECT_EQ(owner_.finished, 1);
}

TEST_F(GroundKindSetting, AddWithTooFewPointsShowsTheMessageAndAsksNoName) {
    Load(1);
    // Clearing the x of the third and fourth points leaves two, one fewer than an outline needs.
    grid_.SetCell(1, 3, "");
    grid_.SetCell(1, 4, "");
    answer_ = "Site-009";
    setting_.AddClick();
    EXPECT_EQ(asked_, 0);
    ASSERT_EQ(messages_.Shown().size(), 1u);
    EXPECT_EQ(messages_.Shown()[0].text, "3点以上入力してください");
    EXPECT_EQ(access_.items.size(), 1u);
    // The check comes before both the dialog and the store, so the faulty outline does not
    // overwrite the stored square.
    EXPECT_EQ(access_.sets, 0);
}

TEST_F(GroundKindSetting, AddAndCopyStoreFirstThenSelectTheNewArea) {
    Load(1);
    // An edit in the grid that is not stored yet. Adding has to store it first, or it would be
    // lost when the grid switches to the new area.
    grid_.SetCell(1, 2, "12");
    answer_ = "Site-002";
    setting_.AddClick();
    EXPECT_EQ(askedBase_, "Site");
    EXPECT_EQ(askedStart_, "");
    EXPECT_EQ(askedNames_, (std::vector<std::string>{"Site-001"}));
    EXPECT_EQ(access_.items[0].Points[1].x, 12.0);
    EXPECT_EQ(owner_.stored, 1);
    ASSERT_EQ(access_.items.size(), 2u);
    EXPECT_EQ(access_.items[1].Name, "Site-002");
    EXPECT_EQ(setting_.GetCurrentIndex(), 1);
    // The new default area has no points: it cannot be left before it has.
    EXPECT_EQ(grid_.Cell(1, 1), "");
    // The change is refused because the area being left has no outline; the index stays at the new
    // area.
    setting_.SelectChange(0);
    EXPECT_EQ(setting_.GetCurrentIndex(), 1);
    // Three points make the area valid, so the copy can store it and take over its outline.
    ShowShapePoints(grid_, {{0, 0}, {3, 0}, {0, 3}});
    answer_ = "Site-003";
    setting_.CopyClick();
    ASSERT_EQ(access_.items.size(), 3u);
    EXPECT_EQ(access_.items[2].Points.size(), 3u);
    EXPECT_EQ(setting_.GetCurrentIndex(), 2);
    // A cancelled name adds nothing.
    answer_.clear();
    setting_.CopyClick();
    EXPECT_EQ(access_.items.size(), 3u);
}

TEST_F(GroundKindSetting, PlanInputWithoutRoofFailsTheCheck) {
    Load(1);
    events_.SetOnEditPlan(&TOwner::EditPlan);
    // With plan input the roof plan takes the place of the outline. It is still empty, so there is
    // nothing to preview and OK is refused with the plan message from SetUp.
    setting_.InputTypeClick(true);
    EXPECT_FALSE(setting_.PreviewDrawable());
    setting_.OkClick();
    EXPECT_EQ(owner_.finished, 0);
    EXPECT_EQ(messages_.Shown().back().text, "no roof");
    setting_.PlanSettingClick();
    EXPECT_EQ(owner_.planEdits, 1);
    // EditPlan gave back the empty plan, so the roof is added to the view's plan directly. OK then
    // passes and stores the plan along with the input type.
    setting_.Plan.AddItem(std::make_unique<TYane>());
    EXPECT_TRUE(setting_.PreviewDrawable());
    setting_.OkClick();
    EXPECT_EQ(owner_.finished, 1);
    EXPECT_TRUE(access_.items[0].PlanInput);
    EXPECT_EQ(access_.items[0].Plan.GetYaneCount(), 1);
}

TEST_F(GroundKindSetting, RenameThenCancelKeepsTheStoredName) {
    Load(2);
    answer_ = "Yard";
    setting_.EditNameClick();
    EXPECT_EQ(askedStart_, "Site-001");
    // The new name is in the view's list at once, while the storage keeps the old one until the
    // area is next stored.
    EXPECT_EQ(setting_.Names()[0], "Yard");
    setting_.CancelClick();
    EXPECT_EQ(owner_.finished, 2);
    EXPECT_EQ(access_.items[0].Name, "Site-001");
    // Stored with the next store.
    setting_.SelectChange(1);
    // Leaving the area stores it, and the pending name goes along.
    EXPECT_EQ(access_.items[0].Name, "Yard");
}

TEST_F(GroundKindSetting, DirectionFoldsOnExitAndAWrongTextRestores) {
    Load(1);
    struct TCase {
        const char* typed;
        const char* shown;
    } cases[] = {{"400", "40"},      {"-725", "-5"},   {"360", "0"}, {"-360", "0"},
                 {"12.25", "12.25"}, {"abc", "12.25"}, {"", "12.25"}};
    for (const TCase& c : cases) {
        setting_.Fields.DirectionText = c.typed;
        setting_.DirectionExit();
        EXPECT_EQ(setting_.Fields.DirectionText, c.shown) << c.typed;
    }
    setting_.Fields.DirectionText = "abc";
    // The field was not left, so the wrong text is still in it. GetCurrent must use the last good
    // direction rather than fail or return 0.
    EXPECT_EQ(setting_.GetCurrent().Direction, 12.25);
    EXPECT_TRUE(TGroundKindSetting::IsDirectionText("359.9"));
    // A full turn is not a valid direction text in itself; it becomes one when DirectionExit folds
    // it.
    EXPECT_FALSE(TGroundKindSetting::IsDirectionText("360"));
    EXPECT_FALSE(TGroundKindSetting::IsDirectionText("-360"));
    EXPECT_FALSE(TGroundKindSetting::IsDirectionText("x"));
}

TEST_F(GroundKindSetting, AnOutlineLongerThanTheTableIsNeverCutSilently) {
    TGroundKind big;
    big.Name = "Big";
    // 35 steps of 0.1795 rad make 6.2825, just under a full circle of 6.2832, so the points form
    // one closed ring without overlap.
    for (int i = 0; i < 35; ++i) {
        big.Points.emplace_back(10.0 * std::cos(i * 0.1795), 10.0 * std::sin(i * 0.1795));
    }
    access_.items.push_back(big);
    access_.items.push_back(Square("Small"));
    setting_.Load();
    ASSERT_EQ(messages_.Shown().size(), 1u);
    EXPECT_EQ(messages_.Shown()[0].type, Message::mtWarning);
    // The warning has to state the real number of points, which is more than the grid can show.
    EXPECT_NE(messages_.Shown()[0].text.find("35"), std::string::npos);
    messages_.Answer(Message::mrNo);
    setting_.SelectChange(1);
    // A no keeps the user on the area and leaves its 35 points stored. The count of 0 sets rules
    // out a store that was put right afterwards.
    EXPECT_EQ(setting_.GetCurrentIndex(), 0);
    EXPECT_EQ(access_.items[0].Points.size(), 35u);
    EXPECT_EQ(access_.sets, 0);
    messages_.Answer(Message::mrYes);
    setting_.SelectChange(1);
    EXPECT_EQ(setting_.GetCurrentIndex(), 1);
    // The table holds 30 points, and the outline is cut to them once the user has agreed.
    EXPECT_EQ(access_.items[0].Points.size(), 30u);
}

} // namespace

} // namespace sitetools_groundkindsetting_test_file
