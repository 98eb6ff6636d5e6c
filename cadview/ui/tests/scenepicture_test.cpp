// One scene painted through the Qt surface into a picture beside the test
// program, to be looked at: placing background, grid, a face with its ground
// shadow, a picture underlay, the north arrow and a caption.

#include "cadview/caddrawer.h"
#include "core/ui/tests/uigrab.h"
#include "cadview/ui/draftpicturedraw.h"
#include "document/draftpicturedrawing.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/ui/qtcanvas.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "geometry/plate.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/site.h"
#include "model/sun.h"
#include "model/tests/panel_testutil.h"
#include "model/tree.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace cadview_ui_scenepicture_test_file {

namespace {

Tplate Face(double x, double y, double z, double size, TColor colour) {
    Tplate p(4);
    p.SetPointCount(4);
    // Plate world points hold y negated.
    p.SetPoint(0, TPoint3(x, -y, z));
    p.SetPoint(1, TPoint3(x, -(y + size), z));
    p.SetPoint(2, TPoint3(x + size, -(y + size), z));
    p.SetPoint(3, TPoint3(x + size, -y, z));
    p.color = colour;
    p.shadeColor = DarkenColor64(colour);
    p.serial = 1;
    return p;
}

// A picture underlay of one colour.
bool FillPicture(TDraftPicture& picture, int width, int height, const QColor& colour) {
    QImage photo(width, height, QImage::Format_ARGB32);
    photo.fill(colour);
    Dvk::Gdip::TdkGdipBitmap bitmap;
    bitmap.SetImage(photo);
    return SetDraftPictureBitmap(picture, bitmap);
}

TEST(ScenePicture, PlanSceneThroughTheQtSurface) {
    QImage image(640, 480, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    TQtCanvasBackend surface(&painter);
    TCanvas canvas(&surface);

    TColorSetting colors;
    Tsun sun;
    sun.SetAltitude(0.7);
    sun.Azimuth = 0.5;
    TCadDrawer drawer(&canvas, TRect(0, 0, 640, 480));
    TViewInfo v;
    v.SetDirection(0);
    v.SetElevation(90);
    v.SetBounds(0, 0, 64, 48);
    drawer.SetView(v);
    drawer.FitViewToRect();
    drawer.SetColorSetting(&colors);
    drawer.SetSun(&sun);

    drawer.FillPlacementBackground();
    GlobalUnitConverter().SetMetric();
    drawer.DrawScaleGrid(12);

    TDraftPicture picture;
    ASSERT_TRUE(FillPicture(picture, 40, 20, QColor(200, 160, 60)));
    picture.SetScale(0.5);
    picture.SetOrigin(35, 5);
    picture.SetAzimuthDeg(20);
    picture.SetTransparency(0.4);
    TQtDraftPicturePainter pixels;
    DrawPictureOnDrawer(picture, canvas, pixels, drawer);

    Tplate roof = Face(20, 20, 6, 10, 0x3050C0);
    std::vector<Tplate*> objects{&roof};
    std::vector<Tplate*> none;
    drawer.DrawSorted(objects, none, none, false, TDrawFlags{});
    drawer.DrawNorthMark(TDrawFlags{});
    drawer.DrawCaptionText("Vesmira", {20, 3}, colors.Memo, colors.CadBack);
    painter.end();

    UiGrab::Save(image, QStringLiteral("cadscene_plan.png"));
    // The roof in its shade colour, drawn over its ground shadow.
    const QColor roofPixel =
        image.pixelColor(drawer.WorldToScreen({25, 25, 6}).x, drawer.WorldToScreen({25, 25, 6}).y);
    const TColor shade = roof.shadeColor;
    EXPECT_EQ(roofPixel, QColor(shade & 0xff, (shade >> 8) & 0xff, (shade >> 16) & 0xff));
    // The picture blended over the placing background.
    const TPoint2 inPicture = drawer.WorldToScreen({40, 8, 0});
    EXPECT_NE(image.pixelColor(inPicture.x, inPicture.y), QColor(Qt::black));
}

// A document with a site, a building, a tree, a PV array and a picture
// underlay, rendered by the document into a picture as for a report.
TEST(ScenePicture, DocumentViewThroughTheQtSurface) {
    Tkage doc;
    auto* site = new Tsikiti();
    for (const TPoint2& p :
         {TPoint2(-12, -4), TPoint2(12, -4), TPoint2(12, 12), TPoint2(-12, 12)}) {
        site->AddPoint(p);
    }
    doc.GetCadManager().AddSite(site);
    Tbuild building;
    building.SetDefaultShape();
    doc.AddObject(&building);
    TTree tree;
    tree.SetDefaultShape();
    tree.SetPosition({-8, 6, 0});
    doc.AddObject(&tree);
    Tpanel panel;
    panel.SetDefaultShape();
    panel_test::MakeRectangle(panel, 5, 2);
    panel.SetPosition({-2, -8, 0});
    doc.AddObject(&panel);
    TDraftPicture picture;
    ASSERT_TRUE(FillPicture(picture, 60, 40, QColor(90, 170, 90)));
    picture.SetScale(0.4);
    picture.SetOrigin(-12, -14);
    doc.AddDraftPicture(picture);
    doc.GetTime().SetHour(10);
    TColorSetting colors;
    doc.GetCadManager().MakeScenePlates(colors, false, nullptr); // the fit reads the plates
    doc.FitViewToModel(38);
    doc.SetViewAzimuth(-30);
    doc.SetViewElevation(35);
    doc.ViewSetting.SunVisible = false;

    TQtDraftPicturePainter pictures;
    TCadDrawer drawer(nullptr, TRect(0, 0, 640, 480));
    drawer.SetColorSetting(&colors);
    drawer.SetPicturePainter(&pictures);
    doc.SetDrawer(&drawer);

    QImage image(640, 480, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQtCanvasBackend surface(&painter);
    TCanvas canvas(&surface);
    doc.DrawView(canvas, TRect(0, 0, 640, 480));
    painter.end();
    UiGrab::Save(image, QStringLiteral("cadscene_document.png"));

    int painted = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            painted += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        }
    }
    EXPECT_GT(painted, 200); // the model fills a good part of the picture
}

} // namespace

}  // namespace cadview_ui_scenepicture_test_file
