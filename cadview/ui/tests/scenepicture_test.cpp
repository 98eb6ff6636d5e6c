// One scene painted through the Qt surface into a picture beside the test
// program, to be looked at: placing background, grid, a face with its ground
// shadow, a picture underlay, the north arrow and a caption.

#include "cadview/caddrawer.h"
#include "cadview/ui/draftpicturedraw.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/ui/qtcanvas.h"
#include "core/unitconverter.h"
#include "geometry/plate.h"
#include "model/sun.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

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

    QImage photo(40, 20, QImage::Format_ARGB32);
    photo.fill(QColor(200, 160, 60));
    Dvk::Gdip::TdkGdipBitmap bitmap;
    bitmap.SetImage(photo);
    TDraftPicture picture;
    ASSERT_TRUE(SetDraftPictureBitmap(picture, bitmap));
    picture.SetScale(0.5);
    picture.SetOrigin(35, 5);
    picture.SetAzimuthDeg(20);
    picture.SetTransparency(0.4);
    TDraftPictureBitmap pixels;
    DrawPictureOnDrawer(canvas, picture, drawer, pixels);

    Tplate roof = Face(20, 20, 6, 10, 0x3050C0);
    std::vector<Tplate*> objects{&roof};
    std::vector<Tplate*> none;
    drawer.DrawSorted(objects, none, none, false, TDrawFlags{});
    drawer.DrawNorthMark(TDrawFlags{});
    drawer.DrawCaptionText("Vesmira", {20, 3}, colors.Memo, colors.CadBack);
    painter.end();

    image.save(QDir(QCoreApplication::applicationDirPath()).filePath("cadscene_plan.png"));
    // The roof in its shade colour, drawn over its ground shadow.
    const QColor roofPixel =
        image.pixelColor(drawer.WorldToScreen({25, 25, 6}).x, drawer.WorldToScreen({25, 25, 6}).y);
    const TColor shade = roof.shadeColor;
    EXPECT_EQ(roofPixel, QColor(shade & 0xff, (shade >> 8) & 0xff, (shade >> 16) & 0xff));
    // The picture blended over the placing background.
    const TPoint2 inPicture = drawer.WorldToScreen({40, 8, 0});
    EXPECT_NE(image.pixelColor(inPicture.x, inPicture.y), QColor(Qt::black));
}

} // namespace
