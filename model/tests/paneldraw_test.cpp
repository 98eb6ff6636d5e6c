/*
 * Checks what a Tpanel draws by recording the canvas calls and comparing their number, order,
 * colours and pixel positions. For frames and module colours the tests first build the plates with
 * MakePlates, then copy world points to view points with PlanView, since drawing reads the view
 * points. DrawPreview is called without that preparation and gets its host through a
 * TPanelHostLookup. The recording surface collects calls until Clear, so tests clear it between
 * scenes.
 */
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/palette.h"
#include "core/recordingcanvas.h"
#include "model/panel.h"
#include "model/tests/panel_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace model_paneldraw_test_file {

using namespace panel_test;

namespace {

// Stands for a host that cannot be found: returning false leaves the plates and the roof face
// untouched.
struct TNoHouses : TPanelHostLookup {
    bool GetHostModulePlates(int32_t, int32_t, std::vector<Tplate>&, int32_t&) const override {
        return false;
    }
};

// Knows only house 3, item 0, and lays two plates of 1 x 1 m side by side there, covering x from 0
// to 2 and y from -1 to 0.
struct TOneHouse : TPanelHostLookup {
    bool GetHostModulePlates(int32_t house, int32_t item, std::vector<Tplate>& plates,
                             int32_t& roofFace) const override {
        if (house != 3 || item != 0) {
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            Tplate plate;
            plate.SetPoints(
                {{i * 1.0, 0, 0}, {i + 1.0, 0, 0}, {i + 1.0, -1.0, 0}, {i * 1.0, -1.0, 0}});
            plates.push_back(plate);
        }
        roofFace = 1;
        return true;
    }
};

// The array's plates with the view points equal to the world points.
void PlanView(Tpanel& p) {
    // Call it after each MakePlates whose plates are to be drawn, because it covers just the
    // plates that exist at that moment.
    for (int i = 0; i < p.PlateCount; ++i) {
        p.Plates[static_cast<std::size_t>(i)].CopyPointsToView(false);
    }
}

} // namespace

TEST(PanelDraw, NameLabelCentredOnTheFirstFourPoints) {
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);
    TNameLabelView view; // front view: view x = x, view y = z
    view.canvas = &canvas;
    view.scaleX = 10;
    view.scaleY = 10;
    view.fontHeight = 12;
    view.textColor = 0x0000FF;

    Tpanel p;
    MakeRectangle(p, 2, 1);
    p.SetPosition(TPoint3(10.0, 5.0, 1.0));
    p.MakePlates(0, nullptr);
    p.Name = "Array1";
    // Nothing is drawn until NameVisible is set, and shadowLocusMode suppresses the name even
    // then. As neither call records anything, the surface needs no clearing before the third.
    p.DrawName(view);
    EXPECT_TRUE(surface.calls.empty());

    p.NameVisible = true;
    view.shadowLocusMode = true;
    p.DrawName(view);
    EXPECT_TRUE(surface.calls.empty());

    view.shadowLocusMode = false;
    p.DrawName(view);
    const auto texts = surface.Of(TCanvasCall::Text);
    ASSERT_FALSE(texts.empty());
    // Centre (11.02, 1) -> (110, 10); 6 bytes: 21 pixels left, 7 up.
    EXPECT_EQ(texts.back().text, "Array1");
    // The pitch counts once per module, so the array is 2 * 1.02 = 2.04 m wide and its centre is
    // 10 + 1.02. The text starts at 110 - 21 = 89 and 10 - 7 = 3.
    EXPECT_EQ(texts.back().points[0].x, 89);
    EXPECT_EQ(texts.back().points[0].y, 3);
    // A negative font height asks for the character height itself, without the internal leading,
    // as in Windows GDI.
    EXPECT_EQ(texts.back().font.Height(), -12);
}

