/*
 * Drives a canvas whose drawing calls come out as DXF entities, and checks what lands in a scratch
 * file. World calls write their metres divided by the drawing unit, while pixel calls first go
 * back through the inverse of the view transform. The fixture sets transform, pixel scale, font
 * and pen; the tests draw, parse the whole file into entities and compare them in metres. Output
 * accumulates within a test, so later checks count on from the earlier entities. Lines need a
 * valid transform first, and texts a pixel scale as well.
 */
#include "cadimport/dxfcanvas.h"
#include "cadimport/dxfwriter.h"
#include "cadimport/tests/dxftestgroups.h"
#include "core/programstate.h"
#include "core/tests/scratchfile.h"
#include "geometry/plate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace cadimport_dxfcanvas_test_file {

namespace {

using DxfTest::Settings;

// One entity of the output: its name and its groups by code.
struct TCanvasEntity {
    std::string name;
    // One value per code: if a code came twice within an entity, the later one would replace the
    // earlier.
    std::map<int, std::string> groups;

    // at() throws when the group is missing, so an absent coordinate fails the test instead of
    // passing as 0.
    double Real(int code) const { return std::stod(groups.at(code)); }
    const std::string& Text(int code) const { return groups.at(code); }
};

// The canvas on a scratch file, with 40 pixels per metre for the view and the
// texts, the origin at the lower-left corner of a 400 x 300 client area.
class DxfCanvasTest : public ::testing::Test {
protected:
    static constexpr double kScale = 40.0;
    // Metres per drawing unit. A coordinate in the file times this gives metres: 1.000000 stands
    // for 0.001 m.
    static constexpr double kUnit = 0.001;

    void SetUp() override {
        // Program state is global and rotated texts take their font name from it, so it is reset
        // before the canvas is made.
        ResetProgramState();
        canvas = std::make_unique<TDXFCanvas>(file.get(), Settings(kUnit));
        // The arguments are scale and origin for x, then for y, then left, top, width and height
        // of the client area. World y grows upwards from the lower edge at pixel 300.
        canvas->SetTransform(kScale, 0.0, kScale, 0.0, 0, 0, 400, 300);
        canvas->SetPixelsPerMetre(kScale);
        canvas->Font.SetHeight(12);
        // Red is written as colour number 1 in group 62, blue as 5; the tests tell pens apart by
        // these two.
        canvas->Pen.Color = ColorRGB(255, 0, 0);
    }

    // Reads back all that has been written so far. The position must be at the end on entry, since
    // it gives the size, and it is put back there so that the canvas goes on appending.
    std::string Bytes() {
        const int32_t size = BinTell(file);
        file.Rewind();
        std::string bytes(static_cast<std::size_t>(size), '\0');
        BinReadRaw(file, bytes.data(), size);
        BinSeek(file, size, BIN_BEGIN);
        return bytes;
    }

    std::vector<TCanvasEntity> Entities() {
        std::vector<TCanvasEntity> out;
        // Codes come padded with blanks, as in "  0", which stoi skips. A group with code 0 opens
        // a new entity and the others go into the latest one; groups ahead of the first entity are
        // dropped.
        for (const auto& [code, value] : DxfTest::Groups(Bytes())) {
            const int c = std::stoi(code);
            if (c == 0) {
                out.push_back({value, {}});
            } else if (!out.empty()) {
                out.back().groups[c] = value;
            }
        }
        return out;
    }

    // The ends of a LINE in metres.
    static void ExpectLine(const TCanvasEntity& e, TPoint2 a, TPoint2 b, double tolerance = 1e-9) {
        // A failing ASSERT leaves only this helper, not the calling test, but it does keep the
        // reads below from asking a TEXT for groups 11 and 21.
        ASSERT_EQ(e.name, "LINE");
        EXPECT_NEAR(e.Real(10) * kUnit, a.x, tolerance);
        EXPECT_NEAR(e.Real(20) * kUnit, a.y, tolerance);
        EXPECT_NEAR(e.Real(11) * kUnit, b.x, tolerance);
        EXPECT_NEAR(e.Real(21) * kUnit, b.y, tolerance);
    }

