#include "document/locuspage.h"

#include "core/canvas.h"
#include "core/palette.h"
#include "core/recordingcanvas.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "model/panel.h"
#include "model/setubi.h"

#include <gtest/gtest.h>

namespace document_locuspage_test_file {

namespace {

TEST(LocusPage, CoordinateLine) {
    struct TCase {
        double value;
        const char* text;
    };
    for (const TCase& c : {TCase{-33.8650, "33度51.9分"}, TCase{35.0, "35度0.0分"},
                           TCase{35.9995, "36度0.0分"}, TCase{139.7500, "139度45.0分"}}) {
        EXPECT_EQ(FormatDegreesMinutes(c.value), c.text) << c.value;
    }
    EXPECT_EQ(FormatLocusCoordinates(-33.8650, 151.2094),
              "Latitude:S.L.33度51.9分Longitude:E.L.151度12.6分");
    EXPECT_EQ(FormatLocusCoordinates(0.0, 0.0), "Latitude:S.L.0度0.0分Longitude:W.L.0度0.0分");
}

class LocusPageDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.SetHandle(&backend);
        Cad::Draw::Locus::TKiseki_1day locus;
        locus.rect = TRect(0, 0, 800, 600);
        locus.stepCount = 2;
        locus.times = {540, 630};
        doc.Loci.push_back(locus);
        Tsetubi site = doc.GetSetubi();
        site.siteLatitude = -33.8650;
        site.siteLongitude = 151.2094;
        doc.SetSetubi(site);
        doc.SimStart = Ttime(2024, 1, 1, 9, 0, 0);
        doc.SimEnd = Ttime(2024, 1, 1, 10, 30, 0);
        doc.SimStep = 90;
        doc.SetTime(Ttime(2024, 6, 21, 9, 0, 0));
    }
    std::vector<TCanvasCall> Texts() const { return backend.Of(TCanvasCall::Text); }

    TRecordingCanvasBackend backend;
    TCanvas canvas;
    Tkage doc;
};

TEST_F(LocusPageDrawing, SixHundredPixelPage) {
    doc.DrawLocusPage(canvas, 100, 50, 700, 898, 0, 0.0, "");
    // h = 10, L = 12: the picture 72 below the top, scaled into the room left
    // of the legend column (60 left of the right edge) less half a text height.
    const auto rectangles = backend.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(rectangles.size(), 2u);
    const TCanvasCall& frame = rectangles[0];
    EXPECT_EQ(frame.pen.Color, 0xFF0000u);
    EXPECT_EQ(frame.brush.Style, bsClear);
    EXPECT_EQ(frame.rect.left, 95);
    EXPECT_EQ(frame.rect.top, 50 + 72 - 5);
    EXPECT_EQ(frame.rect.right, 100 + 535 + 5); // 800 x (640 - 5 - 100) / 800
    EXPECT_EQ(frame.rect.bottom, 50 + 72 + 401 + 5);

    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u + 4u);
    EXPECT_EQ(texts[0].text, "----  9:00");
    EXPECT_EQ(texts[0].points[0].x, 640 + 5);
    EXPECT_EQ(texts[0].points[0].y, 50 + 48);
    EXPECT_EQ(texts[0].font.Color, SeriesColor(0));
    EXPECT_EQ(texts[0].font.Height(), -10);
    EXPECT_EQ(texts[1].text, "---- 10:30");
    EXPECT_EQ(texts[1].points[0].y, 50 + 60);
    EXPECT_EQ(texts[1].font.Color, SeriesColor(1));

    const TCanvasCall& legend = rectangles[1];
    EXPECT_EQ(legend.pen.Color, clBlack);
    EXPECT_EQ(legend.rect.left, 642);
    EXPECT_EQ(legend.rect.top, 50 + 45);
    EXPECT_EQ(legend.rect.bottom, 50 + 75);

    EXPECT_EQ(texts[2].text, "Latitude:S.L.33度51.9分Longitude:E.L.151度12.6分");
    EXPECT_EQ(texts[2].points[0].x, 120);
    EXPECT_EQ(texts[2].points[0].y, 50 + 12);
    EXPECT_EQ(texts[5].text, " 6月21日  9時00分～10時30分　計算間隔 90分");
    EXPECT_EQ(texts[5].points[0].y, 50 + 48);
}

TEST_F(LocusPageDrawing, PlaceLineOnlyInItsModesAndNothingBeyondTheList) {
    doc.ViewSetting.PlaceTimeMode = 3;
    doc.DrawLocusPage(canvas, 0, 0, 600, 848, 0, 0.0, "");
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u + 3u);
    EXPECT_EQ(texts[3].text.rfind("視点", 0), 0u); // moved up into the place line
    EXPECT_EQ(texts[3].points[0].y, 24);

    backend.Clear();
    doc.DrawLocusPage(canvas, 0, 0, 600, 848, 1, 0.0, "");
    doc.DrawLocusPage(canvas, 0, 0, 600, 848, -1, 0.0, "");
    EXPECT_TRUE(backend.calls.empty());
}

// A title line goes above the header and a capacity adds the line of the
// first array's module and the capacity between the header and the picture.
TEST_F(LocusPageDrawing, TitleLineAndCapacityBlock) {
    Tpanel array;
    array.SetDefaultShape();
    array.Module.Maker = "Maker A";
    array.Module.Model = "M-230";
    doc.AddObject(&array);
    doc.DrawLocusPage(canvas, 0, 0, 600, 848, 0, 6.912, "Customer house");
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u + 4u + 2u);
    EXPECT_EQ(texts[6].text, "Customer house");
    EXPECT_EQ(texts[6].points[0].x, 20);
    EXPECT_EQ(texts[6].points[0].y, 0);
    const auto& common = Translation::TransString().GetVesmiraIni()->Common;
    EXPECT_EQ(texts[7].text, common.Maker + ": Maker A  " + common.Model + ": M-230  " +
                                 common.Capacity + ": 6.91 kW");
    EXPECT_EQ(texts[7].points[0].y, 5 * 12);
    EXPECT_LT(texts[7].points[0].y + 12, 6 * 12 + 1); // above the picture
}

TEST(LocusPageLayout, TallPictureIsScaledByTheHeight) {
    const TLocusPageLayout layout =
        MakeLocusPageLayout(TRect(0, 0, 1200, 800), TRect(0, 0, 100, 200));
    EXPECT_EQ(layout.legendX, 1200 - 120);
    EXPECT_EQ(layout.picture.top, 6 * 24);
    EXPECT_EQ(layout.picture.bottom, 800);
    EXPECT_EQ(layout.picture.right, 328); // 100 x 656 / 200
}

} // namespace

}  // namespace document_locuspage_test_file
