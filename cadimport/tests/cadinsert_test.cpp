// Insert transforms, nested inserts, cycles of blocks, and the property test
// of the line transform against its matrix form.

#include "cadimport/cadblock.h"
#include "cadimport/cadcircle.h"
#include "cadimport/cadinsert.h"
#include "cadimport/cadlayer.h"
#include "cadimport/cadline.h"
#include "cadimport/moji.h"
#include "core/drawinfo.h"
#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace cadimport_cadinsert_test_file {

namespace {

constexpr double kPi = std::numbers::pi;

// Sets the transform fields alone. An insert that is to place a block also needs its BlockIndex
// set and FindBlock called.
TInsert MakeInsert(int kind, TPoint2 offset, TPoint2 scale, double angle) {
    TInsert insert;
    insert.Kind = kind;
    insert.Offset = offset;
    insert.Scale = scale;
    insert.Angle = angle;
    return insert;
}

// The order shows in the numbers: (1, 0) turned by 90 degrees is (0, 1), scaled by (2, 1) still
// (0, 1), and moved (10, 1). Scaling before turning would give (10, 2). The tolerance is there
// because the cosine of 90 degrees is not exactly 0 in floating point.
TEST(CadInsertTransform, LineIsTurnedScaledAndMoved) {
    const TInsert insert = MakeInsert(0, {10.0, 0.0}, {2.0, 1.0}, 90.0);
    TSen line;
    line.Start.Set(1.0, 0.0);
    line.End.Set(2.0, 0.0);
    line.ApplyInsert(insert);
    EXPECT_NEAR(line.Start.x, 10.0, 1e-12);
    EXPECT_NEAR(line.Start.y, 1.0, 1e-12);
    EXPECT_NEAR(line.End.x, 10.0, 1e-12);
    EXPECT_NEAR(line.End.y, 2.0, 1e-12);
}

// The centre goes from (1, 0) to (2, 0) by the scale and to (12, 0) by the offset; a turn would
// have brought it near x = 10. The insert's angle goes into the start and end angles instead,
// converted from degrees to radians.
TEST(CadInsertTransform, CircleCentreIsScaledAndMovedNotTurned) {
    const TInsert insert = MakeInsert(0, {10.0, 0.0}, {2.0, 1.0}, 90.0);
    TCircle circle;
    circle.Center.Set(1.0, 0.0);
    circle.Radius = 1.0;
    circle.Radius2 = 0.5;
    circle.StartAngle = 0.0;
    circle.EndAngle = 1.0;
    circle.ApplyInsert(insert);
    EXPECT_EQ(circle.Center.x, 12.0);
    EXPECT_EQ(circle.Center.y, 0.0);
    // Radius follows the x scale of 2, while Radius2 keeps 0.5 under the y scale of 1.
    EXPECT_EQ(circle.Radius, 2.0);
    EXPECT_EQ(circle.Radius2, 0.5);
    EXPECT_DOUBLE_EQ(circle.StartAngle, kPi / 2);
    EXPECT_DOUBLE_EQ(circle.EndAngle, 1.0 + kPi / 2);
}

// The insert has an offset, a scale and an angle that would all show, so unchanged coordinates
// prove that kind 1 skips them. The text keeps its position too and gains just the angle: 100 + 45
// x 10 = 550.
TEST(CadInsertTransform, DimensionInsertTurnsOnlyTexts) {
    const TInsert dimension = MakeInsert(1, {10.0, 5.0}, {2.0, 2.0}, 45.0);
    TSen line;
    line.End.Set(1.0, 1.0);
    line.ApplyInsert(dimension);
    EXPECT_EQ(line.End.x, 1.0);
    TCircle circle;
    circle.Center.Set(3.0, 0.0);
    circle.ApplyInsert(dimension);
    EXPECT_EQ(circle.Center.x, 3.0);
    TMoji text;
    text.Position.Set(1.0, 2.0);
    text.Font.lfEscapement = 100;
    text.ApplyInsert(dimension);
    EXPECT_EQ(text.Position.x, 1.0);
    EXPECT_EQ(text.Font.lfEscapement, 550);

    // A block insertion also moves the text, without turning its position.
    const TInsert insert = MakeInsert(0, {10.0, 5.0}, {2.0, 2.0}, 12.34);
    text.ApplyInsert(insert);
    // 1 + 10 = 11 and 2 + 5 = 7: the scale of 2 does not reach a text's position either. The
    // escapement goes on from the 550 left by the step before.
    EXPECT_EQ(text.Position.x, 11.0);
    EXPECT_EQ(text.Position.y, 7.0);
    EXPECT_EQ(text.Font.lfEscapement, 673); // trunc(550 + 123.4)

    // Other kinds change nothing.
    const TInsert other = MakeInsert(2, {1.0, 1.0}, {1.0, 1.0}, 90.0);
    text.ApplyInsert(other);
    EXPECT_EQ(text.Font.lfEscapement, 673);
}

// The parts are combined one by one: the inner offset is neither scaled nor turned by the other
// insert, so x is 1 + 5 = 6 and y is 2 - 1 = 1. Scales multiply per axis, 2 x 0.5 and 3 x 2.
TEST(CadInsertTransform, CombineAddsOffsetsAndAnglesAndMultipliesScales) {
    TInsert inner = MakeInsert(0, {1.0, 2.0}, {2.0, 3.0}, 10.0);
    inner.Combine(MakeInsert(0, {5.0, -1.0}, {0.5, 2.0}, 80.0));
    EXPECT_EQ(inner.Offset.x, 6.0);
    EXPECT_EQ(inner.Offset.y, 1.0);
    EXPECT_EQ(inner.Scale.x, 1.0);
    EXPECT_EQ(inner.Scale.y, 6.0);
    EXPECT_EQ(inner.Angle, 90.0);
}

// The line transform against its matrix: p' = S R p + t.
TEST(CadInsertTransform, PropertyLineTransformIsScaleAfterRotation) {
    // A fixed seed, so that a failing trial comes up again on the next run.
    std::mt19937 random(78);
    std::uniform_real_distribution<double> value(-100.0, 100.0);
    std::uniform_real_distribution<double> angle(-720.0, 720.0);
    for (int trial = 0; trial < 500; ++trial) {
        // Each value drawn in a statement of its own: the order of a call's
        // arguments is the compiler's.
        const double ox = value(random);
        const double oy = value(random);
        // Between -10 and 10, so mirrored and strongly shrunk lines are tried as well.
        const double sx = value(random) / 10;
        const double sy = value(random) / 10;
        const double turn = angle(random);
        const TInsert insert = MakeInsert(0, {ox, oy}, {sx, sy}, turn);
        TSen line;
        const double x0 = value(random);
        const double y0 = value(random);
        const double x1 = value(random);
        const double y1 = value(random);
        line.Start.Set(x0, y0);
        line.End.Set(x1, y1);
        // Copied first, because ApplyInsert overwrites the line's points.
        const TPoint2 start = line.Start;
        line.ApplyInsert(insert);
        const double a = insert.Angle * kPi / 180.0;
        // Scaling after the rotation multiplies whole rows, the first by Scale.x and the second by
        // Scale.y. The opposite order would multiply columns.
        const double m[2][2] = {{insert.Scale.x * std::cos(a), -insert.Scale.x * std::sin(a)},
                                {insert.Scale.y * std::sin(a), insert.Scale.y * std::cos(a)}};
        const double x = m[0][0] * start.x + m[0][1] * start.y + insert.Offset.x;
        const double y = m[1][0] * start.x + m[1][1] * start.y + insert.Offset.y;
        // The tolerance grows with the result: about 1e-9 near zero and 1e-7 at 100. The added 1
        // keeps it from vanishing when the expected value is 0.
        EXPECT_NEAR(line.Start.x, x, 1e-9 * (1 + std::fabs(x)));
        EXPECT_NEAR(line.Start.y, y, 1e-9 * (1 + std::fabs(y)));
    }
}

// Builds small block graphs. Blocks refer to each other by index until Resolve turns the indexes
// into links, so a test adds its blocks and inserts first, then calls Resolve, and then expands or
// draws.
class CadBlocks : public ::testing::Test {
protected:
    void SetUp() override { layers_.push_back(std::make_unique<TLayer>()); }