    // Declared before the canvas, so it is destroyed after it and the handle given to the canvas
    // stays valid for the canvas's whole life.
    TScratchFile file;
    std::unique_ptr<TDXFCanvas> canvas;
};

TEST_F(DxfCanvasTest, WorldLineIsWrittenAsGivenInDrawingUnits) {
    canvas->LineWorld(0.001, 0.002, 0.003, 0.004);
    const auto groups = DxfTest::Groups(Bytes());
    // The literal text is compared, including the padded codes, the six decimals and the order of
    // the groups. The layer is "0" until a name is set.
    const DxfTest::TGroups expected = {
        {"  0", "LINE"},     {"  8", "0"},        {" 62", "1"},       {" 10", "1.000000"},
        {" 20", "2.000000"}, {" 11", "3.000000"}, {" 21", "4.000000"}};
    EXPECT_EQ(groups, expected);
}

TEST_F(DxfCanvasTest, LayerNameGoesIntoEveryFollowingEntity) {
    canvas->LineWorld(0, 0, 1, 1);
    canvas->SetLayerName("Module3");
    // This form takes its own colour and width and leaves them in the canvas's pen, as the width
    // check at the end shows.
    canvas->LineWorld(0, 0, 1, 1, ColorRGB(0, 0, 255), 3);
    canvas->TextOutWorld(1.0, 1.0, "a");
    const auto e = Entities();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].Text(8), "0");
    EXPECT_EQ(e[1].Text(8), "Module3");
    EXPECT_EQ(e[1].Text(62), "5"); // the pen colour given
    EXPECT_EQ(e[2].name, "TEXT");
    EXPECT_EQ(e[2].Text(8), "Module3");
    EXPECT_EQ(canvas->Pen.Width, 3);
}

TEST_F(DxfCanvasTest, ScreenCallsGoBackThroughTheInverseTransform) {
    canvas->LineHook(10, 20, 30, 40);
    canvas->Line(0, 300, 400, 0);
    const auto e = Entities();
    ASSERT_EQ(e.size(), 2u);
    // Pixel (10, 20) becomes (9.5 / 40, 280.5 / 40) = (0.2375, 7.0125) m. The half pixel has
    // opposite signs because screen y runs downwards.
    ExpectLine(e[0], {(10 - 0.5) / kScale, (300.5 - 20) / kScale},
               {(30 - 0.5) / kScale, (300.5 - 40) / kScale});
    ExpectLine(e[1], {-0.5 / kScale, 0.5 / kScale}, {399.5 / kScale, 300.5 / kScale});
}

// Both directions follow their closed forms for any transform, and a world
// point taken to the screen and back moves by less than one pixel.
TEST(DxfCanvas, PropertyTransformsFollowTheirFormulasAndInvertToAPixel) {
    TScratchFile file;
    TDXFCanvas canvas(file.get(), Settings());
    // The fixed seed makes each run try the same 2000 transforms, so a failure can be repeated.
    std::mt19937 rng(81);
    std::uniform_real_distribution<double> scale(0.5, 500.0);
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    std::uniform_int_distribution<int> pixel(-2000, 2000);
    for (int trial = 0; trial < 2000; ++trial) {
        // Every third trial mirrors x. A negative scale is a valid transform, which is why the
        // tolerance for x below uses its absolute value.
        const double sx = scale(rng) * (trial % 3 == 0 ? -1.0 : 1.0);
        const double sy = scale(rng);
        const double ox = coordinate(rng);
        const double oy = coordinate(rng);
        const int left = pixel(rng) / 10;
        const int top = pixel(rng) / 10;
        canvas.SetTransform(sx, ox, sy, oy, left, top, 640, 480);
        const int x = pixel(rng);
        const int y = pixel(rng);
        const TPoint2 w = canvas.ScreenToWorld(x, y);
        ASSERT_DOUBLE_EQ(w.x, ox + (x - left - 0.5) / sx);
        ASSERT_DOUBLE_EQ(w.y, oy + (top + 480 + 0.5 - y) / sy);

        // Dividing by the scale keeps the point within 1000 pixels of the origin at any zoom, so
        // the conversion to int cannot overflow.
        const double wx = ox + coordinate(rng) / sx * 10.0;
        const double wy = oy + coordinate(rng) / sy * 10.0;
        const TPoint p = canvas.WorldToScreen(wx, wy);
        // Trunc cuts towards zero, unlike floor, so positions left of or above the screen round
        // differently from those inside it.
        ASSERT_EQ(p.x, static_cast<int>(std::trunc(left + (wx - ox) * sx + 0.5)));
        ASSERT_EQ(p.y, static_cast<int>(std::trunc((top + 480) - (wy - oy) * sy + 0.5)));
        const TPoint2 back = canvas.ScreenToWorld(p.x, p.y);
        // The way out adds 0.5 and truncates; the way back takes 0.5 off. A position of 2.3 pixels
        // becomes trunc(2.8) = 2 and returns as 1.5, which is 0.8 off, so the error stays below
        // one pixel but may exceed half of one. The small factor allows for rounding.
        ASSERT_LT(std::fabs(back.x - wx), 1.0 / std::fabs(sx) * (1 + 1e-9));
        ASSERT_LT(std::fabs(back.y - wy), 1.0 / sy * (1 + 1e-9));
    }
}

