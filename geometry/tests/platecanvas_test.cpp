/*
 * Draws a plate through a canvas whose backend records the calls, then reads the pixel positions
 * from the record.
 */
#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"
#include "geometry/plate.h"

#include <gtest/gtest.h>

namespace geometry_platecanvas_test_file {

namespace {

TEST(PlateCanvasTest, PlatePolygonUsesTheViewPoints) {
    TRecordingCanvasBackend surface;
    TDvkCanvas canvas;
    canvas.SetHandle(&surface);
    canvas.SetTransform(100, 0, 100, 0, 0, 0, 200, 200);
    Tplate plate(4);
    plate.SetRect(0.0, 0.0, 1.0, 0.5);
    // The world points differ from the view points: only the view points count.
    plate.points[0] = TPoint3(9, 9, 9);
    canvas.PolygonOfPlate(plate);
    const auto polys = surface.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0].points.size(), 4u);
    EXPECT_EQ(polys[0].points[0].x, 0);
    // View y 0 lands at 201 and 0.5 at 151: pixels run downwards, 100 to a unit.
    EXPECT_EQ(polys[0].points[0].y, 201);
    EXPECT_EQ(polys[0].points[1].y, 151);
    EXPECT_EQ(polys[0].points[2].x, 100);

    // Drops the first polygon, so that any call for the empty plate would show.
    surface.Clear();
    Tplate empty(4);
    canvas.PolygonOfPlate(empty);
    EXPECT_TRUE(surface.calls.empty());
}

} // namespace

}  // namespace geometry_platecanvas_test_file
