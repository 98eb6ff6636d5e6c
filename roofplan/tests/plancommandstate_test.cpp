/*
 * Checks the record that holds the state of the plan editor's running command, on its own, without
 * a plan or a canvas. In its mode, step, shape and index fields -1 stands for nothing chosen. Mode
 * is set first; Begin then activates the record, zeroes Counter and derives InputShape and the
 * Orthogonal and Preview flags from it. Reset ends the command but keeps the drag points and the
 * picked items.
 */
#include "roofplan/plancommandstate.h"

#include <gtest/gtest.h>

namespace {

TEST(PlanCommandState, NewRecordPicksNothing) {
    TPlanCommandState state;
    EXPECT_FALSE(state.Active);
    EXPECT_EQ(state.Mode, -1);
    EXPECT_EQ(state.Step, -1);
    EXPECT_EQ(state.InputShape, -1);
    EXPECT_EQ(state.DragStart.x, 1e-10);
    EXPECT_EQ(state.DragStart.y, 1e-10);
    EXPECT_EQ(state.ItemPlate, nullptr);
    EXPECT_EQ(state.PickedRoof, nullptr);
    EXPECT_EQ(state.PickedArray, nullptr);
    EXPECT_EQ(state.PickedPicture, nullptr);
    // The pair (-1, -1) equals what Reset leaves in Mode and ItemIndex, so there the false has to
    // come from Active.
    for (int mode : {-1, 5, 6, 7, 8, 9, 10, 13, 14}) {
        for (int index : {-1, 0, 1}) {
            EXPECT_FALSE(state.IsPicked(mode, index));
        }
    }
}

// Mode -> input shape, Orthogonal, Preview after DeriveShape on a reset record.
TEST(PlanCommandState, DeriveShapeTable) {
    struct TCase {
        int mode;
        int shape;
        bool orthogonal;
        bool preview;
    };
    const TCase cases[] = {
        {5, 4, true, false},  {10, 4, true, false}, {14, 4, true, false},
        {7, 1, false, true},  {8, 3, false, false}, {9, 3, false, false},
        {13, 3, false, false}, {6, -1, false, false}, {-1, -1, false, false},
        {11, -1, false, false},
    };
    for (const TCase& c : cases) {
        // A fresh record for each row, because DeriveShape leaves Preview set: mode 8 straight
        // after mode 7 would still show true.
        TPlanCommandState state;
        state.Mode = c.mode;
        state.DeriveShape();
        EXPECT_EQ(state.InputShape, c.shape) << c.mode;
        EXPECT_EQ(state.Orthogonal, c.orthogonal) << c.mode;
        EXPECT_EQ(state.Preview, c.preview) << c.mode;
        EXPECT_FALSE(state.Active) << "DeriveShape starts nothing";
    }
}

TEST(PlanCommandState, BeginAndShapeChanges) {
    TPlanCommandState state;
    state.Mode = 7;
    // A leftover count, so that the zero below can only come from Begin.
    state.Counter = 5;
    state.Begin();
    EXPECT_TRUE(state.Active);
    EXPECT_EQ(state.Counter, 0);
    EXPECT_EQ(state.InputShape, 1);
    EXPECT_FALSE(state.Orthogonal);
    EXPECT_TRUE(state.Preview);
    // Another shape without a reset keeps the preview.
    state.Mode = 5;
    state.DeriveShape();
    EXPECT_EQ(state.InputShape, 4);
    EXPECT_TRUE(state.Orthogonal);
    EXPECT_TRUE(state.Preview);
}

TEST(PlanCommandState, ResetKeepsDragAndPickedItems) {
    TPlanCommandState state;
    int dummy = 0;
    // The test only compares these addresses; no roof or plate lies behind them, so Reset must not
    // read through either pointer.
    auto* roof = reinterpret_cast<TYane*>(&dummy);
    auto* plate = reinterpret_cast<const Tplate*>(&dummy);
    state.Mode = 5;
    state.Begin();
    state.ItemIndex = 2;
    state.HitPart = 1;
    state.EditKind = 4;
    state.ItemPlate = plate;
    state.PickedRoof = roof;
    state.DragStart = TPoint2(3.0, 4.0);
    state.HitLine.start = TPoint2(1.0, 2.0);
    state.Reset();
    EXPECT_FALSE(state.Active);
    EXPECT_EQ(state.Mode, -1);
    EXPECT_EQ(state.ItemIndex, -1);
    EXPECT_EQ(state.HitPart, -1);
    EXPECT_EQ(state.EditKind, -1);
    EXPECT_EQ(state.InputShape, -1);
    EXPECT_FALSE(state.Preview);
    EXPECT_EQ(state.ItemPlate, nullptr);
    // Set by Begin for mode 5 and still true after Reset.
    EXPECT_TRUE(state.Orthogonal) << "kept";
    EXPECT_EQ(state.PickedRoof, roof);
    EXPECT_EQ(state.DragStart.x, 3.0);
    EXPECT_EQ(state.HitLine.start.y, 2.0);
}

TEST(PlanCommandState, IsPickedNeedsActiveModeAndIndex) {
    TPlanCommandState state;
    state.Mode = 9;
    state.ItemIndex = 2;
    state.Active = true;
    EXPECT_TRUE(state.IsPicked(9, 2));
    EXPECT_FALSE(state.IsPicked(8, 2));
    EXPECT_FALSE(state.IsPicked(9, 1));
    // Mode and ItemIndex still match here; only Active differs from the passing case.
    state.Active = false;
    EXPECT_FALSE(state.IsPicked(9, 2));
    EXPECT_FALSE(state.IsPicked(8, 2));
}

} // namespace