TEST_F(DxfCanvasTest, PolygonsWriteTheirEdgesAndCloseFromThreePoints) {
    const TPoint two[] = {{0, 0}, {40, 0}};
    // The second argument is the index of the last point, not the number of points. Two points
    // give a single line, with no second line back over it.
    canvas->Polygon(two, 1);
    EXPECT_EQ(Entities().size(), 1u);
    const TPoint three[] = {{0, 300}, {40, 300}, {40, 260}};
    canvas->Polygon(three, 2);
    auto e = Entities();
    ASSERT_EQ(e.size(), 4u);
    // The closing edge, from the last point (40, 260) back to the first at (0, 300).
    ExpectLine(e[3], {39.5 / kScale, 40.5 / kScale}, {-0.5 / kScale, 0.5 / kScale});

    const TPoint3 world[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    canvas->PolygonWorld(world, 0);
    // Unlike the pixel form, the world form writes nothing for two points; it starts at a last
    // index of 2.
    canvas->PolygonWorld(world, 1);
    EXPECT_EQ(Entities().size(), 4u);
    canvas->PolygonWorld(world, 2);
    e = Entities();
    ASSERT_EQ(e.size(), 7u);
    ExpectLine(e[4], {0, 0}, {1, 0});
    ExpectLine(e[5], {1, 0}, {1, 1});
    ExpectLine(e[6], {1, 1}, {0, 0});

    // A plate draws its view points.
    Tplate plate;
    // The count comes first, so that the three points set below exist.
    plate.SetPointCount(3);
    plate.SetViewPoint(0, {2, 2, 0});
    plate.SetViewPoint(1, {3, 2, 0});
    plate.SetViewPoint(2, {3, 3, 0});
    canvas->PolygonOfPlate(plate);
    e = Entities();
    ASSERT_EQ(e.size(), 10u);
    ExpectLine(e[9], {3, 3}, {2, 2});
}

TEST_F(DxfCanvasTest, ScreenRectangleWritesFourLinesInItsOrder) {
    canvas->Rectangle(0, 0, 10, 20);
    canvas->Rectangle(TRect{0, 0, 10, 20});
    const auto e = Entities();
    ASSERT_EQ(e.size(), 8u);
    const auto w = [&](int x, int y) { return canvas->ScreenToWorld(x, y); };
    // Both overloads must give the same four lines. They do not run round the outline: the left
    // side and the top both start at the upper left corner, then come the bottom and the right
    // side, drawn upwards.
    for (std::size_t k = 0; k < 8; k += 4) {
        ExpectLine(e[k + 0], w(0, 0), w(0, 20));
        ExpectLine(e[k + 1], w(0, 0), w(10, 0));
        ExpectLine(e[k + 2], w(0, 20), w(10, 20));
        ExpectLine(e[k + 3], w(10, 20), w(10, 0));
    }
}

TEST_F(DxfCanvasTest, StyledRectanglesSetThePenAndEndWithASolidBrush) {
    canvas->Brush.Style = bsClear;
    // The style passed is bsCross and the brush was bsClear before, so the bsSolid found
    // afterwards comes from the call itself. The brush colour does follow the argument.
    canvas->RectangleStyledWorld(1, 1, 2, 3, 2, ColorRGB(0, 0, 255), ColorRGB(1, 2, 3), bsCross);
    EXPECT_EQ(canvas->Pen.Width, 2);
    EXPECT_EQ(canvas->Brush.Color, ColorRGB(1, 2, 3));
    EXPECT_EQ(canvas->Brush.Style, bsSolid);
    auto e = Entities();
    ASSERT_EQ(e.size(), 4u);
    // This outline runs round without a break: up the left side, along the top, down the right
    // side and back along the bottom.
    ExpectLine(e[0], {1, 1}, {1, 3});
    ExpectLine(e[1], {1, 3}, {2, 3});
    ExpectLine(e[2], {2, 3}, {2, 1});
    ExpectLine(e[3], {2, 1}, {1, 1});
    EXPECT_EQ(e[0].Text(62), "5");

    // Width 0 keeps the pen; the pixel forms go through the world.
    canvas->Pen.Color = ColorRGB(255, 0, 0);
    // With width 0 the blue passed here is not taken over either, so the lines keep the red pen
    // and come out as colour 1.
    canvas->RectangleStyled(0, 0, 10, 20, 0, ColorRGB(0, 0, 255), 0, bsSolid);
    canvas->RectangleStyledHook(0, 0, 10, 20, 0, ColorRGB(0, 0, 255), 0, bsSolid);
    canvas->RectangleWorld(0, 0, 1, 1);
    e = Entities();
    ASSERT_EQ(e.size(), 16u);
    for (std::size_t k = 4; k < 12; k += 4) {
        ExpectLine(e[k], canvas->ScreenToWorld(0, 0), canvas->ScreenToWorld(0, 20));
        ExpectLine(e[k + 1], canvas->ScreenToWorld(0, 20), canvas->ScreenToWorld(10, 20));
        EXPECT_EQ(e[k].Text(62), "1");
    }
    ExpectLine(e[12], {0, 0}, {0, 1});
}

TEST_F(DxfCanvasTest, MarkerIsASquareOfItsSizeInPixelsAndLeavesItsPen) {
    // The 3 is half the side. The centre falls on pixel (40, 260), so the square spans 37 to 43
    // across and 257 to 263 down.
    canvas->MarkerWorld(1.0, 1.0, 3, ColorRGB(0, 0, 255), 2, ColorRGB(9, 9, 9), bsClear);
    EXPECT_EQ(canvas->Pen.Color, ColorRGB(0, 0, 255));
    EXPECT_EQ(canvas->Pen.Width, 2);
    // The clear style stays in the brush here, whereas the styled rectangles end with a solid one.
    EXPECT_EQ(canvas->Brush.Style, bsClear);
    const auto e = Entities();
    ASSERT_EQ(e.size(), 4u);
    const TPoint c = canvas->WorldToScreen(1.0, 1.0);
    ExpectLine(e[0], canvas->ScreenToWorld(c.x - 3, c.y - 3),
               canvas->ScreenToWorld(c.x - 3, c.y + 3));
    ExpectLine(e[3], canvas->ScreenToWorld(c.x + 3, c.y + 3),
               canvas->ScreenToWorld(c.x + 3, c.y - 3));
    // Six pixels at 40 per metre are 0.15 m, whatever pixel the centre was rounded to.
    EXPECT_NEAR((e[3].Real(10) - e[0].Real(10)) * kUnit, 6.0 / kScale, 1e-9);
    // The first line runs down the screen, which is towards smaller y in the drawing, hence the
    // minus sign.
    EXPECT_NEAR((e[0].Real(21) - e[0].Real(20)) * kUnit, -6.0 / kScale, 1e-9);
    EXPECT_EQ(e[0].Text(62), "5");
}

TEST_F(DxfCanvasTest, TextHeightComesFromTheFontAndTheAnchorDropsToTheFoot) {
    canvas->Font.Color = ColorRGB(0, 0, 255);
    canvas->TextOut(100, 50, "Roof");
    auto e = Entities();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].name, "TEXT");
    EXPECT_EQ(e[0].Text(62), "5");
    EXPECT_EQ(e[0].Text(1), "Roof");
    EXPECT_EQ(e[0].Text(50), "0");
    EXPECT_NEAR(e[0].Real(40) * kUnit, 0.3, 1e-6); // 12 pixels at 40 per metre
    // The canvas takes the top of the text but the entity is placed by its foot, one font height
    // lower on the screen: 50 + 12 = 62.
    const TPoint2 foot = canvas->ScreenToWorld(100, 62);
    EXPECT_NEAR(e[0].Real(10) * kUnit, foot.x, 1e-9);
    EXPECT_NEAR(e[0].Real(20) * kUnit, foot.y, 1e-9);

    // An escapement of 455 is written as 45 degrees; the anchor drops along
    // the turned vertical.
    canvas->Font.Log.lfEscapement = 455;
    canvas->TextOut(100, 50, "Roof");
    e = Entities();
    ASSERT_EQ(e.size(), 2u);
    // The escapement counts tenths of a degree and the file gets whole degrees, cut from 45.5. The
    // anchor still uses the full 45.5 degrees: pixel (100 + 8.56, 50 + 8.41) is cut to (108, 58).
    EXPECT_EQ(e[1].Text(50), "45");
    const double t = 45.5 * std::numbers::pi / 180.0;
    const TPoint2 turned = canvas->ScreenToWorld(static_cast<int>(100 + 12 * std::sin(t)),
                                                 static_cast<int>(50 + 12 * std::cos(t)));
    EXPECT_NEAR(e[1].Real(10) * kUnit, turned.x, 1e-9);
    EXPECT_NEAR(e[1].Real(20) * kUnit, turned.y, 1e-9);
}

