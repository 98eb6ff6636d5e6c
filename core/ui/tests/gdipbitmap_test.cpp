/*
 * Exercises a bitmap that loads, saves, copies and draws pictures, and a variant of it that is
 * placed in the world with a position, an angle and a scale. Test pictures are computed in memory,
 * encoded by Qt where bytes are needed, and read back from a stream, a file or the clipboard.
 * Loads that fail have to return false and leave the bitmap empty, even if it held a picture
 * before. The placement tests compare corners with worked values and check that the picture point
 * under the mouse stays put during zoom and rotation.
 */
#include "core/ui/gdipbitmap.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>
#include <unistd.h>

namespace core_ui_gdipbitmap_test_file {

namespace {

using Dvk::Gdip::TdkGdipBitmap;
using Dvk::Gdip::TdkGdipBitmapEx;
using Dvk::Gdip::TdkGdipGraphics;

// Each pixel follows from its position, so a shifted, mirrored or recoloured copy would not
// compare equal. Pixel (7,5) for example has red 259 % 256 = 3, green 265 % 256 = 9 and blue 12.
QImage TestPicture(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x + y) % 256));
        }
    }
    return image;
}

// Returns the encoded bytes, or none if Qt cannot write the format. A negative quality keeps the
// writer's default.
std::vector<char> Encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    // The buffer writes into this array and refers to it, so the array is declared first and
    // outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) {
        writer.setQuality(quality);
    }
    if (!writer.write(image)) {
        return {};
    }
    return std::vector<char>(bytes.begin(), bytes.end());
}

TEST(GdipBitmapTest, EmptyPicture) {
    TdkGdipBitmap empty;
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty.GetHeight(), 0);
    EXPECT_TRUE(empty.GetPixels().empty());
    TdkGdipBitmap target;
    target.SetImage(TestPicture(3, 3));
    // Assigning an empty bitmap also has to drop the picture that the target held.
    target.Assign(empty);
    EXPECT_TRUE(target.IsEmpty());
}

TEST(GdipBitmapTest, PngRoundTripKeepsSizeAndPixels) {
    TdkGdipBitmap source;
    source.SetImage(TestPicture(17, 9));
    // The picture is put between other bytes: saving has to append behind "head", and loading has
    // to start at offset 4 and cope with what follows the picture.
    std::vector<char> stream = {'h', 'e', 'a', 'd'};
    ASSERT_TRUE(source.SaveToStream(stream));
    // A PNG begins with one byte before its letters, so after the four bytes of "head" they are at
    // 5 to 7.
    EXPECT_EQ(std::string(stream.begin() + 5, stream.begin() + 8), "PNG");
    const std::vector<char> after = {'t', 'a', 'i', 'l', ' ', 'b', 'y', 't', 'e', 's'};
    stream.insert(stream.end(), after.begin(), after.end());

    TdkGdipBitmap back;
    ASSERT_TRUE(back.LoadFromStream(stream, 4));
    EXPECT_EQ(back.GetWidth(), 17);
    EXPECT_EQ(back.GetHeight(), 9);
    EXPECT_EQ(back.GetPixels(), source.GetPixels());

    TdkGdipBitmap copy;
    copy.Assign(back);
    EXPECT_EQ(copy.GetPixels(), source.GetPixels());
    // The copy keeps the pixel format too, not just the pixel values.
    EXPECT_EQ(copy.Image()->format(), back.Image()->format());
}

TEST(GdipBitmapTest, SavingWithoutAPictureFailsAndWritesNothing) {
    TdkGdipBitmap empty;
    // The byte already there shows that a failed save neither adds to the stream nor clears it.
    std::vector<char> stream = {'x'};
    EXPECT_FALSE(empty.SaveToStream(stream));
    EXPECT_EQ(stream.size(), 1u);
}

