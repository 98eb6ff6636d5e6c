/*
 * Checks graph items on their own: their defaults, their setters, what they draw and how they are
 * stored in an ini profile. Drawing goes to a recording backend, so the tests compare the order,
 * coordinates, pens, brushes and fonts of the calls instead of pixels. Items work in logical units
 * and Draw scales them, which is why many expected numbers are products cut down to whole pixels.
 * Drawing can also change an item, since some alignments shrink its box to the text. The storage
 * tests write an item, parse the serialized text and read it into a new item.
 */
#include "graphs/graphitem.h"

#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "graphs/tests/graphtesthelp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace graphs_graphitem_test_file {

namespace {

// The backend is declared before the canvas, so it exists when the constructor attaches it and
// outlives the canvas.
struct TItemCanvas {
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    TItemCanvas() { canvas.SetHandle(&backend); }
    std::vector<TCanvasCall> Texts() const { return backend.Of(TCanvasCall::Text); }
};

class GraphItem : public ::testing::Test {
protected:
    // New text items take their face from these settings, so the fonts have to be set before an
    // item is built. That is why the tests create items in their bodies and not as fixture
    // members.
    void SetUp() override { SetGraphTestFonts(); }
    void TearDown() override { ResetProgramState(); }
};

TEST_F(GraphItem, NewItems) {
    Tgraph_item item;
    EXPECT_EQ(item.item_kind, "ITEM");
    // The distance of the frame's shadow, which the frame test below relies on.
    EXPECT_EQ(item.zuzi_offset, 6);
    EXPECT_EQ(item.haikei_color, 0xFFFFFFu);
    Tgraph_item_text text;
    EXPECT_EQ(text.item_kind, "TEXT");
    EXPECT_EQ(text.font_name, "AltFace");
    EXPECT_EQ(text.font_size, 14);
    EXPECT_EQ(text.font_bold, 1);
    // Code 4 is the default for both alignments; the alignment table relies on it.
    EXPECT_EQ(text.align_v, 4);
    EXPECT_EQ(text.align_h, 4);
    EXPECT_EQ(text.font_zuzi_color, 0xFFFFFFu);
}

TEST_F(GraphItem, SettersOfThePlainItemDoNothing) {
    Tgraph_item item;
    // The plain item has no text, colour or rows to set, and reports false instead of failing.
    EXPECT_FALSE(item.SetText("x"));
    EXPECT_FALSE(item.SetColor(0x123456));
    EXPECT_FALSE(item.ClearLegendRows());
    EXPECT_FALSE(item.AddLegendRow(0, 0, "x"));

    Tgraph_item_text text;
    // Calling through the base shows that the setters are virtual and reach the text item.
    Tgraph_item& base = text;
    EXPECT_TRUE(base.SetText("kWh"));
    EXPECT_TRUE(base.SetColor(0x123456));
    EXPECT_EQ(text.text, "kWh");
    EXPECT_EQ(text.font_color, 0x123456u);
}

TEST_F(GraphItem, SetRectChangesOnlySidesThatAreNotMinusOne) {
    Tgraph_item item;
    EXPECT_EQ(item.SetRect(10, 20, 30, 40), 1);
    // -1 means that the side stays as it is, so only the top changes here, from 20 to 50. It
    // follows that -1 itself cannot be set as a coordinate this way.
    EXPECT_EQ(item.SetRect(-1, 50, -1, -1), 1);
    int l = 0, t = 0, r = 0, b = 0;
    EXPECT_TRUE(item.GetRect(l, t, r, b));
    EXPECT_EQ(TRect(l, t, r, b), TRect(10, 50, 30, 40));
}

TEST_F(GraphItem, FramesOfTheStyles) {
    struct TFrameCase {
        int style;
        bool shadow;
        std::size_t rectangles;
        std::size_t polygons;
    };
    // Style 1 draws rectangles and style 2 polygons, one for the frame and one more for a shadow.
    // Other styles draw nothing, even with the shadow flag set.
    const TFrameCase cases[] = {
        {0, true, 0, 0}, {3, true, 0, 0},  {-1, false, 0, 0}, {1, false, 1, 0},
        {1, true, 2, 0}, {2, false, 0, 1}, {2, true, 0, 2},
    };
    for (const TFrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " shadow " << c.shadow);
        TItemCanvas out;
        Tgraph_item item;
        item.SetRect(100, 50, 200, 150);
        item.style = c.style;
        item.haikei_zuzi_flg = c.shadow;
        item.haikei_color = 0x00FF00;
        item.haikei_waku_color = 0x0000FF;
        item.haikei_zuzi_color = 0x808080;
        // Draw reports true even when the style gives it nothing to draw.
        EXPECT_TRUE(item.Draw(out.canvas, 2.0, 1.5));
        EXPECT_EQ(item.scale_x, 2.0);
        EXPECT_EQ(item.scale_y, 1.5);
        // The total equals the sum of both kinds, so no other call slipped in.
        EXPECT_EQ(out.backend.calls.size(), c.rectangles + c.polygons);
        EXPECT_EQ(out.backend.Count(TCanvasCall::Rectangle), c.rectangles);
        EXPECT_EQ(out.backend.Count(TCanvasCall::Polygon), c.polygons);
    }
}