    // The blocks are held by pointer, so the returned reference stays valid while further blocks
    // are added. Each line runs from the origin to (1, 0) and has kind 1, so that it counts when
    // drawn.
    TBlock& AddBlock(int lines) {
        blocks_.push_back(std::make_unique<TBlock>());
        TBlock& block = *blocks_.back();
        // Taken after the block was appended, so the number equals its index in the list.
        block.Number = static_cast<int32_t>(blocks_.size() - 1);
        for (int i = 0; i < lines; ++i) {
            auto line = std::make_unique<TSen>();
            line->Kind = 1;
            line->BlockNumber = block.Number;
            line->End.Set(1.0, 0.0);
            block.Lines.push_back(std::move(line));
        }
        return block;
    }
    // An insert in the block `from` placing block `to`.
    void AddInsert(TBlock& from, int to, TPoint2 offset) {
        auto insert = std::make_unique<TInsert>();
        insert->Kind = 0;
        insert->BlockIndex = to;
        insert->Offset = offset;
        from.Inserts.push_back(std::move(insert));
    }
    // Needed before drawing: an item without a resolved layer draws nothing, and an insert without
    // its block has nothing to place.
    void Resolve() {
        for (auto& block : blocks_) {
            block->FindLayers(layers_);
            for (auto& insert : block->Inserts) {
                insert->FindBlock(blocks_);
            }
        }
    }
    // Looks its block up at once, so the block must already be in the list. The inserts inside
    // that block still depend on Resolve.
    TInsert TopInsert(int block) {
        TInsert insert;
        insert.Kind = 0;
        insert.BlockIndex = block;
        insert.FindBlock(blocks_);
        return insert;
    }
    // Draws into a backend of its own, so that each call counts from zero. Both canvases record
    // there, whichever of them a line is drawn on.
    size_t DrawnLines(const TInsert& insert) {
        TRecordingCanvasBackend backend;
        TCanvas canvas(&backend);
        TDvkCanvas dvk;
        dvk.SetHandle(&backend);
        dvk.SetTransform(10.0, 0.0, 10.0, 0.0, 0, 0, 200, 200);
        insert.Draw(canvas, dvk, TDrawInfo(0.0, 0.0, 10.0, TRect(0, 0, 200, 200)), {});
        return backend.Count(TCanvasCall::Line);
    }