TEST_F(DxfCanvasTest, FormattedTextsKeepTheBrushAndAnchorByTheAlignment) {
    canvas->Brush.Style = bsCross;
    // The return value is the length of the formatted text, four characters for "12 m".
    EXPECT_EQ(canvas->TextOutFormat(20, 30, ColorRGB(0, 0, 255), "%d m", 12), 4);
    EXPECT_EQ(canvas->Brush.Style, bsCross);
    EXPECT_EQ(canvas->Font.Color, ColorRGB(0, 0, 255));

    canvas->SetTextAlignment(kAlignCenterBottom);
    canvas->SetTextOffset(2, 3);
    EXPECT_EQ(canvas->TextOutWorldFormat(1.0, 1.0, 0, "%s", "abc"), 3);
    const TPoint p = canvas->WorldToScreen(1.0, 1.0);
    auto e = Entities();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Text(1), "12 m");
    // x back by n x (h / 4) = 9, y up by h, then the offset, then down to the foot.
    const TPoint2 at = canvas->ScreenToWorld(p.x - 9 + 2, p.y - 12 + 3 + 12);
    EXPECT_NEAR(e[1].Real(10) * kUnit, at.x, 1e-9);
    EXPECT_NEAR(e[1].Real(20) * kUnit, at.y, 1e-9);

    // Turned text: offset of the alignment (centre middle: -w / 2, h / 2 with
    // w = trunc(n h 0.65)), turned with the text; the font takes the angle.
    canvas->SetTextAlignment(kAlignCenterMiddle);
    // Alignment and offset stay in the canvas between calls, so the offset of the last text has to
    // be cleared before this one.
    canvas->SetTextOffset(0, 0);
    const double angle = std::numbers::pi / 2.0;
    EXPECT_EQ(canvas->TextOutRotated(2.0, 1.0, angle, 0, "%s", "abc"), 3);
    // Computed with the same expression and cut as expected from the canvas, so a product just
    // under 900 would not upset the comparison.
    const int escapement = static_cast<int>(angle * 1800.0 / std::numbers::pi);
    EXPECT_EQ(canvas->Font.Log.lfEscapement, escapement);
    EXPECT_EQ(canvas->Font.Log.lfFaceName, ProgramState().FontName);
    // The width is trunc(3 x 12 x 0.65) = 23. Both halves are integer divisions, giving -11 and 6,
    // and the turn is applied to these whole numbers.
    TPoint2 shift(-23 / 2, 12 / 2);
    shift.Rotate(angle);
    const TPoint s = canvas->WorldToScreen(2.0, 1.0);
    const int ax = static_cast<int>(s.x + shift.x);
    // The shift is turned in axes with y upwards, so its y is subtracted on the screen.
    const int ay = static_cast<int>(s.y - shift.y);
    const double te = escapement / 10.0 * std::numbers::pi / 180.0;
    // Two cuts to whole pixels follow each other, first the turned anchor and then the drop to the
    // foot. Joining them in one expression could move the result by a pixel.
    const TPoint2 foot = canvas->ScreenToWorld(static_cast<int>(ax + 12 * std::sin(te)),
                                               static_cast<int>(ay + 12 * std::cos(te)));
    e = Entities();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[2].Text(50), std::to_string(escapement / 10));
    EXPECT_NEAR(e[2].Real(10) * kUnit, foot.x, 1e-9);
    EXPECT_NEAR(e[2].Real(20) * kUnit, foot.y, 1e-9);

    // Along the font's own orientation: one more TEXT.
    canvas->TextOutFontAngle(0.0, 0.0, "%s", "x");
    EXPECT_EQ(Entities().size(), 4u);

    // Formatted texts stop at 199 bytes.
    EXPECT_EQ(canvas->TextOutFormat(0, 0, 0, "%s", std::string(300, 'x').c_str()), 199);
    EXPECT_EQ(Entities().back().Text(1), std::string(199, 'x'));
}