TEST_F(GraphItem, FrameLiesThreeUnitsOutsideAndItsShadowSixFurther) {
    TItemCanvas out;
    Tgraph_item item;
    item.SetRect(100, 50, 200, 150);
    item.style = 1;
    item.haikei_zuzi_flg = 1;
    item.haikei_color = 0x00FF00;
    item.haikei_waku_color = 0x0000FF;
    item.haikei_zuzi_color = 0x808080;
    item.Draw(out.canvas, 2.0, 1.5);
    const std::vector<TCanvasCall> rects = out.backend.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    // The shadow comes first so that the frame covers it. Scaled by 2 and 1.5, top 53 becomes 79.5
    // and is cut to 79; bottom 159 becomes 238.5 and is cut to 238.
    EXPECT_EQ(rects[0].rect, TRect(206, 79, 418, 238)); // (103, 53)-(209, 159) scaled
    EXPECT_EQ(rects[0].pen.Width, 0);
    EXPECT_EQ(rects[0].pen.Color, 0x808080u);
    EXPECT_EQ(rects[0].brush.Color, 0x808080u);
    EXPECT_EQ(rects[1].rect, TRect(194, 70, 406, 229)); // (97, 47)-(203, 153) scaled
    EXPECT_EQ(rects[1].pen.Width, 1);
    EXPECT_EQ(rects[1].pen.Color, 0x0000FFu);
    EXPECT_EQ(rects[1].brush.Color, 0x00FF00u);
    EXPECT_EQ(rects[1].brush.Style, bsSolid);

    // The rounded frame spans the same box, its corners cut.
    TItemCanvas round;
    item.style = 2;
    item.haikei_zuzi_flg = 0;
    item.Draw(round.canvas, 2.0, 1.5);
    const std::vector<TCanvasCall> polygons = round.backend.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<TPoint>& p = polygons[0].points;
    // The extreme points of the polygon give its bounding box, which has to match the plain frame.
    const auto [minX, maxX] =
        std::minmax_element(p.begin(), p.end(), [](TPoint a, TPoint b) { return a.x < b.x; });
    const auto [minY, maxY] =
        std::minmax_element(p.begin(), p.end(), [](TPoint a, TPoint b) { return a.y < b.y; });
    EXPECT_EQ(TRect(minX->x, minY->y, maxX->x, maxY->y), TRect(194, 70, 406, 229));
    // The box corner itself is not among the points, which proves that the corner is cut off.
    EXPECT_TRUE(std::none_of(p.begin(), p.end(), [](TPoint q) { return XY(q) == TXY{194, 70}; }));
}