TEST(GdipBitmapTest, BytesThatAreNoPictureLeaveItEmpty) {
    TdkGdipBitmap bitmap;
    bitmap.SetImage(TestPicture(4, 4));
    const std::vector<char> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    EXPECT_FALSE(bitmap.LoadFromStream(junk));
    EXPECT_TRUE(bitmap.IsEmpty());
    // The offset is beyond the nine bytes, which has to count as a failed load.
    EXPECT_FALSE(bitmap.LoadFromStream(junk, 100));
    EXPECT_FALSE(bitmap.LoadFromFile("/nonexistent/picture.png"));

    // A damaged JPEG is refused by libjpeg without bringing the program down.
    std::vector<char> jpeg = Encode(TestPicture(16, 16), "jpeg");
    ASSERT_FALSE(jpeg.empty());
    // The first 40 bytes keep the signature, so the data is still taken for a JPEG, but the
    // picture is cut off.
    jpeg.resize(40);
    // A picture is set again so that finding the bitmap empty afterwards proves that the failed
    // load removed it.
    bitmap.SetImage(TestPicture(4, 4));
    EXPECT_FALSE(bitmap.LoadFromStream(jpeg));
    EXPECT_TRUE(bitmap.IsEmpty());

    QImage canvas(8, 8, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Drawing an empty bitmap has to leave the canvas untouched.
    bitmap.Draw(&painter, 0, 0, 8, 0, 0, 8);
    painter.end();
    EXPECT_EQ(canvas.pixelColor(4, 4), QColor(Qt::white));
}

TEST(GdipBitmapTest, ReadsEveryPictureFormat) {
    const QImage picture = TestPicture(12, 10);
    // The name appears in the failure messages and also picks out the GIF, whose size differs from
    // the others.
    struct Format {
        const char* name;
        std::vector<char> bytes;
    };
    std::vector<Format> formats = {
        {"bmp", Encode(picture, "bmp")},
        {"png", Encode(picture, "png")},
        {"jpeg", Encode(picture, "jpeg", 95)},
        // A one-pixel GIF (Qt writes no GIFs).
        {"gif",
         {'G', 'I', 'F',        '8',        '9',        'a', 1,   0, 1,   0,          char(0x80),
          0,   0,   char(0xFF), char(0xFF), char(0xFF), 0,   0,   0, '!', char(0xF9), 4,
          1,   0,   0,          0,          0,          ',', 0,   0, 0,   0,          1,
          0,   1,   0,          0,          2,          2,   'D', 1, 0,   ';'}},
    };
    for (const auto& f : formats) {
        ASSERT_FALSE(f.bytes.empty()) << f.name << ": no writer for the fixture";
        TdkGdipBitmap bitmap;
        EXPECT_TRUE(bitmap.LoadFromStream(f.bytes)) << f.name;
        if (std::string(f.name) == "gif") {
            EXPECT_EQ(bitmap.GetWidth(), 1);
            continue;
        }
        EXPECT_EQ(bitmap.GetWidth(), 12) << f.name;
        EXPECT_EQ(bitmap.GetHeight(), 10) << f.name;
    }
    // JPEG comes through libjpeg: close to the original colours.
    QImage orange(16, 16, QImage::Format_RGB32);
    // One even colour is used because JPEG is lossy and would alter a picture that changes from
    // pixel to pixel much more. Red and blue are far apart, so swapped channels would exceed the
    // tolerance of 6.
    orange.fill(QColor(240, 160, 48));
    TdkGdipBitmap jpeg;
    ASSERT_TRUE(jpeg.LoadFromStream(Encode(orange, "jpeg", 95)));
    const QColor c = jpeg.Image()->pixelColor(8, 8);
    EXPECT_NEAR(c.red(), 240, 6);
    EXPECT_NEAR(c.green(), 160, 6);
    EXPECT_NEAR(c.blue(), 48, 6);
}

TEST(GdipBitmapTest, ReadsTiff) {
    // TIFF comes with Qt's image-format plugins (Debian: qt6-image-formats-plugins).
    if (!QImageReader::supportedImageFormats().contains("tiff")) {
        GTEST_SKIP() << "Qt's TIFF plugin is not installed";
    }
    const std::vector<char> tiff = Encode(TestPicture(12, 10), "tiff");
    ASSERT_FALSE(tiff.empty());
    TdkGdipBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromStream(tiff));
    EXPECT_EQ(bitmap.GetWidth(), 12);
    // The expected pixels come from the same picture set directly, without any encoding. They have
    // to match exactly.
    EXPECT_EQ(bitmap.GetPixels(), [] {
        TdkGdipBitmap original;
        original.SetImage(TestPicture(12, 10));
        return original.GetPixels();
    }());
}