TEST_F(DxfCanvasTest, DimensionOfATwoMetreSegment) {
    canvas->DrawDimension(TLine2(1.0, 1.0, 3.0, 1.0, false));
    const auto e = Entities();
    ASSERT_EQ(e.size(), 4u);
    // The lines at both ends reach 0.6 m out from the segment, and the line between them lies at
    // 0.5 m, so the ends stick out 0.1 m beyond it.
    ExpectLine(e[0], {1.0, 1.0}, {1.0, 1.6});
    ExpectLine(e[1], {3.0, 1.0}, {3.0, 1.6});
    ExpectLine(e[2], {1.0, 1.5}, {3.0, 1.5});
    ASSERT_EQ(e[3].name, "TEXT");
    EXPECT_EQ(e[3].Text(1), "2.000");
    EXPECT_EQ(e[3].Text(62), "1"); // red
    EXPECT_EQ(e[3].Text(50), "0");
    EXPECT_NEAR(e[3].Real(40) * kUnit, 12.0 / kScale, 1e-6); // trunc(40 x 0.3) pixels
    // At 0.4 of the way and 0.7 out, through the pixel grid: within a pixel,
    // then down one font height to the text's foot.
    EXPECT_NEAR(e[3].Real(10) * kUnit, 1.8, 1.0 / kScale);
    EXPECT_NEAR(e[3].Real(20) * kUnit, 1.7 - 0.3, 1.0 / kScale);
    EXPECT_EQ(canvas->Font.Height(), 12);

    // A vertical segment turns its label and its normal.
    canvas->DrawDimension(TLine2(0.0, 0.0, 0.0, 5.0, false));
    const auto v = Entities();
    ASSERT_EQ(v.size(), 8u);
    // The offset goes to the left of the segment's direction: up for one running right, towards
    // negative x for one running up.
    ExpectLine(v[4], {0.0, 0.0}, {-0.6, 0.0});
    ExpectLine(v[6], {-0.5, 0.0}, {-0.5, 5.0});
    EXPECT_EQ(v[7].Text(1), "5.000");
    EXPECT_EQ(v[7].Text(50), "90");
}