// One row of the alignment table: direction and code (the same for both
// alignments), the text point and the box after drawing, in logical units.
struct TAlignCase {
    int direct;
    int code;
    int x;
    int y;
    TRect box;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of TAlignCase. It
// names the failing row instead of dumping bytes.
void PrintTo(const TAlignCase& c, std::ostream* os) {
    *os << "direction " << c.direct << " code " << c.code;
}

class GraphItemAlignment : public GraphItem, public ::testing::WithParamInterface<TAlignCase> {};

// Box (100, 50)-(201, 151), scales 2 and 1.25: font height trunc(14 x 1.625) =
// 22, so "ABCD" measures 44 x 22 pixels: horizontal 22 x 17.6 units, turned
// 35.2 along and 11 across.
TEST_P(GraphItemAlignment, TextPointAndFittedBox) {
    const TAlignCase& c = GetParam();
    TItemCanvas out;
    Tgraph_item_text item;
    item.SetRect(100, 50, 201, 151);
    item.SetText("ABCD");
    item.SetFontDirect(c.direct);
    // The default is left unset on purpose, so the rows with code 4 also check a new item's
    // alignment.
    if (c.code != 4) { // 4 is the default
        item.SetAlignV(c.code);
        item.SetAlignH(c.code);
    }
    EXPECT_TRUE(item.Draw(out.canvas, 2.0, 1.25));
    const std::vector<TCanvasCall> texts = out.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ABCD");
    // The table holds logical units; the canvas gets them scaled and cut: y 91 becomes 113.75,
    // drawn at 113.
    EXPECT_EQ(XY(texts[0].points[0]),
              (TXY{static_cast<int>(c.x * 2.0), static_cast<int>(c.y * 1.25)}));
    EXPECT_EQ(texts[0].font.Log.lfHeight, 22);
    // Escapement counts tenths of a degree, counter-clockwise when positive: direction 1 turns the
    // text clockwise, 2 the other way, and any other direction leaves it level.
    EXPECT_EQ(texts[0].font.Log.lfEscapement, c.direct == 1 ? -900 : c.direct == 2 ? 900 : 0);
    EXPECT_EQ(texts[0].font.Log.lfOrientation, texts[0].font.Log.lfEscapement);
    // A clear brush keeps the text from painting a background over the frame.
    EXPECT_EQ(texts[0].brush.Style, bsClear);
    EXPECT_EQ(item.item_rect, c.box);
}

// The same box that the test sets; rows that use it expect drawing to leave the box alone.
const TRect kAlignBox(100, 50, 201, 151);

// Columns are direction, code, x, y and box. Level text with code 1 is centred: 100 + (101 - 22) /
// 2 = 139.5, cut to 139, and 50 + (101 - 17.6) / 2 = 91.7, cut to 91. Code 2 ends at the far
// sides: 201 - 22 = 179 and 151 - 17.6 = 133.4, cut to 133. Codes 3 and 4 shrink the box to the
// text, 22 wide and 17.6 high, so it ends at 122 and 67.
INSTANTIATE_TEST_SUITE_P(
    Table, GraphItemAlignment,
    ::testing::Values(
        TAlignCase{0, 0, 100, 50, kAlignBox}, TAlignCase{0, 1, 139, 91, kAlignBox},
        TAlignCase{0, 2, 179, 133, kAlignBox}, TAlignCase{0, 3, 100, 50, TRect(100, 50, 122, 67)},
        TAlignCase{0, 4, 100, 50, TRect(100, 50, 122, 67)}, TAlignCase{2, 0, 100, 151, kAlignBox},
        TAlignCase{2, 1, 144, 118, kAlignBox}, TAlignCase{2, 2, 190, 85, kAlignBox},
        TAlignCase{2, 3, 100, 151, TRect(100, 115, 111, 151)},
        TAlignCase{2, 4, 100, 85, TRect(100, 50, 111, 85)}, TAlignCase{1, 0, 201, 50, kAlignBox},
        TAlignCase{1, 1, 156, 82, kAlignBox}, TAlignCase{1, 2, 111, 115, kAlignBox},
        TAlignCase{1, 3, 201, 50, TRect(190, 50, 201, 85)},
        TAlignCase{1, 4, 111, 50, TRect(100, 50, 111, 85)},
        // Codes and directions outside the table are taken as 0.
        TAlignCase{0, 5, 100, 50, kAlignBox}, TAlignCase{0, -1, 100, 50, kAlignBox},
        TAlignCase{3, 1, 139, 91, kAlignBox}, TAlignCase{-900, 0, 100, 50, kAlignBox}));

TEST_F(GraphItem, TextShadowFrameAndFontsOfADrawing) {
    TItemCanvas out;
    Tgraph_item_text item;
    item.SetRect(100, 50, 200, 150);
    item.SetAlignV(0);
    item.SetAlignH(0);
    item.SetText("100%s");
    item.style = 1;
    item.font_zuzi_flg = 1;
    item.font_zuzi_color = 0xEEEEEE;
    item.SetColor(0x112233);
    item.font_bold = 0;
    item.SetFontName("Face31_________________________"); // 31 bytes: used
    // A face that must not survive the drawing, checked at the end.
    out.canvas.Font.Log.lfFaceName = "Before";
    EXPECT_TRUE(item.Draw(out.canvas, 2.0, 1.5));
    // The font scale is the mean of both scales, (2 + 1.5) / 2. It gives the height below: 14 x
    // 1.75 = 24.5, cut to 24.
    EXPECT_EQ(item.font_scale, 1.75);

    // Frame, text shadow and text, in this order, so each covers the one before it.
    ASSERT_EQ(out.backend.calls.size(), 3u);
    EXPECT_EQ(out.backend.calls[0].kind, TCanvasCall::Rectangle); // the frame first
    const std::vector<TCanvasCall> texts = out.Texts();
    // The text shadow lies 2 units right and 1 down in logical units; 51 x 1.5 = 76.5 is cut to
    // 76.
    EXPECT_EQ(XY(texts[0].points[0]), (TXY{204, 76})); // (102, 51) scaled
    EXPECT_EQ(texts[0].font.Color, 0xEEEEEEu);
    EXPECT_EQ(XY(texts[1].points[0]), (TXY{200, 75}));
    EXPECT_EQ(texts[1].font.Color, 0x112233u);
    EXPECT_EQ(texts[1].text, "100%s"); // drawn literally
    EXPECT_EQ(texts[1].font.Log.lfFaceName, "Face31_________________________");
    EXPECT_EQ(texts[1].font.Log.lfWeight, FW_NORMAL);
    EXPECT_EQ(texts[1].font.Log.lfHeight, 24);
    EXPECT_EQ(texts[1].font.Log.lfCharSet, 128);
    EXPECT_EQ(texts[1].font.Log.lfPitchAndFamily, FF_ROMAN);

    // Afterwards the canvas keeps the unturned font in the alternative face.
    EXPECT_EQ(out.canvas.Font.Log, item.MakeFont(item.font_size));
    EXPECT_EQ(out.canvas.Font.Log.lfFaceName, "AltFace");

    item.SetFontName("Face32__________________________"); // 32 bytes: ignored
    item.Draw(out.canvas, 2.0, 1.5);
    // The backend still holds the calls of the first drawing, so only the last text belongs to
    // this one.
    EXPECT_EQ(out.Texts().back().font.Log.lfFaceName, "AltFace");
}

TEST_F(GraphItem, ADrawingAtZeroScaleStaysFinite) {
    TItemCanvas out;
    Tgraph_item_text item;
    item.SetRect(100, 50, 200, 150);
    item.SetText("ABCD");
    EXPECT_TRUE(item.Draw(out.canvas, 0.0, 0.0));
    // At scale 0 the fitted box shrinks to its top left corner; turning pixels back into units
    // must not divide by zero.
    EXPECT_EQ(item.item_rect, TRect(100, 50, 100, 50));
    // The smallest int is written as a difference because 2147483648 does not fit an int. The
    // width of this box does not fit one either, so sizes cannot be computed in plain int.
    item.SetRect(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647);
    item.SetAlignV(1);
    item.SetAlignH(1);
    item.style = 2;
    item.haikei_zuzi_flg = 1;
    // One product is far beyond the int range and the other close to zero. Only the return is
    // checked, not the coordinates.
    EXPECT_TRUE(item.Draw(out.canvas, 1e300, 1e-300));
}

TEST_F(GraphItem, WrittenAndReadBackKeepsEveryStoredKey) {
    Tgraph_item_text item;
    item.item_kind = "TEXT";
    item.SetRect(11, 22, 333, 444);
    item.style = 2;
    // The top bit is set here and in font_color, so a colour handled as a signed number would not
    // come back the same.
    item.haikei_color = 0x80000001;
    item.haikei_waku_color = 0x123456;
    item.haikei_zuzi_flg = 1;
    item.haikei_zuzi_color = 0x654321;
    item.text = "日射量 [kWh/m²]";
    item.font_name = "IPAGothic";
    item.font_size = 18;
    item.font_bold = 0;
    item.font_color = 0xFF00000F;
    item.font_direct = 2;
    item.font_zuzi_flg = 1;
    item.font_zuzi_color = 0xFFFFFFFF;
    Platform::Ini::TProfile ini;
    EXPECT_EQ(item.Write(ini, 3), 1);
    // Ten keys of the plain item come first, then eight of the text item. The alignments are not
    // among them, so they are not stored.
    EXPECT_EQ(ini.KeyNames("ITEM3"),
              (std::vector<std::string>{
                  "item_kind", "item_rect.Top", "item_rect.Left", "item_rect.Bottom",
                  "item_rect.Right", "style", "haikei_color", "haikei_waku_color",
                  "haikei_zuzi_flg", "haikei_zuzi_color", "text", "font_name", "font_size",
                  "font_bold", "font_color", "font_direct", "font_zuzi_flg", "font_zuzi_color"}));
    // 0xFF00000F is written as an unsigned decimal, not as a negative number.
    EXPECT_EQ(ini.Get("ITEM3", "font_color"), "4278190095");
    EXPECT_EQ(ini.Get("ITEM3", "haikei_zuzi_flg"), "1");
    EXPECT_EQ(ini.Get("ITEM3", "font_bold"), "0");

    Platform::Ini::TProfile parsed;
    // Going through the serialized text also tests the file format, including the characters
    // outside ASCII.
    parsed.Parse(ini.Serialize());
    Tgraph_item_text back;
    EXPECT_EQ(back.Read(parsed, 3), 1);
    EXPECT_EQ(back.item_kind, "TEXT");
    EXPECT_EQ(back.item_rect, TRect(11, 22, 333, 444));
    EXPECT_EQ(back.style, 2);
    EXPECT_EQ(back.haikei_color, 0x80000001u);
    EXPECT_EQ(back.haikei_waku_color, 0x123456u);
    EXPECT_EQ(back.haikei_zuzi_flg, 1);
    EXPECT_EQ(back.haikei_zuzi_color, 0x654321u);
    EXPECT_EQ(back.text, "日射量 [kWh/m²]");
    EXPECT_EQ(back.font_name, "IPAGothic");
    EXPECT_EQ(back.font_size, 18);
    EXPECT_EQ(back.font_bold, 0);
    EXPECT_EQ(back.font_color, 0xFF00000Fu);
    EXPECT_EQ(back.font_direct, 2);
    EXPECT_EQ(back.font_zuzi_flg, 1);
    EXPECT_EQ(back.font_zuzi_color, 0xFFFFFFFFu);

    // The plain item writes and reads its own keys only.
    Tgraph_item plain;
    EXPECT_EQ(plain.Read(parsed, 3), 1);
    EXPECT_EQ(plain.item_kind, "TEXT");
    EXPECT_EQ(plain.haikei_color, 0x80000001u);
    Platform::Ini::TProfile own;
    plain.Write(own, 0);
    // The section it was read from has 18 keys, but the eight text keys are neither kept nor
    // written again.
    EXPECT_EQ(own.KeyNames("ITEM0").size(), 10u);
}

TEST_F(GraphItem, ReadingDefaultsAndValueForms) {
    Platform::Ini::TProfile ini;
    // ITEM0 is present but empty and shows the defaults; ITEM1 mixes valid forms, such as
    // hexadecimal with $ or 0x, with values that cannot be used: 7x, 99999999999 and 1.5.
    ini.Parse("[ITEM0]\n"
              "[ITEM1]\nitem_kind=LEGEND\nitem_rect.Top=$1F\nitem_rect.Left=-12\n"
              "item_rect.Bottom=7x\nitem_rect.Right=99999999999\nstyle=0x2\n"
              "haikei_color=-16777201\nhaikei_zuzi_flg=2\nfont_bold=0\nfont_direct=7\n"
              "font_color=4294967296\nfont_size=1.5\n");
    Tgraph_item_text empty;
    empty.Read(ini, 0);
    // A missing key overwrites the kind that the constructor had set to TEXT.
    EXPECT_EQ(empty.item_kind, "");
    EXPECT_EQ(empty.item_rect, TRect());
    EXPECT_EQ(empty.haikei_color, 0xFFFFFFu);
    EXPECT_EQ(empty.haikei_waku_color, 0u);
    EXPECT_EQ(empty.font_name, "UiFace"); // a new item has the alternative face
    EXPECT_EQ(empty.font_size, 14);
    EXPECT_EQ(empty.font_bold, 1);
    EXPECT_EQ(empty.font_zuzi_color, 0xFFFFFFu);

    Tgraph_item_text forms;
    forms.Read(ini, 1);
    EXPECT_EQ(forms.item_kind, "LEGEND");
    EXPECT_EQ(forms.item_rect, TRect(-12, 31, 0, 0)); // bad integers give the default
    EXPECT_EQ(forms.style, 2);
    // -16777201 plus 4294967296 is 4278190095, the same colour as 0xFF00000F.
    EXPECT_EQ(forms.haikei_color, 0xFF00000Fu); // an older signed form
    // The stored 2 becomes 1: any value other than 0 would be expected to count as set, but only 2
    // is tried here.
    EXPECT_EQ(forms.haikei_zuzi_flg, 1);
    EXPECT_EQ(forms.font_bold, 0);
    EXPECT_EQ(forms.font_direct, 7); // kept as read, drawn as 0
    // 4294967296 is one more than 32 bits can hold and reads as 0.
    EXPECT_EQ(forms.font_color, 0u);
    EXPECT_EQ(forms.font_size, 14);
}

TEST_F(GraphItem, ATextIsStoredOnOneLine) {
    Tgraph_item_text item;
    // Written as it stands, this text would open a section of its own when the profile is parsed
    // again.
    item.SetText("line\r\n[GRAPH]\nkind=1");
    Platform::Ini::TProfile ini;
    item.Write(ini, 0);
    Platform::Ini::TProfile parsed;
    parsed.Parse(ini.Serialize());
    EXPECT_EQ(parsed.SectionNames(), std::vector<std::string>{"ITEM0"});
    // Carriage return and line feed each become one space, hence the two spaces after the first
    // word. The line breaks are therefore lost for good.
    EXPECT_EQ(parsed.Get("ITEM0", "text"), "line  [GRAPH] kind=1");
}

} // namespace

} // namespace graphs_graphitem_test_file