TEST(PanelDraw, BordersBetweenTheModules) {
    TColorSetting colours;
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);

    Tpanel rectangle;
    MakeRectangle(rectangle, 3, 2);
    rectangle.MakePlates(0, nullptr);
    PlanView(rectangle);
    rectangle.DrawModuleFrames(canvas, 100.0, 0.0, 100.0, 0.0, &colours);
    auto lines = surface.Of(TCanvasCall::Line);
    ASSERT_EQ(lines.size(), 3u); // two column borders and one row border
    EXPECT_EQ(lines[0].pen.Color, colours.PanelFrame);
    // The first column border: a module width from the right end, over the whole depth.
    EXPECT_EQ(lines[0].points[0].x, 204);
    EXPECT_EQ(lines[0].points[1].x, 204);
    EXPECT_EQ(lines[0].points[0].y, 0);
    // The rows extend towards negative y: two of 1.62 m make 324 pixels. The negative ends are
    // expected one pixel nearer to zero than the plain product, as the + 1 shows here and below.
    EXPECT_EQ(lines[0].points[1].y, -324 + 1);
    EXPECT_EQ(lines[2].points[0].y, -162 + 1);
    // Drawing changes a line style that is shared beyond the canvas, so it has to be restored for
    // later drawing.
    EXPECT_EQ(LineStyleSetting().color, 0u); // the style is put back

    surface.Clear();
    Tpanel rows;
    MakeRectangle(rows, 0, 0);
    // The shape has to be set after MakeRectangle, which would otherwise put the rectangle back.
    // Only the module size and pitches are wanted from that call.
    rows.ArrayShape = PANEL_NINI;
    rows.FreeArrayJustification = PANEL_RIGHT;
    rows.FreeRowModules[0] = 3;
    rows.FreeRowModules[1] = 1;
    rows.FreeRowCount = 2;
    rows.IsOwnColor = true;
    // With IsOwnColor set the frame takes this colour in place of the one from the colour setting.
    rows.ColorOfFrame = 0x010203;
    rows.MakePlates(0, nullptr);
    PlanView(rows);
    rows.DrawModuleFrames(canvas, 100.0, 0.0, 100.0, 0.0, &colours);
    lines = surface.Of(TCanvasCall::Line);
    // A row of n modules gives its two edges and n - 1 separators: 4 lines for the row of 3 and 2
    // for the single module.
    ASSERT_EQ(lines.size(), 6u); // 2 edges + 2 separators, 2 edges
    EXPECT_EQ(lines[0].pen.Color, 0x010203u);
    // Top row: upper edge from x = -3.06 to 0.
    EXPECT_EQ(lines[0].points[0].x, -306 + 1);
    // Right-justified rows end at x = 0 and grow to the left, three modules reaching 3 * 1.02 =
    // 3.06 m.
    EXPECT_EQ(lines[0].points[1].x, 0);

    surface.Clear();
    Tpanel roof;
    MakeRectangle(roof, 2, 1);
    // Set before MakePlates, which then builds one plate per module instead of a shared one.
    roof.RoofMaterialChecked = true;
    roof.MakePlates(0, nullptr);
    PlanView(roof);
    // The per-module edges are drawn without a colour setting, so null is accepted here.
    roof.DrawModuleFrames(canvas, 100.0, 0.0, 100.0, 0.0, nullptr);
    EXPECT_EQ(surface.Count(TCanvasCall::Line), 4u); // a left and a top edge per module
}

TEST(PanelDraw, ModulesInTheirWiringColours) {
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);
    Tpanel p;
    MakeRectangle(p, 3, 1);
    p.ColorMain = 0x445566;
    p.IsOwnColor = true;
    p.MakePlates(0, nullptr);
    PlanView(p);
    p.Cell(0).CircuitIndex = 0;
    p.Cell(1).CircuitIndex = 12;
    p.Cell(0).StringIndex = 2;
    // The last argument picks the colouring: true goes by circuit, false by string.
    p.DrawModuleColors(canvas, 100.0, 0.0, 100.0, 0.0, true);
    auto fills = surface.Of(TCanvasCall::Polygon);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].brush.Color, SeriesColorDark(0));
    // Circuit 12 gets the same colour as circuit 0, because the series colours repeat.
    EXPECT_EQ(fills[1].brush.Color, fills[0].brush.Color);
    // Cell 2 has no circuit and falls back to the array's own main colour.
    EXPECT_EQ(fills[2].brush.Color, 0x445566u);
    EXPECT_EQ(fills[1].points[0].x, 102);
    EXPECT_EQ(fills[1].points[1].x, 204);

    surface.Clear();
    p.DrawModuleColors(canvas, 100.0, 0.0, 100.0, 0.0, false);
    fills = surface.Of(TCanvasCall::Polygon);
    ASSERT_EQ(fills.size(), 3u);
    // The string index alone decides the colour. Cell 0 has no position in its string and is still
    // coloured, although it would not count as wired.
    EXPECT_EQ(fills[0].brush.Color, SeriesColorLight(2));
    EXPECT_EQ(fills[1].brush.Color, 0x445566u);

    surface.Clear();
    p.RoofMaterialChecked = true; // per-module plates have no colour fill
    p.MakePlates(0, nullptr);
    p.DrawModuleColors(canvas, 100.0, 0.0, 100.0, 0.0, true);
    EXPECT_TRUE(surface.calls.empty());
}