TEST_F(DxfCanvasTest, DimensionOfAZeroLengthSegmentStaysAtItsStart) {
    // The ends are 0.2 mm apart, which counts as no length. The lines below collapse onto the
    // start point, and the end at 2.0002 is not drawn.
    canvas->DrawDimension(TLine2(2.0, 3.0, 2.0002, 3.0, false));
    const auto e = Entities();
    ASSERT_EQ(e.size(), 4u);
    ExpectLine(e[0], {2.0, 3.0}, {2.0, 3.0});
    ExpectLine(e[2], {2.0, 3.0}, {2.0, 3.0});
    EXPECT_EQ(e[3].Text(1), "0.000");
    // A segment without length points straight down; its label is turned to
    // read upwards, as on the screen, with its foot one font height (0.3 m)
    // beside the start.
    EXPECT_EQ(e[3].Text(50), "90");
    EXPECT_NEAR(e[3].Real(10) * kUnit, 2.0 + 0.3, 1.0 / kScale);
    EXPECT_NEAR(e[3].Real(20) * kUnit, 3.0, 1.0 / kScale);
}

// Segments running leftwards or down: their labels read upright as on the
// screen, turned half a turn, hanging from 0.4 m out at 0.6 of the way.
TEST_F(DxfCanvasTest, DimensionLabelsOfReversedSegmentsReadUpright) {
    struct TCase {
        TLine2 segment;
        const char* rotation;
    };
    const TCase cases[] = {
        {TLine2(3.0, 1.0, 1.0, 1.0, false), "0"},
        {TLine2(1.0, 5.0, 1.0, 1.0, false), "90"},
    };
    for (const TCase& c : cases) {
        canvas->DrawDimension(c.segment);
        const auto e = Entities();
        // The file keeps the entities of the earlier case, so the label of this one is the last
        // entry.
        const TCanvasEntity& label = e.back();
        ASSERT_EQ(label.name, "TEXT");
        EXPECT_EQ(label.Text(50), c.rotation);
        // The label's foot: the turned label's top left corner is 0.4 m out
        // on the segment's own side (its left), at 0.6 of its way.
        TLine2 segment = c.segment;
        // For the leftward segment this is x = 3 - 0.6 x 2 = 1.8 and y = 1 - 0.4 = 0.6, with the
        // foot 0.3 m below. For the downward one it is (1.4, 2.6), with the foot 0.3 m to the
        // right because the label is turned by 90 degrees.
        const TPoint2 top = segment.OffsetPoint(2, 0.4, 0.6);
        const double h = 0.3;
        const double turn = std::stod(c.rotation) * std::numbers::pi / 180.0;
        EXPECT_NEAR(label.Real(10) * kUnit, top.x + h * std::sin(turn), 2.0 / kScale);
        EXPECT_NEAR(label.Real(20) * kUnit, top.y - h * std::cos(turn), 2.0 / kScale);
    }
}

