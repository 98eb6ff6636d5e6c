/*
 * Checks the texts the drawer writes over the CAD picture: which words, in which colours, at which
 * pixels. The fixture joins a recording backend, a canvas and a colour setting to a 640 by 480
 * drawer; a test calls a drawing method and reads back the recorded text calls. Wordings and
 * lengths come from the global string table and unit converter, which tests change and TearDown
 * resets. Calls pile up in the backend until it is cleared.
 */
#include "cadview/caddrawer.h"
#include "cadview/democaption.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "core/ttime.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "model/setubi.h"

#include <gtest/gtest.h>

#include <utility>

namespace cadview_caddrawercaptions_test_file {

namespace {

using Pixel = std::pair<int, int>;
Pixel At(const TCanvasCall& c) {
    return {c.points.at(0).x, c.points.at(0).y};
}

class DrawerCaptions : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.SetHandle(&backend);
        drawer = TCadDrawer(&canvas, TRect(0, 0, 640, 480)); // caption height 16
        // The drawer holds the address, so colours set or changed after this call still reach it.
        drawer.SetColorSetting(&colors);
        colors.Memo = 0x112233;
        colors.CadBack = 0x445566;
    }
    void TearDown() override {
        // Both objects are global: without the reset, a changed unit or text would carry over into
        // later tests.
        ResetGlobalUnitConverter();
        Translation::ResetTransString();
    }
    // The recorded texts drawn in the given colour.
    std::vector<TCanvasCall> TextsIn(TColor color) const {
        std::vector<TCanvasCall> out;
        for (const auto& c : backend.Of(TCanvasCall::Text)) {
            // Outlined captions draw their halo copies in another colour, so filtering by Memo
            // leaves the front text alone.
            if (c.font.Color == color) {
                out.push_back(c);
            }
        }
        return out;
    }
    // Returns the live global table, so a test that writes to it changes the texts drawn next.
    Dovuvaz_VesmiraIni& Ini() { return *Translation::TransString().GetVesmiraIni(); }

    TRecordingCanvasBackend backend;
    TCanvas canvas;
    TColorSetting colors;
    TCadDrawer drawer{nullptr, TRect()};
};

TEST_F(DrawerCaptions, CoordinateReadoutShowsBothLengthsInTheProgramUnits) {
    struct Case {
        bool metric;
        std::string x, y;
    };
    GlobalUnitConverter().SetMetric();
    const std::string mx = GlobalUnitConverter().LengthToString(1.5);
    const std::string my = GlobalUnitConverter().LengthToString(-2.25);
    GlobalUnitConverter().SetImperial();
    const std::string fx = GlobalUnitConverter().LengthToString(1.5);
    const std::string fy = GlobalUnitConverter().LengthToString(-2.25);
    // If both units gave the same string, the loop below could pass without the unit being used.
    ASSERT_NE(mx, fx);
    for (const Case& c : {Case{true, mx, my}, Case{false, fx, fy}}) {
        backend.Clear();
        GlobalUnitConverter().SetMetricFlag(c.metric);
        drawer.DrawCoordinateReadout(1.5, -2.25);
        const auto texts = backend.Of(TCanvasCall::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "   X point " + c.x + "     Y point " + c.y + "   ");
        EXPECT_EQ(At(texts[0]), Pixel(20, 3));
        EXPECT_EQ(texts[0].font.Color, colors.Memo);
        EXPECT_EQ(texts[0].brush.Color, colors.CadBack);
        EXPECT_EQ(texts[0].font.Height(), -16);
    }
}

TEST_F(DrawerCaptions, TextsComeFromTheStringTableAndBadPlaceholdersStayVisible) {
    GlobalUnitConverter().SetMetric();
    Ini().Zuzi_Locate.Coordinate = "%s;%s";
    drawer.DrawCoordinateReadout(1.0, 2.0);
    Ini().Zuzi_Locate.Coordinate = "%d %s"; // a text that asks for a number
    drawer.DrawCoordinateReadout(1.0, 2.0);
    const auto texts = backend.Of(TCanvasCall::Text);
    ASSERT_EQ(texts.size(), 2u);
    const std::string one = GlobalUnitConverter().LengthToString(1.0);
    const std::string two = GlobalUnitConverter().LengthToString(2.0);
    EXPECT_EQ(texts[0].text, "   " + one + ";" + two + "   ");
    // The %d cannot take the length string, so it stays in the text, right after the three leading
    // spaces.
    EXPECT_EQ(texts[1].text.find("%d"), 3u);
}

