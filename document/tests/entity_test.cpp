#include "document/entitymanager.h"
#include "document/kage.h"

#include "core/canvas.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace document_entity_test_file {

namespace {

using Zuzi::TEntityManager;

std::pair<int, int> Px(TPoint p) {
    return {p.x, p.y};
}
std::pair<int, int> Px(int x, int y) {
    return {x, y};
}
using Zuzi::TPolyLine;

// Ten pixels a metre, plan view: model (x, y) lies at (100 + 10 x, 200 - 10 y).
class TPlanDrawer : public TDocumentDrawer {
public:
    double GetScaleX() const override { return 10.0; }
    double GetScaleY() const override { return -10.0; }
    TPoint2 GetOrigin() const override { return {100.0, 200.0}; }
};

class Entities : public ::testing::Test {
protected:
    Entities() {
        doc.SetViewAzimuth(0);
        doc.SetViewElevation(90);
        doc.GetCadManager().GetView().SetBounds(0, 0, 64, 48);
        doc.SetDrawer(&drawer);
        canvas.SetHandle(&backend);
    }
    TEntityManager& Manager() { return *doc.Entities; }
    // A polyline of the points appended through an input.
    Zuzi::TEntity* AddPolyLine(std::initializer_list<TPoint3> points) {
        EXPECT_TRUE(doc.BeginPolyLineInput());
        for (const TPoint3& p : points) {
            EXPECT_TRUE(doc.AddEntityInputPoint(p));
        }
        EXPECT_TRUE(doc.FinishEntityInput());
        return Manager().GetEntities().back().get();
    }