TEST_F(DxfCanvasTest, ArcsEllipsesAndDotsWriteNothing) {
    canvas->ArcWorld(0, 0, 1, 0, 1, 0, 1, psSolid);
    canvas->CircleWorld(0, 0, 1, 0, 1, psSolid, 0, bsSolid);
    canvas->EllipseWorld(0, 0, 1, 2, 0, 1, psSolid);
    canvas->DotWorld(0, 0, 3, 0);
    // The file stays completely empty, so the canvas itself adds no header or section around the
    // entities.
    EXPECT_EQ(Bytes(), "");
}

TEST_F(DxfCanvasTest, NothingIsWrittenWithoutAPositiveUnit) {
    for (double unit : {0.0, -1.0}) {
        // This canvas shares the fixture's file, which is still empty because the fixture's own
        // canvas draws nothing here. Its transform and pixel scale are valid, so the unit alone
        // stops the output.
        TDXFCanvas other(file.get(), Settings(unit));
        other.SetTransform(kScale, 0, kScale, 0, 0, 0, 400, 300);
        other.SetPixelsPerMetre(kScale);
        other.LineWorld(0, 0, 1, 1);
        other.Rectangle(0, 0, 5, 5);
        other.TextOut(0, 0, "a");
        other.DrawDimension(TLine2(0, 0, 1, 0, false));
    }
    EXPECT_EQ(Bytes(), "");
}