TEST(PanelDraw, PreviewScale) {
    // The arguments are the largest and smallest x, then the largest and smallest y. Alone, x
    // would allow 50 and y would allow 200 / 2 = 100; with one common scale the smaller applies to
    // both. The y scale is negative because pixels count downwards.
    const auto [sx, sy] = FitPreviewScale(4.0, 0.0, 2.0, 0.0, false, 0, 0, 300, 200);
    EXPECT_DOUBLE_EQ(sx, 50.0);
    EXPECT_DOUBLE_EQ(sy, -50.0);
    // With separate scales each direction keeps its own value, so the picture is stretched to fill
    // the box.
    const auto [tx, ty] = FitPreviewScale(4.0, 0.0, 2.0, 0.0, true, 0, 0, 300, 200);
    EXPECT_DOUBLE_EQ(tx, 50.0);
    EXPECT_DOUBLE_EQ(ty, -100.0);
    // The x extent is only -0.0002, which is treated as zero; dividing by it would give an
    // enormous scale with the wrong sign.
    const auto [fx, fy] = FitPreviewScale(1.0, 1.0002, 2.0, 0.0, true, 0, 0, 300, 200);
    EXPECT_DOUBLE_EQ(fx, 200.0); // a zero extent counts as 1
    EXPECT_DOUBLE_EQ(fy, -100.0);
}

TEST(PanelDraw, PreviewOfTheWholeArray) {
    TColorSetting colours;
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);

    // A 4 m x 2 m outline in a 300-pixel-wide box: 50 pixels per metre.
    Tpanel p;
    p.ArrayShape = PANEL_KUKEI;
    p.ModuleNumberHorizontal = 4;
    p.ModuleNumberVertical = 1;
    p.ModuleWidth = 1.0;
    p.ModuleHeight = 2.0;
    // The tilt settings would change the drawn depth if the preview used them, so the height
    // measured below shows that it does not.
    p.TiltExtension = true;
    p.RelativeTilt = 40.0;
    p.DrawPreview(canvas, 0, 0, 300, 200, colours, nullptr, false);
    const auto boxes = surface.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].pen.Color, PaletteColor(7));
    EXPECT_EQ(boxes[0].brush.Color, colours.PlacingBack);
    const auto faces = surface.Of(TCanvasCall::Polygon);
    ASSERT_EQ(faces.size(), 1u);
    // Starting values far outside the picture, so that the first point replaces all four.
    int lo = 1 << 30;
    int hi = -(1 << 30);
    int top = 1 << 30;
    int bottom = -(1 << 30);
    for (const TPoint& q : faces[0].points) {
        lo = std::min(lo, q.x);
        hi = std::max(hi, q.x);
        top = std::min(top, q.y);
        bottom = std::max(bottom, q.y);
    }
    // At 50 pixels per metre the 4 m outline is 200 wide, centred in the 300-pixel box with 50
    // free on either side.
    EXPECT_EQ(lo, 50);
    EXPECT_EQ(hi, 250);
    // The depth of 2 m gives 2 * 50 = 100 pixels at the same scale.
    EXPECT_EQ(bottom - top, 100);                         // drawn without the tilt extension
    EXPECT_EQ(surface.Count(TCanvasCall::Line), 3u + 4u); // borders, then the outline

    // Scattered on a house that no longer exists: the background only.
    surface.Clear();
    Tpanel scattered;
    scattered.ArrayShape = PANEL_BARA;
    scattered.ScatteredModuleCount = 2;
    scattered.HostKind = 4;
    scattered.HostId = 3;
    scattered.HostItem = 0;
    TNoHouses none;
    // Scattered modules get their plates from the host lookup. When that returns false, drawing
    // ends after the background rectangle.
    scattered.DrawPreview(canvas, 0, 0, 300, 200, colours, &none, false);
    EXPECT_EQ(surface.calls.size(), 1u);

    // On its house: one face per module.
    surface.Clear();
    TOneHouse house;
    scattered.ModuleWidth = 1.0;
    scattered.ModuleHeight = 1.0;
    // The array size matches the two plates of TOneHouse, 2 m across and 1 m deep.
    scattered.ArrayWidth = 2.0;
    scattered.ArrayDepth = 1.0;
    scattered.DrawPreview(canvas, 0, 0, 300, 200, colours, &house, false);
    EXPECT_EQ(surface.Count(TCanvasCall::Polygon), 2u);
}

}  // namespace model_paneldraw_test_file
