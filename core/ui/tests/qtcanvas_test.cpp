/*
 * Checks the conversions between LOGFONT and QFont, the order of the colour bytes, and drawing
 * through a TCanvas. The font and colour tests compare the results of plain calls with expected
 * values. The pixel tests share a fixture in which canvas draws through backend and painter into a
 * small image, and At reads single pixels back from it.
 */
#include "core/dvkcanvas.h"
#include "core/ui/qtcanvas.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace core_ui_qtcanvas_test_file {

namespace {

TEST(QtCanvasFontTest, LogFontHeightsAndAttributes) {
    LOGFONT lf;
    // A negative height is the character height without internal leading, so -24 becomes a pixel
    // size of 24.
    lf.lfHeight = -24;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lf.lfFaceName = "DejaVu Sans Mono";
    const QFont font = LogFontToQFont(lf);
    EXPECT_EQ(font.pixelSize(), 24);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_TRUE(font.fixedPitch());
    EXPECT_EQ(font.styleHint(), QFont::TypeWriter);
    EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias);
    EXPECT_EQ(font.families().front(), QStringLiteral("DejaVu Sans Mono"));

    // A positive height is the cell height: ascent plus descent.
    lf.lfHeight = 40;
    const QFontMetricsF cell(LogFontToQFont(lf));
    EXPECT_NEAR(cell.ascent() + cell.descent(), 40.0, 1.5);

    lf.lfHeight = -20;
    // Weight 0 is FW_DONTCARE, which has to come out as Normal.
    lf.lfWeight = 0;
    EXPECT_EQ(LogFontToQFont(lf).weight(), QFont::Normal);
}

TEST(QtCanvasFontTest, JapaneseCharacterSetAddsAJapaneseFace) {
    LOGFONT lf;
    lf.lfHeight = -12;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfFaceName = "ＭＳ Ｐゴシック";
    const QStringList families = LogFontToQFont(lf).families();
    // The named face stays first, as Qt tries the families in order and turns to IPAPGothic for
    // what the first cannot supply.
    ASSERT_EQ(families.size(), 2);
    EXPECT_EQ(families[0], QString::fromUtf8("ＭＳ Ｐゴシック"));
    EXPECT_EQ(families[1], QStringLiteral("IPAPGothic"));
}

TEST(QtCanvasFontTest, WidthStretchesTheFace) {
    LOGFONT lf;
    lf.lfHeight = -20;
    lf.lfFaceName = "DejaVu Sans";
    // Measured before lfWidth is set, since lfWidth is an average character width in pixels. Twice
    // the natural width should give a stretch near 200, where 100 is unstretched; the tolerance
    // takes up the rounding to whole pixels.
    const double natural = QFontMetricsF(LogFontToQFont(lf)).averageCharWidth();
    lf.lfWidth = static_cast<int32_t>(std::lround(natural * 2));
    const QFont wide = LogFontToQFont(lf);
    EXPECT_NEAR(wide.stretch(), 200, 10);
}

TEST(QtCanvasFontTest, QFontBackToLogFont) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(17);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    font.setStyleHint(QFont::Serif);
    const LOGFONT lf = QFontToLogFont(font, 96, SHIFTJIS_CHARSET);
    EXPECT_EQ(lf.lfHeight, -17);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    // The high four bits hold the family and the low ones the pitch, so the mask compares the
    // family alone.
    EXPECT_EQ(lf.lfPitchAndFamily & 0xF0, FF_ROMAN);
    EXPECT_EQ(lf.lfFaceName, "DejaVu Serif");
    const QFont again = LogFontToQFont(lf);
    EXPECT_EQ(again.pixelSize(), 17);
    EXPECT_EQ(again.weight(), QFont::Bold);

    QFont points(QStringLiteral("DejaVu Sans"), 12);
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels, negative as a character height.
    EXPECT_EQ(QFontToLogFont(points, 96, ANSI_CHARSET).lfHeight, -16);
}

TEST(QtCanvasColourTest, ColoursAreBlueGreenRedInTheValue) {
    // From the high byte down, 0x0080FF is blue 0, green 128, red 255.
    EXPECT_EQ(ToQColor(0x0080FF), QColor(255, 128, 0));
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), 0x030201u);
}

class QtCanvasPixelTest : public ::testing::Test {
protected:
    QtCanvasPixelTest() : image(40, 40, QImage::Format_RGB32) {
        // A new QImage has undefined pixels; white is what the tests take as untouched.
        image.fill(Qt::white);
        painter.begin(&image);
        canvas.SetHandle(&backend);
    }
    // Ends painting before the image is read, then begins again so that a test can go on drawing.
    // begin() resets the painter's state, so nothing set on the painter directly survives a call.
    QColor At(int x, int y) {
        painter.end();
        const QColor c = image.pixelColor(x, y);
        painter.begin(&image);
        return c;
    }

    // The order matters: backend takes the painter's address, and destruction runs backwards, so
    // painter goes before the image it is still active on.
    QImage image;
    QPainter painter;
    TQtCanvasBackend backend{&painter};
    TCanvas canvas;
};

TEST_F(QtCanvasPixelTest, RectangleLeavesOutItsRightAndBottomEdges) {
    canvas.Pen = TCanvasPen{1, psSolid, clBlack, pmCopy};
    canvas.Brush = TCanvasBrush{bsSolid, clRed};
    canvas.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(At(10, 10), QColor(Qt::black));
    EXPECT_EQ(At(19, 19), QColor(Qt::black));
    EXPECT_EQ(At(20, 15), QColor(Qt::white));
    EXPECT_EQ(At(15, 20), QColor(Qt::white));
    EXPECT_EQ(At(15, 15), QColor(Qt::red));

    // Without a pen the fill is one pixel smaller still.
    canvas.Pen.Style = psClear;
    canvas.Brush.Color = clBlue;
    // 25 to 30 without a pen fills the pixels 25 to 28, while the bordered rectangle from 10 to 20
    // reached 19.
    canvas.Rectangle(25, 25, 30, 30);
    EXPECT_EQ(At(25, 25), QColor(Qt::blue));
    EXPECT_EQ(At(28, 28), QColor(Qt::blue));
    EXPECT_EQ(At(29, 29), QColor(Qt::white));
}

TEST_F(QtCanvasPixelTest, PixelsAndCorners) {
    canvas.SetPixel(3, 4, clLime);
    // clLime is full green, which Qt calls green.
    EXPECT_EQ(At(3, 4), QColor(Qt::green));
    EXPECT_EQ(At(4, 4), QColor(Qt::white));
    EXPECT_EQ(canvas.ClipRect(), TRect(0, 0, 40, 40));
    EXPECT_EQ(canvas.MappingMode(), MM_TEXT);
}

TEST_F(QtCanvasPixelTest, TextMeasuresAgreeWithTheFont) {
    canvas.Font.Log.lfFaceName = "DejaVu Sans";
    canvas.Font.SetHeight(-20);
    const TTextMetrics m = canvas.GetTextMetrics();
    EXPECT_EQ(m.Height, m.Ascent + m.Descent);
    EXPECT_GT(m.AveCharWidth, 0);
    const TSize one = canvas.TextExtent("W");
    const TSize two = canvas.TextExtent("WW");
    EXPECT_EQ(two.cx, 2 * one.cx);
    EXPECT_EQ(one.cy, m.Height);
}

} // namespace

}  // namespace core_ui_qtcanvas_test_file