TEST_F(DxfCanvasTest, DrawingBeforeAValidTransformWritesNothing) {
    TDXFCanvas fresh(file.get(), Settings());
    fresh.SetPixelsPerMetre(kScale);
    EXPECT_FALSE(fresh.HasTransform());
    // A world line would not need the inverse transform, yet it too is held back until a transform
    // is set.
    fresh.LineWorld(0, 0, 1, 1);
    fresh.LineHook(0, 0, 5, 5);
    fresh.TextOutFormat(0, 0, 0, "%s", "a");
    fresh.SetTransform(0.0, 0, kScale, 0, 0, 0, 400, 300);
    fresh.SetTransform(kScale, 0, 0.0, 0, 0, 0, 400, 300);
    // NaN compares unequal to zero, so a check for a zero scale alone would let it through.
    fresh.SetTransform(std::nan(""), 0, kScale, 0, 0, 0, 400, 300);
    EXPECT_FALSE(fresh.HasTransform());
    fresh.LineHook(0, 0, 5, 5);
    EXPECT_EQ(Bytes(), "");

    // A refused transform keeps the one before it.
    fresh.SetTransform(kScale, 1.0, kScale, 2.0, 0, 0, 400, 300);
    // The refused call changes nothing at all: scale and origin still come from the line above,
    // and pixel calls go on working with them.
    fresh.SetTransform(0.0, 0, 0.0, 0, 0, 0, 10, 10);
    EXPECT_TRUE(fresh.HasTransform());
    EXPECT_EQ(fresh.GetScaleX(), kScale);
    EXPECT_EQ(fresh.GetOriginY(), 2.0);
    fresh.LineHook(0, 0, 5, 5);
    EXPECT_EQ(Entities().size(), 1u);
}

TEST_F(DxfCanvasTest, TextsNeedAPixelScale) {
    TDXFCanvas fresh(file.get(), Settings());
    fresh.SetTransform(kScale, 0, kScale, 0, 0, 0, 400, 300);
    // Zero and negative scales are ignored, so the value stays at its initial 0, which means that
    // no text can be sized.
    fresh.SetPixelsPerMetre(0.0);
    fresh.SetPixelsPerMetre(-3.0);
    EXPECT_EQ(fresh.GetPixelsPerMetre(), 0.0);
    fresh.TextOutWorld(1.0, 1.0, "a");
    EXPECT_EQ(Bytes(), "");
    fresh.SetPixelsPerMetre(20.0);
    fresh.Font.SetHeight(10);
    fresh.TextOutWorld(1.0, 1.0, "a");
    const auto e = Entities();
    ASSERT_EQ(e.size(), 1u);
    // Ten pixels at 20 per metre are 0.5 m. The text height follows this scale, not the
    // transform's 40 pixels per metre.
    EXPECT_NEAR(e[0].Real(40) * 0.001, 0.5, 1e-6);
}

TEST_F(DxfCanvasTest, CanvasStateTakesPenAndBrushButNotTheFont) {
    TCanvas window;
    window.Pen.Color = ColorRGB(1, 2, 3);
    window.Pen.Width = 4;
    window.Pen.Mode = pmXor;
    window.Brush.Color = ColorRGB(4, 5, 6);
    window.Brush.Style = bsClear;
    window.Font.SetHeight(99);
    // A null source is accepted and leaves pen and brush as they were.
    canvas->AssignCanvasState(nullptr);
    EXPECT_EQ(canvas->Pen.Color, ColorRGB(255, 0, 0));
    canvas->AssignCanvasState(&window);
    // The whole pen is compared, so its mode is taken over along with colour and width.
    EXPECT_EQ(canvas->Pen, window.Pen);
    EXPECT_EQ(canvas->Brush, window.Brush);
    // The font keeps the 12 from the fixture and not the window's 99, so text heights in the
    // drawing do not change with the window's font.
    EXPECT_EQ(canvas->Font.Height(), 12);
}

} // namespace

} // namespace cadimport_dxfcanvas_test_file