TEST(GdipBitmapTest, LoadsFromTheClipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setImage(TestPicture(7, 5));
    TdkGdipBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromClipboard(clipboard));
    EXPECT_EQ(bitmap.GetWidth(), 7);
    EXPECT_EQ(bitmap.GetHeight(), 5);
    // The text replaces the image on the clipboard, so this load fails and has to clear the 7 by 5
    // picture.
    clipboard->setText(QStringLiteral("no picture"));
    EXPECT_FALSE(bitmap.LoadFromClipboard(clipboard));
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_FALSE(bitmap.LoadFromClipboard(nullptr));
}

TEST(GdipBitmapTest, LoadsFromAFile) {
    // The process number in the name keeps test runs at the same time from using each other's
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("vsm_gdip_picture_" + std::to_string(::getpid()) + ".jpg");
    const std::vector<char> bytes = Encode(TestPicture(20, 8), "jpeg");
    // The unnamed stream is closed at the end of this statement, so the bytes are written out
    // before the bitmap opens the file.
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    TdkGdipBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadFromFile(path.string()));
    EXPECT_EQ(bitmap.GetWidth(), 20);
    std::filesystem::remove(path);
}

TEST(GdipBitmapTest, DrawsOnAParallelogramWithAlpha) {
    TdkGdipBitmap black;
    QImage dark(10, 10, QImage::Format_RGB32);
    dark.fill(Qt::black);
    black.SetImage(dark);

    QImage target(30, 30, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    // The three points are where the top-left, top-right and bottom-left corners go. Here they
    // give the picture its own size, 10 by 10, without turning it.
    black.Draw(&painter, 0, 0, 10, 0, 0, 10);
    // Twice as wide, mirrored: top-left corner at (30, 15), top-right at (10, 15).
    black.DrawAlpha(&painter, 30, 15, 10, 15, 30, 25, 0.5);
    painter.end();
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(12, 5), QColor(Qt::white));
    // The mirrored picture covers x from 10 to 30 and y from 15 to 25. Black at half strength over
    // white gives about 128 inside it, and (20,27) is just below it.
    EXPECT_NEAR(target.pixelColor(20, 20).red(), 128, 3);
    EXPECT_EQ(target.pixelColor(20, 27), QColor(Qt::white));

    TdkGdipGraphics graphics;
    // Without a painter Create reports failure, and drawing afterwards returns 0.
    EXPECT_FALSE(graphics.Create(nullptr));
    EXPECT_EQ(graphics.DrawImage(black, 0, 0, 1, 0, 0, 1), 0);
}

TEST(GdipBitmapExTest, PlacementCorners) {
    TdkGdipBitmapEx placed;
    placed.SetImage(TestPicture(100, 50));
    placed.SetPosition(10, 20);
    EXPECT_EQ(placed.GetWidthCorner().x, 110);
    EXPECT_EQ(placed.GetWidthCorner().y, 20);
    EXPECT_EQ(placed.GetHeightCorner().x, 10);
    EXPECT_EQ(placed.GetHeightCorner().y, 70);
    EXPECT_EQ(placed.GetBounds(), TRect(10, 20, 110, 70));

    // The turn is counterclockwise on a screen whose y points down. The top edge of 100 now runs
    // upwards from (10,20) to 20 - 100 = -80, and the side of 50 runs to the right up to x = 60.
    placed.SetAngle(std::numbers::pi / 2);
    EXPECT_EQ(placed.GetWidthCorner().x, 10);
    EXPECT_EQ(placed.GetWidthCorner().y, -80);
    EXPECT_EQ(placed.GetBounds(), TRect(10, -80, 60, 20));
}

