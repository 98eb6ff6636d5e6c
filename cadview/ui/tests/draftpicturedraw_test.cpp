/*
 * Builds a small two-coloured picture, paints it through a plan view into an image in memory and
 * compares single pixels. RedPicture supplies the picture, PlanDrawer the view, and Paint joins
 * the two, so a case changes one property of the picture or the view and looks at the pixels that
 * result. The expected positions rest on the numbers in those helpers, and changing a size, origin
 * or bound there moves them. The last case skips the painting: it writes a picture to a file,
 * reads it back and looks at its decoded pixels.
 */
#include "cadview/ui/draftpicturedraw.h"
#include "core/ui/tests/uigrab.h"

#include "cadview/caddrawer.h"
#include "document/draftpicturedrawing.h"
#include "core/canvas.h"
#include "core/sections.h"
#include "core/ui/qtcanvas.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace cadview_ui_draftpicturedraw_test_file {

namespace {

// A picture 20 x 10 pixels: red, with a blue top row.
TDraftPicture RedPicture() {
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0));
    for (int x = 0; x < 20; ++x) {
        image.setPixelColor(x, 0, QColor(0, 0, 255));
    }
    Dvk::Gdip::TdkGdipBitmap bitmap;
    bitmap.SetImage(image);
    TDraftPicture picture;
    EXPECT_TRUE(SetDraftPictureBitmap(picture, bitmap));
    // At scale 1.0 one picture pixel covers one model unit, so 20 x 10 pixels from the origin (10,
    // 10) reach to (30, 20).
    picture.SetScale(1.0);
    picture.SetOrigin(10, 10);
    return picture;
}

// A plan view of the model square (0, 0) .. (100, 100) on 200 x 200 pixels.
TCadDrawer PlanDrawer() {
    TCadDrawer drawer(nullptr, TRect(0, 0, 200, 200));
    // Looking straight down, 100 model units fill 200 pixels, which makes 2 pixels per unit. Model
    // y runs upwards and image y downwards: model y 20 lands on row 200 - 2 * 20 = 160.
    TViewInfo v;
    v.SetDirection(0);
    v.SetElevation(90);
    v.SetBounds(0, 0, 100, 100);
    drawer.SetView(v);
    return drawer;
}

QImage Paint(const TDraftPicture& picture, const TCadDrawer& drawer) {
    QImage target(200, 200, QImage::Format_ARGB32);
    // The white ground makes a pixel that was not painted recognisable, and gives the half
    // transparent picture a known colour to blend with.
    target.fill(QColor(255, 255, 255));
    QPainter painter(&target);
    TQtCanvasBackend surface(&painter);
    TCanvas canvas(&surface);
    TQtDraftPicturePainter pixels;
    DrawPictureOnDrawer(picture, canvas, pixels, drawer);
    // The painter has to let go of the image before the image is returned.
    painter.end();
    return target;
}

TEST(DraftPictureDraw, BitmapBecomesThePictureBytesWithItsSize) {
    const TDraftPicture picture = RedPicture();
    EXPECT_EQ(picture.GetPixelWidth(), 20);
    EXPECT_EQ(picture.GetPixelHeight(), 10);
    int w = 0;
    int h = 0;
    EXPECT_TRUE(ReadPngSize(picture.GetPng(), 0, w, h));
    EXPECT_EQ(w, 20);
    // A refused source, be it an empty bitmap or a file that is not there, must leave the earlier
    // picture in place; its width of 20 shows that.
    TDraftPicture untouched = RedPicture();
    EXPECT_FALSE(SetDraftPictureBitmap(untouched, Dvk::Gdip::TdkGdipBitmap()));
    EXPECT_EQ(untouched.GetPixelWidth(), 20);
    EXPECT_FALSE(LoadDraftPictureFromFile(untouched, "/nonexistent/picture.png"));
    EXPECT_EQ(untouched.GetPixelWidth(), 20);
}

TEST(DraftPictureDraw, PictureLiesOnItsCornersInThePlan) {
    const TDraftPicture picture = RedPicture();
    const QImage image = Paint(picture, PlanDrawer());
    // Model (10, 10) .. (30, 20) is pixels x 20 .. 60, y 160 .. 180.
    EXPECT_EQ(image.pixelColor(40, 175), QColor(255, 0, 0));
    // The blue top row is up (smooth scaling blends its edge).
    EXPECT_GT(image.pixelColor(40, 160).blue(), image.pixelColor(40, 160).red());
    // Row 178 is one model unit above the lower edge, in the red part; a picture painted upside
    // down would show blue here.
    EXPECT_GT(image.pixelColor(40, 178).red(), image.pixelColor(40, 178).blue());
    // Column 70 is right of the edge at 60, and row 150 is above the edge at 160.
    EXPECT_EQ(image.pixelColor(70, 175), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(40, 150), QColor(255, 255, 255));
    UiGrab::Save(image, QStringLiteral("draftpicture_plan.png"));
}

TEST(DraftPictureDraw, OpacityBlendsAndHiddenPicturesAreLeftOut) {
    TDraftPicture picture = RedPicture();
    picture.SetTransparency(0.5);
    const QColor half = Paint(picture, PlanDrawer()).pixelColor(40, 175);
    EXPECT_EQ(half.red(), 255);
    // Half of red (255, 0, 0) over white leaves red at 255 and brings green to about 128; the
    // margin of 3 takes up rounding.
    EXPECT_NEAR(half.green(), 128, 3);
    picture.SetVisible(false);
    EXPECT_EQ(Paint(picture, PlanDrawer()).pixelColor(40, 175), QColor(255, 255, 255));
    // No view loaded: nothing drawn, nothing thrown.
    picture.SetVisible(true);
    TCadDrawer unset(nullptr, TRect(0, 0, 200, 200));
    EXPECT_EQ(Paint(picture, unset).pixelColor(40, 175), QColor(255, 255, 255));
}

TEST(DraftPictureDraw, RecordKeepsThePixels) {
    const TDraftPicture picture = RedPicture();
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const std::string name =
        (std::filesystem::temp_directory_path() / ("vsm_draftpicture_record_" + std::to_string(::getpid()))).string();
    HBINFILE file = BinOpen(name, "wb+");
    ASSERT_NE(file, nullptr);
    picture.Write(file);
    // The same handle is read next, and after writing it stands at the end of the record.
    BinSeek(file, 0, BIN_BEGIN);
    TDraftPicture read;
    EXPECT_TRUE(read.Read(file));
    BinClose(file);
    std::filesystem::remove(name);
    TDraftPictureBitmap pixels;
    const auto& bitmap = pixels.Get(read);
    ASSERT_FALSE(bitmap.IsEmpty());
    // Row 5 belongs to the red body and row 0 to the blue line, so both the colours and the row
    // order must survive the file.
    EXPECT_EQ(bitmap.Image()->pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(bitmap.Image()->pixelColor(5, 0), QColor(0, 0, 255));
}

} // namespace

}  // namespace cadview_ui_draftpicturedraw_test_file