    TLayerList layers_;
    TBlockList blocks_;
};

// Offsets add up along the nesting: the outer line starts at 100, the inner ones at 100 + 5 = 105,
// and an inner line of length 1 ends at 106. The indexes also fix the order, a block's own lines
// before those of the blocks it inserts.
TEST_F(CadBlocks, NestedInsertsAreExpandedThroughBoth) {
    TBlock& outer = AddBlock(1);
    AddBlock(2);
    AddInsert(outer, 1, {5.0, 0.0});
    Resolve();
    const TInsert top = MakeInsert(0, {100.0, 0.0}, {1.0, 1.0}, 0.0);
    TInsert placed = top;
    placed.BlockIndex = 0;
    placed.FindBlock(blocks_);
    std::vector<std::unique_ptr<TSen>> lines;
    std::vector<std::unique_ptr<TCircle>> circles;
    ExpandInsert(placed, lines, circles);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->Start.x, 100.0);
    EXPECT_EQ(lines[1]->Start.x, 105.0);
    EXPECT_EQ(lines[2]->End.x, 106.0);
    EXPECT_EQ(DrawnLines(placed), 3u);
}

// Each block inserts the other, so following the links alone would not end. Expanding and drawing
// are both checked and must stop at the same place.
TEST_F(CadBlocks, ACycleOfTwoBlocksStops) {
    TBlock& a = AddBlock(1);
    TBlock& b = AddBlock(2);
    AddInsert(a, 1, {1.0, 0.0});
    AddInsert(b, 0, {0.0, 1.0});
    Resolve();
    std::vector<std::unique_ptr<TSen>> lines;
    std::vector<std::unique_ptr<TCircle>> circles;
    ExpandInsert(TopInsert(0), lines, circles);
    EXPECT_EQ(lines.size(), 3u); // a's line, b's two; a is not placed again
    EXPECT_EQ(DrawnLines(TopInsert(0)), 3u);
}