    TPlanDrawer drawer;
    Tkage doc;
    TRecordingCanvasBackend backend;
    TCanvas canvas;
};

TEST_F(Entities, InputFollowsTheStateTable) {
    enum Event { BeginPolyLine, BeginDimension, Finish };
    const struct {
        int from;
        Event event;
        bool accepted;
        int to;
        std::size_t inputPoints; // the state's one input point kept or emptied
        std::size_t entities;
    } cases[] = {
        {0, BeginPolyLine, true, 1, 0, 0},  {0, BeginDimension, true, 2, 0, 0},
        {1, BeginPolyLine, false, 1, 1, 0}, {1, BeginDimension, false, 1, 1, 0},
        {2, BeginPolyLine, false, 2, 1, 0}, {2, BeginDimension, false, 2, 1, 0},
        {1, Finish, true, 0, 0, 1},         {2, Finish, true, 0, 0, 0},
        {0, Finish, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TEntityManager manager(&doc);
        if (c.from == 1) {
            ASSERT_TRUE(manager.BeginPolyLineInput());
        } else if (c.from == 2) {
            ASSERT_TRUE(manager.BeginDimensionInput());
        }
        EXPECT_EQ(manager.AddInputPoint({1, 2, 3}), c.from != 0);
        bool accepted = false;
        switch (c.event) {
        case BeginPolyLine:
            accepted = manager.BeginPolyLineInput();
            break;
        case BeginDimension:
            accepted = manager.BeginDimensionInput();
            break;
        case Finish:
            accepted = manager.FinishInput();
            break;
        }
        const std::string label = std::to_string(c.from) + " event " + std::to_string(c.event);
        EXPECT_EQ(accepted, c.accepted) << label;
        EXPECT_EQ(manager.GetInputMode(), c.to) << label;
        EXPECT_EQ(manager.GetInputPoints().size(), c.inputPoints) << label;
        ASSERT_EQ(manager.GetEntities().size(), c.entities) << label;
        if (c.entities == 1) {
            const auto& line = dynamic_cast<const TPolyLine&>(*manager.GetEntities()[0]);
            ASSERT_EQ(line.GetPointCount(), 1);
            EXPECT_EQ(line.GetPoint(0), TPoint3(1, 2, 3));
            EXPECT_EQ(line.Pen, TCanvasPen{});
            EXPECT_EQ(line.Brush, TCanvasBrush{});
            EXPECT_EQ(line.PointSize, 3);
        }
    }
}

TEST_F(Entities, HitBelowFivePixelsFromASegment) {
    AddPolyLine({{0, 0, 0}, {10, 0, 0}}); // (100, 200) to (200, 200)
    const struct {
        TPoint2 mouse;
        bool hit;
    } cases[] = {
        {{150, 204.9}, true},  {{150, 205}, false}, // across the middle
        {{150, 195.1}, true},  {{150, 195}, false}, //
        {{204.9, 200}, true},  {{205, 200}, false}, // beyond an end: to the end
        {{96.6, 196.6}, true}, {{96.4, 196.4}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doc.HitEntity(c.mouse) != nullptr, c.hit) << c.mouse.x << "," << c.mouse.y;
    }
}

TEST_F(Entities, HitTakesTheFirstInListOrderAndNeverAPointOrAnEmptyLine) {
    Zuzi::TEntity* empty = AddPolyLine({});
    Zuzi::TEntity* single = AddPolyLine({{0, 0, 0}});
    EXPECT_EQ(empty->GetPointCount(), 0);
    EXPECT_EQ(doc.HitEntity({100, 200}), nullptr);
    Zuzi::TEntity* first = AddPolyLine({{0, 0, 0}, {0, 10, 0}});
    AddPolyLine({{0, 0, 0}, {0, 10, 0}});
    EXPECT_EQ(doc.HitEntity({100, 150}), first);
    EXPECT_NE(single, first);
    // Without a drawer nothing maps, so nothing is hit.
    doc.SetDrawer(nullptr);
    EXPECT_EQ(doc.HitEntity({100, 150}), nullptr);
}

TEST_F(Entities, DrawingTruncatesTowardZeroAndHonoursZeroWidthAndSize) {
    TPolyLine line;
    // (94.5, 196.7) and (-5.5, 203.3): truncation, not rounding or flooring.
    line.Points = {{-0.55, 0.33, 0}, {-10.55, -0.33, 0}, {0, 0, 0}};
    line.Pen.Color = clRed;
    line.Pen.Width = 2;
    line.Brush.Color = clBlue;
    line.PointSize = 4;
    canvas.Pen.Color = clLime;
    const struct {
        int penWidth, pointSize;
        std::size_t lines, circles;
    } cases[] = {{2, 4, 2, 3}, {0, 4, 0, 3}, {2, 0, 2, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        backend.Clear();
        line.Pen.Width = c.penWidth;
        line.PointSize = c.pointSize;
        line.Draw(canvas, doc);
        const auto lines = backend.Of(TCanvasCall::Line);
        const auto circles = backend.Of(TCanvasCall::Ellipse);
        ASSERT_EQ(lines.size(), c.lines) << c.penWidth << " " << c.pointSize;
        ASSERT_EQ(circles.size(), c.circles) << c.penWidth << " " << c.pointSize;
        EXPECT_EQ(backend.calls.size(), c.lines + c.circles);
        if (c.lines) {
            EXPECT_EQ(Px(lines[0].points[0]), Px(94, 196));
            EXPECT_EQ(Px(lines[0].points[1]), Px(-5, 203));
            EXPECT_EQ(Px(lines[1].points[1]), Px(100, 200));
            EXPECT_EQ(lines[0].pen.Color, clRed);
            EXPECT_EQ(lines[0].pen.Width, 2);
        }
        if (c.circles) {
            EXPECT_EQ(circles[1].rect, TRect(-9, 199, -1, 207));
            EXPECT_EQ(circles[0].brush.Color, clBlue);
        }
        // The canvas gets its own pen and brush back.
        EXPECT_EQ(canvas.Pen.Color, clLime);
        EXPECT_EQ(canvas.Brush, TCanvasBrush{});
    }
}

TEST_F(Entities, DrawingLeavesOutPointsThatDoNotMap) {
    TPolyLine line;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    line.Points = {{0, 0, 0}, {nan, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1e300, 0, 0}};
    line.Draw(canvas, doc);
    ASSERT_EQ(backend.Count(TCanvasCall::Line), 1u);
    EXPECT_EQ(Px(backend.Of(TCanvasCall::Line)[0].points[0]), Px(110, 200));
    EXPECT_EQ(backend.Count(TCanvasCall::Ellipse), 3u);
    backend.Clear();
    doc.SetDrawer(nullptr);
    line.Draw(canvas, doc);
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(Entities, DrawEntitiesPaintsTheListThenTheInputUnderWay) {
    Zuzi::TEntity* done = AddPolyLine({{0, 0, 0}, {1, 0, 0}});
    dynamic_cast<TPolyLine&>(*done).Pen.Color = clRed;
    ASSERT_TRUE(doc.BeginDimensionInput());
    doc.AddEntityInputPoint({0, 2, 0});
    doc.AddEntityInputPoint({0, 3, 0});
    EXPECT_TRUE(doc.IsEntityInputActive());
    doc.DrawEntities(canvas);
    const auto lines = backend.Of(TCanvasCall::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen.Color, clRed);
    EXPECT_EQ(Px(lines[1].points[0]), Px(100, 180));
    EXPECT_EQ(lines[1].pen, TCanvasPen{});
    EXPECT_EQ(backend.Count(TCanvasCall::Ellipse), 4u);
    // A finished dimension input leaves nothing to draw of it.
    ASSERT_TRUE(doc.FinishEntityInput());
    backend.Clear();
    doc.DrawEntities(canvas);
    EXPECT_EQ(backend.Count(TCanvasCall::Line), 1u);
}

TEST_F(Entities, EditingDeletesCancelsOrAssignsThroughTheEditor) {
    Zuzi::TEntity* line = AddPolyLine({{0, 0, 0}, {1, 0, 0}});
    TPolyLine outside;
    EXPECT_EQ(doc.EditEntity(&outside), 3);
    EXPECT_EQ(doc.EditEntity(line), 2); // no editor installed
    ASSERT_EQ(Manager().GetEntities().size(), 1u);

    int shown = 0;
    doc.EntityEditor = [&](const Zuzi::TEntity& entity, std::unique_ptr<Zuzi::TEntity>& edited) {
        ++shown;
        EXPECT_EQ(&entity, line);
        auto copy = std::make_unique<TPolyLine>();
        copy->Assign(entity);
        copy->Points = {{5, 5, 5}};
        edited = std::move(copy);
        return 2;
    };
    EXPECT_EQ(doc.EditEntity(line), 2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(line->GetPointCount(), 2);

    doc.EntityEditor = [](const Zuzi::TEntity&, std::unique_ptr<Zuzi::TEntity>& edited) {
        auto copy = std::make_unique<TPolyLine>();
        copy->Points = {{5, 6, 7}, {8, 9, 10}, {1, 1, 1}};
        copy->Pen.Width = 0;
        copy->Pen.Color = clRed;
        copy->Brush.Color = clBlue;
        copy->PointSize = 0;
        edited = std::move(copy);
        return 1;
    };
    EXPECT_EQ(doc.EditEntity(line), 1);
    const auto& edited = dynamic_cast<const TPolyLine&>(*line);
    ASSERT_EQ(edited.GetPointCount(), 3);
    EXPECT_EQ(edited.GetPoint(1), TPoint3(8, 9, 10));
    EXPECT_EQ(edited.GetPoint(3), TPoint3(0, 0, 0));
    EXPECT_EQ(edited.GetPoint(-1), TPoint3(0, 0, 0));
    EXPECT_EQ(edited.Pen.Width, 0);
    EXPECT_EQ(edited.Pen.Color, clRed);
    EXPECT_EQ(edited.Brush.Color, clBlue);
    EXPECT_EQ(edited.PointSize, 0);

    // Delete closes with OK and no entity.
    doc.EntityEditor = [](const Zuzi::TEntity&, std::unique_ptr<Zuzi::TEntity>&) { return 1; };
    EXPECT_EQ(doc.EditEntity(line), 1);
    EXPECT_TRUE(Manager().GetEntities().empty());
    EXPECT_FALSE(Manager().Remove(&outside));
}

} // namespace

}  // namespace document_entity_test_file