TEST_F(DrawerCaptions, TimeCaptionIsOutlinedBelowThePlaceCaption) {
    drawer.DrawTimeCaption(Ttime(2024, 3, 7, 9, 5, 0));
    const auto texts = backend.Of(TCanvasCall::Text);
    ASSERT_EQ(texts.size(), 9u); // eight halo copies, then the text
    const auto front = TextsIn(colors.Memo);
    ASSERT_EQ(front.size(), 1u);
    // Month and day are padded with a space, hour and minute with a zero.
    EXPECT_EQ(front[0].text, " 3/ 7 09:05");
    // Three average widths (8) in, two and a half lines (16) down.
    EXPECT_EQ(At(front[0]), Pixel(24, 40));
    EXPECT_EQ(front[0].font.Height(), -16);
}

// Records where the drawer asks for the demonstration caption.
class TNotedCaption : public TDemoCaption {
public:
    void DrawCaption(TCanvas&, int x, int y, const TRect& clientRect) const override {
        calls.push_back({x, y});
        rect = clientRect;
    }
    // Mutable because DrawCaption is const but has to record its call.
    mutable std::vector<Pixel> calls;
    mutable TRect rect;
};

TEST_F(DrawerCaptions, PlaceCaptionNamesTheStationAndHandsTheDemonstrationItsPlace) {
    Tsetubi settings;
    settings.placeName = "Tokyo";
    TNotedCaption director;
    TDrawFlags flags;
    drawer.DrawPlaceCaption(settings, &director, flags);
    const auto front = TextsIn(colors.Memo);
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(front[0].text, "region Tokyo");
    EXPECT_EQ(At(front[0]), Pixel(24, 16)); // three average widths in, one line down
    EXPECT_EQ(front[0].font.Height(), -16);
    EXPECT_TRUE(director.calls.empty()); // not a demonstration

    flags.demonstration = true;
    drawer.DrawPlaceCaption(settings, &director, flags);
    ASSERT_EQ(director.calls.size(), 1u);
    // The x is the caption's own 24 plus the width of a sample text; the y is 16 + 48 = 64, three
    // lines below the caption.
    EXPECT_EQ(director.calls[0], Pixel(24 + canvas.TextWidth("12aa28aa"), 16 + 3 * 16));
    EXPECT_EQ(director.rect.right, 640);
    drawer.DrawPlaceCaption(settings, nullptr, flags); // no director: the caption only
    // One front text for each of the three calls, as the backend is not cleared between them.
    EXPECT_EQ(TextsIn(colors.Memo).size(), 3u);
}

TEST_F(DrawerCaptions, PlacementHelpLinesFollowTheFlagAndPickMode) {
    const auto& z = Ini().zuzi;
    struct Case {
        bool placing;
        int pickMode;
        std::string second, third;
    };
    // While placing, the pick mode makes no difference; otherwise -1 asks to choose and 0 to
    // relocate.
    const Case cases[] = {
        {true, -1, z.LClickOk, z.RClickCancel},
        {true, 2, z.LClickOk, z.RClickCancel},
        {false, -1, z.LClickChoose, z.RClickFinish},
        {false, 0, z.LClickRelocate, z.RClickFinish},
    };
    for (const Case& c : cases) {
        backend.Clear();
        canvas.Font.SetHeight(-20); // left by earlier drawing: spaces the first line only
        drawer.DrawPlacementHelp(c.placing, c.pickMode);
        const auto texts = backend.Of(TCanvasCall::Text);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].text, z.Message_Disp);
        EXPECT_EQ(texts[1].text, c.second);
        EXPECT_EQ(texts[2].text, c.third);
        // Two lines of the old height 20 give 3 + 40 = 43; the next lines follow at the caption
        // height of 16, at 59 and 75.
        EXPECT_EQ(At(texts[0]), Pixel(20, 3 + 40));
        EXPECT_EQ(At(texts[1]), Pixel(20, 3 + 56));
        EXPECT_EQ(At(texts[2]), Pixel(20, 3 + 72));
        for (const auto& t : texts) {
            EXPECT_EQ(t.font.Color, colors.Memo);
            EXPECT_EQ(t.brush.Color, colors.CadBack);
        }
    }
}

TEST_F(DrawerCaptions, NothingIsDrawnWithoutColours) {
    // The canvas is still attached, so the empty record comes from the missing colours alone.
    drawer.SetColorSetting(nullptr);
    drawer.DrawCoordinateReadout(0, 0);
    drawer.DrawTimeCaption(Ttime(2024, 1, 1, 0, 0, 0));
    drawer.DrawPlacementHelp(true, 0);
    EXPECT_TRUE(backend.calls.empty());
}

} // namespace

}  // namespace cadview_caddrawercaptions_test_file