// The shortest cycle: the block's insert points back at the block itself and adds no second line.
TEST_F(CadBlocks, ASelfInsertingBlockIsPlacedOnce) {
    TBlock& a = AddBlock(1);
    AddInsert(a, 0, {1.0, 0.0});
    Resolve();
    std::vector<std::unique_ptr<TSen>> lines;
    std::vector<std::unique_ptr<TCircle>> circles;
    ExpandInsert(TopInsert(0), lines, circles);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(DrawnLines(TopInsert(0)), 1u);
}

// No block occurs twice in this chain, so the depth limit is what ends it. With one line per block
// the count of lines equals the count of levels placed, and the last four blocks are not reached.
TEST_F(CadBlocks, NestingStopsAtTheDepthLimit) {
    const int chain = TInsert::kMaxInsertDepth + 4;
    for (int i = 0; i < chain; ++i) {
        AddBlock(1);
    }
    for (int i = 0; i + 1 < chain; ++i) {
        AddInsert(*blocks_[static_cast<std::size_t>(i)], i + 1, {1.0, 0.0});
    }
    Resolve();
    std::vector<std::unique_ptr<TSen>> lines;
    std::vector<std::unique_ptr<TCircle>> circles;
    ExpandInsert(TopInsert(0), lines, circles);
    EXPECT_EQ(lines.size(), static_cast<size_t>(TInsert::kMaxInsertDepth));
}

TEST_F(CadBlocks, BlocksInsertingOthersManyTimesStopAtTheStepBudget) {
    // Ten inserts of the next block in each of sixteen: 10^15 placements.
    const int chain = TInsert::kMaxInsertDepth;
    for (int i = 0; i < chain; ++i) {
        AddBlock(1);
    }
    // The last block gets no insert, since there is no next one to point at.
    for (int i = 0; i + 1 < chain; ++i) {
        for (int k = 0; k < 10; ++k) {
            AddInsert(*blocks_[static_cast<std::size_t>(i)], i + 1, {1.0, 0.0});
        }
    }
    Resolve();
    std::vector<std::unique_ptr<TSen>> lines;
    std::vector<std::unique_ptr<TCircle>> circles;
    // Passed by reference and counted down during the expansion, so the caller can see that it was
    // used up.
    std::size_t steps = 5000;
    ExpandInsert(TopInsert(0), lines, circles, steps);
    EXPECT_EQ(steps, 0u);
    // Checked as a range, so the test does not depend on how many of the steps yield a line.
    EXPECT_GT(lines.size(), 1000u);
    EXPECT_LT(lines.size(), 5000u);
    // A budget already spent places nothing more.
    const std::size_t placed = lines.size();
    // The same variable, now 0, goes in again, so the list must keep its length.
    ExpandInsert(TopInsert(0), lines, circles, steps);
    EXPECT_EQ(lines.size(), placed);
}

// Expanding and drawing treat a line of kind -1 differently: the expansion copies both lines,
// while drawing shows just the one of kind 1. The text adds to neither count.
TEST_F(CadBlocks, TextsAreNotExpandedAndNegativeKindsAreNotDrawn) {
    TBlock& a = AddBlock(1);
    a.Texts.push_back(std::make_unique<TMoji>());
    a.Lines.push_back(std::make_unique<TSen>()); // kind -1
    Resolve();
    std::vector<std::unique_ptr<TSen>> lines;
    std::vector<std::unique_ptr<TCircle>> circles;
    ExpandInsert(TopInsert(0), lines, circles);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(DrawnLines(TopInsert(0)), 1u);
    TInsert unresolved;
    // Emptied first, so that the check below speaks for the insert without a block alone.
    lines.clear();
    ExpandInsert(unresolved, lines, circles);
    EXPECT_TRUE(lines.empty());
}

} // namespace

}  // namespace cadimport_cadinsert_test_file