TEST(GdipBitmapExTest, ScaleAndAngleRules) {
    TdkGdipBitmapEx placed;
    placed.SetImage(TestPicture(100, 50));
    // An angle beyond a full turn is reduced by one and keeps its sign: 7.0 becomes about 0.717
    // and -7.0 about -0.717. NaN is ignored, so the previous angle stays.
    placed.SetAngle(7.0);
    EXPECT_DOUBLE_EQ(placed.Angle, 7.0 - 2 * std::numbers::pi);
    placed.SetAngle(-7.0);
    EXPECT_DOUBLE_EQ(placed.Angle, -7.0 + 2 * std::numbers::pi);
    placed.SetAngle(std::nan(""));
    EXPECT_DOUBLE_EQ(placed.Angle, -7.0 + 2 * std::numbers::pi);
    // At this size subtracting a full turn does not change a double, so repeated subtraction would
    // never finish. The result only has to lie within one turn.
    placed.SetAngle(1e300); // ends
    EXPECT_LE(std::fabs(placed.Angle), 2 * std::numbers::pi);

    placed.SetScale(2.0);
    // Zero and negative scales are ignored and leave 2.0 in place, while a positive one that is
    // too small is raised to 0.01.
    placed.SetScale(0.0);
    placed.SetScale(-1.0);
    EXPECT_EQ(placed.Scale, 2.0);
    placed.SetScale(0.001);
    EXPECT_DOUBLE_EQ(placed.Scale, 0.01);
}

TEST(GdipBitmapExTest, ZoomAndRotationKeepThePointUnderTheMouse) {
    TdkGdipBitmapEx placed;
    placed.SetImage(TestPicture(100, 50));
    placed.SetPosition(5, 7);
    placed.SetAngle(0.3);
    // WorldToPixel and PixelToWorld have to undo each other. The pixel found here is the one that
    // must stay at (40,30) in the steps below.
    const TPoint2 pixel = placed.WorldToPixel(40, 30);
    const TPoint2 world = placed.PixelToWorld(pixel.x, pixel.y);
    EXPECT_NEAR(world.x, 40, 1e-9);
    EXPECT_NEAR(world.y, 30, 1e-9);

    // The last argument is the new scale itself and not a factor, hence the multiplication by the
    // current one.
    placed.ZoomAt(40, 30, placed.Scale * 1.12);
    EXPECT_NEAR(placed.Scale, 1.12, 1e-12);
    const TPoint2 same = placed.PixelToWorld(pixel.x, pixel.y);
    EXPECT_NEAR(same.x, 40, 1e-9);
    EXPECT_NEAR(same.y, 30, 1e-9);

    // RotateAt also sets the angle and does not add to it: the result is 1.0 and not 1.3.
    placed.RotateAt(40, 30, 1.0);
    EXPECT_DOUBLE_EQ(placed.Angle, 1.0);
    const TPoint2 still = placed.PixelToWorld(pixel.x, pixel.y);
    EXPECT_NEAR(still.x, 40, 1e-9);
    EXPECT_NEAR(still.y, 30, 1e-9);

    // A quarter turn of the drag about the pivot turns the picture by as much
    // (counterclockwise on the screen).
    placed.RotateByDrag(0, 0, 0, -10, -10, -10);
    // The drag adds to the angle, unlike RotateAt: 1.0 plus a quarter turn is about 2.571.
    EXPECT_NEAR(placed.Angle, 1.0 + std::numbers::pi / 2, 1e-12);
}

} // namespace

}  // namespace core_ui_gdipbitmap_test_file
